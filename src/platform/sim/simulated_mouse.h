#pragma once
// The simulated Q48317 mouse: answers like its firmware. Every command report
// (id 5, 7 bytes) is echoed as an input report (id 5, 5 data bytes, the first
// being the command), and the state the commands carry is kept: the seven
// button assignments (reassembled from 'S', 'Q' and 'R'), the four DPI levels,
// the report rate and the mode flags. It reports its battery now and then and
// can be told to send events, stop echoing, echo a wrong byte or answer late.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sim/simulated_device.h"
#include "seams/clock.h"
#include "seams/raw_mouse_input.h"

namespace orvik {

// What one button was last set to.
struct SimMouseButton {
  enum class Kind { Unset, None, Key, Stream };
  Kind kind = Kind::Unset;
  std::uint8_t keyNumber = 0;             // Key: the device key number
  std::vector<std::uint8_t> deviceBlock;  // Stream: header (8 bytes) and the key numbers
};

struct SimMouseDpiLevel {
  std::uint8_t a = 0, b = 0, c = 0;  // the three nibbles of the command
  std::uint8_t dpiCode = 0;
  bool set = false;
};

class SimulatedMouse final : public SimulatedDevice {
 public:
  static constexpr std::uint8_t REPORT_ID = 5;
  static constexpr std::uint8_t CMD_BUTTON_KEY = 0x53;    // 'S'
  static constexpr std::uint8_t CMD_STREAM_CHUNK = 0x51;  // 'Q'
  static constexpr std::uint8_t CMD_STREAM_END = 0x52;    // 'R'
  static constexpr std::uint8_t CMD_DPI_LEVEL = 0xB2;
  static constexpr std::uint8_t CMD_REPORT_RATE = 0x31;  // '1'
  static constexpr std::uint8_t EVT_RESTORE = 0x62;      // 'b'
  static constexpr std::uint8_t EVT_BATTERY = 0x75;      // 'u'
  static constexpr std::uint8_t EVT_DPI_LEVEL = 0x76;    // 'v'
  static constexpr std::uint8_t EVT_HAND = 0x78;         // 'x'

  // How the mouse enumerates (ids 0x12C9/0x1225, usage 0xF1F2/0xF1F2, input 6,
  // output 7, value caps with id 5 both ways). outputLength 8 gives the
  // look-alike the program must refuse.
  static SimDeviceInfo DefaultInfo(std::uint16_t version = 0x0102, std::uint16_t outputLength = 7);

  explicit SimulatedMouse(SimDeviceInfo info = DefaultInfo());
  ~SimulatedMouse() override;

  // ---- Controls ----
  void SetVersion(std::uint16_t version) { MutableInfo().attributes.versionNumber = version; }
  void SetEchoEnabled(bool on) { echo_ = on; }
  // Echo this byte instead of the command (nullopt: echo the command again).
  void SetEchoOverride(std::optional<std::uint8_t> code) { echoOverride_ = code; }
  void SetReplyDelay(std::uint32_t ms) { replyDelayMs_ = ms; }
  // Battery readings every intervalMs while plugged in (0: none).
  void SetBatteryInterval(std::uint32_t intervalMs);
  // A reading also delayMs after each plug-in (0: none), as a mouse reports
  // soon after it connects.
  void SetBatteryOnPlug(std::uint32_t delayMs) { batteryOnPlugMs_ = delayMs; }
  void SetBatteryReading(std::uint8_t raw) { batteryRaw_ = raw; }
  // Events as the mouse sends them; 'v' and 'x' also change the mouse's state.
  void SendEvent(std::uint8_t code, std::uint8_t value, std::uint32_t delayMs = 0);
  void SendBattery(std::uint8_t raw) { SendEvent(EVT_BATTERY, raw); }
  void SendRestoreTrigger() { SendEvent(EVT_RESTORE, 0); }
  void PressDpiButton(std::uint8_t level);  // 'v'
  void SwitchHand(std::uint8_t hand);       // 'x' (0 right, 1 left)

  // ---- Pointer ----
  // What the mouse's own input nodes would report while it is plugged in (the
  // trophies count it): clicks, wheel notches (positive up) and travel.
  using PointerSink = std::function<void(const RawMouseRecord& record)>;
  void SetPointerSink(PointerSink sink) { pointerSink_ = std::move(sink); }
  // down: RAW_MOUSE_*_DOWN; the release follows.
  void Click(std::uint16_t down);
  void TurnWheel(int notches);
  void Move(std::int32_t dx, std::int32_t dy);

  // ---- State ----
  const std::array<SimMouseButton, 7>& Buttons() const { return buttons_; }
  const std::array<SimMouseDpiLevel, 4>& DpiLevels() const { return dpi_; }
  int CurrentDpiLevel() const { return currentDpiLevel_; }
  int ReportRateCode() const { return rateCode_; }
  int ModeFlags() const { return modeFlags_; }
  bool LeftHanded() const { return modeFlags_ >= 0 && (modeFlags_ & 0x80) != 0; }
  // Command reports taken (with id 5 and 7 bytes), in order.
  const std::vector<std::array<std::uint8_t, 7>>& Commands() const { return commands_; }

  // ---- Firmware ----
  int OnOutputReport(std::span<const std::uint8_t> report) override;
  void OnPlugged() override;
  void OnUnplugged() override;

 private:
  void Execute(const std::array<std::uint8_t, 7>& report);
  void TakeChunk(std::uint8_t offset, std::span<const std::uint8_t> bytes);
  void EndStream();
  void Echo(std::uint8_t command, std::span<const std::uint8_t> params);
  void Point(const RawMouseRecord& record);

  bool echo_ = true;
  std::optional<std::uint8_t> echoOverride_;
  std::uint32_t replyDelayMs_ = 0;
  std::uint32_t batteryIntervalMs_ = 30000;
  std::uint32_t batteryOnPlugMs_ = 0;
  std::uint8_t batteryRaw_ = 160;
  std::unique_ptr<Timer> batteryTimer_;
  PointerSink pointerSink_;
  bool plugged_ = false;

  std::array<SimMouseButton, 7> buttons_{};
  std::array<SimMouseDpiLevel, 4> dpi_{};
  int currentDpiLevel_ = 0;
  int rateCode_ = -1;
  int modeFlags_ = -1;
  std::vector<std::uint8_t> stream_;
  std::vector<std::array<std::uint8_t, 7>> commands_;
};

}  // namespace orvik
