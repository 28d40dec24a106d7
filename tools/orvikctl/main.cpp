// orvikctl: inspect and drive the mouse and its files from the command line.
#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] =
    "Usage: orvikctl [--help] [--version] COMMAND [ARGS]\n"
    "Inspect and configure the Orvik Mouse (model Q48317) from the command line.\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("orvikctl %s\n", ORVIK_VERSION);
      return 0;
    }
  }
  std::fputs(kUsage, stderr);
  return 2;
}
