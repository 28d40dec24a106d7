// A mouse whose hidraw node this user may not open (no udev rule): the real
// hidraw bus, its open step failing with EACCES, under the whole main window.
// The tray must say so, with the fix, and notify once per refusal.
#include <QCoreApplication>
#include <QSystemTrayIcon>
#include <cerrno>
#include <fstream>
#include <iterator>

#include "app/access_denied_watch.h"
#include "app/shell_program.h"
#include "platform/linux/hidraw_bus.h"
#include "support/fake_hidraw_system.h"
#include "ui/main/shell_fixture.h"
#include "ui/main/tray_icon.h"

namespace orvik::test {
namespace {

std::vector<std::uint8_t> MouseDescriptor() {
  std::ifstream in(
      std::string(ORVIK_SOURCE_DIR) + "/tests/platform/linux/hidraw/data/vendor-report5-like-q48317.bin",
      std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// plugCount: each arrival is a new sysfs path, as the kernel makes it.
HidrawNodeInfo Node(int number, int plugCount, std::uint16_t vendor = 0x12C9,
                    std::uint16_t product = 0x1225) {
  HidrawNodeInfo info;
  info.devNode = "/dev/hidraw" + std::to_string(number);
  info.busLocation = "/sys/devices/usb1/1-" + std::to_string(number);
  info.sysPath = info.busLocation + "." + std::to_string(plugCount) + "/hidraw" + std::to_string(number);
  info.attributes = {vendor, product, 0x0102};
  info.productName = u"Node";
  info.reportDescriptor = MouseDescriptor();
  return info;
}

struct Notification {
  QString title, text;
};

class AccessDeniedTest : public ShellFixture {
 protected:
  // The bus reads the node list when it is made: the nodes and their open
  // errors come first.
  bool StartOn(std::vector<HidrawNodeInfo> nodes, std::map<std::string, int> openErrors) {
    auto fake = std::make_unique<FakeHidrawSystem>();
    fake->nodes = std::move(nodes);
    fake->openErrors = std::move(openErrors);
    system = fake.get();
    ownedBus = std::make_unique<HidrawBus>(std::move(fake));
    hidBus = ownedBus.get();
    beforeStartup = [this] {
      form->Tray().SetNotifier([this](const QString& title, const QString& text) {
        notes.push_back({title, text});
      });
      watch = WatchAccessDenied(static_cast<HidrawBus&>(*hidBus), *form);
    };
    return Start();
  }
  ~AccessDeniedTest() override {
    EndProgram();
    watch.reset();
  }

  // Lets the bus see the monitor's wake-up and report the change.
  void Pump() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    Advance(100);
  }
  QString Tip() const { return form->Tray().Icon()->toolTip(); }

  FakeHidrawSystem* system = nullptr;
  std::unique_ptr<AccessDeniedWatch> watch;
  std::vector<Notification> notes;
};

TEST_F(AccessDeniedTest, RefusedMouseIsReportedInTheTrayAndNotifiedOnce) {
  // The mouse and someone's keyboard.
  ASSERT_TRUE(StartOn({Node(2, 0), Node(7, 0, 0x046D, 0xC31C)},
                      {{"/dev/hidraw2", EACCES}, {"/dev/hidraw7", EACCES}}));

  EXPECT_FALSE(form->Tray().Connected());
  EXPECT_TRUE(Tip().contains("access to the mouse is denied"));
  EXPECT_TRUE(Tip().contains("/dev/hidraw2"));
  EXPECT_TRUE(Tip().contains("70-orvik-mouse.rules"));
  EXPECT_FALSE(Tip().contains("/dev/hidraw7")) << "other devices' nodes are none of our business";
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].title, "Access to the mouse is denied");
  EXPECT_TRUE(notes[0].text.contains("udevadm control --reload-rules"));

  // More device changes while it stays refused: the tooltip stays, no new notification.
  system->Plug(Node(9, 0, 0x046D, 0xC52B));
  Pump();
  system->Unplug(system->nodes.at(2).sysPath);
  Pump();
  EXPECT_TRUE(Tip().contains("access to the mouse is denied"));
  EXPECT_EQ(notes.size(), 1u);

  // Unplugged: nothing to report any more.
  system->Unplug(system->nodes.at(0).sysPath);
  Pump();
  EXPECT_EQ(Tip(), "Orvik Mouse\nThe mouse is not connected");
  EXPECT_EQ(notes.size(), 1u);

  // Plugged in again and still refused: a new episode, told again.
  system->Plug(Node(2, 1));
  Pump();
  EXPECT_TRUE(Tip().contains("/dev/hidraw2"));
  EXPECT_EQ(notes.size(), 2u);
}

TEST_F(AccessDeniedTest, ARefusalByPolicyIsReportedLikeOneByFileMode) {
  // A security module or a container's device policy says EPERM, not EACCES.
  ASSERT_TRUE(StartOn({Node(2, 0)}, {{"/dev/hidraw2", EPERM}}));
  EXPECT_FALSE(form->Tray().Connected());
  EXPECT_TRUE(Tip().contains("access to the mouse is denied"));
  EXPECT_TRUE(Tip().contains("/dev/hidraw2"));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].title, "Access to the mouse is denied");
  // Another device comes: the mouse is still refused, and still reported.
  system->Plug(Node(9, 0, 0x046D, 0xC52B));
  Pump();
  EXPECT_TRUE(Tip().contains("access to the mouse is denied"));
  EXPECT_EQ(notes.size(), 1u);
}

TEST_F(AccessDeniedTest, OnceTheRuleIsInstalledTheMouseConnectsAndTheNoticeGoes) {
  ASSERT_TRUE(StartOn({Node(2, 0)}, {{"/dev/hidraw2", EACCES}}));
  ASSERT_TRUE(Tip().contains("access to the mouse is denied"));

  // The rule is in place and the mouse re-plugged.
  system->openErrors.clear();
  system->Unplug(system->nodes.at(0).sysPath);
  Pump();
  system->Plug(Node(2, 1));
  Pump();
  EXPECT_TRUE(form->Tray().Connected());
  EXPECT_FALSE(Tip().contains("denied"));
  EXPECT_EQ(notes.size(), 1u);
}

TEST_F(AccessDeniedTest, AnOpenableMouseGivesNoNotice) {
  ASSERT_TRUE(StartOn({Node(2, 0)}, {}));
  EXPECT_TRUE(form->Tray().Connected());
  EXPECT_FALSE(Tip().contains("denied"));
  EXPECT_TRUE(notes.empty());
}

}  // namespace
}  // namespace orvik::test
