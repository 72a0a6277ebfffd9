// A result buffer: the static text whose characters a text-returning export
// hands to the host. Each such export has its own; the pointer stays valid
// until that export is called again.
#pragma once

#include <string>
#include <string_view>

class ResultBuffer {
 public:
  const char* set(std::string_view text) {
    text_.assign(text.data(), text.size());
    return text_.c_str();
  }
  const char* clear() {
    text_.clear();
    return text_.c_str();
  }
  // Writes a new text in place: `write` appends to the buffer's own string,
  // emptied but keeping its block, so a text that fits the block is written
  // straight into it and never copied. If `write` throws, the text is left
  // empty, never half-written, and the exception goes on to the export's
  // guard.
  template <class Write>
  const char* rewrite(Write&& write) {
    text_.clear();
    try {
      write(text_);
    } catch (...) {
      text_.clear();
      throw;
    }
    return text_.c_str();
  }
  const char* c_str() const { return text_.c_str(); }

 private:
  std::string text_;
};
