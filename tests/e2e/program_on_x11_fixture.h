#pragma once
// The built orvik-mouse as a process on a real X server (the tests run under
// xvfb-run; without DISPLAY they skip), on a runtime folder and a settings
// folder of its own, with XTest to play the user's hand. Whatever copy is
// still running at the end is killed.
#include <gtest/gtest.h>

#include <QProcess>
#include <memory>

#include "support/program_process.h"
#include "support/temp_dir.h"
#include "x11_test_support.h"

namespace orvik::test {

class ProgramOnX11Test : public testing::Test {
 protected:
  void SetUp() override {
    const XTestDisplay x = OpenXTestDisplay();
    if (!x.skip.empty()) GTEST_SKIP() << x.skip;
    ASSERT_NE(x.display, nullptr);
    display_ = x.display;
  }
  void TearDown() override {
    KillIfRunning(program_.get());
    CloseXTestDisplay(display_);
  }

  // True once the running copy answers on its socket.
  bool Listening() const { return test::Listening(runtime_ / "orvik-mouse.socket"); }

  TempDir runtime_;
  TempDir config_;
  std::unique_ptr<QProcess> program_;
  _XDisplay* display_ = nullptr;
};

}  // namespace orvik::test
