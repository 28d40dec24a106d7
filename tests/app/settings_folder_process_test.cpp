// The built program refuses to start on a settings folder it cannot use,
// saying which and why, instead of running and losing every change.
#include <gtest/gtest.h>

#include <QProcess>
#include <fstream>

#include "support/temp_dir.h"

namespace orvik {
namespace {

TEST(SettingsFolderProcess, AFileGivenAsTheSettingsFolderStopsTheStartWithAClearMessage) {
  test::TempDir dir;
  const auto file = dir / "not-a-folder";
  std::ofstream(file) << "a file";
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", dir.qPath());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(env);
  program.start(ORVIK_BUILD_DIR "/orvik-mouse",
                {"--simulate", "--config", QString::fromStdString(file.string())});
  ASSERT_TRUE(program.waitForFinished(60000)) << "it kept running on a file as its settings folder";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  const std::string err = program.readAllStandardError().toStdString();
  EXPECT_NE(err.find("orvik-mouse: cannot use the settings folder " + file.string() + "/: not a folder"),
            std::string::npos)
      << err;
}

}  // namespace
}  // namespace orvik
