// The editor's set: fields cut, never refused, and always zero-filled.
#include "profiles/gameprofile/core/game_profile_set.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvik {
namespace {

// Also true for an empty range, so it proves something only where units are left after the stored
// text.
bool ZeroFrom(const char16_t* begin, const char16_t* end) {
  return std::all_of(begin, end, [](char16_t c) { return c == u'\0'; });
}

TEST(GameProfileSetTest, NamesAndPathsAreCutAtTheirLimits) {
  struct Case {
    std::size_t length;
    std::size_t stored;
  };
  // The lengths sit just below, at and just above the limit of 20, plus one far beyond it. 21
  // units are stored as 20, not rejected.
  const Case names[] = {{0, 0}, {19, 19}, {20, 20}, {21, 20}, {200, 20}};
  const Case paths[] = {{0, 0}, {519, 519}, {520, 520}, {521, 520}, {2000, 520}};
  TGameProfileSet set;
  for (const Case& c : names) {
    SetSetName(set, 2, std::u16string(c.length, u'n'));
    EXPECT_EQ(GetSetName(set, 2).size(), c.stored) << c.length;
    EXPECT_TRUE(ZeroFrom(set.names[2].data() + c.stored, set.names[2].data() + set.names[2].size()));
  }
  for (const Case& c : paths) {
    SetSetPath(set, 4, std::u16string(c.length, u'p'));
    EXPECT_EQ(GetSetPath(set, 4).size(), c.stored) << c.length;
    EXPECT_TRUE(ZeroFrom(set.paths[4].data() + c.stored, set.paths[4].data() + set.paths[4].size()));
  }
}

// "/bin/x" has 6 units, so everything from index 6 on must be zero. Reading the text back would
// not reveal leftovers of the longer path behind the terminator.
TEST(GameProfileSetTest, AShorterTextClearsTheRestOfALongerOne) {
  TGameProfileSet set;
  SetSetPath(set, 0, u"/usr/games/a-rather-long-name");
  SetSetPath(set, 0, u"/bin/x");
  EXPECT_EQ(GetSetPath(set, 0), u"/bin/x");
  EXPECT_TRUE(ZeroFrom(set.paths[0].data() + 6, set.paths[0].data() + set.paths[0].size()));
}

// Tries an index below the range, the first one past it and one far outside. Comparing the whole
// set with a copy shows that no neighbouring profile was hit either.
TEST(GameProfileSetTest, ProfilesOutsideTheFiveReadEmptyAndWriteNothing) {
  TGameProfileSet set;
  for (int p = 0; p < GAME_PROFILE_COUNT; ++p) SetSetName(set, p, u"x");
  const TGameProfileSet before = set;
  for (int p : {-1, 5, 1000}) {
    SetSetName(set, p, u"bad");
    SetSetPath(set, p, u"bad");
    EXPECT_TRUE(GetSetName(set, p).empty());
    EXPECT_TRUE(GetSetPath(set, p).empty());
  }
  EXPECT_EQ(set.names, before.names);
  EXPECT_EQ(set.paths, before.paths);
}

TEST(GameProfileSetTest, BuffersWithoutTerminatorStopBeforeTheirLastUnit) {
  // A record read from a damaged file may lack its NUL.
  std::array<char16_t, 4> full{u'a', u'b', u'c', u'd'};
  // A buffer of 4 units yields at most 3, because the last one is reserved for the terminator.
  EXPECT_EQ(ReadUtf16Buffer(full.data(), full.size()), u"abc");
  EXPECT_EQ(ReadUtf16Buffer(nullptr, 21), u"");
  WriteUtf16Buffer(nullptr, 21, u"ignored");  // no crash
  // Writing keeps the same rule: "wxyz" loses its z so that the last unit can be zero.
  WriteUtf16Buffer(full.data(), full.size(), u"wxyz");
  EXPECT_EQ(full, (std::array<char16_t, 4>{u'w', u'x', u'y', u'\0'}));
}

}  // namespace
}  // namespace orvik
