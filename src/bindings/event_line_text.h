#pragma once
// What the event list shows for one stored event.
#include <cstdint>
#include <string>

#include "seams/key_names.h"

namespace orvik {

// The key code (usage, or 0x8000 + consumer usage) of a key or consumer
// event; 0 for every other event.
std::uint16_t KeyCodeOfEvent(std::uint16_t eventCode);

// The line text of an event: the key's name, "MS Left".."MS Forward" for a
// single-button mouse event, "%d ms" for a delay. Empty for events that get
// no line (unnamed keys, several buttons, device functions, unused codes).
std::u16string EventLineText(const KeyNames& system, std::uint16_t eventCode);

}  // namespace orvik
