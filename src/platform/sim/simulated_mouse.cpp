#include "platform/sim/simulated_mouse.h"

#include <algorithm>

#include "bindings/button_slot.h"
#include "models/q48317/core/device_identity.h"

namespace orvik {
namespace {

constexpr std::size_t COMMAND_SIZE = 7;
constexpr std::size_t EVENT_DATA_SIZE = 5;
constexpr std::size_t STREAM_HEADER = 8;
// The firmware's stream buffer: offsets are one byte, so 256 bytes at most.
constexpr std::size_t STREAM_CAPACITY = 256;

}  // namespace

SimDeviceInfo SimulatedMouse::DefaultInfo(std::uint16_t version, std::uint16_t outputLength) {
  SimDeviceInfo info;
  info.attributes = {Q48317_VENDOR_ID, Q48317_PRODUCT_ID, version};
  info.caps.usagePage = Q48317_USAGE_PAGE;
  info.caps.usage = Q48317_USAGE;
  info.caps.inputReportLength = 6;
  info.caps.outputReportLength = outputLength;
  info.caps.inputValueReportIds = {REPORT_ID};
  info.caps.outputValueReportIds = {REPORT_ID};
  info.productName = u"Q48317 Gaming Mouse (simulated)";
  return info;
}

SimulatedMouse::SimulatedMouse(SimDeviceInfo info) : SimulatedDevice(std::move(info)) {}

SimulatedMouse::~SimulatedMouse() = default;

void SimulatedMouse::SetBatteryInterval(std::uint32_t intervalMs) {
  batteryIntervalMs_ = intervalMs;
  // Before the first plug-in there is no timer yet; OnPlugged picks up the stored interval.
  if (!batteryTimer_) return;
  if (intervalMs == 0 || !IsPlugged())
    batteryTimer_->Stop();
  else
    batteryTimer_->Start(intervalMs);
}

void SimulatedMouse::OnPlugged() {
  plugged_ = true;
  if (!batteryTimer_) batteryTimer_ = DeviceClock().CreateTimer([this] { SendBattery(batteryRaw_); });
  if (batteryIntervalMs_ != 0) batteryTimer_->Start(batteryIntervalMs_);
  if (batteryOnPlugMs_ != 0) SendEvent(EVT_BATTERY, batteryRaw_, batteryOnPlugMs_);
}

void SimulatedMouse::OnUnplugged() {
  plugged_ = false;
  if (batteryTimer_) batteryTimer_->Stop();
  stream_.clear();
}

void SimulatedMouse::Point(const RawMouseRecord& record) {
  if (plugged_ && pointerSink_) pointerSink_(record);
}

void SimulatedMouse::Click(std::uint16_t down) {
  Point({down, 0, RAW_MOTION_RELATIVE, 0, 0});
  Point(
      {static_cast<std::uint16_t>(down << 1), 0, RAW_MOTION_RELATIVE, 0, 0});  // each *_UP is its *_DOWN << 1
}

void SimulatedMouse::TurnWheel(int notches) {
  const auto delta = static_cast<std::int16_t>(notches > 0 ? RAW_WHEEL_NOTCH : -RAW_WHEEL_NOTCH);
  for (int i = 0; i < (notches > 0 ? notches : -notches); ++i)
    Point({RAW_MOUSE_WHEEL, delta, RAW_MOTION_RELATIVE, 0, 0});
}

void SimulatedMouse::Move(std::int32_t dx, std::int32_t dy) { Point({0, 0, RAW_MOTION_RELATIVE, dx, dy}); }

void SimulatedMouse::SendEvent(std::uint8_t code, std::uint8_t value, std::uint32_t delayMs) {
  const std::array<std::uint8_t, EVENT_DATA_SIZE> data{code, value, 0, 0, 0};
  SendInput(REPORT_ID, data, delayMs);
}

void SimulatedMouse::PressDpiButton(std::uint8_t level) {
  // A level out of range leaves the state alone, but its event is still sent.
  if (level < dpi_.size()) currentDpiLevel_ = level;
  SendEvent(EVT_DPI_LEVEL, level);
}

void SimulatedMouse::SwitchHand(std::uint8_t hand) {
  // The flags start at -1 for unset, which max turns into 0 so that no stray bits appear: -1 with
  // hand 1 gives 0x80, and 0x85 with hand 0 gives 0x05.
  if (hand < 2) modeFlags_ = (std::max(modeFlags_, 0) & 0x7F) | (hand ? 0x80 : 0);
  SendEvent(EVT_HAND, hand);
}

int SimulatedMouse::OnOutputReport(std::span<const std::uint8_t> report) {
  // Anything but a command report is taken and ignored, as by the firmware.
  if (report.size() != COMMAND_SIZE || report[0] != REPORT_ID) return static_cast<int>(report.size());
  std::array<std::uint8_t, COMMAND_SIZE> command{};
  std::copy(report.begin(), report.end(), command.begin());
  commands_.push_back(command);
  // Carried out before the echo is queued, so the new state is in place when the host sees the
  // answer. Unknown commands change nothing but are echoed too.
  Execute(command);
  Echo(command[1], std::span(command).subspan(2));
  return static_cast<int>(report.size());
}

void SimulatedMouse::Echo(std::uint8_t command, std::span<const std::uint8_t> params) {
  if (!echo_) return;
  const std::uint8_t code = echoOverride_.value_or(command);
  // Just four of the five parameter bytes fit; the last byte of the command is not echoed.
  const std::array<std::uint8_t, EVENT_DATA_SIZE> data{code, params[0], params[1], params[2], params[3]};
  SendInput(REPORT_ID, data, replyDelayMs_);
}

void SimulatedMouse::Execute(const std::array<std::uint8_t, 7>& r) {
  const std::uint8_t p1 = r[2];
  switch (r[1]) {
    case CMD_BUTTON_KEY:
      if (p1 < buttons_.size()) {
        SimMouseButton& button = buttons_[p1];
        // Without the FF A5 pair the button becomes None. Bytes 05 53 02 FF A5 1C 00 give button 2
        // the key 0x1C.
        const bool key = r[3] == 0xFF && r[4] == 0xA5;
        button = {};
        button.kind = key ? SimMouseButton::Kind::Key : SimMouseButton::Kind::None;
        button.keyNumber = key ? r[5] : 0;
      }
      break;
    case CMD_STREAM_CHUNK:
      TakeChunk(p1, std::span(r).subspan(3, 4));
      break;
    case CMD_STREAM_END:
      if (p1 == 0x80) EndStream();
      break;
    case CMD_DPI_LEVEL:
      if (p1 < dpi_.size()) {
        dpi_[p1] = {r[3], r[4], r[5], r[6], true};
        currentDpiLevel_ = p1;
      }
      break;
    case CMD_REPORT_RATE:
      rateCode_ = p1;
      // Replaces all flags, including the 0x80 hand bit that SwitchHand sets.
      modeFlags_ = r[3];
      break;
    default:
      break;
  }
}

void SimulatedMouse::TakeChunk(std::uint8_t offset, std::span<const std::uint8_t> bytes) {
  // Offset 0xFE with four bytes would end at 258; it is cut to 256 and two bytes are copied.
  const std::size_t end = std::min<std::size_t>(std::size_t{offset} + bytes.size(), STREAM_CAPACITY);
  // Grows but never shrinks, so chunks may come in any order; gaps read as 0.
  if (stream_.size() < end) stream_.resize(end, 0);
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end - offset),
            stream_.begin() + offset);
}

void SimulatedMouse::EndStream() {
  // Header: button, length c, c XOR STREAM_CHECK_XOR, five mask bytes; then c keys.
  std::vector<std::uint8_t> block = std::move(stream_);
  stream_.clear();
  if (block.size() < STREAM_HEADER) return;
  const std::uint8_t button = block[0];
  const std::size_t length = block[1];
  if (button >= buttons_.size() || block[2] != (block[1] ^ STREAM_CHECK_XOR) ||
      block.size() < STREAM_HEADER + length)
    return;
  block.resize(STREAM_HEADER + length);
  buttons_[button] = {SimMouseButton::Kind::Stream, 0, std::move(block)};
}

}  // namespace orvik
