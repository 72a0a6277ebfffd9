// Cloud files: railInitStorage, railStorageWrite, railStorageRead and
// railStorageDelete against the stand-in's stored files.
#include <cmath>
#include <limits>

#include "tests/support/kestrane_test.h"

namespace {

// The storage calls without object numbers, which run on across tests.
std::vector<std::string> file_calls() { return simtest::plain_calls("Storage"); }

// Builds the string from pointer and length, so zero bytes in a stored file survive. The
// "<missing>" marker keeps an absent file apart from an empty one.
std::string stored(const char* name) {
  const char* data = nullptr;
  std::uint32_t length = 0;
  if (sim_storage_get(name, &data, &length) == 0) return "<missing>";
  return std::string(data, length);
}

}  // namespace

// Fixture for tests that start with storage already set up. The base SetUp must run first because
// it loads the library, and the closing sim_reset drops the calls made by the set-ups, so the log
// holds just what the test itself causes.
class StorageTest : public KestraneTest {
 protected:
  void SetUp() override {
    KestraneTest::SetUp();
    ASSERT_EQ(init(), 1);
    runner.call("railInitStorage");
    sim_reset();
  }
  // The size stays a double, as the export takes it, so tests can pass fractions, NaN and
  // infinities.
  double write(const char* name, const char* data, double size) {
    return runner.call("railStorageWrite", name, data, size);
  }
  std::string read(const char* name) { return runner.call_text("railStorageRead", name); }
};

using StorageSetupTest = KestraneTest;

// Uses the plain fixture, because StorageTest would already have taken the service.
TEST_F(StorageSetupTest, FileExportsAnswerAsUnsetUntilTheServiceIsTaken) {
  // Before railInitialize the set-up does nothing.
  runner.call("railInitStorage");
  EXPECT_EQ(runner.call_text("railStorageRead", "a"), "");
  EXPECT_EQ(runner.call("railStorageWrite", "a", "hello", 5.0), -1);
  EXPECT_EQ(runner.call("railStorageDelete", "a"), -1);
  EXPECT_TRUE(simtest::calls().empty());

  ASSERT_EQ(init(), 1);
  // railInitialize alone is not enough: without railInitStorage the write still answers -1.
  EXPECT_EQ(runner.call("railStorageWrite", "a", "hello", 5.0), -1);
  // Drops the calls of railInitialize, so the log can be compared exactly below.
  sim_reset();
  runner.call("railInitStorage");
  runner.call("railInitStorage");
  // One pair of calls for two set-ups: the second finds the service already taken and asks
  // nothing.
  EXPECT_EQ(simtest::calls(), (std::vector<std::string>{"RailFactory()", "RailFactory.StorageService()"}));
  EXPECT_EQ(runner.call("railStorageWrite", "a", "hello", 5.0), 5);
}

TEST_F(StorageSetupTest, WithoutAFactoryOrServiceNothingIsSetUp) {
  ASSERT_EQ(init(), 1);
  sim_answer_null_object("RailFactory", 1);
  runner.call("railInitStorage");
  EXPECT_EQ(runner.call("railStorageDelete", "a"), -1);
  // Lifts the null factory, so the next attempt gets past it and fails at the service instead.
  sim_reset();
  sim_answer_null_object("RailFactory.StorageService", 1);
  runner.call("railInitStorage");
  EXPECT_EQ(runner.call("railStorageDelete", "a"), -1);
  EXPECT_EQ(runner.call_text("railStorageRead", "a"), "");
}

TEST_F(StorageSetupTest, AfterFinalizeTheFileExportsAnswerAsBeforeSetUp) {
  ASSERT_EQ(init(), 1);
  runner.call("railInitStorage");
  runner.call("railFinalize");
  sim_reset();
  EXPECT_EQ(runner.call("railStorageWrite", "a", "hello", 5.0), -1);
  EXPECT_EQ(runner.call_text("railStorageRead", "a"), "");
  EXPECT_EQ(runner.call("railStorageDelete", "a"), -1);
  // After railFinalize the exports must answer by themselves, without reaching the SDK.
  EXPECT_TRUE(simtest::calls().empty());
}

TEST_F(StorageTest, WrittenFileReadsBackAndEachFileIsClosedAndGivenBack) {
  EXPECT_EQ(write("save.txt", "hello", 5), 5);
  EXPECT_EQ(stored("save.txt"), "hello");
  EXPECT_EQ(read("save.txt"), "hello");
  // The order matters here: a read checks that the file exists before opening it and asks the size
  // before reading, and both paths close a file before releasing it.
  EXPECT_EQ(file_calls(), (std::vector<std::string>{
                              "StorageService.CreateFile(\"save.txt\")",
                              "StorageFile.Write(bytes:\"hello\", 5)",
                              "StorageFile.Close()",
                              "StorageFile.Release()",
                              "StorageService.IsFileExist(\"save.txt\")",
                              "StorageService.OpenFile(\"save.txt\")",
                              "StorageFile.GetSize()",
                              "StorageFile.Read(5)",
                              "StorageFile.Close()",
                              "StorageFile.Release()",
                          }));
  EXPECT_EQ(sim_live_objects("StorageFile"), 0u);
}

TEST_F(StorageTest, SizeIsCutToWholeBytesWithinTheData) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double size;
    // "hello" offers 6 bytes with its ending zero, so 7, 1e12 and infinity are cut to 6, while 5.9
    // loses its fraction and gives 5. Negative sizes and NaN give 0. In C++, converting a double
    // that is out of the integer's range is undefined, so the limits have to be applied before the
    // conversion.
    std::uint32_t count;
  } cases[] = {{5.9, 5}, {0, 0}, {-3, 0}, {nan, 0}, {6, 6}, {7, 6}, {1e12, 6}, {inf, 6}, {-inf, 0}};
  for (const Case& c : cases) {
    sim_reset();
    EXPECT_EQ(write("f", "hello", c.size), c.count) << c.size;
    // The log was just reset, so call 0 is CreateFile and call 1 is the Write. Its argument 0
    // holds the bytes and argument 1 the length passed along with them.
    const SimArg data = simtest::arg(1, 0);
    EXPECT_EQ(data.count, c.count) << c.size;
    EXPECT_EQ(simtest::arg(1, 1).u32, c.count) << c.size;
    // The constructor with a length keeps the ending zero when the count is 6.
    EXPECT_EQ(stored("f"), std::string("hello\0", c.count)) << c.size;
  }
}

TEST_F(StorageTest, WriteReportsWhatTheSdkWroteOrItsFailure) {
  // The result is the SDK's own count, 3, and not the 5 bytes asked for.
  sim_answer_u32("StorageFile.Write", 3);
  EXPECT_EQ(write("f", "hello", 5), 3);
  EXPECT_EQ(stored("f"), "hel");
  // The largest 32-bit unsigned value must come back whole. Passed through a signed 32-bit integer
  // it would turn into -1, the answer for a failed create.
  sim_answer_u32("StorageFile.Write", 4294967295u);
  EXPECT_EQ(write("f", "hello", 5), 4294967295.0);

  // A failed write: the file was created, so it is still closed and given back.
  sim_reset();
  sim_answer_result("StorageFile.Write", 7);
  // A failed write gives 0, which callers can tell from the -1 of a file that could not be
  // created.
  EXPECT_EQ(write("f", "hello", 5), 0);
  EXPECT_EQ(file_calls().back(), "StorageFile.Release()");
  EXPECT_EQ(sim_live_objects("StorageFile"), 0u);
}

TEST_F(StorageTest, FailedCreateReturnsMinusOneAndTouchesNoFile) {
  sim_answer_result("StorageService.CreateFile", 9);
  EXPECT_EQ(write("f", "hello", 5), -1);
  // Puts the result back to success, so the null object is the sole reason for the second failure.
  sim_answer_result("StorageService.CreateFile", 0);
  sim_answer_null_object("StorageService.CreateFile", 1);
  EXPECT_EQ(write("f", "hello", 5), -1);
  // Two creates and nothing else: no write, close or release is tried on a file that was not
  // obtained.
  EXPECT_EQ(file_calls(), (std::vector<std::string>{"StorageService.CreateFile(\"f\")",
                                                    "StorageService.CreateFile(\"f\")"}));
}

TEST_F(StorageTest, ContentReadsAsTextUpToItsFirstZeroByte) {
  struct Case {
    // The lengths are given because a plain literal would end at its first zero: 5 bytes "ab\0cd"
    // read as "ab", and 4 bytes starting with a zero read as an empty text.
    std::string content, text;
  } cases[] = {{std::string("ab\0cd", 5), "ab"}, {std::string("\0abc", 4), ""}, {"x", "x"}};
  for (const Case& c : cases) {
    sim_storage_put("f", c.content.data(), static_cast<std::uint32_t>(c.content.size()));
    EXPECT_EQ(read("f"), c.text);
  }
}

TEST_F(StorageTest, ReadShorterThanTheSizeLeavesNoStrayBytes) {
  sim_storage_put("f", "abc", 3);
  // The size claims 4000 bytes while only 3 are stored, so the text must end after "abc" and not
  // run on into the unfilled rest.
  sim_answer_i32("StorageFile.GetSize", 4000);
  EXPECT_EQ(read("f"), "abc");
}

TEST_F(StorageTest, MissingFileReadsEmptyWithoutAnOpen) {
  EXPECT_EQ(read("nothing"), "");
  EXPECT_EQ(file_calls(), (std::vector<std::string>{"StorageService.IsFileExist(\"nothing\")"}));
}

TEST_F(StorageTest, FailedOpenStillClosesWhatItReturned) {
  sim_storage_put("f", "abc", 3);
  // The open reports failure 4 but still hands back an object, which therefore has to be closed
  // and released.
  sim_answer_result("StorageService.OpenFile", 4);
  EXPECT_EQ(read("f"), "");
  EXPECT_EQ(file_calls(), (std::vector<std::string>{"StorageService.IsFileExist(\"f\")",
                                                    "StorageService.OpenFile(\"f\")", "StorageFile.Close()",
                                                    "StorageFile.Release()"}));
  // An open that returns no object leaves nothing to close.
  sim_reset();
  sim_storage_put("f", "abc", 3);
  sim_answer_null_object("StorageService.OpenFile", 1);
  EXPECT_EQ(read("f"), "");
  EXPECT_EQ(file_calls().back(), "StorageService.OpenFile(\"f\")");
}

TEST_F(StorageTest, EmptyOrNegativeSizeReadsNothing) {
  sim_storage_put("f", "abc", 3);
  for (std::int32_t size : {0, -1}) {
    // A size of -1 must be caught while it is still signed: as an unsigned 32-bit number it would
    // be 4294967295.
    sim_answer_i32("StorageFile.GetSize", size);
    EXPECT_EQ(read("f"), "");
  }
  // Two rounds of GetSize, Close and Release make 6 calls. The prefix with '#' matches calls on
  // file objects and leaves out those on the service.
  EXPECT_EQ(simtest::calls_starting("StorageFile#").size(), 6u);
  EXPECT_EQ(sim_live_objects("StorageFile"), 0u);
  // rfind with position 0 can match only at the start, so a result of 0 would mean that the call
  // is a Read.
  for (const std::string& c : file_calls()) EXPECT_NE(c.rfind("StorageFile.Read", 0), 0u) << c;
}

TEST_F(StorageTest, OneBufferForAllReadsAndAFailedReadLeavesItEmpty) {
  sim_storage_put("a", "first", 5);
  sim_storage_put("b", "second", 6);
  // Takes the raw pointer, since the test is about the address the export returns.
  const char* first = runner.call_text_pointer("railStorageRead", "a");
  EXPECT_STREQ(first, "first");
  const char* second = runner.call_text_pointer("railStorageRead", "b");
  // The same address means that the second read has overwritten the first text: a caller who needs
  // a text longer must copy it before reading again.
  EXPECT_EQ(second, first);
  EXPECT_STREQ(second, "second");
  sim_answer_result("StorageFile.Read", 2);
  EXPECT_EQ(runner.call_text_pointer("railStorageRead", "b"), first);
  // A failed read must not leave "second" from the read before in the buffer.
  EXPECT_STREQ(first, "");
  EXPECT_EQ(sim_live_objects("StorageFile"), 0u);
}

#if defined(_WIN32)
// Only a 32-bit process is sure to fail allocating a buffer of 2 GiB.
TEST_F(StorageTest, SizeBeyondMemoryReadsEmptyAndStillClosesTheFile) {
  sim_storage_put("f", "abc", 3);
  sim_answer_i32("StorageFile.GetSize", 2147483647);
  // The file is already open when the allocation fails, so this path too must close and release
  // it.
  EXPECT_EQ(read("f"), "");
  EXPECT_EQ(file_calls().back(), "StorageFile.Release()");
  EXPECT_EQ(sim_live_objects("StorageFile"), 0u);
}
#endif

TEST_F(StorageTest, DeleteGivesOneWhenTheSdkAcceptsElseZero) {
  sim_storage_put("f", "abc", 3);
  EXPECT_EQ(runner.call("railStorageDelete", "f"), 1);
  EXPECT_EQ(stored("f"), "<missing>");
  // The file is gone by now, so the same call that gave 1 gives 0.
  EXPECT_EQ(runner.call("railStorageDelete", "f"), 0);
  sim_storage_put("g", "abc", 3);
  sim_answer_result("StorageService.RemoveFile", 5);
  EXPECT_EQ(runner.call("railStorageDelete", "g"), 0);
  // The SDK refused, so the file must still be there.
  EXPECT_EQ(stored("g"), "abc");
  EXPECT_EQ(file_calls().back(), "StorageService.RemoveFile(\"g\")");
}
