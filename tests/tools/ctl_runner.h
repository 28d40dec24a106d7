#pragma once
// Running the built orvikctl as a real process.
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"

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

// Runs ORVIK_BUILD_DIR/orvikctl with args. HOME, XDG_CONFIG_HOME and
// XDG_RUNTIME_DIR point into a scratch folder, so no test can reach the real
// settings or a running copy of the program.
CtlRun RunCtl(const std::vector<std::string>& args);
// The same, started through wrapper (its words, then orvikctl and args).
CtlRun RunCtlUnder(const std::vector<std::string>& wrapper, const std::vector<std::string>& args);

}  // namespace orvik::test
