// The main page: DPI levels, report rate, double-click time, cursor speed,
// wheel, button functions, hand mode and the profile buttons.
#include <array>

#include "models/q48317/class_device_q48317.h"
#include "models/q48317/core/lighting.h"
#include "models/q48317/dpi_type_edit.h"
#include "models/q48317/q48317_page_styles.h"
#include "models/q48317/q48317_pages.h"
#include "text/language_font.h"

namespace orvik {
namespace {

constexpr std::array<CaptionRow, 10> kMainRows = {{{"DPI Caption", ROW_DPI_SETTINGS},
                                                   {"DPI Uint Caption", ROW_400_TO_4800_DPI},
                                                   {"Double Click Caption", ROW_DOUBLE_CLICK_POINTER},
                                                   {"Click Fast Caption", ROW_FAST},
                                                   {"Click Slow Caption", ROW_SLOW},
                                                   {"Cursor Speed Caption", ROW_POINTER_SETTING},
                                                   {"Cursor Speed Fast Caption", ROW_FAST},
                                                   {"Cursor Speed Slow Caption", ROW_SLOW},
                                                   {"Cursor Acceleration", ROW_IMPROVE_POINTER_ACCURACY},
                                                   {"Report Rate Caption", ROW_POLLING_RATE_CAPTION}}};
constexpr std::array<CaptionRow, 7> kMainRows2 = {{{"Wheel Step Caption", ROW_SCROLL_WHEEL_SETTING},
                                                   {"Wheel Step Caption1", ROW_LINES_TO_SCROLL},
                                                   {"Wheel Step", ROW_SCROLL_SET_NUMBER_OF_LINES},
                                                   {"Wheel Step 1 Page", ROW_SCROLL_THE_WHOLE_SCREEN},
                                                   {"Key Caption", ROW_ASSIGN_KEY_FUNCTION_TITLE},
                                                   {"Right hand Caption", ROW_RIGHT_HAND},
                                                   {"Left hand Caption", ROW_LEFT_HAND}}};
constexpr std::array<CaptionRow, 5> kProfileRows = {{{"RESET DEFAULT Caption", ROW_RESTORE_TO_DEFAULT},
                                                     // Not "Reset": the window's own Reset discards edits.
                                                     {"RESET DEFAULT", ROW_RESTORE_TO_DEFAULT},
                                                     {"Profile Caption", ROW_PROFILE},
                                                     {"Import", ROW_IMPORT_BUTTON},
                                                     {"Export", ROW_EXPORT_BUTTON}}};

// Codes and names run in parallel: OnMainButtons finds the name at i and stores the code at i.
// RateIndex returns positions in the same order, so all three must change together.
constexpr std::array<std::uint8_t, 4> kRateCodes = {RATE_125, RATE_250, RATE_500, RATE_1000};
constexpr std::array<const char*, 4> kRateNames = {"ReportRate125", "ReportRate250", "ReportRate500",
                                                   "ReportRate1000"};

QString DpiText(int valueIndex) { return QString::number(DpiOfIndex(valueIndex)); }

int RateIndex(std::uint8_t code) {
  switch (code) {
    case RATE_125:
      return 0;
    case RATE_250:
      return 1;
    case RATE_1000:
      return 3;
    default:
      return 2;
  }
}

// Maps times 200..900 onto slider positions 0..10 in steps of 70 and clamps outside that range.
// Times between steps round down: 500 gives 300 / 70 = 4, the position that ClickTime turns into
// 480. Showing a profile doesn't store the rounded time; only moving the slider does.
int ClickPosition(int time) {
  if (time <= 200) return 0;
  if (time < 900) return (time - 200) / 70;
  return 10;
}
// Inverse of ClickPosition for whole positions: 4 gives 200 + 280 = 480, which maps back to 4.
int ClickTime(int position) {
  if (position <= 0) return 200;
  if (position < 10) return 200 + 70 * position;
  return 900;
}
// C++ division rounds toward zero, as the slider wants.
int SpeedPosition(int speed) {
  // Speeds 2..19 land on -4..4 and the ends are pinned to -5 and 5. For example 3 gives -7 / 2 =
  // -3, while 9, 10 and 11 all give 0.
  if (speed <= 1) return -5;
  if (speed < 20) return (speed - 10) / 2;
  return 5;
}
// Position -5 gives 1 rather than the 0 the formula would yield; -4 gives 2, 4 gives 18 and 5
// gives 20. Each result maps back to its own position through SpeedPosition.
int SpeedValue(int position) {
  if (position < -4) return 1;
  if (position < 5) return 2 * position + 10;
  return 20;
}

// Index 1..n of a name "<prefix><n>", 0 when it is not one.
int Suffix(const QString& name, const char* prefix, int n) {
  const QString p = QString::fromLatin1(prefix);
  if (!name.startsWith(p)) return 0;
  bool ok = false;
  const int k = name.mid(p.size()).toInt(&ok);
  // Rebuilding the name rejects spellings that toInt accepts, such as "Btn07" or "Btn+7". With n =
  // 16, "Btn7" gives 7 and "Btn17" gives 0.
  return ok && k >= 1 && k <= n && name == p + QString::number(k) ? k : 0;
}

}  // namespace

void Q48317Pages::SetUpMain(TSkin& page) {
  LanguageMain(page);
  const QStringList dpiModes = {"DPI1 Mode", "DPI2 Mode", "DPI3 Mode", "DPI4 Mode"};
  page.MakeRadioGroup(dpiModes, 0);
  for (int i = 0; i < DPI_LEVEL_COUNT; ++i) {
    const QString edit = Numbered("DPI", i + 1) + " Edit";
    page.MakeUpDown(edit, 0, DPI_VALUE_COUNT - 1, 0, false, DpiText(0));
    Plain(page, edit, DpiText(0), ALIGN_CENTRE, 9, COLOUR_LIGHT_GREY, kFontBold);
    page.SetHelpText(dpiModes[i], ROW_DPI_SETTINGS);
    page.SetHelpText(edit, ROW_DPI_SETTINGS);
  }
  page.MakeSlider("Click TrackBar", 0, 10, 0, true, true, false);
  page.MakeSlider("Cursor Speed TrackBar", -5, 5, 0, false, true, false);
  page.SetHelpText("Cursor Speed TrackBar", ROW_POINTER_SETTING);
  page.MakeCheck("Cursor Acceleration", -1, false);
  QStringList rates;
  for (const char* n : kRateNames) rates << QString::fromLatin1(n);
  page.MakeRadioGroup(rates, 1);
  const std::array<QString, 4> rateCaptions = {"125Hz", "250Hz", "500Hz", "1000Hz"};
  for (int i = 0; i < 4; ++i) {
    Option(page, rates[i], rateCaptions[i], 9);
    page.SetHelpText(rates[i], ROW_POLLING_RATE_HELP);
  }
  page.SetHelpText("Report Rate Caption", ROW_POLLING_RATE_HELP);
  page.MakeRadioGroup({"Wheel Step", "Wheel Step 1 Page"}, 2);
  page.MakeUpDown("Wheel Step UpDown Box", 1, 11, 3, true, QString());
  Plain(page, "Wheel Step UpDown Box", QString(), ALIGN_CENTRE, 9, COLOUR_LIGHT_GREY, 0);
  page.SetHelpText("Wheel Step UpDown Box", ROW_SCROLL_SET_NUMBER_OF_LINES);
  Plain(page, "Wheel Step Edit", QString(), ALIGN_CENTRE, 9, COLOUR_WHITE, 0);
  page.SetHelpText("Key Caption", ROW_SPECIFY_BUTTON_FUNCTIONS);
  for (int j = 1; j <= PAGE_BUTTONS; ++j) {
    const QString btn = Numbered("Btn", j);
    page.SetCaptionStyle(
        btn, QString(), ALIGN_CENTRE, 8, 0,
        std::array<SkinColor, 4>{COLOUR_LIGHT_GREY, COLOUR_HOT, COLOUR_WHITE, COLOUR_DISABLED});
    page.SetHelpText(btn, -1);
  }
  page.MakeRadioGroup({"Right hand Mode", "Left hand Mode"}, 3);
  page.SetHelpText("Right hand Mode", ROW_RIGHT_HAND);
  page.SetHelpText("Left hand Mode", ROW_LEFT_HAND);
  for (const char* n :
       {"DPI Caption", "Cursor Speed Caption", "Cursor Acceleration", "Wheel Step Caption",
        "Wheel Step Caption1", "Wheel Step", "Wheel Step 1 Page", "Right hand Caption", "Left hand Caption"})
    page.SetHelpText(QString::fromLatin1(n), -1);
  SetUpProfileButtons(page);
  LinkHandButtons(page);
}

void Q48317Pages::LanguageMain(TSkin& page) {
  for (const CaptionRow& r : kMainRows) {
    const QString name = Name(r.Name);
    if (r.Row == ROW_FAST || r.Row == ROW_SLOW) {
      const bool cursor = name.startsWith("Cursor");
      const bool fast = r.Row == ROW_FAST;
      Note(page, name, Text(r.Row), cursor ? (fast ? ALIGN_LEFT : ALIGN_RIGHT) : ALIGN_CENTRE,
           cursor ? COLOUR_LIGHT_GREY : COLOUR_GREY);
    } else if (name == "DPI Uint Caption") {
      page.SetCaption(name, Text(r.Row));
    } else if (name == "Cursor Acceleration") {
      Option(page, name, Text(r.Row), 10);
    } else {
      Heading(page, name, Text(r.Row), ALIGN_LEFT);
    }
  }
  for (const CaptionRow& r : kMainRows2) {
    const QString name = Name(r.Name);
    if (name == "Wheel Step Caption1")
      Note(page, name, Text(r.Row), ALIGN_LEFT, COLOUR_LIGHT_GREY);
    else if (name == "Wheel Step" || name == "Wheel Step 1 Page")
      Option(page, name, Text(r.Row), 9);
    else
      Heading(page, name, Text(r.Row), name.endsWith("hand Caption") ? ALIGN_RIGHT : ALIGN_LEFT);
  }
  LanguageProfileButtons(page);
  RefreshPointerScope(page);
}

// The pointer settings of a profile reach different places on different
// desktops; the line under them says which, so nobody expects more.
void Q48317Pages::RefreshPointerScope(TSkin& page) {
  const auto scope = static_cast<std::size_t>(model_.PointerSettingsScope());
  if (scope >= POINTER_SCOPE_ROWS.size()) return;
  Note(page, Name(POINTER_SCOPE_CAPTION), Text(POINTER_SCOPE_ROWS[scope]), ALIGN_LEFT, COLOUR_LIGHT_GREY);
}

void Q48317Pages::SetUpProfileButtons(TSkin& page) {
  LanguageProfileButtons(page);
  page.SetHelpText("RESET DEFAULT", ROW_HELP_RESTORE_DEFAULT);
  page.SetHelpText("Import", ROW_HELP_IMPORT);
  page.SetHelpText("Export", ROW_HELP_EXPORT);
}

void Q48317Pages::LanguageProfileButtons(TSkin& page) {
  Heading(page, "RESET DEFAULT Caption", Text(ROW_RESTORE_TO_DEFAULT), ALIGN_RIGHT);
  Heading(page, "Profile Caption", Text(ROW_PROFILE), ALIGN_RIGHT);
  for (const CaptionRow& r : kProfileRows)
    if (!r.Name.ends_with("Caption")) page.SetCaption(Name(r.Name), Text(r.Row));
}

// The side buttons' pictures swap in left-hand mode; the captions stay.
void Q48317Pages::LinkHandButtons(TSkin& page) {
  // Any HandMode other than 1 counts as right-handed. In left-hand mode Btn4 is linked with Ext
  // Btn5 and Btn5 with Ext Btn4. All sixteen links are set on every call, so switching back to the
  // right hand restores the straight pairs.
  const bool left = Shown().Settings.HandMode == 1;
  for (int j = 1; j <= PAGE_BUTTONS; ++j) {
    int partner = j;
    if (left && j == 4) partner = 5;
    if (left && j == 5) partner = 4;
    page.LinkButtons(Numbered("Btn", j), Numbered("Ext Btn", partner), false, false, true);
  }
}

void Q48317Pages::RefreshHand() {
  TSkin* page = View(Q48317_PAGE_MAIN);
  if (!page) return;
  const bool left = Shown().Settings.HandMode == 1;
  page->SetChecked(left ? "Left hand Mode" : "Right hand Mode", true);
  LinkHandButtons(*page);
  RefreshButtonCaption(-1);
}

void Q48317Pages::RefreshDpiMode() {
  TSkin* page = View(Q48317_PAGE_MAIN);
  if (!page) return;
  const int level = Shown().Settings.CurrentDpiLevel;
  // A stored level outside the range is ignored and the radio group keeps its earlier choice.
  // Levels count from 0 but control names from 1, so level 2 checks "DPI3 Mode".
  if (level >= 0 && level < DPI_LEVEL_COUNT) page->SetChecked(Numbered("DPI", level + 1) + " Mode", true);
}

void Q48317Pages::RefreshMain() {
  TSkin* page = View(Q48317_PAGE_MAIN);
  if (!page) return;
  ProfileRecord& r = Shown();
  page->SetChecked(
      QString::fromLatin1(kRateNames[static_cast<std::size_t>(RateIndex(r.Settings.ReportRate))]), true);
  RefreshDpiMode();
  page->SetChecked(r.Settings.HandMode == 1 ? "Left hand Mode" : "Right hand Mode", true);
  LinkHandButtons(*page);
  model_.ShowBattery();
  PointerSettings p;
  std::memcpy(&p, &r.Pointer, sizeof p);
  page->SetSliderPosition("Click TrackBar", ClickPosition(p.DoubleClickTime));
  page->SetSliderPosition("Cursor Speed TrackBar", SpeedPosition(p.CursorSpeed));
  page->SetChecked("Cursor Acceleration", p.Precision != 0);
  page->SetUpDownValue("Wheel Step UpDown Box", p.WheelLines, QString());
  page->SetChecked(p.WholePage ? "Wheel Step 1 Page" : "Wheel Step", true);
  for (int i = 0; i < DPI_LEVEL_COUNT; ++i) {
    const int v = SentDpiIndex(r.Settings.DpiLevels[static_cast<std::size_t>(i)].ValueIndex);
    page->SetUpDownValue(Numbered("DPI", i + 1) + " Edit", v, DpiText(v));
  }
  RefreshButtonCaption(-1);
  page->Flush(false);
  if (TSkin* led = View(Q48317_PAGE_LED)) {
    led->SetSliderPosition("Light Bright TrackBar", Brightness(r.Settings));
    led->SetSliderPosition("Light Speed TrackBar", LightingSpeed(r.Settings));
  }
  RefreshLighting(true);
}

void Q48317Pages::RefreshButtonCaption(int button) {
  TSkin* page = View(Q48317_PAGE_MAIN);
  if (!page) return;
  // A negative index covers buttons 0 to 13; otherwise only the given button is refreshed. The
  // loop's second limit makes an index of 16 or more do nothing.
  const int first = button < 0 ? 0 : button;
  const int last = button < 0 ? CAPTION_REFRESH_BUTTONS - 1 : button;
  for (int j = first; j <= last && j < PAGE_BUTTONS; ++j) {
    const QString name = Numbered("Btn", j + 1);
    page->SetCaption(name, ButtonCaption(j));
    ButtonSlot* slot = model_.GetButtonFunction(j);
    const ButtonFunction* def = model_.GetDefaultButtonFunction(j);
    // Checked marks a button whose function differs from its default, or for which either record
    // is absent. Only the function ids are compared, so other data in the slot has no effect on
    // the mark.
    page->SetChecked(name, !slot || !def || slot->Function.FunctionId != def->FunctionId);
  }
  page->Flush(false);
}

// Pointer controls change a local copy that is stored back as a whole; any other name clears
// pointerChanged and goes on to OnMainButtons. Edits stay in the profile in memory here.
void Q48317Pages::OnMain(TSkin& page, TSkinButton& button) {
  const QString name = button.name;
  ProfileRecord& r = Shown();
  PointerSettings p;
  std::memcpy(&p, &r.Pointer, sizeof p);
  bool pointerChanged = true;
  if (name == "Click TrackBar") {
    p.DoubleClickTime = ClickTime(button.sliderPosition);
  } else if (name == "Cursor Speed TrackBar") {
    p.CursorSpeed = SpeedValue(button.sliderPosition);
  } else if (name == "Cursor Acceleration") {
    p.Precision = button.checked ? 1 : 0;
  } else if (name == "Wheel Step") {
    p.WholePage = 0;
  } else if (name == "Wheel Step 1 Page") {
    p.WholePage = 1;
  } else if (name == "Wheel Step UpDown Box") {
    // The box reports two kinds of click. A changed number sets WheelLines and leaves the wheel
    // mode alone; a click on the text selects line scrolling if whole-page scrolling was on.
    if (!button.textAreaClicked) {
      p.WheelLines = button.upDownValue;
    } else if (p.WholePage) {
      p.WholePage = 0;
      page.SetChecked("Wheel Step", true);
    }
  } else {
    pointerChanged = false;
  }
  if (pointerChanged) {
    std::memcpy(&r.Pointer, &p, sizeof p);
    return;
  }
  OnMainButtons(page, name);
}

void Q48317Pages::SetDpiIndex(int level, int index) {
  index = std::max(0, std::min(index, DPI_VALUE_COUNT - 1));
  Shown().Settings.DpiLevels[static_cast<std::size_t>(level)].ValueIndex = static_cast<std::uint8_t>(index);
  if (TSkin* page = View(Q48317_PAGE_MAIN))
    page->SetUpDownValue(Numbered("DPI", level + 1) + " Edit", index, DpiText(index));
}

// A click on a DPI box's number lets the user type the value: any DPI is
// taken as the nearest the mouse offers.
void Q48317Pages::OpenDpiEdit(TSkin& page, int level, const TSkinButton& box) {
  if (!page.Image()) return;
  // Made at the first click: start-up pays for no line edit.
  if (!dpiEdit_) dpiEdit_ = new DpiTypeEdit(owner_);
  const SkinRect& a = box.textArea.rect;
  const QRect rect = QRect(a.left, a.top, a.Width(), a.Height()).translated(page.Image()->pos());
  PlaceControl(dpiEdit_, rect, false, COLOUR_WHITE, 0x161616);
  QFont font = page.Image()->font();
  font.setPointSize(9);
  font.setBold(true);
  dpiEdit_->setFont(font);
  const auto index = [this, level] {
    return SentDpiIndex(Shown().Settings.DpiLevels[static_cast<std::size_t>(level)].ValueIndex);
  };
  dpiEdit_->Open(
      rect, DpiOfIndex(index()),
      [this, level](int dpi) {
        const int nearest = NearestDpiIndex(dpi);
        SetDpiIndex(level, nearest);
        // A typed value the mouse cannot take says what it became.
        if (DpiOfIndex(nearest) != dpi && hooks_.Notice)
          hooks_.Notice(
              GetQTextWith(ROW_DPI_SNAPPED, {QString::number(dpi), QString::number(DpiOfIndex(nearest))}));
      },
      [this, level, index](int steps) {
        SetDpiIndex(level, index() + steps);
        if (dpiEdit_) dpiEdit_->ShowValue(DpiOfIndex(index()));
      });
}

bool Q48317Pages::OnMainButtons(TSkin& page, const QString& name) {
  ProfileRecord& r = Shown();
  for (std::size_t i = 0; i < kRateNames.size(); ++i)
    if (name == QString::fromLatin1(kRateNames[i])) {
      r.Settings.ReportRate = kRateCodes[i];
      return true;
    }
  if (const int k = Suffix(name.chopped(name.endsWith(" Mode") ? 5 : 0), "DPI", 4);
      k && name.endsWith(" Mode")) {
    r.Settings.CurrentDpiLevel = static_cast<std::uint8_t>(k - 1);
    return true;
  }
  if (const int k = Suffix(name.chopped(name.endsWith(" Edit") ? 5 : 0), "DPI", 4);
      k && name.endsWith(" Edit")) {
    TSkinButton* edit = page.FindButton(name);
    if (edit->textAreaClicked) {
      if (r.Settings.CurrentDpiLevel != k - 1) r.Settings.CurrentDpiLevel = static_cast<std::uint8_t>(k - 1);
      page.SetChecked(Numbered("DPI", k) + " Mode", true);
      OpenDpiEdit(page, k - 1, *edit);
    } else {
      SetDpiIndex(k - 1, edit->upDownValue);
    }
    return true;
  }
  if (const int k = Suffix(name, "Btn", PAGE_BUTTONS)) {
    const int j = k - 1;
    bool otherLeftKey = false;
    for (int b = 0; b < FUNCTION_BUTTONS; ++b)
      if (b != j && r.ButtonSlots[static_cast<std::size_t>(b)].Function.FunctionId == FUNCTION_LEFT_KEY)
        otherLeftKey = true;
    if (!otherLeftKey) {
      Ask("skin_message_hint.ini", ROW_ONE_BUTTON_MUST_BE_LEFT_KEY);
      return true;
    }
    if (hooks_.Buttons && hooks_.Buttons->EditButtonFunction(model_, j)) RefreshButtonCaption(j);
    return true;
  }
  if (name == "Right hand Mode" || name == "Left hand Mode") {
    r.Settings.HandMode = name == "Left hand Mode" ? 1 : 0;
    RefreshMain();
    return true;
  }
  return OnProfileButtons(name);
}

bool Q48317Pages::OnProfileButtons(const QString& name) {
  if (name == "RESET DEFAULT") {
    // Any answer but 1 leaves the profile untouched. After a yes, the profile is reset in memory
    // first, because RefreshMain and ApplyToDevice both work from the model.
    if (Ask("skin_message.ini", ROW_CONFIRM_RESET) != 1) return true;
    model_.ResetProfile(model_.ShownProfile);
    RefreshMain();
    model_.ApplyToDevice();
    if (hooks_.ProfileDisplayChanged) hooks_.ProfileDisplayChanged();
    return true;
  }
  if (name == "Import" || name == "Export") {
    if (hooks_.TransferProfile) hooks_.TransferProfile(name == "Import");
    return true;
  }
  return false;
}

}  // namespace orvik
