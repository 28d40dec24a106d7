// No Qt header may come into this file: gio's headers use names that Qt's
// keywords take.
#include "platform/linux/pointer_settings_gnome.h"

#include <dlfcn.h>
#include <gio/gio.h>

#include <cmath>
#include <cstring>

#include "platform/linux/libinput_speed.h"

namespace orvik {

namespace {
constexpr const char* kMouseSchema = "org.gnome.desktop.peripherals.mouse";

// gio is opened only on a GNOME desktop, when its pointer settings are first
// asked for: loading it with the program cost every other desktop start-up
// time and memory (gio and gobject set themselves up as they load).
struct Gio {
  decltype(&g_settings_schema_source_get_default) schemaSourceDefault;
  decltype(&g_settings_schema_source_lookup) schemaLookup;
  decltype(&g_settings_schema_has_key) schemaHasKey;
  decltype(&g_settings_schema_unref) schemaUnref;
  decltype(&g_settings_new_full) settingsNew;
  decltype(&g_settings_sync) sync;
  decltype(&g_settings_get_double) getDouble;
  decltype(&g_settings_set_double) setDouble;
  decltype(&g_settings_get_string) getString;
  decltype(&g_settings_set_string) setString;
  decltype(&g_settings_get_int) getInt;
  decltype(&g_settings_set_int) setInt;
  decltype(&g_object_unref) objectUnref;
  decltype(&g_free) free;
};

template <typename F>
bool Resolve(void* library, const char* name, F& into) {
  into = reinterpret_cast<F>(dlsym(library, name));
  return into != nullptr;
}

// Null when gio cannot be loaded; loaded once and kept for the program's life.
const Gio* LoadGio() {
  static const Gio* const gio = []() -> const Gio* {
    void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static Gio g;
    const bool complete = Resolve(library, "g_settings_schema_source_get_default", g.schemaSourceDefault) &&
                          Resolve(library, "g_settings_schema_source_lookup", g.schemaLookup) &&
                          Resolve(library, "g_settings_schema_has_key", g.schemaHasKey) &&
                          Resolve(library, "g_settings_schema_unref", g.schemaUnref) &&
                          Resolve(library, "g_settings_new_full", g.settingsNew) &&
                          Resolve(library, "g_settings_sync", g.sync) &&
                          Resolve(library, "g_settings_get_double", g.getDouble) &&
                          Resolve(library, "g_settings_set_double", g.setDouble) &&
                          Resolve(library, "g_settings_get_string", g.getString) &&
                          Resolve(library, "g_settings_set_string", g.setString) &&
                          Resolve(library, "g_settings_get_int", g.getInt) &&
                          Resolve(library, "g_settings_set_int", g.setInt) &&
                          Resolve(library, "g_object_unref", g.objectUnref) &&
                          Resolve(library, "g_free", g.free);
    return complete ? &g : nullptr;
  }();
  return gio;
}

}  // namespace

struct PointerSettingsGnome::Settings {
  const Gio* gio = nullptr;
  GSettings* settings = nullptr;
  ~Settings() {
    if (settings != nullptr) gio->objectUnref(settings);
  }
  // Writes reach the backend (dconf, a key file) before we answer, so a
  // value read back or a program ending right after sees them.
  bool Done(gboolean written) const {
    if (written) gio->sync();
    return written != FALSE;
  }
};

std::unique_ptr<PointerSettingsGnome> PointerSettingsGnome::Open() {
  const Gio* gio = LoadGio();
  if (gio == nullptr) return nullptr;
  GSettingsSchemaSource* source = gio->schemaSourceDefault();
  if (source == nullptr) return nullptr;
  GSettingsSchema* schema = gio->schemaLookup(source, kMouseSchema, TRUE);
  if (schema == nullptr) return nullptr;
  // Only a schema with the keys we use will do (an old or partial copy not).
  const bool complete = gio->schemaHasKey(schema, "speed") && gio->schemaHasKey(schema, "accel-profile") &&
                        gio->schemaHasKey(schema, "double-click");
  auto s = std::make_unique<Settings>();
  s->gio = gio;
  if (complete) s->settings = gio->settingsNew(schema, nullptr, nullptr);
  gio->schemaUnref(schema);
  if (s->settings == nullptr) return nullptr;
  return std::unique_ptr<PointerSettingsGnome>(new PointerSettingsGnome(std::move(s)));
}

PointerSettingsGnome::PointerSettingsGnome(std::unique_ptr<Settings> settings) : s_(std::move(settings)) {}
PointerSettingsGnome::~PointerSettingsGnome() = default;

std::optional<int> PointerSettingsGnome::Speed() {
  return SpeedFromLibinput(s_->gio->getDouble(s_->settings, "speed"));
}

bool PointerSettingsGnome::SetSpeed(int speed) {
  return s_->Done(s_->gio->setDouble(s_->settings, "speed", SpeedToLibinput(speed)));
}

// "default" is adaptive for mice, as libinput has it.
std::optional<bool> PointerSettingsGnome::Acceleration() {
  gchar* profile = s_->gio->getString(s_->settings, "accel-profile");
  const bool flat = profile != nullptr && std::strcmp(profile, "flat") == 0;
  s_->gio->free(profile);
  return !flat;
}

bool PointerSettingsGnome::SetAcceleration(bool on) {
  return s_->Done(s_->gio->setString(s_->settings, "accel-profile", on ? "adaptive" : "flat"));
}

std::optional<int> PointerSettingsGnome::DoubleClickTime() {
  return s_->gio->getInt(s_->settings, "double-click");
}

bool PointerSettingsGnome::SetDoubleClickTime(int ms) {
  return s_->Done(s_->gio->setInt(s_->settings, "double-click", ms));
}

}  // namespace orvik
