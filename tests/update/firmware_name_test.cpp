#include "update/core/firmware_name.h"

#include <gtest/gtest.h>

#include <string>

namespace orvik {
namespace {

// The last three characters are compared as all lower or all upper case. A name shorter than
// three, such as "ex" or the empty one, must be refused without looking before its start.
TEST(FirmwareName, OnlyHexOrHEXEndsAreRead) {
  struct Case {
    std::string_view path;
    bool ok;
  };
  const Case cases[] = {
      {"/fw/Q48_0102_ABCD.hex", true},
      {"/fw/Q48_0102_ABCD.HEX", true},
      {"C:/fw/image.hex", true},
      {"firmwarehex", true},  // the last three characters, not an extension
      {"hex", true},
      {"/fw/Q48_0102_ABCD.Hex", false},
      {"/fw/a.hEx", false},
      {"/fw/a.heX", false},
      {"/fw/a.hex ", false},
      {"/fw/a.hex.bak", false},
      {"/fw/a.bin", false},
      {"ex", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsHexFileName(c.path), c.ok) << c.path;
}

TEST(FirmwareName, PatternScansLikeScanf) {
  struct Case {
    std::string_view pattern;
    std::string_view name;
    int count;
    std::int64_t version;
    std::int64_t sum;
  };
  // clang-format off
  const Case cases[] = {
      {"FW_%x_%x.hex",        "FW_0102_ABCD.hex",   2, 0x0102, 0xABCD},
      {"FW_%x_%x.hex",        "FW_0102_abcd.HEX",   2, 0x0102, 0xABCD},  // the pattern stops at the first mismatch
      {"FW_%x_%x",            "FW_0x0102_0XFFFF",   2, 0x0102, 0xFFFF},
      {"FW_%d_%X",            "FW_7_1A2B.hex",      2, 7, 0x1A2B},
      {"FW_%4x%4x",           "FW_01020304.hex",    2, 0x0102, 0x0304},  // widths
      {"FW %x %x",            "FW    12\t34",       2, 0x12, 0x34},      // a blank matches any run of blanks
      {"FW_%x_%*x_%x",        "FW_1_2_3",           2, 1, 3},            // '*' reads without assigning
      {"FW_%hx_%lx",          "FW_1_2",             2, 1, 2},            // length modifiers are accepted
      {"100%%_%x_%x",         "100%_1_2",           2, 1, 2},
      {"FW_%i_%i",            "FW_0x10_010",        2, 16, 8},
      {"FW_%o_%o",            "FW_17_0x10",         2, 15, 0},           // octal: no 0x prefix
      {"FW_%o_%x",            "FW_0777_8",          2, 511, 8},
      {"FW_%x_%x.hex",        "FW_0102.hex",        1, 0x0102, 0},       // only the version
      {"FW_%x_%x.hex",        "XX_0102_ABCD.hex",   0, 0, 0},
      {"FW_%x_%x.hex",        "FW__ABCD.hex",       0, 0, 0},
      {"FW_%x_%x.hex",        "FW_-1_ABCD.hex",     2, -1, 0xABCD},
      {"FW_%d_%d",            "FW_99999999999999999999999_1", 2, INT64_MAX, 1},  // saturates
      {"",                    "FW_0102_ABCD.hex",   0, 0, 0},            // no pattern: nothing read
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " / " + std::string(c.name));
    const ScannedName s = ScanFirmwareName(c.pattern, c.name);
    EXPECT_EQ(s.count, c.count);
    if (s.count >= 1) {
      EXPECT_EQ(s.version, c.version);
    }
    if (s.count >= 2) {
      EXPECT_EQ(s.sum, c.sum);
    }
  }
}

TEST(FirmwareName, PatternsThatCouldWriteAnythingElseReadNothing) {
  for (std::string_view pattern : {"FW_%s", "FW_%x_%x_%x", "FW_%x%n", "FW_%c", "FW_%[0-9]", "FW_%x_%f",
                                   "FW_%", "FW_%p", "FW_%1000000x"}) {
    // The count must be 0, not the number of values read before the trouble: "FW_%x%n" could take
    // the 1 first, and three %x could fill two values. So the whole pattern is judged before
    // anything is read.
    EXPECT_EQ(ScanFirmwareName(pattern, "FW_1_2_3").count, 0) << pattern;
  }
}

TEST(FirmwareName, NameMustCarryTheImageSum) {
  struct Case {
    std::string_view pattern;
    std::string_view name;
    std::uint16_t imageSum;
    bool ok;
    int version;
  };
  const Case cases[] = {
      {"FW_%x_%x.hex", "FW_0102_ABCD.hex", 0xABCD, true, 0x0102},
      {"FW_%x_%x.hex", "FW_0102_ABCD.hex", 0xABCE, false, 0},
      {"FW_%x_%x.hex", "FW_0102_1ABCD.hex", 0xABCD, false, 0},  // not cut to 16 bits
      {"FW_%x_%x.hex", "FW_0102.hex", 0, false, 0},             // no sum read, even for a sum of 0
      {"", "FW_0102_0000.hex", 0, false, 0},                    // a model without a pattern
  };
  for (const Case& c : cases) {
    // Both values must have been read and the sum compared at full width. 0x1ABCD cut to 16 bits
    // would equal 0xABCD and wrongly pass, and a name without a sum must not match an image sum of
    // 0.
    const FirmwareNameCheck check = CheckFirmwareName(c.pattern, c.name, c.imageSum);
    EXPECT_EQ(check.ok, c.ok) << c.name;
    // Refused rows carry no meaningful version, so theirs is left out.
    if (c.ok) {
      EXPECT_EQ(check.version, c.version);
    }
  }
}

}  // namespace
}  // namespace orvik
