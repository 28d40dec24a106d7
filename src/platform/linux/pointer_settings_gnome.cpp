// gio before anything that might pull in Qt: its headers use Qt's keywords.
#include <gio/gio.h>

#include "platform/linux/libinput_speed.h"
#include "platform/linux/pointer_settings_gnome.h"

#include <cmath>
#include <cstring>

namespace orvik {

namespace {
constexpr const char* kMouseSchema = "org.gnome.desktop.peripherals.mouse";
}  // namespace

struct PointerSettingsGnome::Settings {
  GSettings* settings = nullptr;
  ~Settings() {
    if (settings != nullptr) g_object_unref(settings);
  }
  // Writes reach the backend (dconf, a key file) before we answer, so a
  // value read back or a program ending right after sees them.
  bool Done(gboolean written) const {
    if (written) g_settings_sync();
    return written != FALSE;
  }
};

std::unique_ptr<PointerSettingsGnome> PointerSettingsGnome::Open() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (source == nullptr) return nullptr;
  GSettingsSchema* schema = g_settings_schema_source_lookup(source, kMouseSchema, TRUE);
  if (schema == nullptr) return nullptr;
  // Only a schema with the keys we use will do (an old or partial copy not).
  const bool complete = g_settings_schema_has_key(schema, "speed") &&
                        g_settings_schema_has_key(schema, "accel-profile") &&
                        g_settings_schema_has_key(schema, "double-click");
  auto s = std::make_unique<Settings>();
  if (complete) s->settings = g_settings_new_full(schema, nullptr, nullptr);
  g_settings_schema_unref(schema);
  if (s->settings == nullptr) return nullptr;
  return std::unique_ptr<PointerSettingsGnome>(new PointerSettingsGnome(std::move(s)));
}

PointerSettingsGnome::PointerSettingsGnome(std::unique_ptr<Settings> settings) : s_(std::move(settings)) {}
PointerSettingsGnome::~PointerSettingsGnome() = default;

std::optional<int> PointerSettingsGnome::Speed() {
  return SpeedFromLibinput(g_settings_get_double(s_->settings, "speed"));
}

bool PointerSettingsGnome::SetSpeed(int speed) {
  return s_->Done(g_settings_set_double(s_->settings, "speed", SpeedToLibinput(speed)));
}

// "default" is adaptive for mice, as libinput has it.
std::optional<bool> PointerSettingsGnome::Acceleration() {
  gchar* profile = g_settings_get_string(s_->settings, "accel-profile");
  const bool flat = profile != nullptr && std::strcmp(profile, "flat") == 0;
  g_free(profile);
  return !flat;
}

bool PointerSettingsGnome::SetAcceleration(bool on) {
  return s_->Done(g_settings_set_string(s_->settings, "accel-profile", on ? "adaptive" : "flat"));
}

std::optional<int> PointerSettingsGnome::DoubleClickTime() {
  return g_settings_get_int(s_->settings, "double-click");
}

bool PointerSettingsGnome::SetDoubleClickTime(int ms) {
  return s_->Done(g_settings_set_int(s_->settings, "double-click", ms));
}

}  // namespace orvik
