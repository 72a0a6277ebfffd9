// SDK texts and arrays: sizes, growth and the empty-text rules.
#include <gtest/gtest.h>

#include <new>

#include "core/sdk/rail_types.h"

using rail::RailArray;
using rail::RailID;
using rail::RailString;

TEST(RailStringTest, TextsFromTheGameCountTheirZero) {
  RailString empty("");
  EXPECT_EQ(empty.count(), 1u);
  EXPECT_EQ(empty.capacity(), 2u);
  ASSERT_NE(empty.buffer(), nullptr);
  EXPECT_EQ(empty.buffer()[0], '\0');

  RailString abc("abc");
  EXPECT_EQ(abc.count(), 4u);
  EXPECT_EQ(abc.capacity(), 8u);
  EXPECT_EQ(abc.view(), "abc");
}

TEST(RailStringTest, NoSourceLeavesNoBuffer) {
  RailString text("abc");
  text.assign(nullptr, 3);
  EXPECT_EQ(text.buffer(), nullptr);
  EXPECT_EQ(text.count(), 0u);
  EXPECT_EQ(text.capacity(), 0u);
  EXPECT_EQ(text.view(), "");
}

TEST(RailStringTest, ReadingStopsAtTheFirstZeroAndNeverPastCount) {
  const char with_zero[] = {'a', 'b', '\0', 'c', '\0'};
  RailString text;
  text.assign(with_zero, 5);
  EXPECT_EQ(text.view(), "ab");

  const char unterminated[] = {'x', 'y', 'z'};
  text.assign(unterminated, 2);
  EXPECT_EQ(text.view(), "xy");
}

TEST(RailStringTest, CopiesOwnTheirBuffer) {
  RailString a("hello");
  RailString b(a);
  ASSERT_NE(a.buffer(), b.buffer());
  EXPECT_EQ(b.view(), "hello");
  a.assign_text("other");
  EXPECT_EQ(b.view(), "hello");
}

TEST(RailArrayTest, GrowthDoublesUpToTheLimitThenAddsIt) {
  struct Probe : RailArray<char> {
    using RailArray<char>::reserve;
  };
  Probe at_limit;
  at_limit.reserve(1048576, false);
  EXPECT_EQ(at_limit.capacity(), 2097152u);
  Probe past_limit;
  past_limit.reserve(1048577, false);
  EXPECT_EQ(past_limit.capacity(), 2097153u);
  // Room already there: nothing changes.
  char* before = past_limit.buffer();
  past_limit.reserve(10, false);
  EXPECT_EQ(past_limit.buffer(), before);
}

TEST(RailArrayTest, AppendedIdsKeepTheirOrderAndNewRoomIsZero) {
  RailArray<RailID> ids;
  ids.push_back(RailID{5});
  EXPECT_EQ(ids.count(), 1u);
  EXPECT_EQ(ids.capacity(), 2u);
  EXPECT_EQ(ids.buffer()[1].id, 0u);
  ids.push_back(RailID{6});
  ids.push_back(RailID{7});
  ASSERT_EQ(ids.count(), 3u);
  EXPECT_EQ(ids.capacity(), 6u);
  EXPECT_EQ(ids.buffer()[0].id, 5u);
  EXPECT_EQ(ids.buffer()[2].id, 7u);
}

#if defined(_WIN32) && defined(__i386__)
// As MSVC lays it out: one slot in the type table, the deleting destructor,
// called in ECX with a flag (1 would also free the object itself), popping
// that flag and returning the object. g++'s own first slot would be the
// complete-object destructor, which takes no flag and returns nothing.
TEST(RailStringTest, ItsOneVirtualOperationIsTheDeletingDestructor) {
  alignas(RailString) unsigned char storage[sizeof(RailString)];
  auto* text = new (storage) RailString("abc");
  ASSERT_NE(text->buffer(), nullptr);
  using DeletingDestructor = void*(__attribute__((thiscall)) *)(void*, unsigned int);
  DeletingDestructor slot = (*reinterpret_cast<DeletingDestructor**>(text))[0];
  EXPECT_EQ(slot(text, 0), text);
}
#endif
