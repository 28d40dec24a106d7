#pragma once
// Set-1 scan codes (as the keyboard capture reports them) to key codes and the
// names shown when the system has no name for a key. Each scan code has three
// variants: plain, extended (E0) and extended + injected, the last being how
// multimedia keyboards deliver their consumer keys.
// Generated once from the program's key list; edit rows by hand if a key changes.
#include <array>
#include <cstdint>
#include <string_view>

namespace orvik {

struct ScanVariant {
  std::string_view Name;   // fallback name; empty when the key has none
  std::uint16_t Code = 0;  // key code: HID keyboard usage or 0x8000 + consumer usage; 0 = none
};

struct ScanCodeEntry {
  ScanVariant Plain;
  ScanVariant Extended;
  ScanVariant ExtendedInjected;
};

inline constexpr int SCAN_CODE_COUNT = 128;

// clang-format off
inline constexpr std::array<ScanCodeEntry, SCAN_CODE_COUNT> ScanCodeTable = {{
    //          plain                     E0                        E0 injected
    /* 0x00 */ {{}, {}, {}},
    /* 0x01 */ {{"Esc", 0x0029}, {}, {}},
    /* 0x02 */ {{"1", 0x001E}, {}, {}},
    /* 0x03 */ {{"2", 0x001F}, {}, {}},
    /* 0x04 */ {{"3", 0x0020}, {}, {}},
    /* 0x05 */ {{"4", 0x0021}, {}, {}},
    /* 0x06 */ {{"5", 0x0022}, {}, {}},
    /* 0x07 */ {{"6", 0x0023}, {}, {}},
    /* 0x08 */ {{"7", 0x0024}, {}, {}},
    /* 0x09 */ {{"8", 0x0025}, {}, {}},
    /* 0x0A */ {{"9", 0x0026}, {}, {}},
    /* 0x0B */ {{"0", 0x0027}, {}, {}},
    /* 0x0C */ {{"-_", 0x002D}, {}, {}},
    /* 0x0D */ {{"=+", 0x002E}, {}, {}},
    /* 0x0E */ {{"Backspace", 0x002A}, {}, {}},
    /* 0x0F */ {{"TAB", 0x002B}, {}, {}},
    /* 0x10 */ {{"Q", 0x0014}, {}, {"Prev Track", 0x80B6}},
    /* 0x11 */ {{"W", 0x001A}, {}, {}},
    /* 0x12 */ {{"E", 0x0008}, {}, {}},
    /* 0x13 */ {{"R", 0x0015}, {}, {}},
    /* 0x14 */ {{"T", 0x0017}, {}, {}},
    /* 0x15 */ {{"Y", 0x001C}, {}, {}},
    /* 0x16 */ {{"U", 0x0018}, {}, {}},
    /* 0x17 */ {{"I", 0x000C}, {}, {}},
    /* 0x18 */ {{"O", 0x0012}, {}, {}},
    /* 0x19 */ {{"P", 0x0013}, {}, {"Next Track", 0x80B5}},
    /* 0x1A */ {{"[{", 0x002F}, {}, {}},
    /* 0x1B */ {{"]}", 0x0030}, {}, {}},
    /* 0x1C */ {{"Enter", 0x0028}, {"NPAD Enter", 0x0058}, {}},
    /* 0x1D */ {{"L-CTRL", 0x00E0}, {"R-CTRL", 0x00E4}, {}},
    /* 0x1E */ {{"A", 0x0004}, {}, {}},
    /* 0x1F */ {{"S", 0x0016}, {}, {}},
    /* 0x20 */ {{"D", 0x0007}, {}, {"Mute", 0x80E2}},
    /* 0x21 */ {{"F", 0x0009}, {}, {"Calculator", 0x8192}},
    /* 0x22 */ {{"G", 0x000A}, {}, {"Play/Pause", 0x80CD}},
    /* 0x23 */ {{"H", 0x000B}, {}, {}},
    /* 0x24 */ {{"J", 0x000D}, {}, {"Stop", 0x80CC}},  // the key table's Stop/Eject
    /* 0x25 */ {{"K", 0x000E}, {}, {}},
    /* 0x26 */ {{"L", 0x000F}, {}, {}},
    /* 0x27 */ {{";:", 0x0033}, {}, {}},
    /* 0x28 */ {{"'\"", 0x0034}, {}, {}},
    /* 0x29 */ {{"`~", 0x0035}, {}, {}},
    /* 0x2A */ {{"L-SHIFT", 0x00E1}, {}, {}},
    /* 0x2B */ {{"\\|", 0x0031}, {}, {}},
    /* 0x2C */ {{"Z", 0x001D}, {}, {}},
    /* 0x2D */ {{"X", 0x001B}, {}, {}},
    /* 0x2E */ {{"C", 0x0006}, {}, {"Volume-", 0x80EA}},
    /* 0x2F */ {{"V", 0x0019}, {}, {}},
    /* 0x30 */ {{"B", 0x0005}, {}, {"Volume+", 0x80E9}},
    /* 0x31 */ {{"N", 0x0011}, {}, {}},
    /* 0x32 */ {{"M", 0x0010}, {}, {"WWW Home", 0x8223}},
    /* 0x33 */ {{",<", 0x0036}, {}, {}},
    /* 0x34 */ {{".>", 0x0037}, {}, {}},
    /* 0x35 */ {{"/?", 0x0038}, {"NPAD /", 0x0054}, {}},
    /* 0x36 */ {{}, {"R-SHIFT", 0x00E5}, {}},
    /* 0x37 */ {{"NPAD *", 0x0055}, {"PrintScreen", 0x0046}, {}},
    /* 0x38 */ {{"L-ALT", 0x00E2}, {"R-ALT", 0x00E6}, {}},
    /* 0x39 */ {{"Spacebar", 0x002C}, {}, {}},
    /* 0x3A */ {{"CapsLock", 0x0039}, {}, {}},
    /* 0x3B */ {{"F1", 0x003A}, {}, {}},
    /* 0x3C */ {{"F2", 0x003B}, {}, {}},
    /* 0x3D */ {{"F3", 0x003C}, {}, {}},
    /* 0x3E */ {{"F4", 0x003D}, {}, {}},
    /* 0x3F */ {{"F5", 0x003E}, {}, {}},
    /* 0x40 */ {{"F6", 0x003F}, {}, {}},
    /* 0x41 */ {{"F7", 0x0040}, {}, {}},
    /* 0x42 */ {{"F8", 0x0041}, {}, {}},
    /* 0x43 */ {{"F9", 0x0042}, {}, {}},
    /* 0x44 */ {{"F10", 0x0043}, {}, {}},
    /* 0x45 */ {{"Pause", 0x0048}, {"NumLock", 0x0053}, {}},
    /* 0x46 */ {{"ScrollLock", 0x0047}, {}, {}},
    /* 0x47 */ {{"NPAD 7", 0x005F}, {"Home", 0x004A}, {}},
    /* 0x48 */ {{"NPAD 8", 0x0060}, {"Up", 0x0052}, {}},
    /* 0x49 */ {{"NPAD 9", 0x0061}, {"PageUp", 0x004B}, {}},
    /* 0x4A */ {{"NPAD -", 0x0056}, {}, {}},
    /* 0x4B */ {{"NPAD 4", 0x005C}, {"Left", 0x0050}, {}},
    /* 0x4C */ {{"NPAD 5", 0x005D}, {}, {}},
    /* 0x4D */ {{"NPAD 6", 0x005E}, {"Right", 0x004F}, {}},
    /* 0x4E */ {{"NPAD +", 0x0057}, {}, {}},
    /* 0x4F */ {{"NPAD 1", 0x0059}, {"End", 0x004D}, {}},
    /* 0x50 */ {{"NPAD 2", 0x005A}, {"Down", 0x0051}, {}},
    /* 0x51 */ {{"NPAD 3", 0x005B}, {"PageDown", 0x004E}, {}},
    /* 0x52 */ {{"NPAD 0", 0x0062}, {"Insert", 0x0049}, {}},
    /* 0x53 */ {{"NPAD .", 0x0063}, {"Delete", 0x004C}, {}},
    /* 0x54 */ {{}, {}, {}},
    /* 0x55 */ {{}, {}, {}},
    /* 0x56 */ {{"\\|", 0x0064}, {}, {}},
    /* 0x57 */ {{"F11", 0x0044}, {}, {}},
    /* 0x58 */ {{"F12", 0x0045}, {}, {}},
    /* 0x59 */ {{}, {}, {}},
    /* 0x5A */ {{}, {}, {}},
    /* 0x5B */ {{}, {"L-WIN", 0x00E3}, {}},
    /* 0x5C */ {{}, {"R-WIN", 0x00E7}, {}},
    /* 0x5D */ {{}, {"Menu", 0x0065}, {}},
    /* 0x5E */ {{}, {}, {}},
    /* 0x5F */ {{}, {}, {}},
    /* 0x60 */ {{}, {}, {}},
    /* 0x61 */ {{}, {}, {}},
    /* 0x62 */ {{}, {}, {}},
    /* 0x63 */ {{}, {}, {}},
    /* 0x64 */ {{"F13", 0x0068}, {}, {}},
    /* 0x65 */ {{"F14", 0x0069}, {}, {"WWW Search", 0x8221}},
    /* 0x66 */ {{"F15", 0x006A}, {}, {"WWW Favorites", 0x822A}},
    /* 0x67 */ {{"F16", 0x006B}, {}, {"WWW Refresh", 0x8227}},
    /* 0x68 */ {{"F17", 0x006C}, {}, {"WWW Stop", 0x8226}},
    /* 0x69 */ {{"F18", 0x006D}, {}, {"WWW Forward", 0x8225}},
    /* 0x6A */ {{"F19", 0x006E}, {}, {"WWW Back", 0x8224}},
    /* 0x6B */ {{"F20", 0x006F}, {}, {"MyComputer", 0x8194}},
    /* 0x6C */ {{"F21", 0x0070}, {}, {"E-Mail", 0x818A}},
    /* 0x6D */ {{"F22", 0x0071}, {}, {"MediaSelect", 0x8183}},
    /* 0x6E */ {{"F23", 0x0072}, {}, {}},
    /* 0x6F */ {{}, {}, {}},
    /* 0x70 */ {{"KANA", 0x0088}, {}, {}},
    /* 0x71 */ {{"HANJA/KANJI", 0x0091}, {}, {}},
    /* 0x72 */ {{"KANA/HANGUL", 0x0090}, {}, {}},
    /* 0x73 */ {{"\\", 0x0087}, {}, {}},
    /* 0x74 */ {{}, {}, {}},
    /* 0x75 */ {{}, {}, {}},
    /* 0x76 */ {{"F24", 0x0073}, {}, {}},
    /* 0x77 */ {{}, {}, {}},
    /* 0x78 */ {{}, {}, {}},
    /* 0x79 */ {{"Convert", 0x008A}, {}, {}},
    /* 0x7A */ {{}, {}, {}},
    /* 0x7B */ {{"NonConvert", 0x008B}, {}, {}},
    /* 0x7C */ {{}, {}, {}},
    /* 0x7D */ {{"Yen", 0x0089}, {}, {}},
    /* 0x7E */ {{}, {}, {}},
    /* 0x7F */ {{}, {}, {}},
}};
// clang-format on

static_assert(ScanCodeTable[0x1C].Extended.Code == 0x0058);
static_assert(ScanCodeTable[0x20].ExtendedInjected.Code == 0x80E2);
static_assert(ScanCodeTable[0x7D].Plain.Code == 0x0089);

}  // namespace orvik
