// What the window switches with busy mode, the battery icon and the help
// line.
#include <QMenu>

#include "lifecycle/application.h"
#include "seams/foreground_watch.h"
#include "skin/skin.h"
#include "text/language_font.h"
#include "ui/main/core/battery_level.h"
#include "ui/main/device_session.h"
#include "ui/main/main_window.h"
#include "ui/main/tray_icon.h"
#include "ui/main/write_status.h"

namespace orvik {
void TForm1::BusyChanged(bool busy) {
  if (busy) {
    if (seams_.foreground) seams_.foreground->SetActive(false);
    Tray().SetInteractive(false);
    ForgetMouseOnPages();
    return;
  }
  Tray().SetInteractive(true);
  programs_.WatchPrograms(true, false);
}

void TForm1::SendHostTickAll(int slot) { session_.SendHostTickAll(slot); }

void TForm1::ShowBatteryLevel(TClassDevice* device, int percent) {
  for (int slot = 0; slot < slots_.Count(); ++slot)
    if (slots_.DeviceAt(slot) == device) {
      session_.SetBatteryPercent(slot, percent);
    }
  ShowTrayBattery();
  if (!device || device != ShownDevice() || !mainPage_) return;
  ShowBatteryHelp(percent);
  const int index = BatteryLevelIndex(percent);
  if (index == batteryIndex_) return;
  batteryIndex_ = index;
  mainPage_->ShowPicture("Battery Icon", SkinFolderText(), QString("Battery%1.bmp").arg(index));
}

void TForm1::ShowBatteryHelp(int percent) {
  // Hovering the icon tells the percentage, or that none was reported yet.
  TSkinButton* icon = mainPage_ ? mainPage_->FindButton("Battery Icon") : nullptr;
  if (!icon) return;
  const QString value = percent < 0 ? GetQText(ROW_UNKNOWN) : QString("%1 %").arg(percent);
  icon->helpTextId = -1;
  icon->helpOnHover = true;
  icon->helpText = QString("%1: %2").arg(GetQText(ROW_BATTERY_POWER), value);
}

void TForm1::HelpLine(TSkin& page, TSkinButton& button, bool entering) {
  if (help_.Hover(page, button, entering)) RefreshHelpLine();
}

void TForm1::RefreshHelpLine() {
  if (!mainPage_ || !mainPage_->FindButton("Help Display")) return;
  // At rest the line says when the window shows another profile than the mouse's.
  const QString other =
      slots_.PresentCount() == 0 ? GetQText(ROW_MOUSE_NOT_CONNECTED) : edits_.ShowingOtherProfileText();
  const QString atRest = other.isEmpty() ? GetQText(ROW_NATIVE_NAME) : other;
  mainPage_->SetCaption("Help Display", help_.Text(edits_.Status().Text(), atRest));
}

}  // namespace orvik
