// Splits one scenario line into tokens: words (names, keys, numbers), quoted
// texts with their escapes resolved, and the punctuation ( ) , =.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct Token {
  enum Kind { word, text, open, close, comma, equals } kind;
  // A word or a punctuation mark: where it stands in the line, valid while
  // the line is. A text: its own copy, `unescaped`.
  std::string_view value;
  std::string unescaped;
};

// False, with the reason, for a text without its closing quote or with an
// escape the runner does not know.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error);

}  // namespace scenario
