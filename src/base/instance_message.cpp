#include "base/instance_message.h"

#include <algorithm>

namespace orvik {
namespace {

void StoreLe32(std::uint8_t* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t LoadLe32(const std::uint8_t* in) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | in[i];
  return value;
}

}  // namespace

std::array<std::uint8_t, kInstanceFrameSize> EncodeInstanceMessage(const InstanceMessage& message) {
  std::array<std::uint8_t, kInstanceFrameSize> frame{};
  std::copy(kInstanceFrameMagic.begin(), kInstanceFrameMagic.end(), frame.begin());
  StoreLe32(frame.data() + offsetof(InstanceFrame, message), message.message);
  StoreLe32(frame.data() + offsetof(InstanceFrame, wParam), message.wParam);
  StoreLe32(frame.data() + offsetof(InstanceFrame, lParam), message.lParam);
  return frame;
}

std::optional<InstanceMessage> DecodeInstanceMessage(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kInstanceFrameSize) return std::nullopt;
  if (!std::equal(kInstanceFrameMagic.begin(), kInstanceFrameMagic.end(), bytes.begin())) return std::nullopt;
  InstanceMessage message;
  message.message = LoadLe32(bytes.data() + offsetof(InstanceFrame, message));
  message.wParam = LoadLe32(bytes.data() + offsetof(InstanceFrame, wParam));
  message.lParam = LoadLe32(bytes.data() + offsetof(InstanceFrame, lParam));
  return message;
}

InstanceRequest ClassifyInstanceMessage(const InstanceMessage& m) {
  if (m.lParam != InstanceMarker) return InstanceRequest::Ignore;
  if (m.message == WM_INSTANCE_CLOSE) {
    if (m.wParam == InstanceCommand) return InstanceRequest::Close;
    if (m.wParam == InstanceDeleteCommand) return InstanceRequest::CloseAndDelete;
  }
  if (m.message == WM_INSTANCE_SHOW && m.wParam == InstanceCommand) return InstanceRequest::Show;
  return InstanceRequest::Ignore;
}

InstanceMessage MakeInstanceClose(bool deleteSettings) {
  return {WM_INSTANCE_CLOSE, deleteSettings ? InstanceDeleteCommand : InstanceCommand, InstanceMarker};
}

InstanceMessage MakeInstanceShow() { return {WM_INSTANCE_SHOW, InstanceCommand, InstanceMarker}; }

}  // namespace orvik
