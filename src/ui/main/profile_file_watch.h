#pragma once
// Notices the profile files of the settings folder changed by someone else
// (orvikctl while no copy ran, a restored backup, a synced folder). A changed
// profile without unsaved edits in the window is read again; one with unsaved
// edits keeps them, and the window's status line says the file changed.
// Changes come in bursts (a temporary file, then a rename), so they are
// looked at once things are quiet for a moment.
#include <QObject>
#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "models/q48317/core/profile_record.h"

class QFileSystemWatcher;
class QTimer;

namespace orvik {

class ProfileSwitcher;
class SlotView;

class ProfileFileWatch : public QObject {
 public:
  static constexpr int kQuietMs = 300;

  // Starts watching the settings folder. A profile read again is shown
  // through profiles; tell puts the notice of a file changed under unsaved
  // edits on the window's status line.
  ProfileFileWatch(QObject* parent, std::filesystem::path configFolder, const SlotView& slotView,
                   ProfileSwitcher& profiles, std::function<void(const QString&)> tell);

  // The status line text for a profile whose file changed under unsaved edits.
  static QString ChangedText(int profile);

 private:
  void Rewatch();
  void Look();
  void LookAt(int profile);

  std::filesystem::path folder_;
  const SlotView& slots_;
  ProfileSwitcher& profiles_;
  std::function<void(const QString&)> tell_;
  QFileSystemWatcher* watcher_;
  QTimer* quiet_;
  // Each file as last seen on disk (nothing: missing or damaged).
  std::array<std::optional<ProfileRecord>, PROFILE_COUNT> seen_;
};

}  // namespace orvik
