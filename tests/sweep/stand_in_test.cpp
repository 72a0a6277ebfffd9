// The SDK stand-in that the sweep and the fuzzer lean on: events queued in
// numbers keep their texts, and its accounting of objects and texts.
#include <string>
#include <vector>

#include "core/sdk/rail_event.h"
#include "tests/support/kestrane_test.h"

namespace {

// Notes the tag of every record it is handed.
class TagRecorder : public rail::IRailEvent {
 public:
  void OnEvent(std::int32_t, void* record) override { tags.emplace_back(rail::event_tag(record)); }
  std::vector<std::string> tags;
};

using StandInTest = KestraneTest;

TEST_F(StandInTest, ManyQueuedEventsKeepTheirTexts) {
  ASSERT_EQ(init(), 1.0);
  TagRecorder recorder;
  sim_register_listener(2002, &recorder);
  std::vector<std::string> sent;
  // Short tags live inside their strings, long ones on the heap: both kinds,
  // and enough events that the queue grows several times.
  for (int i = 0; i < 40; ++i) {
    sent.push_back(i % 2 == 0 ? "t" + std::to_string(i) : std::string(40, static_cast<char>('a' + i % 26)));
    simtest::queue(2002, 0, sent.back());
  }
  fire();
  EXPECT_EQ(recorder.tags, sent);
}

}  // namespace
