// orvikctl-desktop: what orvikctl hands over because it needs the desktop's
// libraries: the skin loader's commands (skin, picture) and the pointer
// settings step of a write (pointer). orvikctl runs it with its own command
// line, so options, output and exit statuses are orvikctl's.
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "desktop_helper.h"
#include "platform/linux/pointer_settings_x11.h"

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
    std::vector<std::string> words;
    for (const Word& w : line.args) words.push_back(w.text);
    PointerSettingsX11 pointer;
    return RunPointerStep(pointer, words);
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
