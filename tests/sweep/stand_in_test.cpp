// The SDK stand-in that the sweep and the fuzzer lean on: events queued in
// numbers keep their texts, and its accounting of objects and texts.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/platform/platform.h"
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
  sim_object_released("PlayerStats", n, "Release");
  EXPECT_EQ(sim_reclaim_objects(), 1);
  // Numbered from 1 again, so a session's answers keyed "Kind#n" mean the same objects.
  const std::uint32_t again = sim_object_created("PlayerStats", ::operator new(32));
  EXPECT_EQ(again, 1u);
  sim_object_released("PlayerStats", again, "Release");
  EXPECT_EQ(sim_reclaim_objects(), 1);
#endif
}

// Frees an object that the surface made, as the surface does: its memory
// comes from the SDK's heap (the process heap) in the win32 build, from
// operator new natively.
void free_surface_object(void* object) {
#if defined(_WIN32)
  platform::heap_free(object);
#else
  ::operator delete(object);
#endif
}

// An object given back keeps its memory only while a few hundred more are
// given back, then the surface is handed it to free; misuse of an object is
// reported however long ago it was given back.
TEST_F(StandInTest, ObjectsGivenBackAreFreedInTurnAndMisuseIsStillReported) {
  constexpr std::size_t kObjects = 10000;
  // Places that stand for the objects' memory: handed back, never freed here.
  std::vector<char> places(kObjects);
  std::vector<std::uint32_t> numbers;
  std::vector<void*> handed_back;
  const auto take_expired = [&] {
    while (void* address = sim_object_expired()) {
      const bool ours = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(places.data()) <
                        places.size();
      // Objects of earlier tests, given back before these, go first.
      if (ours) {
        handed_back.push_back(address);
      } else {
        EXPECT_TRUE(handed_back.empty()) << "an earlier object came after these";
        free_surface_object(address);
      }
    }
  };
  for (char& place : places) {
    numbers.push_back(sim_object_created("StorageFile", &place));
    sim_object_released("StorageFile", numbers.back(), "Release");
    take_expired();
  }
  EXPECT_GE(handed_back.size(), kObjects - 1000) << "objects given back are kept";
  for (std::size_t i = 0; i < handed_back.size(); ++i) ASSERT_EQ(handed_back[i], &places[i]) << "out of turn";

  const std::string last = "StorageFile#" + std::to_string(numbers.back());
  const std::string first = "StorageFile#" + std::to_string(numbers.front());
  SimAnswer answer{};
  sim_call("StorageFile", numbers.back(), "GetSize", nullptr, 0, &answer);
  sim_call("StorageFile", numbers.front(), "GetSize", nullptr, 0, &answer);
  sim_call("StorageFile", numbers.back() + 1, "GetSize", nullptr, 0, &answer);
  sim_object_released("StorageFile", numbers.back(), "delete");
  sim_object_released("StorageFile", numbers.front(), "Release");
  EXPECT_EQ(simtest::errors(), (std::vector<std::string>{
                                   last + " used after Release: " + last + ".GetSize()",
                                   first + " used after it was given back: " + first + ".GetSize()",
                                   "unknown object in StorageFile#" + std::to_string(numbers.back() + 1) + ".GetSize()",
                                   last + " released twice (Release, then delete)",
                                   first + " released twice (earlier, then Release)",
                               }));
  // The rest go as objects without memory of their own are given back after them.
  for (std::size_t i = 0; i < kObjects && handed_back.size() < kObjects; ++i) {
    sim_object_released("StorageFile", sim_object_created("StorageFile", nullptr), "Release");
    take_expired();
  }
  EXPECT_EQ(handed_back.size(), kObjects);
  sim_reset();  // the misuse above was the test's own
}

}  // namespace
