// KDE Plasma's pointer settings: this mouse's device at a fake KWin on a
// private session bus (the suite runs this under dbus-run-session), and the
// wheel lines and double-click interval in a kdeglobals of a temporary folder.
// The profile goes through the mouse model; the written values are read back
// from the bus and the file, and no other device or entry has changed.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/linux/pointer/profile_apply.h"
#include "platform/linux/pointer_settings_kde.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;

constexpr PointerDeviceIdentity kQ48317{0x12C9, 0x1225};

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class KdePointerSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
        !QDBusConnection::sessionBus().isConnected())
      GTEST_SKIP() << "no session bus (run under dbus-run-session)";
    kwin_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kwin_.start("/usr/bin/python3", {ORVIK_FAKE_KWIN});
    if (!kwin_.waitForReadyRead(20000) || !kwin_.readLine().startsWith("ready"))
      GTEST_SKIP() << "the fake KWin did not start (python3-dbus, python3-gi)";
    folder_ = temp_.path();
  }
  void TearDown() override {
    if (kwin_.state() != QProcess::NotRunning) {
      kwin_.closeWriteChannel();
      if (!kwin_.waitForFinished(5000)) kwin_.kill();
      kwin_.waitForFinished();
    }
  }

  static QVariantMap Device(const QString& name) {
    QDBusMessage m = QDBusMessage::createMethodCall("org.kde.KWin", "/org/kde/KWin/InputDevice/" + name,
                                                    "org.freedesktop.DBus.Properties", "GetAll");
    m.setArguments({QStringLiteral("org.kde.KWin.InputDevice")});
    return qdbus_cast<QVariantMap>(QDBusConnection::sessionBus().call(m).arguments().value(0));
  }
  static QStringList Writes() {
    QDBusMessage m =
        QDBusMessage::createMethodCall("org.kde.KWin", "/org/orvik/FakeKWin", "org.orvik.FakeKWin", "Writes");
    return QDBusConnection::sessionBus().call(m).arguments().value(0).toStringList();
  }

  QProcess kwin_;
  test::TempDir temp_;
  fs::path folder_;
};

TEST_F(KdePointerSettings, TheProfileReachesThisMouseAndKdeglobalsOnly) {
  const fs::path globals = folder_ / "kdeglobals";
  const std::string before =
      "[General]\nColorScheme=BreezeDark\n\n[KDE]\nLookAndFeelPackage=org.kde.breeze.desktop\n";
  std::ofstream(globals) << before;
  ASSERT_TRUE(PointerSettingsKde::KwinInputAvailable());
  PointerSettingsKde kde(kQ48317, globals, nullptr);
  EXPECT_EQ(kde.Scope(), PointerScope::ThisMouse);
  EXPECT_EQ(kde.Speed(), 10);  // event7's 0.0, not the other mouse's 0.3
  EXPECT_EQ(kde.Acceleration(), true);
  EXPECT_EQ(kde.WheelScrollLines(), 3);  // Plasma's defaults while the file has none
  EXPECT_EQ(kde.DoubleClickTime(), 400);

  const QVariantMap others[] = {Device("event3"), Device("event5"), Device("event8"), Device("event9")};
  test::ProfileApply apply("kde", kde);
  apply.Apply({.speed = 15, .precision = 0, .doubleClick = 690, .wheelLines = 7});

  EXPECT_EQ(Writes(),
            (QStringList{"event7 pointerAccelerationProfileFlat 1", "event7 pointerAcceleration 0.5"}));
  const QVariantMap mouse = Device("event7");
  EXPECT_DOUBLE_EQ(mouse["pointerAcceleration"].toDouble(), 0.5);
  EXPECT_EQ(mouse["pointerAccelerationProfileFlat"].toBool(), true);
  EXPECT_EQ(kde.Speed(), 15);
  EXPECT_EQ(kde.Acceleration(), false);
  EXPECT_EQ(others[0], Device("event3"));
  EXPECT_EQ(others[1], Device("event5"));
  EXPECT_EQ(others[2], Device("event8"));
  EXPECT_EQ(others[3], Device("event9"));

  EXPECT_EQ(Read(globals), before + "WheelScrollLines=7\nDoubleClickInterval=690\n");
  EXPECT_EQ(kde.WheelScrollLines(), 7);
  EXPECT_EQ(kde.DoubleClickTime(), 690);

  // Whole-page scrolling has no Plasma setting: the lines stay as they are.
  apply.Apply({.speed = 15, .precision = 1, .doubleClick = 690, .wheelLines = 7, .wholePage = 1});
  EXPECT_EQ(Writes().size(), 3);
  EXPECT_EQ(Writes().back(), "event7 pointerAccelerationProfileAdaptive 1");
  EXPECT_EQ(kde.WheelScrollLines(), 7);
}

TEST_F(KdePointerSettings, ALinkedKdeglobalsKeepsItsLink) {
  const fs::path real = folder_ / "dotfiles-kdeglobals";
  std::ofstream(real) << "[KDE]\nWheelScrollLines=3\n";
  fs::create_symlink(real, folder_ / "kdeglobals");
  PointerSettingsKde kde(kQ48317, folder_ / "kdeglobals", nullptr);
  EXPECT_TRUE(kde.SetWheelScrollLines(9));
  EXPECT_TRUE(fs::is_symlink(folder_ / "kdeglobals"));
  EXPECT_EQ(Read(real), "[KDE]\nWheelScrollLines=9\n");
}

}  // namespace
}  // namespace orvik
