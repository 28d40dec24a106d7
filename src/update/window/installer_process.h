#pragma once
// Seam: starting the program that installs a downloaded installer and
// watching it until it ends. The program is started directly (never through
// a shell), with an argument list, so nothing in a path is interpreted.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace orvik {

class Clock;

class InstallerProcess {
 public:
  virtual ~InstallerProcess() = default;
  // Asks for the program to be started; false when it cannot be.
  virtual bool Start(const QString& program, const QStringList& arguments) = 0;
  // True while it is starting or running.
  virtual bool IsRunning() const = 0;
  // True when it failed to start or could not be watched to its end.
  virtual bool Failed() const = 0;
};

// The production seam (QProcess).
std::unique_ptr<InstallerProcess> MakeInstallerProcess();

// Results of RunInstaller.
inline constexpr int INSTALLER_ENDED = 1;
inline constexpr int INSTALLER_TERMINATING = 0;
inline constexpr int INSTALLER_FAILED = -1;

inline constexpr std::uint32_t INSTALLER_POLL_MS = 100;

// Starts the installer and waits for it, looking every 100 ms and handling
// events meanwhile: INSTALLER_ENDED when it ended, INSTALLER_FAILED when
// starting or watching it failed, INSTALLER_TERMINATING when the program is
// ending (the installer is left running).
int RunInstaller(InstallerProcess& process, Clock& clock, const QString& program,
                 const QStringList& arguments);

}  // namespace orvik
