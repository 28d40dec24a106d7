#pragma once
// What KWin says about one input device, decoded from the properties its
// org.kde.KWin.InputDevice object answers (GetAll). Bus peers can answer
// anything, so every field is checked for its type and range; a property
// that is missing or of another type counts as absent.
#include <QVariantMap>
#include <cstdint>
#include <optional>
#include <string>

#include "seams/pointer_settings.h"

namespace orvik {

struct KwinInputDevice {
  bool pointer = false;
  bool touchpad = false;
  std::optional<std::uint32_t> vendor, product;
  std::optional<double> acceleration;  // -1..1
  std::optional<bool> adaptive, flat;

  bool IsMouse(PointerDeviceIdentity mouse) const {
    return pointer && !touchpad && vendor == mouse.vendor && product == mouse.product;
  }
};

KwinInputDevice DecodeKwinInputDevice(const QVariantMap& properties);

// A device name from KWin's list that can stand in an object path
// ("event12"): letters, digits and underscores only, at most 64 of them.
bool IsKwinDeviceName(const QString& name);

}  // namespace orvik
