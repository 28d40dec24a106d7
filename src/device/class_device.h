#pragma once
// TClassDevice: the base of every device model. It binds one HID device taken
// from the bus, carries the report transport (class_device_transport.cpp), the
// firmware-version gate, the five pages and the profile/page selection. The
// main window talks to every slot only through this class.
//
// Note for models: the field `HidDevice` hides the type of the same name inside
// this class and its subclasses; write the type as `orvik::HidDevice` there.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "device/core/device_description.h"
#include "device/core/profile_count.h"
#include "device/device_page.h"
#include "device/firmware_update_state.h"
#include "hid/hid_bus.h"
#include "seams/clock.h"
#include "text/core/text_rows.h"

class QWidget;  // owner window of the pages; only passed through

namespace orvik {

struct ButtonSlot;
struct ButtonFunction;
struct LightSyncData;

// One guard feature report of a kind-1 bootloader: report id and seven bytes.
using BootloaderGuardReport = std::array<std::uint8_t, 8>;

inline constexpr int PAGE_COUNT = 5;
inline constexpr int PROGRAM_PATH_UNITS = 521;  // 520 UTF-16 units and the terminator

// A page tab: language row of the tab caption and of the page caption.
struct PageEntry {
  int tabRow;
  int captionRow;
};

// The pages every device has: "Home", "LED light", "Macro", "Trophy", "Help".
inline constexpr std::array<PageEntry, PAGE_COUNT> kBasePageTable{{
    {ROW_HOME, ROW_HOME},
    {ROW_LED_LIGHT, ROW_LED_LIGHT},
    {ROW_MACRO, ROW_MACRO},
    {ROW_TROPHY, ROW_TROPHY},
    {ROW_HELP, ROW_HELP},
}};

// A program path bound to a profile: UTF-16, NUL-terminated.
using ProgramPath = std::array<char16_t, PROGRAM_PATH_UNITS>;

// Command report: report id, command byte, five parameters.
inline constexpr std::size_t COMMAND_REPORT_SIZE = 7;
// Minimum time between two transfers of one device object.
inline constexpr std::uint32_t TRANSFER_GAP_MS = 2;
// How long SendCommand waits for the echo.
inline constexpr std::uint32_t ECHO_TIMEOUT_MS = 5000;
// Feature reports up to this many data bytes are built on the stack.
inline constexpr std::size_t FEATURE_STACK_DATA = 1024;

class TClassDevice {
 public:
  TClassDevice(int vendorId, int productId, Clock& clock, HidBus& bus);
  // A model with a table of constant answers: the defaulted operations below
  // answer from it. The table must outlive the object (a constexpr one does).
  TClassDevice(int vendorId, int productId, const DeviceDescription& description, Clock& clock, HidBus& bus);
  TClassDevice(const TClassDevice&) = delete;
  TClassDevice& operator=(const TClassDevice&) = delete;

  // ---- Fields, in declaration order (read directly by the main window) ----
  bool Busy = false;
  bool FirmwareSupported = true;
  int LastReplyCommand = -1;
  int FirmwareVersion = -1;
  std::u16string ProductName;
  std::uint32_t LastTransferTick = 0;
  bool Virtual = false;
  int ConnectCount = 0;
  int TransferConnectCount = 0;
  std::uint16_t VendorId = 0;
  std::uint16_t ProductId = 0;
  orvik::HidDevice* HidDevice = nullptr;  // borrowed from the bus while checked out
  bool SettingsRead = false;
  int ActiveProfile = 0;
  int AppliedProfile = 0;
  int ShownProfile = 0;
  std::array<ProgramPath, PROFILE_COUNT> ProgramPaths{};
  std::array<std::unique_ptr<DevicePage>, PAGE_COUNT> Pages;
  int CurrentPage = 0;
  int RequestedPage = -1;
  std::string OnlineFirmwareFile;
  std::vector<std::string> FirmwareLines;
  int OnlineFirmwareVersion = -1;
  bool OnlineFirmwareAvailable = false;
  bool OnlineFirmwareSkipped = true;

  // ---- Virtual operations, in slot order ----
  virtual void DeviceDisconnected() {}
  virtual void DeviceConnected() {}
  // An input report of this object's device: report id and the bytes after it.
  virtual bool HandleInputReport(std::uint8_t reportId, std::span<const std::uint8_t> data);
  virtual std::uint8_t OutputReportId() = 0;
  virtual std::uint8_t TickReportId() { return 0; }
  virtual ~TClassDevice();
  virtual bool AcceptHidDevice(const orvik::HidDevice& device);
  virtual int CheckProfileIndex(int index) { return index; }
  virtual void ProfileSelected(int /*index*/) {}
  virtual int CheckPageIndex(int index) { return index; }
  virtual void PageShown(int /*index*/) {}
  virtual void SelectActiveProfile();
  virtual void DiscardChanges(bool /*closing*/) {}
  virtual void ApplyChanges(bool makeActive);
  virtual void ResetProfileToDefaults() {}
  virtual bool IsForeignFile(const std::string& path);
  virtual bool TransferProfileFile(bool import, int profile, const std::u16string& path);
  // Writes a profile (negative: the shown one) to path, a file the user chose
  // outside the settings folder; what failed, if anything.
  virtual std::optional<WriteFailure> ExportProfileFile(int profile, const std::u16string& path);
  virtual ButtonSlot* GetButtonFunction(int button);
  virtual const ButtonFunction* GetDefaultButtonFunction(int button);
  // A 521-unit buffer, or nullptr; the button number goes to slot.
  virtual char16_t* GetLaunchPath(int button, std::uint8_t& slot);
  virtual char16_t* GetSendText(int button, std::uint8_t& slot);
  // Store what GetLaunchPath / GetSendText hand out (cut to 520 units); false
  // when the button has none.
  virtual bool SetLaunchPath(int button, const std::u16string& path);
  virtual bool SetSendText(int button, const std::u16string& text);
  // Profile name buffer (profile -1 = the shown one), its bound program in
  // programPath; nullptr (and programPath nullptr) when there is none.
  virtual char16_t* GetProfileRecord(int profile, char16_t*& programPath);
  virtual int GetPageTable(const PageEntry*& table);
  virtual int MatchProgram(int profile, const std::u16string& executablePath);
  // Nonzero when the pages were built (a model may answer a bit mask of pages).
  virtual int BuildPages(const std::string& skinFolder, QWidget* owner, int width, int height, int left,
                         int top);
  virtual void SetPagesFont(const std::u16string& fontName, int charset);
  virtual void ApplyLanguage() {}
  virtual void MainWindowMoved() {}
  virtual void ApplyLightSync(const LightSyncData* data, bool apply, bool flag);
  virtual void Reserved() {}
  virtual bool SupportsLightSync() { return description_.lightSync; }
  virtual bool OffersMouseButtonFunctions() { return description_.mouseButtonFunctions; }
  virtual bool OffersDpiFunctions() { return description_.dpiFunctions; }
  virtual bool OffersDpiCycle(int button) { return HasButton(description_.dpiCycleButtons, button); }
  virtual bool OffersDpiUp(int button) { return HasButton(description_.dpiUpButtons, button); }
  virtual bool OffersDpiDown(int button) { return HasButton(description_.dpiDownButtons, button); }
  virtual bool OffersReportRateFunctions() { return description_.reportRateFunctions; }
  virtual std::string FirmwareFileTitle() { return std::string(description_.firmwareFileTitle); }
  virtual void CountUsage(std::uint32_t buttonFlags, std::uint32_t distance);
  virtual bool DeleteSettingsFiles() = 0;
  virtual std::string DeviceImageFile() = 0;
  virtual void GetDeviceName(std::u16string& name) = 0;
  virtual int DeviceKindMask() = 0;
  virtual std::uint16_t MinFirmwareVersion() = 0;
  virtual std::uint16_t MaxFirmwareVersion() = 0;
  virtual std::string ProfileFileExtension() = 0;
  virtual std::string ProfileFileTitle() = 0;
  virtual bool SupportsOnlineFirmwareUpdate() = 0;
  virtual int BootloaderKind() = 0;
  virtual std::string FirmwareFileMask() = 0;
  virtual std::string FirmwareNamePattern() = 0;
  virtual std::string BootloaderParameter() = 0;
  // A write to the device, or a step it still owes (such as a report-rate
  // restore), is under way: the program lets it finish before it ends.
  virtual bool HasUnfinishedWrite() { return false; }
  // A profile (0..4) holds edits made in the window that were not applied.
  virtual bool HasUnappliedEdits(int /*profile*/) { return false; }
  // The file at path holds a profile this device could import (checked
  // before the user is asked to replace a profile with it).
  virtual bool IsImportableProfileFile(const std::u16string& /*path*/) { return false; }

  // The guard feature reports that open a kind-1 bootloader, in sending
  // order. They belong to the bootloader and come from its maker's
  // documentation; a model without them cannot be updated (empty: none).
  virtual std::span<const BootloaderGuardReport> BootloaderGuardReports() { return {}; }

  // ---- Non-virtual operations ----
  bool IsVirtual() const { return Virtual; }
  void SetVirtual(bool isVirtual) { Virtual = isVirtual; }  // demo mode
  bool IsOpen() const;
  bool IsPresent(bool requireSettings) const;
  // -1 lost, 0 unchanged, 1 connected.
  int RefreshConnection();
  void SelectProfile(int index);
  void ShowPage(int index);
  void DestroyPages();

  // ---- Transport ----
  void MarkTransfer();
  bool WaitTransferGap();
  bool SendCommand(std::uint8_t command, std::uint8_t p1 = 0, std::uint8_t p2 = 0, std::uint8_t p3 = 0,
                   std::uint8_t p4 = 0, std::uint8_t p5 = 0);
  bool SendFeature(std::uint8_t reportId, const std::uint8_t* data, std::uint16_t length);
  bool SendHostTick();
  bool DispatchInputReport(orvik::HidDevice& device, std::uint8_t reportId,
                           std::span<const std::uint8_t> data);

  // Seams, for models and the update module.
  Clock& DeviceClock() { return clock_; }
  HidBus& Bus() { return bus_; }
  // The update state this device shares with the others of its list (its own
  // until the list hands it one); the firmware update marks itself there.
  void UseUpdateState(FirmwareUpdateState& state) { updates_ = &state; }
  FirmwareUpdateState& UpdateState() { return *updates_; }

 protected:
  void ClearOnlineFirmwareState();

 private:
  void Disconnect();
  void Connect();
  bool WriteCommandReport(std::span<const std::uint8_t, COMMAND_REPORT_SIZE> report);

  Clock& clock_;
  HidBus& bus_;
  const DeviceDescription& description_;
  FirmwareUpdateState ownUpdates_;
  FirmwareUpdateState* updates_ = &ownUpdates_;
};

}  // namespace orvik
