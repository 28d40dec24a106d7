#include "ui/main/program_watch.h"

#include <QFileInfo>

#include "device/class_device.h"
#include "seams/foreground_watch.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"
#include "ui/main/profile_edits.h"
#include "ui/main/slot_view.h"

namespace orvik {

ProgramWatch::ProgramWatch(ForegroundWatch* watch, const SlotView& slotView,
                           std::function<void(int profile, int slot)> askProfile,
                           std::function<void(const QString& title, const QString& text)> notify)
    : watch_(watch), slots_(slotView), askProfile_(std::move(askProfile)), notify_(std::move(notify)) {
  if (watch_)
    watch_->SetHandler([this](ProgramWindowEvent event, const std::u16string& path) {
      OnProgramWindow(event == ProgramWindowEvent::Created, path);
    });
}

ProgramWatch::~ProgramWatch() {
  if (watch_) watch_->SetHandler({});
}

void ProgramWatch::WatchPrograms(bool on, bool remember) {
  if (remember) remembered_ = on;
  if (on) on = remembered_;
  if (watch_) watch_->SetActive(on);
}

void ProgramWatch::OnProgramWindow(bool created, const std::u16string& path) {
  if (!created || path.size() < 2) return;
  for (int slot = 0; slot < slots_.Count(); ++slot) {
    TClassDevice* device = slots_.DeviceAt(slot);
    if (!device) continue;
    for (int profile = 0; profile < PROFILE_COUNT; ++profile)
      if (device->MatchProgram(profile, path) >= 0) {
        cause_[slot << 8 | profile] = path;
        if (askProfile_) askProfile_(profile, slot);
      }
  }
}

void ProgramWatch::NotifyAutomaticSwitch(int slot, int profile, int activeBefore) {
  const auto cause = cause_.extract(slot << 8 | profile);
  TClassDevice* device = slots_.DeviceAt(slot);
  // Another window of a program whose profile is on already changes nothing.
  if (!device || cause.empty() || activeBefore == profile) return;
  const QString program = QFileInfo(QString::fromStdU16String(cause.mapped())).fileName();
  if (notify_)
    notify_(GetQTextWith(ROW_SWITCHED_TO, {ProfileLabelOf(*device, profile)}),
            GetQTextWith(ROW_SWITCH_CAUSE, {program}));
}

}  // namespace orvik
