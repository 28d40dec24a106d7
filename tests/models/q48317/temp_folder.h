#pragma once
// A fresh, empty folder per test, removed afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "seams/file_system.h"
#include "support/temp_dir.h"

namespace orvik::test {

class TempFolderTest : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> Bytes(const std::filesystem::path& p) const {
    auto bytes = ReadWholeFile(p);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
  }
  void Write(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(WriteFileAtomic(files, p, bytes));
  }
  void WriteText(const std::filesystem::path& p, const std::string& text) {
    ASSERT_TRUE(WriteFileAtomic(files, p, text));
  }
  std::string Text(const std::filesystem::path& p) const {
    auto bytes = ReadWholeFile(p);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
  }

  FileSystem& files = SystemFiles();
  test::TempDir temp_;
  std::filesystem::path dir_ = temp_.path();
};

}  // namespace orvik::test
