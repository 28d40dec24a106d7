#include "platform/linux/pointer_settings_kde.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QStringList>
#include <cstdlib>
#include <fstream>

#include "platform/linux/kde_config_text.h"
#include "platform/linux/libinput_speed.h"
#include "platform/linux/system_atomic_write.h"

namespace orvik {
namespace {

const QString kService = QStringLiteral("org.kde.KWin");
const QString kManagerPath = QStringLiteral("/org/kde/KWin/InputDevice");
const QString kManagerInterface = QStringLiteral("org.kde.KWin.InputDeviceManager");
const QString kDeviceInterface = QStringLiteral("org.kde.KWin.InputDevice");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// A bus peer that hangs must not hang the program with it.
constexpr int kCallTimeoutMs = 2000;

// Plasma's own defaults when kdeglobals has no entry.
constexpr int KDE_DEFAULT_WHEEL_LINES = 3;
constexpr int KDE_DEFAULT_DOUBLE_CLICK_MS = 400;
constexpr const char* kGlobalGroup = "KDE";

QDBusMessage Call(const QString& path, const QString& method, const QVariantList& args) {
  QDBusMessage m = QDBusMessage::createMethodCall(kService, path, kProperties, method);
  m.setArguments(args);
  return QDBusConnection::sessionBus().call(m, QDBus::Block, kCallTimeoutMs);
}

QStringList DeviceNames() {
  const QDBusMessage reply =
      Call(kManagerPath, QStringLiteral("Get"), {kManagerInterface, QStringLiteral("devicesSysNames")});
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return {};
  const QVariant value = reply.arguments().front().value<QDBusVariant>().variant();
  if (value.typeId() != QMetaType::QStringList) return {};
  return value.toStringList();
}

QString DevicePath(const QString& name) { return kManagerPath + QLatin1Char('/') + name; }

// This mouse's devices with what KWin says of them.
struct Found {
  QString path;
  KwinInputDevice device;
};
std::vector<Found> MouseDevices(PointerDeviceIdentity mouse) {
  std::vector<Found> found;
  for (const QString& name : DeviceNames()) {
    if (!IsKwinDeviceName(name)) continue;
    const QDBusMessage reply = Call(DevicePath(name), QStringLiteral("GetAll"), {kDeviceInterface});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) continue;
    const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().front());
    KwinInputDevice device = DecodeKwinInputDevice(properties);
    if (device.IsMouse(mouse)) found.push_back({DevicePath(name), device});
  }
  return found;
}

bool SetDeviceProperty(const QString& path, const char* name, const QVariant& value) {
  const QDBusMessage reply =
      Call(path, QStringLiteral("Set"),
           {kDeviceInterface, QString::fromLatin1(name), QVariant::fromValue(QDBusVariant(value))});
  return reply.type() == QDBusMessage::ReplyMessage;
}

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // kdeglobals is small; anything far larger is not ours to rewrite.
  constexpr std::streamsize kLimit = 1 << 20;
  std::string text(static_cast<std::size_t>(kLimit) + 1, '\0');
  in.read(text.data(), kLimit + 1);
  if (in.gcount() > kLimit) return std::nullopt;
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// Plasma's programs read the mouse settings again on this signal (change type
// "settings", category "mouse").
void NotifyMouseSettingsChanged() {
  QDBusMessage signal =
      QDBusMessage::createSignal(QStringLiteral("/KGlobalSettings"),
                                 QStringLiteral("org.kde.KGlobalSettings"), QStringLiteral("notifyChange"));
  signal.setArguments({3, 0});
  QDBusConnection::sessionBus().send(signal);
}

}  // namespace

std::filesystem::path UserKdeGlobals() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
    return std::filesystem::path(config) / "kdeglobals";
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
    return std::filesystem::path(home) / ".config" / "kdeglobals";
  return {};
}

bool PointerSettingsKde::KwinInputAvailable() {
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  if (bus == nullptr || !bus->isServiceRegistered(kService).value()) return false;
  const QDBusMessage reply =
      Call(kManagerPath, QStringLiteral("Get"), {kManagerInterface, QStringLiteral("devicesSysNames")});
  return reply.type() == QDBusMessage::ReplyMessage;
}

PointerSettingsKde::PointerSettingsKde(PointerDeviceIdentity mouse, std::filesystem::path kdeglobals,
                                       std::unique_ptr<PointerSettingsControl> x11)
    : mouse_(mouse), kdeglobals_(std::move(kdeglobals)), x11_(std::move(x11)) {}
PointerSettingsKde::~PointerSettingsKde() = default;

PointerScope PointerSettingsKde::Scope() {
  if (KwinInputAvailable()) return PointerScope::ThisMouse;
  return x11_ ? x11_->Scope() : PointerScope::NotApplied;
}

std::optional<int> PointerSettingsKde::Speed() {
  if (!KwinInputAvailable()) return x11_ ? x11_->Speed() : std::nullopt;
  for (const Found& f : MouseDevices(mouse_))
    if (f.device.acceleration) return SpeedFromLibinput(*f.device.acceleration);
  return std::nullopt;
}

bool PointerSettingsKde::SetSpeed(int speed) {
  if (!KwinInputAvailable()) return x11_ && x11_->SetSpeed(speed);
  const auto devices = MouseDevices(mouse_);
  bool ok = !devices.empty();
  for (const Found& f : devices)
    ok = SetDeviceProperty(f.path, "pointerAcceleration", SpeedToLibinput(speed)) && ok;
  return ok;
}

std::optional<bool> PointerSettingsKde::Acceleration() {
  if (!KwinInputAvailable()) return x11_ ? x11_->Acceleration() : std::nullopt;
  for (const Found& f : MouseDevices(mouse_)) {
    if (f.device.adaptive) return *f.device.adaptive;
    if (f.device.flat) return !*f.device.flat;
  }
  return std::nullopt;
}

// Choosing one profile is what KWin takes; it clears the other itself.
bool PointerSettingsKde::SetAcceleration(bool on) {
  if (!KwinInputAvailable()) return x11_ && x11_->SetAcceleration(on);
  const auto devices = MouseDevices(mouse_);
  bool ok = !devices.empty();
  for (const Found& f : devices)
    ok = SetDeviceProperty(
             f.path, on ? "pointerAccelerationProfileAdaptive" : "pointerAccelerationProfileFlat", true) &&
         ok;
  return ok;
}

std::optional<int> PointerSettingsKde::GlobalInt(const char* key, int fallback) {
  if (kdeglobals_.empty()) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::exists(kdeglobals_, ec)) return fallback;
  const auto text = ReadWhole(kdeglobals_);
  if (!text) return std::nullopt;
  const auto value = KdeConfigEntry(*text, kGlobalGroup, key);
  if (!value) return fallback;
  try {
    std::size_t used = 0;
    const int v = std::stoi(*value, &used);
    return used == value->size() ? std::optional<int>(v) : std::optional<int>(fallback);
  } catch (...) {
    return fallback;
  }
}

bool PointerSettingsKde::SetGlobalInt(const char* key, int value) {
  if (kdeglobals_.empty()) return false;
  std::error_code ec;
  std::string text;
  if (std::filesystem::exists(kdeglobals_, ec)) {
    auto read = ReadWhole(kdeglobals_);
    if (!read) return false;
    text = std::move(*read);
  }
  const auto changed = SetKdeConfigEntry(text, kGlobalGroup, key, std::to_string(value));
  if (!changed || !WriteFileAtomically(kdeglobals_, *changed)) return false;
  NotifyMouseSettingsChanged();
  return true;
}

std::optional<int> PointerSettingsKde::WheelScrollLines() {
  return GlobalInt("WheelScrollLines", KDE_DEFAULT_WHEEL_LINES);
}

// Plasma has no page-per-notch setting.
bool PointerSettingsKde::SetWheelScrollLines(int lines) {
  return lines > 0 && SetGlobalInt("WheelScrollLines", lines);
}

std::optional<int> PointerSettingsKde::DoubleClickTime() {
  return GlobalInt("DoubleClickInterval", KDE_DEFAULT_DOUBLE_CLICK_MS);
}

bool PointerSettingsKde::SetDoubleClickTime(int ms) { return SetGlobalInt("DoubleClickInterval", ms); }

}  // namespace orvik
