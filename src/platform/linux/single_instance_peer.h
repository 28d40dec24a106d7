#pragma once
// The connecting side of the instance channel: one connection to the running
// copy, the running copy's process learnt from the socket itself (SO_PEERCRED),
// and a pidfd on that process so that its end wakes the event loop.
#include <filesystem>
#include <memory>

#include "seams/instance_channel.h"

namespace orvik {

// The running copy listening at socketPath, or nullptr when nobody listens
// there, the listener belongs to another user or it vanished meanwhile.
std::unique_ptr<InstancePeer> ConnectInstancePeer(const std::filesystem::path& socketPath);

}  // namespace orvik
