// orvikctl-desktop: what orvikctl hands over because it needs the desktop's
// libraries: the skin loader's commands (skin, picture) and the pointer
// settings step of a write (pointer). orvikctl runs it with its own command
// line, so options, output and exit statuses are orvikctl's.
#include <QCoreApplication>
#include <QGuiApplication>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "desktop_helper.h"
#include "platform/linux/desktop_pointer_settings.h"

namespace orvik::ctl {
namespace {

void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "orvikctl: %s\n", qPrintable(message));
}

int Run(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  Context context;
  context.options = line.options;
  context.args = line.args;
  if (!line.error.empty()) return UsageError(context, line.error);
  qInstallMessageHandler(QuietQtMessages);
  if (line.command == "pointer") {
    // The mouse first (VENDOR PRODUCT), then the step's own words.
    std::vector<std::string> words;
    for (const Word& w : line.args) words.push_back(w.text);
    PointerDeviceIdentity mouse;
    const auto hex = [](const std::string& word, std::uint16_t& out) {
      const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out, 16);
      return ec == std::errc() && end == word.data() + word.size();
    };
    if (words.size() < 2 || !hex(words[0], mouse.vendor) || !hex(words[1], mouse.product))
      return UsageError(context, "pointer needs the mouse's vendor and product");
    words.erase(words.begin(), words.begin() + 2);
    // Values for the settings of a desktop need a Qt application (D-Bus).
    QCoreApplication application(argc, argv);
    const auto pointer = CreateDesktopPointerSettings(mouse);
    return RunPointerStep(*pointer, words);
  }
  if (line.command == "picture") {
    QCoreApplication application(argc, argv);
    return RunPicture(context);
  }
  if (line.command == "skin") {
    // Skin pages need the GUI library, on the offscreen platform: orvikctl
    // never opens a window and must work over SSH.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return RunSkin(context);
  }
  return UsageError(context, "unknown command " + line.command);
}

}  // namespace
}  // namespace orvik::ctl

int main(int argc, char** argv) { return orvik::ctl::Run(argc, argv); }
