#pragma once
// The mouse's five skinned pages and what their controls do. The model owns
// one Q48317Pages while its pages exist; the controls edit the shown profile
// in memory (only reset to default writes at once).
//
// Files: q48317_pages.cpp builds the pages and applies the language;
// q48317_page_main.cpp, q48317_page_led.cpp, q48317_page_trophy.cpp and
// q48317_page_help.cpp hold each page's set-up, refresh and handler.
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "models/q48317/q48317_page_tables.h"

class QWidget;

namespace orvik {

class TSkin;
struct TSkinButton;
class TClassDeviceQ48317;
class DpiTypeEdit;
struct ProfileRecord;

// What the pages need from the main window. Empty hooks fall back to the
// behaviour given with each.
struct Q48317PageHooks {
  // Opens the key-setting dialog for a button (0..15); true when it changed
  // the button's function. Empty: clicking a button does nothing.
  std::function<bool(int button)> EditButtonFunction;
  // Asks or warns with a skinned message box; answers MESSAGE_BOX_OK (1) or
  // MESSAGE_BOX_CANCEL (2). Empty: the program's message box.
  std::function<int(const QString& skinFile, int row)> MessageBox;
  // Import (true) or export (false) of the shown profile through a file
  // dialog. Empty: nothing.
  std::function<void(bool import)> TransferProfile;
  // The main window shows the shown profile anew (after a reset).
  std::function<void()> ProfileDisplayChanged;
  // A control of the main or lighting page was used: the shown profile may
  // hold new edits. Empty: nothing.
  std::function<void()> ProfileEdited;
  // Opens an address in the desktop's browser. Empty: QDesktopServices.
  std::function<void(const QString& url)> OpenUrl;
  // The program's file version ("1.2.3.4"). Empty: the application version.
  std::function<QString()> FileVersion;
  // The help page's web buttons: "WEB Home", "WEB Update", "WEB FB",
  // "WEB IG", "WEB TWITTER", "WEB YOUTUBE". Empty addresses do nothing.
  std::array<QString, 6> WebAddresses;
};

// The help page's version text: the file version cut before its third full
// stop, "-", then the firmware version while the mouse is open, else "(DEMO)".
QString Q48317VersionText(const QString& fileVersion, bool open, int firmwareVersion);

class Q48317Pages {
 public:
  Q48317Pages(TClassDeviceQ48317& model, Q48317PageHooks& hooks, QString skinFolder);
  ~Q48317Pages();

  // Creates the five pages; the bit mask of pages created, 0 when any failed
  // (then no page is kept).
  int Build(QWidget* owner, int width, int height, int left, int top);
  // Hands page ownership to the model's page handles.
  std::unique_ptr<TSkin> TakePage(int index);

  void ApplyLanguage();
  void RefreshMain();
  void RefreshButtonCaption(int button);  // -1: all
  void RefreshHand();
  void RefreshDpiMode();
  void RefreshLighting(bool flag);
  void RefreshTrophy();
  void RefreshCounters();
  void RefreshVersion();
  // The caption a button's function shows.
  QString ButtonCaption(int button);
  // The trophy picture the trophy page shows, relative to the skin folder.
  const QString& TrophyPictureShown() const { return trophyPicture_; }

 private:
  void SetUpMain(TSkin& page);
  void SetUpLed(TSkin& page);
  void SetUpTrophy(TSkin& page);
  void SetUpHelp(TSkin& page);
  void SetUpProfileButtons(TSkin& page);
  void LanguageMain(TSkin& page);
  void LanguageLed(TSkin& page);
  void LanguageTrophy(TSkin& page);
  void LanguageHelp(TSkin& page);
  void LanguageProfileButtons(TSkin& page);
  void RefreshPointerScope(TSkin& page);

  void OnMain(TSkin& page, TSkinButton& button);
  bool OnMainButtons(TSkin& page, const QString& name);
  bool OnProfileButtons(const QString& name);
  void OnLed(TSkin& page, TSkinButton& button);
  void OnTrophy(TSkin& page, TSkinButton& button);
  void OnHelp(TSkin& page, TSkinButton& button);

  void LinkHandButtons(TSkin& page);
  void OpenDpiEdit(TSkin& page, int level, const TSkinButton& box);
  void SetDpiIndex(int level, int index);
  void StoreColour(std::uint32_t colour);
  int Ask(const QString& skinFile, int row);
  ProfileRecord& Shown();

  TClassDeviceQ48317& model_;
  Q48317PageHooks& hooks_;
  QString skinFolder_;
  // Pages until the model takes them; afterwards these stay as plain views.
  std::array<std::unique_ptr<TSkin>, 5> pages_;
  QString trophyPicture_;
  QPointer<DpiTypeEdit> dpiEdit_;  // child of the owner window

 public:
  // A page as the model holds it, or null (pages destroyed or not built).
  TSkin* View(int index) const;
};

}  // namespace orvik
