#pragma once
// orvikctl-desktop: the few steps of orvikctl that need the desktop's
// libraries (Qt Gui for skin pages and pictures, X11 for the pointer
// settings). orvikctl itself links Qt Core only, so the commands a status bar
// or a key binding calls start as fast as a plain Qt program; these steps run
// the helper, installed beside it (libexec), instead.
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "seams/pointer_settings.h"

namespace orvik::ctl {

// The helper program: beside orvikctl (the build tree), else where the install
// puts it relative to orvikctl, else its installed place.
std::filesystem::path DesktopHelperPath();

// Runs the helper in this process's place with the same words (argv[0]
// excepted); returns only when it cannot be started, with the reason.
std::string ExecDesktopHelper(char** argv);

// The desktop's pointer settings for one mouse (as the program picks them:
// KDE, GNOME or X11) through the helper's hidden "pointer" command: the
// current values are asked for once, each change is one run. Outside a
// desktop session (neither DISPLAY nor WAYLAND_DISPLAY set) it answers
// nothing and changes nothing, and never starts the helper.
class HelperPointerSettings final : public PointerSettingsControl {
 public:
  explicit HelperPointerSettings(PointerDeviceIdentity mouse,
                                 std::filesystem::path helper = DesktopHelperPath());

  std::optional<int> Speed() override;
  bool SetSpeed(int speed) override;
  std::optional<bool> Acceleration() override;
  bool SetAcceleration(bool on) override;
  std::optional<int> WheelScrollLines() override;
  bool SetWheelScrollLines(int lines) override;
  std::optional<int> DoubleClickTime() override;
  bool SetDoubleClickTime(int ms) override;
  PointerScope Scope() override;

 private:
  struct Values {
    std::optional<int> speed, acceleration, wheel, doubleClick, scope;
  };
  const Values& Current();
  bool Set(const char* name, int value, std::optional<int>& cached);

  QStringList Words() const;

  PointerDeviceIdentity mouse_;
  std::filesystem::path helper_;
  bool display_ = false;
  std::optional<Values> current_;
};

// The helper's side of the "pointer" command, its words after VENDOR PRODUCT
// (the mouse, four hexadecimal digits each): none prints the four values and
// the scope, one "name value" line each ("-" for none); "NAME VALUE" sets one.
int RunPointerStep(PointerSettingsControl& pointer, const std::vector<std::string>& words);

}  // namespace orvik::ctl
