#include "base/ini_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/atomic_file.h"
#include "seams/file_system.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;

class IniFileTest : public testing::Test {
 protected:
  std::string ReadText(const fs::path& p) {
    auto bytes = ReadWholeFile(p);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
  }
  void WriteText(const fs::path& p, const std::string& text) { ASSERT_TRUE(WriteFileAtomic(files, p, text)); }
  FileSystem& files = SystemFiles();
  test::TempDir temp_;
  fs::path dir_ = temp_.path();
};

TEST_F(IniFileTest, MissingFileReadsDefaultAndWritesNothing) {
  const fs::path file = dir_ / "config_main.ini";
  EXPECT_EQ(ReadIniInt(files, file, "Setting", "Language", -1, false), -1);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(IniFileTest, LoadSaysWhyItGaveAnEmptyDocument) {
  WriteText(dir_ / "good.ini", "[S]\nK=1\n");
  std::ofstream(dir_ / "huge.ini") << std::string(INI_FILE_MAX_BYTES + 1, ';');
  // Exactly the limit is still a file that is read.
  std::string exact = "[S]\nK=1\n;";
  exact.resize(INI_FILE_MAX_BYTES, ';');
  std::ofstream(dir_ / "exact.ini") << exact;
  fs::create_directories(dir_ / "folder.ini");
  const struct {
    const char* name;
    IniError why;
  } cases[] = {
      {"good.ini", IniError::None},  {"missing.ini", IniError::Missing},   {"huge.ini", IniError::TooLarge},
      {"exact.ini", IniError::None}, {"folder.ini", IniError::Unreadable},
  };
  for (const auto& c : cases) {
    IniError why = IniError::Missing;
    const IniDocument doc = IniDocument::Load(dir_ / c.name, &why);
    EXPECT_EQ(why, c.why) << c.name << ": " << IniErrorText(why);
    EXPECT_EQ(doc.Get("S", "K").has_value(), c.why == IniError::None) << c.name;
  }
}

TEST_F(IniFileTest, EmptyOrMissingKeyReadsDefaultAndWritesItBack) {
  const fs::path file = dir_ / "config_main.ini";
  WriteText(file, "[Setting]\r\nLanguage=\r\n");
  EXPECT_EQ(ReadIniInt(files, file, "Setting", "Language", -1, false), -1);
  EXPECT_EQ(IniDocument::Load(file).Get("Setting", "Language"), "-1");

  WriteText(file, "; comment\r\n[Other]\r\nA=1\r\n");
  EXPECT_EQ(ReadIniInt(files, file, "Setting", "Language", 3, false), 3);
  EXPECT_EQ(ReadText(file), "; comment\r\n[Other]\r\nA=1\r\n\r\n[Setting]\r\nLanguage=3\r\n");
}

TEST_F(IniFileTest, NamesIgnoreCaseAndValuesAreTrimmed) {
  const fs::path file = dir_ / "c.ini";
  WriteText(file, "[setting]\r\n  LANGUAGE =  7  \r\n");
  EXPECT_EQ(ReadIniInt(files, file, "Setting", "Language", -1, false), 7);
}

TEST_F(IniFileTest, TextThatIsNoNumberReadsLikeAnEmptyKey) {
  const fs::path file = dir_ / "c.ini";
  WriteText(file, "[Setting]\nDPI=abc\n");
  EXPECT_EQ(ReadIniInt(files, file, "Setting", "DPI", 1, false), 1);
  EXPECT_EQ(IniDocument::Load(file).Get("Setting", "DPI"), "1");
}

TEST_F(IniFileTest, HexFormIsFourUpperCaseDigits) {
  const fs::path file = dir_ / "c.ini";
  ASSERT_TRUE(WriteIniInt(files, file, "S", "K", 255, true));
  EXPECT_EQ(IniDocument::Load(file).Get("S", "K"), "00FF");
  EXPECT_EQ(ReadIniInt(files, file, "S", "K", 0, true), 255);
  EXPECT_EQ(FormatIniInt(0xABCDE, true), "ABCDE");
  EXPECT_EQ(ParseIniInt("ff", true), 255);
  EXPECT_EQ(ParseIniInt("0x10", true), 16);
  EXPECT_EQ(ParseIniInt("-12", false), -12);
  EXPECT_EQ(ParseIniInt("12x", false), std::nullopt);
  EXPECT_EQ(ParseIniInt("99999999999", false), std::nullopt);
}

TEST_F(IniFileTest, WritingAKeyKeepsEverythingElse) {
  const fs::path file = dir_ / "c.ini";
  WriteText(file, "; top\r\n[A]\r\nx=1\r\n; note\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
  ASSERT_TRUE(WriteIniInt(files, file, "a", "Y", 5, false));
  ASSERT_TRUE(WriteIniInt(files, file, "A", "w", 9, false));
  EXPECT_EQ(ReadText(file), "; top\r\n[A]\r\nx=1\r\n; note\r\nY=5\r\nw=9\r\n\r\n[B]\r\nz=3\r\n");
}

TEST_F(IniFileTest, FirstOfDuplicateSectionsAndKeysWins) {
  const auto doc = IniDocument::Parse("[A]\nk=1\nk=2\n[A]\nk=3\n");
  EXPECT_EQ(doc.Get("A", "k"), "1");
  EXPECT_EQ(doc.Entries("A").size(), 1u);
}

}  // namespace
}  // namespace orvik
