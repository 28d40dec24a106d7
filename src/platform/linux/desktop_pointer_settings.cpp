#include "platform/linux/desktop_pointer_settings.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/linux/pointer_settings_gnome.h"
#include "platform/linux/pointer_settings_kde.h"
#include "platform/linux/pointer_settings_x11.h"

namespace orvik {
namespace {

bool HasToken(std::string_view list, std::string_view token) {
  while (!list.empty()) {
    const auto end = list.find(':');
    if (list.substr(0, end) == token) return true;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return false;
}

// A desktop whose pointer settings this program cannot reach.
class UnappliedPointerSettings final : public PointerSettingsControl {
 public:
  std::optional<int> Speed() override { return Tell(); }
  bool SetSpeed(int) override { return false; }
  std::optional<bool> Acceleration() override {
    Tell();
    return std::nullopt;
  }
  bool SetAcceleration(bool) override { return false; }
  std::optional<int> WheelScrollLines() override { return Tell(); }
  bool SetWheelScrollLines(int) override { return false; }
  std::optional<int> DoubleClickTime() override { return Tell(); }
  bool SetDoubleClickTime(int) override { return false; }
  PointerScope Scope() override { return PointerScope::NotApplied; }

 private:
  // Said once, when a profile first brings pointer settings.
  std::optional<int> Tell() {
    if (!told_)
      std::fprintf(
          stderr,
          "orvik-mouse: this desktop offers no pointer settings to other programs; the pointer speed, "
          "acceleration, wheel and double-click values are kept in the profiles but not applied\n");
    told_ = true;
    return std::nullopt;
  }
  bool told_ = false;
};

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

bool OnSessionBus(const char* service) {
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  return bus != nullptr && bus->isServiceRegistered(QString::fromLatin1(service)).value();
}

}  // namespace

PointerDesktop ChoosePointerDesktop(const SessionFacts& s) {
  if (HasToken(s.currentDesktop, "KDE")) return PointerDesktop::Kde;
  if (HasToken(s.currentDesktop, "GNOME")) return PointerDesktop::Gnome;
  if (s.currentDesktop.empty()) {
    if (s.kwinOnBus) return PointerDesktop::Kde;
    if (s.gnomeShellOnBus) return PointerDesktop::Gnome;
  }
  return s.wayland ? PointerDesktop::OtherWayland : PointerDesktop::X11;
}

std::unique_ptr<PointerSettingsControl> CreateDesktopPointerSettings(PointerDeviceIdentity mouse) {
  SessionFacts s;
  s.currentDesktop = Env("XDG_CURRENT_DESKTOP");
  s.wayland = Env("WAYLAND_DISPLAY")[0] != '\0' || std::strcmp(Env("XDG_SESSION_TYPE"), "wayland") == 0;
  if (s.currentDesktop.empty()) {
    s.kwinOnBus = OnSessionBus("org.kde.KWin");
    s.gnomeShellOnBus = OnSessionBus("org.gnome.Shell");
  }
  switch (ChoosePointerDesktop(s)) {
    case PointerDesktop::Kde:
      // XWayland's devices are stand-ins: under Wayland only KWin counts.
      return std::make_unique<PointerSettingsKde>(
          mouse, UserKdeGlobals(), s.wayland ? nullptr : std::make_unique<PointerSettingsX11>(mouse));
    case PointerDesktop::Gnome:
      if (auto gnome = PointerSettingsGnome::Open()) return gnome;
      break;
    case PointerDesktop::X11:
      return std::make_unique<PointerSettingsX11>(mouse);
    case PointerDesktop::OtherWayland:
      break;
  }
  if (!s.wayland) return std::make_unique<PointerSettingsX11>(mouse);
  return std::make_unique<UnappliedPointerSettings>();
}

}  // namespace orvik
