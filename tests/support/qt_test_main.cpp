// Test entry for suites that need a Qt application object. Widget tests run on
// the offscreen platform unless the caller chose another one (for example an
// Xvfb display for the real X11 tests).
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "temp_dir.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A desktop session has a private runtime folder; a bare shell (CI) has
  // none, and Qt would then make /tmp/runtime-<user> and leave it there. The
  // test and the programs it starts get one of their own, removed at the end.
  std::unique_ptr<orvik::test::TempDir> runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    runtime = std::make_unique<orvik::test::TempDir>();
    qputenv("XDG_RUNTIME_DIR", runtime->path().c_str());
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
