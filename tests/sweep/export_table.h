// Every export of Kestrane with the kinds of its arguments and of its result,
// and a way to call one by name with values of those kinds. The bad-input
// sweep and the fuzzer walk this table, so an export that is not built yet
// is simply one whose symbol does not resolve.
#pragma once

#include <string>
#include <vector>

namespace exports {

enum class Result { number, text, none };

struct Export {
  const char* name;
  // One letter per argument: 'n' a number (double), 't' a text, 'p' a
  // pointer handed over by the host itself.
  std::string args;
  Result result;
};

// All 49, in the order of the library's list of exports (gamemaker/exports.json).
const std::vector<Export>& all();

// One argument value: a number or a text, as the export's letter says.
struct Value {
  double number = 0;
  std::string text;
};

struct Outcome {
  double number = 0;
  const char* text = nullptr;  // text results only
};

// Calls `fn` (the export's symbol) as the host does. RegisterCallbacks takes
// pointers and is not called this way: callers hand over callbacks themselves.
Outcome call(const Export& e, void* fn, const std::vector<Value>& args);

}  // namespace exports
