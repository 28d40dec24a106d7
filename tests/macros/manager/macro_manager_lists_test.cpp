// The event list of the macro page: filling from a macro, the popup menu's
// mouse events, moving, deleting, the key edit, enabling and saving.
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

#include "bindings/event_code.h"
#include "macro_manager_fixture.h"
#include "macros/manager/macro_line_delegates.h"
#include "macros/manager/macro_number_edit.h"

namespace orvik::test {
namespace {

using Lines16 = std::vector<std::uint16_t>;

// A macro of four key lines: A press, A release, B press, B release.
const Lines16 kAB = {0x0004, 0x4004, 0x0005, 0x4005};

class EventListTest : public MacroManagerTest {};

TEST_F(EventListTest, OpensOnTheSlotsMacroAndShowsItsLines) {
  Start({{u"One", {0x0004}}, {u"Two", kAB}}, u"Two");
  EXPECT_EQ(manager_->Library().Selected(), 1);
  EXPECT_EQ(MacroLines(), (std::vector<std::u16string>{u"One", u"Two"}));
  EXPECT_EQ(Lines(), kAB);
  EXPECT_EQ(manager_->EventList()->item(0)->text(), "A");
  // The upper 16 bits hold the event code and the lower 16 the kind of line: code 0x4004 with kind
  // 1 gives 0x40040001.
  EXPECT_EQ(manager_->EventList()->item(0)->data(Qt::UserRole).toUInt(), 0x00040000u);  // key press
  EXPECT_EQ(manager_->EventList()->item(1)->data(Qt::UserRole).toUInt(), 0x40040001u);  // key release
  EXPECT_EQ(page_->FindButton("Macro_Select")->caption, "Two");
  EXPECT_EQ(manager_->NameEdit()->text(), "Two");
}

TEST_F(EventListTest, UnknownSlotNameOpensTheFirstMacroAndAnEmptyStoreNone) {
  Start({{u"One", {0x0004}}}, u"Elsewhere");
  EXPECT_EQ(manager_->Library().Selected(), 0);
  manager_.reset();
  Start({}, u"Elsewhere");
  // Without macros the selection is -1, and the commands that need a macro are disabled.
  EXPECT_EQ(manager_->Library().Selected(), -1);
  EXPECT_FALSE(page_->IsEnabled("BUTTON_Delete"));
  EXPECT_FALSE(page_->IsEnabled("Macro_Select"));
}

TEST_F(EventListTest, LinesOfEveryKindAndSkippedEvents) {
  // Delay, mouse press/release, consumer key, a two-button mouse event and a
  // device function (no lines for the last two).
  Start({{u"M", {0xC0FA, 0x2001, 0x6001, 0x10E2, 0x2003, 0x3001}}}, u"M");
  // Six events give four lines: 0x2003 has two button bits set and 0x3001 is a device function, so
  // both stay in the macro but are not listed.
  EXPECT_EQ(Lines(), (Lines16{0xC0FA, 0x2001, 0x6001, 0x10E2}));
  const QListWidget* list = manager_->EventList();
  // The low bits of a delay code are milliseconds: 0xC0FA is 0xC000 plus 0xFA, which is 250.
  EXPECT_EQ(list->item(0)->text(), "250 ms");
  // Masking off the code leaves the kind: 2 for a delay, 3 for a mouse press and 4 for a mouse
  // release.
  EXPECT_EQ(list->item(0)->data(Qt::UserRole).toUInt() & 0xFFFF, 2u);
  EXPECT_EQ(list->item(1)->text(), "MS Left");
  EXPECT_EQ(list->item(1)->data(Qt::UserRole).toUInt() & 0xFFFF, 3u);
  EXPECT_EQ(list->item(2)->data(Qt::UserRole).toUInt() & 0xFFFF, 4u);
  // A macro holding a delay switches "Record delay" on.
  EXPECT_TRUE(page_->IsChecked("BUTTON_Delay_ON_OFF"));
  EXPECT_TRUE(page_->IsChecked("BUTTON_Delay_ON"));
}

TEST_F(EventListTest, PopupLeftClickPutsPressAndReleaseBeforeTheFocusedLine) {
  Start({{u"M", kAB}}, u"M");
  pick_ = "LeftClick";
  manager_->EventListRightPress(2, {});
  ASSERT_EQ(menusShown_.size(), 1u);
  EXPECT_EQ(menusShown_[0], manager_->EditMenu());
  EXPECT_EQ(Lines(), (Lines16{0x0004, 0x4004, 0x2001, 0x6001, 0x0005, 0x4005}));
  EXPECT_EQ(manager_->SelectedLines(), std::vector<int>{2});
  // Every popup command rebuilds the macro in the store (not yet saved).
  const ButtonFunction& f = manager_->Library().Store().Entries[0].Function;
  EXPECT_EQ(f.EventCount, 6);
  EXPECT_EQ(GetEvent(f, 2), 0x2001);
}

TEST_F(EventListTest, PopupDownUpAndDelete) {
  const std::pair<const char*, Lines16> cases[] = {
      {"RightDown", {0x0004, 0x2002, 0x4004, 0x0005, 0x4005}},
      {"ForwardUp", {0x0004, 0x6010, 0x4004, 0x0005, 0x4005}},
      {"BackwardClick", {0x0004, 0x2008, 0x6008, 0x4004, 0x0005, 0x4005}},
      {"Delete", {0x0004, 0x0005, 0x4005}},
  };
  for (const auto& [item, expected] : cases) {
    SCOPED_TRACE(item);
    // A fresh start for each case writes the store file again, so the edit of one case does not
    // carry over into the next.
    Start({{u"M", kAB}}, u"M");
    pick_ = item;
    manager_->EventListRightPress(1, {});
    EXPECT_EQ(Lines(), expected);
  }
}

TEST_F(EventListTest, PopupDoesNotOpenWhileNoMacroIsSelectedOrOnDisabledItems) {
  Start({{u"M", kAB}}, u"M");
  FillLines(36);  // 40 lines: the insert commands are off
  manager_->SetSelectedLines({3}, 3);
  pick_ = "LeftClick";
  // The fake menu returns LeftClick even when it is disabled, so the unchanged 40 lines show that
  // the pick adds nothing to a full list.
  manager_->EventListRightPress(3, {});
  EXPECT_EQ(Lines().size(), 40u);
  EXPECT_FALSE(manager_->EditMenuItem("StartRecordBefore")->isEnabled());
  // A full list blocks only what would add lines; deleting has to stay possible to make room.
  EXPECT_TRUE(manager_->EditMenuItem("Delete")->isEnabled());
  EXPECT_FALSE(manager_->EditMenuItem("InsertDelay")->isVisible());
}

TEST_F(EventListTest, MovingSelectedLinesKeepsThemSelected) {
  Start({{u"M", {0x0004, 0x0005, 0x0006, 0x0007, 0x0008}}}, u"M");
  manager_->SetSelectedLines({2, 3}, 3);
  ASSERT_TRUE(page_->IsEnabled("Macro_Item_Up"));
  Click("Macro_Item_Up");
  EXPECT_EQ(Lines(), (Lines16{0x0004, 0x0006, 0x0007, 0x0005, 0x0008}));
  EXPECT_EQ(manager_->SelectedLines(), (std::vector<int>{1, 2}));
  EXPECT_EQ(manager_->FocusedLine(), 2);
  Click("Macro_Item_Up");
  EXPECT_EQ(Lines(), (Lines16{0x0006, 0x0007, 0x0004, 0x0005, 0x0008}));
  EXPECT_EQ(manager_->SelectedLines(), (std::vector<int>{0, 1}));
  EXPECT_FALSE(page_->IsEnabled("Macro_Item_Up"));  // line 0 is selected
  Click("Macro_Item_Down");
  Click("Macro_Item_Down");
  Click("Macro_Item_Down");
  EXPECT_EQ(Lines(), (Lines16{0x0004, 0x0005, 0x0008, 0x0006, 0x0007}));
  EXPECT_FALSE(page_->IsEnabled("Macro_Item_Down"));
  // Moving also rebuilds the macro in the library's store without a save, so event 3 there is
  // already the first line of the block.
  EXPECT_EQ(GetEvent(manager_->Library().Store().Entries[0].Function, 3), 0x0006);
}

TEST_F(EventListTest, DeletingLinesFocusesTheFirstDeletedPosition) {
  Start({{u"M", {0x0004, 0x0005, 0x0006, 0x0007}}}, u"M");
  manager_->SetSelectedLines({1, 2}, 2);
  Click("Macro_Item_Delete");
  EXPECT_EQ(Lines(), (Lines16{0x0004, 0x0007}));
  EXPECT_EQ(manager_->SelectedLines(), std::vector<int>{1});
  manager_->SetSelectedLines({1}, 1);
  Click("Macro_Item_Delete");
  EXPECT_EQ(manager_->SelectedLines(), std::vector<int>{0});  // past the end: the last line

  // The message box answers 2 first, which keeps the remaining line; only the answer 1 goes on to
  // delete.
  answer_ = 2;
  Click("Macro_Item_Delete_All");
  EXPECT_EQ(Lines().size(), 1u);
  answer_ = 1;
  Click("Macro_Item_Delete_All");
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(asked_.back(), std::make_pair(QString("skin_message.ini"), 180));
}

TEST_F(EventListTest, EnablingFollowsLinesAndSelection) {
  Start({{u"M", kAB}}, u"M");
  manager_->SetSelectedLines({}, -1);
  manager_->RefreshEventButtons();
  EXPECT_FALSE(page_->IsEnabled("Macro_Item_Edit"));
  EXPECT_FALSE(page_->IsEnabled("Macro_Item_Delete"));
  EXPECT_TRUE(page_->IsEnabled("Macro_Item_Delete_All"));
  manager_->SetSelectedLines({1}, 1);
  manager_->RefreshEventButtons();
  EXPECT_TRUE(page_->IsEnabled("Macro_Item_Edit"));
  EXPECT_TRUE(page_->IsEnabled("Macro_Item_Add"));
  EXPECT_TRUE(page_->IsEnabled("Macro_Item_Insert"));
  EXPECT_TRUE(page_->IsEnabled("Insert_Delay"));  // the clock inserts a delay there
  FillLines(35);                                  // 39 lines: no room for a key's two lines
  manager_->SetSelectedLines({1}, 1);
  manager_->RefreshEventButtons();
  EXPECT_FALSE(page_->IsEnabled("Macro_Item_Add"));
  EXPECT_TRUE(page_->IsEnabled("Macro_Item_Insert"));
}

TEST_F(EventListTest, KeyEditChangesAKeyKeepingPressOrRelease) {
  // The three lines are an A press, an A release and a delay of 0x14 = 20 ms.
  Start({{u"M", {0x0004, 0x4004, 0xC014}}}, u"M");
  manager_->SetSelectedLines({1}, 1);
  Click("Macro_Item_Edit");
  ASSERT_TRUE(manager_->KeyEditOpen());
  EXPECT_FALSE(manager_->ItemAddMode());
  EXPECT_TRUE(keys_.IsCapturing());
  EXPECT_FALSE(manager_->KeyEdit()->isHidden());
  EXPECT_EQ(manager_->KeyEdit()->text(), "A");
  // Commands that would change the macro list are blocked while the key edit is open.
  EXPECT_FALSE(page_->IsEnabled("BUTTON_New"));
  // While the edit is open, a captured key goes into the edit field and not into the event list.
  Tap(kScanB, 100);
  EXPECT_EQ(manager_->KeyEdit()->text(), "B");
  EXPECT_EQ(Lines().size(), 3u);  // nothing recorded
  Click("Macro_Item_Edit Data Ok");
  EXPECT_FALSE(manager_->KeyEditOpen());
  EXPECT_FALSE(keys_.IsCapturing());
  // Only the key part is replaced and the release bit 0x4000 stays: 0x4004 with B becomes 0x4005.
  EXPECT_EQ(Lines(), (Lines16{0x0004, 0x4005, 0xC014}));
  EXPECT_EQ(manager_->EventList()->item(1)->text(), "B");

  // A delay line is not changed.
  manager_->SetSelectedLines({2}, 2);
  Click("Macro_Item_Edit");
  Tap(kScanB, 500);
  Click("Macro_Item_Edit Data Ok");
  // The edit opens on a delay line and accepts a key, but Ok leaves 0xC014 as it was.
  EXPECT_EQ(Lines(), (Lines16{0x0004, 0x4005, 0xC014}));
}

// The pencil on a delay line edits its milliseconds where the line stands:
// typed, not captured, and confirmed with the tick or Enter.
TEST_F(EventListTest, ADelayLineIsEditedAsItsMilliseconds) {
  Start({{u"M", {0x0004, 0xC2C7, 0x4004}}}, u"M");  // 711 ms
  manager_->SetSelectedLines({1}, 1);
  Click("Macro_Item_Edit");
  ASSERT_TRUE(manager_->KeyEditOpen());
  EXPECT_TRUE(manager_->DelayEditing());
  EXPECT_FALSE(keys_.IsCapturing()) << "a delay takes no key";
  QLineEdit* edit = manager_->KeyEdit();
  EXPECT_EQ(edit->text(), "711");
  EXPECT_FALSE(edit->isReadOnly());
  edit->setText("250");
  Click("Macro_Item_Edit Data Ok");
  EXPECT_FALSE(manager_->KeyEditOpen());
  EXPECT_EQ(Lines(), (Lines16{0x0004, 0xC0FA, 0x4004}));
  EXPECT_EQ(manager_->EventList()->item(1)->text(), "250 ms");
  EXPECT_EQ(manager_->Library().Store().Entries[0].Function.EventCount, 3);
  EXPECT_TRUE(manager_->KeyEdit()->isReadOnly()) << "back to capturing keys";

  // Enter confirms as the tick does.
  manager_->SetSelectedLines({1}, 1);
  Click("Macro_Item_Edit");
  edit->setText("1200");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edit, &enter);
  EXPECT_FALSE(manager_->KeyEditOpen());
  EXPECT_EQ(Lines(), (Lines16{0x0004, 0xC4B0, 0x4004}));

  // A key line still captures a key.
  manager_->SetSelectedLines({0}, 0);
  Click("Macro_Item_Edit");
  EXPECT_FALSE(manager_->DelayEditing());
  EXPECT_TRUE(keys_.IsCapturing());
  EXPECT_TRUE(edit->isReadOnly());
}

TEST_F(EventListTest, KeyEditSaysAKeyTheMouseCannotPlayCannotBeAssigned) {
  Start({{u"M", {0x0004, 0x4004}}}, u"M");
  manager_->SetSelectedLines({0}, 0);
  Click("Macro_Item_Edit");
  Tap(0x64, 100);  // F13: no place in the mouse's key table
  EXPECT_EQ(manager_->KeyEdit()->text(), "F13 cannot be assigned");
  Click("Macro_Item_Edit Data Ok");
  EXPECT_EQ(Lines(), (Lines16{0x0004, 0x4004}));

  // Recording leaves it out; the keys around it stay.
  Click("BUTTON_Delay_OFF");
  Click("BUTTON_Start_Record");
  Tap(0x64, 1000);
  Tap(kScanB, 1200);
  Click("BUTTON_Start_Record");
  // Recorded after the focused first line.
  EXPECT_EQ(Lines(), (Lines16{0x0004, 0x0005, 0x4005, 0x4004}));
}

TEST_F(EventListTest, KeyEditAddsPressThenReleaseAndTakesAMouseButton) {
  Start({{u"M", {0x0004, 0x4004}}}, u"M");
  manager_->SetSelectedLines({1}, 1);
  Click("Macro_Item_Add");
  ASSERT_TRUE(manager_->ItemAddMode());
  // A mouse button cannot come from the key capture, so the page has buttons of its own that put
  // one into the edit.
  Click("Insert MsR");
  EXPECT_EQ(manager_->KeyEdit()->text(), "MS Right");
  Click("Macro_Item_Edit Data Ok");
  EXPECT_EQ(Lines(), (Lines16{0x0004, 0x2002, 0x6002, 0x4004}));
  // Ok without a key pressed since opening adds nothing.
  Click("Macro_Item_Add");
  Click("Macro_Item_Edit Data Ok");
  // The right button chosen in the previous edit is not reused, so the macro keeps its 4 lines.
  EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(EventListTest, RepeatModeAndCountReachTheFunction) {
  Start({{u"M", kAB}}, u"M");
  manager_->RepeatEdit()->setText("7");
  Click("Save");
  // The checks read the file again after each save, so they test what was written and not the
  // manager's memory.
  MacroStore store = ReadStore();
  // A fixed number of repeats is kept twice, in the function's Mode and in the header's
  // RepeatCount, and the two must agree.
  EXPECT_EQ(store.Entries[0].Function.Mode, 7);
  EXPECT_EQ(store.Entries[0].Header.RepeatCount, 7);
  Click("BUTTON_LoopTimes_Until_Press");
  EXPECT_TRUE(page_->IsChecked("BUTTON_LoopTimes_Until_Press"));
  EXPECT_FALSE(page_->IsChecked("BUTTON_LoopTimes"));
  Click("Save");
  store = ReadStore();
  // Both until modes set 0x08 in Group; until press adds 0x80, which gives 0x88. In the header the
  // modes are separate flags, so switching one on has to clear the other.
  EXPECT_EQ(store.Entries[0].Function.Group, 0x88);
  EXPECT_EQ(store.Entries[0].Header.RepeatTimes, 0);
  EXPECT_EQ(store.Entries[0].Header.RepeatUntilPress, 1);
  Click("BUTTON_LoopTimes_Until_Release");
  Click("Save");
  store = ReadStore();
  EXPECT_EQ(store.Entries[0].Function.Group, 0x08);
  EXPECT_EQ(store.Entries[0].Function.Mode, 0);
}

TEST_F(EventListTest, NumberFieldsClampAtOnce) {
  TMacroNumberEdit edit(1, 255, nullptr);
  // The range is 1 to 255. An empty field counts as too small and turns into 1, so the text can be
  // read as a number at any moment.
  const std::pair<const char*, const char*> cases[] = {{"300", "255"}, {"0", "1"}, {"", "1"}, {"42", "42"}};
  for (auto [typed, shown] : cases) {
    edit.setText(typed);
    EXPECT_EQ(edit.text(), shown) << typed;
  }
}

TEST_F(EventListTest, SelectingAnotherMacroKeepsTheOptionsShown) {
  Start({{u"One", kAB}, {u"Two", {0x0006}}}, u"One");
  Click("BUTTON_Delay_ON_FIXED");
  manager_->RepeatEdit()->setText("9");
  Click("BUTTON_LoopTimes_Until_Release");
  // Calls the handler of a list click directly. The event lines change to those of the second
  // macro, while the delay and loop options chosen before stay in force.
  manager_->MacroListClicked(1);
  EXPECT_EQ(Lines(), Lines16{0x0006});
  EXPECT_TRUE(page_->IsChecked("BUTTON_Delay_ON_FIXED"));
  EXPECT_TRUE(page_->IsChecked("BUTTON_LoopTimes_Until_Release"));
  // The mask leaves out the other option bits, so the check covers the two delay bits only.
  EXPECT_EQ(manager_->Library().WorkingSlot().Header.RecordOptions & (RECORD_DELAYS | FIXED_DELAYS),
            RECORD_DELAYS | FIXED_DELAYS);
}

TEST_F(EventListTest, SaveWritesTheStoreAndCancelWritesNothing) {
  Start({{u"M", kAB}}, u"M");
  pick_ = "MiddleClick";
  // The popup changes the macro in memory; the file is compared after Cancel to show that the
  // change did not reach it.
  manager_->EventListRightPress(0, {});
  Click("Cancel");
  EXPECT_EQ(closedWith_, 2);
  EXPECT_EQ(StoredEvents(0), kAB);  // file untouched
  // The next opening rereads the file: the change is gone.
  manager_->Open(slot_);
  EXPECT_EQ(Lines(), kAB);

  // pick_ is still MiddleClick, so the same edit is made again and this time confirmed with Ok.
  manager_->EventListRightPress(0, {});
  Click("Ok");
  EXPECT_EQ(closedWith_, 1);
  // The middle button has bit 0x04, so its press 0x2004 and release 0x6004 stand before the four
  // old events.
  EXPECT_EQ(StoredEvents(0), (Lines16{0x2004, 0x6004, 0x0004, 0x4004, 0x0005, 0x4005}));
  const MacroStore store = ReadStore();
  EXPECT_EQ(store.Entries[0].Function.StreamLength, 6);    // the key stream is built too
  EXPECT_EQ(store.Entries[0].Function.KeyStream[0], 137);  // middle button
}

TEST_F(EventListTest, OkWithoutAMacroSavesButAnswersCancel) {
  Start({}, u"");
  Click("Ok");
  // Result 1 needs a selected macro. Without one, Ok closes with 2, the same result as Cancel.
  EXPECT_EQ(closedWith_, 2);
  EXPECT_TRUE(std::filesystem::exists(StoreFile()));
}

}  // namespace
}  // namespace orvik::test

namespace orvik::test {
namespace {

// The lines drawn over the page: a selected line is dark grey, the icons of
// other lines are dimmed.
TEST_F(EventListTest, SelectedLinesAreDarkAndOtherIconsDimmed) {
  Start({{u"M", {0x0004, 0x4004}}}, u"M");
  // The window is shown so that the list has its final layout before line rectangles are measured
  // and pixels are read.
  window_.show();
  manager_->SetSelectedLines({0}, 0);
  QListWidget* list = manager_->EventList();
  const QImage shot = list->viewport()->grab().toImage();
  const QRect line0 = list->visualItemRect(list->item(0));
  const QRect line1 = list->visualItemRect(list->item(1));
  // The probe is at the right edge, one pixel below the top of the line, so it reads the
  // background and not an icon or text.
  EXPECT_EQ(shot.pixelColor(line0.right() - 2, line0.top() + 1), QColor(0x25, 0x25, 0x25));
  EXPECT_NE(shot.pixelColor(line1.right() - 2, line1.top() + 1), QColor(0x25, 0x25, 0x25));
  // The keyboard icon sits in the device column (39..95): its brightest pixel
  // on the unselected line is at most half as bright as on the selected one.
  auto brightest = [&](const QRect& line) {
    int best = 0;
    for (int x = 39; x < 95; ++x)
      for (int y = line.top(); y <= line.bottom(); ++y) best = std::max(best, qGray(shot.pixel(x, y)));
    return best;
  };
  EXPECT_GT(brightest(line0), 0xC0);
  // Dimming multiplies by 127/256, so even pure white drops to 255 * 127 / 256 = 126, just below
  // 0x80.
  EXPECT_LT(brightest(line1), 0x80);
  EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 22);  // the key column's height
}

// Pixel (0, 3) at the bottom left supplies the key colour. Pixel (0, 0) has the same fuchsia and
// turns transparent, while (1, 1) differs and keeps its colour.
TEST_F(EventListTest, LineIconsUseTheBottomLeftPixelAsTheKeyColour) {
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(QColor(0xFF, 0x00, 0xFF));
  picture.setPixelColor(1, 1, QColor(200, 100, 50));
  const LineIcon icon = MakeLineIcon(picture);
  EXPECT_EQ(qAlpha(icon.plain.pixel(0, 0)), 0);
  EXPECT_EQ(icon.plain.pixelColor(1, 1), QColor(200, 100, 50));
  // Integer division rounds down: 200, 100 and 50 become 99, 49 and 24.
  EXPECT_EQ(icon.dimmed.pixelColor(1, 1), QColor(200 * 127 / 256, 100 * 127 / 256, 50 * 127 / 256));
}

}  // namespace
}  // namespace orvik::test
