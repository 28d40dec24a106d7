// Two real copies of orvik-mouse, each with the same private runtime folder,
// as a user would start them one after the other.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "lifecycle/core/settings_cleanup.h"
#include "macros/keysetting/core/function_choices.h"
#include "models/q48317/core/profile_files.h"
#include "support/program_process.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {
namespace fs = std::filesystem;

// Generous limits: they only stop a broken build from hanging the suite.
constexpr int kStartLimitMs = 30000;
constexpr int kEndLimitMs = 30000;

QString BuiltPath(const char* name) {
  const QByteArray dir = qgetenv("ORVIK_BUILD_DIR");
  return (dir.isEmpty() ? QString(ORVIK_BUILD_DIR) : QString::fromLocal8Bit(dir)) + "/" + name;
}
QString ProgramPath() { return BuiltPath("orvik-mouse"); }

struct InstanceProcessTest : testing::Test {
  test::TempDir runtime;  // stands in for $XDG_RUNTIME_DIR (private, ours)
  test::TempDir config;
  std::vector<std::unique_ptr<QProcess>> started;
  QString xdgConfigHome;  // set for the started copies when not empty
  QString tmpDir;         // when set: $TMPDIR, and no $XDG_RUNTIME_DIR at all

  // Without a runtime folder the running copy listens in its settings folder.
  fs::path Socket() const {
    return (tmpDir.isEmpty() ? runtime.path() : config.path()) / "orvik-mouse.socket";
  }

  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.qPath());
    if (!tmpDir.isEmpty()) {
      env.remove("XDG_RUNTIME_DIR");
      env.insert("TMPDIR", tmpDir);
    }
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (!xdgConfigHome.isEmpty()) env.insert("XDG_CONFIG_HOME", xdgConfigHome);
    return env;
  }

  // True when a running copy accepts connections (a stale socket file left by
  // a killed copy does not).
  bool Listening() const { return test::Listening(Socket()); }

  std::unique_ptr<QProcess> Launch(QStringList args, const fs::path& configDir = {}) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(Environment());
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
  QProcess* StartRunning(QStringList args = {}, const fs::path& configDir = {}) {
    started.push_back(Launch(std::move(args), configDir));
    QProcess* p = started.back().get();
    if (!p->waitForStarted(kStartLimitMs)) {
      ADD_FAILURE() << "cannot start " << ProgramPath().toStdString();
      return nullptr;
    }
    QElapsedTimer timer;
    timer.start();
    // The socket answers once start-up has succeeded.
    while (!Listening()) {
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

  struct CtlResult {
    int code = -1;
    QByteArray out, err;
  };
  // orvikctl in another process, with the same runtime and settings folders.
  CtlResult Ctl(QStringList args) {
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(BuiltPath("orvikctl"), args << "--config" << config.qPath());
    CtlResult r;
    if (!p.waitForFinished(kEndLimitMs)) {
      p.kill();
      p.waitForFinished();
      return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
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
  EXPECT_TRUE(fs::exists(config / "orvik-mouse.lock")) << "the running copy locks its settings folder";
  EXPECT_EQ(RunToEnd({"DestroyDelete", "Destroy"}), 0);
  ASSERT_TRUE(Ended(first));
  for (auto name : kProgramSettingsFiles) EXPECT_FALSE(fs::exists(config / name)) << name;
  EXPECT_FALSE(fs::exists(config / "orvik-mouse.lock")) << "the settings are gone, and so is their lock";
  EXPECT_TRUE(fs::exists(config / "keep.txt"));
}

TEST_F(InstanceProcessTest, DestroyDeleteLeavesNoSettingsFolderWhenNothingElseWasInIt) {
  // A folder the program made and filled itself.
  const fs::path folder = config / "settings";
  QProcess* first = StartRunning({}, folder);
  if (!first) return;
  ASSERT_TRUE(fs::exists(folder / "orvik-mouse.lock"));
  auto destroy = Launch({"DestroyDelete", "Destroy"}, folder);
  ASSERT_TRUE(destroy->waitForFinished(kEndLimitMs));
  EXPECT_EQ(destroy->exitCode(), 0);
  ASSERT_TRUE(Ended(first));
  std::string left;
  if (fs::exists(folder))
    for (const auto& e : fs::directory_iterator(folder)) left += e.path().filename().string() + " ";
  EXPECT_FALSE(fs::exists(folder)) << "left behind: " << left;
}

TEST_F(InstanceProcessTest, DestroyDeleteAloneStartsNormallyAndDeletesNothing) {
  WriteSettingsFiles();
  QProcess* first = StartRunning({"DestroyDelete"});
  if (!first) return;
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  ASSERT_TRUE(Ended(first));
  for (auto name : kProgramSettingsFiles) EXPECT_TRUE(fs::exists(config / name)) << name;
  EXPECT_TRUE(fs::exists(config / "orvik-mouse.lock")) << "the lock file stays for the next copy";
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
  xdgConfigHome = xdg.qPath();
  std::ofstream(config / "config_main.ini") << "[Setting]\nAutostart=1\n";
  QProcess* first = StartRunning({"--simulate"});
  if (!first) return;
  const fs::path entry = xdg / "autostart" / "orvik-mouse.desktop";
  std::ifstream in(entry);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string program = fs::canonical(ProgramPath().toStdString()).string();
  EXPECT_NE(text.find("\nExec=" + program + " Hide\n"), std::string::npos) << text;
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  ASSERT_TRUE(Ended(first));

  std::ofstream(config / "config_main.ini") << "[Setting]\nAutostart=0\n";
  QProcess* second = StartRunning({"--simulate"});
  if (!second) return;
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  EXPECT_TRUE(Ended(second));
}

TEST_F(InstanceProcessTest, SilentConnectionsDoNotKeepDestroyFromEndingTheCopy) {
  QProcess* first = StartRunning({"--simulate"});
  if (!first) return;
  // Peers that connect and never send: more than may wait at once.
  std::vector<int> silent;
  for (int i = 0; i < 16; ++i) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    Socket().string().copy(addr.sun_path, sizeof(addr.sun_path) - 1);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)), 0);
    silent.push_back(fd);
  }
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  // Success was reported, so the copy is gone (only its reaping may lag).
  EXPECT_TRUE(first->waitForFinished(kEndLimitMs));
  EXPECT_EQ(first->exitStatus(), QProcess::NormalExit) << "it ended by itself, not by force";
  for (int fd : silent) ::close(fd);
}

TEST_F(InstanceProcessTest, AForeignRuntimeFolderCannotSwitchOffTheGuard) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a folder of another user";
  test::TempDir tmp;
  ::chmod(tmp.path().c_str(), 0755);
  // Another local user made our private folder's name first.
  const fs::path squatted = tmp / ("orvik-mouse-" + std::to_string(::geteuid()));
  ASSERT_EQ(::mkdir(squatted.c_str(), 0777), 0);
  ASSERT_EQ(::chown(squatted.c_str(), 65534, 65534), 0);
  tmpDir = tmp.qPath();

  QProcess* first = StartRunning({"--simulate"});
  if (!first) return;
  auto second = Launch({"--simulate"});
  ASSERT_TRUE(second->waitForFinished(kEndLimitMs))
      << "a second copy on the same settings folder never starts";
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_EQ(first->state(), QProcess::Running);
  // The one running copy is still reachable, through its settings folder.
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  EXPECT_TRUE(Ended(first));
}

// A profile file as orvikctl would import it: profile 2 of the settings
// folder with another DPI at level 1.
fs::path MakeImportFile(const fs::path& config, const fs::path& where, std::uint8_t dpiIndex) {
  std::optional<ProfileRecord> record = ReadProfileFile(ProfileFilePath(config, 1));
  if (!record) return {};
  record->Settings.DpiLevels[1].ValueIndex = dpiIndex;
  record->Settings.CurrentDpiLevel = 1;
  const fs::path file = where / "game.Q48317";
  return WriteProfileFile(file, *record) ? file : fs::path();
}

fs::path ProfilePath(const fs::path& config, int n) { return ProfileFilePath(config, n); }

std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t FileSize(const fs::path& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return ec ? 0 : static_cast<std::size_t>(size);
}

TEST_F(InstanceProcessTest, OrvikctlWritesThroughTheRunningCopy) {
  test::TempDir scratch;
  const fs::path trace = scratch / "trace.txt";
  QProcess* first = StartRunning({"--simulate", "--hid-trace", QString::fromStdString(trace.string())});
  if (!first) return;
  constexpr std::uint8_t kDpiIndex = 9;  // 2200 DPI
  const fs::path import = MakeImportFile(config.path(), scratch.path(), kDpiIndex);
  ASSERT_FALSE(import.empty());

  std::size_t traced = FileSize(trace);
  const CtlResult apply = Ctl({"apply", QString::fromStdString(import.string()), "--profile", "3"});
  EXPECT_EQ(apply.code, 0) << apply.err.toStdString();
  EXPECT_TRUE(apply.out.contains("through the running orvik-mouse")) << apply.out.toStdString();
  EXPECT_GT(FileSize(trace), traced) << "the running copy itself wrote to the mouse";
  const auto saved = ReadProfileFile(ProfileFilePath(config.path(), 2));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Settings.DpiLevels[1].ValueIndex, kDpiIndex);

  ASSERT_EQ(Ctl({"profile", "1"}).code, 0);
  traced = FileSize(trace);
  const CtlResult profile = Ctl({"profile", "3"});
  EXPECT_EQ(profile.code, 0) << profile.err.toStdString();
  EXPECT_GT(FileSize(trace), traced);

  // The running copy hears the battery now and then; status tells what it knows.
  QJsonObject device;
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    const CtlResult status = Ctl({"status", "--json"});
    ASSERT_EQ(status.code, 0) << status.err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(status.out).object();
    EXPECT_TRUE(doc["through_running_program"].toBool());
    ASSERT_EQ(doc["devices"].toArray().size(), 1);
    device = doc["devices"].toArray()[0].toObject();
    if (!device["battery_percent"].isNull() || timer.elapsed() > 2 * kStartLimitMs) break;
    QThread::msleep(500);
  }
  EXPECT_EQ(device["model"].toString(), "Q48317");
  EXPECT_EQ(device["active_profile"].toInt(), 3);
  EXPECT_EQ(device["dpi"].toInt(), DpiOfIndex(kDpiIndex)) << "the imported profile, as the files hold it";
  EXPECT_GE(device["battery_percent"].toInt(-1), 0);
  EXPECT_LE(device["battery_percent"].toInt(-1), 100);
  EXPECT_TRUE(device["charging"].isBool());

  const CtlResult bad = Ctl({"profile", "7"});
  EXPECT_EQ(bad.code, 2);
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  EXPECT_TRUE(Ended(first));
}

// A button assigned from a script while the program runs: the running copy
// writes it, so its own window and files agree with the mouse.
TEST_F(InstanceProcessTest, OrvikctlAssignGoesThroughTheRunningCopy) {
  test::TempDir scratch;
  const fs::path trace = scratch / "trace.txt";
  QProcess* first = StartRunning({"--simulate", "--hid-trace", QString::fromStdString(trace.string())});
  if (!first) return;
  struct Row {
    const char* button;
    const char* function;
    int profile;  // 0-based
  };
  const Row rows[] = {{"2", "mute", 0}, {"4", "keys:ctrl+shift+t", 1}, {"5", "launch:/usr/bin/true", 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.function);
    const std::size_t traced = FileSize(trace);
    const CtlResult assign =
        Ctl({"assign", row.button, row.function, "--profile", QString::number(row.profile + 1)});
    EXPECT_EQ(assign.code, 0) << assign.err.toStdString();
    EXPECT_TRUE(assign.out.contains("through the running orvik-mouse")) << assign.out.toStdString();
    EXPECT_GT(FileSize(trace), traced) << "the running copy itself wrote to the mouse";
  }
  const auto one = ReadProfileFile(ProfileFilePath(config.path(), 0));
  const auto two = ReadProfileFile(ProfileFilePath(config.path(), 1));
  ASSERT_TRUE(one && two);
  ButtonSlot mute = one->ButtonSlots[1];
  ASSERT_TRUE(AssignTemplate(mute, "Mute"));
  EXPECT_EQ(std::memcmp(&mute.Function, &one->ButtonSlots[1].Function, sizeof mute.Function), 0);
  ButtonSlot keys = two->ButtonSlots[3];
  ASSERT_EQ(AssignCombination(keys, {{true, true, false, false}, 0x17}), ChoiceError::None);
  EXPECT_EQ(std::memcmp(&keys.Function, &two->ButtonSlots[3].Function, sizeof keys.Function), 0);
  EXPECT_EQ(GetLaunchPath(*two, 4), u"/usr/bin/true");

  // A name nothing knows is refused before anything is sent.
  const std::size_t traced = FileSize(trace);
  EXPECT_EQ(Ctl({"assign", "2", "no-such-function"}).code, 1);
  EXPECT_EQ(FileSize(trace), traced);
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  EXPECT_TRUE(Ended(first));
}

// A write through the running copy whose save fails is answered with the
// failure at once; the window's message about it waits for a click without
// holding later requests or the end of the program.
TEST_F(InstanceProcessTest, AFailedSaveThroughTheRunningCopyIsAnsweredAndHoldsNothing) {
  // A folder in profile 2's place: no one, root included, can replace it.
  const fs::path blocked = ProfileFilePath(config.path(), 1);
  fs::create_directories(blocked);
  QProcess* first = StartRunning({"--simulate"});
  if (!first) return;

  const CtlResult write = Ctl({"profile", "2"});
  EXPECT_EQ(write.code, 1) << write.err.toStdString();
  EXPECT_EQ(write.err.toStdString(),
            "orvikctl: written to the mouse, but not saved: " + blocked.string() + ": Is a directory\n");
  // The message is up in the window now; requests go on being answered.
  const CtlResult status = Ctl({"status", "--json"});
  EXPECT_EQ(status.code, 0) << status.err.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(status.out).object()["devices"].toArray().size(), 1)
      << status.out.toStdString();
  // Another write is taken too (not "busy"); all five files are saved, so
  // it meets the same folder.
  const CtlResult other = Ctl({"profile", "1"});
  EXPECT_EQ(other.err.toStdString(), write.err.toStdString());
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  EXPECT_TRUE(Ended(first));
  EXPECT_TRUE(fs::is_directory(blocked));
}

// The counts are saved last as the program ends; when that fails it says so.
TEST_F(InstanceProcessTest, ACountSaveThatFailsAtTheEndIsSaid) {
  const fs::path blocked = config.path() / "Trophy_Q48317.bin";
  fs::create_directories(blocked);
  QProcess* first = StartRunning({"--simulate"});
  if (!first) return;
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  ASSERT_TRUE(Ended(first));
  const std::string err = first->readAllStandardError().toStdString();
  EXPECT_NE(
      err.find("orvik-mouse: the usage counts are not saved: " + blocked.string() + ": Is a directory\n"),
      std::string::npos)
      << err;
}

// On a read-only settings folder (a read-only bind mount in a mount
// namespace of the test's own) the running copy and orvikctl still find each
// other through the lock that is there, and orvikctl says nothing about it.
TEST_F(InstanceProcessTest, OnAReadOnlyFolderOrvikctlFindsTheRunningCopy) {
  std::ofstream(config / "orvik-mouse.lock") << "";
  const char* script = R"(
    cfg=$0 rt=$1 prog=$2 ctl=$3
    mount --bind "$cfg" "$cfg" && mount -o remount,bind,ro "$cfg" || exit 77
    touch "$cfg/probe" 2>/dev/null && exit 77
    export XDG_RUNTIME_DIR="$rt" QT_QPA_PLATFORM=offscreen
    "$prog" --simulate --config "$cfg" 2>/dev/null & pid=$!
    i=0
    until "$ctl" --config "$cfg" status --json > "$rt/status.json" 2> "$rt/status.err" &&
          grep -q '"through_running_program": *true' "$rt/status.json"; do
      i=$((i+1)); [ $i -gt 300 ] && break; sleep 0.1
    done
    "$prog" Destroy --config "$cfg" 2>/dev/null
    wait $pid
  )";
  QProcess p;
  p.setProcessEnvironment(Environment());
  p.start("unshare", {"--mount", "--propagation", "private", "sh", "-c", script, config.qPath(),
                      runtime.qPath(), ProgramPath(), BuiltPath("orvikctl")});
  ASSERT_TRUE(p.waitForFinished(2 * kStartLimitMs));
  if (p.exitCode() == 77 || p.exitStatus() != QProcess::NormalExit || !p.readAllStandardError().isEmpty())
    GTEST_SKIP() << "no read-only bind mount here (needs root and mount namespaces)";
  std::ifstream json(runtime / "status.json"), err(runtime / "status.err");
  const std::string out((std::istreambuf_iterator<char>(json)), {}),
      said((std::istreambuf_iterator<char>(err)), {});
  EXPECT_NE(out.find("\"through_running_program\": true"), std::string::npos) << out << said;
  EXPECT_EQ(said, "");
}

// The running copy's HID trace on a full disk (a tmpfs filled up, in a mount
// namespace of the test's own): said once on stderr, however many reports fail.
TEST_F(InstanceProcessTest, ATraceOnAFullDiskIsSaidOnce) {
  test::TempDir full;
  const char* script = R"(
    cfg=$0 rt=$1 prog=$2 ctl=$3 full=$4
    mount -t tmpfs -o size=4k tmpfs "$full" || exit 77
    head -c 1048576 /dev/zero > "$full/fill" 2>/dev/null
    export XDG_RUNTIME_DIR="$rt" QT_QPA_PLATFORM=offscreen
    "$prog" --simulate --config "$cfg" --hid-trace "$full/trace" 2> "$rt/program.err" & pid=$!
    i=0
    until "$ctl" --config "$cfg" status --json 2>/dev/null | grep -q '"through_running_program": *true'; do
      i=$((i+1)); [ $i -gt 300 ] && break; sleep 0.1
    done
    "$ctl" --config "$cfg" profile 2 > /dev/null 2>&1
    "$ctl" --config "$cfg" profile 1 > /dev/null 2>&1
    "$prog" Destroy --config "$cfg" 2>/dev/null
    wait $pid
  )";
  QProcess p;
  p.setProcessEnvironment(Environment());
  p.start("unshare", {"--mount", "--propagation", "private", "sh", "-c", script, config.qPath(),
                      runtime.qPath(), ProgramPath(), BuiltPath("orvikctl"), full.qPath()});
  ASSERT_TRUE(p.waitForFinished(2 * kStartLimitMs));
  if (p.exitCode() == 77 || p.exitStatus() != QProcess::NormalExit)
    GTEST_SKIP() << "cannot mount a tmpfs here (needs root and mount namespaces)";
  std::ifstream in(runtime / "program.err");
  int said = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find("cannot write the HID trace") != std::string::npos) {
      ++said;
      EXPECT_NE(line.find("No space left on device"), std::string::npos) << line;
    }
  EXPECT_EQ(said, 1);
}

// The left click is kept through the running copy too: "assign 1 mute" on a
// profile whose only "Left key" is button 1 is refused before anything is
// sent or saved, "assign 2 left" then "assign 1 mute" goes through, and a
// profile file without any "Left key" is not applied.
TEST_F(InstanceProcessTest, OrvikctlKeepsALeftClickThroughTheRunningCopy) {
  test::TempDir scratch;
  const fs::path trace = scratch / "trace.txt";
  QProcess* first = StartRunning({"--simulate", "--hid-trace", QString::fromStdString(trace.string())});
  if (!first) return;
  const fs::path file = ProfilePath(config.path(), 2);
  const std::vector<std::uint8_t> before = FileBytes(file);
  ASSERT_FALSE(before.empty());
  std::size_t traced = FileSize(trace);
  const CtlResult refused = Ctl({"assign", "1", "mute", "--profile", "3"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_TRUE(refused.err.contains("orvikctl assign BUTTON left")) << refused.err.toStdString();
  EXPECT_EQ(FileBytes(file), before);
  EXPECT_EQ(FileSize(trace), traced) << "nothing went to the mouse";

  EXPECT_EQ(Ctl({"assign", "2", "left", "--profile", "3"}).code, 0);
  const CtlResult moved = Ctl({"assign", "1", "mute", "--profile", "3"});
  EXPECT_EQ(moved.code, 0) << moved.err.toStdString();
  const auto saved = ReadProfileFile(file);
  ASSERT_TRUE(saved);
  ButtonSlot mute = saved->ButtonSlots[0];
  ASSERT_TRUE(AssignTemplate(mute, "Mute"));
  EXPECT_EQ(std::memcmp(&mute.Function, &saved->ButtonSlots[0].Function, sizeof mute.Function), 0);

  // A file whose buttons hold no "Left key" at all.
  auto record = ReadProfileFile(ProfilePath(config.path(), 0));
  ASSERT_TRUE(record);
  ASSERT_TRUE(AssignTemplate(record->ButtonSlots[0], "Mute"));
  const fs::path import = scratch / "no-left.Q48317";
  ASSERT_TRUE(WriteProfileFile(import, *record));
  const std::vector<std::uint8_t> first_before = FileBytes(ProfilePath(config.path(), 0));
  traced = FileSize(trace);
  const CtlResult apply = Ctl({"apply", QString::fromStdString(import.string())});
  EXPECT_EQ(apply.code, 1);
  EXPECT_TRUE(apply.err.contains("Left key")) << apply.err.toStdString();
  EXPECT_EQ(FileBytes(ProfilePath(config.path(), 0)), first_before);
  EXPECT_EQ(FileSize(trace), traced);
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  EXPECT_TRUE(Ended(first));
}

// The running copy reports the battery as unknown (JSON null) until the
// mouse has sent a reading, never as a made-up 100 %.
TEST_F(InstanceProcessTest, StatusSaysUnknownBatteryUntilTheFirstReading) {
  QProcess* first = StartRunning({"--simulate"});
  if (!first) return;
  const CtlResult status = Ctl({"status", "--json"});
  ASSERT_EQ(status.code, 0) << status.err.toStdString();
  const QJsonObject doc = QJsonDocument::fromJson(status.out).object();
  ASSERT_EQ(doc["devices"].toArray().size(), 1);
  const QJsonValue battery = doc["devices"].toArray()[0].toObject()["battery_percent"];
  // The simulated mouse reports 70 % every 30 s; a reading that came already is that.
  constexpr int kSimulatedPercent = 70;
  EXPECT_TRUE(battery.isNull() || battery.toInt() == kSimulatedPercent) << status.out.toStdString();
  EXPECT_EQ(RunToEnd({"Destroy"}), 0);
  EXPECT_TRUE(Ended(first));
}

}  // namespace
}  // namespace orvik
