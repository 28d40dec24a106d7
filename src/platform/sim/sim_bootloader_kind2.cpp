/*
 * Two simulated devices take turns on the bus. The application counts its progress through
 * SWITCH_SEQUENCE and, once it is complete, unplugs itself and plugs in the bootloader after two
 * delays. The bootloader decodes a report, lets Setup collect the write enable, parameter and
 * address that erasing and writing depend on, changes flash_ and queues a reply. Restart swaps the
 * application back in the same delayed way.
 */
#include "platform/sim/sim_bootloader_kind2.h"

#include <algorithm>
#include <array>

namespace orvik {
namespace {

constexpr std::size_t FLASH_SIZE = 0x10000;
constexpr std::array<int, 3> SWITCH_SEQUENCE{10, 53, 24};

}  // namespace

// ---- Application ----

SimKind2Application::SimKind2Application(SimHidBus& bus, SimDeviceInfo info)
    : SimulatedDevice(std::move(info)), bus_(bus), schedule_(bus.BusClock()) {}

std::optional<std::u16string> SimKind2Application::OnIndexedString(int index) {
  requests_.push_back(index);
  // A wrong index restarts the match, but a stray 10 already counts as the first step: 10, 53, 10,
  // 53, 24 steps through 1, 2, 1, 2, 3 and switches.
  matched_ = index == SWITCH_SEQUENCE[matched_] ? matched_ + 1 : (index == SWITCH_SEQUENCE[0] ? 1 : 0);
  if (matched_ == SWITCH_SEQUENCE.size()) {
    matched_ = 0;
    schedule_.After(goneMs_, [this] {
      bus_.Unplug(*this);
      if (!bootloader_) return;
      schedule_.After(bootloaderMs_, [this] {
        // Asked again because SetBootloader(nullptr) may have come during this second delay.
        if (bootloader_) bus_.Plug(*bootloader_);
      });
    });
  }
  return u"S" + std::u16string(1, static_cast<char16_t>(u'0' + index % 10));
}

// ---- Bootloader ----

SimDeviceInfo SimKind2Bootloader::DefaultInfo() {
  SimDeviceInfo info;
  info.attributes = {0x062A, 0x32AB, 0x0100};
  info.caps.usagePage = 0xFF32;
  info.caps.usage = 0x0000;
  info.caps.inputReportLength = KIND2_REPORT_SIZE;
  info.caps.outputReportLength = KIND2_REPORT_SIZE;
  info.productName = u"Kind-2 bootloader (simulated)";
  return info;
}

SimKind2Bootloader::SimKind2Bootloader(SimHidBus& bus, SimulatedDevice& application, SimDeviceInfo info)
    : SimulatedDevice(std::move(info)),
      bus_(bus),
      application_(application),
      schedule_(bus.BusClock()),
      flash_(FLASH_SIZE, 0xFF) {}

int SimKind2Bootloader::OnOutputReport(std::span<const std::uint8_t> report) {
  const int taken = static_cast<int>(report.size());
  if (report.size() != KIND2_REPORT_SIZE || report[0] != 0) return taken;
  std::array<std::uint8_t, KIND2_REPLY_SIZE> reply{};
  // The reply echoes the report without its id byte, so reply positions are one lower than report
  // positions. A refused erase or write gets the same echo as a successful one.
  std::copy(report.begin() + 1, report.end(), reply.begin());
  switch (report[KIND2_AT_COMMAND]) {
    case KIND2_SETUP:
      if (report[KIND2_AT_MARK] == KIND2_SETUP_MARK) Setup(report);
      break;
    case KIND2_ERASE:
      if (writeEnabled_ && parameter_ == KIND2_ERASE_PARAMETER) {
        // Rounds down to the start of the erase block, which needs a power-of-two step: with a
        // step of 0x200, 0x1234 would become 0x1200.
        const std::size_t start = address_ & ~std::size_t{KIND2_ERASE_STEP - 1};
        std::fill_n(flash_.begin() + static_cast<std::ptrdiff_t>(start), KIND2_ERASE_STEP, 0xFF);
        ++erases_;
      }
      break;
    case KIND2_READ: {
      // Reading takes its address from the report itself, low byte first, and ignores address_.
      const std::size_t address = report[KIND2_AT_SUB] | (report[KIND2_AT_MARK] << 8);
      // Clipped at the end of flash: from 0xFFF0 at most 16 bytes are copied and the rest of the
      // data stays 0.
      const std::size_t n =
          std::min<std::size_t>({report[KIND2_AT_LENGTH], KIND2_DATA_SIZE, FLASH_SIZE - address});
      std::fill(reply.begin() + KIND2_REPLY_DATA, reply.end(), 0);
      std::copy_n(flash_.begin() + static_cast<std::ptrdiff_t>(address), n, reply.begin() + KIND2_REPLY_DATA);
      break;
    }
    case KIND2_RESTART:
      Restart();
      break;
    default:
      break;
  }
  // Program may just have unplugged the device, and then the write stays unanswered.
  if (IsPlugged()) SendInput(0, reply, replyDelayMs_);
  return taken;
}

void SimKind2Bootloader::Setup(std::span<const std::uint8_t> report) {
  const std::span<const std::uint8_t> data = report.subspan(KIND2_AT_DATA);
  switch (report[KIND2_AT_SUB]) {
    case KIND2_SUB_WRITE_ENABLE:
      writeEnabled_ = data[0] == 0x55 && data[1] == 0xAA;
      break;
    case KIND2_SUB_PARAMETER:
      // Low byte first: 0x53, 0x07 gives 0x0753, which is 1875.
      parameter_ = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
      break;
    case KIND2_SUB_ADDRESS:
      // The mask wraps a high byte smaller than the offset back into 0..255.
      address_ = static_cast<std::uint16_t>(data[0] | (((data[1] - KIND2_ADDRESS_HIGH_OFFSET) & 0xFF) << 8));
      break;
    case KIND2_SUB_WRITE:
      if (writeEnabled_ && parameter_ == KIND2_WRITE_PARAMETER && report[KIND2_AT_LENGTH] == KIND2_DATA_SIZE)
        Program(data.first(KIND2_DATA_SIZE));
      break;
    default:
      break;
  }
}

void SimKind2Bootloader::Program(std::span<const std::uint8_t> data) {
  const std::size_t n = std::min<std::size_t>(data.size(), FLASH_SIZE - address_);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t value = data[i];
    if (corruptAt_ && *corruptAt_ == address_ + i) {
      // Spoils one bit: 0x58 becomes 0x50, and 0 becomes 1, which shows only if that bit of the
      // cell is still set.
      value = value != 0 ? static_cast<std::uint8_t>(value & (value - 1)) : std::uint8_t{0x01};
      corruptAt_.reset();
    }
    // Bits can only be cleared, so 0xF0 written over 0x0F leaves 0x00 until an erase. address_
    // does not advance; the next block needs its own address setup.
    flash_[address_ + i] &= value;
  }
  ++writes_;
  // With a count of 3, the third write is still stored in full before the device goes.
  if (vanishAfter_ && --*vanishAfter_ <= 0) {
    vanishAfter_.reset();
    bus_.Unplug(*this);
  }
}

void SimKind2Bootloader::Restart() {
  ++restarts_;
  schedule_.After(goneMs_, [this] {
    bus_.Unplug(*this);
    if (comesBack_) schedule_.After(backMs_, [this] { bus_.Plug(application_); });
  });
}

void SimKind2Bootloader::OnUnplugged() {
  // After coming back, writing must be enabled and the parameter set anew; address_ and the flash
  // contents survive.
  writeEnabled_ = false;
  parameter_ = 0;
}

}  // namespace orvik
