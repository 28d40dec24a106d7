// Busy mode while a profile is written: every control of every page comes
// back as it was, nested ones included.
#include <QWidget>
#include <map>

#include "macros/manager/macro_manager.h"
#include "macros/manager/macro_number_edit.h"
#include "models/q48317/q48317_page_tables.h"
#include "ui/main/shell_fixture.h"

namespace orvik::test {
namespace {

using BusyModeTest = ShellFixture;

struct ControlState {
  bool enabled = false;  // as the user meets it
  bool own = false;      // its own setting, whatever its parents say
  bool operator==(const ControlState&) const = default;
};

std::map<QWidget*, ControlState> ControlStates(QWidget& window) {
  std::map<QWidget*, ControlState> states;
  for (QWidget* w : window.findChildren<QWidget*>())
    states[w] = {w->isEnabled(), !w->testAttribute(Qt::WA_ForceDisabled)};
  return states;
}

TEST_F(BusyModeTest, WritingAProfileLeavesEveryControlAsItWas) {
  ASSERT_TRUE(Start());
  Plug();
  for (int page : {Q48317_PAGE_MAIN, Q48317_PAGE_LED, Q48317_PAGE_MACRO}) {
    SCOPED_TRACE(page);
    form->ShowMainPage(page);
    if (page == Q48317_PAGE_MACRO) {
      ASSERT_NE(form->Windows().MacroManager(), nullptr);
      form->Windows().MacroManager()->RepeatEdit()->setEnabled(false);  // one that must stay off
    }
    const auto before = ControlStates(*form);
    // The walk must meet nested controls that are enabled and controls that
    // are disabled on their own, or it proves nothing.
    int nestedEnabled = 0, ownDisabled = 0;
    for (const auto& [w, state] : before) {
      if (state.enabled && w->parentWidget() != form.get()) ++nestedEnabled;
      if (!state.own) ++ownDisabled;
    }
    if (page == Q48317_PAGE_MACRO) {
      EXPECT_GT(nestedEnabled, 0);
      EXPECT_GT(ownDisabled, 0);
    }
    Page().FireEvent("Apply");
    Advance(3000);
    ASSERT_FALSE(form->Busy().IsBusy());
    const auto after = ControlStates(*form);
    for (const auto& [w, state] : before) {
      const auto it = after.find(w);
      if (it == after.end()) continue;  // a control the page dropped meanwhile
      EXPECT_EQ(it->second, state) << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
  }
}

}  // namespace
}  // namespace orvik::test
