#pragma once
// Busy mode around long writes to the mouse: the window's controls are
// disabled (each gets its own state back afterwards) and the pointer is the
// hourglass. Calls nest; only the first switch to busy and the matching last
// switch back act.
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace orvik {

class BusyMode {
 public:
  // spared: a widget of the window that stays usable with what it holds (the
  // tray's menu, which disables its own writing entries). changed: busy mode
  // begins (true, before the controls go) or ends (false, after they are
  // back), for what the window switches with it.
  BusyMode(QWidget& window, std::function<QWidget*()> spared, std::function<void(bool busy)> changed);

  void SetInteractive(bool interactive);
  bool IsBusy() const { return depth_ > 0; }
  // What busy mode disables.
  QList<QWidget*> Controls() const;

 private:
  QWidget& window_;
  std::function<QWidget*()> spared_;
  std::function<void(bool)> changed_;
  int depth_ = 0;
  std::vector<std::pair<QPointer<QWidget>, bool>> states_;
};

}  // namespace orvik
