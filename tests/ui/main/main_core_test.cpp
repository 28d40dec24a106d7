// The plain rules behind the main window: version captions, battery pictures,
// the checks of the private messages, menu captions and raw-input travel.
#include <gtest/gtest.h>

#include "ui/main/core/battery_level.h"
#include "ui/main/core/format_version.h"
#include "ui/main/core/menu_escape.h"
#include "ui/main/core/private_messages.h"
#include "ui/main/core/raw_usage.h"

namespace orvik {
namespace {

TEST(FormatVersionTest, HexDigitGroupsWithTopDigitOnlyWhenSet) {
  const struct {
    std::uint16_t value;
    const char* text;
  } cases[] = {{0x0102, "1.02"}, {0x0105, "1.05"},  {0x1234, "12.34"}, {0x0000, "0.00"},
               {0x0FFF, "F.FF"}, {0xABCD, "AB.CD"}, {0x1000, "10.00"}};
  for (const auto& c : cases) EXPECT_EQ(FormatVersion(c.value), c.text) << std::hex << c.value;
}

TEST(BatteryLevelTest, ThresholdsPickThePicture) {
  const std::pair<int, int> cases[] = {{0, 0},  {19, 0}, {20, 1}, {39, 1},  {40, 2},
                                       {60, 3}, {79, 3}, {80, 4}, {100, 4}, {130, 4}};
  for (auto [percent, index] : cases) EXPECT_EQ(BatteryLevelIndex(percent), index) << percent;
}

TEST(MenuEscapeTest, AmpersandsAreDoubled) {
  EXPECT_EQ(MenuEscape(u"Tom & Jerry"), u"Tom && Jerry");
  // An ampersand that is already doubled is doubled again, so a caption must be escaped exactly
  // once.
  EXPECT_EQ(MenuEscape(u"&&"), u"&&&&");
  EXPECT_EQ(MenuEscape(u"Profile1"), u"Profile1");
}

constexpr std::uintptr_t kHandle = 0xABC0;

// The second argument is the handle that came with the message and must equal the third, the
// window's own. The last is the number of slots, so with 1 only slot 0 passes.
TEST(PrivateMessageTest, SelectProfileNeedsHandleSlotAndProfileInRange) {
  const auto ok = CheckSelectProfile(MakeSelectProfileParam(3, 0), kHandle, kHandle, 1);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->profile, 3);
  EXPECT_EQ(ok->slot, 0);
  EXPECT_FALSE(CheckSelectProfile(MakeSelectProfileParam(3, 0), kHandle + 1, kHandle, 1));  // foreign
  EXPECT_FALSE(CheckSelectProfile(MakeSelectProfileParam(5, 0), kHandle, kHandle, 1));      // profile
  EXPECT_FALSE(CheckSelectProfile(MakeSelectProfileParam(0, 1), kHandle, kHandle, 1));      // slot
}

TEST(PrivateMessageTest, ButtonActionDecodesBitsAndRefusesReservedCodes) {
  const auto launch = CheckButtonAction(0x0080 | 5, kHandle, kHandle, 1);
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->button, 5);
  EXPECT_FALSE(launch->typeText);
  const auto type = CheckButtonAction(0x00C0 | 2, kHandle, kHandle, 1);
  ASSERT_TRUE(type);
  EXPECT_TRUE(type->typeText);
  EXPECT_EQ(type->button, 2);
  EXPECT_FALSE(CheckButtonAction(0x0005, kHandle, kHandle, 1));      // bit 7 clear
  EXPECT_FALSE(CheckButtonAction(0x0180, kHandle, kHandle, 1));      // slot 1 of 1
  EXPECT_FALSE(CheckButtonAction(0x0080, kHandle + 1, kHandle, 1));  // foreign handle
  for (std::uintptr_t reserved = 0xF0; reserved <= 0xF3; ++reserved)
    EXPECT_FALSE(CheckButtonAction(reserved, kHandle, kHandle, 1)) << reserved;
}

RawMouseRecord Move(std::int32_t x, std::int32_t y) { return {0, 0, RAW_MOTION_RELATIVE, x, y}; }

TEST(RawUsageTest, TravelIsCountedInHundredsWithTheRemainderCarried) {
  RawUsageCounter counter;
  const auto first = counter.Take(Move(250, 0));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->distance, 2u);
  EXPECT_EQ(counter.Remainder(), 50u);
  // Travel is the sum of both absolute values, not the diagonal: 20 + 20 = 40, and 50 + 40 = 90.
  EXPECT_FALSE(counter.Take(Move(-20, 20)));  // 90: below a unit, nothing to report
  EXPECT_EQ(counter.Remainder(), 90u);
  // 90 + 10 makes exactly 100: one unit is reported and nothing is carried.
  const auto third = counter.Take(Move(0, -10));
  ASSERT_TRUE(third);
  EXPECT_EQ(third->distance, 1u);
  EXPECT_EQ(counter.Remainder(), 0u);
}

TEST(RawUsageTest, AbsoluteRecordsCountTheChangeOfPosition) {
  RawUsageCounter counter;
  EXPECT_FALSE(counter.Take({0, 0, RAW_MOTION_ABSOLUTE, 30000, 30000}));  // first position: no travel
  // 300 right and 100 up from the stored position: 300 + 100 = 400, which is 4 units.
  const auto moved = counter.Take({0, 0, RAW_MOTION_ABSOLUTE, 30300, 29900});
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->distance, 4u);
}

TEST(RawUsageTest, ButtonsAndWheelBecomeFlags) {
  RawUsageCounter counter;
  const auto buttons = counter.Take(
      {RAW_MOUSE_LEFT_DOWN | RAW_MOUSE_LEFT_UP | RAW_MOUSE_BUTTON5_DOWN, 0, RAW_MOTION_RELATIVE, 0, 0});
  ASSERT_TRUE(buttons);
  EXPECT_EQ(buttons->flags, COUNT_LEFT | COUNT_BUTTON5);
  EXPECT_EQ(buttons->distance, 0u);
  EXPECT_EQ(counter.Take({RAW_MOUSE_WHEEL, 120, RAW_MOTION_RELATIVE, 0, 0})->flags, COUNT_WHEEL_UP);
  EXPECT_EQ(counter.Take({RAW_MOUSE_WHEEL, -120, RAW_MOTION_RELATIVE, 0, 0})->flags, COUNT_WHEEL_DOWN);
  // Releases only: nothing happened worth counting.
  EXPECT_FALSE(counter.Take({RAW_MOUSE_LEFT_UP, 0, RAW_MOTION_RELATIVE, 0, 0}));
}

}  // namespace
}  // namespace orvik
