// Calls an export with arguments whose types are known only at run time,
// passing each as the runner does: a double or a const char*. The scenario
// runner, the bad-input sweep and the fuzzer all call exports this way.
#pragma once

#include <string>
#include <vector>

#include "host/scenario/export_table.h"

namespace scenario {

struct CallArg {
  ArgType type;
  double number = 0;
  std::string text;
};

struct CallResult {
  bool is_text = false;
  double number = 0;
  bool null_text = false;  // a text export that gave no text at all
  std::string text;
};

// One argument per entry of the export's row, in order, each made by
// `number()` or `text()` as its type says.
template <class MakeNumber, class MakeText>
std::vector<CallArg> make_args(const ExportInfo& info, MakeNumber number, MakeText text) {
  std::vector<CallArg> args;
  for (const ArgInfo& a : info.args) {
    CallArg arg;
    arg.type = a.type;
    if (a.type == ArgType::text) {
      arg.text = text();
    } else {
      arg.number = number();
    }
    args.push_back(std::move(arg));
  }
  return args;
}

// Calls `fn`, the export's symbol; the arguments must match its row in
// count and types.
CallResult call_export(void* fn, const ExportInfo& info, const std::vector<CallArg>& args);

}  // namespace scenario
