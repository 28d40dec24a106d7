#pragma once
// Requests that orvikctl hands a running copy (so only one process ever talks
// to the mouse and writes the settings files), and the running copy's answers.
//
// A request is one fixed-size instance frame (message WM_INSTANCE_REQUEST,
// wParam = kind, profile and button, lParam = InstanceMarker). A request that
// names a file is followed on the same connection by one path message of its
// own, one that names a button function by one function message, each bounded
// in length. The answer is one message: a status, one line of text
// and, for a status request, one fixed-size record per device. Every decoder
// here accepts exactly the well-formed bytes and nothing else.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/instance_message.h"

namespace orvik {

constexpr std::uint32_t WM_INSTANCE_REQUEST = WM_USER + 120;  // 0x478

// What a request asks for. A new kind is one more row in kInstanceRequestRules
// and one more handler in the running copy.
enum class InstanceRequestKind : std::uint8_t {
  Apply = 1,    // import the path into a profile and write it to the mouse
  Profile = 2,  // make a profile the active one and write it to the mouse
  Status = 3,   // what the connected mice report
  Assign = 4,   // put a function (by name) on a button of a profile and write it
};

// What follows the request frame on the same connection.
enum class InstanceArgument : std::uint8_t { None, Path, Function };

struct InstanceRequestRule {
  InstanceRequestKind kind;
  InstanceArgument argument;
  bool takesProfile;     // wParam carries a profile
  bool profileRequired;  // ... and "the active one" is not allowed
  bool takesButton;      // wParam carries a button (always required)
};
// clang-format off
inline constexpr std::array kInstanceRequestRules = {
  InstanceRequestRule{InstanceRequestKind::Apply,   InstanceArgument::Path,     true,  false, false},
  InstanceRequestRule{InstanceRequestKind::Profile, InstanceArgument::None,     true,  true,  false},
  InstanceRequestRule{InstanceRequestKind::Status,  InstanceArgument::None,     false, false, false},
  InstanceRequestRule{InstanceRequestKind::Assign,  InstanceArgument::Function, true,  false, true},
};
// clang-format on
const InstanceRequestRule* FindInstanceRequestRule(std::uint32_t kind);

// A checked request, ready to be carried out.
struct InstanceCall {
  InstanceRequestKind kind = InstanceRequestKind::Status;
  int profile = -1;      // 0..4; -1 = the active one
  int button = -1;       // 0..6; only for kinds that take one
  std::string path;      // absolute; only for kinds that need one
  std::string function;  // a function name as "orvikctl assign" takes it
};

// wParam: bits 0..7 the kind, bits 8..15 the profile + 1 (0 = the active
// one), bits 16..23 the button + 1 (0 = none), bits 24..31 zero.
constexpr int kInstanceButtons = 7;
InstanceMessage MakeInstanceRequest(InstanceRequestKind kind, int profile = -1, int button = -1);

// The path message: "OMIP", a little-endian 16-bit length, then that many
// bytes of an absolute path (no NUL, nothing after it).
constexpr std::array<std::uint8_t, 4> kInstancePathMagic{'O', 'M', 'I', 'P'};
constexpr std::size_t kInstancePathHeaderSize = 6;
constexpr std::size_t kMaxInstancePathBytes = 4096;
// Empty when the path is empty, relative, too long or holds a NUL.
std::vector<std::uint8_t> EncodeInstancePath(std::string_view path);
std::optional<std::string> DecodeInstancePath(std::span<const std::uint8_t> bytes);

// The function message: "OMIF", a little-endian 16-bit length, then that many
// bytes of the function's name (no NUL). Its meaning is judged by whoever
// carries the request out, as for a name typed on orvikctl's command line.
constexpr std::array<std::uint8_t, 4> kInstanceFunctionMagic{'O', 'M', 'I', 'F'};
constexpr std::size_t kMaxInstanceFunctionBytes = 1024;
// Empty when the name is empty, too long or holds a NUL.
std::vector<std::uint8_t> EncodeInstanceFunction(std::string_view function);
std::optional<std::string> DecodeInstanceFunction(std::span<const std::uint8_t> bytes);

// The messages of one connection, in order, judged as a whole.
struct InstanceConversation {
  enum class State {
    Plain,     // the first message is an ordinary instance message (close, show, ...)
    NeedMore,  // a request waiting for its path or function message
    Ready,     // a complete, checked request in call
    Bad,       // anything else
  };
  State state = State::Bad;
  InstanceCall call;
};
InstanceConversation DecodeInstanceConversation(std::span<const std::vector<std::uint8_t>> messages);
// The most messages one connection may carry.
constexpr std::size_t kMaxConversationMessages = 2;

// ---- Answers ----

enum class InstanceAnswerStatus : std::uint8_t {
  Ok = 0,
  Failed = 1,   // carried out and failed; the text says why
  Busy = 2,     // the running copy is in the middle of a write
  Refused = 3,  // the request was malformed or not allowed
  Ending = 4,   // the running copy is ending: it takes nothing more, not even "show"
};

// What one connected mouse reports.
struct InstanceDeviceStatus {
  std::string model;        // printable ASCII, at most 8 characters
  int firmware = -1;        // -1 unknown, else 0..0xFFFE
  int activeProfile = 0;    // 0..4
  int batteryPercent = -1;  // -1 unknown, else 0..100
  bool charging = false;
  int dpiLevel = 0;      // 0..3
  int dpi = 0;           // 0..0xFFFF
  int reportRateHz = 0;  // 0 unknown
  bool operator==(const InstanceDeviceStatus&) const = default;
};

struct InstanceAnswer {
  InstanceAnswerStatus status = InstanceAnswerStatus::Refused;
  std::string text;  // one line; control characters are replaced when encoded
  std::vector<InstanceDeviceStatus> devices;
  bool operator==(const InstanceAnswer&) const = default;
};

constexpr std::array<std::uint8_t, 4> kInstanceAnswerMagic{'O', 'M', 'I', 'A'};
constexpr std::size_t kInstanceAnswerHeaderSize = 12;
constexpr std::size_t kMaxAnswerText = 1024;
constexpr std::size_t kMaxAnswerDevices = 32;
constexpr std::size_t kInstanceDeviceRecordSize = 18;
constexpr std::size_t kMaxInstanceAnswerSize =
    kInstanceAnswerHeaderSize + kMaxAnswerText + kMaxAnswerDevices * kInstanceDeviceRecordSize;

// Text beyond the limit is cut, devices beyond the limit are left out, values
// out of range are clamped, so whatever the running copy knows encodes.
std::vector<std::uint8_t> EncodeInstanceAnswer(const InstanceAnswer& answer);
std::optional<InstanceAnswer> DecodeInstanceAnswer(std::span<const std::uint8_t> bytes);

InstanceAnswer MakeInstanceAnswer(InstanceAnswerStatus status, std::string text);

}  // namespace orvik
