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
#include "models/q48317/q48317_page_view.h"

class QWidget;

namespace orvik {

class TSkin;
struct TSkinButton;
class TClassDeviceQ48317;
class DpiTypeEdit;
struct ProfileRecord;

// The help page's version text: the file version cut before its third full
// stop, "-", then the firmware version while the mouse is open, else "(DEMO)".
QString Q48317VersionText(const QString& fileVersion, bool open, int firmwareVersion);

class Q48317Pages final : public Q48317PageView {
 public:
  Q48317Pages(TClassDeviceQ48317& model, Q48317PageHooks& hooks, QString skinFolder);
  ~Q48317Pages() override;

  // Checks that the five pages' skin files are there and keeps where the
  // pages go; the bit mask of the pages found, 0 when any is missing. The
  // pages themselves are made by MakePage, when first needed.
  int Build(QWidget* owner, int width, int height, int left, int top);
  // Makes page index (0..4) as Build would have, set up, in the current
  // language and showing the shown profile; below the page in front unless
  // it is that page. Null when its files cannot be read any more.
  std::unique_ptr<TSkin> MakePage(int index);

  void ApplyLanguage() override;
  void RefreshMain() override;
  void RefreshButtonCaption(int button);  // -1: all
  void RefreshHand() override;
  void RefreshDpiMode() override;
  void RefreshLighting(bool flag) override;
  void RefreshTrophy() override;
  void RefreshCounters() override;
  void RefreshVersion() override;
  // The caption a button's function shows.
  QString ButtonCaption(int button);
  // The trophy picture the trophy page shows, relative to the skin folder.
  const QString& TrophyPictureShown() const override { return trophyPicture_; }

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
  void ShowBrightnessAndSpeed(TSkin& page, bool on);
  int Ask(const QString& skinFile, int row);
  ProfileRecord& Shown();

  TClassDeviceQ48317& model_;
  Q48317PageHooks& hooks_;
  QString skinFolder_;
  QWidget* owner_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool languageApplied_ = false;
  // A page while MakePage sets it up, before the model's handle holds it.
  std::array<std::unique_ptr<TSkin>, 5> pages_;
  QString trophyPicture_;
  QPointer<DpiTypeEdit> dpiEdit_;  // child of the owner window

 public:
  // A page as the model holds it, or null (pages destroyed or not made yet).
  TSkin* View(int index) const;
};

// The maker the windows hand to the model (TClassDeviceQ48317::SetPageMaker).
int MakeQ48317Pages(TClassDeviceQ48317& model, std::unique_ptr<Q48317PageView>& controller,
                    const std::string& skinFolder, QWidget* owner, int width, int height, int left, int top);

}  // namespace orvik
