// The real orvik-mouse with its window on a real X server (the tests run
// under xvfb-run; without DISPLAY they skip): an edit held in the window, made
// with XTest clicks as a user makes it, and a write of another profile from
// orvikctl through the running program. The write saves only the profile it
// writes; the edit stays an edit until its own Apply.
#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "models/q48317/core/profile_files.h"
#include "program_on_x11_fixture.h"
#include "support/program_process.h"

// Xlib last: its macros (Bool, Status, None) break Qt and GoogleTest headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace orvik {
namespace {
namespace fs = std::filesystem;

// Generous: they only stop a broken build from hanging the suite.
constexpr int kLimitMs = 30000;
// Where the clicks land, in the default skin's own coordinates (skin_main.ini
// of the main window, and of the mouse's main page inside its "Page Pos").
constexpr int kPageLeft = 20, kPageTop = 150;
struct Spot {
  int x, y;
};
constexpr Spot kProfile4{894 + 40, 118 + 13};
constexpr Spot kApply{646 + 41, 616 + 22};
constexpr Spot kRate125{kPageLeft + 22 + 50, kPageTop + 248 + 13};

class X11HeldEditsTest : public test::ProgramOnX11Test {
 protected:
  QProcessEnvironment Environment() const { return test::CopyEnvironment(runtime_.path(), "xcb"); }
  bool WaitFor(const std::function<bool()>& done) {
    return test::WaitWhileRunning(*program_, done, kLimitMs);
  }

  // Started shown, as from the menu of the desktop.
  bool Start() {
    program_ = std::make_unique<QProcess>();
    program_->setProcessEnvironment(Environment());
    program_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program_->start(test::BuiltPath("orvik-mouse"), {"--simulate", "--config", config_.qPath()});
    if (!program_->waitForStarted(kLimitMs)) return false;
    return WaitFor([this] { return Listening(); }) && WaitFor([this] { return FindWindow(); });
  }

  // The program's mapped top-level window (by _NET_WM_PID), its origin kept.
  bool FindWindow() {
    const Window root = DefaultRootWindow(display_);
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    Window parent = 0, rootOut = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root, &rootOut, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes attributes{};
      if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable)
        continue;
      if (Pid(children[i], pidAtom) != program_->processId()) continue;
      origin_ = {attributes.x, attributes.y};
      found = true;
    }
    if (children) XFree(children);
    return found;
  }

  qint64 Pid(Window window, Atom pidAtom) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                           &after, &data) != Success)
      return -1;
    const qint64 pid = data && items == 1 ? static_cast<qint64>(*reinterpret_cast<unsigned long*>(data)) : -1;
    if (data) XFree(data);
    return pid;
  }

  void ClickAt(Spot spot) {
    XTestFakeMotionEvent(display_, -1, origin_.x + spot.x, origin_.y + spot.y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
    // The program takes the click from its own connection: a moment for it
    // to get there before the next step (not a measurement).
    QThread::msleep(500);
  }

  int Ctl(QStringList args, QByteArray* err = nullptr) {
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(test::BuiltPath("orvikctl"), args << "--config" << config_.qPath());
    if (!p.waitForFinished(kLimitMs)) {
      p.kill();
      p.waitForFinished();
      return -1;
    }
    if (err) *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

  std::optional<std::uint8_t> StoredRate(int profile) const {
    const auto record = ReadProfileFile(ProfileFilePath(config_.path(), profile));
    if (!record) return std::nullopt;
    return record->Settings.ReportRate;
  }

  Spot origin_{0, 0};
};

TEST_F(X11HeldEditsTest, AWriteFromOrvikctlLeavesAnotherProfilesEditInTheWindow) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(StoredRate(3), RATE_1000);

  // Profile 4 shown, 125 Hz chosen, nothing applied: "Profile4*".
  ClickAt(kProfile4);
  ClickAt(kRate125);
  QByteArray err;
  ASSERT_EQ(Ctl({"assign", "2", "mute", "--profile", "1"}, &err), 0) << err.toStdString();
  EXPECT_EQ(StoredRate(3), RATE_1000) << "profile 4's edit was saved by the write of profile 1";

  // The edit is still there: its own Apply writes it.
  ClickAt(kProfile4);
  ClickAt(kApply);
  EXPECT_TRUE(WaitFor([this] { return StoredRate(3) == RATE_125; }))
      << "profile 4's edit was lost; its file holds rate code " << int(StoredRate(3).value_or(0));
  // The end waits for the 125 Hz the settle still has to send.
  program_->terminate();
  EXPECT_TRUE(program_->waitForFinished(kLimitMs));
}

}  // namespace
}  // namespace orvik
