#pragma once
// The controls that pages ask the main window for at run time: popup menus,
// list boxes, edits, centred edits, timers and colour panel sets. Each kind has
// a table of at most RUNTIME_CONTROL_MAX controls with the callbacks registered
// for them; every event of such a control finds its callbacks by looking the
// control up in its table.
//
// Every factory takes the place where the reference is kept. A reference that
// is already set, or a full table, creates nothing; the result says whether
// the control exists afterwards. The owner frees the control (a null owner
// means the main window); the reference then turns null by itself.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>

#include "ui/runtime/center_edit.h"
#include "ui/runtime/control_table.h"
#include "ui/runtime/runtime_timer.h"

class QAbstractScrollArea;
class QLineEdit;
class QListWidget;
class QMenu;
class QWidget;

namespace orvik {

class Clock;
class TSkinColorPanel;
class TSkinColorTrackBar;

// Lays the skinned scroll bars over a list box's own.
using ScrollBarSkinner = std::function<void(QAbstractScrollArea*)>;
using ListClickHandler = std::function<void(QListWidget* list)>;
using EditChangeHandler = std::function<void(QLineEdit* edit)>;
// A typed character before it reaches the text; setting key to QChar() drops it.
using EditKeyHandler = std::function<void(QLineEdit* edit, QChar& key)>;
using TimerTickHandler = std::function<void(TRuntimeTimer* timer)>;
// sender is the panel or the track bar; colour is the set's colour (see Color()).
using ColorChangeHandler = std::function<void(QWidget* sender, const QColor& color)>;
// channel: 0 red, 1 green, 2 blue. The edit's text is already corrected.
using ChannelEditHandler = std::function<void(TCenterEdit* edit, int channel)>;

// A colour panel with its brightness track bar and the red, green and blue edits.
struct ColorPanelSet {
  QPointer<TSkinColorPanel> panel;
  QPointer<TSkinColorTrackBar> trackBar;
  std::array<QPointer<TCenterEdit>, 3> edits;

  bool IsSet() const { return !panel.isNull(); }
  // The panel's hue and saturation at the track bar's brightness.
  QColor Color() const;
};

class RuntimeControlPools : public QObject {
  Q_OBJECT
 public:
  RuntimeControlPools(QWidget& mainWindow, Clock& clock, ScrollBarSkinner skinScrollBars = {});
  ~RuntimeControlPools() override;

  // The factories are the pools' whole interface for pages that make
  // controls at run time. The centred edits, the timer and the colour-panel
  // set have no caller in this program today (its pages use the skinned
  // number boxes, the clock's timers and their own colour controls); they are
  // kept, with their tests, as part of that interface.
  bool CreatePopupMenu(QPointer<QMenu>& ref, QWidget* owner = nullptr);
  bool CreateListBox(QPointer<QListWidget>& ref, const QFont& font, QWidget* owner = nullptr,
                     ListClickHandler onClick = {});
  bool CreateEdit(QPointer<QLineEdit>& ref, const QFont& font, bool readOnly, int maxLength,
                  QWidget* owner = nullptr, EditChangeHandler onChange = {}, EditKeyHandler onKey = {});
  // In the main window's font.
  bool CreateCenterEdit(QPointer<TCenterEdit>& ref, bool readOnly, int maxLength, QWidget* owner = nullptr,
                        EditChangeHandler onChange = {}, EditKeyHandler onKey = {});
  // Digits only, at most three.
  bool CreateNumericCenterEdit(QPointer<TCenterEdit>& ref, bool readOnly, QWidget* owner = nullptr,
                               EditChangeHandler onChange = {}, EditKeyHandler onKey = {});
  bool CreateTimer(QPointer<TRuntimeTimer>& ref, std::uint32_t intervalMs, bool enabled,
                   QObject* owner = nullptr, TimerTickHandler onTick = {});
  bool CreateColorPanelSet(ColorPanelSet& ref, QWidget* owner = nullptr, ColorChangeHandler onColor = {},
                           ChannelEditHandler onEdit = {});

  // Live controls per kind (diagnostics and tests).
  int MenuCount() const { return menus_.LiveCount(); }
  int ListBoxCount() const { return lists_.LiveCount(); }
  int EditCount() const { return edits_.LiveCount(); }
  int CenterEditCount() const { return centerEdits_.LiveCount(); }
  int TimerCount() const { return timers_.LiveCount(); }
  int ColorPanelSetCount() const { return colorSets_.LiveCount(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  template <class Control>
  struct Entry {
    QPointer<Control> control;
    bool Alive() const { return !control.isNull(); }
    bool Holds(const QObject* o) const { return control.data() == o; }
  };
  struct MenuEntry : Entry<QMenu> {};
  struct ListEntry : Entry<QListWidget> {
    ListClickHandler onClick;
  };
  struct EditEntry : Entry<QLineEdit> {
    EditChangeHandler onChange;
    EditKeyHandler onKey;
  };
  struct TimerEntry : Entry<TRuntimeTimer> {
    TimerTickHandler onTick;
  };
  struct ColorSetEntry {
    ColorPanelSet set;
    ColorChangeHandler onColor;
    ChannelEditHandler onEdit;
    bool Alive() const { return set.IsSet(); }
    bool Holds(const QObject* o) const;
  };

  QWidget* OwnerOr(QWidget* owner) const;
  void SetUpEdit(QLineEdit* edit, ControlTable<EditEntry>& table, EditEntry& entry, bool readOnly,
                 int maxLength);
  bool AddCenterEdit(QPointer<TCenterEdit>& ref, bool numeric, bool readOnly, int maxLength, QWidget* owner,
                     EditChangeHandler onChange, EditKeyHandler onKey);
  bool FilterKey(QLineEdit* edit, QKeyEvent* event);
  void BuildColorSet(ColorSetEntry& entry, QWidget* owner);
  void ColorChanged(QWidget* sender);
  void ChannelEdited(TCenterEdit* edit);

  QWidget& mainWindow_;
  Clock& clock_;
  ScrollBarSkinner skinScrollBars_;
  ControlTable<MenuEntry> menus_;
  ControlTable<ListEntry> lists_;
  ControlTable<EditEntry> edits_;
  ControlTable<EditEntry> centerEdits_;
  ControlTable<TimerEntry> timers_;
  ControlTable<ColorSetEntry> colorSets_;
};

}  // namespace orvik
