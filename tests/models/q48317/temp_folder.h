#pragma once
// A fresh, empty folder per test, removed afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/atomic_file.h"

namespace orvik::testing_support {

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("orvik-q48317-" + std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::vector<std::uint8_t> Bytes(const std::filesystem::path& p) const {
    auto bytes = ReadWholeFile(p);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
  }
  void Write(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(WriteFileAtomic(p, bytes));
  }
  void WriteText(const std::filesystem::path& p, const std::string& text) {
    ASSERT_TRUE(WriteFileAtomic(p, text));
  }
  std::string Text(const std::filesystem::path& p) const {
    auto bytes = ReadWholeFile(p);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
  }

  std::filesystem::path dir_;
};

}  // namespace orvik::testing_support
