/*
 * Checks the table of button function templates by comparing whole 133-byte records instead of
 * single fields. Each expected row is laid out by one Bytes overload, and the record from
 * BuildFunction is copied out raw by the other, so a byte the row does not mention has to be zero.
 * The remaining tests cover lookup by name, the default function of each button, and what survives
 * when a template is applied to a used slot.
 */
#include "models/q48317/core/function_templates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace orvik {
namespace {

// The expected record of a template, written the way the mouse table reads:
// header bytes, events, single key, stream length and check, press mask, stream.
struct Expected {
  // Also serves as the test name suffix, so it may hold only letters, digits and underscores and
  // must be unique among the rows.
  const char* name;
  std::uint8_t group, id, mode;
  std::vector<std::uint16_t> events;
  std::uint8_t singleKey;
  // The check byte is the length XOR 0x5A: a stream of 4 gives 0x5E, 6 gives 0x5C and an empty one
  // 0x5A.
  std::uint8_t length, check;
  // Bit i tells whether stream entry i is a press. Copy goes down, down, up, up, so bits 0 and 1
  // give 0x03; a double click goes down, up, down, up, which gives 0x05.
  std::array<std::uint8_t, 5> mask;
  std::vector<std::uint8_t> stream;
};

std::array<std::uint8_t, 133> Bytes(const Expected& e) {
  std::array<std::uint8_t, 133> b{};
  b[0] = e.group;
  b[1] = e.id;
  b[2] = e.mode;
  b[3] = static_cast<std::uint8_t>(e.events.size());
  for (std::size_t i = 0; i < e.events.size(); ++i) {
    // Events are stored low byte first. There is room for 40 of them in bytes 4 to 83, and unused
    // places stay zero.
    b[4 + 2 * i] = static_cast<std::uint8_t>(e.events[i] & 0xFF);
    b[5 + 2 * i] = static_cast<std::uint8_t>(e.events[i] >> 8);
  }
  b[84] = e.singleKey;
  // Byte 85 is skipped and must therefore be zero in the built record too.
  b[86] = e.length;
  b[87] = e.check;
  for (int i = 0; i < 5; ++i) b[88 + i] = e.mask[i];
  // The stream takes bytes 93 to 132, 40 entries, which matches the 5 * 8 bits of the press mask.
  for (std::size_t i = 0; i < e.stream.size(); ++i) b[93 + i] = e.stream[i];
  return b;
}

std::array<std::uint8_t, 133> Bytes(const ButtonFunction& f) {
  std::array<std::uint8_t, 133> b;
  // Reads the object as it lies in memory, so ButtonFunction must be packed and hold at least 133
  // bytes.
  std::memcpy(b.data(), &f, b.size());
  return b;
}

class TemplateBytes : public testing::TestWithParam<Expected> {};

TEST_P(TemplateBytes, MatchTheMouseTable) {
  const Expected& e = GetParam();
  const FunctionTemplate* t = FindTemplate(e.name);
  // Stops here on an unknown name, since the next line dereferences the pointer.
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Bytes(BuildFunction(*t)), Bytes(e));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, TemplateBytes, testing::Values(
  //        name                grp id  mode events                                    key  c  c^5A  press mask         key stream
  Expected{"MouseBtnLeft",      0, 13, 0, {0x2001},                                  135, 0, 0x5A, {0, 0, 0, 0, 0}, {}},
  Expected{"Copy",              6, 36, 0, {0x0100, 0x0006},                          0,   4, 0x5E, {0x03, 0, 0, 0, 0}, {127, 3, 3, 127}},
  Expected{"KeyDisabled",       7, 77, 1, {},                                        0,   1, 0x5B, {0, 0, 0, 0, 0}, {0}},
  Expected{"MouseBtnLDBClick",  0, 16, 2, {0x2001, 0xC014, 0x6001, 0xC014},          0,   4, 0x5E, {0x05, 0, 0, 0, 0}, {135, 135, 135, 135}},
  Expected{"DpiInc",            9, 31, 1, {0x3005},                                  0,   0, 0x5A, {0, 0, 0, 0, 0}, {}},
  Expected{"CloseWindow",       7, 48, 1, {0x0400, 0x003D, 0xC00A, 0x403D, 0x4400},  0,   4, 0x5E, {0x03, 0, 0, 0, 0}, {131, 72, 72, 131}},
  Expected{"FireButton",        0, 61, 0, {0x2001, 0x6001},                          0,   6, 0x5C, {0x15, 0, 0, 0, 0}, {135, 135, 135, 135, 135, 135}},
  Expected{"Max",               7, 50, 1, {0x0400, 0x002C, 0xC00A, 0x402C, 0x4400, 0xC00A, 0x001B, 0xC00A, 0x401B},
                                                                                     0,   6, 0x5C, {0x13, 0, 0, 0, 0}, {131, 57, 57, 131, 24, 24}},
  Expected{"Profile3",          9, 72, 1, {0x30E2},                                  0,   0, 0x5A, {0, 0, 0, 0, 0}, {}},
  Expected{"AssignString",      9, 101, 1, {0x30C0},                                 0,   0, 0x5A, {0, 0, 0, 0, 0}, {}}),
  [](const testing::TestParamInfo<Expected>& info) { return std::string(info.param.name); });
// clang-format on

TEST(FunctionTemplates, TableHoldsEveryMenuItemOnce) {
  // 65 rows of the mouse table; the macro row is carried by two menu items and
  // the profile row stands for five numbered templates.
  EXPECT_EQ(FUNCTION_TEMPLATES.size(), 70u);
  EXPECT_NE(FindTemplate("MacroManagement"), nullptr);
  EXPECT_NE(FindTemplate("MacroSelect"), nullptr);
  // The numbered profile templates end at 5.
  EXPECT_EQ(FindTemplate("Profile6"), nullptr);
  EXPECT_EQ(FindTemplate("mousebtnleft"), nullptr);  // names are exact
}

TEST(FunctionTemplates, DefaultFunctionOfEachButton) {
  const char* names[] = {"MouseBtnLeft", "MouseBtnRight", "MouseBtnMid", "MouseBtn4B",
                         "MouseBtn5F",   "DpiInc",        "DpiDec"};
  // BUTTON_COUNT indexes names, so a larger count needs more entries in that list.
  for (int j = 0; j < BUTTON_COUNT; ++j) {
    ASSERT_NE(DefaultTemplate(j), nullptr);
    EXPECT_EQ(DefaultTemplate(j)->Name, names[j]);
    EXPECT_EQ(Bytes(*DefaultButtonFunction(j)), Bytes(BuildFunction(*FindTemplate(names[j]))));
  }
  // Indexes on either side of 0 to 6 give null or an empty optional rather than a fallback
  // function.
  EXPECT_EQ(DefaultTemplate(-1), nullptr);
  EXPECT_EQ(DefaultTemplate(7), nullptr);
  EXPECT_FALSE(DefaultButtonFunction(7).has_value());
}

TEST(FunctionTemplates, ChoosingATemplateKeepsTheHeaderAndReplacesTheWholeFunction) {
  ButtonSlot slot;
  // A nonzero filler shows both halves of the rule: header bytes must still read 0xA7 afterwards,
  // and no function byte may keep it unless the template says so.
  std::memset(&slot, 0xA7, sizeof slot);  // leftovers of a longer function everywhere
  ApplyTemplate(slot, *FindTemplate("Mute"));

  for (std::size_t i = 0; i < sizeof(AssignmentHeader); ++i)
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&slot)[i], 0xA7) << "header byte " << i;
  // Mute has one event and no stream, so the rest of the event area and the whole stream must have
  // been cleared.
  EXPECT_EQ(Bytes(slot.Function), Bytes(Expected{"Mute", 5, 27, 0, {0x10E2}, 117, 0, 0x5A, {}, {}}));
}

}  // namespace
}  // namespace orvik
