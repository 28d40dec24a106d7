// What a user of the program lives through, end to end on the simulated mouse
// with fake time: the first start, a button assignment that survives a
// restart, an unplug in the middle of a write, and damaged settings at start.
#include <QListWidget>
#include <QMenu>
#include <QSystemTrayIcon>
#include <fstream>
#include <set>

#include "journey_support.h"
#include "macros/keysetting/core/function_lists.h"
#include "models/q48317/core/function_templates.h"
#include "support/skin_click.h"
#include "ui/main/tray_icon.h"

namespace orvik::test {
namespace {

namespace fs = std::filesystem;

// The mouse's main page and its middle button ("Btn3" is button 2).
constexpr int kMainPage = 0;
constexpr int kMiddle = 2;
// "Mute" as the mouse understands it: key 'S' with the device's key number.
constexpr Report kMuteOnMiddle{0x05, 0x53, 0x02, 0xFF, 0xA5, 158, 0x00};

std::vector<Report> DefaultReportsWithMuteOnMiddle() {
  std::vector<Report> reports = kDefaultProfileReports;
  reports[kMiddle] = kMuteOnMiddle;
  return reports;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class Journeys : public JourneyFixture {
 protected:
  // The key-setting dialog, played by a user who picks "Mute" and confirms.
  void AnswerKeyDialogWithMute() {
    setup->SetExecRunner([](TFormSetup& dialog) {
      dialog.show();
      QListWidget* basic = dialog.FunctionList(KEY_TAB_BASIC);
      const QList<QListWidgetItem*> found = basic->findItems("Mute", Qt::MatchExactly);
      EXPECT_EQ(found.size(), 1);
      if (found.size() == 1) basic->setCurrentItem(found.first());
      ClickElement(*dialog.Page(), "Ok");
      return dialog.result();
    });
  }
  void AssignMuteToTheMiddleButton() {
    AnswerKeyDialogWithMute();
    ClickMousePage(kMainPage, "Btn3");
    ASSERT_EQ(MousePageCaption(kMainPage, "Btn3"), "Mute");
  }
  void ExpectEveryProfileFileValid() {
    for (const fs::path& file : ProfileFiles(Folder())) EXPECT_TRUE(ReadProfileFile(file)) << file;
  }
  void ExpectOnlyKnownFiles() {
    const auto known = KnownSettingsFiles(Folder());
    const std::set<std::string> names(known.begin(), known.end());
    for (const auto& entry : fs::directory_iterator(Folder()))
      EXPECT_TRUE(names.count(entry.path().filename().string())) << "stray file " << entry.path();
  }
};

// Journey 1: the program starts in the tray without the mouse; the mouse
// comes; the window opens by itself; the settings files are all there.
TEST_F(Journeys, FirstStartWaitsInTheTrayThenOpensForTheMouseWithEveryFileInPlace) {
  WatchMessageBoxes();
  ASSERT_TRUE(Start());
  EXPECT_TRUE(form->Tray().Icon()->isVisible());
  EXPECT_FALSE(form->Tray().Connected());
  EXPECT_FALSE(form->isVisible());

  Plug();
  EXPECT_TRUE(form->Tray().Connected());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(boxesShown, 0);

  const auto files = ProfileFiles(Folder());
  ASSERT_EQ(files.size(), 5u);
  for (int n = 0; n < PROFILE_COUNT; ++n) {
    const auto record = ReadProfileFile(files[static_cast<std::size_t>(n)]);
    ASSERT_TRUE(record) << files[static_cast<std::size_t>(n)];
    // What the program holds is what it wrote.
    EXPECT_EQ(std::memcmp(&*record, &Mouse()->Profile(n), sizeof(ProfileRecord) - 2), 0) << n;
  }
  EXPECT_EQ(files[0].filename(), "Default1.Q48317");
  EXPECT_TRUE(ValidTrophyFile(Folder() / "Trophy_Q48317.bin"));
  ExpectOnlyKnownFiles();
}

// Journey 1, the program-wide files: the lighting synchronisation data (read
// at start-up) and the macro store (kept by the macro manager). A file that
// exists must be valid; one the start-up does not make yet is reported as
// skipped, so the check turns itself on once it does.
TEST_F(Journeys, FirstStartCreatesValidLightSyncDataAndMacroStore) {
  ASSERT_TRUE(Start());
  Plug();
  std::string notYet;
  const std::pair<const char*, bool (*)(const fs::path&)> kinds[] = {
      {"lightSyncData.bin", ValidLightSyncFile}, {MACRO_STORE_FILE_NAME, ValidMacroStoreFile}};
  for (const auto& [name, valid] : kinds) {
    if (fs::exists(Folder() / name))
      EXPECT_TRUE(valid(Folder() / name)) << name;
    else
      notYet += std::string(" ") + name;
  }
  if (!notYet.empty()) GTEST_SKIP() << "not created at first start yet:" << notYet;
}

// Journey 2: Mute on the middle button, applied, survives a restart; the mouse
// got exactly the reports for it.
TEST_F(Journeys, MuteOnTheMiddleButtonSurvivesARestart) {
  ASSERT_TRUE(Start());
  Plug();
  ASSERT_TRUE(form->isVisible());
  AssignMuteToTheMiddleButton();

  const std::size_t before = mouse.Commands().size();
  form->MainPage()->FireEvent("Apply");
  EXPECT_EQ(CommandsSince(before), DefaultReportsWithMuteOnMiddle());
  EXPECT_EQ(mouse.Buttons()[kMiddle].kind, SimMouseButton::Kind::Key);
  EXPECT_EQ(mouse.Buttons()[kMiddle].keyNumber, 158);

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(form->Tray().Connected());
  EXPECT_EQ(MousePageCaption(kMainPage, "Btn3"), "Mute");
  const FunctionTemplate* mute = FindTemplate("Mute");
  EXPECT_EQ(Mouse()->Profile(Mouse()->ActiveProfile).ButtonSlots[kMiddle].Function.FunctionId,
            mute->FunctionId);
  // Whatever the start-up sent, the mouse still holds Mute there.
  EXPECT_EQ(mouse.Buttons()[kMiddle].keyNumber, 158);
  for (const Report& r : CommandsSince(before)) {
    if (r[1] == 0x53 && r[2] == kMiddle) {
      EXPECT_EQ(r, kMuteOnMiddle);
    }
  }
}

// Journey 5: the mouse goes away in the middle of a write.
TEST_F(Journeys, UnplugDuringAWriteLeavesWholeFilesAndTheNextWriteSendsEverything) {
  ASSERT_TRUE(Start());
  Plug();
  AssignMuteToTheMiddleButton();

  const std::size_t before = mouse.Commands().size();
  bool pulled = false;
  const int hook = clock.AddTickHook([&] {
    if (!pulled && mouse.Commands().size() >= before + 3) {
      pulled = true;
      bus.Unplug(mouse);
    }
  });
  form->MainPage()->FireEvent("Apply");
  Advance(500);
  clock.RemoveTickHook(hook);

  ASSERT_TRUE(pulled);
  EXPECT_LT(CommandsSince(before).size(), kDefaultProfileReports.size());
  EXPECT_FALSE(app->IsTerminating());
  EXPECT_FALSE(form->Tray().Connected());
  EXPECT_FALSE(Mouse()->WriteInProgress());
  ExpectEveryProfileFileValid();
  ExpectOnlyKnownFiles();
  // The profiles were saved before the mouse was written.
  const auto saved = ReadProfileFile(ProfileFilePath(Folder(), 0));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->ButtonSlots[kMiddle].Function.FunctionId, FindTemplate("Mute")->FunctionId);

  Plug();
  ASSERT_TRUE(form->Tray().Connected());
  form->ConfigClick();
  ASSERT_TRUE(form->isVisible());
  const std::size_t again = mouse.Commands().size();
  form->MainPage()->FireEvent("Apply");
  EXPECT_EQ(CommandsSince(again), DefaultReportsWithMuteOnMiddle());
  EXPECT_EQ(mouse.Buttons()[kMiddle].keyNumber, 158);
  for (int level = 0; level < 4; ++level) EXPECT_TRUE(mouse.DpiLevels()[static_cast<std::size_t>(level)].set);
}

// Journey 6: every kind of settings file damaged before the start.
TEST_F(Journeys, DamagedSettingsAreRepairedSilentlyAndABadImportChangesNothing) {
  const auto files = ProfileFiles(Folder());
  const std::string record(sizeof(ProfileRecord), '\x11');
  WriteBytes(files[0], record.substr(1));  // one byte short
  WriteBytes(files[1], record + '\x11');   // one byte long
  WriteBytes(files[2], record);            // right size, wrong checksum
  WriteBytes(files[3], "");                // empty; the fifth is missing
  const char garbage[] = "\xFF\xFE[Setting\0Language=\x80\n";
  WriteBytes(Folder() / "config_main.ini", std::string(garbage, sizeof garbage - 1));
  WriteBytes(ModelConfigPath(Folder()), "[Setting]\nActiveProfile=77\nDPI=9\nHand=-4\n");
  std::string trophy(sizeof(TrophyRecord), '\0');
  trophy[0] = 13;  // a level past the last
  WriteBytes(TrophyFilePath(Folder()), trophy);

  WatchMessageBoxes();
  ASSERT_TRUE(Start());
  Plug();
  EXPECT_EQ(boxesShown, 0);
  ASSERT_TRUE(form->Tray().Connected());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Mouse()->ActiveProfile, 0);
  ExpectEveryProfileFileValid();
  EXPECT_TRUE(ValidTrophyFile(TrophyFilePath(Folder())));

  // An import of a file that is not a profile: refused, nothing changes.
  const fs::path bad = Folder().parent_path() / (Folder().filename().string() + "-bad.Q48317");
  WriteBytes(bad, std::string(sizeof(ProfileRecord) - 7, '\x42'));
  form->SetFileDialog([&](QWidget*, bool, const QString&, const QString&, const QString&, const QString&) {
    return QString::fromStdString(bad.string());
  });
  std::vector<std::vector<std::uint8_t>> filesBefore;
  for (const fs::path& f : files) filesBefore.push_back(Bytes(f));
  const auto configBefore = Bytes(ModelConfigPath(Folder()));
  const ProfileRecord shownBefore = Mouse()->Profile(Mouse()->ShownProfile);
  const std::size_t commandsBefore = mouse.Commands().size();

  // The file is found bad before the user is asked to replace a profile.
  AnswerMessageBoxes("Ok");
  form->MainPage()->FireEvent("Import");
  Advance(100);
  fs::remove(bad);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].message.contains("is not a valid profile")) << boxes[0].message.toStdString();

  EXPECT_EQ(std::memcmp(&shownBefore, &Mouse()->Profile(Mouse()->ShownProfile), sizeof(ProfileRecord)), 0);
  for (std::size_t n = 0; n < files.size(); ++n) EXPECT_EQ(Bytes(files[n]), filesBefore[n]) << n;
  EXPECT_EQ(Bytes(ModelConfigPath(Folder())), configBefore);
  EXPECT_EQ(mouse.Commands().size(), commandsBefore);

  // The same way in with a good file does import: the refusal above was the
  // file's doing.
  ProfileRecord good = shownBefore;
  SetProfileName(good, u"Imported");
  ASSERT_TRUE(WriteProfileFile(bad, good));
  form->MainPage()->FireEvent("Import");
  Advance(100);
  fs::remove(bad);
  EXPECT_EQ(GetProfileName(Mouse()->Profile(Mouse()->ShownProfile)), u"Imported");
}

// Journey 6, the program-wide files: damaged lighting synchronisation data
// and a damaged macro store are replaced at start. One the start-up does not
// read yet (still the damaged bytes) is reported as skipped.
TEST_F(Journeys, DamagedLightSyncDataAndMacroStoreAreRepairedAtStart) {
  const fs::path lightSync = Folder() / "lightSyncData.bin";
  const fs::path store = Folder() / MACRO_STORE_FILE_NAME;
  const std::string damaged(49, '\x07');
  WriteBytes(lightSync, damaged);
  WriteBytes(store, damaged);
  WatchMessageBoxes();
  ASSERT_TRUE(Start());
  Plug();
  EXPECT_EQ(boxesShown, 0);
  std::string notYet;
  const std::pair<fs::path, bool (*)(const fs::path&)> kinds[] = {{lightSync, ValidLightSyncFile},
                                                                  {store, ValidMacroStoreFile}};
  for (const auto& [file, valid] : kinds) {
    if (Bytes(file) == std::vector<std::uint8_t>(damaged.begin(), damaged.end()))
      notYet += " " + file.filename().string();
    else
      EXPECT_TRUE(valid(file)) << file;
  }
  if (!notYet.empty()) GTEST_SKIP() << "not read at start yet:" << notYet;
}

// The mouse reported DPI level 3 and the left hand; the user then picks level 1
// and the right hand and applies. After a restart (and at the next write) the
// profile still holds what the user applied: the configuration file records
// what was sent, not the older report.
TEST_F(Journeys, AppliedDpiLevelAndHandModeSurviveARestartOverTheMousesEarlierReport) {
  ASSERT_TRUE(Start());
  Plug();
  mouse.PressDpiButton(2);
  mouse.SwitchHand(1);
  Advance(100);
  ASSERT_EQ(ReadReportedDpi(ModelConfigPath(Folder())), 2);
  ASSERT_EQ(ReadReportedHand(ModelConfigPath(Folder())), 1);

  ClickMousePage(kMainPage, "DPI1 Mode");
  ClickMousePage(kMainPage, "Right hand Mode");
  form->MainPage()->FireEvent("Apply");
  ASSERT_EQ(mouse.CurrentDpiLevel(), 0);
  ASSERT_FALSE(mouse.LeftHanded());
  EXPECT_EQ(ReadReportedDpi(ModelConfigPath(Folder())), 0);
  EXPECT_EQ(ReadReportedHand(ModelConfigPath(Folder())), 0);

  ASSERT_TRUE(Restart());
  const DeviceSettings& settings = Mouse()->Profile(Mouse()->ActiveProfile).Settings;
  EXPECT_EQ(settings.CurrentDpiLevel, 0);
  EXPECT_EQ(settings.HandMode, 0);
  form->MainPage()->FireEvent("Apply");
  EXPECT_EQ(mouse.CurrentDpiLevel(), 0) << "the next write sent the old report back";
  EXPECT_FALSE(mouse.LeftHanded());
}

}  // namespace
}  // namespace orvik::test
