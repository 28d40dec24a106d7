#pragma once
// One profile of the Q48317 mouse. The record is, byte for byte, the content of
// a profile file, so every offset here is a file-format offset: packed,
// little-endian, asserted. Multi-byte arrays are byte arrays because the
// sub-records sit at odd offsets; scalars are plain members (the compiler
// handles their unaligned access inside a packed struct).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "bindings/button_slot.h"
#include "device/core/profile_count.h"

namespace orvik {

inline constexpr int BUTTON_COUNT = 7;
inline constexpr int DPI_LEVEL_COUNT = 4;
inline constexpr int DPI_VALUE_COUNT = 23;  // index i = 400 + 200 * i DPI
inline constexpr int EFFECT_COUNT = 23;
inline constexpr int PROFILE_NAME_UNITS = 21;  // 20 characters + NUL
inline constexpr int PATH_UNITS = 521;         // 520 characters + NUL
inline constexpr std::size_t PROFILE_RECORD_SIZE = 17936;

// Report-rate codes as the mouse takes them.
inline constexpr std::uint8_t RATE_125 = 1;
inline constexpr std::uint8_t RATE_250 = 2;
inline constexpr std::uint8_t RATE_500 = 4;
inline constexpr std::uint8_t RATE_1000 = 8;

#pragma pack(push, 1)

struct DpiLevel {
  std::uint8_t Reserved0;                // default 1; never edited, never sent
  std::uint8_t ValueIndex;               // 0..22
  std::array<std::uint8_t, 3> Reserved;  // colour nibbles; never edited, never sent
};

// The lighting state in the form the mouse takes it; recomputed by
// PrepareDeviceBlocks before every write.
struct LightingBlock {
  std::uint8_t EffectByte;              // effect index; effect 3 becomes 0x83 or 1 by the RGB flag
  std::uint8_t ProfileNumber;           // 0..4
  std::array<std::uint8_t, 6> Colours;  // three colours, two bytes each: R/17 | G/17 << 4, B/17
};

struct DeviceSettings {
  std::uint8_t ReportRate;                     // RATE_* code
  std::uint8_t CurrentDpiLevel;                // 0..3
  std::uint8_t RateMode;                       // sent with the report rate; never edited
  std::uint8_t Effect;                         // 0..22; readers use the low 7 bits
  std::uint8_t RgbModeOff;                     // inverted: 0 while "Backlight RGB Mode" is checked
  std::array<std::uint8_t, 16> EffectColours;  // u32 0x00BBGGRR per effect 0..3; only 1 and 2 used
  std::array<std::uint8_t, 12> FixedColours;   // the three u32 colours of effect 3
  std::uint8_t FixedColourSelect;              // 0..2; above 2 reads as 0
  std::uint8_t BrightnessSpeed;                // brightness 0..3 high nibble, speed 1..5 low nibble
  LightingBlock Lighting;
  std::array<DpiLevel, DPI_LEVEL_COUNT> DpiLevels;
  std::uint8_t HandMode;  // 0 right hand, 1 left hand
};

struct PointerSettings {
  std::int32_t CursorSpeed;      // 1..20
  std::uint8_t Precision;        // acceleration flag 0/1
  std::int32_t DoubleClickTime;  // 200..900 ms
  std::int32_t WheelLines;       // 1..11
  std::uint8_t WholePage;        // overrides the lines
};

struct ProfileRecord {
  std::array<std::uint8_t, 2 * PROFILE_NAME_UNITS> ProfileName;  // UTF-16
  std::array<std::uint8_t, 2 * PATH_UNITS> BoundProgram;         // UTF-16; empty = not bound
  std::array<ButtonSlot, BUTTON_COUNT> ButtonSlots;
  std::array<std::array<std::uint8_t, 2 * PATH_UNITS>, BUTTON_COUNT> LaunchPaths;  // UTF-16
  std::array<std::array<std::uint8_t, 2 * PATH_UNITS>, BUTTON_COUNT> SendTexts;    // UTF-16
  std::array<ButtonFunction, BUTTON_COUNT> DeviceButtons;  // as last prepared for the mouse
  DeviceSettings Settings;
  PointerSettings Pointer;
  std::uint16_t Checksum;
};

#pragma pack(pop)

static_assert(sizeof(DpiLevel) == 5);
static_assert(offsetof(DpiLevel, ValueIndex) == 1);
static_assert(offsetof(DpiLevel, Reserved) == 2);

static_assert(sizeof(LightingBlock) == 8);
static_assert(offsetof(LightingBlock, ProfileNumber) == 1);
static_assert(offsetof(LightingBlock, Colours) == 2);

static_assert(sizeof(DeviceSettings) == 64);
static_assert(offsetof(DeviceSettings, CurrentDpiLevel) == 1);
static_assert(offsetof(DeviceSettings, RateMode) == 2);
static_assert(offsetof(DeviceSettings, Effect) == 3);
static_assert(offsetof(DeviceSettings, RgbModeOff) == 4);
static_assert(offsetof(DeviceSettings, EffectColours) == 5);
static_assert(offsetof(DeviceSettings, FixedColours) == 21);
static_assert(offsetof(DeviceSettings, FixedColourSelect) == 33);
static_assert(offsetof(DeviceSettings, BrightnessSpeed) == 34);
static_assert(offsetof(DeviceSettings, Lighting) == 35);
static_assert(offsetof(DeviceSettings, DpiLevels) == 43);
static_assert(offsetof(DeviceSettings, HandMode) == 63);

static_assert(sizeof(PointerSettings) == 14);
static_assert(offsetof(PointerSettings, Precision) == 4);
static_assert(offsetof(PointerSettings, DoubleClickTime) == 5);
static_assert(offsetof(PointerSettings, WheelLines) == 9);
static_assert(offsetof(PointerSettings, WholePage) == 13);

static_assert(sizeof(ProfileRecord) == PROFILE_RECORD_SIZE);
static_assert(offsetof(ProfileRecord, BoundProgram) == 42);
static_assert(offsetof(ProfileRecord, ButtonSlots) == 1084);
static_assert(offsetof(ProfileRecord, LaunchPaths) == 2337);
static_assert(offsetof(ProfileRecord, SendTexts) == 9631);
static_assert(offsetof(ProfileRecord, DeviceButtons) == 16925);
static_assert(offsetof(ProfileRecord, Settings) == 17856);
static_assert(offsetof(ProfileRecord, Pointer) == 17920);
static_assert(offsetof(ProfileRecord, Checksum) == 17934);

// Colours are u32 0x00BBGGRR at odd offsets; index is the entry in the table.
inline std::uint32_t GetEffectColour(const DeviceSettings& s, int effect) {
  std::uint32_t v;
  std::memcpy(&v, s.EffectColours.data() + 4 * effect, 4);
  return v;
}
inline void SetEffectColour(DeviceSettings& s, int effect, std::uint32_t colour) {
  std::memcpy(s.EffectColours.data() + 4 * effect, &colour, 4);
}
inline std::uint32_t GetFixedColour(const DeviceSettings& s, int k) {
  std::uint32_t v;
  std::memcpy(&v, s.FixedColours.data() + 4 * k, 4);
  return v;
}
inline void SetFixedColour(DeviceSettings& s, int k, std::uint32_t colour) {
  std::memcpy(s.FixedColours.data() + 4 * k, &colour, 4);
}

inline int Brightness(const DeviceSettings& s) { return s.BrightnessSpeed >> 4; }
inline int LightingSpeed(const DeviceSettings& s) { return s.BrightnessSpeed & 0x0F; }

// UTF-16 text fields of the record. Writes cut to the field's capacity and
// clear the rest; reads stop at the last character before the final unit, so a
// field from a file that lacks its NUL still ends where it should (a name at
// 20 characters, a path at 520).
inline std::u16string GetProfileName(const ProfileRecord& r) {
  return ReadUtf16Field(r.ProfileName.data(), PROFILE_NAME_UNITS - 1);
}
inline void SetProfileName(ProfileRecord& r, std::u16string_view name) {
  WriteUtf16Field(r.ProfileName.data(), PROFILE_NAME_UNITS, name);
}
inline std::u16string GetBoundProgram(const ProfileRecord& r) {
  return ReadUtf16Field(r.BoundProgram.data(), PATH_UNITS - 1);
}
inline void SetBoundProgram(ProfileRecord& r, std::u16string_view path) {
  WriteUtf16Field(r.BoundProgram.data(), PATH_UNITS, path);
}
// Button numbers are checked by the callers (the base-class accessors answer
// "none" outside 0..6).
inline std::u16string GetLaunchPath(const ProfileRecord& r, int button) {
  return ReadUtf16Field(r.LaunchPaths[button].data(), PATH_UNITS - 1);
}
inline void SetLaunchPath(ProfileRecord& r, int button, std::u16string_view path) {
  WriteUtf16Field(r.LaunchPaths[button].data(), PATH_UNITS, path);
}
inline std::u16string GetSendText(const ProfileRecord& r, int button) {
  return ReadUtf16Field(r.SendTexts[button].data(), PATH_UNITS - 1);
}
inline void SetSendText(ProfileRecord& r, int button, std::u16string_view text) {
  WriteUtf16Field(r.SendTexts[button].data(), PATH_UNITS, text);
}

// DPI value index 0..22 as dots per inch.
constexpr int DpiOfIndex(int index) { return 400 + 200 * index; }
static_assert(DpiOfIndex(DPI_VALUE_COUNT - 1) == 4800);
// The index of the DPI value nearest to dpi (halfway rounds up), kept inside
// the table: a typed 5000 is 4800, 650 is 600, 700 is 800.
constexpr int NearestDpiIndex(int dpi) {
  if (dpi < DpiOfIndex(0)) return 0;
  const int index = (dpi - DpiOfIndex(0) + 100) / 200;
  return index < DPI_VALUE_COUNT ? index : DPI_VALUE_COUNT - 1;
}
static_assert(NearestDpiIndex(200) == 0 && NearestDpiIndex(650) == 1 && NearestDpiIndex(700) == 2 &&
              NearestDpiIndex(5000) == DPI_VALUE_COUNT - 1 && NearestDpiIndex(-7) == 0);

// A damaged file that still passes its checksum can hold any byte in a DPI
// index or the effect. The mouse is given the last table entry for anything
// past the table, and the pages and the command-line view show these same
// values, so what is shown is always what is sent.
constexpr int SentDpiIndex(int index) { return index < DPI_VALUE_COUNT ? index : DPI_VALUE_COUNT - 1; }
constexpr int SentEffect(std::uint8_t effectByte) {
  const int effect = effectByte & 0x7F;  // readers use the low 7 bits
  return effect < EFFECT_COUNT ? effect : EFFECT_COUNT - 1;
}
static_assert(SentDpiIndex(30) == DPI_VALUE_COUNT - 1 && SentEffect(0x83) == 3 &&
              SentEffect(0x7F) == EFFECT_COUNT - 1);

}  // namespace orvik
