#pragma once
// Opening the key-setting dialog for one mouse button of the shown profile.
#include <QPointer>
#include <filesystem>
#include <functional>
#include <string>

#include "models/q48317/q48317_page_view.h"

class QWidget;

namespace orvik {

class TClassDevice;
class TFormSetup;
struct ButtonFunction;
struct ButtonSlot;

inline constexpr int KEY_DIALOG_OK = 1;

// Runs the key-setting dialog on slot (a working copy) with the button's
// factory function and copies of its launch path and text; answers 1 when
// the user confirmed, 2 otherwise.
using KeyDialogRunner = std::function<int(ButtonSlot& slot, const ButtonFunction* defaultFunction,
                                          std::u16string& launchPath, std::u16string& sendText)>;

// The dialog edits a copy of the button's whole slot, launch path and text;
// only Ok stores the copies in the shown profile. True only on Ok.
bool EditButtonFunction(TClassDevice& device, int button, const KeyDialogRunner& run);

// The pages' button editor: the key-setting dialog it is handed (its owner
// keeps it and closes it), centred on the main window, with the macros of the
// store file in configFolder on its Macro tab (the folder is read at each
// opening: start-up settles it after the windows are made).
class KeySettingButtonEditor final : public ButtonEditor {
 public:
  KeySettingButtonEditor(TFormSetup& dialog, QWidget* mainWindow, const std::filesystem::path& configFolder);

  bool EditButtonFunction(TClassDevice& device, int button) override;
  TFormSetup& Dialog() const { return dialog_; }

 private:
  TFormSetup& dialog_;
  QPointer<QWidget> mainWindow_;
  const std::filesystem::path& configFolder_;
};

}  // namespace orvik
