#include <gtest/gtest.h>

#include "platform/linux/x11_raw_mouse_decoder.h"

namespace orvik {
namespace {

constexpr int kMouse = 10;
constexpr int kTablet = 11;
constexpr int kWheelMouse = 12;  // has scroll axes, like a libinput mouse

RawMouseRecord Motion(std::int32_t x, std::int32_t y) { return {0, 0, RAW_MOTION_RELATIVE, x, y}; }
RawMouseRecord Buttons(std::uint16_t flags) { return {flags, 0, RAW_MOTION_RELATIVE, 0, 0}; }
RawMouseRecord Wheel(std::int16_t delta) { return {RAW_MOUSE_WHEEL, delta, RAW_MOTION_RELATIVE, 0, 0}; }
RawMouseRecord Tilt(std::int16_t delta) { return {RAW_MOUSE_HWHEEL, delta, RAW_MOTION_RELATIVE, 0, 0}; }

class RawMouseDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    decoder.SetDevice(kMouse, RawPointerAxes{});
    RawPointerAxes tablet;
    tablet.XAbsolute = tablet.YAbsolute = true;
    decoder.SetDevice(kTablet, tablet);
    RawPointerAxes wheel;
    wheel.VerticalScroll = 3;
    wheel.VerticalIncrement = 15;
    wheel.HorizontalScroll = 2;
    wheel.HorizontalIncrement = 15;
    decoder.SetDevice(kWheelMouse, wheel);
  }
  RawMouseDecoder decoder;
  using Records = std::vector<RawMouseRecord>;
};

TEST_F(RawMouseDecoderTest, ButtonsBecomeDownAndUpFlags) {
  struct Case {
    std::uint32_t button;
    std::uint16_t down, up;
  };
  const Case cases[] = {{1, RAW_MOUSE_LEFT_DOWN, RAW_MOUSE_LEFT_UP},
                        {2, RAW_MOUSE_MIDDLE_DOWN, RAW_MOUSE_MIDDLE_UP},
                        {3, RAW_MOUSE_RIGHT_DOWN, RAW_MOUSE_RIGHT_UP},
                        {8, RAW_MOUSE_BUTTON4_DOWN, RAW_MOUSE_BUTTON4_UP},
                        {9, RAW_MOUSE_BUTTON5_DOWN, RAW_MOUSE_BUTTON5_UP}};
  for (const Case& c : cases) {
    EXPECT_EQ(decoder.Button(kMouse, c.button, true), Records{Buttons(c.down)}) << c.button;
    EXPECT_EQ(decoder.Button(kMouse, c.button, false), Records{Buttons(c.up)}) << c.button;
  }
  EXPECT_TRUE(decoder.Button(kMouse, 10, true).empty());
  EXPECT_TRUE(decoder.Button(kMouse, 0, true).empty());
}

TEST_F(RawMouseDecoderTest, WheelButtonsAreOneNotchEachOnPressOnly) {
  EXPECT_EQ(decoder.Button(kMouse, 4, true), Records{Wheel(120)});
  EXPECT_EQ(decoder.Button(kMouse, 5, true), Records{Wheel(-120)});
  EXPECT_EQ(decoder.Button(kMouse, 6, true), Records{Tilt(-120)});
  EXPECT_EQ(decoder.Button(kMouse, 7, true), Records{Tilt(120)});
  EXPECT_TRUE(decoder.Button(kMouse, 4, false).empty());
}

// A device with scroll axes reports the turn as scroll motion; counting its
// wheel buttons as well would count every notch twice.
TEST_F(RawMouseDecoderTest, ScrollAxesCountTheWheelAndItsButtonsAreIgnored) {
  EXPECT_TRUE(decoder.Button(kWheelMouse, 4, true).empty());
  EXPECT_TRUE(decoder.Button(kWheelMouse, 7, true).empty());
  EXPECT_EQ(decoder.Motion(kWheelMouse, {{3, -15.0}}), Records{Wheel(120)});  // up
  EXPECT_EQ(decoder.Motion(kWheelMouse, {{3, 30.0}}), (Records{Wheel(-120), Wheel(-120)}));
  EXPECT_EQ(decoder.Motion(kWheelMouse, {{2, 15.0}}), Records{Tilt(120)});  // right
}

TEST_F(RawMouseDecoderTest, SmoothScrollingAddsUpToWholeNotches) {
  EXPECT_TRUE(decoder.Motion(kWheelMouse, {{3, 5.0}}).empty());
  EXPECT_TRUE(decoder.Motion(kWheelMouse, {{3, 5.0}}).empty());
  EXPECT_EQ(decoder.Motion(kWheelMouse, {{3, 6.0}}), Records{Wheel(-120)});
  // 1 left over: back up by 16 is one notch up with 0 left.
  EXPECT_EQ(decoder.Motion(kWheelMouse, {{3, -16.0}}), Records{Wheel(120)});
  EXPECT_TRUE(decoder.Motion(kWheelMouse, {{3, 14.9}}).empty());
}

TEST_F(RawMouseDecoderTest, RelativeMotionIsCountsWithFractionsCarried) {
  EXPECT_EQ(decoder.Motion(kMouse, {{0, 3.0}, {1, -4.0}}), Records{Motion(3, -4)});
  EXPECT_TRUE(decoder.Motion(kMouse, {{0, 0.5}}).empty());
  EXPECT_EQ(decoder.Motion(kMouse, {{0, 0.5}}), Records{Motion(1, 0)});
  EXPECT_TRUE(decoder.Motion(kMouse, {{5, 100.0}}).empty());  // pressure or the like
}

TEST_F(RawMouseDecoderTest, AbsoluteMotionIsTheChangeSinceThePreviousPosition) {
  EXPECT_TRUE(decoder.Motion(kTablet, {{0, 500.0}, {1, 300.0}}).empty());  // first position: no travel
  EXPECT_EQ(decoder.Motion(kTablet, {{0, 510.0}}), Records{Motion(10, 0)});
  EXPECT_EQ(decoder.Motion(kTablet, {{1, 280.0}}), Records{Motion(0, -20)});
}

TEST_F(RawMouseDecoderTest, MotionAndScrollInOneEventGiveSeparateRecords) {
  EXPECT_EQ(decoder.Motion(kWheelMouse, {{0, 2.0}, {3, 15.0}}), (Records{Motion(2, 0), Wheel(-120)}));
}

TEST_F(RawMouseDecoderTest, UnknownDevicesAreRelativeMiceWithoutScrollAxes) {
  EXPECT_EQ(decoder.Motion(99, {{0, 1.0}, {1, 1.0}}), Records{Motion(1, 1)});
  EXPECT_EQ(decoder.Button(98, 4, true), Records{Wheel(120)});
}

TEST_F(RawMouseDecoderTest, AbsurdValuesAreBounded) {
  EXPECT_EQ(decoder.Motion(kWheelMouse, {{3, 1e12}}).size(), 64u);
  EXPECT_TRUE(decoder.Motion(kWheelMouse, {{3, 1.0}}).empty());  // nothing left over
  EXPECT_TRUE(decoder.Motion(kMouse, {{0, 1e300}}).empty());
}

TEST_F(RawMouseDecoderTest, ForgettingDevicesDropsTheirState) {
  decoder.Motion(kTablet, {{0, 500.0}, {1, 300.0}});
  decoder.ForgetDevices();
  EXPECT_FALSE(decoder.KnowsDevice(kTablet));
}

}  // namespace
}  // namespace orvik
