#pragma once
// A fixed table of run-time controls of one kind with the callbacks registered
// for each. Events find their entry by looking the sending control up here.
#include <array>
#include <cstddef>

namespace orvik {

// At most this many controls of each kind exist at a time.
inline constexpr int RUNTIME_CONTROL_MAX = 256;

// Entry needs Alive(): whether its control still exists. The owner of a
// control may free it (a dialog closing); its entry then counts as free again,
// so rebuilding pages does not use the table up.
template <class Entry>
class ControlTable {
 public:
  // A free entry reset to its defaults, or null when every entry holds a control.
  Entry* Add() {
    for (Entry& e : entries_) {
      if (!e.Alive()) {
        e = Entry{};
        return &e;
      }
    }
    return nullptr;
  }

  // The live entry that holds control, or null.
  template <class Control>
  Entry* Find(const Control* control) {
    if (!control) return nullptr;
    for (Entry& e : entries_)
      if (e.Alive() && e.Holds(control)) return &e;
    return nullptr;
  }

  int LiveCount() const {
    int n = 0;
    for (const Entry& e : entries_) n += e.Alive() ? 1 : 0;
    return n;
  }

 private:
  std::array<Entry, RUNTIME_CONTROL_MAX> entries_{};
};

}  // namespace orvik
