/*
 * Builds the controls pages ask for and routes their events back to the callbacks registered with
 * them. A factory claims a table entry, creates the control under its owner, stores control and
 * callbacks in the entry and hands the pointer out through ref. The connected lambdas keep only
 * the raw control and look its entry up again at each event. Typed characters take a separate
 * path: the event filter passes key presses to FilterKey, where a handler can drop or replace a
 * character before the edit inserts it.
 */
#include "ui/runtime/runtime_control_pools.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>

#include "ui/runtime/core/channel_text.h"

namespace orvik {

// The main window and the clock are held by reference, so both must stay alive as long as controls
// are created here.
RuntimeControlPools::RuntimeControlPools(QWidget& mainWindow, Clock& clock, ScrollBarSkinner skinScrollBars)
    : mainWindow_(mainWindow), clock_(clock), skinScrollBars_(std::move(skinScrollBars)) {}

// Frees no controls, since those belong to their owners; the signal connections end with this
// object because it is their receiver.
RuntimeControlPools::~RuntimeControlPools() = default;

QWidget* RuntimeControlPools::OwnerOr(QWidget* owner) const { return owner ? owner : &mainWindow_; }

bool RuntimeControlPools::CreatePopupMenu(QPointer<QMenu>& ref, QWidget* owner) {
  // ref reads as null again once its control is destroyed, so a page can repeat the call and get a
  // new one.
  if (ref) return true;
  MenuEntry* entry = menus_.Add();
  // The entry is claimed before the widget is built, so a full table leaves no widget without an
  // entry behind.
  if (!entry) return false;
  // QMenu gives no item a mnemonic by itself, so captions stay as written.
  entry->control = new QMenu(OwnerOr(owner));
  ref = entry->control;
  return true;
}

bool RuntimeControlPools::CreateListBox(QPointer<QListWidget>& ref, const QFont& font, QWidget* owner,
                                        ListClickHandler onClick) {
  if (ref) return true;
  ListEntry* entry = lists_.Add();
  if (!entry) return false;
  auto* list = new QListWidget(OwnerOr(owner));
  list->setVisible(false);
  list->setFrameShape(QFrame::NoFrame);
  list->setFont(font);
  list->setCursor(Qt::PointingHandCursor);
  entry->control = list;
  entry->onClick = std::move(onClick);
  connect(list, &QListWidget::clicked, this, [this, list] {
    const ListEntry* e = lists_.Find(list);
    if (!e || !e->onClick) return;
    const ListClickHandler handler = e->onClick;  // the handler may free the list
    handler(list);
  });
  // The skinner is optional, and calling an empty std::function would throw.
  if (skinScrollBars_) skinScrollBars_(list);
  ref = list;
  return true;
}

// Shared by both edit tables. The lambda keeps table by reference beyond this call, so it must be
// a table that lives as long as the connection, such as a member of this object.
void RuntimeControlPools::SetUpEdit(QLineEdit* edit, ControlTable<EditEntry>& table, EditEntry& entry,
                                    bool readOnly, int maxLength) {
  edit->setVisible(false);
  edit->setFrame(false);
  edit->setReadOnly(readOnly);
  // With 0 or a negative length the edit keeps the default limit of QLineEdit.
  if (maxLength > 0) edit->setMaxLength(maxLength);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  edit->installEventFilter(this);
  entry.control = edit;
  // textChanged also fires when code calls setText, so onChange hears of those changes as well as
  // typing.
  connect(edit, &QLineEdit::textChanged, this, [&table, edit] {
    const EditEntry* e = table.Find(edit);
    if (!e || !e->onChange) return;
    const EditChangeHandler handler = e->onChange;
    handler(edit);
  });
}

bool RuntimeControlPools::CreateEdit(QPointer<QLineEdit>& ref, const QFont& font, bool readOnly,
                                     int maxLength, QWidget* owner, EditChangeHandler onChange,
                                     EditKeyHandler onKey) {
  if (ref) return true;
  EditEntry* entry = edits_.Add();
  if (!entry) return false;
  auto* edit = new QLineEdit(OwnerOr(owner));
  edit->setFont(font);
  entry->onChange = std::move(onChange);
  entry->onKey = std::move(onKey);
  SetUpEdit(edit, edits_, *entry, readOnly, maxLength);
  ref = edit;
  return true;
}

bool RuntimeControlPools::AddCenterEdit(QPointer<TCenterEdit>& ref, bool numeric, bool readOnly,
                                        int maxLength, QWidget* owner, EditChangeHandler onChange,
                                        EditKeyHandler onKey) {
  if (ref) return true;
  EditEntry* entry = centerEdits_.Add();
  if (!entry) return false;
  auto* edit = new TCenterEdit(OwnerOr(owner), numeric);
  edit->setFont(mainWindow_.font());
  entry->onChange = std::move(onChange);
  entry->onKey = std::move(onKey);
  // A numeric edit ignores the caller's maxLength and takes the three-digit limit.
  SetUpEdit(edit, centerEdits_, *entry, readOnly, numeric ? NUMERIC_EDIT_MAX_LENGTH : maxLength);
  ref = edit;
  return true;
}

bool RuntimeControlPools::CreateCenterEdit(QPointer<TCenterEdit>& ref, bool readOnly, int maxLength,
                                           QWidget* owner, EditChangeHandler onChange, EditKeyHandler onKey) {
  return AddCenterEdit(ref, false, readOnly, maxLength, owner, std::move(onChange), std::move(onKey));
}

bool RuntimeControlPools::CreateNumericCenterEdit(QPointer<TCenterEdit>& ref, bool readOnly, QWidget* owner,
                                                  EditChangeHandler onChange, EditKeyHandler onKey) {
  return AddCenterEdit(ref, true, readOnly, NUMERIC_EDIT_MAX_LENGTH, owner, std::move(onChange),
                       std::move(onKey));
}

bool RuntimeControlPools::CreateTimer(QPointer<TRuntimeTimer>& ref, std::uint32_t intervalMs, bool enabled,
                                      QObject* owner, TimerTickHandler onTick) {
  if (ref) return true;
  TimerEntry* entry = timers_.Add();
  if (!entry) return false;
  // The owner may be any QObject, not just a widget, so OwnerOr does not fit here.
  auto* timer = new TRuntimeTimer(clock_, owner ? owner : &mainWindow_);
  entry->control = timer;
  entry->onTick = std::move(onTick);
  connect(timer, &TRuntimeTimer::tick, this, [this, timer] {
    const TimerEntry* e = timers_.Find(timer);
    if (!e || !e->onTick) return;
    const TimerTickHandler handler = e->onTick;
    handler(timer);
  });
  // A new timer is disabled, so this only stores the interval; enabling it first would start it
  // with the default 1000 ms and then restart it.
  timer->SetInterval(intervalMs);
  timer->SetEnabled(enabled);
  ref = timer;
  return true;
}

bool RuntimeControlPools::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (auto* edit = qobject_cast<QLineEdit*>(watched))
      return FilterKey(edit, static_cast<QKeyEvent*>(event));
  }
  return QObject::eventFilter(watched, event);
}

// Offers a typed character to the edit's key handler before the edit sees it.
// true: the key is used up here.
bool RuntimeControlPools::FilterKey(QLineEdit* edit, QKeyEvent* event) {
  const QString text = event->text();
  // Keys without text, such as the arrows, and text of several UTF-16 units go straight to the
  // edit.
  if (text.size() != 1) return false;
  EditEntry* e = edits_.Find(edit);
  if (!e) e = centerEdits_.Find(edit);
  if (!e || !e->onKey) return false;
  QChar key = text.front();
  // A numeric edit drops the character anyway; the handler never sees it.
  if (auto* center = qobject_cast<TCenterEdit*>(edit); center && !center->AcceptsChar(key)) return false;
  const EditKeyHandler handler = e->onKey;
  handler(edit, key);
  // If the handler leaves 'a' alone, the edit inserts it itself. If it turns 'a' into 'A', the 'A'
  // is inserted here and true keeps the 'a' from following it. A replacement that is not printable
  // just drops the key.
  if (key.isNull()) return true;
  if (key == text.front()) return false;
  // The handler typed another character in its place.
  if (key.isPrint() && !edit->isReadOnly()) edit->insert(QString(key));
  return true;
}

}  // namespace orvik
