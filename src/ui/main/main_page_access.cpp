#include "ui/main/main_page_access.h"

#include <QString>
#include <array>

#include "skin/skin.h"
#include "skin/skin_accessible.h"
#include "text/core/text_rows.h"

namespace orvik {

namespace {

struct CommonName {
  const char* button;
  int row;
};

// Picture buttons: a window's close cross, the web and update icons, the
// game profile editor's folder and file icons, the macro page's import icon.
constexpr std::array<CommonName, 8> kCommonNames = {{{"Exit", ROW_CLOSE_WINDOW},
                                                     {"Help", ROW_HELP},
                                                     {"Web", ROW_BROWSER_HOME_PAGE},
                                                     {"Update Tool", ROW_CHECK_FOR_UPDATE},
                                                     {"browser", ROW_BROWSE},
                                                     {"Import", ROW_OPEN_IMPORT},
                                                     {"Export", ROW_SAVE_EXPORT},
                                                     {"BUTTON_ImportMacro", ROW_OPEN_IMPORT}}};

}  // namespace

void RegisterCommonAccessibleNames() {
  for (const CommonName& n : kCommonNames) SetCommonAccessibleName(QString::fromLatin1(n.button), n.row);
}

void DescribeMainPage(TSkin& page) {
  QStringList tabs;
  for (int k = 1; k <= 5; ++k) tabs << QStringLiteral("Page%1").arg(k);
  SetAccessibleRoles(page, tabs, TSkinRole::PageTab);
  // The language's name beside the flag is the flag button's name: the
  // button opens the language menu, the name itself does nothing.
  SetAccessibleRole(page, "Language Name", TSkinRole::StaticText);
  SetAccessibleNameFrom(page, "Language", "Language Name");
  // The firmware update's places, and where the device pages go.
  SetAccessibleRoles(page, {"Page Pos", "Language Flag Image Rect"}, TSkinRole::Place);
}

}  // namespace orvik
