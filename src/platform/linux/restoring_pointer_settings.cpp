#include "platform/linux/restoring_pointer_settings.h"

namespace orvik {
namespace {

template <typename T, typename Get>
void Remember(std::optional<T>& first, Get get) {
  if (!first) first = get();
}

template <typename T, typename Get, typename Set>
void PutBack(std::optional<T>& first, Get get, Set set) {
  if (first && get() != first) set(*first);
  first.reset();
}

}  // namespace

bool RestoringPointerSettings::SetSpeed(int speed) {
  Remember(speed_, [this] { return inner_.Speed(); });
  return inner_.SetSpeed(speed);
}

bool RestoringPointerSettings::SetAcceleration(bool on) {
  Remember(acceleration_, [this] { return inner_.Acceleration(); });
  return inner_.SetAcceleration(on);
}

bool RestoringPointerSettings::SetWheelScrollLines(int lines) {
  Remember(wheel_, [this] { return inner_.WheelScrollLines(); });
  return inner_.SetWheelScrollLines(lines);
}

bool RestoringPointerSettings::SetDoubleClickTime(int ms) {
  Remember(doubleClick_, [this] { return inner_.DoubleClickTime(); });
  return inner_.SetDoubleClickTime(ms);
}

void RestoringPointerSettings::Restore() {
  // Acceleration before speed: the core pointer fallback derives one from the other.
  PutBack(
      acceleration_, [this] { return inner_.Acceleration(); }, [this](bool v) { inner_.SetAcceleration(v); });
  PutBack(
      speed_, [this] { return inner_.Speed(); }, [this](int v) { inner_.SetSpeed(v); });
  PutBack(
      wheel_, [this] { return inner_.WheelScrollLines(); }, [this](int v) { inner_.SetWheelScrollLines(v); });
  PutBack(
      doubleClick_, [this] { return inner_.DoubleClickTime(); },
      [this](int v) { inner_.SetDoubleClickTime(v); });
}

}  // namespace orvik
