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
  const char* c_str() const { return text_.c_str(); }

 private:
  std::string text_;
};
