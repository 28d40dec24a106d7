/*
 * Keeps one borrowed device pointer for the whole process; being non-null is itself the running
 * flag.
 */
#include "device/firmware_update_state.h"

namespace orvik {
namespace {

TClassDevice* updating = nullptr;

}  // namespace

void SetFirmwareUpdateDevice(TClassDevice* device) { updating = device; }
bool IsFirmwareUpdateRunning() { return updating != nullptr; }
TClassDevice* FirmwareUpdateDevice() { return updating; }

}  // namespace orvik
