#pragma once
// The mouse model's two write-in-progress flags, set for the length of a write,
// load, save or reset. While set, the mouse's own DPI and hand changes go to
// the configuration file only, not into the profiles being written. Writes nest
// (a load inside a write), so the guard puts back what it found.
namespace orvik {

class Q48317WriteGuard {
 public:
  explicit Q48317WriteGuard(bool (&flags)[2]) : flags_(flags), saved_{flags[0], flags[1]} {
    flags_[0] = true;
    flags_[1] = true;
  }
  ~Q48317WriteGuard() {
    flags_[0] = saved_[0];
    flags_[1] = saved_[1];
  }
  Q48317WriteGuard(const Q48317WriteGuard&) = delete;
  Q48317WriteGuard& operator=(const Q48317WriteGuard&) = delete;

 private:
  bool (&flags_)[2];
  bool saved_[2];
};

}  // namespace orvik
