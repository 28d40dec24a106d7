// The run-time control factories: set-up of each kind, the table limits and
// the routing of events to the callbacks registered with each control.
#include "ui/runtime/runtime_control_pools.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/fake_clock.h"
#include "skin/color_widgets.h"

namespace orvik {
namespace {

class RuntimePools : public ::testing::Test {
 protected:
  RuntimePools() {
    // A recognisable font on the main window, which the centred edits are expected to take over
    // since their factory is given none.
    window_.setFont(QFont("Sans", 11));
    // The last argument is a hook that is handed each list box created, so skinned_ tells how many
    // were made and in which order.
    pools_ = std::make_unique<RuntimeControlPools>(window_, clock_,
                                                   [this](QAbstractScrollArea* a) { skinned_.push_back(a); });
  }

  QWidget window_;
  FakeClock clock_;
  std::vector<QAbstractScrollArea*> skinned_;
  // Declared last and so destroyed first, while the window and the clock it was built on still
  // exist.
  std::unique_ptr<RuntimeControlPools> pools_;
};

TEST_F(RuntimePools, ChannelEditShowsCorrectedTextBeforeItsCallbackRuns) {
  ColorPanelSet set;
  std::vector<std::pair<int, std::string>> seen;  // channel, text the callback saw
  // The colour callback is left empty; the channel callback stores the text it finds in the edit,
  // not the one that was typed.
  ASSERT_TRUE(pools_->CreateColorPanelSet(set, nullptr, {}, [&](TCenterEdit* edit, int channel) {
    seen.emplace_back(channel, edit->text().toStdString());
  }));
  ASSERT_TRUE(set.IsSet());
  const struct {
    int channel;
    const char* typed;
    const char* shown;
  } cases[] = {{0, "300", "255"}, {1, "-4", "0"}, {2, "abc", "0"}, {0, "256", "255"}, {1, "42", "42"}};
  // Each case differs from what its edit shows at that point, as QLineEdit reports no change for
  // equal text. Channel 0, for instance, holds "255" from the first case when "256" arrives.
  for (const auto& c : cases) {
    seen.clear();
    set.edits[static_cast<std::size_t>(c.channel)]->setText(c.typed);
    EXPECT_EQ(set.edits[static_cast<std::size_t>(c.channel)]->text().toStdString(), c.shown) << c.typed;
    // Exactly one call, already on the corrected text.
    ASSERT_EQ(seen.size(), 1u) << c.typed;
    // Correcting the text is itself a text change, yet the callback must not run a second time for
    // it. For "300" on channel 0 it runs once and sees "255".
    EXPECT_EQ(seen[0].first, c.channel);
    EXPECT_EQ(seen[0].second, c.shown);
  }
}

TEST_F(RuntimePools, ColourPanelSetIsHiddenLinkedAndReportsItsColour) {
  ColorPanelSet set;
  std::vector<std::pair<QWidget*, QColor>> colours;
  ASSERT_TRUE(pools_->CreateColorPanelSet(
      set, nullptr, [&](QWidget* sender, const QColor& c) { colours.emplace_back(sender, c); }));
  // No owner was named, so the widgets become children of the main window. They start hidden and
  // stay out of the tab order.
  for (QWidget* w : {static_cast<QWidget*>(set.panel.data()), static_cast<QWidget*>(set.trackBar.data())}) {
    EXPECT_TRUE(w->isHidden());
    EXPECT_EQ(w->parentWidget(), &window_);
    EXPECT_FALSE(w->focusPolicy() & Qt::TabFocus);
  }
  for (const auto& edit : set.edits) {
    EXPECT_TRUE(edit->isHidden());
    EXPECT_TRUE(edit->IsNumeric());
    EXPECT_EQ(edit->maxLength(), 3);
  }

  // The panel gives hue and saturation and the track bar the value: setting the bar to 100 turns
  // (120, 200, 255) into (120, 200, 100).
  set.panel->SetColor(QColor::fromHsv(120, 200, 255));
  set.trackBar->SetValue(100);
  // Two settings, two reports, each with the widget that was set as sender. Passing the panel's
  // colour on to the linked track bar must not count as a third.
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours[0].first, set.panel.data());
  EXPECT_EQ(colours[0].second, QColor::fromHsv(120, 200, 255));
  EXPECT_EQ(colours[1].first, set.trackBar.data());
  EXPECT_EQ(colours[1].second, QColor::fromHsv(120, 200, 100));
  EXPECT_EQ(set.Color(), QColor::fromHsv(120, 200, 100));
}

TEST_F(RuntimePools, TwoHundredFiftySeventhListBoxIsRefused) {
  // Sized once up front, because the factory fills these pointers in place and the last one has to
  // stay null for the refused request.
  std::vector<QPointer<QListWidget>> lists(RUNTIME_CONTROL_MAX + 1);
  for (int i = 0; i < RUNTIME_CONTROL_MAX; ++i) ASSERT_TRUE(pools_->CreateListBox(lists[i], QFont())) << i;
  EXPECT_FALSE(pools_->CreateListBox(lists.back(), QFont()));
  EXPECT_TRUE(lists.back().isNull());
  EXPECT_EQ(pools_->ListBoxCount(), RUNTIME_CONTROL_MAX);
  // The refused request does not reach the skinning hook either.
  EXPECT_EQ(skinned_.size(), static_cast<std::size_t>(RUNTIME_CONTROL_MAX));

  // A list its owner freed leaves room for one more.
  delete lists[7].data();
  EXPECT_TRUE(lists[7].isNull());
  // The table counts living controls, not requests: deleting one list outside the pools is enough
  // for the request refused before to succeed.
  EXPECT_TRUE(pools_->CreateListBox(lists.back(), QFont()));
  EXPECT_FALSE(lists.back().isNull());
}

TEST_F(RuntimePools, ReferenceAlreadySetCreatesNothing) {
  QPointer<QMenu> menu;
  QPointer<QListWidget> list;
  QPointer<QLineEdit> edit;
  QPointer<TCenterEdit> center;
  QPointer<TRuntimeTimer> timer;
  ColorPanelSet set;
  // The first round creates the controls. The second finds the references set and must still
  // return true, so callers can repeat their set-up without checking first.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(pools_->CreatePopupMenu(menu));
    EXPECT_TRUE(pools_->CreateListBox(list, QFont()));
    EXPECT_TRUE(pools_->CreateEdit(edit, QFont(), false, 10));
    EXPECT_TRUE(pools_->CreateNumericCenterEdit(center, false));
    EXPECT_TRUE(pools_->CreateTimer(timer, 100, false));
    EXPECT_TRUE(pools_->CreateColorPanelSet(set));
  }
  const QPointer<QMenu> firstMenu = menu;
  EXPECT_TRUE(pools_->CreatePopupMenu(menu));
  // The very same menu is kept, not an equal new one.
  EXPECT_EQ(menu, firstMenu);
  EXPECT_EQ(pools_->MenuCount(), 1);
  EXPECT_EQ(pools_->ListBoxCount(), 1);
  EXPECT_EQ(pools_->EditCount(), 1);
  EXPECT_EQ(pools_->CenterEditCount(), 1);
  EXPECT_EQ(pools_->TimerCount(), 1);
  EXPECT_EQ(pools_->ColorPanelSetCount(), 1);
  // Two rounds asked for a list box, but the hook ran for the one that was created.
  EXPECT_EQ(skinned_.size(), 1u);
  // 5 colour-set widgets + menu, list, edit and centred edit.
  EXPECT_EQ(window_.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 9);
}

TEST_F(RuntimePools, ControlsBelongToTheNamedOwnerOrTheMainWindow) {
  auto other = std::make_unique<QWidget>();
  QPointer<QListWidget> mine, theirs;
  QPointer<TRuntimeTimer> timer;
  ASSERT_TRUE(pools_->CreateListBox(mine, QFont()));
  ASSERT_TRUE(pools_->CreateListBox(theirs, QFont(), other.get()));
  // Created enabled with a 10 ms interval, so ticks would be due during the 50 ms advance after
  // its owner is gone.
  ASSERT_TRUE(pools_->CreateTimer(timer, 10, true, other.get()));
  EXPECT_EQ(mine->parent(), &window_);
  EXPECT_EQ(theirs->parent(), other.get());
  // Qt deletes children with their parent, which clears both QPointers; the counts drop without
  // the pools being told.
  other.reset();
  EXPECT_TRUE(theirs.isNull());
  EXPECT_TRUE(timer.isNull());
  EXPECT_EQ(pools_->ListBoxCount(), 1);
  EXPECT_EQ(pools_->TimerCount(), 0);
  clock_.Advance(50);  // the freed timer's ticks are gone with it
}

TEST_F(RuntimePools, ListBoxSetUpAndClicksReachTheirOwnCallback) {
  QPointer<QListWidget> a, b;
  std::vector<QListWidget*> clicked;
  QFont font("Serif", 13);
  // Both callbacks write to one vector, so the order of entries tells which list box reported.
  ASSERT_TRUE(pools_->CreateListBox(a, font, nullptr, [&](QListWidget* l) { clicked.push_back(l); }));
  ASSERT_TRUE(pools_->CreateListBox(b, font, nullptr, [&](QListWidget* l) { clicked.push_back(l); }));
  EXPECT_TRUE(a->isHidden());
  EXPECT_EQ(a->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(a->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(a->font().pointSize(), 13);
  ASSERT_EQ(skinned_.size(), 2u);
  EXPECT_EQ(skinned_[0], a.data());

  b->addItem("one");
  emit b->clicked(b->model()->index(0, 0));
  // An empty list has no valid index. The callback is given the list box itself, so it runs all
  // the same.
  emit a->clicked(QModelIndex());
  EXPECT_EQ(clicked, (std::vector<QListWidget*>{b.data(), a.data()}));
}

TEST_F(RuntimePools, EditSetUpAndCallbacks) {
  QPointer<QLineEdit> edit;
  std::vector<QString> changes;
  ASSERT_TRUE(pools_->CreateEdit(
      edit, QFont("Sans", 9), true, 12, nullptr, [&](QLineEdit* e) { changes.push_back(e->text()); },
      [](QLineEdit*, QChar& key) {
        if (key == 'x') key = QChar();  // dropped
        if (key == 'y') key = 'Y';      // replaced
      }));
  EXPECT_TRUE(edit->isHidden());
  EXPECT_FALSE(edit->hasFrame());
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_EQ(edit->maxLength(), 12);
  EXPECT_EQ(edit->contextMenuPolicy(), Qt::NoContextMenu);

  // Read-only stops typing, not setText, and a change made by code reaches the callback too.
  edit->setText("set");
  EXPECT_EQ(changes, (std::vector<QString>{"set"}));

  // Typing needs the edit writable and empty. From "axbyc" the x is dropped and the y replaced,
  // which leaves "abYc".
  edit->setReadOnly(false);
  edit->clear();
  QTest::keyClicks(edit, "axbyc");
  EXPECT_EQ(edit->text(), "abYc");
}

TEST_F(RuntimePools, NumericCentredEditDropsTypedLetters) {
  QPointer<TCenterEdit> edit;
  QString keysSeen;
  ASSERT_TRUE(pools_->CreateNumericCenterEdit(edit, false, nullptr, {},
                                              [&](QLineEdit*, QChar& key) { keysSeen += key; }));
  EXPECT_EQ(edit->font(), window_.font());
  EXPECT_EQ(edit->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  QTest::keyClicks(edit, "1a-2 b");
  EXPECT_EQ(edit->text(), "12");
  // The numeric filter comes before the key callback, so refused characters are not offered to it:
  // of "1a-2 b" it sees "12".
  EXPECT_EQ(keysSeen, "12");
  QTest::keyClicks(edit, "345");
  EXPECT_EQ(edit->text(), "123");  // three digits at most
  // Backspace arrives as a control character and has to pass the digit filter.
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "12");

  // The channel edits of a colour set filter the same way.
  ColorPanelSet set;
  ASSERT_TRUE(pools_->CreateColorPanelSet(set));
  QTest::keyClicks(set.edits[1], "x7y");
  EXPECT_EQ(set.edits[1]->text(), "7");

  // The plain centred edit takes everything.
  QPointer<TCenterEdit> plain;
  ASSERT_TRUE(pools_->CreateCenterEdit(plain, false, 20));
  // Letters and the minus sign stay here, so the filter belongs to the numeric variant and not to
  // TCenterEdit as such.
  QTest::keyClicks(plain, "a1-");
  EXPECT_EQ(plain->text(), "a1-");
}

TEST_F(RuntimePools, TimerTicksOnTheClockWhileEnabled) {
  QPointer<TRuntimeTimer> running, idle;
  int runningTicks = 0, idleTicks = 0;
  ASSERT_TRUE(pools_->CreateTimer(running, 100, true, nullptr, [&](TRuntimeTimer* t) {
    EXPECT_EQ(t, running.data());
    ++runningTicks;
  }));
  ASSERT_TRUE(pools_->CreateTimer(idle, 100, false, nullptr, [&](TRuntimeTimer*) { ++idleTicks; }));
  EXPECT_TRUE(running->IsEnabled());
  clock_.Advance(350);
  // Ticks fall at 100, 200 and 300 ms; the last 50 ms are not enough for a fourth.
  EXPECT_EQ(runningTicks, 3);
  EXPECT_EQ(idleTicks, 0);

  running->SetInterval(50);  // restarts with the new interval
  clock_.Advance(100);
  // Counting starts afresh at 350 ms, so the new interval ticks at 400 and 450 ms, making five.
  EXPECT_EQ(runningTicks, 5);
  running->SetEnabled(false);
  idle->SetEnabled(true);
  clock_.Advance(200);
  EXPECT_EQ(runningTicks, 5);
  // A timer created disabled keeps its 100 ms interval and ticks twice in 200 ms once enabled,
  // while the disabled one stands still.
  EXPECT_EQ(idleTicks, 2);
}

}  // namespace
}  // namespace orvik
