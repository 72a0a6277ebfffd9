// Splits one scenario line into tokens: words (names, keys, numbers), quoted
// texts with their escapes resolved, and the punctuation ( ) , =.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct Token {
  enum Kind { word, text, open, close, comma, equals } kind;
  std::string value;
};

// False, with the reason, for a text without its closing quote or with an
// escape the runner does not know.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error);

}  // namespace scenario
