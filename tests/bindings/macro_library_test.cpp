// Store operations, naming rules, import/export and what the macro list sees.
#include "bindings/macro_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "macro_test_support.h"
#include "seams/file_system.h"

namespace orvik {
namespace {

using test::MacroWithEvents;
using test::TempDir;

// Mirrors the macro list the way the page will, and records the requests.
class ListMirror : public MacroListObserver {
 public:
  void LinesReset(const std::vector<std::u16string>& l) override { lines = l; }
  void LineAppended(int i, const std::u16string& t) override { lines.insert(lines.begin() + i, t); }
  void LineChanged(int i, const std::u16string& t) override { lines.at(i) = t; }
  void LineRemoved(int i) override { lines.erase(lines.begin() + i); }
  void SelectionChanged(int i) override { selected = i; }
  void NameEditChanged(const std::u16string& t) override { nameEdit = t; }
  void MenuChanged() override { ++menuRebuilds; }
  void NameEditRequested(int i) override { nameEditorOn = i; }

  std::vector<std::u16string> lines;
  int selected = -2;
  std::u16string nameEdit;
  int menuRebuilds = 0;
  int nameEditorOn = -1;
};

class MacroLibraryTest : public ::testing::Test {
 protected:
  MacroLibraryTest() : lib(SystemFiles(), dir.path() / "macro.qel") {
    lib.SetObserver(&mirror);
    lib.LoadMacroStore(true);
  }

  // Adds macros with the given names (and one event each, so they can be told apart).
  void AddNamed(std::initializer_list<std::u16string_view> names) {
    for (auto name : names) {
      const int i = lib.AddMacro(name);
      ASSERT_GE(i, 0);
      SetEvent(lib.MutableStore().Entries[i].Function, 0, static_cast<std::uint16_t>(0x0004 + i));
      lib.MutableStore().Entries[i].Function.EventCount = 1;
    }
  }

  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> out;
    for (int i = 0; i < lib.Count(); ++i) out.push_back(lib.NameOf(i));
    return out;
  }

  TempDir dir;
  ListMirror mirror;
  MacroLibrary lib;
};

TEST_F(MacroLibraryTest, FindMacroComparesExactly) {
  AddNamed({u"Jump", u"jump", u""});
  EXPECT_EQ(lib.FindMacro(u"Jump"), 0);
  EXPECT_EQ(lib.FindMacro(u"jump"), 1);
  EXPECT_EQ(lib.FindMacro(u""), 2) << "an empty name equals an empty name";
  EXPECT_EQ(lib.FindMacro(u"JUMP"), -1);
}

TEST_F(MacroLibraryTest, AddMacroAppendsANamedOrEmptyDefaultSlot) {
  lib.WorkingSlot().Header.RepeatCount = 77;
  EXPECT_EQ(lib.AddMacro(u"Sprint"), 0);
  EXPECT_EQ(lib.AddMacro(u""), 1);
  EXPECT_EQ(mirror.lines, (std::vector<std::u16string>{u"Sprint", u""}));
  EXPECT_EQ(lib.Store().Entries[0].Header.RepeatCount, 1) << "a new macro starts from the default slot";
  EXPECT_EQ(lib.Store().Entries[0].Function.Group, 8);
  EXPECT_EQ(mirror.nameEdit, u"");
}

TEST_F(MacroLibraryTest, FullStoreRefusesNewMacros) {
  for (int i = 0; i < MACRO_MAX_COUNT; ++i) ASSERT_EQ(lib.AddMacro(NumberedName(u"M", i)), i);
  const std::vector<std::uint8_t> before(
      reinterpret_cast<const std::uint8_t*>(&lib.Store()),
      reinterpret_cast<const std::uint8_t*>(&lib.Store()) + sizeof(MacroStore));
  EXPECT_EQ(lib.AddMacro(u"One more"), -1);
  EXPECT_EQ(lib.CopyMacro(), -1);
  EXPECT_FALSE(lib.CanImport());
  EXPECT_EQ(std::memcmp(before.data(), &lib.Store(), sizeof(MacroStore)), 0);
  EXPECT_EQ(mirror.lines.size(), 100u);
}

TEST_F(MacroLibraryTest, RenameCutsToFifteenAndRefusesEmptyOrBadIndex) {
  AddNamed({u"A"});
  EXPECT_TRUE(lib.RenameMacro(0, u"ABCDEFGHIJKLMNOPQRSTU"));
  EXPECT_EQ(lib.NameOf(0), u"ABCDEFGHIJKLMNO");
  EXPECT_EQ(mirror.lines[0], u"ABCDEFGHIJKLMNO");
  EXPECT_FALSE(lib.RenameMacro(0, u""));
  EXPECT_FALSE(lib.RenameMacro(1, u"B"));
  EXPECT_FALSE(lib.RenameMacro(-1, u"B"));
  EXPECT_FALSE(lib.StoreMacro(1));
}

TEST_F(MacroLibraryTest, SelectMacroKeepsTheEditorsOptions) {
  AddNamed({u"Jump"});
  lib.MutableStore().Entries[0].Header.RepeatCount = 5;
  lib.MutableStore().Entries[0].Header.RecordOptions = RECORD_DELAYS;
  ButtonSlot& w = lib.WorkingSlot();
  w.Header.RepeatCount = 9;
  w.Header.RecordOptions = RECORD_DELAYS | FIXED_DELAYS;
  w.Header.FixedDelay = 333;
  w.Header.RepeatTimes = 0;
  w.Header.RepeatUntilRelease = 1;
  lib.SelectMacro(0);
  EXPECT_EQ(mirror.selected, 0);
  EXPECT_EQ(GetName(w.Header), u"Jump");
  EXPECT_EQ(GetEvent(w.Function, 0), 0x0004);
  EXPECT_EQ(w.Header.RepeatCount, 9);
  EXPECT_EQ(w.Header.RecordOptions, RECORD_DELAYS | FIXED_DELAYS);
  EXPECT_EQ(std::int32_t{w.Header.FixedDelay}, 333);  // copy: the field is unaligned
  EXPECT_EQ(w.Header.RepeatUntilRelease, 1);

  lib.SelectMacro(5);
  EXPECT_EQ(lib.Selected(), -1);
  const ButtonSlot def = DefaultSlot();
  EXPECT_EQ(std::memcmp(&w, &def, sizeof def), 0);
}

struct DeleteCase {
  const char* what;
  int count;
  int selected;
  int deleted;
  int expectSelected;
  std::vector<std::u16string> expectNames;
};

class DeleteMacroTest : public MacroLibraryTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteMacroTest, SelectsWhatNowStandsAtTheOldPlace) {
  const DeleteCase& c = GetParam();
  const std::u16string_view all[] = {u"A", u"B", u"C"};
  for (int i = 0; i < c.count; ++i) AddNamed({all[i]});
  lib.SelectMacro(c.selected);
  lib.DeleteMacro(c.deleted);
  EXPECT_EQ(lib.Selected(), c.expectSelected) << c.what;
  EXPECT_EQ(mirror.selected, c.expectSelected) << c.what;
  EXPECT_EQ(Names(), c.expectNames) << c.what;
  EXPECT_EQ(mirror.lines, c.expectNames) << c.what;
  if (c.expectSelected >= 0) {
    EXPECT_EQ(GetName(lib.WorkingSlot().Header), c.expectNames[c.expectSelected]);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteMacroTest,
                         ::testing::Values(DeleteCase{"middle", 3, 1, 1, 1, {u"A", u"C"}},
                                           DeleteCase{"last selects the new last", 3, 2, 2, 1, {u"A", u"B"}},
                                           DeleteCase{"only macro leaves nothing selected", 1, 0, 0, -1, {}},
                                           DeleteCase{
                                               "invalid index changes nothing", 2, 1, 2, 1, {u"A", u"B"}}));

TEST_F(MacroLibraryTest, DeletingTheOnlyMacroResetsTheWorkingSlot) {
  AddNamed({u"A"});
  lib.SelectMacro(0);
  lib.DeleteMacro(0);
  const ButtonSlot def = DefaultSlot();
  EXPECT_EQ(std::memcmp(&lib.WorkingSlot(), &def, sizeof def), 0);
  EXPECT_EQ(lib.Count(), 0);
}

TEST_F(MacroLibraryTest, TwoUnnamedMacrosBecomeNew00001AndNew00002) {
  AddNamed({u"", u"Keep", u""});
  lib.AssignDefaultNames(true);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"New-00001", u"Keep", u"New-00002"}));
  EXPECT_EQ(mirror.lines, Names());
  EXPECT_EQ(mirror.menuRebuilds, 1);
  lib.AssignDefaultNames(true);
  EXPECT_EQ(mirror.menuRebuilds, 1) << "nothing to name: no rebuild";
}

TEST_F(MacroLibraryTest, DefaultNamesSkipNumbersInUse) {
  AddNamed({u"New-00001", u"", u"New-00003", u""});
  lib.AssignDefaultNames(true);
  EXPECT_EQ(lib.NameOf(1), u"New-00002");
  EXPECT_EQ(lib.NameOf(3), u"New-00004");
}

TEST_F(MacroLibraryTest, OnlyNamesOfTheNumberedFormTakeANumber) {
  AddNamed({u"New-0001", u"", u"New-00002 ", u"", u"new-00003", u"", u"New-00004"});
  lib.AssignDefaultNames(true);
  EXPECT_EQ(lib.NameOf(1), u"New-00001");
  EXPECT_EQ(lib.NameOf(3), u"New-00002");
  EXPECT_EQ(lib.NameOf(5), u"New-00003");
}

TEST_F(MacroLibraryTest, AFullStoreOfUnnamedMacrosIsNumberedToTheEnd) {
  for (int i = 0; i < MACRO_MAX_COUNT; ++i) AddNamed({u""});
  lib.AssignDefaultNames(true);
  EXPECT_EQ(lib.NameOf(0), u"New-00001");
  EXPECT_EQ(lib.NameOf(MACRO_MAX_COUNT - 1), u"New-00100");
}

TEST_F(MacroLibraryTest, DefaultNameForTheSelectedOnlyFollowsIntoTheWorkingSlot) {
  AddNamed({u"", u""});
  lib.SelectMacro(1);
  lib.AssignDefaultNames(false);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"", u"New-00001"}));
  EXPECT_EQ(GetName(lib.WorkingSlot().Header), u"New-00001");
}

TEST_F(MacroLibraryTest, CopyIsNamedCopy00000ThenCopy00001) {
  AddNamed({u"Jump"});
  lib.SelectMacro(0);
  EXPECT_EQ(lib.CopyMacro(), 1);
  EXPECT_EQ(lib.NameOf(1), u"Copy-00000");
  EXPECT_EQ(lib.Selected(), 1);
  EXPECT_EQ(mirror.nameEditorOn, 1);
  EXPECT_EQ(GetEvent(lib.Store().Entries[1].Function, 0), 0x0004) << "the copy has the original's events";
  EXPECT_EQ(lib.Store().Entries[1].Function.EventCount, 1);
  EXPECT_EQ(lib.CopyMacro(), 2);
  EXPECT_EQ(lib.NameOf(2), u"Copy-00001");
  EXPECT_EQ(mirror.lines, (std::vector<std::u16string>{u"Jump", u"Copy-00000", u"Copy-00001"}));
}

TEST_F(MacroLibraryTest, CopyDoesNotReuseAnEmptyNamedMacro) {
  AddNamed({u"", u"Jump"});
  lib.SelectMacro(1);
  EXPECT_EQ(lib.CopyMacro(), 2);
  EXPECT_EQ(lib.NameOf(0), u"");
}

struct ImportCase {
  const char* what;
  std::vector<std::u16string> existing;
  std::u16string fileName;
  std::u16string expectName;
};

class ImportNameTest : public MacroLibraryTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportNameTest, PicksTheFirstFreeName) {
  const ImportCase& c = GetParam();
  for (const auto& n : c.existing) AddNamed({n});
  const auto file = MacroFileBytes(MacroWithEvents(c.fileName, {0x2001, 0x6001}));
  const int index = lib.ImportMacro(file);
  ASSERT_EQ(index, static_cast<int>(c.existing.size())) << c.what;
  EXPECT_EQ(lib.NameOf(index), c.expectName) << c.what;
  EXPECT_EQ(mirror.lines.back(), c.expectName);
  EXPECT_EQ(lib.Selected(), index);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportNameTest,
    ::testing::Values(ImportCase{"empty store keeps the name", {}, u"Jump", u"Jump"},
                      ImportCase{"one clash", {u"Jump"}, u"Jump", u"Jump#1"},
                      ImportCase{"Jump and Jump#1 exist", {u"Jump", u"Jump#1"}, u"Jump", u"Jump#2"},
                      ImportCase{"a gap is used", {u"Jump", u"Jump#2"}, u"Jump", u"Jump#1"},
                      ImportCase{"long name is cut for the suffix",
                                 {u"ABCDEFGHIJKLMNO"},
                                 u"ABCDEFGHIJKLMNO",
                                 u"ABCDEFGHIJKLM#1"},
                      ImportCase{"no clash with other names", {u"Walk", u"Run"}, u"Jump", u"Jump"}));

TEST_F(MacroLibraryTest, ImportTakesTheFunctionButKeepsTheEditorsOptions) {
  AddNamed({u"Walk"});
  lib.SelectMacro(0);
  lib.WorkingSlot().Header.RepeatCount = 42;
  lib.WorkingSlot().Header.FixedDelay = 500;
  ButtonSlot file = MacroWithEvents(u"Jump", {0x002C, 0xC0FA, 0x402C});
  file.Header.RepeatCount = 3;
  file.Header.FixedDelay = 7;
  file.Function.Mode = 3;

  const int index = lib.ImportMacro(MacroFileBytes(file));
  ASSERT_EQ(index, 1);
  const ButtonSlot& stored = lib.Store().Entries[1];
  EXPECT_EQ(std::memcmp(&stored.Function, &file.Function, sizeof file.Function), 0);
  EXPECT_EQ(stored.Header.RepeatCount, 42);
  EXPECT_EQ(std::int32_t{stored.Header.FixedDelay}, 500);
  EXPECT_EQ(GetName(stored.Header), u"Jump");
}

TEST_F(MacroLibraryTest, ImportFillsTheFirstEmptyNamedMacroAndNamesTheRest) {
  AddNamed({u"Walk", u"", u""});
  const int index = lib.ImportMacro(MacroFileBytes(MacroWithEvents(u"Jump", {0x2001, 0x6001})));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Walk", u"Jump", u"New-00001"}));
  EXPECT_GE(mirror.menuRebuilds, 1);
}

TEST_F(MacroLibraryTest, ImportOfANamelessFileStillBringsItsEvents) {
  AddNamed({u"Walk"});
  lib.SelectMacro(0);
  const int index = lib.ImportMacro(MacroFileBytes(MacroWithEvents(u"", {0x2001, 0x6001})));
  ASSERT_EQ(index, 1);
  EXPECT_EQ(lib.NameOf(1), u"New-00001") << "not the selected macro's name";
  EXPECT_EQ(lib.Store().Entries[1].Function.EventCount, 2);
  EXPECT_EQ(lib.NameOf(0), u"Walk");
}

TEST_F(MacroLibraryTest, ImportOfADamagedFileChangesNothing) {
  AddNamed({u"Walk"});
  auto bytes = MacroFileBytes(MacroWithEvents(u"Jump", {0x2001, 0x6001}));
  bytes[5] ^= 1;
  EXPECT_EQ(lib.ImportMacro(bytes), -1);
  EXPECT_EQ(lib.ImportMacroFile(dir.path() / "missing.macro"), -1);
  EXPECT_EQ(Names(), std::vector<std::u16string>{u"Walk"});
}

TEST_F(MacroLibraryTest, ImportOfAFileWithoutTerminatorUsesFifteenCharacters) {
  ButtonSlot file = MacroWithEvents(u"", {0x2001, 0x6001});
  for (int i = 0; i < 16; ++i) file.Header.Name[2 * i] = 'A' + i;  // no NUL anywhere
  const int index = lib.ImportMacro(MacroFileBytes(file));
  ASSERT_EQ(index, 0);
  EXPECT_EQ(lib.NameOf(0), u"ABCDEFGHIJKLMNO");
}

TEST_F(MacroLibraryTest, ExportWritesTheWorkingSlotWhenAllowed) {
  const auto file = dir.path() / "Jump.macro";
  EXPECT_FALSE(lib.CanExport()) << "nothing selected";
  AddNamed({u"Jump", u""});
  lib.SelectMacro(1);
  EXPECT_FALSE(lib.CanExport()) << "empty name";
  lib.SelectMacro(0);
  ASSERT_TRUE(lib.CanExport());
  ASSERT_TRUE(lib.ExportMacro(file));
  const auto bytes = ReadWholeFile(file);
  ASSERT_TRUE(bytes);
  const auto expected = MacroFileBytes(lib.WorkingSlot());
  EXPECT_EQ(*bytes, std::vector<std::uint8_t>(expected.begin(), expected.end()));

  // And back in: a second Jump becomes Jump#1.
  EXPECT_EQ(lib.ImportMacroFile(file), 1);
  EXPECT_EQ(lib.NameOf(1), u"Jump#1");
}

TEST_F(MacroLibraryTest, StoreSurvivesSaveAndLoad) {
  FileSystem& files = SystemFiles();
  AddNamed({u"Jump", u"Walk"});
  ASSERT_TRUE(lib.SaveMacroStore());
  MacroLibrary other(files, dir.path() / "macro.qel");
  ListMirror otherMirror;
  other.SetObserver(&otherMirror);
  EXPECT_TRUE(other.LoadMacroStore(true));
  EXPECT_EQ(otherMirror.lines, (std::vector<std::u16string>{u"Jump", u"Walk"}));
  EXPECT_EQ(GetEvent(other.Store().Entries[1].Function, 0), 0x0005);
}

TEST_F(MacroLibraryTest, LoadingForTheListsEndsEveryNameAtFifteen) {
  AddNamed({u"Jump"});
  auto& name = lib.MutableStore().Entries[0].Header.Name;
  for (int i = 0; i < 16; ++i) name[2 * i] = 'a' + i;
  ASSERT_TRUE(lib.SaveMacroStore());
  lib.LoadMacroStore(true);
  EXPECT_EQ(mirror.lines[0], u"abcdefghijklmno");
  EXPECT_EQ(lib.Store().Entries[0].Header.Name[30], 0);
}

// The delay buttons the macro page and its insert page share.
TEST(RecordOptions, DelayButtonsSetOnlyTheirOwnBits) {
  struct Row {
    std::uint8_t before;
    const char* button;
    bool checked;
    std::optional<std::uint8_t> after;
  };
  const Row rows[] = {
      {RECORD_AFTER, "BUTTON_Delay_ON_OFF", true, RECORD_AFTER | RECORD_DELAYS},
      {RECORD_AFTER | RECORD_DELAYS | FIXED_DELAYS, "BUTTON_Delay_ON_OFF", false,
       RECORD_AFTER | FIXED_DELAYS},
      {RECORD_AFTER | FIXED_DELAYS, "BUTTON_Delay_ON", false, RECORD_AFTER | RECORD_DELAYS},
      {RECORD_AFTER | RECORD_DELAYS | FIXED_DELAYS, "BUTTON_Delay_OFF", true, RECORD_AFTER},
      {0, "BUTTON_Delay_ON_FIXED", true, RECORD_DELAYS | FIXED_DELAYS},
      {RECORD_DELAYS, "BUTTON_New", true, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.button);
    EXPECT_EQ(RecordOptionsAfterClick(r.before, r.button, r.checked), r.after);
  }
}

}  // namespace
}  // namespace orvik
