// The store file and the export file: checksums, damaged files, round trips.
#include "bindings/macro_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "base/atomic_file.h"
#include "macro_test_support.h"
#include "seams/file_system.h"

namespace orvik {
namespace {

using test::MacroWithEvents;
using test::TempDir;

std::vector<std::uint8_t> Bytes(const MacroStore& store) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&store);
  return {p, p + sizeof store};
}

std::unique_ptr<MacroStore> StoreWithOneMacro() {
  auto store = std::make_unique<MacroStore>();
  std::memset(store.get(), 0, sizeof(MacroStore));
  store->Count = 1;
  store->Entries[0] = MacroWithEvents(u"Jump", {0x002C, 0x402C});
  store->Checksum = StoreChecksum(*store);
  return store;
}

TEST(ChecksumTest, StartValuesAndWrapAround) {
  EXPECT_EQ(AdditiveChecksum(0xDBDB, {}), 0xDBDB);
  const std::vector<std::uint8_t> ff(0x300, 0xFF);  // 0x300 * 0xFF = 0x2FD00
  EXPECT_EQ(AdditiveChecksum(0x9999, ff), static_cast<std::uint16_t>(0x9999 + 0x2FD00));
  auto empty = std::make_unique<MacroStore>();
  std::memset(empty.get(), 0, sizeof(MacroStore));
  EXPECT_EQ(StoreChecksum(*empty), 0xDBDB);
  empty->Checksum = 0x1234;  // not part of its own sum
  EXPECT_EQ(StoreChecksum(*empty), 0xDBDB);
}

struct DamageCase {
  const char* what;
  void (*damage)(std::vector<std::uint8_t>&);
};

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStoreTest, IsReplacedByAnEmptyStoreAndKeptAsBackup) {
  FileSystem& files = SystemFiles();
  TempDir dir;
  const auto file = dir.path() / "macro.qel";
  std::vector<std::uint8_t> bytes = Bytes(*StoreWithOneMacro());
  GetParam().damage(bytes);
  ASSERT_TRUE(WriteFileAtomic(files, file, bytes));

  auto store = std::make_unique<MacroStore>();
  std::memset(store.get(), 0xAA, sizeof(MacroStore));
  EXPECT_FALSE(LoadMacroStoreFile(files, file, *store)) << GetParam().what;
  EXPECT_EQ(store->Count, 0);

  const auto written = ReadWholeFile(file);
  ASSERT_TRUE(written);
  ASSERT_EQ(written->size(), 17904u);
  for (std::size_t i = 0; i < 17902; ++i) ASSERT_EQ((*written)[i], 0) << "byte " << i;
  EXPECT_EQ((*written)[17902], 0xDB);
  EXPECT_EQ((*written)[17903], 0xDB);

  const auto backup = ReadWholeFile(dir.path() / "macro.qel.bak");
  ASSERT_TRUE(backup);
  EXPECT_EQ(*backup, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreTest,
    ::testing::Values(DamageCase{"one byte short", [](auto& b) { b.pop_back(); }},
                      DamageCase{"one byte long", [](auto& b) { b.push_back(0); }},
                      DamageCase{"empty file", [](auto& b) { b.clear(); }},
                      DamageCase{"count 101 with a matching checksum",
                                 [](auto& b) {
                                   b[0] = 101;  // +100 in the sum
                                   const std::uint16_t sum =
                                       static_cast<std::uint16_t>(b[17902] | b[17903] << 8) + 100;
                                   b[17902] = sum & 0xFF;
                                   b[17903] = sum >> 8;
                                 }},
                      DamageCase{"flipped data byte", [](auto& b) { b[2 + 179 + 4] ^= 0x01; }},
                      DamageCase{"flipped checksum", [](auto& b) { b[17903] ^= 0x80; }}));

TEST(StoreFileTest, AFullStoreOfAHundredMacrosLoadsAsItIs) {
  FileSystem& files = SystemFiles();
  // The window lets the list grow to 100 entries; such a store is not damaged.
  TempDir dir;
  const auto file = dir.path() / "macro.qel";
  auto full = std::make_unique<MacroStore>();
  std::memset(full.get(), 0, sizeof(MacroStore));
  full->Count = MACRO_MAX_COUNT;
  for (int i = 0; i < MACRO_MAX_COUNT; ++i)
    full->Entries[static_cast<std::size_t>(i)] =
        MacroWithEvents(u"M" + std::u16string(1, char16_t(u'0' + i % 10)), {0x002C, 0x402C});
  ASSERT_TRUE(SaveMacroStoreFile(files, file, *full));
  auto loaded = std::make_unique<MacroStore>();
  EXPECT_TRUE(LoadMacroStoreFile(files, file, *loaded));
  EXPECT_EQ(loaded->Count, 100);
  EXPECT_EQ(Bytes(*loaded), Bytes(*full));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "macro.qel.bak"));
}

TEST(StoreFileTest, MissingFileCreatesAnEmptyStoreWithoutBackup) {
  FileSystem& files = SystemFiles();
  TempDir dir;
  const auto file = dir.path() / "config" / "macro.qel";  // folder made on save
  auto store = std::make_unique<MacroStore>();
  EXPECT_FALSE(LoadMacroStoreFile(files, file, *store));
  EXPECT_EQ(store->Count, 0);
  EXPECT_EQ(std::filesystem::file_size(file), 17904u);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "config" / "macro.qel.bak"));
}

TEST(StoreFileTest, AHugeDamagedStoreIsRenamedAsideUnreadAndALinkedBackupIsNotWrittenThrough) {
  FileSystem& files = SystemFiles();
  TempDir dir;
  const auto file = dir.path() / "macro.qel";
  { std::ofstream(dir.path() / "elsewhere") << "keep me"; }
  std::filesystem::create_symlink(dir.path() / "elsewhere", dir.path() / "macro.qel.bak");
  { std::ofstream(file) << "damaged"; }
  std::filesystem::resize_file(file, std::uintmax_t{2} << 30);  // sparse: 2 GB that cost no disk

  auto store = std::make_unique<MacroStore>();
  EXPECT_FALSE(LoadMacroStoreFile(files, file, *store));
  EXPECT_EQ(std::filesystem::file_size(file), 17904u);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "macro.qel.bak"), std::uintmax_t{2} << 30);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "macro.qel.bak.1"));
  const auto untouched = ReadWholeFile(dir.path() / "elsewhere");
  ASSERT_TRUE(untouched);
  EXPECT_EQ(std::string(untouched->begin(), untouched->end()), "keep me");
}

TEST(StoreFileTest, SavedStoreLoadsBackByteForByte) {
  FileSystem& files = SystemFiles();
  TempDir dir;
  const auto file = dir.path() / "macro.qel";
  auto original = StoreWithOneMacro();
  original->Entries[57].Header.RepeatCount = 9;  // past the count: kept, not shown
  ASSERT_TRUE(SaveMacroStoreFile(files, file, *original));
  auto loaded = std::make_unique<MacroStore>();
  EXPECT_TRUE(LoadMacroStoreFile(files, file, *loaded));
  EXPECT_EQ(Bytes(*loaded), Bytes(*original));
  EXPECT_EQ(GetName(loaded->Entries[0].Header), u"Jump");
}

TEST(MacroFileTest, ExportBytesAreTheSlotAndItsChecksum) {
  const ButtonSlot slot = MacroWithEvents(u"Fire", {0x2001, 0x6001});
  const auto bytes = MacroFileBytes(slot);
  ASSERT_EQ(bytes.size(), 181u);
  EXPECT_EQ(std::memcmp(bytes.data(), &slot, 179), 0);
  const std::uint16_t sum = AdditiveChecksum(0x9999, std::span(bytes).first(179));
  EXPECT_EQ(bytes[179], sum & 0xFF);
  EXPECT_EQ(bytes[180], sum >> 8);

  const auto parsed = ParseMacroFile(bytes);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(std::memcmp(&*parsed, &slot, 179), 0);
}

TEST(MacroFileTest, RejectsWrongSizeOrChecksum) {
  const auto good = MacroFileBytes(MacroWithEvents(u"Fire", {0x2001, 0x6001}));
  std::vector<std::uint8_t> bytes(good.begin(), good.end());
  EXPECT_FALSE(ParseMacroFile(std::span(bytes).first(180)));
  bytes.push_back(0);
  EXPECT_FALSE(ParseMacroFile(bytes));
  bytes.pop_back();
  bytes[10] ^= 0x40;
  EXPECT_FALSE(ParseMacroFile(bytes));
  EXPECT_FALSE(ParseMacroFile({}));
}

}  // namespace
}  // namespace orvik
