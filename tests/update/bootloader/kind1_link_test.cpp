// The kind-1 reply check: only an intact reply to the same command, address
// and length from the held device ends a transfer with its status.
#include <gtest/gtest.h>

#include <functional>

#include "bootloader_fixture.h"
#include "platform/sim/sim_bootloader_kind1.h"
#include "update/bootloader_match.h"

namespace orvik {
namespace {

// A bootloader collection that answers every packet with whatever the test
// makes of the request.
class ScriptedKind1 final : public SimulatedDevice {
 public:
  explicit ScriptedKind1(std::function<void(Kind1Packet&)> script)
      : SimulatedDevice(SimKind1Bootloader::InfoFor(test::TestApplicationInfo(0x1234, 0x5678))),
        script_(std::move(script)) {}

  // A filler packet is taken without an answer. Anything else is echoed back after the script has
  // edited it, and returning the full report length tells the sender that the write went through.
  int OnOutputReport(std::span<const std::uint8_t> report) override {
    Kind1Packet reply = FromBytes(report.first<KIND1_PACKET_SIZE>());
    if (reply.command == KIND1_FILLER) return static_cast<int>(report.size());
    // Sealed before the script runs, so a script that changes nothing yields an intact echo. A
    // script that edits a field must seal again, unless a wrong sum is what it wants.
    SealKind1Packet(reply);
    script_(reply);
    const Kind1Bytes bytes = ToBytes(reply);
    // The report id is passed separately, so the first packet byte is dropped from the data.
    SendInput(KIND1_PACKET_REPORT_ID, std::span(bytes).subspan(1), 2);
    return static_cast<int>(report.size());
  }

 private:
  std::function<void(Kind1Packet&)> script_;
};

class Kind1LinkTest : public test::BootloaderWorld {
 protected:
  Kind1LinkTest() {
    bus.SetDataHandler([this](HidDevice& node, std::uint8_t id, std::span<const std::uint8_t> data) {
      session->HandleInput(node, id, data);
    });
  }
  // Holds the scripted device and runs one write transfer; the result and the time it took.
  std::pair<int, std::uint32_t> WriteThrough(std::function<void(Kind1Packet&)> script) {
    ScriptedKind1& device = bus.Add(std::make_unique<ScriptedKind1>(std::move(script)));
    EXPECT_TRUE(
        session->Hold(BOOTLOADER_KIND1, [&](HidDevice& node) { return &node == bus.NodeOf(device); }));
    const std::uint8_t data[3] = {1, 2, 3};
    const std::uint32_t start = clock.TickMs();
    const int result = session->Kind1().Transfer(KIND1_WRITE, 0x8010, data);
    return {result, clock.TickMs() - start};
  }
};

TEST_F(Kind1LinkTest, AnIntactReplyGivesItsStatusAndKeepsTheEcho) {
  const auto [result, took] = WriteThrough([](Kind1Packet& reply) {
    reply.status = 7;
    SealKind1Packet(reply);
  });
  EXPECT_EQ(result, 7);
  EXPECT_LT(took, 10u);
  const auto echo = session->Kind1().Echoed(0x8010, 3);
  EXPECT_EQ(std::vector<std::uint8_t>(echo.begin(), echo.end()), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(Kind1LinkTest, DamagedOrMismatchedRepliesFailAtOnce) {
  const struct {
    const char* what;
    std::function<void(Kind1Packet&)> script;
  } rows[] = {
      {"bad sum", [](Kind1Packet& r) { r.sum ^= 0xFF; }},
      {"other address",
       [](Kind1Packet& r) {
         // Sealed again, so the sum is right and the address is the one thing that differs.
         r.address[0] ^= 1;
         SealKind1Packet(r);
       }},
      {"other length",
       [](Kind1Packet& r) {
         // The request carried 3 bytes, so a well-sealed reply claiming 4 must still be refused.
         r.length = 4;
         SealKind1Packet(r);
       }},
  };
  for (const auto& row : rows) {
    const auto [result, took] = WriteThrough(row.script);
    EXPECT_EQ(result, KIND1_TRANSFER_FAILED) << row.what;
    // A bound far under the time-out separates refusal on arrival from waiting in vain.
    EXPECT_LT(took, 10u) << row.what;
  }
}

TEST_F(Kind1LinkTest, AReplyToAnotherCommandIsIgnoredUntilTheTimeOut) {
  const auto [result, took] = WriteThrough([](Kind1Packet& r) {
    r.command = KIND1_READ;
    SealKind1Packet(r);
  });
  // The result equals that of a damaged reply; the elapsed time is what shows that the transfer
  // kept waiting.
  EXPECT_EQ(result, KIND1_TRANSFER_FAILED);
  EXPECT_GE(took, KIND1_REPLY_TIMEOUT_MS);
}

}  // namespace
}  // namespace orvik

namespace orvik {
namespace {

TEST_F(Kind1LinkTest, ASessionGoneGivesItsDeviceBack) {
  SimulatedDevice& device = bus.Add(
      std::make_unique<SimulatedDevice>(SimKind1Bootloader::InfoFor(test::TestApplicationInfo(1, 2))));
  HidDevice* node = bus.NodeOf(device);
  ASSERT_TRUE(session->Hold(BOOTLOADER_KIND1, [&](HidDevice& candidate) { return &candidate == node; }));
  EXPECT_TRUE(node->IsCheckedOut());

  session.reset();

  EXPECT_FALSE(node->IsCheckedOut());
}

}  // namespace
}  // namespace orvik
