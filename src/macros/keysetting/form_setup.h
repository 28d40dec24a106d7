#pragma once
// TFormSetup: the window of the key-setting dialog. It is built from
// "skin_KeySetting.ini" with the tab pages "skin_BasicFunc.ini" and
// "skin_AdvFunc.ini" in its "Page Posi" area, and edits a copy of a button's
// slot. One window serves the whole program, and one dialog at a time.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "macros/core/button_slot.h"
#include "macros/keysetting/core/key_setting_state.h"

class QListWidget;

namespace orvik {

class TSkin;
class TSkinImage;
class FunctionListDelegate;
struct TSkinButton;

inline constexpr int KEY_SETTING_CONFIRMED = 1;
inline constexpr int KEY_SETTING_CANCELLED = 2;

class TFormSetup final : public QDialog {
  Q_OBJECT
 public:
  // Shows the form modally and answers its result. The default runs exec();
  // tests put in one that drives the open dialog and answers result().
  using ExecRunner = std::function<int(TFormSetup&)>;

  // skinFolder: where the skin files are; anchor: the window the dialog is
  // centred on (the main window). The form made last is the program's form.
  TFormSetup(QString skinFolder, QWidget* anchor);
  ~TFormSetup() override;

  static TFormSetup* Instance();

  // Switches the desktop key capture on or off (the dialog only ever turns
  // it off). Empty: nothing to switch.
  void SetKeyCapture(std::function<void(bool on)> keyCapture) { keyCapture_ = std::move(keyCapture); }
  void SetExecRunner(ExecRunner runner) { runner_ = std::move(runner); }

  // The key-setting dialog on a copy of slot: 1 when the user confirmed (slot
  // replaced by the edited copy), else 2. 2 at once when the skin cannot be
  // built or a dialog is already open. mainWindow, when given, is the window
  // to centre on instead of the anchor.
  int RunKeySetting(ButtonSlot& slot, const ButtonFunction* defaultFunction, QWidget* mainWindow);

  // Frees the pages of an earlier dialog (and turns key capture off).
  void FreePages();
  void KeyCaptureOff();

  bool IsShowingDialog() const { return running_; }
  TSkin* Page() const { return page_.get(); }
  TSkin* TabPage(int tab) const;
  QListWidget* FunctionList(int tab) const;
  const KeySettingState& State() const { return state_; }

  void done(int result) override;

 private:
  bool BuildPages();
  void StylePage();
  void FillLists();
  void ShowTabs();
  void PlaceOn(QWidget* mainWindow);
  void FrameEvent(TSkin& page, TSkinButton& button);
  void OkClick();
  void DefaultClick();
  void TabClick(int tab);
  void DisableKeyClick();
  void FunctionListClick(int tab, int line);

  QString skinFolder_;
  QPointer<QWidget> anchor_;
  TSkinImage* image_ = nullptr;
  std::unique_ptr<TSkin> page_;
  std::array<std::unique_ptr<TSkin>, KEY_TAB_COUNT> tabPages_;
  // TntListBoxBasicFunc and TntListBoxAdvFunc.
  std::array<QListWidget*, KEY_TAB_COUNT> lists_{};
  std::array<FunctionListDelegate*, KEY_TAB_COUNT> delegates_{};
  KeySettingState state_;
  std::function<void(bool)> keyCapture_;
  ExecRunner runner_;
  bool running_ = false;
  bool filling_ = false;
};

}  // namespace orvik
