#include "tests/sweep/export_table.h"

#include <utility>

#include "host/scenario/export_table.h"

namespace exports {

namespace {

using R = Result;

// Numbers travel as doubles and texts as const char*, as GameMaker passes them.
template <class T>
T value_as(const Value& v);
template <>
double value_as<double>(const Value& v) {
  return v.number;
}
template <>
const char* value_as<const char*>(const Value& v) {
  return v.text.c_str();
}

// The result comes back in a different register for a double (x87) and for
// a pointer (eax), so the function type must say which one it is.
template <class... A, std::size_t... I>
Outcome invoke(const Export& e, void* fn, const std::vector<Value>& args, std::index_sequence<I...>) {
  Outcome out;
  if (e.result == R::text) {
    out.text = reinterpret_cast<const char* (*)(A...)>(fn)(value_as<A>(args[I])...);
  } else {
    out.number = reinterpret_cast<double (*)(A...)>(fn)(value_as<A>(args[I])...);
  }
  return out;
}

template <class... A>
Outcome invoke(const Export& e, void* fn, const std::vector<Value>& args) {
  return invoke<A...>(e, fn, args, std::index_sequence_for<A...>{});
}

}  // namespace

// Built from the one table of exports that the extension files and the docs
// are generated from, so the sweep and the fuzzer can never miss an export.
const std::vector<Export>& all() {
  static const std::vector<Export> table = [] {
    std::vector<Export> out;
    for (const scenario::ExportInfo& info : scenario::export_table()) {
      Export e;
      e.name = info.name;
      for (const scenario::ArgInfo& a : info.args) e.args += info.hidden ? 'p' : a.type == scenario::ArgType::number ? 'n' : 't';
      e.result = info.result == scenario::ResultType::text     ? R::text
                 : info.result == scenario::ResultType::number ? R::number
                                                               : R::none;
      out.push_back(e);
    }
    return out;
  }();
  return table;
}

Outcome call(const Export& e, void* fn, const std::vector<Value>& args) {
  const std::string kinds = e.args;
  if (fn == nullptr || args.size() != kinds.size()) return {};
  using T = const char*;
  using N = double;
  // Every argument pattern that occurs in the table.
  if (kinds.empty()) return invoke<>(e, fn, args);
  if (kinds == "n") return invoke<N>(e, fn, args);
  if (kinds == "t") return invoke<T>(e, fn, args);
  if (kinds == "tn") return invoke<T, N>(e, fn, args);
  if (kinds == "tt") return invoke<T, T>(e, fn, args);
  if (kinds == "tnn") return invoke<T, N, N>(e, fn, args);
  if (kinds == "tnt") return invoke<T, N, T>(e, fn, args);
  if (kinds == "ttn") return invoke<T, T, N>(e, fn, args);
  if (kinds == "tnnn") return invoke<T, N, N, N>(e, fn, args);
  return {};  // RegisterCallbacks
}

}  // namespace exports
