// The real orvik-mouse on the simulated mouse, ended the ways a desktop ends
// it: SIGTERM (logout, shutdown, `kill`) and SIGHUP (a closed terminal). The
// clicks come through XTest on a real X server (the tests run under
// xvfb-run; without DISPLAY they skip) and the HID trace shows what reached
// the mouse.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QProcess>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "base/instance_message.h"
#include "base/instance_request.h"
#include "models/q48317/core/profile_defaults.h"
#include "models/q48317/core/profile_files.h"
#include "models/q48317/core/trophy.h"
#include "models/q48317/core/write_marker.h"
#include "program_on_x11_fixture.h"
#include "support/program_process.h"

namespace orvik {
// Named before Xlib comes in: it defines Status as a macro.
constexpr InstanceRequestKind kStatusRequest = InstanceRequestKind::Status;
}  // namespace orvik

// Xlib last: its macros (Bool, Status, None) break Qt and GoogleTest headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace orvik {
namespace {
namespace fs = std::filesystem;

// Generous limits: they only stop a broken build from hanging the suite. The
// end may wait for a report-rate restore (15 s on the simulated mouse, which
// never sends the restore trigger on its own).
constexpr int kStartLimitMs = 30000;
constexpr int kEndLimitMs = 40000;

QString ProgramPath() { return test::BuiltPath("orvik-mouse"); }

// "OUT 05 31 RR": the report-rate commands of the trace, in order.
std::vector<int> RatesSent(const fs::path& trace) {
  std::ifstream in(trace);
  std::vector<int> rates;
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(" OUT 05 31 ");
    if (at != std::string::npos) rates.push_back(std::stoi(line.substr(at + 11, 2), nullptr, 16));
  }
  return rates;
}

bool TraceHas(const fs::path& trace, const std::string& text) {
  std::ifstream in(trace);
  std::stringstream all;
  all << in.rdbuf();
  return all.str().find(text) != std::string::npos;
}

class ProcessEndTest : public test::ProgramOnX11Test {
 protected:
  fs::path Trace() const { return runtime_ / "hid.trace"; }

  // The running copy's answer to a status request, as orvikctl asks it.
  std::optional<InstanceAnswer> AskStatus() const {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = (runtime_ / "orvik-mouse.socket").string();
    if (path.size() >= sizeof(addr.sun_path)) return std::nullopt;
    path.copy(addr.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    std::optional<InstanceAnswer> answer;
    const auto frame = EncodeInstanceMessage(MakeInstanceRequest(kStatusRequest));
    std::vector<std::uint8_t> bytes(kMaxInstanceAnswerSize);
    timeval limit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0 &&
        ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(frame.size())) {
      const ssize_t n = ::recv(fd, bytes.data(), bytes.size(), 0);
      if (n > 0) answer = DecodeInstanceAnswer(std::span(bytes.data(), static_cast<std::size_t>(n)));
    }
    ::close(fd);
    return answer;
  }

  // Started hidden, as the autostart entry does, on the real X server.
  bool Start() {
    fs::remove(Trace());
    program_ = StartCopy();
    if (!program_) return false;
    return WaitFor([this] { return Listening(); });
  }

  // One more copy of the program on the same runtime and settings folders.
  std::unique_ptr<QProcess> StartCopy() {
    auto program = std::make_unique<QProcess>();
    program->setProcessEnvironment(test::CopyEnvironment(runtime_.path(), "xcb"));
    program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program->start(ProgramPath(), {"Hide", "--simulate", "--config", config_.qPath(), "--hid-trace",
                                   QString::fromStdString(Trace().string())});
    if (!program->waitForStarted(kStartLimitMs)) return nullptr;
    return program;
  }

  bool WaitFor(const std::function<bool()>& done) {
    return test::WaitWhileRunning(*program_, done, kStartLimitMs);
  }

  void Signal(int sig) { ASSERT_EQ(::kill(static_cast<pid_t>(program_->processId()), sig), 0); }

  // True when the program ended by itself with status 0.
  bool EndedCleanly() {
    if (!program_->waitForFinished(kEndLimitMs)) return false;
    return program_->exitStatus() == QProcess::NormalExit && program_->exitCode() == 0;
  }

  void Click(unsigned button, int times) {
    for (int i = 0; i < times; ++i) {
      XTestFakeButtonEvent(display_, button, True, CurrentTime);
      XTestFakeButtonEvent(display_, button, False, CurrentTime);
    }
    XSync(display_, False);
  }

  TrophyRecord StoredTrophies() {
    TrophyRecord record{};
    LoadTrophies(record, TrophyFilePath(config_.path()));
    return record;
  }

  // Profile files as a user left them: profile 1 active at rate code `rate`.
  void WriteProfiles(std::uint8_t rate) {
    auto profiles = std::make_unique<ProfileArray>();
    ResetProfiles(*profiles, -1);
    (*profiles)[0].Settings.ReportRate = rate;
    ASSERT_TRUE(SaveProfiles(*profiles, config_.path(), -1));
  }
};

// "Destroy" from where there is no display at all (ssh, a script, a
// service's stop command): the running copy ends, and the copy that only
// handed over says nothing.
TEST_F(ProcessEndTest, DestroyWithoutAnyDisplayEndsTheRunningCopy) {
  ASSERT_TRUE(Start());
  QProcess destroy;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"}) env.remove(name);
  env.insert("XDG_RUNTIME_DIR", runtime_.qPath());
  destroy.setProcessEnvironment(env);
  destroy.setProcessChannelMode(QProcess::MergedChannels);
  destroy.start(ProgramPath(), {"Destroy"});
  ASSERT_TRUE(destroy.waitForFinished(kEndLimitMs));
  EXPECT_EQ(destroy.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(destroy.exitCode(), 0);
  EXPECT_EQ(destroy.readAll().toStdString(), "");
  EXPECT_TRUE(EndedCleanly());
}

// The counts reach the file however the desktop ends the program.
TEST_F(ProcessEndTest, TrophiesSurviveTermAndHangUp) {
  for (const int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGHUP");
    const TrophyRecord before = StoredTrophies();
    ASSERT_TRUE(Start());
    // The simulated mouse is taken once the first enumeration ran; the battery
    // request it answers shows the program is talking to it.
    ASSERT_TRUE(WaitFor([this] { return TraceHas(Trace(), " IN 05"); }));
    XTestFakeMotionEvent(display_, -1, 10, 10, CurrentTime);
    Click(1, 7);  // left
    Click(5, 3);  // wheel down three notches
    // The clicks travel through the X server into the program; let them arrive.
    QThread::msleep(500);
    Signal(sig);
    ASSERT_TRUE(EndedCleanly());
    const TrophyRecord after = StoredTrophies();
    EXPECT_EQ(after.LeftClicks, before.LeftClicks + 7);
    EXPECT_EQ(after.WheelDown, before.WheelDown + 3);
  }
}

// A write cut short last time is sent again at the next start; a SIGTERM that
// comes in the middle of it lets it finish, and the mouse ends up whole.
TEST_F(ProcessEndTest, UnfinishedWriteIsSentAgainAndFinishesDespiteTerm) {
  WriteProfiles(RATE_1000);
  ASSERT_TRUE(MarkWriteStarted(config_.path(), 0));
  ASSERT_TRUE(Start());
  ASSERT_TRUE(WaitFor([this] { return TraceHas(Trace(), " OUT 05 53 "); }))
      << "the profile was not sent again";
  Signal(SIGTERM);
  ASSERT_TRUE(EndedCleanly());
  EXPECT_EQ(RatesSent(Trace()), std::vector<int>{RATE_1000});
  EXPECT_FALSE(IsWriteUnfinished(config_.path()));
}

// At 125 Hz a changed profile goes out at 250 Hz and 125 Hz follows later; an
// end in between sends the 125 Hz first, so the mouse is not left at 250 Hz.
TEST_F(ProcessEndTest, TermSendsThePendingRateRestoreFirst) {
  WriteProfiles(RATE_125);
  ASSERT_TRUE(MarkWriteStarted(config_.path(), 0));
  ASSERT_TRUE(Start());
  ASSERT_TRUE(WaitFor([this] { return !RatesSent(Trace()).empty(); }));
  ASSERT_EQ(RatesSent(Trace()), std::vector<int>{RATE_250});
  Signal(SIGTERM);
  ASSERT_TRUE(EndedCleanly());
  EXPECT_EQ(RatesSent(Trace()), (std::vector<int>{RATE_250, RATE_125}));
  EXPECT_FALSE(IsWriteUnfinished(config_.path()));
}

// Started again while the last copy finishes its report-rate restore on the
// way out: the ending copy says so instead of showing itself, and the new copy
// starts once it is gone, so a copy runs afterwards.
TEST_F(ProcessEndTest, ACopyStartedWhileTheLastOneEndsRunsAfterIt) {
  WriteProfiles(RATE_125);
  ASSERT_TRUE(MarkWriteStarted(config_.path(), 0));
  ASSERT_TRUE(Start());
  ASSERT_TRUE(WaitFor([this] { return !RatesSent(Trace()).empty(); }));
  Signal(SIGTERM);
  // The restore keeps it alive for a while yet, and it tells whoever asks.
  const auto answer = AskStatus();
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->status, InstanceAnswerStatus::Ending) << answer->text;

  std::unique_ptr<QProcess> next = StartCopy();
  ASSERT_TRUE(next);
  ASSERT_TRUE(EndedCleanly());
  EXPECT_EQ(RatesSent(Trace()), (std::vector<int>{RATE_250, RATE_125}));
  program_.swap(next);
  EXPECT_TRUE(WaitFor([this] {
    const auto status = AskStatus();
    return status && status->status == InstanceAnswerStatus::Ok;
  })) << "nothing runs after the old copy ended";
  Signal(SIGTERM);
  EXPECT_TRUE(EndedCleanly());
  if (next && next->state() != QProcess::NotRunning) next->kill();
}

}  // namespace
}  // namespace orvik
