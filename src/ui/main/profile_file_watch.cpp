#include "ui/main/profile_file_watch.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>
#include <cstring>

#include "lifecycle/application.h"
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/core/profile_edits.h"
#include "models/q48317/core/profile_files.h"
#include "text/language_font.h"
#include "ui/main/profile_switcher.h"
#include "ui/main/slot_view.h"

namespace orvik {
namespace {

// The DPI level and hand the mouse itself reports are laid over the active
// profile when it is loaded, so a file may differ there without a change.
constexpr ReportedFields kFileFields = ReportedFields::Ignored;

bool SameBytes(const ProfileRecord& a, const ProfileRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

ProfileFileWatch::ProfileFileWatch(QObject* parent, std::filesystem::path configFolder,
                                   const SlotView& slotView, ProfileSwitcher& profiles,
                                   std::function<void(const QString&)> tell)
    : QObject(parent),
      folder_(std::move(configFolder)),
      slots_(slotView),
      profiles_(profiles),
      tell_(std::move(tell)),
      watcher_(new QFileSystemWatcher(this)),
      quiet_(new QTimer(this)) {
  quiet_->setSingleShot(true);
  quiet_->setInterval(kQuietMs);
  connect(quiet_, &QTimer::timeout, this, [this] { Look(); });
  connect(watcher_, &QFileSystemWatcher::directoryChanged, quiet_, qOverload<>(&QTimer::start));
  connect(watcher_, &QFileSystemWatcher::fileChanged, quiet_, qOverload<>(&QTimer::start));
  for (int n = 0; n < PROFILE_COUNT; ++n)
    seen_[static_cast<std::size_t>(n)] = ReadProfileFile(ProfileFilePath(folder_, n));
  Rewatch();
}

QString ProfileFileWatch::ChangedText(int profile) {
  return GetQTextWith(ROW_FILE_CHANGED, {GetQText(ROW_PROFILE) + QString::number(profile + 1)});
}

void ProfileFileWatch::Rewatch() {
  // A file replaced by a rename is a new file: its watch is gone.
  QStringList paths{QString::fromStdString(folder_.string())};
  for (int n = 0; n < PROFILE_COUNT; ++n)
    paths << QString::fromStdString(ProfileFilePath(folder_, n).string());
  const QStringList watched = watcher_->files() + watcher_->directories();
  for (const QString& path : paths)
    if (!watched.contains(path) && QFileInfo::exists(path)) watcher_->addPath(path);
}

void ProfileFileWatch::Look() {
  Rewatch();
  for (int n = 0; n < PROFILE_COUNT; ++n) LookAt(n);
}

void ProfileFileWatch::LookAt(int profile) {
  auto& seen = seen_[static_cast<std::size_t>(profile)];
  const std::optional<ProfileRecord> now = ReadProfileFile(ProfileFilePath(folder_, profile));
  // Damaged or missing: the next load repairs it; nothing to take over.
  if (!now) return;
  const std::optional<ProfileRecord> before = seen;
  seen = now;
  // Only bytes that changed since they were last read or written here count:
  // a rename over the same bytes (or a touch) is no change at all.
  if (before && SameBytes(*before, *now)) return;
  for (int slot = 0; slot < slots_.Count(); ++slot) {
    auto* mouse = dynamic_cast<TClassDeviceQ48317*>(slots_.DeviceAt(slot));
    if (!mouse) continue;
    const ProfileRecord& held = mouse->Profile(profile);
    if (SameUserSettings(held, *now, kFileFields)) continue;  // no real change
    // What this program itself last loaded or saved there: its own write.
    if (SameBytes(mouse->AppliedCopy(profile), *now)) continue;
    if (before && SameUserSettings(held, *before, kFileFields)) {
      mouse->LoadProfiles(profile);
      profiles_.SwitchProfile(-1, slot);
    } else if (tell_) {
      tell_(ChangedText(profile));
    }
  }
}

}  // namespace orvik
