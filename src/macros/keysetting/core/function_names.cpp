#include "macros/keysetting/core/function_names.h"

#include <charconv>

#include "base/utf16.h"

namespace orvik {
namespace {

// clang-format off
constexpr std::array<std::pair<std::string_view, std::uint16_t>, 46> KEY_NAMES = {{
    {"enter", 0x28}, {"esc", 0x29}, {"escape", 0x29}, {"backspace", 0x2A}, {"tab", 0x2B}, {"space", 0x2C},
    {"minus", 0x2D}, {"equal", 0x2E}, {"[", 0x2F}, {"]", 0x30}, {"backslash", 0x31}, {";", 0x33},
    {"'", 0x34}, {"`", 0x35}, {",", 0x36}, {".", 0x37}, {"/", 0x38}, {"capslock", 0x39},
    {"printscreen", 0x46}, {"scrolllock", 0x47}, {"pause", 0x48}, {"insert", 0x49}, {"home", 0x4A},
    {"pageup", 0x4B}, {"delete", 0x4C}, {"del", 0x4C}, {"end", 0x4D}, {"pagedown", 0x4E}, {"right", 0x4F},
    {"left", 0x50}, {"down", 0x51}, {"up", 0x52}, {"numlock", 0x53}, {"menu", 0x65},
    {"mute", 0x80E2}, {"volumedown", 0x80EA}, {"volumeup", 0x80E9}, {"playpause", 0x80CD},
    {"mediastop", 0x80CC}, {"prevtrack", 0x80B6}, {"nexttrack", 0x80B5}, {"calculator", 0x8192},
    {"lctrl", 0xE0}, {"lshift", 0xE1}, {"lalt", 0xE2}, {"lwin", 0xE3},
}};
// clang-format on

constexpr std::array<std::string_view, 4> MODIFIER_NAMES = {"ctrl", "shift", "alt", "win"};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<int> Number(std::string_view s) {
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::string Refusal(ChoiceError e, std::string_view what) {
  switch (e) {
    case ChoiceError::KeyNotSendable:
      return "the mouse cannot send the key of " + std::string(what);
    case ChoiceError::ModifierAsKey:
      return std::string(what) + ": a modifier needs a key to go with it";
    case ChoiceError::NoKey:
      return std::string(what) + ": no key given";
    case ChoiceError::BadCount:
      return std::string(what) + ": the count must be 0..255 (0 = while held)";
    case ChoiceError::BadSpeed:
      return std::string(what) + ": the speed must be 1..255";
    case ChoiceError::BadButton:
      return std::string(what) + ": repeat left, right, middle, back, forward or a key";
    case ChoiceError::EmptyText:
      return std::string(what) + ": nothing given";
    case ChoiceError::None:
      break;
  }
  return {};
}

bool Repeat(std::string_view args, ButtonSlot& slot, std::string& error) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t colon = args.find(':', start);
    parts.push_back(args.substr(start, colon == std::string_view::npos ? colon : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  RepeatChoice r;
  const std::optional<int> count = parts.size() >= 2 ? Number(parts[1]) : std::nullopt;
  const std::optional<int> speed =
      parts.size() == 3 ? Number(parts[2]) : std::optional<int>(REPEAT_DEFAULT_SPEED);
  if (parts.size() < 2 || parts.size() > 3 || !count || !speed) {
    error = "repeat:" + std::string(args) + ": write repeat:BUTTON|KEY:COUNT[:SPEED]";
    return false;
  }
  const std::string what = Lower(parts[0]);
  constexpr std::array<std::string_view, 5> buttons = {"left", "right", "middle", "back", "forward"};
  r.Key = true;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (what == buttons[i]) {
      r.Key = false;
      r.MouseBits = REPEAT_BUTTONS[i];
    }
  r.KeyCode = r.Key ? KeyCodeOfName(what) : 0;
  r.Count = *count;
  r.Speed = *speed;
  const ChoiceError e = AssignRepeat(slot, r);
  if (e != ChoiceError::None) error = Refusal(e, "repeat:" + std::string(args));
  return e == ChoiceError::None;
}

bool Macro(std::string_view name, const NamedAssignment& with, ButtonSlot& slot, std::string& error) {
  const std::u16string wanted = Utf16FromUtf8(name);
  if (with.Macros)
    for (const ButtonSlot& m : *with.Macros)
      if (GetName(m.Header) == wanted) {
        slot = MacroChoice(m);
        return true;
      }
  error = "no macro named \"" + std::string(name) + "\" in the macro store";
  return false;
}

}  // namespace

std::uint16_t KeyCodeOfName(std::string_view name) {
  const std::string n = Lower(name);
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<std::uint16_t>(0x04 + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '1' && n[0] <= '9') return static_cast<std::uint16_t>(0x1E + (n[0] - '1'));
  if (n == "0") return 0x27;
  if (n.size() >= 2 && n[0] == 'f')
    if (const std::optional<int> f = Number(std::string_view(n).substr(1)); f && *f >= 1 && *f <= 24)
      return static_cast<std::uint16_t>(*f <= 12 ? 0x3A + *f - 1 : 0x68 + *f - 13);
  for (const auto& [key, code] : KEY_NAMES)
    if (key == n) return code;
  return 0;
}

std::optional<KeyCombination> ParseCombination(std::string_view text, std::string& error) {
  KeyCombination c;
  std::size_t start = 0;
  for (;;) {
    const std::size_t plus = text.find('+', start + 1);  // a key may itself be "+"... not in the names
    const std::string part = Lower(text.substr(start, plus == std::string_view::npos ? plus : plus - start));
    bool modifier = false;
    for (std::size_t m = 0; m < MODIFIER_NAMES.size(); ++m)
      if (part == MODIFIER_NAMES[m] && plus != std::string_view::npos) {
        c.Modifiers[m] = true;
        modifier = true;
      }
    if (!modifier) {
      c.Key = KeyCodeOfName(part);
      if (c.Key == 0) {
        error = "keys:" + std::string(text) + ": unknown key \"" + part + "\"";
        return std::nullopt;
      }
      // A combination is modifiers and one key: what follows the key is
      // one key too many, however good a key it names.
      if (plus != std::string_view::npos) {
        error = "keys:" + std::string(text) + ": one key after the modifiers, not \"" + part + "\" and \"" +
                std::string(text.substr(plus + 1)) + "\"";
        return std::nullopt;
      }
      return c;
    }
    start = plus + 1;
  }
}

bool AssignNamedFunction(std::string_view function, const NamedAssignment& with, ButtonSlot& slot,
                         ButtonTexts& texts, std::string& error) {
  const std::size_t colon = function.find(':');
  const std::string kind = Lower(function.substr(0, colon));
  const std::string_view arg =
      colon == std::string_view::npos ? std::string_view() : function.substr(colon + 1);
  ButtonSlot edited = slot;
  ChoiceError e = ChoiceError::None;
  if (colon == std::string_view::npos) {
    if (kind == "default" && with.Default) {
      edited.Function = *with.Default;
    } else {
      const NamedFunction* named = nullptr;
      for (const NamedFunction& f : NAMED_FUNCTIONS)
        if (f.Name == kind) named = &f;
      if (!named || !AssignTemplate(edited, named->Template)) {
        error = "unknown function \"" + std::string(function) + "\" (orvikctl assign --list names them)";
        return false;
      }
    }
  } else if (kind == "macro") {
    if (!Macro(arg, with, edited, error)) return false;
  } else if (kind == "keys") {
    const std::optional<KeyCombination> c = ParseCombination(arg, error);
    if (!c) return false;
    e = AssignCombination(edited, *c);
  } else if (kind == "repeat") {
    if (!Repeat(arg, edited, error)) return false;
  } else if (kind == "launch" || kind == "text") {
    const std::u16string value = Utf16FromUtf8(arg);
    // The record holds so many units: a longer one would be cut without a
    // word and the button would launch (or type) something else.
    if (value.size() > PATH_UNITS - 1) {
      error = std::string(kind == "launch" ? "the program path" : "the text to type") + " is " +
              std::to_string(value.size()) + " characters long; at most " + std::to_string(PATH_UNITS - 1) +
              " fit";
      return false;
    }
    e = kind == "launch" ? AssignLaunch(edited, value) : AssignSendText(edited, value);
    if (e == ChoiceError::None) (kind == "launch" ? texts.LaunchPath : texts.SendText) = value;
  } else {
    error = "unknown function \"" + std::string(function) + "\" (orvikctl assign --list names them)";
    return false;
  }
  if (e != ChoiceError::None) {
    error = Refusal(e, function);
    return false;
  }
  slot = edited;
  return true;
}

}  // namespace orvik
