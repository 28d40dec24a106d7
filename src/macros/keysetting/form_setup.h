#pragma once
// TFormSetup: the window of the key-setting dialog. It is built from
// "skin_KeySetting.ini" with its tab pages ("skin_BasicFunc.ini",
// "skin_AdvFunc.ini", then the Macro, Keys, Repeat, Device and Program pages)
// in its "Page Posi" area, and edits a copy of a button's slot and of the
// button's launch path and text. One window serves the whole program (its
// owner hands it to those who open it), and one dialog at a time.
#include <QPointer>
#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bindings/button_slot.h"
#include "macros/keysetting/core/key_setting_state.h"
#include "skin/skinned_modal.h"

class QListWidget;
class QLineEdit;
class QSpinBox;

namespace orvik {

class TSkin;
class TSkinImage;
class FunctionListDelegate;
class KeyCaptureEdit;
struct TSkinButton;

inline constexpr int KEY_SETTING_CONFIRMED = 1;
inline constexpr int KEY_SETTING_CANCELLED = 2;

// Sets the macro manager up on a host page for a slot; answers what
// RunKeyFunctionDialog answers for kind 3.
using MacroPageSetup = std::function<int(ButtonSlot& slot, TSkin& hostPage)>;

class TFormSetup final : public TSkinnedModal {
  Q_OBJECT
 public:
  // Shows the form modally and answers its result. The default runs exec();
  // tests put in one that drives the open dialog and answers result().
  using ExecRunner = std::function<int(TFormSetup&)>;

  // skinFolder: where the skin files are; anchor: the window the dialog is
  // centred on (the main window).
  TFormSetup(QString skinFolder, QWidget* anchor);
  ~TFormSetup() override;

  // Switches the desktop key capture on or off (the dialog only ever turns
  // it off). Empty: nothing to switch.
  void SetKeyCapture(std::function<void(bool on)> keyCapture) { keyCapture_ = std::move(keyCapture); }
  void SetExecRunner(ExecRunner runner) { runner_ = std::move(runner); }
  // The macro store the Macro tab offers (read at each opening).
  void SetMacroStoreFile(std::filesystem::path file) { macroStoreFile_ = std::move(file); }
  // Asks for a program to launch; empty: none chosen. The default is a file dialog.
  void SetProgramChooser(std::function<QString(QWidget* parent)> chooser) { chooser_ = std::move(chooser); }
  // What RunKeyFunctionDialog runs for the macro page (kind 3); empty: nothing.
  void SetMacroPageSetup(MacroPageSetup setup) { macroPage_ = std::move(setup); }
  const MacroPageSetup& MacroPage() const { return macroPage_; }

  // The key-setting dialog on a copy of slot: 1 when the user confirmed (slot
  // replaced by the edited copy), else 2. 2 at once when the skin cannot be
  // built or a dialog is already open. mainWindow, when given, is the window
  // to centre on instead of the anchor. texts, when given, are the button's
  // launch path and text, replaced together with the slot.
  int RunKeySetting(ButtonSlot& slot, const ButtonFunction* defaultFunction, QWidget* mainWindow,
                    ButtonTexts* texts = nullptr);

  // Frees the pages of an earlier dialog (and turns key capture off).
  void FreePages();
  void KeyCaptureOff();

  bool IsShowingDialog() const { return IsRunning(); }
  TSkin* TabPage(int tab) const;
  QListWidget* FunctionList(int tab) const;
  KeyCaptureEdit* KeyCapture(int tab) const;
  QSpinBox* RepeatCountEdit() const { return countEdit_; }
  QSpinBox* RepeatSpeedEdit() const { return speedEdit_; }
  QLineEdit* ProgramEdit() const { return programEdit_; }
  const KeySettingState& State() const { return state_; }

  void done(int result) override;
  // The window the dialog belongs to closes (or its mouse went away): the
  // dialog and any file dialog of its own close as cancelled, so nothing is
  // confirmed into a profile that has been reloaded meanwhile.
  void CloseWithOwner();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool BuildPages();
  void StylePage();
  void FillLists();
  void ShowTabs();
  void FocusShownTab();
  void PlaceOn(QWidget* mainWindow);
  void FrameEvent(TSkin& page, TSkinButton& button);
  void OkClick();
  void DefaultClick();
  void TabClick(int tab);
  void DisableKeyClick();
  void FunctionListClick(int tab, int line);
  // The tabs beyond the two lists (form_setup_tabs.cpp).
  void MakeControls();
  void CreateTabControls();
  void FillChoiceLists();
  void LoadMacros();
  void StyleTabPages();
  void ShowTabControls(int tab, TSkin& page);
  void ShowChoiceState();
  void CombinationCaptured(const KeyCombination& combination);
  void RepeatChanged();
  void ProgramTextChanged();
  void BrowseClick();
  void TabPageEvent(TSkin& page, TSkinButton& button);

  QPointer<QWidget> anchor_;
  std::array<std::unique_ptr<TSkin>, KEY_TAB_COUNT> tabPages_;
  // TntListBoxBasicFunc and TntListBoxAdvFunc.
  bool controlsMade_ = false;
  std::array<QListWidget*, KEY_TAB_COUNT> lists_{};
  std::array<FunctionListDelegate*, KEY_TAB_COUNT> delegates_{};
  std::array<KeyCaptureEdit*, KEY_TAB_COUNT> captures_{};
  QSpinBox* countEdit_ = nullptr;
  QSpinBox* speedEdit_ = nullptr;
  QLineEdit* programEdit_ = nullptr;
  std::filesystem::path macroStoreFile_;
  std::vector<ButtonSlot> macros_;
  std::uint16_t repeatKey_ = 0;  // the key the Repeat tab repeats
  QString hint_;                 // why the last key was refused
  std::function<QString(QWidget*)> chooser_;
  KeySettingState state_;
  std::function<void(bool)> keyCapture_;
  ExecRunner runner_;
  MacroPageSetup macroPage_;
  bool filling_ = false;
};

}  // namespace orvik
