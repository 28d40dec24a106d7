// Which device the main window shows, its tabs, captions and profiles, and
// showing the window itself.
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>

#include "device/firmware_update_state.h"
#include "lifecycle/application.h"
#include "messagebox/message_box.h"
#include "models/q48317/q48317_page_tables.h"
#include "skin/skin.h"
#include "text/language_font.h"
#include "ui/main/core/format_version.h"
#include "ui/main/core/main_page_names.h"
#include "ui/main/core/menu_escape.h"
#include "ui/main/main_window.h"

namespace orvik {
namespace {

// The shown device's page table entry, or nothing.
const PageEntry* PageTableEntry(TClassDevice& device, int index) {
  const PageEntry* table = nullptr;
  const int count = device.GetPageTable(table);
  if (!table || index < 0 || index >= count) return nullptr;
  return &table[index];
}

QString ProfileName(TClassDevice& device, int profile) {
  char16_t* program = nullptr;
  const char16_t* name = device.GetProfileRecord(profile, program);
  return name ? QString::fromStdU16String(name) : QString();
}

QString Version(std::uint16_t v) { return QString::fromStdString(FormatVersion(v)); }

}  // namespace

bool TForm1::SelectDevice(int index, bool rebuild, bool warn) {
  TClassDevice* device = slots_.DeviceAt(index);
  if (!device || !device->IsPresent(true)) return false;
  bool changed = false;
  if (rebuild || index != CurrentDevice()) {
    slots_.SetCurrentDevice(index);
    ShowTrayBattery();
    RebuildPageTabs();
    changed = true;
  }
  UpdateProfileMenu();
  UpdateDeviceCaptions();
  if (changed) ShowMainPage(device->CurrentPage);
  if (warn && !IsFirmwareUpdateRunning() && isVisible() && isActiveWindow() && device->IsOpen() &&
      !device->FirmwareSupported) {
    std::u16string name;
    device->GetDeviceName(name);
    const QString message = GetQText(ROW_DEVICE_VERSION_AT_LEAST_REQUIRED) + ": " +
                            Version(device->MinFirmwareVersion()) + " - " +
                            Version(device->MaxFirmwareVersion());
    ShowMessageBox("skin_message.ini", message, QString::fromStdU16String(name), QString());
  }
  return true;
}

void TForm1::SelectNextDevice() {
  const int count = slots_.Count();
  for (int step = 1; step <= count; ++step)
    if (SelectDevice((CurrentDevice() + step) % count, false, true)) return;
}

void TForm1::SelectPrevDevice() {
  const int count = slots_.Count();
  for (int step = 1; step <= count; ++step)
    if (SelectDevice(((CurrentDevice() - step) % count + count) % count, false, true)) return;
}

void TForm1::RebuildPageTabs() {
  if (!mainPage_) return;
  TSkin& page = *mainPage_;
  for (TSkinButton* tab : tabs_) {
    if (!tab) continue;
    page.SetPaintHidden(tab->name, true);
    page.SetVisible(tab->name, false);
    page.SetPaintHidden(tab->name, false);
  }
  TClassDevice* device = ShownDevice();
  if (!device) return;
  const PageEntry* table = nullptr;
  const int entries = device->GetPageTable(table);
  const int count = std::min(kTabCount, entries + (device->SupportsLightSync() ? 1 : 0));
  for (int k = 0; k < kTabCount; ++k) {
    TSkinButton* tab = tabs_[k];
    if (!tab) continue;
    if (k < count) {
      tab->name = QString("Page%1").arg(k + 1);
      page.SetVisible(tab->name, true);
    } else {
      tab->name = QString::asprintf(kRemovedTabName, k);
    }
    // The tab after the device's own pages is the lighting synchronisation.
    const int row = (table && k < entries) ? table[k].tabRow : ROW_LIGHTING_SYNCHRONIZATION;
    page.SetCaption(tab->name, GetQText(row));
  }
  page.Repaint();
}

void TForm1::ShowMainPage(int page) {
  HidePageControls(this);
  TClassDevice* device = ShownDevice();
  if (!device) return;
  if (page == -1) page = device->RequestedPage >= 0 ? device->RequestedPage : device->CurrentPage;
  if (!mainPage_ || page < 0 || page >= PAGE_COUNT) return;
  // The macro page's Ok and Cancel go back to where the user came from.
  if (page == Q48317_PAGE_MACRO && device->CurrentPage != Q48317_PAGE_MACRO)
    pageBeforeMacro_ = device->CurrentPage;
  device->ShowPage(page);
  const QString tab = QString("Page%1").arg(page + 1);
  if (!mainPage_->IsChecked(tab)) mainPage_->SetChecked(tab, true);
  if (const PageEntry* entry = PageTableEntry(*device, page))
    mainPage_->SetCaption("Page Caption", GetQText(entry->captionRow));
}

void TForm1::UpdateDeviceCaptions() {
  if (!mainPage_) return;
  TSkin& page = *mainPage_;
  TClassDevice* device = ShownDevice();
  QString version = "---";
  if (device) {
    if (device->FirmwareVersion >= 0) version = Version(static_cast<std::uint16_t>(device->FirmwareVersion));
    if (!device->IsOpen() && !IsFirmwareUpdateRunning()) version = "(Virtual Device)";
    const int shownPage = device->RequestedPage >= 0 ? device->RequestedPage : device->CurrentPage;
    if (const PageEntry* entry = PageTableEntry(*device, shownPage))
      page.SetCaption("Page Caption", GetQText(entry->captionRow));
    std::u16string name;
    device->GetDeviceName(name);
    const QString deviceName = QString::fromStdU16String(name);
    for (const char* caption : {"Device Caption1", "Device Caption", "Device Select Popup"})
      page.SetCaption(caption, deviceName);
  }
  const QString software = QCoreApplication::applicationVersion();
  page.SetCaption("SW/FW Version",
                  QString("%1: %2\nFW: %3").arg(app_.flags.DemoMode ? "DEMO-SW" : "SW", software, version));
  page.SetCaption("HW Version", QString("FW: %1").arg(version));
  const bool several = slots_.PresentCount() > 1;
  page.SetEnabledList({"Next Device Page", "Prev Device Page", "Device Select Popup"}, several);
  page.SetEnabled("Light Sync", device && device->SupportsLightSync());
  page.SetEnabled("Update Tool", device && device->IsOpen());
  if (device && page.FindButton("Device Image")) {
    const QString file = QString::fromStdString(device->DeviceImageFile());
    if (!file.isEmpty() && QFileInfo::exists(SkinFolderText() + file)) {
      page.SetVisible("Device Image", true);
      page.ShowPicture("Device Image", SkinFolderText(), file);
    }
  }
}

void TForm1::SwitchProfile(int profile, int slot) {
  if (!slots_.DeviceAt(slot)) slot = CurrentDevice();
  TClassDevice* device = slots_.DeviceAt(slot);
  if (!device) return;
  device->SelectProfile(profile < 0 ? device->ShownProfile : profile);
  UpdateProfileMenu();
}

void TForm1::ApplyProfile(int profile, int slot) {
  SwitchProfile(profile, slot);
  if (TClassDevice* device = slots_.DeviceAt(slot)) device->ApplyChanges(true);
  SendHostTickAll(-1);
  RefreshTray();
}

void TForm1::UpdateProfileMenu() {
  RefreshTray();
  TClassDevice* device = ShownDevice();
  if (!device) return;
  const QList<QAction*> items = profileMenu_->actions();
  for (int k = 0; k < items.size(); ++k) {
    items[k]->setText(QString::fromStdU16String(MenuEscape(ProfileName(*device, k).toStdU16String())));
    if (k == device->ShownProfile) profileMenu_->setDefaultAction(items[k]);
  }
  RefreshEditMarks();
  if (!mainPage_) return;
  mainPage_->SetCaption("Profile Select", ProfileName(*device, device->ShownProfile));
  mainPage_->SetChecked(QString("Profile%1").arg(device->ShownProfile + 1), true);
}

void TForm1::ShowMainWindow(bool show, bool reload) {
  if (!show) show = isVisible();
  ForgetMouseOnPages();
  if (slots_.PresentCount() == 0) return;
  bool wasVisible = isVisible();
  if (reload || !isVisible()) {
    if (isVisible() && !show) hide();
    for (TClassDevice* d : Devices())
      if (d) d->SelectActiveProfile();
    if (SelectDevice(CurrentDevice(), true, true)) {
      wasVisible = isVisible();
    } else {
      SelectNextDevice();
      wasVisible = false;
    }
  }
  if (show) BringToFront(wasVisible);
  SendHostTickAll(-1);
}

void TForm1::BringToFront(bool wasVisible) {
  if (isMinimized()) showNormal();
  this->show();
  if (mainPage_) mainPage_->Repaint();
  raise();
  activateWindow();
  // A modal dialog of the window (the key-setting dialog) stays in front of
  // it: raised over it, the window would hide the dialog and take clicks
  // that go nowhere.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
    modal->raise();
    modal->activateWindow();
    return;
  }
  if (wasVisible) return;
  // The firmware warning needs the window in front; give the desktop a moment.
  clock_.WaitUntil([this] { return isActiveWindow(); }, 20 * 50);
  SelectDevice(CurrentDevice(), false, true);
}

}  // namespace orvik
