#pragma once
// The messages one copy of the program sends another: (message, wParam, lParam)
// as the two copies have always exchanged them, carried over the instance
// channel as one small fixed-size frame. Decoding is a pure function that
// accepts exactly one well-formed frame and nothing else, so whatever reaches
// the socket can do no more than a correct message could.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace orvik {

constexpr std::uint32_t WM_USER = 0x400;
constexpr std::uint32_t WM_INSTANCE_CLOSE = WM_USER + 111;  // 0x46F
constexpr std::uint32_t WM_INSTANCE_SHOW = WM_USER + 113;   // 0x471
static_assert(WM_INSTANCE_CLOSE == 0x46F && WM_INSTANCE_SHOW == 0x471);

// Shared by sender and receiver; a message carrying other values is ignored.
constexpr std::uint32_t InstanceMarker = 0x4F4D4B56;  // "OMKV"
constexpr std::uint16_t InstanceCommand = 0x5C31;
constexpr std::uint16_t InstanceDeleteCommand = 0x5C3D;

struct InstanceMessage {
  std::uint32_t message = 0;
  std::uint32_t wParam = 0;
  std::uint32_t lParam = 0;
  bool operator==(const InstanceMessage&) const = default;
};

// The frame as it travels, every field little-endian.
struct InstanceFrame {
  std::uint8_t magic[4];  // "OMIM"
  std::uint32_t message;
  std::uint32_t wParam;
  std::uint32_t lParam;
};
static_assert(sizeof(InstanceFrame) == 16);
static_assert(offsetof(InstanceFrame, message) == 4);
static_assert(offsetof(InstanceFrame, wParam) == 8);
static_assert(offsetof(InstanceFrame, lParam) == 12);

constexpr std::size_t kInstanceFrameSize = sizeof(InstanceFrame);
constexpr std::array<std::uint8_t, 4> kInstanceFrameMagic{'O', 'M', 'I', 'M'};

std::array<std::uint8_t, kInstanceFrameSize> EncodeInstanceMessage(const InstanceMessage& message);

// The message of a frame, or nothing when the bytes are not exactly one frame
// (wrong length or magic). Values are not judged here; see below.
std::optional<InstanceMessage> DecodeInstanceMessage(std::span<const std::uint8_t> bytes);

// What a received message asks for once its values are checked.
enum class InstanceRequest {
  Ignore,          // unknown message or wrong marker / command
  Close,           // WM_INSTANCE_CLOSE with InstanceCommand
  CloseAndDelete,  // WM_INSTANCE_CLOSE with InstanceDeleteCommand
  Show,            // WM_INSTANCE_SHOW with InstanceCommand
};
InstanceRequest ClassifyInstanceMessage(const InstanceMessage& message);

// The messages a second copy sends.
InstanceMessage MakeInstanceClose(bool deleteSettings);
InstanceMessage MakeInstanceShow();

}  // namespace orvik
