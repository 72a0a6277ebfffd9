#include "core/rail_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/platform/platform.h"
#include "core/record_hooks.h"

void rail_log(int level, const char* format, ...) {
  if (level < kRailLogLevel) return;
  static_assert(sizeof(int) == 4);
  // Not zero-filled: vsnprintf ends what it writes with a zero. The buffer
  // cuts a message at its size; the line is made as long as what it holds.
  char message[102400];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  if (written < 0) message[0] = '\0';

  const platform::LocalTime t = platform::local_time();
  char prefix[50] = {};
  std::snprintf(prefix, sizeof prefix, "%s.[%04d-%02d-%02d %02d:%02d:%02d.%03d][%d][%d]", "Nimbrel", t.year,
                t.month, t.day, t.hour, t.minute, t.second, t.millisecond,
                static_cast<int>(platform::current_thread_id()), level);

  std::string line;
  try {
    const std::size_t prefix_length = std::strlen(prefix);
    const std::size_t message_length = std::strlen(message);
    line.reserve(prefix_length + message_length + 1);
    line.append(prefix, prefix_length).append(message, message_length).append("\n");
  } catch (...) {
    return;  // no memory for the line: the log stays silent
  }
  platform::debug_output(line.c_str());
  if (const RecordHooks* hooks = record_hooks()) hooks->logged(level, message);
}
