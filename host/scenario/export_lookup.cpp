#include "host/scenario/export_table.h"

namespace scenario {

const ExportInfo* find_export(const std::string& name) {
  for (const auto& e : export_table()) {
    if (name == e.name) return &e;
  }
  return nullptr;
}

}  // namespace scenario
