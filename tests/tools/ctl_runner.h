#pragma once
// Running the built orvikctl as a real process, and the small file helpers the
// tests build their fixtures with.
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvik::test {

struct CtlRun {
  int exitCode = -1;
  std::string out;
  std::string err;

  // The stderr lines (an error report must be exactly one).
  std::vector<std::string> ErrLines() const;
  // stdout as a JSON object (an empty object when it does not parse).
  QJsonObject Json() const;
};

// Runs ORVIK_BUILD_DIR/orvikctl with args. HOME and XDG_CONFIG_HOME point into
// a scratch folder, so no test can reach the real settings.
CtlRun RunCtl(const std::vector<std::string>& args);
// The same, started through wrapper (its words, then orvikctl and args).
CtlRun RunCtlUnder(const std::vector<std::string>& wrapper, const std::vector<std::string>& args);

class Scratch {
 public:
  Scratch();
  std::filesystem::path Path(const std::string& name) const;
  std::string Str(const std::string& name) const { return Path(name).string(); }

 private:
  QTemporaryDir dir_;
};

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void WriteText(const std::filesystem::path& path, const std::string& text);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);

template <typename T>
std::vector<std::uint8_t> BytesOf(const T& record) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
  return {p, p + sizeof(T)};
}

}  // namespace orvik::test
