#include "host/scenario/tokens.h"

#include "core/scenario_text.h"

namespace scenario {

namespace {

bool is_punctuation(char c) { return c == '(' || c == ')' || c == ',' || c == '='; }

}  // namespace

bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  // The tokens of the line before keep their texts' room: a scenario's
  // lines are alike, and a replay reads millions of them.
  std::size_t n = 0;
  auto next = [&](Token::Kind kind) -> std::string& {
    if (n == out.size()) out.emplace_back();
    Token& t = out[n++];
    t.kind = kind;
    return t.value;
  };
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '"') {
      std::string& text = next(Token::text);
      text.clear();
      if (!scenario_text::read_quoted(line, i, text, error)) {
        out.resize(n);
        return false;
      }
    } else if (is_punctuation(c)) {
      const Token::Kind kind = c == '(' ? Token::open : c == ')' ? Token::close : c == ',' ? Token::comma : Token::equals;
      next(kind).assign(1, c);
      ++i;
    } else {
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '"' &&
             !is_punctuation(line[end]))
        ++end;
      next(Token::word).assign(line.substr(i, end - i));
      i = end;
    }
  }
  out.resize(n);
  return true;
}

}  // namespace scenario
