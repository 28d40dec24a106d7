// The pure parts of the update window: release notes picked from the version
// list, the update settings, the download address, download names and the
// progress percentage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"
#include "update/window/core/download_progress.h"
#include "update/window/core/release_notes.h"
#include "update/window/core/update_settings.h"

namespace orvik {
namespace {

// Two installer and firmware sections that differ on purpose. The first holds the messy input: a
// line ending in a carriage return, two empty lines in a row and a trailing empty line before the
// next header. The second has text after the closing bracket and an empty line right under its
// language tag.
const std::vector<std::string> kList = {
    "[KRV-330 Gaming Mouse 1.0.2.0 Setup.exe]",
    "<DE>",
    "Neue Treiber",
    "<EN>",
    "New driver",
    "Faster start\r",
    "",
    "",
    "Second paragraph",
    "",
    "[Q48317_V0102.hex] firmware",
    "<EN>",
    "",
    "Battery fix",
    "<FR>",
    "Correction",
};

// The expected texts show the clean-up: the carriage return goes, two empty lines become one, and
// empty lines at either end of the notes are dropped. So "Faster start\r", "", "", "Second
// paragraph", "" gives "Faster start\n\nSecond paragraph".
TEST(ReleaseNotes, PicksTheSectionAndLanguage) {
  const struct {
    const char* file;
    const char* code;
    const char* fallback;
    const char* notes;
  } rows[] = {
      {"KRV-330 Gaming Mouse 1.0.2.0 Setup.exe", "EN", "EN", "New driver\nFaster start\n\nSecond paragraph"},
      {"KRV-330 Gaming Mouse 1.0.2.0 Setup.exe", "DE", "EN", "Neue Treiber"},
      // No notes in the language: the fallback language's.
      {"KRV-330 Gaming Mouse 1.0.2.0 Setup.exe", "IT", "EN", "New driver\nFaster start\n\nSecond paragraph"},
      // Sections end at the next "[" line: the installer's French is not there.
      {"KRV-330 Gaming Mouse 1.0.2.0 Setup.exe", "FR", "IT", ""},
      {"Q48317_V0102.hex", "EN", "EN", "Battery fix"},
      {"Q48317_V0102.hex", "FR", "EN", "Correction"},
      {"missing.hex", "EN", "EN", ""},
      // Only a whole bracketed name matches.
      {"Q48317_V0102", "EN", "EN", ""},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ReleaseNotesFor(kList, row.file, row.code, row.fallback), row.notes)
        << row.file << " " << row.code;
}

TEST(ReleaseNotes, EmptyListAndEmptyCodes) {
  EXPECT_EQ(ReleaseNotesFor({}, "a.hex", "EN", "EN"), "");
  // The section exists here, so the empty result comes from the codes: an empty language code must
  // not match any tag.
  EXPECT_EQ(ReleaseNotesFor(kList, "Q48317_V0102.hex", "", ""), "");
}

TEST(UpdateSettings, DownloadAddressFollowsServerAndBeta) {
  // Both paths begin and end with a slash, so a server goes in front and a file name behind
  // without adding one.
  EXPECT_EQ(UpdateDownloadPath(false), "/download1707/Pentar/Lumo/Q17-ZB4-RRM/");
  EXPECT_EQ(UpdateDownloadPath(true), "/download1707/Pentar/Lumo/Q17-ZB4-RRM/Beta/");
  const struct {
    const char* server;
    bool beta;
    const char* base;
  } rows[] = {
      {"http://127.0.0.1:8080", false, "http://127.0.0.1:8080/download1707/Pentar/Lumo/Q17-ZB4-RRM/"},
      {"https://example.com//", true, "https://example.com/download1707/Pentar/Lumo/Q17-ZB4-RRM/Beta/"},
      {"HTTP://example.com", false, "HTTP://example.com/download1707/Pentar/Lumo/Q17-ZB4-RRM/"},
      // Nothing but http(s) is ever fetched.
      {"", false, ""},
      {"file:///etc", false, ""},
      {"ftp://example.com", true, ""},
      {"example.com", false, ""},
  };
  // Trailing slashes of the server are dropped before the path is added, and the scheme is matched
  // in either case but kept as written. An empty result means the address is refused.
  for (const auto& row : rows) EXPECT_EQ(UpdateBaseUrl(row.server, row.beta), row.base) << row.server;
}

TEST(UpdateSettings, InstallerNames) {
  EXPECT_EQ(InstallerFileName(false, 1, 0, 2, 7), "KRV-330 Gaming Mouse 1.0.2.7 Setup.exe");
  EXPECT_EQ(InstallerFileName(true, 2, 10, 0, 1), "KRV-330 Gaming Mouse DEMO 2.10.0.1 Setup.exe");
}

TEST(UpdateSettings, OnlyPlainNamesBecomeFiles) {
  // "a..b" is allowed because dots inside a longer name do not lead to another folder.
  for (const char* good : {"KRV-330 Gaming Mouse 1.0.2.7 Setup.exe", "Q48317_V0102.hex", "a..b"})
    EXPECT_TRUE(IsPlainDownloadName(good)) << good;
  // Both kinds of slash are refused on every platform, as are the names made of dots alone and a
  // name with a line break.
  for (const char* bad : {"", ".", "..", "../x.exe", "sub/x.hex", "..\\x.exe", "a\nb", "/etc/passwd"})
    EXPECT_FALSE(IsPlainDownloadName(bad)) << bad;
}

TEST(UpdateSettings, ReadFromConfigMainWithEmptyDefaults) {
  const test::TempDir temp;
  const std::filesystem::path& folder = temp.path();
  UpdateSettings none = ReadUpdateSettings(folder);
  EXPECT_EQ(none.server, "");
  EXPECT_EQ(none.installer, "");
  std::ofstream(folder / "config_main.ini") << "[Setting]\nLanguage=0\n[update]\n server = http://h:1 \n"
                                            << "Installer=/opt/x/install.sh\n";
  const UpdateSettings set = ReadUpdateSettings(folder);
  EXPECT_EQ(set.server, "http://h:1");
  EXPECT_EQ(set.installer, "/opt/x/install.sh");
}

TEST(DownloadProgress, WholeBlocksOfTenKilobytes) {
  // Both sizes are cut to whole blocks of 10240 bytes before dividing. 10239 of 20480 is 0 of 2
  // blocks, so 0; 20479 of 20479 is 1 of 1, so 100; 200000 of 102400 is 19 of 10, held at 100. A
  // total below one block has nothing to divide by and gives no value.
  const struct {
    std::int64_t received, total;
    std::optional<int> percent;
  } rows[] = {
      {0, 10239, std::nullopt},  // small files show no percentage
      {5000, -1, std::nullopt}, {0, 10240, 0},         {10239, 20480, 0},
      {10240, 20480, 50},       {20480, 20480, 100},   {20479, 20479, 100},
      {40960, 102400, 40},      {102400, 102400, 100}, {200000, 102400, 100},  // never past 100
  };
  for (const auto& row : rows)
    EXPECT_EQ(DownloadPercent(row.received, row.total), row.percent) << row.received << "/" << row.total;
}

}  // namespace
}  // namespace orvik
