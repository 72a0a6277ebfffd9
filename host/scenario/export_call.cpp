#include "host/scenario/export_call.h"

namespace scenario {

namespace {

// Appends one argument per level with its C type, then makes the call; the
// table holds no export with more than four arguments, so four levels do.
// The result comes back in a different register for a double (x87) and for
// a pointer (eax), so the function type must say which one it is.
template <class... Done>
CallResult invoke(void* fn, const ExportInfo& info, const std::vector<CallArg>& args, std::size_t i, Done... done) {
  if (i == args.size()) {
    CallResult r;
    if (info.result == ResultType::text) {
      r.is_text = true;
      const char* text = reinterpret_cast<const char* (*)(Done...)>(fn)(done...);
      r.null_text = text == nullptr;
      if (text != nullptr) r.text = text;
    } else {
      r.number = reinterpret_cast<double (*)(Done...)>(fn)(done...);
    }
    return r;
  }
  if constexpr (sizeof...(Done) < 4) {
    if (args[i].type == ArgType::text) return invoke(fn, info, args, i + 1, done..., args[i].text.c_str());
    return invoke(fn, info, args, i + 1, done..., args[i].number);
  }
  return {};
}

}  // namespace

CallResult call_export(void* fn, const ExportInfo& info, const std::vector<CallArg>& args) {
  if (fn == nullptr || args.size() != info.args.size()) return {};
  return invoke(fn, info, args, 0);
}

}  // namespace scenario
