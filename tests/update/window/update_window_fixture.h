#pragma once
// The update window under test: fake clock, simulated bus with test devices,
// a host with plain fields, a recording installer, the default skin from the
// build folder and a private config folder.
#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/sim/fake_clock.h"
#include "platform/sim/recording_shell_actions.h"
#include "platform/sim/sim_hid_bus.h"
#include "skin/skin.h"
#include "support/temp_dir.h"
#include "text/core/current_language.h"
#include "text/language_font.h"
#include "update/window/form_update.h"
#include "update/window/installer_process.h"
#include "update/window/update_window_host.h"

namespace orvik::test {

class FakeUpdateHost final : public UpdateWindowHost {
 public:
  // The pointers are not owned; the test must keep the devices alive while the window can still
  // ask for them.
  std::vector<TClassDevice*> devices;
  TClassDevice* shown = nullptr;
  bool demo = false;
  bool beta = false;
  BootloaderSession* session = nullptr;
  // One entry per call, in order, so a test can check that a disable is followed by an enable.
  std::vector<bool> mainEnabled;

  std::vector<TClassDevice*> UpdateDevices() override { return devices; }
  TClassDevice* ShownUpdateDevice() override { return shown; }
  bool DemoMode() const override { return demo; }
  bool BetaUpdates() const override { return beta; }
  QWidget* AnchorWindow() override { return nullptr; }
  BootloaderSession* Bootloaders() override { return session; }
  void SetMainWindowEnabled(bool enabled) override { mainEnabled.push_back(enabled); }
};

// Records what would be started; the "installer" ends at once.
class RecordingInstaller final : public InstallerProcess {
 public:
  struct Start {
    QString program;
    QStringList arguments;
  };
  std::vector<Start> starts;
  bool canStart = true;

  bool Start(const QString& program, const QStringList& arguments) override {
    // A refused start is not recorded, so starts holds just the calls that returned true. Clear
    // canStart to play a program that does not start.
    if (program.isEmpty() || !canStart) return false;
    starts.push_back({program, arguments});
    return true;
  }
  // With Failed() also false, a started installer looks finished and successful the first time it
  // is asked about.
  bool IsRunning() const override { return false; }
  bool Failed() const override { return false; }
};

class UpdateWindowTest : public ::testing::Test {
 protected:
  UpdateWindowTest() {
    CurrentLanguage().SetLanguageSetting(0);
    CurrentLanguage().SelectLanguageTable();
    seams.shell = &shell;
    seams.installer = &installer;
    seams.folderDialog = [this] { return downloadFolder.qPath(); };
    seams.confirmInstall = [this](const QString& text) {
      confirmTexts << text;
      return confirmAnswer;
    };
  }

  // config_main.ini with the update settings.
  void WriteSettings(const QString& server, const QString& installerProgram = QString()) {
    std::ofstream(config.path() / "config_main.ini")
        << "[Setting]\nLanguage=0\n[Update]\nServer=" << server.toStdString()
        << "\nInstaller=" << installerProgram.toStdString() << "\n";
  }

  TFormUpdate& Window() {
    if (!window)
      window = std::make_unique<TFormUpdate>(QStringLiteral(ORVIK_BUILD_DIR "/skins/"), config.path(), clock,
                                             host, seams);
    return *window;
  }

  static QString CaptionOf(const TSkin* page, const char* name) {
    // A null page or an unknown name gives a marker text, so the comparison fails readably instead
    // of crashing.
    const TSkinButton* b = page ? page->FindButton(name) : nullptr;
    return b ? b->caption : QStringLiteral("<missing>");
  }
  static SkinColor ColorOf(const TSkin* page, const char* name) {
    const TSkinButton* b = page ? page->FindButton(name) : nullptr;
    // 0xDEAD marks a missing button.
    return b ? b->fonts[kFontNormal].color : 0xDEADu;
  }
  QString State() { return CaptionOf(Window().LocalPage(), "Caption State"); }

  FakeClock clock;
  SimHidBus bus{clock};
  FakeUpdateHost host;
  RecordingShellActions shell;
  RecordingInstaller installer;
  QStringList confirmTexts;
  int confirmAnswer = MESSAGE_OK;
  TempDir config;
  TempDir downloadFolder;
  UpdateWindowSeams seams;
  // Declared last so that it is destroyed first, while the clock, host, fakes and folders it uses
  // still exist.
  std::unique_ptr<TFormUpdate> window;
};

}  // namespace orvik::test
