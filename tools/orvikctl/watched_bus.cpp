#include "watched_bus.h"

#include <algorithm>
#include <string>

#include "models/q48317/core/protocol_commands.h"
#include "text_util.h"

namespace orvik::ctl {

// Forwards each call to the inner device; only WriteOutput does more, reporting the bytes and the
// result to the bus. Feature reports are therefore not recorded.
class WatchedBus::Device final : public HidDevice {
 public:
  Device(WatchedBus& bus, HidDevice& inner) : bus_(bus), inner_(&inner) {}

  HidDevice& Inner() const { return *inner_; }

  const HidAttributes& Attributes() const override { return inner_->Attributes(); }
  const HidCaps& Caps() const override { return inner_->Caps(); }
  std::u16string ProductName() const override { return inner_->ProductName(); }
  std::string Location() const override { return inner_->Location(); }
  std::string BusLocation() const override { return inner_->BusLocation(); }
  bool IsPluggedIn() const override { return inner_->IsPluggedIn(); }
  bool IsCheckedOut() const override { return inner_->IsCheckedOut(); }
  int WriteOutput(std::span<const std::uint8_t> report) override {
    const int written = inner_->WriteOutput(report);
    bus_.OnWrite(report, written);
    return written;
  }
  bool SetFeature(std::span<const std::uint8_t> report) override { return inner_->SetFeature(report); }
  bool GetFeature(std::span<std::uint8_t> report) override { return inner_->GetFeature(report); }
  std::optional<std::u16string> IndexedString(int index) override { return inner_->IndexedString(index); }

 private:
  WatchedBus& bus_;
  HidDevice* inner_;
};

WatchedBus::WatchedBus(HidBus& inner) : inner_(inner) {
  inner_.SetChangeHandler([this] { NotifyChange(); });
  inner_.SetDataHandler([this](HidDevice& device, std::uint8_t id, std::span<const std::uint8_t> data) {
    OnInput(device, id, data);
  });
}

// Both handlers capture this, so they are removed here; otherwise the inner bus could call into a
// destroyed object.
WatchedBus::~WatchedBus() {
  inner_.SetChangeHandler(nullptr);
  inner_.SetDataHandler(nullptr);
}

WatchedBus::Device* WatchedBus::Find(const HidDevice* inner) const {
  for (const auto& wrapper : wrappers_)
    if (&wrapper->Inner() == inner) return wrapper.get();
  return nullptr;
}

// A wrapper only forwards, so one per inner address serves even when the
// layer reuses the address for a later node.
WatchedBus::Device& WatchedBus::Wrap(HidDevice& inner) {
  if (Device* known = Find(&inner)) return *known;
  // Callers keep plain pointers to wrappers. Each is allocated on its own, so those pointers stay
  // valid when the vector grows.
  wrappers_.push_back(std::make_unique<Device>(*this, inner));
  return *wrappers_.back();
}

std::vector<HidDevice*> WatchedBus::Devices() {
  std::vector<HidDevice*> list;
  for (HidDevice* device : inner_.Devices()) list.push_back(&Wrap(*device));
  return list;
}

HidDevice* WatchedBus::CheckOutByCallback(const std::function<bool(HidDevice&)>& accept) {
  // The callback sees the wrapper, and the same wrapper is returned for the device taken, so the
  // caller never handles an inner device.
  HidDevice* taken = inner_.CheckOutByCallback([&](HidDevice& device) { return accept(Wrap(device)); });
  return taken ? &Wrap(*taken) : nullptr;
}

void WatchedBus::CheckIn(HidDevice* device) {
  const auto it =
      std::find_if(wrappers_.begin(), wrappers_.end(), [device](const auto& w) { return w.get() == device; });
  if (it != wrappers_.end()) inner_.CheckIn(&(*it)->Inner());
}

void WatchedBus::OnWrite(std::span<const std::uint8_t> report, int written) {
  // Other report ids are not mouse commands, and without a second byte there is no command byte to
  // match with an echo.
  if (report.size() < 2 || report[0] != MOUSE_REPORT_ID) return;
  CommandOutcome outcome;
  std::copy_n(report.begin(), std::min(report.size(), outcome.report.size()), outcome.report.begin());
  // Only a full write counts: 5 bytes written of a 7-byte report is a failure, as is a negative
  // result.
  outcome.written = written >= 0 && static_cast<std::size_t>(written) == report.size();
  commands_.push_back(outcome);
}

// Only the newest command can be marked, so each one should be answered before the next is sent.
// The mark is set before NotifyData, because a listener that sends its next command at once would
// add a new last entry.
void WatchedBus::OnInput(HidDevice& inner, std::uint8_t reportId, std::span<const std::uint8_t> data) {
  // The echo rule of the transport: a report with the mouse's id whose first
  // byte is the command answers the command being waited for.
  if (reportId == MOUSE_REPORT_ID && data.size() == MOUSE_EVENT_DATA_SIZE && !commands_.empty() &&
      commands_.back().report[1] == data[0])
    commands_.back().echoed = true;
  // Listeners know devices by their wrappers, so input from a device that has not been wrapped yet
  // is not passed on.
  if (Device* wrapper = Find(&inner)) NotifyData(*wrapper, reportId, data);
}

namespace {

// The button the stream commands up to index belong to (-1: unknown).
int ButtonBefore(const std::vector<CommandOutcome>& commands, std::size_t index) {
  int button = -1;
  for (std::size_t i = 0; i <= index; ++i) {
    const auto& r = commands[i].report;
    if (r[1] == CMD_BUTTON_KEY) button = r[2];
    if (r[1] == CMD_STREAM_CHUNK && r[2] == 0)
      button = r[3];  // the first chunk starts with the button number
  }
  return button;
}

}  // namespace

std::string DescribeFailure(const std::vector<CommandOutcome>& commands) {
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const CommandOutcome& c = commands[i];
    // Skips commands that went through, so the text names the earliest failure. One that was not
    // written is reported as such, whether or not an echo was seen.
    if (c.written && c.echoed) continue;
    return DescribeCommand(c, ButtonBefore(commands, i)) +
           (c.written ? ": the mouse did not answer" : ": the report could not be written");
  }
  // An empty string means no failure, which includes an empty list.
  return {};
}

std::string DescribeCommand(const CommandOutcome& command, int lastButton) {
  const auto& r = command.report;
  // Buttons are stored from zero and shown from one: lastButton 0 reads "of button 1", and a
  // negative value leaves the phrase out.
  const std::string button = lastButton >= 0 ? " of button " + std::to_string(lastButton + 1) : "";
  switch (r[1]) {
    case CMD_BUTTON_KEY:
      return "button key 'S' of button " + std::to_string(r[2] + 1);
    case CMD_STREAM_CHUNK:
      return "key stream chunk 'Q' at offset " + std::to_string(r[2]) + button;
    case CMD_STREAM_END:
      return "key stream end 'R'" + button;
    case CMD_DPI_LEVEL:
      return "DPI level " + std::to_string(r[2] + 1) + " (0xB2)";
    case CMD_REPORT_RATE:
      return "report rate '1' (code " + std::to_string(r[2]) + ")";
    default:
      return "command 0x" + Hex(r[1], 2);
  }
}

}  // namespace orvik::ctl
