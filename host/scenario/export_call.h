// Calls an export with arguments whose types are known only at run time,
// passing each as the runner does: a double or a const char*.
#pragma once

#include <string>
#include <vector>

#include "host/runner.h"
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
  std::string text;
};

// The arguments must match the export's table row in count and types.
CallResult call_export(host::Runner& runner, const ExportInfo& info, const std::vector<CallArg>& args);

}  // namespace scenario
