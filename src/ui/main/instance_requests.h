#pragma once
// The running program's side of orvikctl's requests. Each is carried out as
// the window's own commands would: an import as the Import button and Apply,
// a profile switch as a profile button and Apply; the window shows the result
// and the answer says how the write went.
#include <filesystem>

namespace orvik {

class BusyMode;
class ProfileSwitcher;
class SlotView;
struct InstanceHandlers;

// Puts one handler per request kind (and the busy test) into the
// application's instance handlers. The requests find the mouse in slots,
// switch and write its profiles through profiles, wait while busy mode is on,
// and take the macros from the store file of configFolder.
void InstallInstanceRequests(InstanceHandlers& handlers, const SlotView& slotView, ProfileSwitcher& profiles,
                             const BusyMode& busy, std::filesystem::path configFolder);

}  // namespace orvik
