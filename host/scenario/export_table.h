// What the scenario runner knows of each export: its arguments' types and
// names and its result's type, so a scenario line can be checked before the
// call and the call made with the right C types. The table itself is
// generated from gamemaker/exports.json.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scenario {

enum class ArgType { number, text };
enum class ResultType { number, text, none };

struct ArgInfo {
  const char* name;
  ArgType type;
};

struct ExportInfo {
  const char* name;
  std::vector<ArgInfo> args;
  ResultType result;
  bool hidden;  // called by the runner itself, never by a script
};

const std::vector<ExportInfo>& export_table();
// The export of that name, or null.
const ExportInfo* find_export(std::string_view name);

}  // namespace scenario
