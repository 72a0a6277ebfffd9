#include "host/scenario/tokens.h"

#include "core/scenario_text.h"

namespace scenario {

namespace {

// What each byte is to the tokenizer: looked up once a byte (a replay reads
// millions of lines).
enum CharClass : unsigned char { in_word, blank, quote, punctuation };
struct CharClasses {
  CharClass of[256];
  constexpr CharClasses() : of{} {
    of[static_cast<unsigned char>(' ')] = of[static_cast<unsigned char>('\t')] = of[static_cast<unsigned char>('\r')] = blank;
    of[static_cast<unsigned char>('"')] = quote;
    for (const char c : {'(', ')', ',', '='}) of[static_cast<unsigned char>(c)] = punctuation;
  }
};
constexpr CharClasses kClasses;

CharClass class_of(char c) { return kClasses.of[static_cast<unsigned char>(c)]; }

}  // namespace

bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  // Words and marks are views of the line; the tokens of the line before
  // keep their texts' room: a scenario's lines are alike, and a replay
  // reads millions of them.
  std::size_t n = 0;
  auto next = [&](Token::Kind kind, std::string_view value) -> Token& {
    if (n == out.size()) out.emplace_back();
    Token& t = out[n++];
    t.kind = kind;
    t.value = value;
    return t;
  };
  // Texts are pointed at once the tokens no longer move.
  auto done = [&](bool good) {
    out.resize(n);
    for (Token& t : out) {
      if (t.kind == Token::text) t.value = t.unescaped;
    }
    return good;
  };
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    const CharClass cls = class_of(c);
    if (cls == blank) {
      ++i;
    } else if (cls == quote) {
      std::string& text = next(Token::text, {}).unescaped;
      text.clear();
      if (!scenario_text::read_quoted(line, i, text, error)) return done(false);
    } else if (cls == punctuation) {
      const Token::Kind kind = c == '(' ? Token::open : c == ')' ? Token::close : c == ',' ? Token::comma : Token::equals;
      next(kind, line.substr(i, 1));
      ++i;
    } else {
      std::size_t end = i + 1;
      while (end < line.size() && class_of(line[end]) == in_word) ++end;
      next(Token::word, line.substr(i, end - i));
      i = end;
    }
  }
  return done(true);
}

}  // namespace scenario
