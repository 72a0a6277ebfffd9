// railGetUserInfo and its answer, SDK event 13501 posted as msgType 5000.
#include "tests/support/kestrane_test.h"

using simtest::calls;
using simtest::calls_starting;
using simtest::find_call;

namespace {

// Checks how a user info request reaches the SDK and how its answer comes back as a message. The
// first railGetUserInfo after initialising registers the listener and takes the users service,
// then asks for one id; later calls reuse both. The helpers build the SDK's answer, which a test
// delivers once a request has registered the listener. Only the first user in an answer is posted,
// and an answer without a usable user posts nothing.
simtest::User user(std::uint64_t id, std::int32_t result, std::uint32_t level, const std::string& name,
                   const std::string& avatar) {
  simtest::User u;
  u.id = id;
  u.result = result;
  u.level = level;
  u.name.data = name;
  u.avatar.data = avatar;
  // This text is filled so that it would show if it were posted; the key list checked below has no
  // place for it.
  u.third.data = "third@example.com";
  return u;
}

// This result is the whole request's and is separate from the result each user carries: a failed
// request posts nothing, a failed user is posted with msgValue 0.
simtest::Event answer(std::vector<simtest::User> users, std::int32_t result = 0) {
  simtest::Event e(13501, result);
  e.users = std::move(users);
  return e;
}

}  // namespace

class UserInfoTest : public KestraneTest {
 protected:
  // Initialised, with the listener registered by a first request.
  void request_once() {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(init(), 1);
    ASSERT_EQ(runner.call("railGetUserInfo", "1"), 1);
  }
};

TEST_F(UserInfoTest, FirstRequestRegistersTheListenerBeforeAskingAndLaterOnesGoStraightToTheRequest) {
  ASSERT_EQ(init(), 1);
  const std::size_t start = calls().size();
  // The leading zero does not mean octal: "0123" asks for id 123, not 83.
  EXPECT_EQ(runner.call("railGetUserInfo", "0123"), 1);
  const auto all = calls();
  EXPECT_EQ(std::vector<std::string>(all.begin() + start, all.end()),
            (std::vector<std::string>{"RailRegisterEvent(13501)", "RailFactory()", "RailFactory.UsersService()",
                                      "UsersService.AsyncGetUsersInfo(1, id:123, \"\")"}));
  EXPECT_EQ(runner.call("railGetUserInfo", "77"), 1);
  EXPECT_EQ(calls().back(), "UsersService.AsyncGetUsersInfo(1, id:77, \"\")");
  EXPECT_EQ(calls_starting("RailRegisterEvent(13501)").size(), 1u);
  EXPECT_EQ(calls_starting("RailFactory.UsersService()").size(), 1u);
}

TEST_F(UserInfoTest, TheTextIsReadAsStrtoullReadsIt) {
  ASSERT_EQ(init(), 1);
  // Text without digits gives id 0 and is still sent. Leading spaces are skipped, reading stops at
  // the x, and a number too large for 64 bits becomes the largest one, 2^64 - 1.
  const std::pair<const char*, const char*> cases[] = {
      {"abc", "id:0"}, {"", "id:0"}, {"  42x", "id:42"}, {"99999999999999999999", "id:18446744073709551615"}};
  for (const auto& [text, id] : cases) {
    EXPECT_EQ(runner.call("railGetUserInfo", text), 1) << text;
    EXPECT_EQ(calls().back(), std::string("UsersService.AsyncGetUsersInfo(1, ") + id + ", \"\")") << text;
  }
}

TEST_F(UserInfoTest, ARefusedRequestGivesZero) {
  ASSERT_EQ(init(), 1);
  sim_answer_result("UsersService.AsyncGetUsersInfo", 5);
  EXPECT_EQ(runner.call("railGetUserInfo", "1"), 0);
}

TEST_F(UserInfoTest, MissingUsersServiceRefusesAndIsTakenOnALaterCall) {
  ASSERT_EQ(init(), 1);
  sim_answer_null_object("RailFactory.UsersService", 1);
  EXPECT_EQ(runner.call("railGetUserInfo", "1"), -1);
  // Asking again while the service is still missing must not register a second listener, as the
  // count below confirms.
  EXPECT_EQ(runner.call("railGetUserInfo", "1"), -1);
  EXPECT_TRUE(calls_starting("UsersService.").empty());
  sim_answer_null_object("RailFactory.UsersService", 0);
  EXPECT_EQ(runner.call("railGetUserInfo", "1"), 1);
  // One listener, registered once, answers.
  EXPECT_EQ(calls_starting("RailRegisterEvent(13501)").size(), 1u);
  EXPECT_EQ(deliver_one(answer({user(1, 0, 1, "a", "b")})).number("msgType"), 5000);
}

TEST_F(UserInfoTest, TheFirstUserIsPostedWithItsFieldsInOrder) {
  request_once();
  const host::AsyncEvent e = deliver_one(answer({user(123, 0, 4000000000u, "Ann", "https://cdn.example/ann.png"),
                                                  user(456, 0, 2, "Bob", "b"), user(789, 0, 3, "Cid", "c")}));
  EXPECT_EQ(e.keys(), (std::vector<std::string>{"id", "msgType", "msgValue", "userLevel", "userId", "userName",
                                                "userAvatarURL"}));
  EXPECT_EQ(e.number("id"), 7);
  EXPECT_EQ(e.number("msgType"), 5000);
  EXPECT_EQ(e.number("msgValue"), 1);
  // Read as a signed 32-bit number, 4000000000 would come out as -294967296.
  EXPECT_EQ(e.number("userLevel"), 4000000000.0);  // unsigned, not negative
  EXPECT_EQ(e.text("userId"), "123");
  EXPECT_EQ(e.text("userName"), "Ann");
  EXPECT_EQ(e.text("userAvatarURL"), "https://cdn.example/ann.png");
  EXPECT_EQ(runner.unposted_maps(), 0u);
}

TEST_F(UserInfoTest, AUsersOwnFailureIsPostedWithWhatTheRecordHolds) {
  request_once();
  // The largest 64-bit id shows why userId is posted as text: a double holds whole numbers exactly
  // only up to 2^53. The level is the largest 32-bit value.
  simtest::User u = user(18446744073709551615ull, 9, 4294967295u, "", "");
  u.avatar.null_buffer = true;  // a text without even its zero reads as ""
  const host::AsyncEvent e = deliver_one(answer({u}));
  EXPECT_EQ(e.number("msgValue"), 0);
  EXPECT_EQ(e.number("userLevel"), 4294967295.0);
  EXPECT_EQ(e.text("userId"), "18446744073709551615");
  // The key must be present even though its value is empty.
  EXPECT_TRUE(e.has("userName"));
  EXPECT_EQ(e.text("userName"), "");
  EXPECT_EQ(e.text("userAvatarURL"), "");
}

TEST_F(UserInfoTest, FailedOrEmptyAnswersPostNothing) {
  request_once();
  simtest::queue(answer({user(1, 0, 1, "a", "b")}, 1));  // the request failed
  simtest::queue(answer({}));                             // nobody returned
  simtest::Event no_record = answer({});
  no_record.no_record = true;
  simtest::queue(no_record);
  // A list that claims a user but has no buffer.
  SimEvent claimed{};
  // The braces zero the remaining fields, so the count of 1 stands beside a null user list.
  claimed.event_id = 13501;
  claimed.user_count = 1;
  sim_queue_event(&claimed);
  // One fire covers all four queued answers.
  fire();
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(runner.unposted_maps(), 0u);
}

TEST_F(UserInfoTest, AfterFinalizeANewLifeSetsUsersUpAgain) {
  request_once();
  runner.call("railFinalize");
  EXPECT_EQ(runner.call("railGetUserInfo", "1"), -1);
  ASSERT_EQ(init(), 1);
  EXPECT_EQ(runner.call("railGetUserInfo", "2"), 1);
  // The counts span both lives: one registration and one service taken before railFinalize, and
  // one of each after it.
  EXPECT_EQ(calls_starting("RailRegisterEvent(13501)").size(), 2u);
  EXPECT_EQ(calls_starting("RailFactory.UsersService()").size(), 2u);
  EXPECT_EQ(deliver_one(answer({user(2, 0, 1, "a", "b")})).text("userId"), "2");
}
