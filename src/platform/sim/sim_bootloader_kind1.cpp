#include "platform/sim/sim_bootloader_kind1.h"

#include <algorithm>

namespace orvik {
namespace {

constexpr std::size_t FLASH_SIZE = 0x10000;
constexpr std::uint32_t REGION_START = 0x8000;
constexpr std::uint32_t REGION_END = 0xF000;  // the bootloader lives above
constexpr std::uint32_t ERASE_BLOCK = 0x1000;

// The end is exclusive: a block erase at 0xE000 ends exactly at 0xF000 and passes.
bool InRegion(std::uint32_t address, std::uint32_t length) {
  return address >= REGION_START && address + length <= REGION_END;
}

}  // namespace

SimDeviceInfo SimKind1Bootloader::InfoFor(const SimDeviceInfo& application) {
  SimDeviceInfo info;
  info.attributes = application.attributes;
  info.caps.usagePage = 0x01FF;
  info.caps.usage = 0x0001;
  info.caps.inputReportLength = 64;
  info.caps.outputReportLength = 64;
  info.caps.featureReportLength = 8;
  info.caps.inputValueReportIds = {KIND1_PACKET_REPORT_ID};
  info.caps.outputValueReportIds = {KIND1_PACKET_REPORT_ID};
  info.caps.featureValueReportIds = {KIND1_PACKET_REPORT_ID};
  info.productName = u"Bootloader (simulated)";
  info.busLocation = application.busLocation;
  return info;
}

SimKind1Bootloader::SimKind1Bootloader(SimHidBus& bus, SimulatedDevice& application,
                                       std::vector<std::array<std::uint8_t, 8>> guards)
    : SimulatedDevice(InfoFor(application.Info())),
      bus_(bus),
      application_(application),
      schedule_(bus.BusClock()),
      takeUpTimer_(bus.BusClock().CreateTimer([this] { TakeUp(); })),
      flash_(FLASH_SIZE, 0xFF),
      guards_(std::move(guards)) {}

SimKind1Bootloader::~SimKind1Bootloader() = default;

// Restart packets and fillers never reach taken_, so they count as 0 here; RestartCount covers
// restarts.
int SimKind1Bootloader::CountTaken(std::uint8_t command) const {
  return static_cast<int>(std::count_if(taken_.begin(), taken_.end(),
                                        [command](const Taken& t) { return t.packet.command == command; }));
}

bool SimKind1Bootloader::OnSetFeature(std::span<const std::uint8_t> report) {
  if (guards_.empty()) return false;
  const auto& expected = guards_[guardStep_];
  if (!std::equal(report.begin(), report.end(), expected.begin(), expected.end())) {
    guardStep_ = 0;
    return false;
  }
  if (++guardStep_ == guards_.size()) {
    guardStep_ = 0;
    unlocked_ = true;
  }
  return true;
}

int SimKind1Bootloader::OnOutputReport(std::span<const std::uint8_t> report) {
  const int taken = static_cast<int>(report.size());
  // A malformed report is still reported as fully taken, so the host notices only that no answer
  // comes.
  if (report.size() != KIND1_PACKET_SIZE || report[0] != KIND1_PACKET_REPORT_ID) return taken;
  const Kind1Packet packet = FromBytes(report.first<KIND1_PACKET_SIZE>());
  if (packet.command == KIND1_FILLER) {
    if (pending_) ++pendingFillers_;
    return taken;
  }
  // Handled before pending_ is touched, so a restart does not overwrite a waiting packet. A wrong
  // sum or mark is ignored silently.
  if (packet.command == KIND1_RESTART) {
    // Restart is never answered and needs no fillers.
    if (Kind1SumMatches(packet) && packet.status == KIND1_RESTART_MARK) Restart();
    return taken;
  }
  // An unanswered packet still waiting is overwritten, as in a one-packet buffer.
  pending_ = packet;
  pendingFillers_ = 0;
  // FakeClock turns 0 into one millisecond, which leaves time for the fillers behind the packet to
  // be counted.
  takeUpTimer_->Start(0);
  return taken;
}

void SimKind1Bootloader::TakeUp() {
  // Timers re-arm themselves when they fire, so this one is stopped to run once per packet.
  takeUpTimer_->Stop();
  if (!pending_) return;
  Kind1Packet reply = *pending_;
  const int fillers = pendingFillers_;
  pending_.reset();
  // Logged before Execute, which may replace the data with the answer's.
  taken_.push_back({reply, fillers});
  reply.status = Execute(reply);
  if (!IsPlugged()) return;  // vanished while writing
  // Sealed last, because the status and perhaps the data have changed since the request.
  SealKind1Packet(reply);
  const std::optional<std::uint32_t> delay = delays_[static_cast<std::size_t>(std::min(fillers, 3))];
  if (!delay) return;
  const Kind1Bytes bytes = ToBytes(reply);
  SendInput(KIND1_PACKET_REPORT_ID, std::span(bytes).subspan(1), *delay);
}

// Runs a command; `reply` holds the request and gets the answer's data.
std::uint8_t SimKind1Bootloader::Execute(Kind1Packet& reply) {
  if (!Kind1SumMatches(reply)) return KIND1_CHECKSUM_ERROR;
  // Only writes with a valid sum use up the requested errors.
  if (reply.command == KIND1_WRITE && checksumErrors_ > 0) {
    --checksumErrors_;
    return KIND1_CHECKSUM_ERROR;
  }
  const std::uint32_t address = Kind1Address(reply);
  const std::uint32_t length = reply.length;
  if (reply.command == KIND1_INIT) {
    // A failed init also closes a session that an earlier one had opened.
    initialised_ = unlocked_ && initStatus_ == KIND1_OK;
    return unlocked_ ? initStatus_ : std::uint8_t{KIND1_INIT_FAILED};
  }
  if (!initialised_) return KIND1_INIT_FAILED;
  switch (reply.command) {
    case KIND1_ERASE:
      if (!InRegion(address, ERASE_BLOCK) || address % ERASE_BLOCK != 0) return KIND1_PROTECTED_RANGE;
      std::fill_n(flash_.begin() + address, ERASE_BLOCK, 0xFF);
      return KIND1_OK;
    case KIND1_WRITE:
      return Program(reply);
    case KIND1_READ: {
      // Reading covers the whole flash, not just the writable region. The length is checked first
      // because it also bounds the packet's data array.
      if (length > KIND1_PACKET_DATA || address + length > FLASH_SIZE) return KIND1_PROTECTED_RANGE;
      // A read also verifies: the request carries the expected bytes, so they must be compared
      // before the flash content overwrites them.
      const bool same = std::equal(reply.data, reply.data + length, flash_.begin() + address);
      std::copy_n(flash_.begin() + address, length, reply.data);
      return same ? KIND1_OK : KIND1_VERIFY_ERROR;
    }
    default:
      return KIND1_UNKNOWN_COMMAND;
  }
}

std::uint8_t SimKind1Bootloader::Program(const Kind1Packet& packet) {
  const std::uint32_t address = Kind1Address(packet);
  if (packet.length > KIND1_PACKET_DATA || !InRegion(address, packet.length)) return KIND1_PROTECTED_RANGE;
  for (std::uint32_t i = 0; i < packet.length; ++i) {
    std::uint8_t value = packet.data[i];
    // Clearing the lowest set bit turns 0x0C into 0x08. The fault hits one write only.
    if (corruptAt_ && *corruptAt_ == address + i) {
      // A set bit is lost (for good, until the next erase); a 0x00 keeps one.
      value = value != 0 ? static_cast<std::uint8_t>(value & (value - 1)) : std::uint8_t{0x01};
      corruptAt_.reset();
    }
    // Writing 0xF0 over 0x3C leaves 0x30, so a block needs erasing before new data can be stored
    // reliably.
    flash_[address + i] &= value;  // flash cells only go from 1 to 0 without an erase
  }
  // With a count of 2 the first write is answered; the second is stored, but the device leaves
  // before replying.
  if (vanishAfter_ && --*vanishAfter_ <= 0) {
    vanishAfter_.reset();
    // Also keeps a restart that is already scheduled from plugging the device back in.
    comesBack_ = false;
    LeaveBus();
  }
  return KIND1_OK;
}

void SimKind1Bootloader::Restart() {
  ++restarts_;
  // With the default delays the device leaves after 100 ms and returns at 600 ms. comesBack_ is
  // read when it leaves, so it can still be changed after the command.
  schedule_.After(goneMs_, [this] {
    LeaveBus();
    if (!comesBack_) return;
    schedule_.After(backMs_, [this] {
      bus_.Plug(application_);
      bus_.Plug(*this);
    });
  });
}

void SimKind1Bootloader::LeaveBus() {
  bus_.Unplug(*this);
  bus_.Unplug(application_);
}

// The flash, the packet log and the fault settings survive, so a test can still inspect them
// afterwards.
void SimKind1Bootloader::OnUnplugged() {
  // Power is gone: the bootloader is locked again and forgets what it held.
  takeUpTimer_->Stop();
  pending_.reset();
  guardStep_ = 0;
  unlocked_ = false;
  initialised_ = false;
}

}  // namespace orvik
