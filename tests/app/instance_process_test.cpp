// Two real copies of orvik-mouse, each with the same private runtime folder,
// as a user would start them one after the other.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/core/settings_cleanup.h"
#include "temp_dir.h"

namespace orvik {
namespace {
namespace fs = std::filesystem;

// Generous limits: they only stop a broken build from hanging the suite.
constexpr int kStartLimitMs = 30000;
constexpr int kEndLimitMs = 30000;

// The environment variable, when set and not empty, overrides the build folder compiled into the
// test.
QString ProgramPath() {
  const QByteArray dir = qgetenv("ORVIK_BUILD_DIR");
  return (dir.isEmpty() ? QString(ORVIK_BUILD_DIR) : QString::fromLocal8Bit(dir)) + "/orvik-mouse";
}

// Runs the real program in separate processes. Each test has its own runtime folder, so its copies
// find each other and no copy of the user's, and its own settings folder. Copies made by
// StartRunning stay in started, and TearDown ends those still alive before the folders are
// removed, since member destruction comes after it.
struct InstanceProcessTest : testing::Test {
  test::TempDir runtime;  // stands in for $XDG_RUNTIME_DIR (private, ours)
  test::TempDir config;
  // Held by pointer, so the QProcess* that StartRunning returns stays valid when the vector grows.
  std::vector<std::unique_ptr<QProcess>> started;
  QString xdgConfigHome;  // set for the started copies when not empty

  fs::path Socket() const { return runtime / "orvik-mouse.socket"; }

  // True when a running copy accepts connections (a stale socket file left by
  // a killed copy does not).
  bool Listening() const {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = Socket().string();
    // Equality is refused too, because the path needs one more byte for its ending zero. That zero
    // comes from addr{}, as the copy below adds none.
    if (path.size() >= sizeof(addr.sun_path)) return false;
    path.copy(addr.sun_path, path.size());
    // The type has to match the listening socket's, or connect fails even though a copy is
    // running. The probe connects and closes without sending anything.
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return ok;
  }

  // Starts a process without waiting for it and hands ownership to the caller. The settings folder
  // is the fixture's unless configDir names another.
  std::unique_ptr<QProcess> Launch(QStringList args, const fs::path& configDir = {}) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
    // Lets Qt start on a machine without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (!xdgConfigHome.isEmpty()) env.insert("XDG_CONFIG_HOME", xdgConfigHome);
    p->setProcessEnvironment(env);
    args << "--config" << QString::fromStdString((configDir.empty() ? config.path() : configDir).string());
    p->start(ProgramPath(), args);
    return p;
  }

  // A separate void function because GTEST_SKIP contains a plain return, which StartRunning,
  // returning a pointer, could not compile. It does not end the test by itself, so callers check
  // for nullptr and return.
  static void SkipTest() {
    GTEST_SKIP() << "orvik-mouse has no device model registered yet, so it cannot start";
  }

  // Starts a copy that should become the running one; nullptr (with a skip or
  // a failure recorded) when it did not get there.
  QProcess* StartRunning(QStringList args = {}) {
    // Stored before the first wait, so TearDown also ends a copy that fails to get through
    // start-up.
    started.push_back(Launch(std::move(args)));
    QProcess* p = started.back().get();
    if (!p->waitForStarted(kStartLimitMs)) {
      ADD_FAILURE() << "cannot start " << ProgramPath().toStdString();
      return nullptr;
    }
    QElapsedTimer timer;
    timer.start();
    // The socket answers once start-up has succeeded.
    while (!Listening()) {
      // Serves as the pause between two probes, up to 20 ms, and notices at once when the process
      // has ended instead of waiting out the limit.
      if (p->waitForFinished(20)) {
        const QByteArray err = p->readAllStandardError();
        if (err.contains("deviceMaxCount <= 0"))
          SkipTest();
        else
          ADD_FAILURE() << "orvik-mouse ended during start-up: " << err.toStdString();
        return nullptr;
      }
      if (timer.elapsed() > kStartLimitMs) {
        ADD_FAILURE() << "orvik-mouse did not finish start-up";
        return nullptr;
      }
    }
    return p;
  }

  // Runs a copy to its end; its exit code, or -1 when it did not end.
  int RunToEnd(QStringList args) {
    auto p = Launch(std::move(args));
    if (!p->waitForFinished(kEndLimitMs)) {
      p->kill();
      p->waitForFinished();
      return -1;
    }
    // A crash also yields -1, so a test expecting 0 rules out a crash as well as a hang.
    return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
  }

  static bool Ended(QProcess* p) {
    // The state is asked first because waitForFinished returns false for a process that has
    // already finished.
    return p->state() == QProcess::NotRunning || p->waitForFinished(kEndLimitMs);
  }

  void TearDown() override {
    for (auto& p : started)
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished();
      }
  }

  void WriteSettingsFiles() {
    // Each stream is a temporary that closes at the end of its statement, so the contents are on
    // disk before a copy starts.
    for (auto name : kProgramSettingsFiles) std::ofstream(config / name) << "settings";
    std::ofstream(config / "keep.txt") << "not ours";
  }
};

TEST_F(InstanceProcessTest, SecondCopyEndsAndTheFirstKeepsRunning) {
  QProcess* first = StartRunning();
  if (!first) return;
  EXPECT_EQ(RunToEnd({}), 0);
  EXPECT_EQ(RunToEnd({"Hide", "Demo"}), 0);
  EXPECT_EQ(first->state(), QProcess::Running);
  EXPECT_TRUE(fs::exists(Socket()));
}

TEST_F(InstanceProcessTest, DestroyClosesTheRunningCopy) {
  QProcess* first = StartRunning();
  if (!first) return;
  // RunToEnd returns when the second process is done; the first may still be shutting down, hence
  // the separate wait before its exit state is read.
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  ASSERT_TRUE(Ended(first));
  EXPECT_EQ(first->exitStatus(), QProcess::NormalExit) << "it ended by itself, not by force";
  EXPECT_EQ(first->exitCode(), 0);
  EXPECT_FALSE(fs::exists(Socket()));
}

TEST_F(InstanceProcessTest, DestroyDeleteRemovesTheRunningCopysFiles) {
  WriteSettingsFiles();
  QProcess* first = StartRunning();
  if (!first) return;
  EXPECT_EQ(RunToEnd({"DestroyDelete", "Destroy"}), 0);
  ASSERT_TRUE(Ended(first));
  // Looked at only after both processes have ended, when nothing can still be deleting files.
  for (auto name : kProgramSettingsFiles) EXPECT_FALSE(fs::exists(config / name)) << name;
  EXPECT_TRUE(fs::exists(config / "keep.txt"));
}

TEST_F(InstanceProcessTest, DestroyDeleteAloneStartsNormallyAndDeletesNothing) {
  WriteSettingsFiles();
  // Getting a pointer back already shows that the word alone did not stop the start: the copy
  // listens like any other. The plain Destroy that follows must not delete the files either.
  QProcess* first = StartRunning({"DestroyDelete"});
  if (!first) return;
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  ASSERT_TRUE(Ended(first));
  for (auto name : kProgramSettingsFiles) EXPECT_TRUE(fs::exists(config / name)) << name;
}

TEST_F(InstanceProcessTest, DestroyWithoutARunningCopyEndsAtOnce) {
  // The fixture's config folder exists from the start and could not show whether the process
  // created one, so a path that does not exist is passed.
  const fs::path unused = config / "never-made";
  auto destroy = Launch({"Destroy", "DestroyDelete"}, unused);
  ASSERT_TRUE(destroy->waitForFinished(kEndLimitMs));
  EXPECT_EQ(destroy->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(destroy->exitCode(), 0);
  EXPECT_FALSE(fs::exists(unused)) << "a copy that does not start touches no settings";
  EXPECT_FALSE(fs::exists(Socket()));
}

TEST_F(InstanceProcessTest, ACrashedCopyDoesNotBlockTheNextStart) {
  QProcess* crashed = StartRunning();
  if (!crashed) return;
  crashed->kill();  // SIGKILL: no clean-up at all, the socket file stays behind
  ASSERT_TRUE(crashed->waitForFinished(kEndLimitMs));
  ASSERT_TRUE(fs::exists(Socket()));
  // The file exists but connecting fails. Both checks are needed to prove that the next start
  // really meets a stale socket.
  ASSERT_FALSE(Listening());
  QProcess* next = StartRunning();
  // A failure and no early return as elsewhere, because the same program already started once in
  // this test.
  ASSERT_TRUE(next);
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  EXPECT_TRUE(Ended(next));
}

TEST_F(InstanceProcessTest, TermSignalEndsCleanly) {
  QProcess* first = StartRunning();
  if (!first) return;
  first->terminate();  // SIGTERM
  ASSERT_TRUE(Ended(first));
  // A process killed by an unhandled SIGTERM would be reported as CrashExit, so this shows that
  // the signal was turned into an ordinary shutdown.
  EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first->exitCode(), 0);
  EXPECT_FALSE(fs::exists(Socket()));
}

TEST_F(InstanceProcessTest, AutostartSettingWritesTheEntryUnderXdgConfigHome) {
  test::TempDir xdg;
  // Has to be set before StartRunning, as Launch reads it while building the environment.
  xdgConfigHome = QString::fromStdString(xdg.path().string());
  std::ofstream(config / "config_main.ini") << "[Setting]\nAutostart=1\n";
  QProcess* first = StartRunning({"--simulate"});
  if (!first) return;
  const fs::path entry = xdg / "autostart" / "orvik-mouse.desktop";
  std::ifstream in(entry);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The entry is expected to hold the path with symbolic links resolved, so the build path is
  // resolved the same way before comparing.
  const std::string program = fs::canonical(ProgramPath().toStdString()).string();
  // The newlines on both sides make this match a whole line, so extra arguments after Hide would
  // fail.
  EXPECT_NE(text.find("\nExec=" + program + " Hide\n"), std::string::npos) << text;
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  ASSERT_TRUE(Ended(first));

  // Rewritten only after the first copy has ended. Opening the stream empties the file, so the
  // second copy reads just this setting and must remove the entry left by the first.
  std::ofstream(config / "config_main.ini") << "[Setting]\nAutostart=0\n";
  QProcess* second = StartRunning({"--simulate"});
  if (!second) return;
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  EXPECT_TRUE(Ended(second));
}

}  // namespace
}  // namespace orvik
