// orvikctl: inspect and drive the mouse and its files from the command line.
// It uses the program's own model, file and device code; this file only reads
// the command line and hands over to one command. It links Qt Core alone: the
// skin loader's commands run in orvikctl-desktop (desktop_helper.h).
#include <QCoreApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "desktop_helper.h"

namespace orvik::ctl {
namespace {

std::string UsageText() {
  std::string text =
      "Usage: orvikctl [OPTIONS] COMMAND [ARGS]\n"
      "Inspect and configure the Orvik Mouse (model Q48317) from the command line.\n\n"
      "Commands:\n";
  for (const CommandRow& row : kCommands) {
    std::string head = "  " + std::string(row.name) + (row.usage.empty() ? "" : " " + std::string(row.usage));
    if (head.size() < 30) head.resize(30, ' ');
    text += head + " " + std::string(row.summary) + "\n";
  }
  text +=
      "\nOptions (before or after the command):\n"
      "  --config DIR      settings folder (default: the one orvik-mouse uses)\n"
      "  --simulate        use the built-in simulated mouse instead of the real one\n"
      "  --hid-trace FILE  append every HID report sent or received to FILE\n"
      "  --json            print one JSON document instead of text\n"
      "  --help, --version\n\n"
      "Exit status: 0 success, 1 failure or damaged input, 2 wrong command line.\n";
  return text;
}

// Qt's own notes ("XDG_RUNTIME_DIR not set" and the like) would break the
// promise of one error line on stderr; only its fatal messages get through.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "orvikctl: %s\n", qPrintable(message));
}

const CommandRow* FindCommand(std::string_view name) {
  for (const CommandRow& row : kCommands)
    if (row.name == name) return &row;
  return nullptr;
}

int Run(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  Context context;
  context.options = line.options;
  context.args = line.args;
  if (line.options.help || line.command == "help") {
    Print(context, UsageText());
    return EXIT_OK;
  }
  if (line.options.version) {
    Print(context, "orvikctl " ORVIK_VERSION "\n");
    return EXIT_OK;
  }
  if (!line.error.empty()) return UsageError(context, line.error);
  if (line.command.empty()) return UsageError(context, "no command given");
  const CommandRow* command = FindCommand(line.command);
  if (!command) return UsageError(context, "unknown command " + line.command);
  // A settings folder that names a file can hold no settings: nothing would be
  // read or saved, whatever the command says afterwards.
  if (const std::string bad = UnusableSettingsFolder(context.options.configDir); !bad.empty())
    return Fail(context, bad);
  if (!command->run) return Fail(context, ExecDesktopHelper(argv));
  qInstallMessageHandler(QuietQtMessages);
  // The device commands wait in the Qt event loop, and the settings folder is
  // found beside the executable; a core application serves both and needs no
  // display.
  QCoreApplication application(argc, argv);
  const int result = command->run(context);
  // A trace asked for but not written (a full disk) is a failure of its own,
  // said once, whatever the command did.
  if (const auto& traceError = *context.traceWriteError)
    return Fail(context, PathText(context.options.hidTrace) +
                             ": cannot write the HID trace: " + traceError->message());
  return result;
}

}  // namespace
}  // namespace orvik::ctl

int main(int argc, char** argv) { return orvik::ctl::Run(argc, argv); }
