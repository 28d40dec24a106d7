#include "base/instance_message.h"

#include <gtest/gtest.h>

#include <vector>

#include "lifecycle/core/instance_dispatch.h"

namespace orvik {
namespace {

// The frame as it travels: magic, then message, wParam, lParam little-endian.
TEST(InstanceMessage, EncodesTheDocumentedBytes) {
  const auto frame = EncodeInstanceMessage({WM_INSTANCE_CLOSE, 0x5C3D, 0x4F4D4B56});
  const std::array<std::uint8_t, 16> expected{
      'O',  'M',  'I',  'M',   // magic
      0x6F, 0x04, 0x00, 0x00,  // message 0x46F
      0x3D, 0x5C, 0x00, 0x00,  // wParam InstanceDeleteCommand
      0x56, 0x4B, 0x4D, 0x4F,  // lParam InstanceMarker
  };
  EXPECT_EQ(frame, expected);
}

TEST(InstanceMessage, RoundTripsAnyValues) {
  const InstanceMessage m{0xFFFFFFFF, 0x80000001, 0x12345678};
  const auto frame = EncodeInstanceMessage(m);
  EXPECT_EQ(DecodeInstanceMessage(frame), m);
}

TEST(InstanceMessage, DecoderRejectsAnythingButOneFrame) {
  const auto good = EncodeInstanceMessage(MakeInstanceShow());
  std::vector<std::uint8_t> bytes(good.begin(), good.end());

  EXPECT_FALSE(DecodeInstanceMessage({}));
  EXPECT_FALSE(DecodeInstanceMessage(std::span(bytes).first(15)));  // short
  bytes.push_back(0);
  EXPECT_FALSE(DecodeInstanceMessage(bytes));  // long
  bytes.pop_back();
  std::vector<std::uint8_t> twice(bytes);
  twice.insert(twice.end(), bytes.begin(), bytes.end());
  EXPECT_FALSE(DecodeInstanceMessage(twice));  // two frames in one
  for (int i = 0; i < 4; ++i) {
    std::vector<std::uint8_t> bad(bytes);
    bad[i] ^= 0x20;  // wrong magic, e.g. "omIM"
    EXPECT_FALSE(DecodeInstanceMessage(bad)) << "magic byte " << i;
  }
  EXPECT_TRUE(DecodeInstanceMessage(bytes));
}

TEST(InstanceMessage, OnlyExactValuesAreRequests) {
  struct Row {
    InstanceMessage message;
    InstanceRequest request;
  };
  const Row rows[] = {
      {{WM_INSTANCE_CLOSE, InstanceCommand, InstanceMarker}, InstanceRequest::Close},
      {{WM_INSTANCE_CLOSE, InstanceDeleteCommand, InstanceMarker}, InstanceRequest::CloseAndDelete},
      {{WM_INSTANCE_SHOW, InstanceCommand, InstanceMarker}, InstanceRequest::Show},
      // The delete code means nothing to the show request.
      {{WM_INSTANCE_SHOW, InstanceDeleteCommand, InstanceMarker}, InstanceRequest::Ignore},
      {{WM_INSTANCE_CLOSE, InstanceCommand, InstanceMarker + 1}, InstanceRequest::Ignore},
      {{WM_INSTANCE_CLOSE, InstanceCommand, 0}, InstanceRequest::Ignore},
      {{WM_INSTANCE_CLOSE, 0x10000u | InstanceCommand, InstanceMarker}, InstanceRequest::Ignore},
      {{WM_INSTANCE_CLOSE, 0, InstanceMarker}, InstanceRequest::Ignore},
      {{0x470, InstanceCommand, InstanceMarker}, InstanceRequest::Ignore},  // profile switch: not ours
      {{0x46F + 0x10000, InstanceCommand, InstanceMarker}, InstanceRequest::Ignore},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << row.message.message << " " << row.message.wParam << " "
                                    << row.message.lParam);
    EXPECT_EQ(ClassifyInstanceMessage(row.message), row.request);
  }
  EXPECT_EQ(ClassifyInstanceMessage(MakeInstanceClose(false)), InstanceRequest::Close);
  EXPECT_EQ(ClassifyInstanceMessage(MakeInstanceClose(true)), InstanceRequest::CloseAndDelete);
  EXPECT_EQ(ClassifyInstanceMessage(MakeInstanceShow()), InstanceRequest::Show);
}

struct DispatchFixture : testing::Test {
  ApplicationFlags flags;
  int closes = 0, shows = 0;
  InstanceHandlers handlers = MakeHandlers();

  InstanceHandlers MakeHandlers() {
    InstanceHandlers h;
    h.close = [this] { ++closes; };
    h.show = [this] { ++shows; };
    return h;
  }

  InstanceRequest Dispatch(const InstanceMessage& m) {
    const auto frame = EncodeInstanceMessage(m);
    return DispatchInstanceFrame(frame, flags, handlers);
  }
};

TEST_F(DispatchFixture, CloseSetsTheDeleteFlagAsTheMessageSays) {
  flags.DeleteSettingsOnExit = true;
  EXPECT_EQ(Dispatch(MakeInstanceClose(false)), InstanceRequest::Close);
  EXPECT_FALSE(flags.DeleteSettingsOnExit);
  EXPECT_EQ(Dispatch(MakeInstanceClose(true)), InstanceRequest::CloseAndDelete);
  EXPECT_TRUE(flags.DeleteSettingsOnExit);
  EXPECT_EQ(closes, 2);
}

TEST_F(DispatchFixture, ShowNeedsAFinishedStartup) {
  EXPECT_EQ(Dispatch(MakeInstanceShow()), InstanceRequest::Ignore);
  flags.StartupComplete = true;
  EXPECT_EQ(Dispatch(MakeInstanceShow()), InstanceRequest::Ignore);
  flags.HidEventsEnabled = true;
  EXPECT_EQ(Dispatch(MakeInstanceShow()), InstanceRequest::Show);
  EXPECT_EQ(shows, 1);
}

TEST_F(DispatchFixture, WrongValuesAndBrokenFramesChangeNothing) {
  flags.DeleteSettingsOnExit = true;
  flags.StartupComplete = flags.HidEventsEnabled = true;
  EXPECT_EQ(Dispatch({WM_INSTANCE_CLOSE, InstanceDeleteCommand, 0}), InstanceRequest::Ignore);
  EXPECT_EQ(Dispatch({WM_INSTANCE_CLOSE, 7, InstanceMarker}), InstanceRequest::Ignore);
  const std::uint8_t junk[] = {1, 2, 3};
  EXPECT_EQ(DispatchInstanceFrame(junk, flags, handlers), InstanceRequest::Ignore);
  EXPECT_TRUE(flags.DeleteSettingsOnExit);
  EXPECT_EQ(closes + shows, 0);
}

}  // namespace
}  // namespace orvik
