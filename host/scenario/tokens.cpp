#include "host/scenario/tokens.h"

#include "core/scenario_text.h"

namespace scenario {

namespace {

bool is_punctuation(char c) { return c == '(' || c == ')' || c == ',' || c == '='; }

}  // namespace

bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '"') {
      std::string text;
      if (!scenario_text::read_quoted(line, i, text, error)) return false;
      out.push_back({Token::text, std::move(text)});
    } else if (is_punctuation(c)) {
      const Token::Kind kind = c == '(' ? Token::open : c == ')' ? Token::close : c == ',' ? Token::comma : Token::equals;
      out.push_back({kind, std::string(1, c)});
      ++i;
    } else {
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '"' &&
             !is_punctuation(line[end]))
        ++end;
      out.push_back({Token::word, std::string(line.substr(i, end - i))});
      i = end;
    }
  }
  return true;
}

}  // namespace scenario
