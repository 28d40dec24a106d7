#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThread>

#include "platform/linux/x11_shell_actions.h"
#include "platform/linux/x11_text_typer.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

using Keysyms = std::vector<std::uint32_t>;

// Keysym values from the X protocol's keysym list.
constexpr std::uint32_t XK_Return = 0xFF0D;
constexpr std::uint32_t XK_Tab = 0xFF09;
constexpr std::uint32_t XK_BackSpace = 0xFF08;
constexpr std::uint32_t XK_eacute = 0x00E9;
constexpr std::uint32_t XK_EuroSign = 0x20AC;

TEST(KeysymsOfText, LatinTextIsItsOwnKeysyms) {
  EXPECT_EQ(KeysymsOfText(u"aZ 1~"), (Keysyms{'a', 'Z', ' ', '1', '~'}));
  EXPECT_EQ(KeysymsOfText(u"\u00e9"), Keysyms{XK_eacute});
}

TEST(KeysymsOfText, OtherCharactersUseUnicodeKeysyms) {
  EXPECT_EQ(KeysymsOfText(u"\u20ac"), Keysyms{XK_EuroSign});
  EXPECT_EQ(KeysymsOfText(u"\u4e2d"), Keysyms{0x01004E2D});
  EXPECT_EQ(KeysymsOfText(u"\U0001F600"), Keysyms{0x0101F600});  // a surrogate pair is one character
}

TEST(KeysymsOfText, LineBreaksTabsAndControlCharacters) {
  EXPECT_EQ(KeysymsOfText(u"a\r\nb\nc\rd"), (Keysyms{'a', XK_Return, 'b', XK_Return, 'c', XK_Return, 'd'}));
  EXPECT_EQ(KeysymsOfText(u"\t\b"), (Keysyms{XK_Tab, XK_BackSpace}));
  EXPECT_TRUE(KeysymsOfText(std::u16string(u"\x01\x1b\x7f\x85", 4)).empty());
  EXPECT_TRUE(KeysymsOfText(u"\xd800").empty());  // lone half of a pair
  EXPECT_EQ(KeysymsOfText(std::u16string{0xDC00, u'x'}), Keysyms{'x'});
}

TEST(ClassifyOpenTarget, WebAddressesProgramsAndDocuments) {
  test::TempDir dir;
  const QString program = dir.filePath("game");
  const QString document = dir.filePath("notes.txt");
  for (const QString& path : {program, document}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

  EXPECT_EQ(ClassifyOpenTarget(u""), OpenTargetKind::Nothing);
  EXPECT_EQ(ClassifyOpenTarget(u"   "), OpenTargetKind::Nothing);
  EXPECT_EQ(ClassifyOpenTarget(u"https://example.org/help"), OpenTargetKind::WebAddress);
  EXPECT_EQ(ClassifyOpenTarget(u"mailto:someone@example.org"), OpenTargetKind::WebAddress);
  EXPECT_EQ(ClassifyOpenTarget(program.toStdU16String()), OpenTargetKind::Program);
  EXPECT_EQ(ClassifyOpenTarget(document.toStdU16String()), OpenTargetKind::Document);
  EXPECT_EQ(ClassifyOpenTarget(dir.path().u16string()), OpenTargetKind::Document);  // folders open
  // A path from a Windows profile is no web address (one-letter "scheme").
  EXPECT_EQ(ClassifyOpenTarget(u"C:\\Games\\game.exe"), OpenTargetKind::Document);
}

// The program path is the program: nothing in it is run through a shell.
TEST(DesktopShellActions, LaunchNeverGoesThroughAShell) {
  test::TempDir dir;
  const QString marker = dir.filePath("ran");
  DesktopShellActions shell;
  EXPECT_FALSE(shell.Launch((QStringLiteral("/bin/true; touch ") + marker).toStdU16String()));
  EXPECT_FALSE(shell.Launch(u""));
  EXPECT_FALSE(shell.Open(u""));
  EXPECT_FALSE(QFile::exists(marker));
}

TEST(DesktopShellActions, LaunchStartsAnExecutable) {
  test::TempDir dir;
  const QString script = dir.filePath("program with spaces");
  const QString marker = dir.filePath("ran");
  {
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\ntouch \"%1\"\n").arg(marker).toUtf8());
  }
  ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  DesktopShellActions shell;
  ASSERT_TRUE(shell.Open(script.toStdU16String()));  // an executable file is started, not opened
  for (int i = 0; i < 500 && !QFile::exists(marker); ++i) QThread::msleep(10);  // the child runs on its own
  EXPECT_TRUE(QFile::exists(marker));
}

}  // namespace
}  // namespace orvik
