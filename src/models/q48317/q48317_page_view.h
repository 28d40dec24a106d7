#pragma once
// What the mouse model knows of its pages: the hooks the main window fills
// in for them, the refreshes the model calls when the mouse or its files
// change, and the maker that builds them. The pages themselves (skinned,
// Qt Widgets) live in their own library; a model without windows, as
// orvikctl's, has no maker and no pages, and links none of it.
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "models/q48317/q48317_page_tables.h"

class QWidget;

namespace orvik {

class TClassDevice;
class TClassDeviceQ48317;
class TFormHint;

// Edits one button of a device: the page that was clicked hands its own
// device and the button, the editor opens the key-setting dialog on a copy and
// stores the result in the device's shown profile.
class ButtonEditor {
 public:
  virtual ~ButtonEditor() = default;
  // button 0..15; true when the user confirmed and the function was stored.
  virtual bool EditButtonFunction(TClassDevice& device, int button) = 0;
};

// What the pages need from the main window. Empty hooks fall back to the
// behaviour given with each.
struct Q48317PageHooks {
  // Edits a button's function when its field is clicked. Null: clicking a
  // button does nothing.
  ButtonEditor* Buttons = nullptr;
  // Asks or warns with a skinned message box; answers MESSAGE_BOX_OK (1) or
  // MESSAGE_BOX_CANCEL (2). Empty: Box.
  std::function<int(const QString& skinFile, int row)> MessageBox;
  // The program's message box, lent by the main window. Null: every question
  // counts as declined.
  TFormHint* Box = nullptr;
  // Import (true) or export (false) of the shown profile through a file
  // dialog. Empty: nothing.
  std::function<void(bool import)> TransferProfile;
  // The main window shows the shown profile anew (after a reset).
  std::function<void()> ProfileDisplayChanged;
  // A control of the main or lighting page was used: the shown profile may
  // hold new edits. Empty: nothing.
  std::function<void()> ProfileEdited;
  // A short result for the window's status line (a typed DPI that snapped).
  // Empty: nothing.
  std::function<void(const QString& text)> Notice;
  // Opens an address in the desktop's browser. Empty: QDesktopServices.
  std::function<void(const QString& url)> OpenUrl;
  // The program's file version ("1.2.3.4"). Empty: the application version.
  std::function<QString()> FileVersion;
  // The help page's web buttons: "WEB Home", "WEB Update", "WEB FB",
  // "WEB IG", "WEB TWITTER", "WEB YOUTUBE". Empty addresses do nothing.
  std::array<QString, 6> WebAddresses;
};

// The model's side of its page controller.
class Q48317PageView {
 public:
  virtual ~Q48317PageView() = default;
  virtual void ApplyLanguage() = 0;
  virtual void RefreshMain() = 0;
  virtual void RefreshHand() = 0;
  virtual void RefreshDpiMode() = 0;
  virtual void RefreshLighting(bool flag) = 0;
  virtual void RefreshTrophy() = 0;
  virtual void RefreshCounters() = 0;
  virtual void RefreshVersion() = 0;
  // The trophy picture the trophy page shows, relative to the skin folder.
  virtual const QString& TrophyPictureShown() const = 0;
};

// Builds the pages of model (its page handles and controller) from the skin
// in skinFolder, placed as TClassDevice::BuildPages says; the mask of pages
// built, 0 when any is missing (then none is kept).
using Q48317PageMaker = std::function<int(
    TClassDeviceQ48317& model, std::unique_ptr<Q48317PageView>& controller, const std::string& skinFolder,
    QWidget* owner, int width, int height, int left, int top)>;

}  // namespace orvik
