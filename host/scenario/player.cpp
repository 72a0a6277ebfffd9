#include "host/scenario/player.h"

#include <string_view>

#include "core/scenario_text.h"
#include "host/scenario/directives.h"
#include "host/scenario/export_call.h"
#include "host/scenario/export_table.h"
#include "host/scenario/sdk_calls.h"
#include "host/scenario/values.h"

namespace scenario {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Without the blanks around it (twice a line: a plain loop).
std::string_view trim(std::string_view s) {
  std::size_t first = 0;
  std::size_t last = s.size();
  while (first < last && is_blank(s[first])) ++first;
  while (last > first && is_blank(s[last - 1])) --last;
  return s.substr(first, last - first);
}

// Several times a line, with a constant prefix: compared in place.
inline bool starts_with(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && std::char_traits<char>::compare(s.data(), prefix.data(), prefix.size()) == 0;
}

// The line Kestrane logs when it refuses railUseDevBackend (core/dev_backend.cpp).
constexpr std::string_view kDevBackendRefused = "[dev_backend] railUseDevBackend refused: ";

const char* type_word(ArgType t) { return t == ArgType::text ? "text" : "number"; }

std::string describe_args(const ExportInfo& info) {
  std::string out;
  for (const auto& a : info.args) {
    if (!out.empty()) out += ", ";
    out += std::string(a.name) + ": " + type_word(a.type);
  }
  return out;
}

std::string plural(std::size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// The tokens from `first` on as one canonical line, for the echo of a directive.
void append_joined(std::string& out, const std::vector<Token>& tokens, std::size_t first = 0) {
  for (std::size_t i = first; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    const bool glued = t.kind == Token::equals || (i > first && tokens[i - 1].kind == Token::equals);
    if (i > first && !glued) out += ' ';
    if (t.kind == Token::text) {
      scenario_text::append_quoted(out, t.value);
    } else {
      out += t.value;
    }
  }
}

std::string join(const std::vector<Token>& tokens, std::size_t first = 0) {
  std::string out;
  append_joined(out, tokens, first);
  return out;
}

// A log line as Kestrane writes it starts with a time stamp and a thread id
// ("Nimbrel.[date time][thread][level]"); the output keeps the level and the
// message only, so that it stays the same from run to run.
std::string log_message(std::string line) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  std::size_t pos = 0;
  for (int i = 0; i < 2 && pos != std::string::npos; ++i) {
    pos = line.find(']', pos);
    if (pos != std::string::npos) ++pos;
  }
  const std::size_t level_end = pos == std::string::npos ? pos : line.find(']', pos);
  if (level_end == std::string::npos || line.compare(0, 9, "Nimbrel.[") != 0) return line;
  return line.substr(pos, level_end + 1 - pos) + " " + line.substr(level_end + 1);
}

}  // namespace

Player::Player(host::Runner& runner, std::ostream& out, std::ostream& err)
    : runner_(runner), out_(out), err_(err), symbols_(export_table().size()) {
  runner_.set_post_observer(&Player::on_post, this);
}

Player::~Player() { runner_.set_post_observer(nullptr, nullptr); }

void Player::report_error(int line, const std::string& error) {
  ++bad_;
  out_.flush();
  err_ << name_ << ":" << line << ": error: " << error << "\n";
  err_.flush();
  if (!keep_going_) stop_ = true;
}

int Player::play(std::istream& in, const std::string& name, bool keep_going) {
  // The library may have been loaded again since the last play.
  symbols_.assign(export_table().size(), Symbol{});
  name_ = name;
  keep_going_ = keep_going;
  bad_ = 0;
  stop_ = false;
  if (check_) {
    // What Kestrane passes to the SDK is read from its call log, step by step.
    sim_log_calls(1);
    sim_clear_calls();
    objects_before_ = sim_objects_made();
  }
  checker_.set_recording(false, false);
  std::string line;
  bool recording = false;  // the first line says the file is a recorded session
  bool any_step = false;
  bool ended = false;     // the last step is followed by an end line
  bool stopped = false;   // the check ended at a line that says it cannot replay
  int last = 0;
  for (int number = 1; !stop_ && std::getline(in, line); ++number) {
    line_ = number;
    last = number;
    // A byte-order mark, as Windows editors may write one, is not part of the first line.
    if (number == 1 && starts_with(line, "\xEF\xBB\xBF")) line.erase(0, 3);
    const std::string_view t = trim(line);
    const bool comment = t.empty() || t[0] == '#';
    if (number == 1 && starts_with(t, scenario_text::kRecordingStart) &&
        t.find(scenario_text::kRecordingWords) != std::string_view::npos) {
      recording = true;
      checker_.set_recording(true, false);
    }
    // Its head says whether it notes the SDK calls.
    if (recording && !any_step && t == scenario_text::kSdkCallsNoted) checker_.set_recording(true, true);
    if (comment && starts_with(t, scenario_text::kNotReplayableMark)) {
      const std::string what(t.substr(2));
      if (check_) {
        // Nothing after it can replay: the check ends here.
        checker_.settle();
        if (strict_) {
          checker_.difference(number, what);
        } else {
          out_.flush();
          err_ << name << ":" << number << ": note: " << what << "; the check ends here\n";
        }
        report_differences(name);
        stopped = true;
        break;
      }
      if (strict_) strict_failure(number, what);
    }
    if (comment && starts_with(t, scenario_text::kEndMark)) ended = true;
    if (!comment) {
      ended = false;
      any_step = true;
    }
    if (check_) {
      if (comment) {
        checker_.comment(number, line);
        report_differences(name);
        continue;
      }
      // The step before this one has all its comment lines now.
      checker_.settle();
      report_differences(name);
    }
    std::string error;
    const bool good = step(line, error);
    if (check_ && !good) checker_.bad_line();
    if (check_ && good && !last_.step.empty()) checker_.played(number, last_);
    last_.clear();
    if (!good) report_error(number, error);
  }
  if (!stop_ && !waiting_.empty()) report_error(waiting_.front().number, "a nested step with no call or fire after it");
  waiting_.clear();
  if (check_) {
    checker_.settle();
    report_differences(name);
  }
  if ((check_ || recording) && any_step && !ended && !stopped && !stop_) {
    const std::string cut = std::string("the recording does not end with \"") + std::string(scenario_text::kEndMark) +
                            "\": the session was cut short (a crash, a full disk?)";
    if (strict_) {
      strict_failure(last, cut);
    } else if (check_) {
      err_ << name << ": note: " << cut << "; what it holds was compared\n";
    }
  }
  if (check_) {
    const int n = checker_.count();
    err_ << name << ": " << (n == 0 ? "no difference" : plural(n, "difference"))
         << (bad_ == 0 ? "" : ", " + plural(bad_, "bad line")) << "\n";
  }
  return bad_;
}

void Player::strict_failure(int line, const std::string& what) {
  if (check_) {
    checker_.difference(line, what);
    report_differences(name_);
    return;
  }
  ++strict_errors_;
  out_.flush();
  err_ << name_ << ":" << line << ": error: " << what << " (--strict)\n";
  err_.flush();
}

bool Player::nested(std::string_view line, std::string& error) {
  const std::size_t first = line.find_first_not_of(" \t", 6);  // after "nested"
  std::size_t end = first;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  const std::string_view rest =
      end < line.size() && (line[end] == ' ' || line[end] == '\t') ? trim(line.substr(end)) : std::string_view();
  if (first == std::string_view::npos || end == first || end - first > 9 || rest.empty() ||
      std::stoul(std::string(line.substr(first, end - first))) == 0) {
    error = "nested needs the number of the posted event (from 1) and a step, e.g. nested 1 fire";
    return false;
  }
  waiting_.push_back({static_cast<std::uint32_t>(std::stoul(std::string(line.substr(first, end - first)))),
                      std::string(rest), line_});
  // Its comment lines follow it in the file: the step is checked once it played.
  if (check_ && playing_.empty()) checker_.deferred(line_);
  return true;
}

void Player::begin_step() {
  // SDK calls made between two steps belong to neither.
  if (check_ && playing_.empty()) sim_clear_calls();
  playing_.emplace_back();
  Playing& now = playing_.back();
  now.nested = std::move(waiting_);
  waiting_.clear();
  // What it prints and the SDK calls it makes fill the room of the step
  // before (the last output is empty until the step ends).
  now.lines.swap(last_.lines);
  now.sdk.swap(last_.sdk);
  now.lines.clear();
  now.sdk.clear();
}

void Player::end_step() {
  Playing done = std::move(playing_.back());
  playing_.pop_back();
  last_.clear();
  last_.lines.swap(done.lines);
  if (check_) {
    last_.sdk.swap(done.sdk);
    take_sdk_calls(last_.sdk, objects_before_);
  }
  for (const Nested& n : done.nested) {
    report_error(n.number, "nested " + std::to_string(n.post) + " " + n.line + ": the step posted only " +
                               plural(done.posts, "event"));
  }
}

void Player::on_post(void* player) {
  Player& self = *static_cast<Player*>(player);
  if (!self.playing_.empty()) self.play_nested(++self.playing_.back().posts);
}

void Player::play_nested(std::uint32_t post) {
  std::vector<Nested> now;
  std::vector<Nested>& all = playing_.back().nested;
  for (auto it = all.begin(); it != all.end();) {
    if (it->post == post) {
      now.push_back(std::move(*it));
      it = all.erase(it);
    } else {
      ++it;
    }
  }
  if (now.empty()) return;
  // What the step printed so far stays its own; the nested steps take theirs.
  take_output(playing_.back().lines);
  if (check_) take_sdk_calls(playing_.back().sdk, objects_before_);
  std::vector<Nested> outer_waiting = std::move(waiting_);
  waiting_.clear();
  StepOutput outer_last = std::move(last_);
  const int outer_line = line_;
  for (const Nested& n : now) {
    if (stop_) break;
    last_ = StepOutput{};
    line_ = n.number;
    std::string error;
    const bool good = step(n.line, error);
    if (check_ && good && !last_.step.empty()) checker_.played_deferred(n.number, last_);
    if (!good) report_error(n.number, error);
  }
  if (!stop_ && !waiting_.empty()) report_error(waiting_.front().number, "a nested step with no call or fire after it");
  waiting_ = std::move(outer_waiting);
  last_ = std::move(outer_last);
  line_ = outer_line;
}

void Player::report_differences(const std::string& name) {
  if (!checker_.found_any()) return;  // after nearly every line
  const std::vector<Difference> found = checker_.take();
  out_.flush();
  for (const Difference& d : found) err_ << name << ":" << d.line << ": difference: " << d.what << "\n";
  err_.flush();
}

bool Player::step(std::string_view raw, std::string& error) {
  last_.clear();
  const std::string_view line = trim(raw);
  if (line.empty() || line[0] == '#') return true;
  if (line == "note" || starts_with(line, "note ")) {
    out_ << "# " << trim(line.substr(4)) << "\n";
    return true;
  }
  // A step may play others inside it (nested steps, from the host's
  // callback): each depth has its own room for tokens and arguments, kept
  // from line to line.
  if (depth_ == rooms_.size()) rooms_.emplace_back();
  Room& room = rooms_[depth_];
  struct Leave {
    std::size_t& depth;
    ~Leave() { --depth; }
  } leave{++depth_};
  std::vector<Token>& tokens = room.tokens;
  if (!tokenize(line, tokens, error)) return false;
  if (tokens[0].kind != Token::word) {
    error = "a step starts with a name, not " + scenario_text::quote(tokens[0].value);
    return false;
  }
  const std::string_view head = tokens[0].value;
  if (tokens.size() > 1 && tokens[1].kind == Token::open) return call(tokens, room.args, error);
  if (head == "nested") return nested(line, error);
  if (head == "fire") {
    if (tokens.size() != 1) {
      error = "fire takes nothing after it";
      return false;
    }
    out_ << "fire\n";
    // Looked up once a play, as the calls' exports are.
    static const ExportInfo& fire_info = *find_export("railFireEvents");
    void* fire = symbol(fire_info);
    begin_step();
    if (fire != nullptr) {
      reinterpret_cast<double (*)()>(fire)();
    } else {
      runner_.call("railFireEvents");  // says that it is missing
    }
    end_step();
    last_.step = "fire";
    printed_.clear();
    flush();
    return true;
  }
  if (head == "event") return event(tokens, error);
  return directive(tokens, error);
}

bool Player::call(std::vector<Token>& tokens, std::vector<CallArg>& args, std::string& error) {
  const ExportInfo* info = find_export(tokens[0].value);
  if (info == nullptr) {
    error = "unknown export \"" + std::string(tokens[0].value) + "\"";
    return false;
  }
  const char* const name = info->name;  // the messages below name it
  if (info->hidden) {
    error = std::string(name) + " is called by the runner itself when it loads Kestrane";
    return false;
  }
  // name ( [arg {, arg}] ) and nothing after. No export takes more than
  // four arguments: beyond that many only their count matters.
  Token* given[8];
  std::size_t given_count = 0;
  std::size_t i = 2;
  if (i < tokens.size() && tokens[i].kind == Token::close) {
    ++i;
  } else {
    while (true) {
      if (i >= tokens.size() || (tokens[i].kind != Token::word && tokens[i].kind != Token::text)) {
        error = std::string("expected an argument (a number or a quoted text) in the call of ") + name;
        return false;
      }
      if (given_count < sizeof given / sizeof given[0]) given[given_count] = &tokens[i];
      ++given_count;
      ++i;
      if (i < tokens.size() && tokens[i].kind == Token::comma) {
        ++i;
        continue;
      }
      if (i < tokens.size() && tokens[i].kind == Token::close) {
        ++i;
        break;
      }
      error = "expected , or ) after argument " + std::to_string(given_count) + " of " + name;
      return false;
    }
  }
  if (i != tokens.size()) {
    error = std::string("nothing may follow the call of ") + name;
    return false;
  }
  if (given_count != info->args.size()) {
    error = std::string(name) + " takes " + plural(info->args.size(), "argument") +
            (info->args.empty() ? "" : " (" + describe_args(*info) + ")") + ", got " + std::to_string(given_count);
    return false;
  }
  args.resize(given_count);
  for (std::size_t k = 0; k < given_count; ++k) {
    const ArgInfo& want = info->args[k];
    Token& t = *given[k];
    auto which = [&] { return "argument " + std::to_string(k + 1) + " (" + want.name + ") of " + name; };
    CallArg& arg = args[k];
    arg.type = want.type;
    if (want.type == ArgType::text) {
      if (t.kind != Token::text) {
        error = which() + " is a text: write it in quotes, \"" + std::string(t.value) + "\"";
        return false;
      }
      arg.text.assign(t.unescaped);
    } else {
      if (t.kind != Token::word) {
        error = which() + " is a number, got the text " + scenario_text::quote(t.value);
        return false;
      }
      if (!read_number(t.value, arg.number)) {
        error = which() + ": " + std::string(t.value) + " is not a number";
        return false;
      }
    }
  }
  void* fn = symbol(*info);
  if (fn == nullptr) {
    error = std::string("the loaded library has no export ") + name;
    return false;
  }
  begin_step();
  const CallResult r = call_export(fn, *info, args);
  end_step();
  // The call as it was made, and its result.
  std::string& shown = last_.step;
  shown.assign(name);
  shown += '(';
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (k > 0) shown += ", ";
    if (args[k].type == ArgType::text) {
      scenario_text::append_quoted(shown, args[k].text);
    } else {
      scenario_text::append_number(shown, args[k].number);
    }
  }
  shown += ')';
  std::string& result = last_.result;
  result.clear();
  if (!r.is_text) {
    scenario_text::append_number(result, r.number);
  } else if (r.null_text) {
    result = "null";
  } else {
    scenario_text::append_quoted(result, r.text);
  }
  last_.has_result = true;
  printed_.assign(shown).append(" -> ").append(result);
  printed_ += '\n';
  flush();
  return true;
}

void* Player::symbol(const ExportInfo& info) {
  Symbol& found = symbols_[static_cast<std::size_t>(&info - export_table().data())];
  if (!found.looked_up) {
    found.at = runner_.symbol(info.name);
    found.looked_up = true;
  }
  return found.at;
}

bool Player::directive(const std::vector<Token>& tokens, std::string& error) {
  const Directive* found = nullptr;
  std::size_t first_value = 0;
  const std::string_view first_word = tokens[0].value;
  for (const auto& d : directives()) {
    const std::string_view name = d.name;
    if (tokens.size() >= 2 && tokens[1].kind == Token::word && name.size() == first_word.size() + 1 + tokens[1].value.size() &&
        starts_with(name, first_word) && name[first_word.size()] == ' ' &&
        name.substr(first_word.size() + 1) == tokens[1].value) {
      found = &d;
      first_value = 2;
      break;
    }
    if (name == first_word) {
      found = &d;
      first_value = 1;
      break;
    }
  }
  if (found == nullptr) {
    error = "unknown step \"" + join(tokens) +
            "\": expected an export call such as railInitialize(\"2000123\", 7), fire, note, event, nested or one of:";
    for (const auto& d : directives()) error += std::string(" ") + d.name + ";";
    error.pop_back();
    return false;
  }
  const std::size_t given = tokens.size() - first_value;
  if (given != found->params.size()) {
    error = std::string(found->name) + " takes " + plural(found->params.size(), "value") + " (";
    for (std::size_t k = 0; k < found->params.size(); ++k)
      error += std::string(k ? ", " : "") + found->params[k].name + ": " + type_name(found->params[k].type);
    error += "), got " + std::to_string(given);
    return false;
  }
  // Room kept from line to line (no directive plays another).
  std::vector<Value>& values = values_;
  values.resize(given);
  for (std::size_t k = 0; k < given; ++k) {
    std::string why;
    if (!read_value(tokens[first_value + k], found->params[k].type, values[k], why)) {
      error = std::string(found->name) + " " + found->params[k].name + ": " + why;
      return false;
    }
  }
  found->apply(values);
  echo(tokens);
  return true;
}

bool Player::event(const std::vector<Token>& tokens, std::string& error) {
  Value id;
  std::string why;
  if (tokens.size() < 2 || !read_value(tokens[1], ValueType::i32, id, why)) {
    error = "event needs the SDK event id first, e.g. event 2201 result=0 flag=1 name=\"Scores\"";
    return false;
  }
  EventDraft draft(id.i32);
  for (std::size_t i = 2; i < tokens.size(); i += 3) {
    if (i + 2 >= tokens.size() || tokens[i].kind != Token::word || tokens[i + 1].kind != Token::equals) {
      error = "event fields are written field=value, at \"" + join(tokens, i) + "\"";
      return false;
    }
    const EventField* field = nullptr;
    for (const auto& f : event_fields()) {
      if (tokens[i].value == f.name) {
        field = &f;
        break;
      }
    }
    if (field == nullptr) {
      error = "unknown event field \"" + std::string(tokens[i].value) + "\"; known:";
      for (const auto& f : event_fields()) error += std::string(" ") + f.name;
      return false;
    }
    if (field->needs_user && draft.last_user() == nullptr) {
      error = std::string(field->name) + " needs a user=ID before it";
      return false;
    }
    Value v;
    if (!read_value(tokens[i + 2], field->type, v, why)) {
      error = std::string("event field ") + field->name + ": " + why;
      return false;
    }
    field->apply(draft, v);
  }
  draft.queue();
  echo(tokens);
  return true;
}

void Player::echo(const std::vector<Token>& tokens) {
  if (!out_) return;  // nothing is built for output that goes nowhere
  echo_.clear();
  append_joined(echo_, tokens);
  echo_ += '\n';
  out_ << echo_;
}

void Player::take_output(Lines& lines) {
  for (const auto& e : runner_.take_events()) {
    // The runner posts every async event as type 70; another type is shown.
    std::string& line = lines.add();
    if (e.type != 70) line.append("(event type ").append(std::to_string(e.type)).append(") ");
    e.append_json(line);
  }
  for (auto& line : runner_.take_debug_lines()) {
    lines.add("log " + log_message(std::move(line)));
    dev_backend_refused(lines.back());
  }
}

// A scenario whose railUseDevBackend was refused plays on against the plain
// stand-in, with its defaults for answers: said on the error output too, so
// that it shows however the output is kept, and under --strict a failure.
// (In check mode the recording says whether Kestrane logged it then: one it
// does not expect is a difference already.)
void Player::dev_backend_refused(const std::string& log_line) {
  const std::size_t at = log_line.find(kDevBackendRefused);
  if (at == std::string::npos) return;
  const std::string why = log_line.substr(at + kDevBackendRefused.size());
  out_ << printed_;  // the step it belongs to comes first
  printed_.clear();
  out_.flush();
  err_ << name_ << ":" << line_ << ": warning: railUseDevBackend refused: " << why
       << "; the scenario plays on without the development backend\n";
  err_.flush();
  if (strict_ && !check_) strict_failure(line_, "railUseDevBackend was refused: " + why);
}

void Player::flush() {
  // After printed_, the lines the step printed, each indented; all written
  // at once (a warning on the error output writes printed_ before it).
  take_output(last_.lines);
  for (const auto& line : last_.lines) {
    printed_.append("  ").append(line);
    printed_ += '\n';
  }
  out_ << printed_;
  printed_.clear();
}

}  // namespace scenario
