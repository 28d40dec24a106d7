#include "models/q48317/q48317_page_access.h"

#include <QString>
#include <array>

#include "models/q48317/core/profile_record.h"
#include "models/q48317/q48317_page_styles.h"
#include "models/q48317/q48317_page_tables.h"
#include "skin/skin.h"
#include "skin/skin_accessible.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"

namespace orvik {

namespace {

// The factory function of each of the seven buttons names its field:
// left, right, middle, back, forward, DPI + and the mode button.
constexpr std::array<int, 7> kButtonNameRows = {ROW_LEFT_KEY, ROW_RIGHT_KEY, ROW_MIDDLE_KEY, ROW_BACKWARD,
                                                ROW_FORWARD,  ROW_DPI_PLUS,  ROW_MODE};

struct NameRow {
  const char* name;
  int row;
};

constexpr std::array<NameRow, 5> kMainNames = {{{"Right hand Mode", ROW_RIGHT_HAND},
                                                {"Left hand Mode", ROW_LEFT_HAND},
                                                {"Click TrackBar", ROW_DOUBLE_CLICK_POINTER},
                                                {"Cursor Speed TrackBar", ROW_POINTER_SETTING},
                                                {"Wheel Step UpDown Box", ROW_LINES_TO_SCROLL}}};

constexpr std::array<NameRow, 2> kLedNames = {
    {{"Light Bright TrackBar", ROW_BRIGHTNESS}, {"Light Speed TrackBar", ROW_SPEED}}};

template <std::size_t N>
void NameByRows(TSkin& page, const std::array<NameRow, N>& rows) {
  for (const NameRow& r : rows) SetAccessibleName(page, QString::fromLatin1(r.name), GetQText(r.row));
}

void DescribeMain(TSkin& page) {
  for (int i = 1; i <= DPI_LEVEL_COUNT; ++i) {
    // "DPI" is the unit's own name in every language, as the captions show it.
    const QString level = QStringLiteral("DPI %1").arg(i);
    SetAccessibleName(page, QStringLiteral("DPI%1 Mode").arg(i), level);
    const QString edit = QStringLiteral("DPI%1 Edit").arg(i);
    SetAccessibleName(page, edit, level);
    SetAccessibleScale(page, edit, DpiOfIndex(0), DpiOfIndex(1) - DpiOfIndex(0));
  }
  for (std::size_t j = 0; j < kButtonNameRows.size(); ++j)
    SetAccessibleName(page, QStringLiteral("Btn%1").arg(j + 1),
                      GetQTextWith(ROW_NAMED_BUTTON, {GetQText(kButtonNameRows[j])}));
  NameByRows(page, kMainNames);
  SetAccessibleRole(page, "Wheel Step Edit", TSkinRole::Place);  // the frame round the lines box
}

void DescribeLed(TSkin& page) {
  NameByRows(page, kLedNames);
  const std::array<const char*, 3> components = {"R", "G", "B"};
  for (const char* c : components)
    SetAccessibleName(page, QStringLiteral("Color Preview %1").arg(QLatin1String(c)),
                      GetQText(ROW_CUSTOM_LIGHT_COLOR) + ' ' + QLatin1String(c));
}

}  // namespace

void DescribeQ48317Page(TSkin& page, int index) {
  switch (index) {
    case Q48317_PAGE_MAIN:
      DescribeMain(page);
      break;
    case Q48317_PAGE_LED:
      DescribeLed(page);
      break;
    default:
      break;
  }
}

}  // namespace orvik
