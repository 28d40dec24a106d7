#pragma once
// For the tests that start the built orvik-mouse as a real process: its place
// in the build, the environment of a copy on a private runtime folder, whether
// the running copy answers on its socket, and waiting while it runs.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>
#include <filesystem>
#include <functional>
#include <string>

namespace orvik::test {

// ORVIK_BUILD_DIR/name: orvik-mouse, orvikctl.
inline QString BuiltPath(const char* name) { return QString(ORVIK_BUILD_DIR) + "/" + name; }

// The caller's environment with runtime as $XDG_RUNTIME_DIR, Qt on platform,
// and no session bus: no panel is found on the caller's desktop, and no copy
// the caller runs is reached.
inline QProcessEnvironment CopyEnvironment(const std::filesystem::path& runtime, const QString& platform) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
  env.insert("QT_QPA_PLATFORM", platform);
  env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
  return env;
}

// True when a running copy accepts connections on socket (a stale socket file
// left by a killed copy does not).
inline bool Listening(const std::filesystem::path& socket) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string path = socket.string();
  if (path.size() >= sizeof(addr.sun_path)) return false;
  path.copy(addr.sun_path, path.size());
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0;
  ::close(fd);
  return ok;
}

// Polls done() while program runs; false once it has ended or limitMs passed
// (a guard against a hang, not a timing requirement).
inline bool WaitWhileRunning(const QProcess& program, const std::function<bool()>& done, int limitMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (program.state() == QProcess::NotRunning || timer.elapsed() > limitMs) return false;
    QThread::msleep(20);
  }
  return true;
}

// Kills a copy a test left running.
inline void KillIfRunning(QProcess* program) {
  if (program && program->state() != QProcess::NotRunning) {
    program->kill();
    program->waitForFinished();
  }
}

}  // namespace orvik::test
