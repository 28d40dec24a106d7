// The floor of a command-line run: a QCoreApplication that prints one line.
// scripts/bench sets orvikctl's commands beside it.
//   core_floor                 prints its name
//   core_floor --save FILE     also saves one profile-sized file crash-safely,
//                              as every settings write must: a temporary file,
//                              synced, renamed over FILE, the folder synced.
//                              Its bytes differ from run to run.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kProfileBytes = 17936;

bool SaveCrashSafe(const std::string& file) {
  std::vector<char> bytes(kProfileBytes,
                          static_cast<char>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const std::string tmp = file + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmp.c_str(), file.c_str()) == 0;
  const std::string folder = file.find('/') == std::string::npos ? "." : file.substr(0, file.rfind('/') + 1);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ok = ok && dir >= 0 && ::fsync(dir) == 0;
  if (dir >= 0) ::close(dir);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() == 3 && args[1] == "--save" && !SaveCrashSafe(args[2].toStdString())) return 1;
  std::printf("%s\n", qPrintable(QCoreApplication::applicationName()));
  return 0;
}
