#pragma once
// A private temporary folder for one test, removed with everything in it. The
// one way the tests make a scratch folder: each test its own, none left behind.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#if defined(QT_CORE_LIB)
#include <QString>
#endif

namespace orvik::test {

class TempDir {
 public:
  // Throws when no folder can be made: a test must never fall back to writing
  // into the folder it was started in.
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvik-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
      throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

#if defined(QT_CORE_LIB)
  // The same for the tests that hand the folder to Qt's file calls.
  QString qPath() const { return QString::fromStdString(path_.string()); }
  QString filePath(const QString& name) const { return qPath() + QLatin1Char('/') + name; }
#endif

 private:
  std::filesystem::path path_;
};

}  // namespace orvik::test
