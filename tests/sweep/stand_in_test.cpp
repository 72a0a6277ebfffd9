// The SDK stand-in that the sweep and the fuzzer lean on: events queued in
// numbers keep their texts, and its accounting of objects and texts.
#include <cstdlib>
#include <cstring>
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

// An operation that sees a text, as the surface reports one to the backend.
void pass_text(const char* buffer, std::uint32_t count, std::uint32_t capacity) {
  SimArg a{};
  a.kind = SIM_ARG_TEXT;
  a.data = buffer;
  a.count = count;
  a.capacity = capacity;
  SimAnswer answer{};
  sim_call("UtilsService", 0, "DirtyWordsFilter", &a, 1, &answer);
}

// Texts up to their first zero, bytes in full, both as a scenario writes texts.
TEST_F(StandInTest, CallLogWritesTextsAndBytesAsAScenarioDoes) {
  const char text[] = "say \"hi\"\\\n\x01\x7F caf\xC3\xA9\0rest";
  pass_text(text, sizeof text, sizeof text);
  EXPECT_EQ(simtest::calls().back(), "UtilsService.DirtyWordsFilter(\"say \\\"hi\\\"\\\\\\n\\x01\\x7F caf\xC3\xA9\")");
  SimArg bytes{};
  bytes.kind = SIM_ARG_BYTES;
  bytes.data = "a\0\tb";
  bytes.count = 4;
  SimAnswer answer{};
  sim_call("StorageFile", 0, "Write", &bytes, 1, &answer);
  EXPECT_EQ(simtest::calls().back(), "StorageFile.Write(bytes:\"a\\x00\\tb\")");
}

TEST_F(StandInTest, CountsOnlyTextsWhoseHeapBlockIsStillLive) {
  if (sim_live_texts() < 0) GTEST_SKIP() << "the heap cannot be observed in this build";
  char* held = static_cast<char*>(std::calloc(1, 8));
  char* freed = static_cast<char*>(std::calloc(1, 8));
  std::strcpy(held, "abc");
  std::strcpy(freed, "abc");
  char on_stack[8] = "abc";
  pass_text(held, 4, 8);
  pass_text(freed, 4, 8);
  pass_text(on_stack, 4, 8);
  pass_text(nullptr, 0, 0);
  std::free(freed);
  EXPECT_EQ(sim_live_texts(), 1);
  std::free(held);
  EXPECT_EQ(sim_live_texts(), 0);
}

TEST_F(StandInTest, ReclaimsObjectsOnlyOnceNoneIsLive) {
#if defined(_WIN32)
  GTEST_SKIP() << "the surface's objects come from its own module's heap there";
#else
  void* first = ::operator new(32);
  const std::uint32_t n = sim_object_created("PlayerStats", first);
  EXPECT_EQ(sim_reclaim_objects(), 0) << "a live object must stay";
  sim_object_released(n, "Release");
  EXPECT_EQ(sim_reclaim_objects(), 1);
  // Numbered from 1 again, so a session's answers keyed "Kind#n" mean the same objects.
  const std::uint32_t again = sim_object_created("PlayerStats", ::operator new(32));
  EXPECT_EQ(again, 1u);
  sim_object_released(again, "Release");
  EXPECT_EQ(sim_reclaim_objects(), 1);
#endif
}

}  // namespace
