#pragma once
// Pointer settings that remember what the desktop had before this program
// first changed each of them, so the program can put them back when it ends
// (only when the user asked for that; by default the profile's values stay).
#include <optional>

#include "seams/pointer_settings.h"

namespace orvik {

class RestoringPointerSettings final : public PointerSettingsControl {
 public:
  explicit RestoringPointerSettings(PointerSettingsControl& inner) : inner_(inner) {}

  std::optional<int> Speed() override { return inner_.Speed(); }
  bool SetSpeed(int speed) override;
  std::optional<bool> Acceleration() override { return inner_.Acceleration(); }
  bool SetAcceleration(bool on) override;
  std::optional<int> WheelScrollLines() override { return inner_.WheelScrollLines(); }
  bool SetWheelScrollLines(int lines) override;
  std::optional<int> DoubleClickTime() override { return inner_.DoubleClickTime(); }
  bool SetDoubleClickTime(int ms) override;
  PointerScope Scope() override { return inner_.Scope(); }

  // Writes back every value changed through here that differs now from what
  // it was first; forgets them.
  void Restore();
  // Has anything been changed through here since the start or the last Restore?
  bool Changed() const { return speed_ || wheel_ || doubleClick_ || acceleration_; }

 private:
  PointerSettingsControl& inner_;
  std::optional<int> speed_, wheel_, doubleClick_;
  std::optional<bool> acceleration_;
};

}  // namespace orvik
