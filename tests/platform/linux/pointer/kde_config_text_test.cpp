// One entry of a KDE settings file changed as text: every other line stays
// as it was, and what the administrator locked stays locked.
#include "platform/linux/kde_config_text.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

constexpr const char* kGlobals =
    "[General]\n"
    "ColorScheme=BreezeDark\n"
    "\n"
    "[KDE]\n"
    "# chosen in System Settings\n"
    "LookAndFeelPackage=org.kde.breezedark.desktop\n"
    "WheelScrollLines=3\n"
    "\n"
    "[KDE][Sub]\n"
    "DoubleClickInterval=999\n";

TEST(KdeConfigText, EntriesAreReadFromTheirOwnGroupOnly) {
  EXPECT_EQ(KdeConfigEntry(kGlobals, "KDE", "WheelScrollLines"), "3");
  EXPECT_EQ(KdeConfigEntry(kGlobals, "KDE", "DoubleClickInterval"),
            std::nullopt);  // [KDE][Sub] is another group
  EXPECT_EQ(KdeConfigEntry(kGlobals, "KDE][Sub", "DoubleClickInterval"), "999");
  EXPECT_EQ(KdeConfigEntry(kGlobals, "General", "WheelScrollLines"), std::nullopt);
  EXPECT_EQ(KdeConfigEntry("", "KDE", "WheelScrollLines"), std::nullopt);
  EXPECT_EQ(KdeConfigEntry("[KDE]\n WheelScrollLines = 7 \r\n", "KDE", "WheelScrollLines"), "7");
}

TEST(KdeConfigText, ChangesTouchOnlyTheirLine) {
  struct Case {
    const char* what;
    std::string text, key, value, expected;
  };
  const Case cases[] = {
      {"replaced where it stands", kGlobals, "WheelScrollLines", "5",
       "[General]\nColorScheme=BreezeDark\n\n[KDE]\n# chosen in System Settings\n"
       "LookAndFeelPackage=org.kde.breezedark.desktop\nWheelScrollLines=5\n\n[KDE][Sub]\nDoubleClickInterval="
       "999\n"},
      {"added after the group's last entry", kGlobals, "DoubleClickInterval", "620",
       "[General]\nColorScheme=BreezeDark\n\n[KDE]\n# chosen in System Settings\n"
       "LookAndFeelPackage=org.kde.breezedark.desktop\nWheelScrollLines=3\nDoubleClickInterval=620\n\n"
       "[KDE][Sub]\nDoubleClickInterval=999\n"},
      {"group added at the end", "[General]\nColorScheme=Breeze", "WheelScrollLines", "4",
       "[General]\nColorScheme=Breeze\n\n[KDE]\nWheelScrollLines=4\n"},
      {"new file", "", "DoubleClickInterval", "410", "[KDE]\nDoubleClickInterval=410\n"},
      {"group without entries", "[KDE]\n[Icons]\nTheme=breeze\n", "WheelScrollLines", "2",
       "[KDE]\nWheelScrollLines=2\n[Icons]\nTheme=breeze\n"},
      {"last line without a break", "[KDE]\nWheelScrollLines=3", "WheelScrollLines", "6",
       "[KDE]\nWheelScrollLines=6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto changed = SetKdeConfigEntry(c.text, "KDE", c.key, c.value);
    ASSERT_TRUE(changed);
    EXPECT_EQ(*changed, c.expected);
    EXPECT_EQ(KdeConfigEntry(*changed, "KDE", c.key), c.value);
  }
}

TEST(KdeConfigText, LockedEntriesAndLineBreaksAreRefused) {
  EXPECT_FALSE(SetKdeConfigEntry("[KDE][$i]\nWheelScrollLines=3\n", "KDE", "WheelScrollLines", "5"));
  EXPECT_FALSE(SetKdeConfigEntry("[KDE]\nWheelScrollLines[$i]=3\n", "KDE", "WheelScrollLines", "5"));
  EXPECT_FALSE(SetKdeConfigEntry("[KDE]\n", "KDE", "WheelScrollLines", "5\n[Evil]"));
  EXPECT_FALSE(SetKdeConfigEntry("[KDE]\n", "KDE", "Wheel\nScrollLines", "5"));
  // Another locked entry in the group is no reason to refuse.
  EXPECT_TRUE(SetKdeConfigEntry("[KDE]\nSingleClick[$i]=false\n", "KDE", "WheelScrollLines", "5"));
}

}  // namespace
}  // namespace orvik
