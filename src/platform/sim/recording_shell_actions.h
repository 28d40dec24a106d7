#pragma once
// Shell actions for tests and --simulate: nothing is opened, started or typed;
// every request is recorded in order.
#include <string>
#include <vector>

#include "seams/shell_actions.h"

namespace orvik {

class RecordingShellActions final : public ShellActions {
 public:
  struct Action {
    enum class Kind { Open, Launch, Type } What;
    std::u16string Text;
    bool operator==(const Action&) const = default;
  };

  bool Open(const std::u16string& target) override { return Record(Action::Kind::Open, target); }
  bool Launch(const std::u16string& path) override { return Record(Action::Kind::Launch, path); }
  bool TypeText(const std::u16string& text) override { return Record(Action::Kind::Type, text); }
  bool FocusedWindowTakesText() override { return focusTakesText; }

  std::vector<Action> actions;
  bool succeed = true;         // the answer every request gets
  bool focusTakesText = true;  // false plays a native Wayland window in front

 private:
  bool Record(Action::Kind kind, const std::u16string& text) {
    actions.push_back({kind, text});
    return succeed;
  }
};

}  // namespace orvik
