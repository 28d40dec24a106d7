// Report-descriptor parser: real-world descriptors with the capabilities the
// device objects judge them by, the rules behind those numbers, and malformed
// input refused without reading past the end.
#include "hid/report_descriptor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orvik {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Ids = std::vector<std::uint8_t>;

Bytes ReadData(const std::string& name) {
  std::ifstream in(std::string(ORVIK_SOURCE_DIR) + "/tests/platform/linux/hidraw/data/" + name,
                   std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The boot-protocol mouse of the USB HID class definition: three buttons, X, Y.
const Bytes kBootMouse = {
    0x05, 0x01,  // Usage Page (Generic Desktop)
    0x09, 0x02,  // Usage (Mouse)
    0xA1, 0x01,  // Collection (Application)
    0x09, 0x01,  //   Usage (Pointer)
    0xA1, 0x00,  //   Collection (Physical)
    0x05, 0x09,  //     Usage Page (Button)
    0x19, 0x01,  //     Usage Minimum (1)
    0x29, 0x03,  //     Usage Maximum (3)
    0x15, 0x00,  //     Logical Minimum (0)
    0x25, 0x01,  //     Logical Maximum (1)
    0x95, 0x03,  //     Report Count (3)
    0x75, 0x01,  //     Report Size (1)
    0x81, 0x02,  //     Input (Data, Variable, Absolute): 3 buttons
    0x95, 0x01,  //     Report Count (1)
    0x75, 0x05,  //     Report Size (5)
    0x81, 0x01,  //     Input (Constant): padding
    0x05, 0x01,  //     Usage Page (Generic Desktop)
    0x09, 0x30,  //     Usage (X)
    0x09, 0x31,  //     Usage (Y)
    0x15, 0x81,  //     Logical Minimum (-127)
    0x25, 0x7F,  //     Logical Maximum (127)
    0x75, 0x08,  //     Report Size (8)
    0x95, 0x02,  //     Report Count (2)
    0x81, 0x06,  //     Input (Data, Variable, Relative): X, Y
    0xC0,        //   End Collection
    0xC0,        // End Collection
};

// A keyboard (report 1) with LEDs and a consumer-control collection (report 2)
// whose keys are a 16-bit array: wide, but still a button control.
const Bytes kKeyboardWithConsumer = {
    0x05, 0x01,        // Usage Page (Generic Desktop)
    0x09, 0x06,        // Usage (Keyboard)
    0xA1, 0x01,        // Collection (Application)
    0x85, 0x01,        //   Report ID (1)
    0x05, 0x07,        //   Usage Page (Keyboard)
    0x19, 0xE0,        //   Usage Minimum (Left Control)
    0x29, 0xE7,        //   Usage Maximum (Right GUI)
    0x15, 0x00,        //   Logical Minimum (0)
    0x25, 0x01,        //   Logical Maximum (1)
    0x75, 0x01,        //   Report Size (1)
    0x95, 0x08,        //   Report Count (8)
    0x81, 0x02,        //   Input (Data, Variable, Absolute): modifiers
    0x95, 0x01,        //   Report Count (1)
    0x75, 0x08,        //   Report Size (8)
    0x81, 0x01,        //   Input (Constant): reserved byte
    0x95, 0x05,        //   Report Count (5)
    0x75, 0x01,        //   Report Size (1)
    0x05, 0x08,        //   Usage Page (LEDs)
    0x19, 0x01,        //   Usage Minimum (Num Lock)
    0x29, 0x05,        //   Usage Maximum (Kana)
    0x91, 0x02,        //   Output (Data, Variable, Absolute): LEDs
    0x95, 0x01,        //   Report Count (1)
    0x75, 0x03,        //   Report Size (3)
    0x91, 0x01,        //   Output (Constant): padding
    0x95, 0x06,        //   Report Count (6)
    0x75, 0x08,        //   Report Size (8)
    0x15, 0x00,        //   Logical Minimum (0)
    0x25, 0x65,        //   Logical Maximum (101)
    0x05, 0x07,        //   Usage Page (Keyboard)
    0x19, 0x00,        //   Usage Minimum (0)
    0x29, 0x65,        //   Usage Maximum (101)
    0x81, 0x00,        //   Input (Data, Array): six keys
    0xC0,              // End Collection
    0x05, 0x0C,        // Usage Page (Consumer)
    0x09, 0x01,        // Usage (Consumer Control)
    0xA1, 0x01,        // Collection (Application)
    0x85, 0x02,        //   Report ID (2)
    0x15, 0x00,        //   Logical Minimum (0)
    0x26, 0xFF, 0x03,  //   Logical Maximum (1023)
    0x19, 0x00,        //   Usage Minimum (0)
    0x2A, 0xFF, 0x03,  //   Usage Maximum (1023)
    0x75, 0x10,        //   Report Size (16)
    0x95, 0x01,        //   Report Count (1)
    0x81, 0x00,        //   Input (Data, Array): one consumer key
    0xC0,              // End Collection
};

struct ExpectedCollection {
  std::uint16_t usagePage, usage;
  std::uint16_t inputLength, outputLength, featureLength;
  Ids inputValueIds, outputValueIds, featureValueIds;
  Ids inputIds, outputIds, featureIds;
};

struct DescriptorCase {
  const char* name;
  Bytes bytes;
  bool usesReportIds;
  std::vector<ExpectedCollection> collections;
};

std::vector<DescriptorCase> RealWorldCases() {
  return {
      {"boot mouse", kBootMouse, false, {{0x01, 0x02, 4, 0, 0, {0, 0}, {}, {}, {0}, {}, {}}}},
      {"keyboard with consumer control",
       kKeyboardWithConsumer,
       true,
       {{0x01, 0x06, 9, 2, 0, {}, {}, {}, {1}, {1}, {}}, {0x0C, 0x01, 3, 0, 0, {}, {}, {}, {2}, {}, {}}}},
      // The configuration interface the mouse must present: usage 0xF1F2 on
      // page 0xF1F2, 6-byte input and 7-byte output reports, both with id 5.
      {"vendor collection with report id 5",
       ReadData("vendor-report5-like-q48317.bin"),
       true,
       {{0xF1F2, 0xF1F2, 6, 7, 0, {5}, {5}, {}, {5}, {5}, {}}}},
      // Wheel and AC Pan in report 1, X and Y (12 bits each) in report 2, and a
      // consumer collection of eight 1-bit keys in report 3.
      {"wireless mouse with two collections",
       ReadData("mi-dongle-wireless-mouse-2717-003b.bin"),
       true,
       {{0x01, 0x02, 4, 0, 0, {1, 1, 2, 2}, {}, {}, {1, 2}, {}, {}},
        {0x0C, 0x01, 2, 0, 0, {}, {}, {}, {3}, {}, {}}}},
      // Nested logical collections; the 2-bit resolution multipliers are
      // feature values of report 0x12.
      {"mouse with resolution multipliers",
       ReadData("resolution-multiplier-hwheel-mouse.bin"),
       true,
       {{0x01, 0x02, 10, 0, 2, {0x1A, 0x1A, 0x1A, 0x1A}, {}, {0x12, 0x12}, {0x1A}, {}, {0x12}}}},
  };
}

TEST(ReportDescriptor, RealWorldDescriptorsGiveTheirCapabilities) {
  for (const DescriptorCase& c : RealWorldCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    const DescriptorParseResult result = ParseReportDescriptor(c.bytes);
    ASSERT_TRUE(result.Ok()) << DescriptorErrorText(result.error) << " at " << result.errorOffset;
    EXPECT_EQ(result.info.usesReportIds, c.usesReportIds);
    ASSERT_EQ(result.info.collections.size(), c.collections.size());
    for (std::size_t i = 0; i < c.collections.size(); ++i) {
      SCOPED_TRACE("collection " + std::to_string(i));
      const ExpectedCollection& want = c.collections[i];
      const HidCollectionInfo& got = result.info.collections[i];
      EXPECT_EQ(got.caps.usagePage, want.usagePage);
      EXPECT_EQ(got.caps.usage, want.usage);
      EXPECT_EQ(got.caps.inputReportLength, want.inputLength);
      EXPECT_EQ(got.caps.outputReportLength, want.outputLength);
      EXPECT_EQ(got.caps.featureReportLength, want.featureLength);
      EXPECT_EQ(got.caps.inputValueReportIds, want.inputValueIds);
      EXPECT_EQ(got.caps.outputValueReportIds, want.outputValueIds);
      EXPECT_EQ(got.caps.featureValueReportIds, want.featureValueIds);
      EXPECT_EQ(got.ReportIds(HidReportType::Input), want.inputIds);
      EXPECT_EQ(got.ReportIds(HidReportType::Output), want.outputIds);
      EXPECT_EQ(got.ReportIds(HidReportType::Feature), want.featureIds);
    }
  }
}

TEST(ReportDescriptor, ReportsAreRoutedToTheCollectionOwningTheirId) {
  const Bytes bytes = ReadData("mi-dongle-wireless-mouse-2717-003b.bin");
  const DescriptorParseResult result = ParseReportDescriptor(bytes);
  ASSERT_TRUE(result.Ok());
  EXPECT_EQ(CollectionForReport(result.info, HidReportType::Input, 1), 0);
  EXPECT_EQ(CollectionForReport(result.info, HidReportType::Input, 2), 0);
  EXPECT_EQ(CollectionForReport(result.info, HidReportType::Input, 3), 1);
  EXPECT_EQ(CollectionForReport(result.info, HidReportType::Input, 4), -1);
  EXPECT_EQ(CollectionForReport(result.info, HidReportType::Output, 1), -1);

  const DescriptorParseResult boot = ParseReportDescriptor(kBootMouse);
  ASSERT_TRUE(boot.Ok());
  EXPECT_EQ(CollectionForReport(boot.info, HidReportType::Input, 0), 0);
}

// One application collection with a single 8-bit input field whose usages and
// flags the case chooses: Usage Page (vendor 0xFF00), Usage (1), Collection,
// <locals>, Report Size (8), Report Count (n), Input (flags), End Collection.
Bytes OneField(const Bytes& locals, std::uint8_t count, std::uint8_t flags) {
  Bytes d = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01};
  d.insert(d.end(), locals.begin(), locals.end());
  const Bytes tail = {0x75, 0x08, 0x95, count, 0x81, flags, 0xC0};
  d.insert(d.end(), tail.begin(), tail.end());
  return d;
}

TEST(ReportDescriptor, ValueCapabilitiesFollowTheButtonRule) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::size_t valueCaps;
    std::uint16_t inputLength;
  };
  const Case cases[] = {
      {"one usage per cap", OneField({0x09, 0x10, 0x09, 0x11, 0x09, 0x12}, 3, 0x02), 3, 4},
      {"a usage range is one cap", OneField({0x19, 0x10, 0x29, 0x1F}, 4, 0x02), 1, 5},
      {"no usage still one cap", OneField({}, 2, 0x02), 1, 3},
      {"array is a button even at 8 bits", OneField({0x19, 0x00, 0x29, 0x10}, 2, 0x00), 0, 3},
      {"constant without usage is padding", OneField({}, 1, 0x03), 0, 2},
      {"constant with a usage is a value", OneField({0x09, 0x20}, 1, 0x03), 1, 2},
      {"report count 0 adds no cap but the id byte", OneField({0x09, 0x20}, 0, 0x02), 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DescriptorParseResult result = ParseReportDescriptor(c.bytes);
    ASSERT_TRUE(result.Ok()) << DescriptorErrorText(result.error);
    ASSERT_EQ(result.info.collections.size(), 1u);
    EXPECT_EQ(result.info.collections[0].caps.inputValueReportIds.size(), c.valueCaps);
    EXPECT_EQ(result.info.collections[0].caps.inputReportLength, c.inputLength);
  }

  // A 1-bit variable is a button, a 2-bit one a value.
  for (std::uint8_t size : {1, 2}) {
    const Bytes bytes = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x09,
                         0x02, 0x75, size, 0x95, 0x08, 0x81, 0x02, 0xC0};
    const DescriptorParseResult result = ParseReportDescriptor(bytes);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.info.collections[0].caps.inputValueReportIds.size(), size == 1 ? 0u : 1u);
    EXPECT_EQ(result.info.collections[0].caps.inputReportLength, 1 + size);
  }
}

TEST(ReportDescriptor, ReportsOfPartBytesRoundUpToTheNextByte) {
  struct Case {
    std::uint8_t size, count;
    std::uint16_t length;  // report id byte + whole bytes for the bits
  };
  const Case cases[] = {{1, 3, 2}, {4, 3, 3}, {3, 5, 3}, {1, 9, 3}, {7, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " x " + std::to_string(c.count) + " bits");
    const Bytes bytes = {0x06, 0x00, 0xFF,   0x09, 0x01,    0xA1, 0x01, 0x09,
                         0x02, 0x75, c.size, 0x95, c.count, 0x81, 0x02, 0xC0};
    const DescriptorParseResult result = ParseReportDescriptor(bytes);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.info.collections[0].caps.inputReportLength, c.length);
  }
}

TEST(ReportDescriptor, GlobalStackExtendedUsagesAndLongItems) {
  const Bytes bytes = {
      0xFE, 0x02, 0x10, 0xAA, 0xBB,  // long item (2 data bytes): skipped
      0x05, 0x01,                    // Usage Page (Generic Desktop)
      0x0B, 0x01, 0x00, 0x0C, 0x00,  // Usage (Consumer Control), extended: page 0x000C
      0xA1, 0x01,                    // Collection (Application)
      0x85, 0x07,                    //   Report ID (7)
      0x75, 0x10,                    //   Report Size (16)
      0x95, 0x01,                    //   Report Count (1)
      0xA4,                          //   Push
      0x85, 0x09,                    //   Report ID (9)
      0x75, 0x20,                    //   Report Size (32)
      0x09, 0x30,                    //   Usage (X)
      0xB1, 0x02,                    //   Feature (Variable): report 9, 32 bits
      0xB4,                          //   Pop: back to report 7, 16 bits
      0x09, 0x31,                    //   Usage (Y)
      0x91, 0x02,                    //   Output (Variable): report 7, 16 bits
      0xC0,                          // End Collection
  };
  const DescriptorParseResult result = ParseReportDescriptor(bytes);
  ASSERT_TRUE(result.Ok()) << DescriptorErrorText(result.error) << " at " << result.errorOffset;
  const HidCaps& caps = result.info.collections.at(0).caps;
  EXPECT_EQ(caps.usagePage, 0x0C);
  EXPECT_EQ(caps.usage, 0x01);
  EXPECT_EQ(caps.featureReportLength, 5);
  EXPECT_EQ(caps.outputReportLength, 3);
  EXPECT_EQ(caps.featureValueReportIds, Ids{9});
  EXPECT_EQ(caps.outputValueReportIds, Ids{7});
}

TEST(ReportDescriptor, LongestReportOfATypeSetsTheLength) {
  const Bytes bytes = {
      0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,  // vendor application collection
      0x75, 0x08,                                // Report Size (8)
      0x85, 0x01, 0x95, 0x02, 0x81, 0x02,        // report 1: 2 bytes
      0x85, 0x02, 0x95, 0x0A, 0x81, 0x02,        // report 2: 10 bytes
      0x85, 0x01, 0x95, 0x03, 0x81, 0x02,        // report 1 again: now 5 bytes
      0xC0,
  };
  const DescriptorParseResult result = ParseReportDescriptor(bytes);
  ASSERT_TRUE(result.Ok());
  EXPECT_EQ(result.info.collections[0].caps.inputReportLength, 11);
  EXPECT_EQ(result.info.collections[0].ReportIds(HidReportType::Input), (Ids{1, 2}));
}

Bytes Repeat(const Bytes& unit, int times, const Bytes& tail = {}) {
  Bytes d;
  for (int i = 0; i < times; ++i) d.insert(d.end(), unit.begin(), unit.end());
  d.insert(d.end(), tail.begin(), tail.end());
  return d;
}

TEST(ReportDescriptor, MalformedDescriptorsAreRefusedWithTheirError) {
  struct Case {
    const char* name;
    Bytes bytes;
    DescriptorError error;
    std::size_t offset;
  };
  const Case cases[] = {
      {"empty", {}, DescriptorError::NoCollection, 0},
      {"globals only", {0x05, 0x01, 0x09, 0x02}, DescriptorError::NoCollection, 4},
      {"1-byte item cut", {0x05, 0x01, 0x05}, DescriptorError::TruncatedItem, 2},
      {"2-byte item cut", {0x06, 0x01}, DescriptorError::TruncatedItem, 0},
      {"4-byte item cut", {0x0B, 0x01, 0x00, 0x0C}, DescriptorError::TruncatedItem, 0},
      {"long item header cut", {0xFE, 0x04}, DescriptorError::TruncatedItem, 0},
      {"long item data cut", {0xFE, 0x04, 0x10, 0x01, 0x02}, DescriptorError::TruncatedItem, 0},
      {"end without collection",
       {0xA1, 0x01, 0xC0, 0xC0},
       DescriptorError::EndCollectionWithoutCollection,
       3},
      {"collection never closed",
       {0x09, 0x01, 0xA1, 0x01, 0xA1, 0x00, 0xC0},
       DescriptorError::CollectionNotClosed,
       7},
      {"nesting too deep", Repeat({0xA1, 0x00}, kMaxCollectionDepth + 1),
       DescriptorError::CollectionNestingTooDeep, 2 * kMaxCollectionDepth},
      {"push stack too deep", Repeat({0xA4}, kMaxPushDepth + 1), DescriptorError::PushStackTooDeep,
       kMaxPushDepth},
      {"pop without push", {0xA4, 0xB4, 0xB4}, DescriptorError::PopWithoutPush, 2},
      {"report id 0", {0xA1, 0x01, 0x85, 0x00, 0xC0}, DescriptorError::InvalidReportId, 2},
      {"report id 256", {0xA1, 0x01, 0x86, 0x00, 0x01, 0xC0}, DescriptorError::InvalidReportId, 2},
      {"report too long",
       {0xA1, 0x01, 0x75, 0xFF, 0x96, 0xFF, 0xFF, 0x81, 0x02, 0xC0},
       DescriptorError::ReportTooLong,
       7},
      {"report size overflow",
       {0xA1, 0x01, 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x02, 0xC0},
       DescriptorError::ReportTooLong,
       12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DescriptorParseResult result = ParseReportDescriptor(c.bytes);
    EXPECT_EQ(result.error, c.error) << DescriptorErrorText(result.error);
    EXPECT_EQ(result.errorOffset, c.offset);
    EXPECT_TRUE(result.info.collections.empty());
  }
}

// Every prefix of a valid descriptor and pseudo-random garbage must parse or
// fail cleanly (the sanitizer build catches any read past the input).
TEST(ReportDescriptor, CutAndRandomInputNeverCrashes) {
  const Bytes full = ReadData("resolution-multiplier-hwheel-mouse.bin");
  for (std::size_t n = 0; n < full.size(); ++n) {
    const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(ParseReportDescriptor(cut).Ok()) << n;
  }
  std::uint32_t seed = 12345;
  for (int round = 0; round < 2000; ++round) {
    Bytes garbage(static_cast<std::size_t>(round % 97));
    for (auto& b : garbage) {
      seed = seed * 1103515245u + 12345u;
      b = static_cast<std::uint8_t>(seed >> 16);
    }
    const DescriptorParseResult result = ParseReportDescriptor(garbage);
    if (result.Ok()) {
      EXPECT_FALSE(result.info.collections.empty());
    }
  }
}

}  // namespace
}  // namespace orvik
