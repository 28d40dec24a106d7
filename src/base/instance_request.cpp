#include "base/instance_request.h"

#include <algorithm>

namespace orvik {
namespace {

constexpr std::uint16_t kUnknown16 = 0xFFFF;
constexpr std::uint8_t kUnknown8 = 0xFF;
constexpr std::size_t kModelBytes = 8;
constexpr int kProfiles = 5;
constexpr int kDpiLevels = 4;

void Store16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t Load16(std::span<const std::uint8_t> in, std::size_t at) {
  return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}

bool IsControl(std::uint8_t c) { return c < 0x20 || c == 0x7F; }
bool IsPrintableAscii(std::uint8_t c) { return c > 0x20 && c < 0x7F; }

std::uint8_t Clamp8(int value, int high) { return static_cast<std::uint8_t>(std::clamp(value, 0, high)); }

void EncodeDevice(std::vector<std::uint8_t>& out, const InstanceDeviceStatus& d) {
  const std::size_t at = out.size();
  out.resize(at + kInstanceDeviceRecordSize, 0);
  std::size_t n = 0;
  for (char c : d.model)
    if (n < kModelBytes && IsPrintableAscii(static_cast<std::uint8_t>(c)))
      out[at + n++] = static_cast<std::uint8_t>(c);
  Store16(out, at + 8,
          d.firmware < 0 ? kUnknown16 : static_cast<std::uint16_t>(std::min(d.firmware, 0xFFFE)));
  out[at + 10] = Clamp8(d.activeProfile, kProfiles - 1);
  out[at + 11] = d.batteryPercent < 0 ? kUnknown8 : Clamp8(d.batteryPercent, 100);
  out[at + 12] = d.charging ? 1 : 0;
  out[at + 13] = Clamp8(d.dpiLevel, kDpiLevels - 1);
  Store16(out, at + 14, static_cast<std::uint16_t>(std::clamp(d.dpi, 0, 0xFFFF)));
  Store16(out, at + 16, static_cast<std::uint16_t>(std::clamp(d.reportRateHz, 0, 0xFFFF)));
}

std::optional<InstanceDeviceStatus> DecodeDevice(std::span<const std::uint8_t> r) {
  InstanceDeviceStatus d;
  std::size_t n = 0;
  while (n < kModelBytes && r[n] != 0) {
    if (!IsPrintableAscii(r[n])) return std::nullopt;
    d.model += static_cast<char>(r[n++]);
  }
  for (; n < kModelBytes; ++n)
    if (r[n] != 0) return std::nullopt;  // padding only after the name
  const std::uint16_t firmware = Load16(r, 8);
  d.firmware = firmware == kUnknown16 ? -1 : firmware;
  if (r[10] >= kProfiles || (r[11] > 100 && r[11] != kUnknown8) || r[12] > 1 || r[13] >= kDpiLevels)
    return std::nullopt;
  d.activeProfile = r[10];
  d.batteryPercent = r[11] == kUnknown8 ? -1 : r[11];
  d.charging = r[12] == 1;
  d.dpiLevel = r[13];
  d.dpi = Load16(r, 14);
  d.reportRateHz = Load16(r, 16);
  return d;
}

InstanceConversation Judge(InstanceConversation::State state, InstanceCall call = {}) {
  return {state, std::move(call)};
}

}  // namespace

const InstanceRequestRule* FindInstanceRequestRule(std::uint32_t kind) {
  for (const InstanceRequestRule& rule : kInstanceRequestRules)
    if (static_cast<std::uint32_t>(rule.kind) == kind) return &rule;
  return nullptr;
}

InstanceMessage MakeInstanceRequest(InstanceRequestKind kind, int profile, int button) {
  const std::uint32_t profileField =
      profile >= 0 && profile < kProfiles ? static_cast<std::uint32_t>(profile + 1) : 0;
  const std::uint32_t buttonField =
      button >= 0 && button < kInstanceButtons ? static_cast<std::uint32_t>(button + 1) : 0;
  return {WM_INSTANCE_REQUEST, static_cast<std::uint32_t>(kind) | (profileField << 8) | (buttonField << 16),
          InstanceMarker};
}

namespace {

// "MAGI", a 16-bit length, then 1..limit bytes without a NUL.
std::vector<std::uint8_t> EncodeText(const std::array<std::uint8_t, 4>& magic, std::string_view text,
                                     std::size_t limit) {
  if (text.empty() || text.size() > limit || text.find('\0') != std::string_view::npos) return {};
  std::vector<std::uint8_t> out(kInstancePathHeaderSize + text.size());
  std::copy(magic.begin(), magic.end(), out.begin());
  Store16(out, 4, static_cast<std::uint16_t>(text.size()));
  std::copy(text.begin(), text.end(), out.begin() + kInstancePathHeaderSize);
  return out;
}

std::optional<std::string> DecodeText(const std::array<std::uint8_t, 4>& magic,
                                      std::span<const std::uint8_t> bytes, std::size_t limit) {
  if (bytes.size() <= kInstancePathHeaderSize || bytes.size() > kInstancePathHeaderSize + limit)
    return std::nullopt;
  if (!std::equal(magic.begin(), magic.end(), bytes.begin())) return std::nullopt;
  if (Load16(bytes, 4) != bytes.size() - kInstancePathHeaderSize) return std::nullopt;
  const auto text = bytes.subspan(kInstancePathHeaderSize);
  if (std::find(text.begin(), text.end(), 0) != text.end()) return std::nullopt;
  return std::string(text.begin(), text.end());
}

}  // namespace

std::vector<std::uint8_t> EncodeInstancePath(std::string_view path) {
  if (path.empty() || path.front() != '/') return {};
  return EncodeText(kInstancePathMagic, path, kMaxInstancePathBytes);
}

std::optional<std::string> DecodeInstancePath(std::span<const std::uint8_t> bytes) {
  std::optional<std::string> path = DecodeText(kInstancePathMagic, bytes, kMaxInstancePathBytes);
  if (path && path->front() != '/') return std::nullopt;
  return path;
}

std::vector<std::uint8_t> EncodeInstanceFunction(std::string_view function) {
  return EncodeText(kInstanceFunctionMagic, function, kMaxInstanceFunctionBytes);
}

std::optional<std::string> DecodeInstanceFunction(std::span<const std::uint8_t> bytes) {
  return DecodeText(kInstanceFunctionMagic, bytes, kMaxInstanceFunctionBytes);
}

InstanceConversation DecodeInstanceConversation(std::span<const std::vector<std::uint8_t>> messages) {
  using State = InstanceConversation::State;
  if (messages.empty() || messages.size() > kMaxConversationMessages) return Judge(State::Bad);
  const std::optional<InstanceMessage> first = DecodeInstanceMessage(messages[0]);
  if (!first) return Judge(State::Bad);
  if (first->message != WM_INSTANCE_REQUEST)
    return Judge(messages.size() == 1 && ClassifyInstanceMessage(*first) != InstanceRequest::Ignore
                     ? State::Plain
                     : State::Bad);
  if (first->lParam != InstanceMarker || (first->wParam >> 24) != 0) return Judge(State::Bad);
  const InstanceRequestRule* rule = FindInstanceRequestRule(first->wParam & 0xFF);
  if (!rule) return Judge(State::Bad);
  InstanceCall call;
  call.kind = rule->kind;
  const std::uint32_t profileField = (first->wParam >> 8) & 0xFF;
  if (profileField > kProfiles || (!rule->takesProfile && profileField != 0) ||
      (rule->profileRequired && profileField == 0))
    return Judge(State::Bad);
  call.profile = static_cast<int>(profileField) - 1;
  const std::uint32_t buttonField = (first->wParam >> 16) & 0xFF;
  if (buttonField > kInstanceButtons || rule->takesButton != (buttonField != 0)) return Judge(State::Bad);
  call.button = static_cast<int>(buttonField) - 1;
  if (rule->argument == InstanceArgument::None)
    return Judge(messages.size() == 1 ? State::Ready : State::Bad, std::move(call));
  if (messages.size() == 1) return Judge(State::NeedMore, std::move(call));
  std::optional<std::string> text = rule->argument == InstanceArgument::Path
                                        ? DecodeInstancePath(messages[1])
                                        : DecodeInstanceFunction(messages[1]);
  if (!text) return Judge(State::Bad);
  (rule->argument == InstanceArgument::Path ? call.path : call.function) = std::move(*text);
  return Judge(State::Ready, std::move(call));
}

std::vector<std::uint8_t> EncodeInstanceAnswer(const InstanceAnswer& answer) {
  std::string text = answer.text.substr(0, kMaxAnswerText);
  for (char& c : text)
    if (IsControl(static_cast<std::uint8_t>(c))) c = '?';
  const std::size_t devices = std::min(answer.devices.size(), kMaxAnswerDevices);
  // Laid out at its full size first: growing the vector by insert here makes
  // GCC 12 see a copy past a 12-byte buffer that never happens.
  std::vector<std::uint8_t> out(kInstanceAnswerHeaderSize + text.size(), 0);
  std::copy(kInstanceAnswerMagic.begin(), kInstanceAnswerMagic.end(), out.begin());
  out[4] = static_cast<std::uint8_t>(answer.status);
  out[5] = static_cast<std::uint8_t>(devices);
  Store16(out, 6, static_cast<std::uint16_t>(text.size()));
  std::copy(text.begin(), text.end(), out.begin() + kInstanceAnswerHeaderSize);
  for (std::size_t i = 0; i < devices; ++i) EncodeDevice(out, answer.devices[i]);
  return out;
}

std::optional<InstanceAnswer> DecodeInstanceAnswer(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kInstanceAnswerHeaderSize || bytes.size() > kMaxInstanceAnswerSize) return std::nullopt;
  if (!std::equal(kInstanceAnswerMagic.begin(), kInstanceAnswerMagic.end(), bytes.begin()))
    return std::nullopt;
  if (bytes[4] > static_cast<std::uint8_t>(InstanceAnswerStatus::Ending)) return std::nullopt;
  const std::size_t devices = bytes[5];
  const std::size_t textSize = Load16(bytes, 6);
  if (devices > kMaxAnswerDevices || textSize > kMaxAnswerText) return std::nullopt;
  if (bytes[8] || bytes[9] || bytes[10] || bytes[11]) return std::nullopt;
  if (bytes.size() != kInstanceAnswerHeaderSize + textSize + devices * kInstanceDeviceRecordSize)
    return std::nullopt;
  InstanceAnswer answer;
  answer.status = static_cast<InstanceAnswerStatus>(bytes[4]);
  const auto text = bytes.subspan(kInstanceAnswerHeaderSize, textSize);
  if (std::any_of(text.begin(), text.end(), IsControl)) return std::nullopt;
  answer.text.assign(text.begin(), text.end());
  for (std::size_t i = 0; i < devices; ++i) {
    const auto device = DecodeDevice(bytes.subspan(
        kInstanceAnswerHeaderSize + textSize + i * kInstanceDeviceRecordSize, kInstanceDeviceRecordSize));
    if (!device) return std::nullopt;
    answer.devices.push_back(*device);
  }
  return answer;
}

InstanceAnswer MakeInstanceAnswer(InstanceAnswerStatus status, std::string text) {
  InstanceAnswer answer;
  answer.status = status;
  answer.text = std::move(text);
  return answer;
}

}  // namespace orvik
