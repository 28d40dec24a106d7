// The mouse's pages from the model's side: building them, the language, and
// the refreshes the model's own events call for.
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/core/protocol_battery.h"

namespace orvik {

int TClassDeviceQ48317::BuildPages(const std::string& skinFolder, QWidget* owner, int width, int height,
                                   int left, int top) {
  // The timers live as long as the model (a write may be restoring the rate
  // right now); only the profiles are read anew.
  LoadProfiles(-1);
  // The old pages go before their controller: their callbacks point into it.
  TClassDevice::BuildPages(skinFolder, owner, width, height, left, top);
  pages_.reset();
  if (!pageMaker_) return 0;
  return pageMaker_(*this, pages_, skinFolder, owner, width, height, left, top);
}

void TClassDeviceQ48317::ApplyLanguage() {
  if (pages_) pages_->ApplyLanguage();
}

void TClassDeviceQ48317::ShowBattery() {
  // Before the mouse's first reading nothing is known; never shown as full.
  // Discarded pages forget what they showed, not what the mouse reported.
  if (battery_.LastResult() < 0) return;
  host_.ShowBatteryLevel(BatteryPercent(battery_.LastResult()));
}

void TClassDeviceQ48317::RefreshMainPage() {
  if (pages_) pages_->RefreshMain();
}

void TClassDeviceQ48317::RefreshLightingPage(bool flag) {
  if (pages_) pages_->RefreshLighting(flag);
}

}  // namespace orvik
