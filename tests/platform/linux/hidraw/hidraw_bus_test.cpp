// The hidraw bus over a fake system: devices per collection, input routed by
// report id, reports out with their id byte, hot-plug, vanishing devices and
// nodes the user may not open.
#include "platform/linux/hidraw_bus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <csignal>
#include <fstream>
#include <iterator>

#include "hid/hid_trace.h"
#include "seams/clock.h"
#include "support/fake_hidraw_system.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadData(const std::string& name) {
  std::ifstream in(std::string(ORVIK_SOURCE_DIR) + "/tests/platform/linux/hidraw/data/" + name,
                   std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A keyboard without report ids: one byte of modifiers in, one byte of LEDs out,
// and a 2-byte feature value.
const Bytes kNoIdKeyboard = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01,  // Generic Desktop / Keyboard, Application
    0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7,  //   Keyboard modifiers E0..E7
    0x75, 0x01, 0x95, 0x08, 0x81, 0x02,  //   Input: 8 x 1 bit
    0x05, 0x08, 0x19, 0x01, 0x29, 0x08,  //   LEDs 1..8
    0x91, 0x02,                          //   Output: 8 x 1 bit
    0x06, 0x00, 0xFF, 0x09, 0x01,        //   vendor usage
    0x75, 0x10, 0x95, 0x01, 0xB1, 0x02,  //   Feature: one 16-bit value
    0xC0,
};

HidrawNodeInfo Node(int number, const Bytes& descriptor, std::uint16_t vendor = 0x12C9,
                    std::uint16_t product = 0x1225) {
  HidrawNodeInfo info;
  info.devNode = "/dev/hidraw" + std::to_string(number);
  info.sysPath = "/sys/devices/usb1/1-" + std::to_string(number) + "/hidraw" + std::to_string(number);
  info.busLocation = "/sys/devices/usb1/1-" + std::to_string(number);
  info.attributes = {vendor, product, 0x0102};
  info.productName = u"Node " + std::u16string(1, static_cast<char16_t>(u'0' + number));
  info.reportDescriptor = descriptor;
  return info;
}

// Time stands still: every trace line carries the same tick.
class StillClock final : public Clock {
 public:
  std::uint32_t TickMs() const override { return 1532; }
  bool WaitUntil(const std::function<bool()>& done, std::uint32_t) override { return done(); }
  std::unique_ptr<Timer> CreateTimer(std::function<void()>) override { return nullptr; }
};

struct Received {
  HidDevice* device;
  std::uint8_t reportId;
  Bytes data;
};

class HidrawBusTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { std::signal(SIGPIPE, SIG_IGN); }

  void Start() {
    auto fake = std::make_unique<FakeHidrawSystem>();
    fake->nodes = std::move(initialNodes);
    system = fake.get();
    bus = std::make_unique<HidrawBus>(std::move(fake));
    bus->SetChangeHandler([this] { ++changes; });
    bus->SetDataHandler([this](HidDevice& device, std::uint8_t id, std::span<const std::uint8_t> data) {
      received.push_back({&device, id, Bytes(data.begin(), data.end())});
      if (onData) onData(device);
    });
  }
  void TearDown() override {
    HidTrace::Close();
    bus.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Lets the event loop deliver what is pending (socket wake-ups, queued
  // change notices); bounded, so a missing event fails instead of hanging.
  void Pump() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  HidDevice* CheckOut(std::uint16_t usagePage) {
    return bus->CheckOutByCallback([&](HidDevice& d) { return d.Caps().usagePage == usagePage; });
  }
  void Send(const std::string& devNode, const Bytes& raw, int open = -1) {
    const auto& ends = system->peers.at(devNode);
    const int fd = open < 0 ? ends.back() : ends.at(static_cast<std::size_t>(open));
    ASSERT_EQ(::write(fd, raw.data(), raw.size()), static_cast<ssize_t>(raw.size()));
  }
  Bytes Sent(const std::string& devNode) {
    Bytes buffer(256);
    const ssize_t n = ::read(system->Peer(devNode), buffer.data(), buffer.size());
    buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return buffer;
  }

  std::vector<HidrawNodeInfo> initialNodes;
  FakeHidrawSystem* system = nullptr;
  std::unique_ptr<HidrawBus> bus;
  int changes = 0;
  std::vector<Received> received;
  std::function<void(HidDevice&)> onData;
  StillClock clock;
};

TEST_F(HidrawBusTest, EveryTopLevelCollectionIsOneDevice) {
  initialNodes = {Node(0, ReadData("mi-dongle-wireless-mouse-2717-003b.bin"), 0x2717, 0x003B),
                  Node(3, ReadData("vendor-report5-like-q48317.bin"))};
  Start();
  const std::vector<HidDevice*> devices = bus->Devices();
  ASSERT_EQ(devices.size(), 3u);
  EXPECT_EQ(devices[0]->Caps().usagePage, 0x01);
  EXPECT_EQ(devices[1]->Caps().usagePage, 0x0C);
  EXPECT_EQ(devices[0]->Location(), "/dev/hidraw0 collection 1");
  EXPECT_EQ(devices[1]->Location(), "/dev/hidraw0 collection 2");
  EXPECT_EQ(devices[0]->BusLocation(), devices[1]->BusLocation());

  const HidDevice& mouse = *devices[2];
  EXPECT_EQ(mouse.Location(), "/dev/hidraw3");
  EXPECT_EQ(mouse.Attributes().vendorId, 0x12C9);
  EXPECT_EQ(mouse.Attributes().productId, 0x1225);
  EXPECT_EQ(mouse.Attributes().versionNumber, 0x0102);
  EXPECT_EQ(mouse.ProductName(), u"Node 3");
  EXPECT_EQ(mouse.Caps().inputReportLength, 6);
  EXPECT_EQ(mouse.Caps().outputReportLength, 7);
  EXPECT_TRUE(mouse.IsPluggedIn());
  EXPECT_FALSE(mouse.IsCheckedOut());
}

TEST_F(HidrawBusTest, InputReportsGoToTheCollectionOwningTheirId) {
  initialNodes = {Node(0, ReadData("mi-dongle-wireless-mouse-2717-003b.bin"), 0x2717, 0x003B)};
  Start();
  HidDevice* pointer = CheckOut(0x01);
  HidDevice* consumer = CheckOut(0x0C);
  ASSERT_NE(pointer, nullptr);
  ASSERT_NE(consumer, nullptr);
  ASSERT_EQ(system->peers.at("/dev/hidraw0").size(), 2u);

  // The kernel gives every reader of the node every report.
  for (int open : {0, 1}) {
    Send("/dev/hidraw0", {0x03, 0x40}, open);        // consumer key
    Send("/dev/hidraw0", {0x02, 0x11, 0x22}, open);  // short pointer report
    Send("/dev/hidraw0", {0x09, 0x01}, open);        // an id nobody owns
  }
  Pump();
  ASSERT_EQ(received.size(), 2u);
  const Received& key = received[0].device == consumer ? received[0] : received[1];
  const Received& move = received[0].device == pointer ? received[0] : received[1];
  EXPECT_EQ(key.device, consumer);
  EXPECT_EQ(key.reportId, 3);
  EXPECT_EQ(key.data, (Bytes{0x40}));
  EXPECT_EQ(move.device, pointer);
  EXPECT_EQ(move.reportId, 2);
  // Handed over at the collection's input length (4 with the id), zero-padded.
  EXPECT_EQ(move.data, (Bytes{0x11, 0x22, 0x00}));
}

TEST_F(HidrawBusTest, ReportsOfADeviceWithoutIdsCarryIdZero) {
  initialNodes = {Node(1, kNoIdKeyboard)};
  Start();
  HidDevice* keyboard = CheckOut(0x01);
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(keyboard->Caps().inputReportLength, 2);

  Send("/dev/hidraw1", {0x05, 0xEE});  // longer than the report: cut
  Pump();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].reportId, 0);
  EXPECT_EQ(received[0].data, (Bytes{0x05}));

  // hidraw takes the zero id byte in front and drops it itself.
  EXPECT_EQ(keyboard->WriteOutput(Bytes{0x00, 0x07}), 2);
  EXPECT_EQ(Sent("/dev/hidraw1"), (Bytes{0x00, 0x07}));
  EXPECT_EQ(keyboard->WriteOutput(Bytes{0x01, 0x07}), -1);  // an id the device has not

  // A feature report read back starts at byte 0; the program sees the id first.
  system->featureReply = {0xAB, 0xCD};
  Bytes feature = {0x00, 0x00, 0x00};
  EXPECT_TRUE(keyboard->GetFeature(feature));
  EXPECT_EQ(feature, (Bytes{0x00, 0xAB, 0xCD}));
  EXPECT_TRUE(keyboard->SetFeature(Bytes{0x00, 0x12, 0x34}));
  EXPECT_EQ(system->featuresSet.back(), (Bytes{0x00, 0x12, 0x34}));
}

TEST_F(HidrawBusTest, CommandReportsGoOutWholeAndAreTraced) {
  initialNodes = {Node(3, ReadData("vendor-report5-like-q48317.bin"))};
  Start();
  HidDevice* mouse = CheckOut(0xF1F2);
  ASSERT_NE(mouse, nullptr);
  const test::TempDir temp;
  const std::string tracePath = (temp / "hidraw_trace.txt").string();
  ASSERT_TRUE(HidTrace::Open(tracePath, clock));
  const Bytes command = {0x05, 0x53, 0x00, 0xFF, 0xA5, 0xB5, 0x00};
  EXPECT_EQ(mouse->WriteOutput(command), 7);
  EXPECT_EQ(Sent("/dev/hidraw3"), command);
  EXPECT_EQ(mouse->WriteOutput(Bytes{0x06, 0x53, 0, 0, 0, 0, 0}), -1);
  EXPECT_FALSE(mouse->SetFeature(Bytes{0x05, 0x01}));  // the mouse has no feature reports

  Send("/dev/hidraw3", {0x05, 0x53, 0x00, 0xFF, 0xA5, 0xB5});
  Pump();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].data, (Bytes{0x53, 0x00, 0xFF, 0xA5, 0xB5}));
  HidTrace::Close();
  std::ifstream traced(tracePath);
  std::vector<std::string> lines;
  for (std::string line; std::getline(traced, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"1532 OUT 05 53 00 FF A5 B5 00", "1532 IN 05 53 00 FF A5 B5"}));

  EXPECT_EQ(CheckOut(0xF1F2), nullptr) << "a checked-out device is not handed out twice";
  bus->CheckIn(mouse);
  EXPECT_FALSE(mouse->IsCheckedOut());
  EXPECT_EQ(mouse->WriteOutput(command), -1);
}

TEST_F(HidrawBusTest, HotPlugAddsAndRemovesDevices) {
  Start();
  EXPECT_TRUE(bus->HasMonitor());
  EXPECT_TRUE(bus->Devices().empty());

  system->Plug(Node(3, ReadData("vendor-report5-like-q48317.bin")));
  system->Plug(Node(4, kNoIdKeyboard));
  Pump();
  EXPECT_EQ(changes, 1) << "one notice for a burst of events";
  ASSERT_EQ(bus->Devices().size(), 2u);

  HidDevice* mouse = CheckOut(0xF1F2);
  ASSERT_NE(mouse, nullptr);
  system->Unplug(Node(3, {}).sysPath);
  system->Unplug(Node(4, {}).sysPath);
  Pump();
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(mouse->IsPluggedIn());
  EXPECT_EQ(mouse->WriteOutput(Bytes{0x05, 0x53, 0, 0, 0, 0, 0}), -1);
  // The removed mouse stays listed while checked out; the free keyboard is gone.
  ASSERT_EQ(bus->Devices().size(), 1u);
  EXPECT_EQ(bus->Devices()[0], mouse);
  bus->CheckIn(mouse);
  EXPECT_TRUE(bus->Devices().empty());
}

TEST_F(HidrawBusTest, ReplugBetweenWakeUpsGivesANewDevice) {
  initialNodes = {Node(3, ReadData("vendor-report5-like-q48317.bin"))};
  Start();
  HidDevice* first = CheckOut(0xF1F2);
  ASSERT_NE(first, nullptr);
  // Pulled and plugged back before the program looked: same node name, new
  // sysfs path (the kernel numbers every arrival).
  system->Unplug(system->nodes[0].sysPath);
  HidrawNodeInfo again = Node(3, ReadData("vendor-report5-like-q48317.bin"));
  again.sysPath += ".1";
  system->Plug(again);
  Pump();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(first->IsPluggedIn());
  HidDevice* second = CheckOut(0xF1F2);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->IsPluggedIn());
}

TEST_F(HidrawBusTest, ADeviceThatVanishesMidTransferIsMarkedGone) {
  initialNodes = {Node(3, ReadData("vendor-report5-like-q48317.bin"))};
  Start();
  HidDevice* mouse = CheckOut(0xF1F2);
  ASSERT_NE(mouse, nullptr);
  // The node goes away before udev says so: the next write fails.
  ::close(system->Peer("/dev/hidraw3"));
  system->peers.at("/dev/hidraw3").clear();
  EXPECT_EQ(mouse->WriteOutput(Bytes{0x05, 0x53, 0, 0, 0, 0, 0}), -1);
  EXPECT_FALSE(mouse->IsPluggedIn());
  EXPECT_TRUE(mouse->IsCheckedOut());
  EXPECT_EQ(changes, 0) << "the notice comes from the event loop, not from inside the write";
  Pump();
  EXPECT_EQ(changes, 1);

  // udev's own remove event for it later changes nothing more.
  system->Unplug(system->nodes[0].sysPath);
  Pump();
  EXPECT_EQ(changes, 1);
  bus->CheckIn(mouse);
  Pump();
  EXPECT_TRUE(bus->Devices().empty());
}

TEST_F(HidrawBusTest, ReadEndOfNodeMarksAllItsCollectionsGone) {
  initialNodes = {Node(0, ReadData("mi-dongle-wireless-mouse-2717-003b.bin"), 0x2717, 0x003B)};
  Start();
  HidDevice* pointer = CheckOut(0x01);
  ASSERT_NE(pointer, nullptr);
  ::close(system->Peer("/dev/hidraw0"));
  system->peers.at("/dev/hidraw0").clear();
  Pump();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(pointer->IsPluggedIn());
  ASSERT_EQ(bus->Devices().size(), 1u) << "the free consumer collection left with its node";
}

TEST_F(HidrawBusTest, AHandlerMayCheckInTheDeviceThatDeliversInput) {
  initialNodes = {Node(3, ReadData("vendor-report5-like-q48317.bin"))};
  Start();
  HidDevice* mouse = CheckOut(0xF1F2);
  ASSERT_NE(mouse, nullptr);
  onData = [&](HidDevice& device) { bus->CheckIn(&device); };
  Send("/dev/hidraw3", {0x05, 1, 2, 3, 4, 5});
  Send("/dev/hidraw3", {0x05, 6, 7, 8, 9, 10});
  Pump();
  EXPECT_EQ(received.size(), 1u);
  EXPECT_FALSE(mouse->IsCheckedOut());
}

// A command sent from an input handler waits for its echo with the event loop
// running: the echo must come through while the first report is still being
// handled, and the first report's bytes must stay intact meanwhile.
TEST_F(HidrawBusTest, AHandlerMayWaitForTheNextReport) {
  initialNodes = {Node(3, ReadData("vendor-report5-like-q48317.bin"))};
  Start();
  ASSERT_NE(CheckOut(0xF1F2), nullptr);
  Bytes firstSeenAfterWait;
  bus->SetDataHandler([&](HidDevice&, std::uint8_t, std::span<const std::uint8_t> data) {
    received.push_back({nullptr, 5, Bytes(data.begin(), data.end())});
    if (received.size() != 1) return;
    Send("/dev/hidraw3", {0x05, 0x53, 9, 9, 9, 9});
    for (int i = 0; i < 20 && received.size() < 2; ++i)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    firstSeenAfterWait.assign(data.begin(), data.end());
  });
  Send("/dev/hidraw3", {0x05, 0x62, 1, 2, 3, 4});
  Pump();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].data, (Bytes{0x53, 9, 9, 9, 9}));
  EXPECT_EQ(firstSeenAfterWait, (Bytes{0x62, 1, 2, 3, 4}));
}

// The device delivering input is unplugged and given back inside its own
// handler; it may be freed only after the delivery has unwound.
TEST_F(HidrawBusTest, ADeviceGoneAndCheckedInDuringItsOwnInputSurvivesTheDelivery) {
  initialNodes = {Node(3, ReadData("vendor-report5-like-q48317.bin"))};
  Start();
  ASSERT_NE(CheckOut(0xF1F2), nullptr);
  onData = [&](HidDevice& device) {
    system->Unplug(system->nodes.at(0).sysPath);
    Pump();
    EXPECT_FALSE(device.IsPluggedIn());
    bus->CheckIn(&device);
    Pump();
  };
  Send("/dev/hidraw3", {0x05, 1, 2, 3, 4, 5});
  Send("/dev/hidraw3", {0x05, 6, 7, 8, 9, 10});
  Pump();
  EXPECT_EQ(received.size(), 1u);
  EXPECT_TRUE(bus->Devices().empty());
  EXPECT_EQ(changes, 1);
}

TEST_F(HidrawBusTest, NodesThatMayNotBeOpenedAreListedAndPassedOver) {
  initialNodes = {Node(2, ReadData("vendor-report5-like-q48317.bin")),
                  Node(5, ReadData("vendor-report5-like-q48317.bin"))};
  Start();
  system->openErrors["/dev/hidraw2"] = EACCES;
  HidDevice* taken = CheckOut(0xF1F2);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->Location(), "/dev/hidraw5");
  ASSERT_EQ(bus->AccessDenied().size(), 1u);
  EXPECT_EQ(bus->AccessDenied()[0].devNode, "/dev/hidraw2");
  EXPECT_EQ(bus->AccessDenied()[0].attributes.productId, 0x1225);
  EXPECT_FALSE(bus->Devices()[0]->IsCheckedOut());

  // A later scan (any hot-plug event) keeps listing it while it is refused.
  system->Announce({HidrawEvent::Action::Other, "/sys/devices/other"});
  Pump();
  ASSERT_EQ(bus->AccessDenied().size(), 1u);
  system->openErrors.clear();
  system->Announce({HidrawEvent::Action::Other, "/sys/devices/other"});
  Pump();
  EXPECT_TRUE(bus->AccessDenied().empty());
}

TEST_F(HidrawBusTest, NodesWithBrokenDescriptorsGiveNoDevice) {
  initialNodes = {Node(1, {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x75}), Node(2, {}),
                  Node(3, ReadData("vendor-report5-like-q48317.bin"))};
  Start();
  ASSERT_EQ(bus->Devices().size(), 1u);
  EXPECT_EQ(bus->Devices()[0]->Location(), "/dev/hidraw3");
}

}  // namespace
}  // namespace orvik
