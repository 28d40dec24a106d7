#include "models/q48317/core/profile_defaults.h"

#include <gtest/gtest.h>

#include <cstring>

#include "models/q48317/core/function_templates.h"
#include "models/q48317/core/profile_checksum.h"
#include "support/file_bytes.h"

namespace orvik {
namespace {

using test::BytesOf;

// clang-format off
const std::vector<std::uint8_t> kDefaultDeviceSettings = {
  0x08,                    //  0 report rate 1000 Hz
  0x00,                    //  1 current DPI level 0
  0x01,                    //  2 rate-mode flag
  0x03,                    //  3 effect 3
  0x01,                    //  4 RGB-mode flag (box clear)
  0xFF, 0x00, 0x00, 0x00,  //  5 colour of effect 0: red
  0xFF, 0x00, 0x00, 0x00,  //  9 colour of effect 1
  0xFF, 0x00, 0x00, 0x00,  // 13 colour of effect 2
  0xFF, 0x00, 0x00, 0x00,  // 17 colour of effect 3 (unused)
  0xFF, 0x00, 0x00, 0x00,  // 21 effect 3, colour 0
  0xFF, 0x00, 0x00, 0x00,  // 25 effect 3, colour 1
  0xFF, 0x00, 0x00, 0x00,  // 29 effect 3, colour 2
  0x00,                    // 33 selected colour of effect 3
  0x31,                    // 34 brightness 3, speed 1
  0x83, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 35 lighting block
  0x01, 0x02, 0x00, 0x09, 0x00,  // 43 level 0: 800 DPI
  0x01, 0x04, 0x09, 0x00, 0x00,  // 48 level 1: 1200 DPI
  0x01, 0x06, 0x00, 0x00, 0x09,  // 53 level 2: 1600 DPI
  0x01, 0x08, 0x00, 0x09, 0x09,  // 58 level 3: 2000 DPI
  0x00,                    // 63 right hand
};
const std::vector<std::uint8_t> kDefaultPointer = {
  0x0A, 0x00, 0x00, 0x00,  // cursor speed 10
  0x00,                    // no acceleration
  0x26, 0x02, 0x00, 0x00,  // double click 550 ms
  0x03, 0x00, 0x00, 0x00,  // 3 wheel lines
  0x00,                    // no whole-page scrolling
};
// clang-format on

TEST(ResetProfile, ProducesTheFactoryRecord) {
  for (int n = 0; n < PROFILE_COUNT; ++n) {
    ProfileRecord r;
    std::memset(&r, 0x5C, sizeof r);  // everything must be overwritten
    ResetProfile(r, n);
    SCOPED_TRACE(n);

    EXPECT_EQ(BytesOf(r.Settings), kDefaultDeviceSettings);
    EXPECT_EQ(BytesOf(r.Pointer), kDefaultPointer);
    EXPECT_EQ(GetProfileName(r), u"PROFILE" + std::u16string(1, char16_t(u'1' + n)));
    for (int j = 0; j < BUTTON_COUNT; ++j) {
      const auto f = BytesOf(*DefaultButtonFunction(j));
      EXPECT_EQ(BytesOf(r.ButtonSlots[j].Function), f);
      EXPECT_EQ(BytesOf(r.DeviceButtons[j]), f);
      EXPECT_EQ(BytesOf(r.ButtonSlots[j].Header), BytesOf(AssignmentHeader{}));
    }
    // Name tail, bound program, launch paths and send texts are all zero.
    const auto all = BytesOf(r);
    for (std::size_t i = 16; i < offsetof(ProfileRecord, ButtonSlots); ++i) ASSERT_EQ(all[i], 0) << i;
    for (std::size_t i = offsetof(ProfileRecord, LaunchPaths); i < offsetof(ProfileRecord, DeviceButtons);
         ++i)
      ASSERT_EQ(all[i], 0) << i;
    EXPECT_TRUE(IsProfileChecksumValid(r));
  }
}

TEST(ResetProfile, RangeOfProfiles) {
  ProfileArray profiles{};
  ResetProfiles(profiles, 7);  // above 4: nothing
  for (const auto& p : profiles) EXPECT_EQ(p.Checksum, 0);

  ResetProfiles(profiles, 2);
  EXPECT_EQ(GetProfileName(profiles[2]), u"PROFILE3");
  EXPECT_EQ(profiles[1].Checksum, 0);
  EXPECT_EQ(profiles[3].Checksum, 0);

  ResetProfiles(profiles, -1);
  for (int n = 0; n < PROFILE_COUNT; ++n) EXPECT_TRUE(IsProfileChecksumValid(profiles[n]));
  EXPECT_EQ(GetProfileName(profiles[4]), u"PROFILE5");
}

TEST(ProfileTextFields, LongTextsAreCutNotRejected) {
  ProfileRecord r{};
  SetProfileName(r, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(GetProfileName(r), u"ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(r.ProfileName[40], 0);
  EXPECT_EQ(r.ProfileName[41], 0);

  const std::u16string longPath(600, u'p');
  SetBoundProgram(r, longPath);
  SetLaunchPath(r, 6, longPath);
  SetSendText(r, 6, longPath);
  EXPECT_EQ(GetBoundProgram(r).size(), 520u);
  EXPECT_EQ(GetLaunchPath(r, 6).size(), 520u);
  EXPECT_EQ(GetSendText(r, 6).size(), 520u);
  // Each cut stays inside its own field: the fields that follow stay zero.
  EXPECT_EQ(r.ButtonSlots[0].Header.Name[0], 0);
  EXPECT_EQ(GetSendText(r, 0), u"");
  EXPECT_EQ(r.DeviceButtons[0].Group, 0);

  SetLaunchPath(r, 6, u"/usr/bin/gimp");
  EXPECT_EQ(GetLaunchPath(r, 6), u"/usr/bin/gimp");
  EXPECT_EQ(r.LaunchPaths[6][2 * 13], 0);  // the rest of the old text is cleared
  EXPECT_EQ(r.LaunchPaths[6][2 * 100], 0);
}

TEST(ProfileTextFields, FieldsWithoutTheirNulStillEndInTime) {
  // A profile file may carry text fields with no NUL at all.
  ProfileRecord r;
  std::memset(&r, 0x41, sizeof r);
  EXPECT_EQ(GetProfileName(r).size(), 20u);
  EXPECT_EQ(GetBoundProgram(r).size(), 520u);
  EXPECT_EQ(GetLaunchPath(r, 6).size(), 520u);
  EXPECT_EQ(GetSendText(r, 6).size(), 520u);
}

}  // namespace
}  // namespace orvik
