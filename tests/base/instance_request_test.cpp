// orvikctl's requests to the running copy and its answers: what decodes, what
// is refused, and what the dispatch does with each.
#include "base/instance_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lifecycle/core/instance_dispatch.h"

namespace orvik {
namespace {

using Bytes = std::vector<std::uint8_t>;
using State = InstanceConversation::State;

Bytes Frame(const InstanceMessage& m) {
  const auto f = EncodeInstanceMessage(m);
  return {f.begin(), f.end()};
}

Bytes Path(const std::string& p) { return EncodeInstancePath(p); }

InstanceConversation Decode(std::vector<Bytes> messages) { return DecodeInstanceConversation(messages); }

TEST(InstanceRequest, ConversationsAreJudgedWhole) {
  const Bytes apply3 = Frame(MakeInstanceRequest(InstanceRequestKind::Apply, 2));
  const Bytes assign4 = Frame(MakeInstanceRequest(InstanceRequestKind::Assign, -1, 3));
  const Bytes mute = EncodeInstanceFunction("mute");
  const Bytes longText = EncodeInstanceFunction("text:" + std::string(kMaxInstanceFunctionBytes - 5, 'x'));
  Bytes functionNul = EncodeInstanceFunction("text:ab");
  functionNul.back() = 0;
  const Bytes path = Path("/home/u/game.Q48317");
  Bytes longPath = Path("/" + std::string(kMaxInstancePathBytes - 1, 'a'));
  Bytes lyingLength = path;
  lyingLength[4] ^= 1;
  Bytes withNul = path;
  withNul.back() = 0;
  struct Row {
    const char* name;
    std::vector<Bytes> messages;
    State state;
  };
  const Row rows[] = {
      {"apply waits for its path", {apply3}, State::NeedMore},
      {"apply with path", {apply3, path}, State::Ready},
      {"longest path", {apply3, longPath}, State::Ready},
      {"path length lies", {apply3, lyingLength}, State::Bad},
      {"path holds a NUL", {apply3, withNul}, State::Bad},
      {"relative path", {apply3, Bytes{'O', 'M', 'I', 'P', 3, 0, 'a', '/', 'b'}}, State::Bad},
      {"a third message", {apply3, path, path}, State::Bad},
      {"profile", {Frame(MakeInstanceRequest(InstanceRequestKind::Profile, 4))}, State::Ready},
      {"profile without a number", {Frame(MakeInstanceRequest(InstanceRequestKind::Profile))}, State::Bad},
      {"profile 6", {Frame({WM_INSTANCE_REQUEST, 2 | (6u << 8), InstanceMarker})}, State::Bad},
      {"profile with a path",
       {Frame(MakeInstanceRequest(InstanceRequestKind::Profile, 1)), path},
       State::Bad},
      {"status", {Frame(MakeInstanceRequest(InstanceRequestKind::Status))}, State::Ready},
      {"status with a profile", {Frame({WM_INSTANCE_REQUEST, 3 | (1u << 8), InstanceMarker})}, State::Bad},
      {"unknown kind", {Frame({WM_INSTANCE_REQUEST, 9, InstanceMarker})}, State::Bad},
      {"high bits set", {Frame({WM_INSTANCE_REQUEST, 3 | (1u << 20), InstanceMarker})}, State::Bad},
      {"wrong marker", {Frame({WM_INSTANCE_REQUEST, 3, InstanceMarker + 1})}, State::Bad},
      {"assign waits for its function", {assign4}, State::NeedMore},
      {"assign with function", {assign4, mute}, State::Ready},
      {"longest function", {assign4, longText}, State::Ready},
      {"function holds a NUL", {assign4, functionNul}, State::Bad},
      {"assign with a path instead", {assign4, path}, State::Bad},
      {"apply with a function instead", {apply3, mute}, State::Bad},
      {"assign without a button", {Frame({WM_INSTANCE_REQUEST, 4, InstanceMarker}), mute}, State::Bad},
      {"assign button 8", {Frame({WM_INSTANCE_REQUEST, 4 | (8u << 16), InstanceMarker}), mute}, State::Bad},
      {"apply with a button",
       {Frame({WM_INSTANCE_REQUEST, 1 | (1u << 16), InstanceMarker}), path},
       State::Bad},
      {"show", {Frame(MakeInstanceShow())}, State::Plain},
      {"show and more", {Frame(MakeInstanceShow()), path}, State::Bad},
      {"junk", {Bytes{1, 2, 3}}, State::Bad},
      {"nothing", {}, State::Bad},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Decode(row.messages).state, row.state);
  }
  const InstanceConversation ready = Decode({apply3, path});
  EXPECT_EQ(ready.call.kind, InstanceRequestKind::Apply);
  EXPECT_EQ(ready.call.profile, 2);
  EXPECT_EQ(ready.call.path, "/home/u/game.Q48317");
  EXPECT_TRUE(Path("relative").empty());
  EXPECT_TRUE(Path("/" + std::string(kMaxInstancePathBytes, 'a')).empty());
  const InstanceConversation assign = Decode({assign4, EncodeInstanceFunction("keys:ctrl+shift+t")});
  EXPECT_EQ(assign.call.kind, InstanceRequestKind::Assign);
  EXPECT_EQ(assign.call.profile, -1);
  EXPECT_EQ(assign.call.button, 3);
  EXPECT_EQ(assign.call.function, "keys:ctrl+shift+t");
  EXPECT_TRUE(EncodeInstanceFunction("").empty());
  EXPECT_TRUE(EncodeInstanceFunction(std::string(kMaxInstanceFunctionBytes + 1, 'a')).empty());
}

TEST(InstanceRequest, AnswersRoundTripAndBrokenOnesAreRefused) {
  InstanceAnswer answer = MakeInstanceAnswer(InstanceAnswerStatus::Ok, "fine");
  answer.devices.push_back({"Q48317", 0x0102, 2, 87, true, 1, 1600, 1000});
  answer.devices.push_back({"Q48317", -1, 0, -1, false, 0, 400, 0});
  const Bytes bytes = EncodeInstanceAnswer(answer);
  EXPECT_EQ(DecodeInstanceAnswer(bytes), answer);

  // One line, whatever the text held.
  const auto oneLine =
      DecodeInstanceAnswer(EncodeInstanceAnswer(MakeInstanceAnswer(InstanceAnswerStatus::Failed, "a\nb")));
  ASSERT_TRUE(oneLine);
  EXPECT_EQ(oneLine->text, "a?b");

  struct Row {
    const char* name;
    std::size_t at;
    std::uint8_t value;
  };
  const std::size_t device = kInstanceAnswerHeaderSize + 4;
  const Row rows[] = {{"magic", 0, 'X'},
                      {"status", 4, 5},
                      {"device count", 5, 3},
                      {"reserved", 9, 1},
                      {"text control", 12, '\n'},
                      {"model junk", device + 2, 0x01},
                      {"profile 5", device + 10, 5},
                      {"battery 101", device + 11, 101},
                      {"charging 2", device + 12, 2},
                      {"dpi level 4", device + 13, 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Bytes broken = bytes;
    broken[row.at] = row.value;
    EXPECT_FALSE(DecodeInstanceAnswer(broken));
  }
  Bytes shorter = bytes;
  shorter.pop_back();
  EXPECT_FALSE(DecodeInstanceAnswer(shorter));
}

struct RequestDispatch : testing::Test {
  ApplicationFlags flags;
  InstanceHandlers handlers;
  std::vector<InstanceCall> calls;

  void SetUp() override {
    flags.StartupComplete = flags.HidEventsEnabled = true;
    handlers.requests[InstanceRequestKind::Profile] = [this](const InstanceCall& call) {
      calls.push_back(call);
      return MakeInstanceAnswer(InstanceAnswerStatus::Ok, "done");
    };
  }
  InstanceAnswer Send(std::vector<Bytes> messages) {
    const InstanceReply reply = DispatchInstanceConversation(messages, flags, handlers);
    EXPECT_FALSE(reply.needMore);
    const auto answer = DecodeInstanceAnswer(reply.answer);
    EXPECT_TRUE(answer);
    return answer.value_or(InstanceAnswer{});
  }
};

TEST_F(RequestDispatch, EveryRequestIsAnsweredAndOnlyGoodOnesAreCarriedOut) {
  EXPECT_EQ(Send({Frame(MakeInstanceRequest(InstanceRequestKind::Profile, 2))}).status,
            InstanceAnswerStatus::Ok);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].profile, 2);
  EXPECT_EQ(Send({Bytes{9, 9}}).status, InstanceAnswerStatus::Refused);
  EXPECT_EQ(Send({Frame(MakeInstanceRequest(InstanceRequestKind::Status))}).status,
            InstanceAnswerStatus::Refused)
      << "a kind the program has no handler for";
  EXPECT_EQ(calls.size(), 1u);
  const Bytes apply = Frame(MakeInstanceRequest(InstanceRequestKind::Apply));
  const std::vector<Bytes> first{apply};
  EXPECT_TRUE(DispatchInstanceConversation(first, flags, handlers).needMore);
}

TEST_F(RequestDispatch, ABusyCopyAnswersBusyAtOnce) {
  const Bytes request = Frame(MakeInstanceRequest(InstanceRequestKind::Profile, 0));
  bool writing = true;
  handlers.busy = [&] { return writing; };
  EXPECT_EQ(Send({request}).status, InstanceAnswerStatus::Busy);
  writing = false;
  // A request that arrives while another one is carried out (its waits run
  // the event loop) is not started inside it.
  InstanceAnswerStatus inner = InstanceAnswerStatus::Ok;
  handlers.requests[InstanceRequestKind::Profile] = [&](const InstanceCall&) {
    inner = Send({request}).status;
    return MakeInstanceAnswer(InstanceAnswerStatus::Ok, {});
  };
  EXPECT_EQ(Send({request}).status, InstanceAnswerStatus::Ok);
  EXPECT_EQ(inner, InstanceAnswerStatus::Busy);
  EXPECT_EQ(Send({request}).status, InstanceAnswerStatus::Ok) << "and the next one runs again";
  flags.StartupComplete = false;
  EXPECT_EQ(Send({request}).status, InstanceAnswerStatus::Busy);
}

// A copy that has been asked to end shows nothing and carries nothing out;
// it says "ending" instead, so the copy that asked can start in its place.
TEST_F(RequestDispatch, AnEndingCopyAnswersEndingToShowAndRequests) {
  int shown = 0;
  handlers.show = [&] { ++shown; };
  const Bytes show = Frame(MakeInstanceShow());
  EXPECT_TRUE(DispatchInstanceConversation(std::vector<Bytes>{show}, flags, handlers).answer.empty())
      << "a running copy shows itself without a word";
  EXPECT_EQ(shown, 1);
  handlers.ending = true;
  EXPECT_EQ(Send({show}).status, InstanceAnswerStatus::Ending);
  EXPECT_EQ(Send({Frame(MakeInstanceRequest(InstanceRequestKind::Profile, 1))}).status,
            InstanceAnswerStatus::Ending);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace orvik
