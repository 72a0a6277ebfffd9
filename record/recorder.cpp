#include "record/recorder.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/platform/platform.h"
#include "core/rail_id.h"
#include "core/rail_loader.h"
#include "core/scenario_text.h"
#include "core/sdk/rail_leaderboards.h"
#include "core/static_state.h"

bool g_recording = false;

namespace recorder {

namespace {

using scenario_text::kEndMark;
using scenario_text::kOutputMark;
using scenario_text::kResultMark;
using scenario_text::kSdkMark;

// Next to the game's executable, it asks for every session to be recorded.
const wchar_t kMarkerFileName[] = L"kestrane-record.txt";
constexpr std::size_t kMarkerLimitBytes = 4096;

// An SDK call or answer in the stand-in's names: "Kind.Op", "Kind#n.Op",
// or an entry point's "Op" (kind ""). Kind and op are the library's own
// names, which last as long as it does: kept without a copy.
struct CallName {
  std::string_view kind;
  std::uint32_t object = 0;
  std::string_view op;

  bool operator==(const CallName& other) const {
    return object == other.object && kind == other.kind && op == other.op;
  }
};

void append_decimal(std::string& out, std::uint64_t value) {
  char digits[24];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end.ptr);
}
void append_decimal(std::string& out, std::int64_t value) {
  char digits[24];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end.ptr);
}

// The name as the stand-in's keys write it.
void append_key(std::string& out, const CallName& name) {
  if (!name.kind.empty()) {
    out.append(name.kind);
    if (name.object != 0) {
      out += '#';
      append_decimal(out, std::uint64_t{name.object});
    }
    out += '.';
  }
  out.append(name.op);
}

std::string key_text(const CallName& name) {
  std::string key;
  append_key(key, name);
  return key;
}

struct RawAnswer {
  CallName name;
  const char* field;
  std::string value;
};

struct EntriesRead {
  std::int32_t count = 0;
  std::string lines;  // its `entries entry` lines, in the order they were read
};

constexpr std::size_t kEventFieldCount = static_cast<std::size_t>(EventField::user_avatar) + 1;
// An SDK event being handled: what its handler read so far, each field as
// the `event` line writes its value.
struct EventRead {
  std::int32_t event_id;
  std::int32_t listener_id;
  bool in_fire;
  std::string fields[kEventFieldCount];
};

// An export call or fire being recorded. One made from inside the host's
// callback while another step posts an event is nested in that step, and
// written within it as `nested N` lines (N: the event being posted).
struct Step {
  std::uint32_t nested_at = 0;   // the enclosing step's posts when this one began
  std::size_t calls_before = 0;  // SDK calls in progress when it began
  std::vector<RawAnswer> answers;
  std::map<std::uint32_t, EntriesRead> entries;
  std::vector<std::pair<CallName, int>> calls;  // SDK calls made, and how often
  std::string head;                             // its answer lines written before a nested step began
  std::string nested;                           // its nested steps' lines
  std::string events;                           // its `event` lines
  std::string expected;                         // its "#   " lines
  std::string sdk;                              // its "# sdk" lines: what it passed to the SDK
  std::uint32_t posts = 0;
  bool in_fire = false;
  std::set<std::string> nested_answers;  // "KEY FIELD" that nested steps set
  std::string not_replayable;            // why, when it cannot replay

  // As new, its buffers kept for the next step.
  void clear() {
    nested_at = 0;
    calls_before = 0;
    answers.clear();
    entries.clear();
    calls.clear();
    head.clear();
    nested.clear();
    events.clear();
    expected.clear();
    sdk.clear();
    posts = 0;
    in_fire = false;
    nested_answers.clear();
    not_replayable.clear();
  }
  int& count(const CallName& call) {
    for (auto& [name, n] : calls) {
      if (name == call) return n;
    }
    calls.emplace_back(call, 0);
    return calls.back().second;
  }
};

struct RecorderState {
  bool asked = false;  // the environment was looked at
  platform::FileHandle file = nullptr;
  std::size_t written = 0;
  std::uint32_t objects = 0;  // SDK objects handed out so far
  // The steps being recorded are the first `depth`, innermost last; the
  // others, and `ending`, keep their buffers for the steps to come.
  std::vector<Step> steps;
  std::size_t depth = 0;
  Step ending;                       // the step being written
  std::vector<CallName> sdk_calls;   // the SDK calls in progress, innermost last
  std::vector<EventRead> reading;    // the SDK events being handled, innermost last
  bool said_not_replayable = false;
  bool steps_since_end = false;  // steps written after the last end line
  // What the stand-in answers already: "KEY FIELD" → value, and the
  // "KEY FIELD" of each object's own answer set so far.
  std::unordered_map<std::string, std::string> answered;
  std::unordered_set<std::string> own_answers;
  // Each entries object's last `entries` block, to write it only when it changed.
  std::map<std::uint32_t, std::string> entries_written;
  // Room for what each step builds: a key looked up, its lines.
  std::string key;
  std::string call_line;
  std::string lines;
  std::string block;
  std::string entries_block;
  std::vector<char> grouped;
  std::vector<const RawAnswer*> group;

  void close() {
    if (file != nullptr) platform::close_file(file);
    file = nullptr;
    g_recording = false;
    g_record_hooks = nullptr;
    steps.clear();
    depth = 0;
    sdk_calls.clear();
    reading.clear();
  }
  // The library unloaded closes the file: its handle would outlive the
  // library, keeping the file open until the process ends. A session that
  // did not end with railFinalize ends here.
  ~RecorderState() {
    if (file != nullptr && steps_since_end) {
      const std::string line = std::string(kEndMark) + " (the library was unloaded before railFinalize)\n";
      if (written + line.size() <= kLimitBytes) platform::write_file(file, line.data(), line.size());
    }
    close();
  }
};

RecorderState g_state;
const bool g_state_resettable = static_state::resettable<RecorderState, g_state>();

// "KEY FIELD", in the state's key buffer.
const std::string& answer_id(const CallName& name, const char* field) {
  std::string& key = g_state.key;
  key.clear();
  append_key(key, name);
  key += ' ';
  key += field;
  return key;
}

void write_answer(std::string& out, const CallName& name, const char* field, const std::string& value) {
  out += "answer ";
  out += field;
  out += ' ';
  append_key(out, name);
  out += ' ';
  out += value;
  out += '\n';
  g_state.answered[answer_id(name, field)] = value;
}

const std::string* answered(const CallName& name, const char* field) {
  auto it = g_state.answered.find(answer_id(name, field));
  return it != g_state.answered.end() ? &it->second : nullptr;
}

bool has_own_answer(const RawAnswer& a) {
  return a.name.object != 0 && g_state.own_answers.count(answer_id(a.name, a.field)) != 0;
}

// The directives that make the stand-in answer as the SDK did in this step,
// appended to `out`. Every answer of a step is set before its call, so
// objects of one kind that answered one operation differently within it
// each get an answer of their own ("Kind#n.Op"); otherwise the kind's
// answer serves them all.
void answer_lines(std::vector<RawAnswer>& answers, std::string& out) {
  std::vector<char>& done = g_state.grouped;
  std::vector<const RawAnswer*>& group = g_state.group;
  done.assign(answers.size(), 0);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (done[i] != 0) continue;
    const RawAnswer& first = answers[i];
    group.clear();
    for (std::size_t j = i; j < answers.size(); ++j) {
      const RawAnswer& a = answers[j];
      if (done[j] != 0 || a.name.kind != first.name.kind || a.name.op != first.name.op ||
          std::strcmp(a.field, first.field) != 0) {
        continue;
      }
      done[j] = 1;
      group.push_back(&a);
    }
    const CallName kind_name{first.name.kind, 0, first.name.op};
    const RawAnswer* shared = nullptr;
    for (const RawAnswer* a : group) {
      if (!has_own_answer(*a)) {
        shared = a;
        break;
      }
    }
    if (shared != nullptr) {
      const std::string* now = answered(kind_name, first.field);
      if (now == nullptr || *now != shared->value) write_answer(out, kind_name, first.field, shared->value);
    }
    for (const RawAnswer* a : group) {
      if (a->name.object == 0) continue;
      const std::string* now = has_own_answer(*a) ? answered(a->name, a->field) : &shared->value;
      if (now != nullptr && *now == a->value) continue;
      write_answer(out, a->name, a->field, a->value);
      g_state.own_answers.insert(answer_id(a->name, a->field));
    }
  }
  answers.clear();
}

// What each entries object read in this step held, unless the stand-in
// holds that already; appended to `out`.
void entries_lines(std::map<std::uint32_t, EntriesRead>& entries, std::string& out) {
  // Built in room kept from step to step: a game reads the same board again and again.
  std::string& block = g_state.entries_block;
  for (auto& [object, read] : entries) {
    block.assign("entries count ");
    append_decimal(block, std::uint64_t{object});
    block += ' ';
    append_decimal(block, std::int64_t{read.count});
    block += '\n';
    block += read.lines;
    std::string& last = g_state.entries_written[object];
    if (last == block) continue;
    out += block;
    last = block;
  }
  entries.clear();
}

bool write_text(const std::string& text) {
  if (!platform::write_file(g_state.file, text.data(), text.size())) return false;
  g_state.written += text.size();
  return true;
}

// Writes one finished top-level step, whole.
void write_step(const std::string& step) {
  if (g_state.written + step.size() > kLimitBytes) {
    stop("it reached its limit of 64 MB");
    return;
  }
  if (!write_text(step)) {
    stop("a write to the file failed (a full disk?)");
    return;
  }
  g_state.steps_since_end = true;
}

// A whole session ends with this line, so that one cut short (a full disk,
// a crash) can be told apart.
void end_session() {
  const std::string line = std::string(kEndMark) + "\n";
  if (g_state.written + line.size() > kLimitBytes) {
    stop("it reached its limit of 64 MB");
  } else if (!write_text(line)) {
    stop("a write to the file failed (a full disk?)");
  } else {
    g_state.steps_since_end = false;
  }
}

// A step begun, on top of those being recorded.
Step& push_step() {
  if (g_state.depth == g_state.steps.size()) g_state.steps.emplace_back();
  Step& step = g_state.steps[g_state.depth++];
  step.clear();
  return step;
}

// The step everything noted now belongs to: the innermost being recorded.
Step& current() {
  if (g_state.depth == 0) return push_step();
  return g_state.steps[g_state.depth - 1];
}

// The first reason a session cannot replay past this point is written
// where the step that meets it begins; the check stops there.
void cannot_replay(const std::string& why) {
  if (g_state.said_not_replayable) return;
  g_state.said_not_replayable = true;
  current().not_replayable = why;
}

void begin_step() {
  const std::size_t calls_before = g_state.sdk_calls.size();
  std::uint32_t nested_at = 0;
  if (g_state.depth > 0) {
    Step& outer = g_state.steps[g_state.depth - 1];
    nested_at = outer.posts;
    // What the outer step's SDK calls answered so far is set before the
    // nested step plays, where its own answers follow.
    answer_lines(outer.answers, outer.head);
    if (outer.posts == 0) cannot_replay("a call came in while Kestrane posted nothing (from another thread?)");
  }
  Step& step = push_step();
  step.calls_before = calls_before;
  step.nested_at = nested_at;
}

// Ends the innermost step with its line (a call with its result line, or
// `fire`): written out, or, nested, into the step it is nested in.
void end_step(const std::string& line) {
  // Taken off the stack first: what is noted from here on (a reason it
  // cannot replay) belongs to the step around it, or to the next one.
  Step& step = g_state.ending;
  std::swap(step, current());
  --g_state.depth;
  const bool nested = g_state.depth > 0;
  if (!nested && !step.nested_answers.empty()) {
    for (const RawAnswer& a : step.answers) {
      if (step.nested_answers.count(answer_id(a.name, a.field)) == 0) continue;
      // Set before the step plays, it would come before what its nested steps
      // set, not after.
      cannot_replay("an SDK call answered " + key_text(a.name) + " again after a call made from inside the host's callback");
    }
  }
  std::string& answers = g_state.lines;
  answers.clear();
  answer_lines(step.answers, answers);
  const std::size_t answers_end = answers.size();
  entries_lines(step.entries, answers);
  std::string& block = g_state.block;
  block.clear();
  if (!step.not_replayable.empty()) {
    block.append(scenario_text::kNotReplayableMark).append(step.not_replayable).append("\n");
  }
  block.append(step.head)
      .append(answers)
      .append(step.nested)
      .append(step.events)
      .append(line)
      .append(step.sdk)
      .append(step.expected);
  if (!nested) {
    write_step(block);
    return;
  }
  Step& outer = g_state.steps[g_state.depth - 1];
  for (std::size_t at = 0; at < answers_end;) {
    const std::size_t end = answers.find('\n', at);
    // "answer FIELD KEY VALUE" → "KEY FIELD"
    const std::string_view answer(answers.data() + at, end - at);
    const std::size_t field_end = answer.find(' ', 7);
    const std::size_t key_end = answer.find(' ', field_end + 1);
    std::string id(answer.substr(field_end + 1, key_end - field_end - 1));
    id += ' ';
    id += answer.substr(7, field_end - 7);
    outer.nested_answers.insert(std::move(id));
    at = end + 1;
  }
  std::string prefix = "nested ";
  append_decimal(prefix, std::uint64_t{step.nested_at});
  prefix += ' ';
  for (std::size_t at = 0; at < block.size();) {
    const std::size_t end = block.find('\n', at);
    if (block[at] != '#') outer.nested += prefix;
    outer.nested.append(block, at, end + 1 - at);
    at = end + 1;
  }
}

// Runs a recorder hook; nothing it does may reach the game, so running out
// of memory ends the recording.
template <class Body>
void hook(Body&& body) noexcept {
  if (!g_recording) return;
  try {
    body();
  } catch (...) {
    g_state.close();
  }
}

void append_shown(std::string& out, const RecordArg& value) {
  if (value.is_text) {
    scenario_text::append_quoted(out, value.text != nullptr ? value.text : "");
  } else {
    scenario_text::append_number(out, value.number);
  }
}

// The call as GML writes it, and its result line, into `line`.
void call_lines(std::string& line, const char* name, const RecordArg* args, std::size_t count,
                const RecordArg& result) {
  line.clear();
  line += name;
  line += '(';
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) line += ", ";
    append_shown(line, args[i]);
  }
  line += ")\n";
  line += kResultMark;
  append_shown(line, result);
  line += '\n';
}

void call_began() {
  hook([] { begin_step(); });
}

void call_ended(const char* name, const RecordArg* args, std::size_t count, const RecordArg& result) {
  hook([&] {
    std::string& line = g_state.call_line;
    call_lines(line, name, args, count, result);
    end_step(line);
    if (g_state.depth == 0 && g_recording && std::string_view(name) == "railFinalize") end_session();
  });
}

void fire_began() {
  hook([] {
    begin_step();
    current().in_fire = true;
  });
}

void fire_ended() {
  hook([] {
    std::string& line = g_state.call_line;
    line = "fire\n";
    end_step(line);
  });
}

void entry_answered(const char* name, const char* field, std::uint32_t value) {
  if (g_recording) answer("", 0, name, field, std::to_string(value));
}

void posted(double async_id, double msg_type, double msg_value, std::initializer_list<EventExtra> extras) {
  hook([&] {
    using scenario_text::ByteEscape;
    using scenario_text::append_number;
    Step& step = current();
    ++step.posts;
    std::string& out = step.expected;
    out += kOutputMark;
    out += "{\"id\":";
    append_number(out, async_id);
    out += ",\"msgType\":";
    append_number(out, msg_type);
    out += ",\"msgValue\":";
    append_number(out, msg_value);
    for (const EventExtra& extra : extras) {
      out += ',';
      scenario_text::append_quoted(out, extra.key, ByteEscape::unicode);
      out += ':';
      if (extra.is_text) {
        scenario_text::append_quoted(out, extra.text_value, ByteEscape::unicode);
      } else {
        append_number(out, extra.number_value);
      }
    }
    out += "}\n";
  });
}

void logged(int level, const char* message) {
  hook([&] {
    std::string& out = current().expected;
    out += kOutputMark;
    out += "log [";
    append_decimal(out, std::int64_t{level});
    out += "] ";
    out += message;
    out += '\n';
  });
}

const char* const kEventFieldNames[kEventFieldCount] = {
    "no_record", "result", "tag",         "value0",     "value1",    "flag",
    "name",      "user",   "user.result", "user.level", "user.name", "user.avatar",
};

void event_began(std::int32_t event_id, std::int32_t listener_id) {
  hook([&] { g_state.reading.push_back({event_id, listener_id, current().in_fire, {}}); });
}

void event_number(EventField field, std::int64_t value) {
  hook([&] {
    if (g_state.reading.empty()) return;
    // The user's id is the SDK's unsigned 64-bit number; the others are 32-bit.
    std::string& out = g_state.reading.back().fields[static_cast<std::size_t>(field)];
    out.clear();
    if (field == EventField::user) {
      append_decimal(out, static_cast<std::uint64_t>(value));
    } else {
      append_decimal(out, value);
    }
  });
}

void event_text(EventField field, std::string_view text, bool no_buffer) {
  hook([&] {
    if (g_state.reading.empty()) return;
    std::string& out = g_state.reading.back().fields[static_cast<std::size_t>(field)];
    out.clear();
    if (no_buffer) {
      out = "null";
    } else {
      scenario_text::append_quoted(out, text);
    }
  });
}

// The event's line: its id, the listener it came to when that is not one
// registered for it, and the fields its handler read, in the line's order
// (a user's fields after the user). Fields it did not read are left to the
// stand-in's defaults, which the handler does not read either.
void event_ended() {
  hook([&] {
    if (g_state.reading.empty()) return;
    const EventRead read = std::move(g_state.reading.back());
    g_state.reading.pop_back();
    Step& step = current();
    std::string& line = step.events;
    line += "event ";
    append_decimal(line, std::int64_t{read.event_id});
    if (read.listener_id != read.event_id) {
      line += " listener=";
      append_decimal(line, std::int64_t{read.listener_id});
    }
    // Delivered inside an SDK call of this step, the event replays inside
    // the same call; else it came with a fire.
    if (g_state.sdk_calls.size() > step.calls_before) {
      const CallName& call = g_state.sdk_calls.back();
      line += " during=";
      append_key(line, call);
      if (step.count(call) > 1) {
        cannot_replay("an SDK event came during a repeated call of " + key_text(call) + " in one step");
      }
    } else if (!read.in_fire) {
      cannot_replay("an SDK event came outside any SDK call of Kestrane's");
    }
    for (std::size_t i = 0; i < kEventFieldCount; ++i) {
      if (read.fields[i].empty()) continue;
      line += ' ';
      line += kEventFieldNames[i];
      line += '=';
      line += read.fields[i];
    }
    line += '\n';
  });
}

void core_sdk_call_began(const char* key) { sdk_call_began("", 0, key); }

void entry_passed(const char* name, std::initializer_list<SdkArg> args) { passed("", 0, name, args); }

void not_replayable(const char* why) {
  hook([&] { cannot_replay(why); });
}

const RecordHooks kHooks = {call_began,     call_ended,     fire_began,          fire_ended,
                            posted,         logged,         event_began,         event_number,
                            event_text,     event_ended,    core_sdk_call_began, sdk_call_ended,
                            entry_answered, entry_passed,   not_replayable,      service_taken};

// A new file at `path`, or, where a file of that name exists, at the first
// free name with -2, -3, ... before its extension: nothing is overwritten.
platform::FileHandle create_new(const std::wstring& path) {
  const std::size_t folder_end = path.find_last_of(L"/\\");
  const std::size_t dot = path.rfind(L'.');
  const std::size_t cut =
      dot != std::wstring::npos && (folder_end == std::wstring::npos || dot > folder_end + 1) ? dot : path.size();
  bool existed = false;
  platform::FileHandle file = platform::create_file(path, existed);
  for (int n = 2; file == nullptr && existed && n <= 9999; ++n) {
    file = platform::create_file(path.substr(0, cut) + L"-" + std::to_wstring(n) + path.substr(cut), existed);
  }
  return file;
}

// The marker's first line: without a byte-order mark, spaces and the
// carriage return around it.
std::string first_line(const std::string& marker) {
  std::string line = marker.substr(0, marker.find('\n'));
  if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
}

// The file this session is recorded to, created; null when recording is not
// asked for or no file can be made. KESTRANE_RECORD names the file; else a
// marker file next to the game's executable asks for a recording in the
// folder its first line names (relative to the executable's folder), or in
// the executable's own; where that cannot be written, in
// %LOCALAPPDATA%\Kestrane\sessions.
platform::FileHandle open_recording(const platform::LocalTime& t) {
  std::wstring path;
  if (platform::environment_variable(L"KESTRANE_RECORD", path)) return create_new(path);
  std::wstring exe_folder;
  std::string marker;
  const std::wstring separator(1, platform::path_separator());
  if (!get_exe_folder(exe_folder) ||
      platform::read_file(exe_folder + separator + kMarkerFileName, marker, kMarkerLimitBytes) !=
          platform::ReadResult::ok) {
    return nullptr;
  }
  wchar_t name[64];
  std::swprintf(name, sizeof name / sizeof name[0], L"kestrane-session-%04d%02d%02d-%02d%02d%02d.scn", t.year, t.month,
                t.day, t.hour, t.minute, t.second);
  const std::string named = first_line(marker);
  std::wstring folder = exe_folder;
  bool usable = true;
  if (!named.empty()) {
    const std::wstring wide = platform::path_from_utf8(named);
    usable = !wide.empty();  // not UTF-8, or not a path
    folder = platform::is_absolute_path(wide) ? wide : exe_folder + separator + wide;
  }
  if (usable) {
    if (platform::FileHandle file = create_new(folder + separator + name)) return file;
  }
  std::wstring local;
  if (!platform::local_app_data_folder(local)) return nullptr;
  const std::wstring sessions = local + separator + L"Kestrane" + separator + L"sessions";
  platform::create_folders(sessions);
  return create_new(sessions + separator + name);
}

// At the first railInitialize of the library's life: starts recording when
// it is asked for and a file can be made.
void start_if_asked() {
  if (g_state.asked) return;
  g_state.asked = true;
  try {
    const platform::LocalTime t = platform::local_time();
    g_state.file = open_recording(t);
    if (g_state.file == nullptr) return;
    char started[64];
    std::snprintf(started, sizeof started, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    const std::string header = std::string(scenario_text::kRecordingStart) + KESTRANE_VERSION +
                               std::string(scenario_text::kRecordingWords) + started +
                               ".\n# It holds player ids and names: share it only as the player agrees.\n"
                               "# Replay it with: kestrane_scenario --check FILE\n" +
                               std::string(scenario_text::kSdkCallsNoted) + "\n";
    if (!write_text(header)) {
      g_state.close();
      return;
    }
    g_recording = true;
    g_record_hooks = &kHooks;
  } catch (...) {
    g_state.close();
  }
}

// Installed when the library loads: core calls it at every railInitialize.
const bool g_installed = (g_record_start = &start_if_asked, true);

}  // namespace

void answer(std::string_view kind, std::uint32_t object, std::string_view op, const char* field, std::string value) {
  hook([&] { current().answers.push_back({{kind, object, op}, field, std::move(value)}); });
}

void answer_result(std::string_view kind, std::uint32_t object, std::string_view op, std::int32_t result) {
  if (g_recording) answer(kind, object, op, "result", std::to_string(result));
}

void answer_flag(std::string_view kind, std::uint32_t object, std::string_view op, std::uint8_t flag) {
  if (g_recording) answer(kind, object, op, "flag", std::to_string(flag));
}

void answer_null_object(std::string_view kind, std::uint32_t object, std::string_view op, const void* made) {
  if (g_recording) answer(kind, object, op, "null_object", made != nullptr ? "0" : "1");
}

std::uint32_t number_object() { return ++g_state.objects; }

void sdk_call_began(std::string_view kind, std::uint32_t object, std::string_view op) {
  hook([&] {
    const CallName call{kind, object, op};
    ++current().count(call);
    g_state.sdk_calls.push_back(call);
  });
}

void passed(std::string_view kind, std::uint32_t object, std::string_view op, std::initializer_list<SdkArg> args) {
  hook([&] {
    std::string& out = current().sdk;
    out += kSdkMark;
    append_key(out, {kind, object, op});
    for (const SdkArg& arg : args) {
      out += ' ';
      out += arg.name;
      out += '=';
      switch (arg.kind) {
        case SdkArg::Kind::text:
          scenario_text::append_quoted(out, arg.text);
          break;
        case SdkArg::Kind::null_text:
          out += "null";
          break;
        case SdkArg::Kind::signed_number:
          append_decimal(out, arg.signed_value);
          break;
        case SdkArg::Kind::unsigned_number:
          append_decimal(out, arg.unsigned_value);
          break;
        case SdkArg::Kind::real:
          scenario_text::append_number(out, arg.real);
          break;
      }
    }
    out += '\n';
  });
}

void sdk_call_ended() {
  hook([] {
    if (!g_state.sdk_calls.empty()) g_state.sdk_calls.pop_back();
  });
}

void entries_counted(std::uint32_t object, std::int32_t count) {
  hook([&] {
    EntriesRead& read = current().entries[object];
    read.count = count;
    read.lines.clear();
  });
}

void entry_read(std::uint32_t object, std::uint32_t index, std::int32_t result,
                const rail::LeaderboardEntryRecord& entry) {
  hook([&] {
    std::string& lines = current().entries[object].lines;
    lines += "entries entry ";
    append_decimal(lines, std::uint64_t{object});
    lines += ' ';
    append_decimal(lines, std::uint64_t{index});
    lines += ' ';
    append_decimal(lines, std::int64_t{result});
    if (result == 0) {
      lines += ' ';
      append_decimal(lines, std::uint64_t{entry.player.id});
      lines += ' ';
      scenario_text::append_number(lines, entry.score);
      lines += ' ';
      append_decimal(lines, std::int64_t{entry.rank});
      lines += ' ';
      scenario_text::append_quoted(lines, entry.extra_info.view());
    } else {
      lines += " 0 0 0 \"\"";
    }
    lines += '\n';
  });
}

void stop(const char* why) {
  if (g_state.file == nullptr) return;
  try {
    // Whatever a failed write left of its step is taken back, and so is a
    // closing line that does not fit either: the recording ends after its
    // last whole step, and replays up to there.
    platform::truncate_file(g_state.file, g_state.written);
    if (!write_text(std::string("# the recording stops here: ") + why + "\n")) {
      platform::truncate_file(g_state.file, g_state.written);
    }
  } catch (...) {
  }
  g_state.close();
}

}  // namespace recorder
