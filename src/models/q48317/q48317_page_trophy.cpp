// The trophy page: level picture, progress bar, level boxes and the eight
// usage counters.
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/q48317_page_styles.h"
#include "models/q48317/q48317_pages.h"
#include "text/core/text_rows.h"

namespace orvik {
namespace {

constexpr std::array<const char*, 8> kCounterNames = {
    "Btn-Total Times",   "Btn-L Times",    "Btn-M Times",      "Btn-R Times",
    "Wheel-Total Times", "Wheel-Up Times", "Wheel-Down Times", "Moving Distance Times"};

// The name of each counter, in the order above: beside its number, and as the
// number's hint where the name is cut short.
constexpr std::array<int, 8> kCounterRows = {ROW_TOTAL_CLICKS,     ROW_LEFT_CLICKS,   ROW_MIDDLE_CLICKS,
                                             ROW_RIGHT_CLICKS,     ROW_WHEEL_TURNS,   ROW_WHEEL_TURNS_UP,
                                             ROW_WHEEL_TURNS_DOWN, ROW_DISTANCE_MOVED};

QString CounterCaption(const char* counter) {
  return QString::fromLatin1(counter).replace(" Times", " Caption");
}

}  // namespace

void Q48317Pages::SetUpTrophy(TSkin& page) {
  LanguageTrophy(page);
  page.SetHelpText("Record Reset", ROW_RESET_DATA);
  for (int k = 1; k <= TROPHY_LEVEL_COUNT; ++k) {
    const QString box = Numbered("Record LV", k);
    page.MakeCheck(box, -1, false);
    page.SetEnabled(box, false);
  }
  page.MakeProgress("Record LV ProgressBar", 0, TROPHY_LEVEL_COUNT, 0, 200, false, false);
  page.SetEnabled("Record LV ProgressBar", false);
  page.MakePicture("Record CurrentLv", QString());
  page.SetHelpText("Record CurrentLv", ROW_MY_TROPHIES);
  for (const char* n : kCounterNames) Plain(page, n, "0", ALIGN_RIGHT, 10, COLOUR_WHITE, kFontBold);
}

void Q48317Pages::LanguageTrophy(TSkin& page) {
  Plain(page, "Record Reset", Text(ROW_RESET), ALIGN_CENTRE, 10, COLOUR_WHITE, 0);
  for (std::size_t i = 0; i < kCounterNames.size(); ++i) {
    const QString name = Text(kCounterRows[i]);
    page.SetCaptionStyle(
        CounterCaption(kCounterNames[i]), name, ALIGN_LEFT, 9, 0,
        std::array<SkinColor, 4>{COLOUR_LIGHT_GREY, COLOUR_LIGHT_GREY, COLOUR_LIGHT_GREY, COLOUR_LIGHT_GREY},
        true, true);
    page.SetHint(QString::fromLatin1(kCounterNames[i]), name, true, false);
  }
}

void Q48317Pages::RefreshTrophy() {
  const int level = model_.Trophies().Level < TROPHY_LEVEL_COUNT ? model_.Trophies().Level : 0;
  trophyPicture_ = QString::fromStdString(TrophyPicture(level).generic_string());
  TSkin* page = View(Q48317_PAGE_TROPHY);
  if (!page) return;
  QString folder = skinFolder_;
  if (folder.endsWith('/')) folder.chop(1);
  page->ShowPicture("Record CurrentLv", folder, trophyPicture_);
  page->SetProgressValue("Record LV ProgressBar", level + 1);
  for (int k = 1; k <= TROPHY_LEVEL_COUNT; ++k) page->SetChecked(Numbered("Record LV", k), k <= level + 1);
}

void Q48317Pages::RefreshCounters() {
  TSkin* page = View(Q48317_PAGE_TROPHY);
  if (!page) return;
  const TrophyRecord& t = model_.Trophies();
  const std::array<std::uint64_t, 8> values = {std::uint64_t{t.LeftClicks} + t.MiddleClicks + t.RightClicks,
                                               t.LeftClicks,
                                               t.MiddleClicks,
                                               t.RightClicks,
                                               std::uint64_t{t.WheelUp} + t.WheelDown,
                                               t.WheelUp,
                                               t.WheelDown,
                                               t.Distance};
  for (std::size_t i = 0; i < values.size(); ++i)
    page->SetCaption(QString::fromLatin1(kCounterNames[i]), QString::number(values[i]));
}

void Q48317Pages::OnTrophy(TSkin&, TSkinButton& button) {
  if (button.name != "Record Reset") return;
  if (Ask("skin_message.ini", ROW_RESET_TROPHY_DATA_ASK) != 1) return;
  SaveTrophies(model_.SettingsFiles(), model_.Trophies(), TrophyFilePath(model_.ConfigFolder()), true);
  RefreshTrophy();
  RefreshCounters();
}

}  // namespace orvik
