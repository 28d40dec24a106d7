// A mouse whose hidraw node refuses to open (no udev rule) must reach the user
// as "access denied, install the rule", not as "no mouse".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/linux/access_denied_notice.h"
#include "platform/linux/hidraw_bus.h"
#include "support/fake_hidraw_system.h"

namespace orvik {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::vector<UsbId> kWanted = {{0x12C9, 0x1225}, {0x062A, 0x32AB}};

Bytes MouseDescriptor() {
  std::ifstream in(
      std::string(ORVIK_SOURCE_DIR) + "/tests/platform/linux/hidraw/data/vendor-report5-like-q48317.bin",
      std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

HidrawNodeInfo MouseNode(int number) {
  HidrawNodeInfo info;
  info.devNode = "/dev/hidraw" + std::to_string(number);
  info.sysPath = "/sys/devices/usb1/1-1/hidraw" + std::to_string(number);
  info.busLocation = "/sys/devices/usb1/1-1";
  info.attributes = {0x12C9, 0x1225, 0x0100};
  info.productName = u"Q48317";
  info.reportDescriptor = MouseDescriptor();
  return info;
}

HidrawDeniedNode Denied(std::string devNode, std::uint16_t vendor, std::uint16_t product) {
  return {std::move(devNode), {vendor, product, 0x0100}, u""};
}

// The fake system, except that the up-front permission check always says yes:
// the refusal then comes from the open step itself, as it does when an ACL or
// security module decides differently from the mode bits.
class OpenRefusingSystem final : public HidrawSystem {
 public:
  explicit OpenRefusingSystem(FakeHidrawSystem& fake) : fake_(fake) {}
  std::vector<HidrawNodeInfo> Enumerate() override { return fake_.Enumerate(); }
  int Open(const std::string& devNode) override { return fake_.Open(devNode); }
  void Close(int fd) override { fake_.Close(fd); }
  bool MayOpen(const std::string&) override { return true; }
  int SetFeature(int fd, std::span<const std::uint8_t> report) override {
    return fake_.SetFeature(fd, report);
  }
  int GetFeature(int fd, std::span<std::uint8_t> report) override { return fake_.GetFeature(fd, report); }
  int MonitorFd() override { return fake_.MonitorFd(); }
  std::vector<HidrawEvent> TakeEvents() override { return fake_.TakeEvents(); }

 private:
  FakeHidrawSystem& fake_;
};

TEST(AccessDeniedTest, RefusedOpenOfTheMouseIsListedAndNamesTheUdevRule) {
  FakeHidrawSystem fake;
  fake.nodes = {MouseNode(4)};
  fake.openErrors["/dev/hidraw4"] = EACCES;
  auto bus = std::make_unique<HidrawBus>(std::make_unique<OpenRefusingSystem>(fake));
  ASSERT_TRUE(bus->AccessDenied().empty());  // the pre-check let it through

  EXPECT_EQ(bus->CheckOutByCallback([](HidDevice&) { return true; }), nullptr);
  ASSERT_EQ(bus->AccessDenied().size(), 1u);
  EXPECT_EQ(bus->AccessDenied()[0].devNode, "/dev/hidraw4");

  AccessDeniedReporter reporter(kWanted);
  const AccessDeniedNotice notice = reporter.Update(bus->AccessDenied());
  ASSERT_TRUE(notice.Denied());
  ASSERT_TRUE(notice.ShouldNotify());
  EXPECT_TRUE(notice.tooltip.contains(QStringLiteral("denied")));
  EXPECT_TRUE(notice.tooltip.contains(QStringLiteral("/dev/hidraw4")));
  EXPECT_TRUE(notice.tooltip.contains(QStringLiteral("70-orvik-mouse.rules")));
  EXPECT_TRUE(notice.notificationText.contains(QStringLiteral("/dev/hidraw4")));
  EXPECT_TRUE(notice.notificationText.contains(QStringLiteral("70-orvik-mouse.rules")));
  EXPECT_TRUE(notice.notificationText.contains(QStringLiteral("/etc/udev/rules.d/")));

  bus.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(AccessDeniedTest, OtherErrorsThanPermissionAreNotReportedAsDenied) {
  FakeHidrawSystem fake;
  fake.nodes = {MouseNode(4)};
  fake.openErrors["/dev/hidraw4"] = EBUSY;
  auto bus = std::make_unique<HidrawBus>(std::make_unique<OpenRefusingSystem>(fake));
  EXPECT_EQ(bus->CheckOutByCallback([](HidDevice&) { return true; }), nullptr);
  EXPECT_TRUE(bus->AccessDenied().empty());
  bus.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(AccessDeniedTest, OnlyTheMouseAndItsBootloaderCount) {
  const std::vector<HidrawDeniedNode> denied = {
      Denied("/dev/hidraw0", 0x046D, 0xC52B), Denied("/dev/hidraw1", 0x12C9, 0x1225),
      Denied("/dev/hidraw2", 0x062A, 0x32AB), Denied("/dev/hidraw3", 0x12C9, 0x1226)};
  const std::vector<HidrawDeniedNode> wanted = WantedDeniedNodes(denied, kWanted);
  ASSERT_EQ(wanted.size(), 2u);
  EXPECT_EQ(wanted[0].devNode, "/dev/hidraw1");
  EXPECT_EQ(wanted[1].devNode, "/dev/hidraw2");

  AccessDeniedReporter reporter(kWanted);
  // A keyboard closed to users (the normal case) says nothing.
  EXPECT_FALSE(reporter.Update({denied[0], denied[3]}).Denied());
}

TEST(AccessDeniedTest, TheNotificationComesOncePerRefusalWhileTheTooltipStays) {
  AccessDeniedReporter reporter(kWanted);
  const HidrawDeniedNode mouse = Denied("/dev/hidraw5", 0x12C9, 0x1225);
  const HidrawDeniedNode bootloader = Denied("/dev/hidraw6", 0x062A, 0x32AB);

  EXPECT_TRUE(reporter.Update({mouse}).ShouldNotify());
  const AccessDeniedNotice again = reporter.Update({mouse});  // any later device change
  EXPECT_TRUE(again.Denied());
  EXPECT_FALSE(again.ShouldNotify());

  // A second refused node is news; the tooltip then lists both.
  const AccessDeniedNotice more = reporter.Update({mouse, bootloader});
  EXPECT_TRUE(more.ShouldNotify());
  EXPECT_TRUE(more.tooltip.contains(QStringLiteral("/dev/hidraw5")));
  EXPECT_TRUE(more.tooltip.contains(QStringLiteral("/dev/hidraw6")));

  // Fixed: the tooltip clears; refused again later: the user hears it again.
  const AccessDeniedNotice fixed = reporter.Update({});
  EXPECT_FALSE(fixed.Denied());
  EXPECT_FALSE(fixed.ShouldNotify());
  EXPECT_TRUE(reporter.Update({mouse}).ShouldNotify());
}

}  // namespace
}  // namespace orvik
