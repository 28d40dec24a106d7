#pragma once
// What the journeys share: the files the program keeps in its settings
// folder, checks that read them without repairing them, the reports the
// mouse receives, and a program restart on the same folder and mouse.
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "bindings/macro_store.h"
#include "models/q48317/core/model_config.h"
#include "models/q48317/core/profile_files.h"
#include "models/q48317/core/trophy.h"
#include "models/q48317/core/write_marker.h"
#include "ui/main/shell_fixture.h"

namespace orvik::test {

using Report = std::array<std::uint8_t, 7>;

// The whole conversation that writes a factory-default profile 1.
inline const std::vector<Report> kDefaultProfileReports{
    {0x05, 0x53, 0x00, 0xFF, 0xA5, 181, 0x00},   // button 0: left button
    {0x05, 0x53, 0x01, 0xFF, 0xA5, 182, 0x00},   // button 1: right button
    {0x05, 0x53, 0x02, 0xFF, 0xA5, 183, 0x00},   // button 2: middle button
    {0x05, 0x53, 0x03, 0xFF, 0xA5, 184, 0x00},   // button 3: back
    {0x05, 0x53, 0x04, 0xFF, 0xA5, 185, 0x00},   // button 4: forward
    {0x05, 0x53, 0x05, 0x00, 0x00, 0x00, 0x00},  // button 5: DPI +
    {0x05, 0x53, 0x06, 0x00, 0x00, 0x00, 0x00},  // button 6: DPI -
    {0x05, 0xB2, 0x00, 0x01, 0x03, 0x03, 0x02},  // DPI level 0
    {0x05, 0xB2, 0x01, 0x08, 0x00, 0x00, 0x04},  // DPI level 1 (profile 0)
    {0x05, 0xB2, 0x02, 0x0F, 0x00, 0x00, 0x06},  // DPI level 2
    {0x05, 0xB2, 0x03, 0x00, 0x0F, 0x00, 0x08},  // DPI level 3
    {0x05, 0x31, 0x08, 0x0C, 0x00, 0x00, 0x00},  // 1000 Hz, right hand
    {0x05, 0xB2, 0x00, 0x01, 0x03, 0x03, 0x02},  // the current level once more
};

inline std::vector<std::filesystem::path> ProfileFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (int n = 0; n < PROFILE_COUNT; ++n) files.push_back(ProfileFilePath(folder, n));
  return files;
}

// Every name the program may keep in its settings folder; anything else there
// (a temporary file left by a write) is a fault.
inline std::vector<std::string> KnownSettingsFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names{"config_main.ini",
                                 "lightSyncData.bin",
                                 "customDefineColor.txt",
                                 MACRO_STORE_FILE_NAME,
                                 ModelConfigPath(folder).filename().string(),
                                 TrophyFilePath(folder).filename().string(),
                                 WRITE_MARKER_FILE_NAME};
  for (const auto& p : ProfileFiles(folder)) names.push_back(p.filename().string());
  return names;
}

// The checks read the bytes and never write, unlike the loaders, which
// repair what they read (journey_files.cpp: the light-sync header cannot
// share a file with the main window's).
bool ValidLightSyncFile(const std::filesystem::path& file);
bool ValidTrophyFile(const std::filesystem::path& file);
bool ValidMacroStoreFile(const std::filesystem::path& file);

inline std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
  return ReadWholeFile(file).value_or(std::vector<std::uint8_t>{});
}

class JourneyFixture : public ShellFixture {
 protected:
  const std::filesystem::path& Folder() const { return config.path(); }

  // The program ends and starts again on the same settings folder, with the
  // simulated mouse as it is (still plugged in, keeping what it was sent).
  bool Restart(StartOptions options = {}) {
    // The ending process's handle on the mouse closes with it (the device
    // objects never give theirs back at the end).
    HidDevice* held = Mouse() ? Mouse()->HidDevice : nullptr;
    EndProgram();
    if (held) bus.CheckIn(held);
    hint = nullptr;  // goes with the window
    form.reset();
    app.reset();
    started = false;
    clock.SetTerminating(false);  // a new process starts with a new clock
    if (!Start(options)) return false;
    Advance(2000);  // the first enumeration finds the mouse
    return true;
  }

  std::vector<Report> CommandsSince(std::size_t from) const {
    const auto& all = mouse.Commands();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
  }

  // Clicks a button of one of the mouse's own pages.
  void ClickMousePage(int page, const char* name) {
    TSkin* skin = Mouse()->Pages[static_cast<std::size_t>(page)]->Skin();
    ASSERT_NE(skin, nullptr);
    skin->FireEvent(name);
  }
  QString MousePageCaption(int page, const char* name) const {
    TSkin* skin = Mouse()->Pages[static_cast<std::size_t>(page)]->Skin();
    const TSkinButton* b = skin ? skin->FindButton(name) : nullptr;
    return b ? b->caption : QString("<no button %1>").arg(name);
  }

  // Any message box the program opens is noted and closed at once (a journey
  // that meets one where none belongs fails instead of waiting for a user).
  void WatchMessageBoxes() {
    boxWatch_ = clock.AddTickHook([this] {
      if (TFormHint* box = hint; box && box->IsShowing()) {
        ++boxesShown;
        box->CloseBox();
      }
    });
  }
  void TearDown() override {
    if (boxWatch_ >= 0) clock.RemoveTickHook(boxWatch_);
    ShellFixture::TearDown();
  }

  int boxesShown = 0;

 private:
  int boxWatch_ = -1;
};

}  // namespace orvik::test
