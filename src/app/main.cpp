// Program entry of orvik-mouse.
#include <QApplication>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/shell_program.h"
#include "base/startup_trace.h"
#include "lifecycle/core/options.h"
#include "platform/linux/steady_clock.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const orvik::StartOptions options = orvik::ParseStartOptions(args);
  if (options.help) {
    std::fputs(orvik::StartOptionsHelp(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("orvik-mouse %s\n", ORVIK_VERSION);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "orvik-mouse: %s\n", options.error.c_str());
    return 2;
  }
  orvik::StartupMark("main");
  QApplication app(argc, argv);
  orvik::StartupMark("QApplication");
  // A scale at which the window would not fit the screen: start again smaller.
  orvik::FitWindowsToScreen(options, args);
  app.setApplicationName("Orvik Mouse");
  app.setApplicationVersion(ORVIK_VERSION);
  // The program lives in the tray: closing its window never ends it.
  app.setQuitOnLastWindowClosed(false);

  orvik::SteadyClock clock;
  try {
    // The bus, the desktop services and the windows; it outlives the run.
    orvik::ShellProgram shell(options, clock);
    orvik::StartupMark("bus and desktop seams");
    return orvik::RunProgram(options, clock, shell.Models(),
                             [&shell](orvik::Application& application) { shell.Setup(application); });
  } catch (const std::exception& e) {
    orvik::ShowFatalMessage(e.what());
    return 1;
  }
}
