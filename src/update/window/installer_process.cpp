#include "update/window/installer_process.h"

#include <QFileInfo>
#include <QProcess>

#include "seams/clock.h"

namespace orvik {
namespace {

class QtInstallerProcess final : public InstallerProcess {
 public:
  QtInstallerProcess() {
    // An installer that crashed has still ended; only one that never ran failed.
    QObject::connect(&process_, &QProcess::errorOccurred, &process_, [this](QProcess::ProcessError error) {
      if (error == QProcess::FailedToStart) failed_ = true;
    });
  }

  bool Start(const QString& program, const QStringList& arguments) override {
    // One object watches one process at a time; a second start is refused while the first is
    // active.
    if (program.isEmpty() || process_.state() != QProcess::NotRunning) return false;
    failed_ = false;
    process_.setProgram(program);
    process_.setArguments(arguments);
    // The installer runs in its own folder, whatever the current folder of this program is.
    process_.setWorkingDirectory(QFileInfo(program).absolutePath());
    process_.start(QIODevice::NotOpen);
    // Catches a failure reported during start() itself. A later one sets the same flag and is seen
    // through Failed().
    return !failed_;
  }
  bool IsRunning() const override { return process_.state() != QProcess::NotRunning; }
  bool Failed() const override { return failed_; }

 private:
  QProcess process_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<InstallerProcess> MakeInstallerProcess() { return std::make_unique<QtInstallerProcess>(); }

int RunInstaller(InstallerProcess& process, Clock& clock, const QString& program,
                 const QStringList& arguments) {
  if (!process.Start(program, arguments)) return INSTALLER_FAILED;
  while (process.IsRunning()) {
    if (clock.IsTerminating()) return INSTALLER_TERMINATING;
    clock.Sleep(INSTALLER_POLL_MS);
  }
  // Checked again because the installer may have ended during the same sleep in which this program
  // began to end.
  if (clock.IsTerminating()) return INSTALLER_TERMINATING;
  return process.Failed() ? INSTALLER_FAILED : INSTALLER_ENDED;
}

}  // namespace orvik
