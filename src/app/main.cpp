// Program entry of orvik-mouse.
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/core/options.h"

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
  QApplication app(argc, argv);
  app.setApplicationName("Orvik Mouse");
  app.setQuitOnLastWindowClosed(false);
  return app.exec();
}
