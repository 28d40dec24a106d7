#include "ui/main/busy_mode.h"

#include <QGuiApplication>

namespace orvik {
namespace {

// Controls whose enabled state busy mode remembers; any beyond are simply
// disabled and enabled again.
constexpr std::size_t kRememberedControls = 8192;

}  // namespace

BusyMode::BusyMode(QWidget& window, std::function<QWidget*()> spared, std::function<void(bool busy)> changed)
    : window_(window), spared_(std::move(spared)), changed_(std::move(changed)) {}

QList<QWidget*> BusyMode::Controls() const {
  QWidget* spared = spared_ ? spared_() : nullptr;
  QList<QWidget*> controls = window_.findChildren<QWidget*>();
  if (spared) controls.removeIf([spared](QWidget* w) { return w == spared || spared->isAncestorOf(w); });
  return controls;
}

void BusyMode::SetInteractive(bool interactive) {
  if (!interactive) {
    if (depth_++ > 0) return;
    window_.setCursor(Qt::WaitCursor);
    if (changed_) changed_(true);
    states_.clear();
    const QList<QWidget*> controls = Controls();
    // A control's own state, not isEnabled(): once its parent is disabled a
    // nested control reads as disabled whatever it was, and would stay so.
    for (QWidget* w : controls)
      if (states_.size() < kRememberedControls)
        states_.emplace_back(w, !w->testAttribute(Qt::WA_ForceDisabled));
    for (QWidget* w : controls) w->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    return;
  }
  if (depth_ == 0 || --depth_ > 0) return;
  const QList<QWidget*> controls = Controls();
  for (QWidget* w : controls) w->setEnabled(true);
  for (auto& [w, enabled] : states_)
    if (w) w->setEnabled(enabled);
  states_.clear();
  window_.unsetCursor();
  QGuiApplication::restoreOverrideCursor();
  if (changed_) changed_(false);
}

}  // namespace orvik
