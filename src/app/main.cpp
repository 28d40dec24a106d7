// Program entry of orvik-mouse.
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/shell_program.h"
#include "base/startup_trace.h"
#include "lifecycle/core/options.h"
#include "platform/linux/steady_clock.h"
#include "seams/file_system.h"
#include "seams/instance_channel.h"

namespace {

// What the desktop gave this start to bring a window to the front: the
// Wayland activation token, else the X11 startup id.
std::string ActivationToken() {
  for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  orvik::StartOptions options = orvik::ParseStartOptions(args);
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
  options.activationToken = ActivationToken();
  orvik::SteadyClock clock;
  // Every settings write of this copy goes through the system's file system.
  orvik::FileSystem& files = orvik::SystemFiles();
  const std::unique_ptr<orvik::InstanceChannel> channel = orvik::CreateInstanceChannel();
  // A copy that only hands over (show, Destroy, DestroyDelete) needs no
  // display: it works from ssh, scripts and a service's stop command.
  if (orvik::OnlyHandsOver(*channel, options)) {
    std::optional<int> handedOver;
    {
      QCoreApplication core(argc, argv);
      handedOver = orvik::HandOverToRunningCopy(options, clock, files, *channel);
    }
    if (handedOver) return *handedOver;
  }
  QApplication app(argc, argv);
  orvik::StartupMark("QApplication");
  // A scale at which the window would not fit the screen: start again smaller.
  orvik::FitWindowsToScreen(options, files, args);
  app.setApplicationName("Orvik Mouse");
  app.setApplicationVersion(ORVIK_VERSION);
  // The program lives in the tray: closing its window never ends it.
  app.setQuitOnLastWindowClosed(false);

  try {
    // The bus, the desktop services and the windows; it outlives the run.
    orvik::ShellProgram shell(options, clock, files);
    orvik::StartupMark("bus and desktop seams");
    return orvik::RunProgram(options, clock, files, *channel, shell.Models(),
                             [&shell](orvik::Application& application) { shell.Setup(application); });
  } catch (const std::exception& e) {
    orvik::ShowFatalMessage(e.what());
    return 1;
  }
}
