#include "skin/skin_accessible_kinds.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "skin/skin.h"
#include "skin/skin_image.h"

namespace orvik {

namespace {

bool Is(const QString& action, const QString& name) { return action == name; }

}  // namespace

// --- Every kind ---

QWindow* TSkinButtonAccessible::window() const {
  const TSkinImage* image = page_.Image();
  return image ? image->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TSkinButtonAccessible::parent() const {
  return QAccessible::queryAccessibleInterface(page_.Image());
}

QString TSkinButtonAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name:
      return AccessibleNameOf(page_, button_);
    case QAccessible::Description:
      return AccessibleDescriptionOf(page_, button_);
    case QAccessible::Value:
      return ValueText();
    default:
      return {};
  }
}

QRect TSkinButtonAccessible::rect() const {
  const TSkinImage* image = page_.Image();
  if (!image) return {};
  const SkinRect r = button_.fileRect;
  return {image->mapToGlobal(QPoint(r.left, r.top)), QSize(r.Width(), r.Height())};
}

QAccessible::State TSkinButtonAccessible::state() const {
  QAccessible::State s;
  const TSkinImage* image = page_.Image();
  const bool shown = image && image->isVisible() && button_.visible;
  s.invisible = !shown;
  s.offscreen = !shown;
  s.disabled = !button_.IsActive();
  s.focusable = page_.IsTabStop(button_);
  s.focused = s.focusable && page_.FocusedButton() == &button_ && image && image->hasFocus();
  s.pressed = button_.main.pressed && button_.main.hot;
  s.hotTracked = button_.main.hot;
  return s;
}

void* TSkinButtonAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

QStringList TSkinButtonAccessible::actionNames() const {
  if (!button_.IsActive()) return {};
  QStringList names{pressAction()};
  if (page_.IsTabStop(button_)) names << setFocusAction();
  return names;
}

// After the reader has its answer: a press may open a dialog that runs
// until the user closes it, and the reader would wait for its answer so long.
void TSkinButtonAccessible::Press() {
  TSkinImage* image = page_.Image();
  if (!image) return;
  QMetaObject::invokeMethod(
      image,
      [image = QPointer<TSkinImage>(image), page = &page_, button = &button_] {
        if (!image || image->Page() != page) return;  // the page went away meanwhile
        for (const auto& b : page->Buttons()) {
          if (b.get() != button) continue;
          if (page->IsTabStop(*button)) page->SetFocusedButton(button);
          page->UseButton(*button);
          return;
        }
      },
      Qt::QueuedConnection);
}

void TSkinButtonAccessible::doAction(const QString& action) {
  if (!button_.IsActive()) return;
  if (Is(action, pressAction())) Press();
  if (Is(action, setFocusAction()) && page_.IsTabStop(button_)) {
    if (TSkinImage* image = page_.Image()) image->setFocus(Qt::OtherFocusReason);
    page_.SetFocusedButton(&button_);
  }
}

void TSkinButtonAccessible::Notify() {
  const Seen now{text(QAccessible::Name), text(QAccessible::Description), state(), Value()};
  if (!seenOnce_) {
    seenOnce_ = true;
    seen_ = now;
    return;
  }
  if (now.name != seen_.name) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    TellReader(event);
  }
  if (now.description != seen_.description) {
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    TellReader(event);
  }
  QAccessible::State changed;
  changed.checked = now.state.checked != seen_.state.checked;
  changed.disabled = now.state.disabled != seen_.state.disabled;
  changed.invisible = now.state.invisible != seen_.state.invisible;
  changed.focusable = now.state.focusable != seen_.state.focusable;
  changed.pressed = now.state.pressed != seen_.state.pressed;
  if (changed.checked || changed.disabled || changed.invisible || changed.focusable || changed.pressed) {
    QAccessibleStateChangeEvent event(this, changed);
    TellReader(event);
  }
  if (now.value != seen_.value) {
    QAccessibleValueChangeEvent event(this, now.value);
    TellReader(event);
  }
  seen_ = now;
}

// --- Push buttons ---

QAccessible::Role TSkinPushAccessible::role() const {
  if (button_.kind == TSkinButtonKind::ColorWheel) return QAccessible::ColorChooser;
  return QAccessible::Button;
}

// --- Check boxes, radio buttons, page tabs ---

QAccessible::Role TSkinCheckAccessible::role() const {
  if (AccessibleRoleOf(page_, button_) == TSkinRole::PageTab) return QAccessible::PageTab;
  return button_.radioGroup >= 0 ? QAccessible::RadioButton : QAccessible::CheckBox;
}

QAccessible::State TSkinCheckAccessible::state() const {
  QAccessible::State s = TSkinButtonAccessible::state();
  s.checkable = true;
  s.checked = button_.checked;
  s.selected = button_.checked && role() == QAccessible::PageTab;
  s.selectable = role() == QAccessible::PageTab;
  return s;
}

QStringList TSkinCheckAccessible::actionNames() const {
  QStringList names = TSkinButtonAccessible::actionNames();
  if (!names.isEmpty()) names.insert(1, toggleAction());
  return names;
}

// A radio button or tab that is on stays on, as a click leaves it.
void TSkinCheckAccessible::doAction(const QString& action) {
  if (Is(action, toggleAction()) && button_.IsActive()) {
    Press();
    return;
  }
  TSkinButtonAccessible::doAction(action);
}

// --- Labels and pictures ---

QAccessible::State TSkinLabelAccessible::state() const {
  QAccessible::State s = TSkinButtonAccessible::state();
  s.focusable = false;
  s.focused = false;
  s.disabled = false;  // a label's "inactive" only means it takes no clicks
  s.readOnly = true;
  return s;
}

// --- Values ---

void* TSkinValueAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return TSkinButtonAccessible::interface_cast(type);
}

int TSkinNumberAccessible::Value() const { return AccessibleValueOf(page_, button_, button_.upDownValue); }
// What the box shows (its own text, such as "800"), else its number.
QString TSkinNumberAccessible::ValueText() const {
  return button_.caption.isEmpty() ? QString::number(Value()) : button_.caption;
}
int TSkinNumberAccessible::Minimum() const { return AccessibleValueOf(page_, button_, button_.upDownMin); }
int TSkinNumberAccessible::Maximum() const { return AccessibleValueOf(page_, button_, button_.upDownMax); }
int TSkinNumberAccessible::Step() const { return AccessibleStepOf(page_, button_); }

void TSkinNumberAccessible::SetValue(int value) {
  if (!button_.IsActive()) return;
  page_.StepButton(button_, ButtonValueOf(page_, button_, value) - button_.upDownValue);
}

QStringList TSkinNumberAccessible::actionNames() const {
  if (!button_.IsActive()) return {};
  return {increaseAction(), decreaseAction(), pressAction(), setFocusAction()};
}

void TSkinNumberAccessible::doAction(const QString& action) {
  if (!button_.IsActive()) return;
  if (Is(action, increaseAction())) page_.StepButton(button_, 1);
  if (Is(action, decreaseAction())) page_.StepButton(button_, -1);
  TSkinButtonAccessible::doAction(action);
}

int TSkinSliderAccessible::Value() const { return button_.sliderPosition; }
int TSkinSliderAccessible::Minimum() const { return button_.sliderMin; }
int TSkinSliderAccessible::Maximum() const { return button_.sliderMax; }

void TSkinSliderAccessible::SetValue(int value) {
  if (!button_.IsActive()) return;
  page_.StepButton(button_, value - button_.sliderPosition);
}

QStringList TSkinSliderAccessible::actionNames() const {
  if (!button_.IsActive()) return {};
  return {increaseAction(), decreaseAction(), setFocusAction()};
}

void TSkinSliderAccessible::doAction(const QString& action) {
  if (!button_.IsActive()) return;
  if (Is(action, increaseAction())) page_.StepButton(button_, 1);
  if (Is(action, decreaseAction())) page_.StepButton(button_, -1);
  if (Is(action, setFocusAction())) TSkinButtonAccessible::doAction(action);
}

QAccessible::State TSkinProgressAccessible::state() const {
  QAccessible::State s = TSkinButtonAccessible::state();
  s.focusable = false;
  s.readOnly = true;
  return s;
}
int TSkinProgressAccessible::Value() const { return button_.progressValue; }
int TSkinProgressAccessible::Minimum() const { return button_.progressMin; }
int TSkinProgressAccessible::Maximum() const { return button_.progressMax; }
QString TSkinProgressAccessible::ValueText() const {
  const int span = button_.progressMax - button_.progressMin;
  if (span <= 0 || button_.progressValue < button_.progressMin) return QStringLiteral("0%");
  return QString::number((button_.progressValue - button_.progressMin) * 100 / span) + '%';
}

std::unique_ptr<TSkinButtonAccessible> MakeButtonAccessible(TSkin& page, TSkinButton& button) {
  switch (AccessibleRoleOf(page, button)) {
    case TSkinRole::StaticText:
      return std::make_unique<TSkinLabelAccessible>(page, button, QAccessible::StaticText);
    case TSkinRole::Picture:
      return std::make_unique<TSkinLabelAccessible>(page, button, QAccessible::Graphic);
    default:
      break;
  }
  switch (button.kind) {
    case TSkinButtonKind::Check:
      return std::make_unique<TSkinCheckAccessible>(page, button);
    case TSkinButtonKind::UpDown:
      return std::make_unique<TSkinNumberAccessible>(page, button);
    case TSkinButtonKind::Slider:
      return std::make_unique<TSkinSliderAccessible>(page, button);
    case TSkinButtonKind::Progress:
      return std::make_unique<TSkinProgressAccessible>(page, button);
    case TSkinButtonKind::Picture:
      return std::make_unique<TSkinLabelAccessible>(page, button, QAccessible::Graphic);
    default:
      return std::make_unique<TSkinPushAccessible>(page, button);
  }
}

}  // namespace orvik
