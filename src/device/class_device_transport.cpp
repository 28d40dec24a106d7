// The report transport of TClassDevice: command reports with their echo,
// feature reports, the host tick and the input path. Everything runs on the
// main thread; waits go through Clock::WaitUntil so the program stays live
// (and may re-enter) while a transfer waits.
#include <array>
#include <memory>

#include "device/class_device.h"

namespace orvik {

void TClassDevice::MarkTransfer() { LastTransferTick = clock_.TickMs(); }

bool TClassDevice::WaitTransferGap() {
  const auto usable = [this] { return TransferConnectCount == ConnectCount && IsOpen(); };
  const auto sinceLast = [this] { return clock_.TickMs() - LastTransferTick; };
  // Wait only for what is left of the gap, so the gap is not paid twice.
  if (const std::uint32_t elapsed = sinceLast(); elapsed < TRANSFER_GAP_MS)
    clock_.WaitUntil([&] { return !usable() || sinceLast() >= TRANSFER_GAP_MS; }, TRANSFER_GAP_MS - elapsed);
  // A wait cut short by termination must not lead to a write.
  return usable() && sinceLast() >= TRANSFER_GAP_MS && !clock_.IsTerminating();
}

bool TClassDevice::WriteCommandReport(std::span<const std::uint8_t, COMMAND_REPORT_SIZE> report) {
  // The device's output length goes to the layer; one longer than the report
  // would make the write read past it, so such a device gets nothing.
  const std::size_t length = HidDevice->Caps().outputReportLength;
  if (length == 0 || length > report.size() || !WaitTransferGap()) {
    MarkTransfer();
    return false;
  }
  const int written = HidDevice->WriteOutput(report.first(length));
  // Failed transfers count for the gap too.
  MarkTransfer();
  return written >= 0 && static_cast<std::size_t>(written) == length;
}

bool TClassDevice::SendCommand(std::uint8_t command, std::uint8_t p1, std::uint8_t p2, std::uint8_t p3,
                               std::uint8_t p4, std::uint8_t p5) {
  Busy = true;
  TransferConnectCount = ConnectCount;
  bool result = false;
  if (IsOpen()) {
    const std::array<std::uint8_t, COMMAND_REPORT_SIZE> report{OutputReportId(), command, p1, p2, p3, p4, p5};
    LastReplyCommand = -1;
    if (WriteCommandReport(report)) {
      // The echo arrives through DispatchInputReport while this waits.
      clock_.WaitUntil(
          [&] { return TransferConnectCount != ConnectCount || !IsOpen() || LastReplyCommand == command; },
          ECHO_TIMEOUT_MS);
      result = TransferConnectCount == ConnectCount && LastReplyCommand == command;
    }
  }
  Busy = false;
  TransferConnectCount = ConnectCount;
  return result;
}

namespace {

// Sends id + data from buffer (at least data.size() + 1 bytes long).
bool WriteFeature(HidDevice& device, std::span<std::uint8_t> buffer, std::uint8_t reportId,
                  const std::uint8_t* data, std::size_t length) {
  buffer[0] = reportId;
  std::copy(data, data + length, buffer.begin() + 1);
  return device.SetFeature(buffer.first(length + 1));
}

}  // namespace

bool TClassDevice::SendFeature(std::uint8_t reportId, const std::uint8_t* data, std::uint16_t length) {
  TransferConnectCount = ConnectCount;
  bool result = false;
  if (length != 0 && data != nullptr && IsOpen()) {
    if (WaitTransferGap()) {
      if (length <= FEATURE_STACK_DATA) {
        std::array<std::uint8_t, FEATURE_STACK_DATA + 1> buffer;
        result = WriteFeature(*HidDevice, buffer, reportId, data, length);
      } else {
        auto buffer = std::make_unique<std::uint8_t[]>(std::size_t{length} + 1);
        result = WriteFeature(*HidDevice, std::span(buffer.get(), std::size_t{length} + 1), reportId, data,
                              length);
      }
    }
    MarkTransfer();
  }
  TransferConnectCount = ConnectCount;
  return result;
}

bool TClassDevice::SendHostTick() {
  const std::uint32_t tick = clock_.TickMs();
  const std::uint8_t id = TickReportId();
  if (id == 0) return false;
  const std::array<std::uint8_t, 4> bytes{
      static_cast<std::uint8_t>(tick), static_cast<std::uint8_t>(tick >> 8),
      static_cast<std::uint8_t>(tick >> 16), static_cast<std::uint8_t>(tick >> 24)};
  return SendFeature(id, bytes.data(), bytes.size());
}

bool TClassDevice::DispatchInputReport(orvik::HidDevice& device, std::uint8_t reportId,
                                       std::span<const std::uint8_t> data) {
  if (clock_.IsTerminating() || &device != HidDevice || !IsOpen()) return false;
  if (!HandleInputReport(reportId, data)) return false;
  // A model that takes an empty report answers no command.
  LastReplyCommand = data.empty() ? -1 : data[0];
  return true;
}

}  // namespace orvik
