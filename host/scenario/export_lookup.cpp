#include <string_view>
#include <unordered_map>

#include "host/scenario/export_table.h"

namespace scenario {

const ExportInfo* find_export(std::string_view name) {
  // Looked up at every call a scenario or a replay makes.
  static const std::unordered_map<std::string_view, const ExportInfo*> by_name = [] {
    std::unordered_map<std::string_view, const ExportInfo*> all;
    for (const ExportInfo& e : export_table()) all.emplace(e.name, &e);
    return all;
  }();
  const auto it = by_name.find(name);
  return it != by_name.end() ? it->second : nullptr;
}

}  // namespace scenario
