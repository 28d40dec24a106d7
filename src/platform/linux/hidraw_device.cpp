#include "platform/linux/hidraw_device.h"

#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <vector>

#include "platform/linux/hidraw_reports.h"

namespace orvik {
namespace {

// Large enough for any report the kernel hands over (HID_MAX_BUFFER_SIZE).
constexpr std::size_t kReadBufferSize = 16384;
// Reports taken per wake-up; the notifier fires again for the rest, so one
// chatty device cannot hold the main thread.
constexpr int kMaxReadsPerWake = 64;

bool MeansNodeGone(int error) {
  // hidraw answers ENODEV (write) or EIO (read) once the device is gone; the
  // others come from other transports and from closed sockets.
  return error == ENODEV || error == EIO || error == ENXIO || error == EPIPE || error == ESHUTDOWN ||
         error == ECONNRESET;
}

}  // namespace

HidrawDevice::HidrawDevice(HidrawSystem& system, HidrawDeviceHost& host,
                           std::shared_ptr<const HidrawNode> node, std::size_t collection)
    : system_(system), host_(host), node_(std::move(node)), collection_(collection) {}

HidrawDevice::~HidrawDevice() {
  // The bus frees devices only while none of them delivers input, so the
  // notifier is not inside its signal here and may go at once.
  notifier_.reset();
  Close();
}

std::string HidrawDevice::Location() const {
  if (node_->descriptor.collections.size() <= 1) return node_->info.devNode;
  return node_->info.devNode + " collection " + std::to_string(collection_ + 1);
}

bool HidrawDevice::CheckOut() {
  if (!pluggedIn_ || checkedOut_) return false;
  const int fd = system_.Open(node_->info.devNode);
  if (fd < 0) {
    if (fd == -EACCES || fd == -EPERM) host_.OnAccessDenied(*this);
    return false;
  }
  fd_ = fd;
  checkedOut_ = true;
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { OnReadable(); });
  return true;
}

void HidrawDevice::CheckIn() {
  checkedOut_ = false;
  Close();
}

void HidrawDevice::MarkGone() {
  pluggedIn_ = false;
  Close();
}

void HidrawDevice::Close() {
  if (notifier_) {
    // Close may run inside the notifier's own signal (a handler checks the
    // device in), so the notifier is freed from the event loop.
    notifier_->setEnabled(false);
    notifier_.release()->deleteLater();
  }
  if (fd_ >= 0) {
    system_.Close(fd_);
    fd_ = -1;
  }
}

bool HidrawDevice::HandleIoError(int error) {
  if (!MeansNodeGone(error)) return false;
  host_.OnNodeGone(*this);
  return true;
}

void HidrawDevice::OnReadable() {
  host_.BeginDispatch();
  std::vector<std::uint8_t> raw(kReadBufferSize);
  std::vector<std::uint8_t> report(std::max<std::size_t>(1, Caps().inputReportLength));
  // A handler may check this device in, or wait for further reports (which
  // then arrive through a nested wake-up), so the descriptor is checked anew
  // before every read.
  for (int i = 0; i < kMaxReadsPerWake && fd_ >= 0; ++i) {
    const ssize_t got = ::read(fd_, raw.data(), raw.size());
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
    if (got <= 0) {
      // End of file or a failed read: whatever the reason, this node will
      // deliver nothing more, and a retry would only spin.
      host_.OnNodeGone(*this);
      break;
    }
    const std::size_t length = FrameInputReport(node_->descriptor, collection_,
                                                std::span(raw.data(), static_cast<std::size_t>(got)), report);
    if (length > 0) host_.OnInputReport(*this, std::span(report.data(), length));
  }
  host_.EndDispatch();
}

int HidrawDevice::WriteOutput(std::span<const std::uint8_t> report) {
  if (fd_ < 0 || !pluggedIn_ || !MayReportGoOut(Collection(), HidReportType::Output, report)) return -1;
  host_.Trace(HidTraceDirection::Out, report);
  const ssize_t written = ::write(fd_, report.data(), report.size());
  if (written < 0) {
    HandleIoError(errno);
    return -1;
  }
  return static_cast<int>(written);
}

bool HidrawDevice::SetFeature(std::span<const std::uint8_t> report) {
  if (fd_ < 0 || !pluggedIn_ || !MayReportGoOut(Collection(), HidReportType::Feature, report)) return false;
  host_.Trace(HidTraceDirection::Feature, report);
  const int result = system_.SetFeature(fd_, report);
  if (result < 0) {
    HandleIoError(-result);
    return false;
  }
  return true;
}

bool HidrawDevice::GetFeature(std::span<std::uint8_t> report) {
  if (fd_ < 0 || !pluggedIn_ || !MayReportGoOut(Collection(), HidReportType::Feature, report)) return false;
  const int result = system_.GetFeature(fd_, report);
  if (result < 0) {
    HandleIoError(-result);
    return false;
  }
  RestoreFeatureReportId(node_->descriptor.usesReportIds, report, static_cast<std::size_t>(result));
  host_.Trace(HidTraceDirection::Feature, report);
  return true;
}

}  // namespace orvik
