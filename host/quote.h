// Texts in double quotes with escapes: as a scenario writes them (and the
// scenario runner reads them back, docs/scenarios.md) and as JSON writes
// them. One writer for the scenario output, the runner stand-in's event
// lines and the SDK stand-in's call log.
#pragma once

#include <string>
#include <string_view>

namespace host {

// How a control byte or DEL without a short escape is written.
enum class ByteEscape {
  hex,      // \xHH, as a scenario writes any byte
  unicode,  // \u00HH, as JSON writes it
};

// `"` and `\` escaped, line feed, carriage return and tab as \n \r \t, the
// other control bytes and DEL as `escape` says; every other byte, UTF-8
// included, as it is.
std::string quote(std::string_view text, ByteEscape escape = ByteEscape::hex);

// The byte that the short escape \<letter> stands for (one of " \ n r t), or -1.
int short_escape(char letter);

}  // namespace host
