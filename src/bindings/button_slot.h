#pragma once
// The 179-byte record that describes what one mouse button does. It is a
// button's slot in a profile, an entry of the macro store, the macro editor's
// working copy and the content of an exported ".macro" file, so its layout is a
// file format: packed, little-endian, every offset asserted. Multi-byte arrays
// are kept as bytes (slots sit at odd offsets inside profiles and the store, so
// a uint16 array there would be misaligned); use the accessors below.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace orvik {

inline constexpr int MACRO_MAX_COUNT = 100;
inline constexpr int MACRO_MAX_EVENTS = 40;
inline constexpr int MACRO_NAME_MAX = 15;

#pragma pack(push, 1)

// Written only by the macro editor and read by button captions; the mouse model
// stores and copies it without looking inside.
struct AssignmentHeader {
  std::array<std::uint8_t, 32> Name;  // UTF-16LE, at most 15 characters, NUL-terminated, zero after the NUL
  std::uint8_t RepeatCount;           // 1..255, as typed in the macro editor
  std::uint8_t RecordOptions;         // bit 0 RecordDelays, bit 1 FixedDelays, bit 2 RecordAfter
  std::int32_t FixedDelay;            // ms between recorded keys when FixedDelays is set, 1..1000
  std::uint8_t RepeatTimes;           // repeat mode: RepeatCount times
  std::uint8_t RepeatUntilPress;      // repeat mode: until the button is pressed again
  std::uint8_t RepeatUntilRelease;    // repeat mode: while the button is held
  std::uint8_t NoModifier;            // the key combination has no modifier
  std::array<std::uint8_t, 4> Modifiers;  // Ctrl, Shift, Alt, Win flags (0/1)
};

// Bytes 0..83 are the program's own description of the function; bytes 84..132
// are the form in which the mouse receives it.
// A key stream's length byte XOR this is its check byte (in the record and
// in the header the mouse receives).
inline constexpr std::uint8_t STREAM_CHECK_XOR = 0x5A;

struct ButtonFunction {
  std::uint8_t Group;       // function group; low 4 bits select the caption kind
  std::uint8_t FunctionId;  // also the language row that names the function
  std::uint8_t Mode;
  std::uint8_t EventCount;                                // at most 40
  std::array<std::uint8_t, 2 * MACRO_MAX_EVENTS> Events;  // EventCode values, u16 LE
  std::uint8_t SingleKey;                                 // key index the mouse sends on a press; 0 = none
  std::uint8_t ButtonNumber;                              // 0..6, filled in when sent
  std::uint8_t StreamLength;                              // c, at most 40
  std::uint8_t StreamCheck;                               // c XOR STREAM_CHECK_XOR
  std::array<std::uint8_t, 5> PressMask;                  // bit k set: stream entry k is a press
  std::array<std::uint8_t, MACRO_MAX_EVENTS> KeyStream;   // key indices
};

struct ButtonSlot {
  AssignmentHeader Header;
  ButtonFunction Function;
};

#pragma pack(pop)

static_assert(sizeof(AssignmentHeader) == 46);
static_assert(offsetof(AssignmentHeader, RepeatCount) == 32);
static_assert(offsetof(AssignmentHeader, RecordOptions) == 33);
static_assert(offsetof(AssignmentHeader, FixedDelay) == 34);
static_assert(offsetof(AssignmentHeader, RepeatTimes) == 38);
static_assert(offsetof(AssignmentHeader, RepeatUntilPress) == 39);
static_assert(offsetof(AssignmentHeader, RepeatUntilRelease) == 40);
static_assert(offsetof(AssignmentHeader, NoModifier) == 41);
static_assert(offsetof(AssignmentHeader, Modifiers) == 42);

static_assert(sizeof(ButtonFunction) == 133);
static_assert(offsetof(ButtonFunction, EventCount) == 3);
static_assert(offsetof(ButtonFunction, Events) == 4);
static_assert(offsetof(ButtonFunction, SingleKey) == 84);
static_assert(offsetof(ButtonFunction, ButtonNumber) == 85);
static_assert(offsetof(ButtonFunction, StreamLength) == 86);
static_assert(offsetof(ButtonFunction, StreamCheck) == 87);
static_assert(offsetof(ButtonFunction, PressMask) == 88);
static_assert(offsetof(ButtonFunction, KeyStream) == 93);

static_assert(sizeof(ButtonSlot) == 179);
static_assert(offsetof(ButtonSlot, Function) == 46);

static_assert(std::endian::native == std::endian::little, "records are read and written as raw bytes");

inline std::uint16_t GetEvent(const ButtonFunction& f, int i) {
  std::uint16_t v;
  std::memcpy(&v, f.Events.data() + 2 * i, 2);
  return v;
}
inline void SetEvent(ButtonFunction& f, int i, std::uint16_t v) {
  std::memcpy(f.Events.data() + 2 * i, &v, 2);
}

// Fixed-size NUL-terminated UTF-16 fields (names and paths in records): reads
// stop at the first NUL or the end; writes cut to capacity - 1 characters and
// zero the rest, so the last unit is always NUL.
inline std::u16string ReadUtf16Field(const std::uint8_t* bytes, std::size_t units) {
  std::u16string out;
  for (std::size_t i = 0; i < units; ++i) {
    char16_t c;
    std::memcpy(&c, bytes + 2 * i, 2);
    if (c == 0) break;
    out.push_back(c);
  }
  return out;
}
inline void WriteUtf16Field(std::uint8_t* bytes, std::size_t units, std::u16string_view text) {
  std::memset(bytes, 0, 2 * units);
  const std::size_t n = text.size() < units - 1 ? text.size() : units - 1;
  std::memcpy(bytes, text.data(), 2 * n);
}
inline std::u16string GetName(const AssignmentHeader& h) { return ReadUtf16Field(h.Name.data(), 16); }
inline void SetName(AssignmentHeader& h, std::u16string_view name) {
  WriteUtf16Field(h.Name.data(), 16, name);
}

// Recording options of AssignmentHeader::RecordOptions.
inline constexpr std::uint8_t RECORD_DELAYS = 0x01;
inline constexpr std::uint8_t FIXED_DELAYS = 0x02;
inline constexpr std::uint8_t RECORD_AFTER = 0x04;

// The record options after a click on one of the delay buttons that the macro
// page and its insert page share: "BUTTON_Delay_ON_OFF" switches recorded
// delays on or off as it is now checked; "BUTTON_Delay_ON", "BUTTON_Delay_OFF"
// and "BUTTON_Delay_ON_FIXED" choose recorded, no or fixed delays. Any other
// button changes nothing (nullopt).
inline std::optional<std::uint8_t> RecordOptionsAfterClick(std::uint8_t options, std::string_view button,
                                                           bool checked) {
  struct DelayChoice {
    std::string_view button;
    std::uint8_t bits;
  };
  constexpr DelayChoice kChoices[] = {{"BUTTON_Delay_ON", RECORD_DELAYS},
                                      {"BUTTON_Delay_OFF", 0},
                                      {"BUTTON_Delay_ON_FIXED", RECORD_DELAYS | FIXED_DELAYS}};
  if (button == "BUTTON_Delay_ON_OFF")
    return static_cast<std::uint8_t>((options & ~RECORD_DELAYS) | (checked ? RECORD_DELAYS : 0));
  for (const DelayChoice& c : kChoices)
    if (button == c.button)
      return static_cast<std::uint8_t>((options & ~(RECORD_DELAYS | FIXED_DELAYS)) | c.bits);
  return std::nullopt;
}

}  // namespace orvik
