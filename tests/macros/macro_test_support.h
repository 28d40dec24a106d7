/*
 * Gives a test a folder of its own that lives as long as its object, and turns a name and a list
 * of event codes into a filled slot.
 */
#pragma once
// Helpers shared by the macro tests: a temporary folder and slot builders.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>

#include "macros/core/button_slot.h"
#include "macros/core/macro_slot.h"

namespace orvik::testing {

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("orvik-macros-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // With an error_code, a failed removal leaves the folder behind instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline ButtonSlot MacroWithEvents(std::u16string_view name, std::initializer_list<std::uint16_t> events) {
  ButtonSlot slot = DefaultSlot();
  SetName(slot.Header, name);
  int i = 0;
  for (std::uint16_t e : events) SetEvent(slot.Function, i++, e);
  slot.Function.EventCount = static_cast<std::uint8_t>(i);
  // The key stream is built from the function, so the events and EventCount must be in place
  // first.
  BuildKeyStream(slot.Function);
  return slot;
}

}  // namespace orvik::testing
