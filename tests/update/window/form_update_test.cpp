// The update window: the local page with its blinking hint, the online rows
// and their ticks, and downloads from a loopback server (paths, sizes, what
// is started and what never is).
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "../../update/bootloader/bootloader_fixture.h"
#include "loopback_http_server.h"
#include "models/q48317/class_device_q48317.h"
#include "platform/sim/recording_pointer_settings.h"
#include "platform/sim/simulated_device.h"
#include "update/bootloader_session.h"
#include "update/bootloader_status.h"
#include "update_window_fixture.h"

namespace orvik {
namespace {

constexpr char kPath[] = "/download1707/Pentar/Lumo/Q17-ZB4-RRM/";
constexpr char kInstaller[] = "KRV-330 Gaming Mouse 1.0.3.0 Setup.exe";
// The same path as kPath followed by kInstaller, with each space written as %20, as it appears in
// the request. It has to be changed together with those two.
constexpr char kInstallerUrlPath[] =
    "/download1707/Pentar/Lumo/Q17-ZB4-RRM/KRV-330%20Gaming%20Mouse%201.0.3.0%20Setup.exe";
constexpr char kFirmware[] = "TESTFW_V0103_S1234.hex";

// The values step by 7 and wrap at 256, so the pattern repeats only after 256 bytes and a lost or
// shifted piece shows up in a comparison. It also holds bytes that text handling would alter: the
// second one is 10, a line feed.
QByteArray Bytes(int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  return bytes;
}

// A file that cannot be opened gives a marker text instead of an empty array, so a missing file
// cannot pass for an empty one.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

using UpdateWindowLocalTest = test::UpdateWindowTest;

class UpdateWindowOnlineTest : public test::UpdateWindowTest {
 protected:
  // The body runs after `device` has been constructed, so the host can take its address. The
  // fixture keeps ownership.
  UpdateWindowOnlineTest() {
    host.devices = {&device};
    host.shown = &device;
  }
  // What a version check would have found: the installer and the device's firmware.
  void OfferBoth() {
    // Tests call this before Open, which builds the rows from these values. It also clears both
    // skip flags, so a loop can call it again for a fresh round with every row ticked.
    SoftwareOffer& offer = Window().Offer();
    offer.available = true;
    offer.excluded = false;
    offer.installerFileName = kInstaller;
    // The notes are one flat list: a file name in brackets, a language tag, then the text for that
    // file. Each row looks up its own file name, so "Faster start" ends up under the installer and
    // "Battery fix" under the firmware.
    offer.releaseNotes = {std::string("[") + kInstaller + "]", "<EN>", "Faster start",
                          "[" + std::string(kFirmware) + "]",  "<EN>", "Battery fix"};
    device.OnlineFirmwareAvailable = true;
    device.OnlineFirmwareSkipped = false;
    device.OnlineFirmwareFile = kFirmware;
    device.OnlineFirmwareVersion = 0x0103;
  }
  // `row` counts from 0 while the button names count from 1, so Untick(0) acts on DeviceSel1. The
  // tick is changed before the event fires, so that the handler finds the new state.
  void Untick(int row) {
    const QString name = QStringLiteral("DeviceSel%1").arg(row + 1);
    Window().OnlinePage()->SetChecked(name, false);
    Window().OnlinePage()->FireEvent(name);
  }

  // The two numbers must match those of the simulated device that the close test puts on the bus,
  // or the model would not find it there.
  test::BootloaderTestModel device{clock, bus, test::TestApplicationRequirement(0x1234, 0x5678), 1};
  test::LoopbackHttpServer server;
};

TEST_F(UpdateWindowLocalTest, NothingOnlineOpensTheLocalPageWithoutAPowerWarning) {
  ASSERT_TRUE(Window().Open(true));
  EXPECT_EQ(Window().Mode(), UpdateMode::Local);
  TSkin* page = Window().LocalPage();
  EXPECT_EQ(Window().ShownPage(), page);
  EXPECT_EQ(CaptionOf(page, "Caption Title"), GetQText(209));
  // Nothing is being written: "Do not power off" would only alarm.
  EXPECT_TRUE(CaptionOf(page, "Caption Hint").isEmpty());
  EXPECT_TRUE(page->IsEnabled("Close"));
  EXPECT_TRUE(page->IsEnabled("Borwse"));
  EXPECT_TRUE(Window().FileEdit()->text().isEmpty());
  // Freed pages stop the window's timers with them.
  Window().FreePages();
  clock.Advance(2000);
  EXPECT_EQ(Window().LocalPage(), nullptr);
}

TEST_F(UpdateWindowLocalTest, MissingSkinDoesNotOpen) {
  window =
      std::make_unique<TFormUpdate>(QStringLiteral("/nonexistent/skins/"), config.path(), clock, host, seams);
  EXPECT_FALSE(window->Open(true));
  EXPECT_EQ(window->OnlinePage(), nullptr);
  EXPECT_EQ(window->LocalPage(), nullptr);
}

TEST_F(UpdateWindowOnlineTest, RowsShowTheOfferAndUntickingEveryRowDisablesUpdateAndDownload) {
  OfferBoth();
  ASSERT_TRUE(Window().Open(false));
  ASSERT_EQ(Window().Mode(), UpdateMode::Online);
  TSkin* page = Window().OnlinePage();
  EXPECT_EQ(CaptionOf(page, "Caption Title"), GetQText(215));
  EXPECT_EQ(CaptionOf(page, "DeviceSel1"), QString(kInstaller) + "\nFaster start");
  // The row joins the model's name, its file kind, the version 0x0103 written as 1.03, and the
  // note found under its file name. It is the second row because the installer takes the first.
  EXPECT_EQ(CaptionOf(page, "DeviceSel2"), "Test Device(Hex file, V: 1.03)\nBattery fix");
  EXPECT_TRUE(page->FindButton("DeviceSel2")->visible);
  for (int row = 3; row <= 8; ++row)
    EXPECT_FALSE(page->FindButton(QStringLiteral("DeviceSel%1").arg(row))->visible) << row;

  const QStringList actions{"Update", "Download"};
  for (const QString& action : actions) EXPECT_TRUE(page->IsEnabled(action)) << action.toStdString();
  // One ticked row is enough to keep both buttons enabled. They go grey only when the second row
  // is unticked as well.
  Untick(0);
  EXPECT_TRUE(Window().Offer().excluded);
  for (const QString& action : actions) EXPECT_TRUE(page->IsEnabled(action)) << action.toStdString();
  Untick(1);
  EXPECT_TRUE(device.OnlineFirmwareSkipped);
  for (const QString& action : actions) EXPECT_FALSE(page->IsEnabled(action)) << action.toStdString();

  // With nothing ticked the buttons do nothing even when clicked.
  WriteSettings(server.Address());
  page->FireEvent("Update");
  page->FireEvent("Download");
  // The settings name a running server, so the empty list comes from the missing ticks and not
  // from a missing address.
  EXPECT_TRUE(server.RequestedPaths().isEmpty());
  EXPECT_TRUE(confirmTexts.isEmpty());

  page->SetChecked("DeviceSel2", true);
  page->FireEvent("DeviceSel2");
  EXPECT_FALSE(device.OnlineFirmwareSkipped);
  for (const QString& action : actions) EXPECT_TRUE(page->IsEnabled(action)) << action.toStdString();
}

TEST_F(UpdateWindowOnlineTest, DownloadOnlyFetchesEveryTickedFileIntoTheFolderAndStartsNothing) {
  ASSERT_TRUE(server.IsListening());
  WriteSettings(server.Address(), "/usr/bin/false");
  const QByteArray installerBytes = Bytes(30000);
  const QByteArray firmwareBytes = ":00000001FF\r\n";
  server.Put(kInstallerUrlPath, {installerBytes});
  server.Put(QString(kPath) + kFirmware, {firmwareBytes});
  OfferBoth();
  ASSERT_TRUE(Window().Open(false));
  Window().OnlinePage()->FireEvent("Download");

  EXPECT_EQ(server.RequestedPaths(), QStringList({kInstallerUrlPath, QString(kPath) + kFirmware}));
  EXPECT_EQ(ReadAll(downloadFolder.filePath(kInstaller)), installerBytes);
  EXPECT_EQ(ReadAll(downloadFolder.filePath(kFirmware)), firmwareBytes);
  EXPECT_EQ(State(), GetQText(235));
  EXPECT_EQ(Window().Mode(), UpdateMode::Progress);
  EXPECT_EQ(CaptionOf(Window().LocalPage(), "Caption Title"), GetQText(210));
  EXPECT_EQ(Window().LocalPage()->FindButton("ProgressBar")->progressValue, 100);
  EXPECT_EQ(QDir::cleanPath(Window().FileEdit()->text()), QDir::cleanPath(downloadFolder.qPath()));
  EXPECT_TRUE(Window().LocalPage()->IsEnabled("Close"));
  EXPECT_TRUE(Window().LocalPage()->IsEnabled("Borwse"));
  EXPECT_TRUE(installer.starts.empty());
  EXPECT_TRUE(confirmTexts.isEmpty());
  EXPECT_TRUE(device.FirmwareLines.empty());
  EXPECT_TRUE(host.mainEnabled.empty());  // no firmware was written

  // In online mode "Borwse" opens the folder the files went to.
  Window().LocalPage()->FireEvent("Borwse");
  ASSERT_EQ(shell.actions.size(), 1u);
  EXPECT_EQ(shell.actions[0].What, RecordingShellActions::Action::Kind::Open);
}

TEST_F(UpdateWindowOnlineTest, BetaUpdatesLookInTheBetaFolder) {
  ASSERT_TRUE(server.IsListening());
  WriteSettings(server.Address());
  // The server keeps its list of requests across both rounds, which is why the checks below look
  // at the last entry only.
  for (const bool beta : {false, true}) {
    host.beta = beta;
    const QString path = QString(kPath) + (beta ? "Beta/" : "") + kFirmware;
    server.Put(path, {":00000001FF\n"});
    OfferBoth();
    Window().Offer().available = false;  // the firmware row only
    ASSERT_TRUE(Window().Open(false));
    EXPECT_EQ(Window().DownloadUrl(kFirmware), server.Address() + path);
    Window().OnlinePage()->FireEvent("Download");
    ASSERT_FALSE(server.RequestedPaths().isEmpty());
    EXPECT_EQ(server.RequestedPaths().back(), path) << beta;
    EXPECT_EQ(server.RequestedPaths().back().contains("/Beta/"), beta);
    EXPECT_EQ(State(), GetQText(235)) << beta;
    Window().FreePages();
  }
}

TEST_F(UpdateWindowOnlineTest, AWrongSizeIsRefusedAndLeavesNoFile) {
  ASSERT_TRUE(server.IsListening());
  WriteSettings(server.Address(), "/opt/installer");
  const QByteArray bytes = Bytes(20000);
  const struct {
    const char* what;
    qint64 announced;   // Content-Length the server sends
    qint64 listedSize;  // size the version list expects
  } cases[] = {
      {"list expects more", -1, 20001},
      {"list expects less", -1, 19999},
      {"server announces more than it sends", 30000, -1},
  };
  for (const auto& c : cases) {
    server.Put(kInstallerUrlPath, {bytes, c.announced});
    OfferBoth();
    device.OnlineFirmwareAvailable = false;  // the installer row only
    Window().Offer().installerSize = c.listedSize;
    ASSERT_TRUE(Window().Open(false));
    Window().OnlinePage()->FireEvent("Update");
    EXPECT_EQ(State(), GetQText(234)) << c.what;
    EXPECT_TRUE(Window().LocalPage()->IsEnabled("Close")) << c.what;
    EXPECT_TRUE(installer.starts.empty()) << c.what;
    Window().FreePages();
    // A refused download-only run leaves nothing in the folder either.
    ASSERT_TRUE(Window().Open(false));
    Window().OnlinePage()->FireEvent("Download");
    EXPECT_EQ(State(), GetQText(234)) << c.what;
    EXPECT_TRUE(QDir(downloadFolder.qPath()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.what;
    Window().FreePages();
  }
  EXPECT_EQ(server.RequestedPaths().size(), 6);
}

TEST_F(UpdateWindowOnlineTest, UpdateAsksFirstAndHandsTheInstallerToTheConfiguredProgram) {
  ASSERT_TRUE(server.IsListening());
  WriteSettings(server.Address(), "/opt/orvik/install");
  const QByteArray bytes = Bytes(25000);
  server.Put(kInstallerUrlPath, {bytes});
  OfferBoth();
  device.OnlineFirmwareAvailable = false;
  // The listed size agrees with what the server sends, so the size check lets the file through and
  // the run gets as far as the installer.
  Window().Offer().installerSize = bytes.size();

  // A "no" fetches nothing.
  confirmAnswer = MESSAGE_CANCEL;
  ASSERT_TRUE(Window().Open(false));
  Window().OnlinePage()->FireEvent("Update");
  EXPECT_EQ(confirmTexts, QStringList{GetQText(219)});
  EXPECT_TRUE(server.RequestedPaths().isEmpty());
  EXPECT_TRUE(installer.starts.empty());
  Window().FreePages();

  confirmAnswer = MESSAGE_OK;
  ASSERT_TRUE(Window().Open(false));
  Window().OnlinePage()->FireEvent("Update");
  // A single entry, although this is the second run: the declined one above did not reach the
  // server.
  EXPECT_EQ(server.RequestedPaths(), QStringList{kInstallerUrlPath});
  ASSERT_EQ(installer.starts.size(), 1u);
  EXPECT_EQ(installer.starts[0].program, "/opt/orvik/install");
  const QString downloaded = Window().InstallerPath();
  // The downloaded file is the first argument, because the configured program is what runs and the
  // installer is only handed to it.
  EXPECT_EQ(installer.starts[0].arguments, QStringList({downloaded, "/SILENT", "/NOCANCEL"}));
  EXPECT_TRUE(downloaded.endsWith(QString("/") + kInstaller));
  // The file must still be complete on disk at this point, since the program that was started
  // reads it after the window has moved on.
  EXPECT_EQ(ReadAll(downloaded), bytes);
  EXPECT_EQ(State(), GetQText(237));
}

TEST_F(UpdateWindowOnlineTest, WithoutInstallerProgramSetupFailsToStart) {
  ASSERT_TRUE(server.IsListening());
  WriteSettings(server.Address());
  server.Put(kInstallerUrlPath, {Bytes(100)});
  OfferBoth();
  device.OnlineFirmwareAvailable = false;
  ASSERT_TRUE(Window().Open(false));
  Window().OnlinePage()->FireEvent("Update");
  // The missing program is noticed only after the download, so the file is still requested once
  // and the state text differs from that of a failed download.
  EXPECT_EQ(server.RequestedPaths().size(), 1);
  EXPECT_TRUE(installer.starts.empty());
  EXPECT_EQ(State(), GetQText(238));
}

TEST_F(UpdateWindowOnlineTest, WithoutServerNothingIsFetched) {
  ASSERT_TRUE(server.IsListening());
  // No address at all, a local file address and an FTP address all end like a failed download. The
  // installer program is set, so the server setting is the only thing that can stop the run.
  for (const QString& setting : {QString(), QString("file:///tmp"), QString("ftp://127.0.0.1")}) {
    WriteSettings(setting, "/opt/orvik/install");
    OfferBoth();
    ASSERT_TRUE(Window().Open(false));
    Window().OnlinePage()->FireEvent("Update");
    EXPECT_EQ(State(), GetQText(234)) << setting.toStdString();
    Window().FreePages();
  }
  EXPECT_TRUE(server.RequestedPaths().isEmpty());
  EXPECT_TRUE(installer.starts.empty());
}

TEST_F(UpdateWindowOnlineTest, DownloadedFirmwareGoesStraightToTheFirmwareCheck) {
  ASSERT_TRUE(server.IsListening());
  WriteSettings(server.Address(), "/opt/orvik/install");
  server.Put(QString(kPath) + kFirmware, {":00000001FF\r\n"});  // not this model's firmware
  std::vector<FirmwareMessage> messages;
  // While the download runs "Do not power off" blinks red (0x0000FF) and
  // white, changing every 500 ms.
  std::vector<std::pair<QString, SkinColor>> hints;
  seams.firmwareMessage = [&](const FirmwareMessage& m) {
    messages.push_back(m);
    TSkin* page = Window().LocalPage();
    for (std::uint32_t advance : {0u, 500u, 500u, 500u}) {
      clock.Advance(advance);
      hints.emplace_back(CaptionOf(page, "Caption Hint"), ColorOf(page, "Caption Hint"));
    }
    return MESSAGE_OK;
  };
  BootloaderSession session(clock, bus);
  host.session = &session;
  OfferBoth();
  Window().Offer().available = false;  // the firmware row only
  ASSERT_TRUE(Window().Open(false));
  Window().OnlinePage()->FireEvent("Update");
  ASSERT_EQ(hints.size(), 4u);
  for (std::size_t i = 0; i < hints.size(); ++i) {
    EXPECT_EQ(hints[i].first, GetQText(218)) << i;
    EXPECT_TRUE(hints[i].second == UPDATE_HINT_RED || hints[i].second == UPDATE_HINT_WHITE) << i;
    if (i > 0) {
      EXPECT_NE(hints[i].second, hints[i - 1].second) << "a blink every 500 ms, at " << i;
    }
  }
  EXPECT_TRUE(CaptionOf(Window().LocalPage(), "Caption Hint").isEmpty()) << "done: the warning goes";

  EXPECT_TRUE(confirmTexts.isEmpty());  // only the installer is asked about
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].messageRow, ROW_FIRMWARE_ERROR);
  EXPECT_EQ(messages[0].title, u"Test Device");
  EXPECT_EQ(CaptionOf(Window().LocalPage(), "Caption Download FileName"),
            "Test Device(Hex file, V: 1.03)\nBattery fix");
  EXPECT_TRUE(device.FirmwareLines.empty());
  EXPECT_TRUE(installer.starts.empty());
  EXPECT_TRUE(QDir(downloadFolder.qPath()).entryList(QDir::Files).isEmpty());
}

TEST_F(UpdateWindowOnlineTest, LocalBrowseRunsTheFirmwareRequestOnTheLocalPage) {
  std::vector<FirmwareMessage> messages;
  seams.firmwareMessage = [&](const FirmwareMessage& m) {
    messages.push_back(m);
    return MESSAGE_OK;
  };
  int dialogs = 0;
  // Only the path is made up here and no file is written, so the request runs through the dialog
  // and then fails when it reads the file.
  const QString file = downloadFolder.filePath("TESTFW_V0102_S0000.hex");
  seams.firmwareDialog = [&](const FirmwareDialogOptions& options) {
    ++dialogs;
    EXPECT_EQ(options.defaultSuffix, "HEX");
    return file;
  };
  BootloaderSession session(clock, bus);
  host.session = &session;
  ASSERT_TRUE(Window().Open(true));
  ASSERT_EQ(Window().Mode(), UpdateMode::Local);
  Window().LocalPage()->FireEvent("Borwse");
  EXPECT_EQ(dialogs, 1);
  // The chosen path is shown even though the file is then refused.
  EXPECT_EQ(Window().FileEdit()->text(), file);
  ASSERT_EQ(messages.size(), 1u);  // the file does not exist: "Firmware error!"
  EXPECT_EQ(messages[0].messageRow, ROW_FIRMWARE_ERROR);
  // Both buttons must be usable again after the failure, so that the user can pick another file or
  // leave.
  EXPECT_TRUE(Window().LocalPage()->IsEnabled("Close"));
  EXPECT_TRUE(Window().LocalPage()->IsEnabled("Borwse"));
}

TEST_F(UpdateWindowOnlineTest, CloseGoesToTheLocalPageOnlyFromTheTrayWithTheDeviceOpen) {
  // The ids equal those given to `device`, so RefreshConnection finds this one and opens it.
  // Without an open device the first Close would not lead to the local page.
  bus.Add(std::make_unique<SimulatedDevice>(test::TestApplicationInfo(0x1234, 0x5678)));
  ASSERT_EQ(device.RefreshConnection(), 1);
  ASSERT_TRUE(device.IsOpen());
  OfferBoth();
  ASSERT_TRUE(Window().Open(false));  // the tray's "Check Update"
  ASSERT_EQ(Window().Mode(), UpdateMode::Online);
  // The first Close only leaves online mode and keeps the window visible; the second one, now in
  // local mode, hides it.
  Window().LocalPage()->FireEvent("Close");
  EXPECT_EQ(Window().Mode(), UpdateMode::Local);
  EXPECT_FALSE(Window().OnlineMode());
  EXPECT_EQ(CaptionOf(Window().LocalPage(), "Caption Title"), GetQText(209));
  EXPECT_TRUE(Window().isVisible());
  Window().LocalPage()->FireEvent("Close");  // now it closes
  EXPECT_FALSE(Window().isVisible());
  Window().FreePages();

  ASSERT_TRUE(Window().Open(true));  // the page button: Close closes at once
  Window().LocalPage()->FireEvent("Close");
  EXPECT_FALSE(Window().isVisible());
  Window().FreePages();

  ASSERT_TRUE(Window().Open(false));
  // Cancel hides the window at once, even though it was opened from the tray with the device open,
  // the case in which Close goes to the local page.
  Window().OnlinePage()->FireEvent("Cancel");
  EXPECT_FALSE(Window().isVisible());
}

TEST_F(UpdateWindowLocalTest, TheMouseOffersNoFirmwareFileOnTheLocalPage) {
  // The mouse declares no firmware update, so "Borwse" opens no dialog.
  RecordingPointerSettings pointer;
  NullQ48317Host mouseHost;
  TClassDeviceQ48317 mouse(clock, bus, pointer, mouseHost, config.path());
  BootloaderSession session(clock, bus);
  host.devices = {&mouse};
  host.shown = &mouse;
  host.session = &session;
  int dialogs = 0;
  seams.firmwareDialog = [&](const FirmwareDialogOptions&) {
    ++dialogs;
    return QString("x.hex");
  };
  ASSERT_TRUE(Window().Open(true));
  EXPECT_EQ(Window().Mode(), UpdateMode::Local);
  Window().LocalPage()->FireEvent("Borwse");
  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(Window().LocalPage()->IsEnabled("Borwse"));
}

}  // namespace
}  // namespace orvik
