#pragma once
// A file system that passes every step to the system's own except the one a
// test makes fail, with the error a full, read-only or odd disk gives. Handed
// to the code under test in place of the system's. It also records the order
// of the steps.
#include <string>
#include <vector>

#include "seams/file_system.h"

namespace orvik::test {

enum class FileStep { WriteNewFile, Rename, SyncFolder, CreateFolders };

class FailingFileSystem final : public FileSystem {
 public:
  FailingFileSystem() = default;
  FailingFileSystem(const FailingFileSystem&) = delete;
  FailingFileSystem& operator=(const FailingFileSystem&) = delete;

  // Step fails with error from now on (std::errc{} : nothing fails).
  void Fail(FileStep step, std::errc error) {
    step_ = step;
    error_ = std::make_error_code(error);
  }
  const std::vector<std::string>& Steps() const { return steps_; }

  std::error_code WriteNewFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                               std::filesystem::perms mode, Sync sync) override {
    return Step(FileStep::WriteNewFile,
                (sync == Sync::ToDisk ? "write+sync " : "write ") + file.filename().string(),
                [&] { return SystemFiles().WriteNewFile(file, bytes, mode, sync); });
  }
  bool Holds(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) override {
    return SystemFiles().Holds(file, bytes);
  }
  std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return Step(FileStep::Rename, "rename to " + to.filename().string(),
                [&] { return SystemFiles().Rename(from, to); });
  }
  std::error_code Remove(const std::filesystem::path& file) override { return SystemFiles().Remove(file); }
  std::error_code SyncFolder(const std::filesystem::path& folder) override {
    return Step(FileStep::SyncFolder, "sync folder", [&] { return SystemFiles().SyncFolder(folder); });
  }
  std::error_code CreateFolders(const std::filesystem::path& folder, std::filesystem::perms mode) override {
    return Step(FileStep::CreateFolders, "create folders",
                [&] { return SystemFiles().CreateFolders(folder, mode); });
  }
  std::FILE* OpenAppend(const std::filesystem::path& file, std::error_code& error) override {
    return SystemFiles().OpenAppend(file, error);
  }

 private:
  template <typename Real>
  std::error_code Step(FileStep step, std::string name, Real real) {
    steps_.push_back(std::move(name));
    if (step == step_ && error_) return error_;
    return real();
  }

  FileStep step_ = FileStep::WriteNewFile;
  std::error_code error_;
  std::vector<std::string> steps_;
};

// Makes one step of files fail for its own lifetime (a disk that fills up
// and is cleared again).
class FailingStep {
 public:
  FailingStep(FailingFileSystem& files, FileStep step, std::errc error) : files_(files) {
    files_.Fail(step, error);
  }
  ~FailingStep() { files_.Fail(FileStep::WriteNewFile, std::errc{}); }
  FailingStep(const FailingStep&) = delete;
  FailingStep& operator=(const FailingStep&) = delete;

 private:
  FailingFileSystem& files_;
};

}  // namespace orvik::test
