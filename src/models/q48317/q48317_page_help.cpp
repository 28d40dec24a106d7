// The help page: version text, web buttons and the profile buttons.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include "models/q48317/class_device_q48317.h"
#include "models/q48317/q48317_page_styles.h"
#include "models/q48317/q48317_pages.h"

namespace orvik {
namespace {

constexpr std::array<const char*, 6> kWebButtons = {"WEB Home", "WEB Update",  "WEB FB",
                                                    "WEB IG",   "WEB TWITTER", "WEB YOUTUBE"};

// "1.2.3.4" -> "1.2.3": everything before the third full stop.
QString ShortVersion(const QString& version) {
  // The third dot itself is cut off too; a version with fewer than three dots comes back whole.
  int dots = 0;
  for (qsizetype i = 0; i < version.size(); ++i)
    if (version[i] == '.' && ++dots == 3) return version.left(i);
  return version;
}

// As the main window shows it: high digits, ".", two low hex digits.
QString FirmwareText(int version) {
  // Only the low 16 bits count. Padding to three digits keeps a digit before the dot: 0x123
  // becomes "1.23" and 5 becomes "0.05".
  const auto v = static_cast<unsigned>(version) & 0xFFFFu;
  const QString hex = QString::number(v, 16).toUpper().rightJustified(3, '0');
  return hex.left(hex.size() - 2) + "." + hex.right(2);
}

// Only web addresses leave the program; anything else in the setting is
// ignored rather than handed to the desktop to run.
bool IsWebAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  return url.isValid() && (url.scheme() == "https" || url.scheme() == "http") && !url.host().isEmpty();
}

}  // namespace

QString Q48317VersionText(const QString& fileVersion, bool open, int firmwareVersion) {
  const QString device =
      open && firmwareVersion > 0 ? FirmwareText(firmwareVersion) : QStringLiteral("(DEMO)");
  return ShortVersion(fileVersion) + "-" + device;
}

void Q48317Pages::SetUpHelp(TSkin& page) {
  LanguageHelp(page);
  SetUpProfileButtons(page);
  page.SetHelpText("WEB Home", ROW_WWW_MORVANE_EXAMPLE);
  page.SetHelpText("WEB Update", -1);
  // A button with nowhere to go is shown disabled, not as one that does nothing.
  for (std::size_t i = 0; i < kWebButtons.size(); ++i)
    page.SetEnabled(QString::fromLatin1(kWebButtons[i]), IsWebAddress(hooks_.WebAddresses[i]));
}

void Q48317Pages::LanguageHelp(TSkin& page) {
  page.SetCaptionStyle("String Web", Text(ROW_FOR_FURTHER_HELP), ALIGN_CENTRE, 12, kFontBold,
                       std::array<SkinColor, 4>{COLOUR_WHITE, COLOUR_WHITE, COLOUR_WHITE, COLOUR_WHITE},
                       false, true);
  page.SetCaption("WEB Home", Text(ROW_MORVANE));
  Option(page, "WEB Update", Text(ROW_CHECK_FOR_UPDATE), 10);
  LanguageProfileButtons(page);
}

void Q48317Pages::RefreshVersion() {
  TSkin* page = View(Q48317_PAGE_HELP);
  if (!page) return;
  const QString file = hooks_.FileVersion ? hooks_.FileVersion() : QCoreApplication::applicationVersion();
  const QString text = Q48317VersionText(file, model_.IsOpen(), model_.FirmwareVersion);
  page->SetCaptionStyle("Software Version", text, ALIGN_CENTRE, 10, kFontBold,
                        std::array<SkinColor, 4>{COLOUR_WHITE, COLOUR_WHITE, COLOUR_WHITE, COLOUR_WHITE},
                        false, true);
}

void Q48317Pages::OnHelp(TSkin&, TSkinButton& button) {
  const QString& name = button.name;
  if (OnProfileButtons(name)) return;
  for (std::size_t i = 0; i < kWebButtons.size(); ++i) {
    if (name != QString::fromLatin1(kWebButtons[i])) continue;
    const QString& address = hooks_.WebAddresses[i];
    if (!IsWebAddress(address)) return;
    if (hooks_.OpenUrl)
      hooks_.OpenUrl(address);
    else
      QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
    return;
  }
}

}  // namespace orvik
