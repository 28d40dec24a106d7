#include "device/class_device.h"

#include <QString>
#include <algorithm>

namespace orvik {

namespace {
// The answers of a device without a table of its own.
constexpr DeviceDescription kPlainDevice{};
}  // namespace

TClassDevice::TClassDevice(int vendorId, int productId, Clock& clock, HidBus& bus)
    : TClassDevice(vendorId, productId, kPlainDevice, clock, bus) {}

TClassDevice::TClassDevice(int vendorId, int productId, const DeviceDescription& description, Clock& clock,
                           HidBus& bus)
    : LastTransferTick(clock.TickMs()),
      VendorId(static_cast<std::uint16_t>(vendorId)),
      ProductId(static_cast<std::uint16_t>(productId)),
      clock_(clock),
      bus_(bus),
      description_(description) {}

TClassDevice::~TClassDevice() {
  if (updates_->IsUpdating(*this)) updates_->End();
  DestroyPages();
}

bool TClassDevice::HandleInputReport(std::uint8_t, std::span<const std::uint8_t>) { return false; }

bool TClassDevice::AcceptHidDevice(const orvik::HidDevice&) { return false; }

void TClassDevice::SelectActiveProfile() {
  if (IsVirtual() || IsOpen()) SelectProfile(ActiveProfile);
}

void TClassDevice::ApplyChanges(bool makeActive) {
  if (makeActive) AppliedProfile = ShownProfile;
}

bool TClassDevice::IsForeignFile(const std::string&) { return true; }

bool TClassDevice::TransferProfileFile(bool, int, const std::u16string&) { return false; }
std::optional<WriteFailure> TClassDevice::ExportProfileFile(int, const std::u16string& path) {
  return WriteFailure{std::filesystem::path(path), std::make_error_code(std::errc::not_supported)};
}

ButtonSlot* TClassDevice::GetButtonFunction(int) { return nullptr; }

const ButtonFunction* TClassDevice::GetDefaultButtonFunction(int) { return nullptr; }

char16_t* TClassDevice::GetLaunchPath(int, std::uint8_t&) { return nullptr; }

char16_t* TClassDevice::GetSendText(int, std::uint8_t&) { return nullptr; }
bool TClassDevice::SetLaunchPath(int, const std::u16string&) { return false; }
bool TClassDevice::SetSendText(int, const std::u16string&) { return false; }

char16_t* TClassDevice::GetProfileRecord(int, char16_t*& programPath) {
  // Cleared so the caller is not left with an old pointer beside the null result.
  programPath = nullptr;
  return nullptr;
}

int TClassDevice::GetPageTable(const PageEntry*& table) {
  table = kBasePageTable.data();
  return static_cast<int>(kBasePageTable.size());
}

int TClassDevice::MatchProgram(int profile, const std::u16string& executablePath) {
  if (profile < 0 || profile >= PROFILE_COUNT) return -1;
  const ProgramPath& stored = ProgramPaths[static_cast<std::size_t>(profile)];
  // The search stops at the end of the array, so a path filling it without a terminator is still
  // measured correctly.
  const auto length = std::find(stored.begin(), stored.end(), u'\0') - stored.begin();
  // A profile without a bound program matches nothing, not even a program
  // whose path could not be read.
  if (length == 0) return -1;
  const QString bound = QString::fromUtf16(stored.data(), length);
  const QString path =
      QString::fromUtf16(executablePath.data(), static_cast<qsizetype>(executablePath.size()));
  return bound.compare(path, Qt::CaseInsensitive) == 0 ? AppliedProfile : -1;
}

int TClassDevice::BuildPages(const std::string&, QWidget*, int, int, int, int) {
  DestroyPages();
  CurrentPage = 0;
  return 1;
}

void TClassDevice::SetPagesFont(const std::u16string& fontName, int charset) {
  for (auto& page : Pages)
    if (page) page->SetPageFont(fontName, charset);
}

void TClassDevice::ApplyLightSync(const LightSyncData*, bool, bool) {}

void TClassDevice::CountUsage(std::uint32_t, std::uint32_t) {}

bool TClassDevice::IsOpen() const {
  // The null test must stay first, as the other two calls go through the pointer.
  return HidDevice != nullptr && HidDevice->IsPluggedIn() && HidDevice->IsCheckedOut();
}

bool TClassDevice::IsPresent(bool requireSettings) const {
  const bool present = updates_->IsUpdating(*this) || IsVirtual() || IsOpen();
  if (!present) return false;
  if (updates_->IsRunning() || !requireSettings) return true;
  return SettingsRead;
}

void TClassDevice::ClearOnlineFirmwareState() {
  OnlineFirmwareSkipped = true;
  OnlineFirmwareFile.clear();
  OnlineFirmwareVersion = -1;
  OnlineFirmwareAvailable = false;
  FirmwareLines.clear();
}

void TClassDevice::Disconnect() {
  // Handed back before the pointer is cleared, since the bus needs it to know which device is
  // meant.
  bus_.CheckIn(HidDevice);
  HidDevice = nullptr;
  FirmwareVersion = -1;
  ProductName.clear();
  SettingsRead = false;
  Busy = false;
  ClearOnlineFirmwareState();
  ProgramPaths = {};
  // The hook runs after the reset, so it finds no HID device, product name or program paths.
  DeviceDisconnected();
  MarkTransfer();
}

void TClassDevice::Connect() {
  if (IsOpen()) {
    ++ConnectCount;
    MarkTransfer();
    Busy = false;
    const std::uint16_t version = HidDevice->Attributes().versionNumber;
    FirmwareVersion = version;
    ProductName = HidDevice->ProductName();
    // Both limits are inclusive: with limits 5 and 9, versions 5 and 9 are supported and 10 is
    // not.
    FirmwareSupported = MinFirmwareVersion() <= version && version <= MaxFirmwareVersion();
  } else {
    FirmwareSupported = true;  // virtual
  }
  // Emptied before the hook, so paths the hook fills in survive.
  ProgramPaths = {};
  DeviceConnected();
  // Asked again because a virtual device without open hardware gets here too.
  if (IsOpen()) SendHostTick();
}

int TClassDevice::RefreshConnection() {
  if (clock_.IsTerminating()) return 0;
  int result = 0;
  // A lost device is dropped first, so the same call can already take a replacement; the result
  // then goes from -1 to 1.
  if (HidDevice && HidDevice->IsCheckedOut() && !HidDevice->IsPluggedIn()) {
    Disconnect();
    result = -1;
  }
  if (!HidDevice) {
    HidDevice =
        bus_.CheckOutByCallback([this](orvik::HidDevice& candidate) { return AcceptHidDevice(candidate); });
    // Still returns -1 if a device was lost in this call, otherwise 0.
    if (!IsVirtual() && !IsOpen()) return result;
    Connect();
    result = 1;
  }
  return result;
}

void TClassDevice::SelectProfile(int index) {
  index = CheckProfileIndex(index);
  // Tested after CheckProfileIndex, because that call may have changed the index.
  if (index < 0 || index >= PROFILE_COUNT) return;
  ShownProfile = index;
  ProfileSelected(index);
}

void TClassDevice::ShowPage(int index) {
  index = CheckPageIndex(index);
  if (index < 0) return;
  RequestedPage = index;
  if (index >= PAGE_COUNT) return;
  DevicePage* page = Pages[static_cast<std::size_t>(index)].get();
  if (!page) return;
  page->BringToFront();
  for (std::size_t i = 0; i < Pages.size(); ++i)
    if (static_cast<int>(i) != index && Pages[i]) Pages[i]->Hide();
  CurrentPage = index;
  PageShown(index);
}

void TClassDevice::DestroyPages() {
  for (auto& page : Pages) page.reset();
}

}  // namespace orvik
