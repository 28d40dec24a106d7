#pragma once
// Key names for tests and --simulate: empty unless a test teaches it a name,
// so the key tables' fallback names show.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "seams/key_names.h"

namespace orvik {

class FakeKeyNames final : public KeyNames {
 public:
  void SetName(std::uint32_t scanCode, bool extended, bool distinguish, std::u16string name) {
    names_[{scanCode, extended, distinguish}] = std::move(name);
  }
  void SetScanCodeOfVirtualKey(std::uint32_t virtualKey, std::uint32_t scanCode) {
    scans_[virtualKey] = scanCode;
  }

  std::u16string NameOfScanCode(std::uint32_t scanCode, bool extended, bool distinguish) const override {
    ++queries;
    const auto it = names_.find({scanCode, extended, distinguish});
    return it == names_.end() ? std::u16string() : it->second;
  }
  std::uint32_t ScanCodeOfVirtualKey(std::uint32_t virtualKey) const override {
    const auto it = scans_.find(virtualKey);
    return it == scans_.end() ? 0 : it->second;
  }

  mutable int queries = 0;  // how often the program asked, for tests

 private:
  std::map<std::tuple<std::uint32_t, bool, bool>, std::u16string> names_;
  std::map<std::uint32_t, std::uint32_t> scans_;
};

}  // namespace orvik
