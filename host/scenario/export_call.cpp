#include "host/scenario/export_call.h"

namespace scenario {

namespace {

// Appends one argument per level with its C type, then makes the call; the
// table holds no export with more than four arguments, so four levels do.
template <class... Done>
CallResult invoke(host::Runner& runner, const ExportInfo& info, const std::vector<CallArg>& args, std::size_t i,
                  Done... done) {
  if (i == args.size()) {
    CallResult r;
    if (info.result == ResultType::text) {
      r.is_text = true;
      r.text = runner.call_text(info.name, done...);
    } else {
      r.number = runner.call(info.name, done...);
    }
    return r;
  }
  if constexpr (sizeof...(Done) < 4) {
    if (args[i].type == ArgType::text) return invoke(runner, info, args, i + 1, done..., args[i].text.c_str());
    return invoke(runner, info, args, i + 1, done..., args[i].number);
  }
  return {};
}

}  // namespace

CallResult call_export(host::Runner& runner, const ExportInfo& info, const std::vector<CallArg>& args) {
  return invoke(runner, info, args, 0);
}

}  // namespace scenario
