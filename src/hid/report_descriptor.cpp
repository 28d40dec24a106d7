#include "hid/report_descriptor.h"

#include <algorithm>

namespace orvik {
namespace {

// Item prefix: bits 0-1 data size code, 2-3 type, 4-7 tag.
constexpr std::uint8_t kLongItemPrefix = 0xFE;
enum ItemType : std::uint8_t { kMain = 0, kGlobal = 1, kLocal = 2 };
enum MainTag : std::uint8_t {
  kInput = 0x8,
  kOutput = 0x9,
  kCollection = 0xA,
  kFeature = 0xB,
  kEndCollection = 0xC
};
enum GlobalTag : std::uint8_t {
  kUsagePage = 0x0,
  kReportSize = 0x7,
  kReportId = 0x8,
  kReportCount = 0x9,
  kPush = 0xA,
  kPop = 0xB
};
enum LocalTag : std::uint8_t { kUsage = 0x0, kUsageMinimum = 0x1, kUsageMaximum = 0x2 };

// Main item data bits.
constexpr std::uint32_t kFlagConstant = 0x01;
constexpr std::uint32_t kFlagVariable = 0x02;

constexpr std::uint64_t kMaxReportBits = 65535ull * 8;

struct Item {
  std::uint8_t type = 0;
  std::uint8_t tag = 0;
  std::uint8_t size = 0;  // data bytes: 0, 1, 2 or 4
  std::uint32_t data = 0;
};

struct Globals {
  std::uint16_t usagePage = 0;
  std::uint32_t reportSize = 0;
  std::uint32_t reportCount = 0;
  std::uint8_t reportId = 0;
};

struct Usage {
  std::uint16_t page = 0;
  std::uint16_t id = 0;
};

// Local items, cleared after every main item.
struct Locals {
  std::size_t usageCount = 0;  // Usage items
  bool hasRange = false;       // Usage Minimum / Maximum seen
  bool hasFirst = false;
  Usage first;

  std::size_t ControlCount() const { return std::max<std::size_t>(1, usageCount + (hasRange ? 1 : 0)); }
  bool HasAny() const { return usageCount > 0 || hasRange; }
};

class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  DescriptorParseResult Run();

 private:
  bool ReadItem(std::size_t& offset, Item& item) const;
  DescriptorError Apply(const Item& item);
  DescriptorError ApplyMain(const Item& item);
  DescriptorError ApplyGlobal(const Item& item);
  void ApplyLocal(const Item& item);
  DescriptorError OpenCollection();
  DescriptorError CloseCollection();
  DescriptorError AddControl(HidReportType type, std::uint32_t flags);
  void FinishTopLevel();
  Usage MakeUsage(const Item& item) const;

  std::span<const std::uint8_t> bytes_;
  DescriptorParseResult result_;
  Globals globals_;
  std::vector<Globals> pushed_;
  Locals locals_;
  int depth_ = 0;
  // Bits per report of the open top-level collection, by type and id; 0 for a
  // report not seen yet, else 8 (the id byte) plus its data bits.
  std::array<std::array<std::uint32_t, 256>, kHidReportTypeCount> reportBits_{};
};

bool Parser::ReadItem(std::size_t& offset, Item& item) const {
  const std::uint8_t prefix = bytes_[offset];
  if (prefix == kLongItemPrefix) {
    // Long items hold no data this program uses: prefix, size, tag, data.
    if (bytes_.size() - offset < 3) return false;
    const std::size_t dataSize = bytes_[offset + 1];
    if (bytes_.size() - offset - 3 < dataSize) return false;
    item = Item{0xFF, 0xFF, 0, 0};
    offset += 3 + dataSize;
    return true;
  }
  static constexpr std::array<std::uint8_t, 4> kSizes{0, 1, 2, 4};
  item.size = kSizes[prefix & 0x03];
  item.type = (prefix >> 2) & 0x03;
  item.tag = prefix >> 4;
  if (bytes_.size() - offset - 1 < item.size) return false;
  item.data = 0;
  for (std::size_t i = 0; i < item.size; ++i) {
    item.data |= static_cast<std::uint32_t>(bytes_[offset + 1 + i]) << (8 * i);
  }
  offset += 1 + item.size;
  return true;
}

DescriptorParseResult Parser::Run() {
  std::size_t offset = 0;
  while (offset < bytes_.size()) {
    const std::size_t itemOffset = offset;
    Item item;
    DescriptorError error = DescriptorError::None;
    if (!ReadItem(offset, item)) {
      error = DescriptorError::TruncatedItem;
    } else {
      error = Apply(item);
    }
    if (error != DescriptorError::None) {
      result_.error = error;
      result_.errorOffset = itemOffset;
      result_.info.collections.clear();
      return std::move(result_);
    }
  }
  if (depth_ != 0) {
    result_.error = DescriptorError::CollectionNotClosed;
    result_.errorOffset = bytes_.size();
  } else if (result_.info.collections.empty()) {
    result_.error = DescriptorError::NoCollection;
    result_.errorOffset = bytes_.size();
  }
  if (!result_.Ok()) result_.info.collections.clear();
  return std::move(result_);
}

DescriptorError Parser::Apply(const Item& item) {
  switch (item.type) {
    case kMain:
      return ApplyMain(item);
    case kGlobal:
      return ApplyGlobal(item);
    case kLocal:
      ApplyLocal(item);
      return DescriptorError::None;
    default:
      return DescriptorError::None;  // long and reserved items
  }
}

DescriptorError Parser::ApplyMain(const Item& item) {
  DescriptorError error = DescriptorError::None;
  switch (item.tag) {
    case kInput:
      error = AddControl(HidReportType::Input, item.data);
      break;
    case kOutput:
      error = AddControl(HidReportType::Output, item.data);
      break;
    case kFeature:
      error = AddControl(HidReportType::Feature, item.data);
      break;
    case kCollection:
      error = OpenCollection();
      break;
    case kEndCollection:
      error = CloseCollection();
      break;
    default:
      break;
  }
  locals_ = Locals{};
  return error;
}

DescriptorError Parser::ApplyGlobal(const Item& item) {
  switch (item.tag) {
    case kUsagePage:
      globals_.usagePage = static_cast<std::uint16_t>(item.data);
      break;
    case kReportSize:
      globals_.reportSize = item.data;
      break;
    case kReportCount:
      globals_.reportCount = item.data;
      break;
    case kReportId:
      if (item.data == 0 || item.data > 0xFF) return DescriptorError::InvalidReportId;
      globals_.reportId = static_cast<std::uint8_t>(item.data);
      result_.info.usesReportIds = true;
      break;
    case kPush:
      if (pushed_.size() >= static_cast<std::size_t>(kMaxPushDepth)) return DescriptorError::PushStackTooDeep;
      pushed_.push_back(globals_);
      break;
    case kPop:
      if (pushed_.empty()) return DescriptorError::PopWithoutPush;
      globals_ = pushed_.back();
      pushed_.pop_back();
      break;
    default:
      break;  // logical/physical ranges and units do not change capabilities
  }
  return DescriptorError::None;
}

Usage Parser::MakeUsage(const Item& item) const {
  // A 4-byte usage is extended: its high half is the usage page.
  if (item.size == 4)
    return Usage{static_cast<std::uint16_t>(item.data >> 16), static_cast<std::uint16_t>(item.data)};
  return Usage{globals_.usagePage, static_cast<std::uint16_t>(item.data)};
}

void Parser::ApplyLocal(const Item& item) {
  if (item.tag != kUsage && item.tag != kUsageMinimum && item.tag != kUsageMaximum) return;
  if (item.tag == kUsage) {
    ++locals_.usageCount;
  } else {
    locals_.hasRange = true;
  }
  // A range names a collection by its minimum; a lone maximum names nothing.
  if (!locals_.hasFirst && item.tag != kUsageMaximum) {
    locals_.first = MakeUsage(item);
    locals_.hasFirst = true;
  }
}

DescriptorError Parser::OpenCollection() {
  if (depth_ >= kMaxCollectionDepth) return DescriptorError::CollectionNestingTooDeep;
  if (depth_ == 0) {
    HidCollectionInfo collection;
    collection.caps.usagePage = locals_.first.page;
    collection.caps.usage = locals_.first.id;
    result_.info.collections.push_back(std::move(collection));
    for (auto& bits : reportBits_) bits.fill(0);
  }
  ++depth_;
  return DescriptorError::None;
}

DescriptorError Parser::CloseCollection() {
  if (depth_ == 0) return DescriptorError::EndCollectionWithoutCollection;
  --depth_;
  if (depth_ == 0) FinishTopLevel();
  return DescriptorError::None;
}

DescriptorError Parser::AddControl(HidReportType type, std::uint32_t flags) {
  // Main items outside every collection belong to no device the program opens.
  if (depth_ == 0) return DescriptorError::None;
  const auto typeIndex = static_cast<std::size_t>(type);
  std::uint32_t& bits = reportBits_[typeIndex][globals_.reportId];
  const std::uint64_t total =
      std::uint64_t{bits == 0 ? 8u : bits} + std::uint64_t{globals_.reportSize} * globals_.reportCount;
  if (total > kMaxReportBits) return DescriptorError::ReportTooLong;
  bits = static_cast<std::uint32_t>(total);

  const bool isButton = (flags & kFlagVariable) == 0 || globals_.reportSize == 1;
  const bool isPadding = (flags & kFlagConstant) != 0 && !locals_.HasAny();
  if (globals_.reportCount == 0 || isButton || isPadding) return DescriptorError::None;

  HidCaps& caps = result_.info.collections.back().caps;
  std::vector<std::uint8_t>* ids[] = {&caps.inputValueReportIds, &caps.outputValueReportIds,
                                      &caps.featureValueReportIds};
  ids[typeIndex]->insert(ids[typeIndex]->end(), locals_.ControlCount(), globals_.reportId);
  return DescriptorError::None;
}

void Parser::FinishTopLevel() {
  HidCollectionInfo& collection = result_.info.collections.back();
  std::uint16_t* lengths[] = {&collection.caps.inputReportLength, &collection.caps.outputReportLength,
                              &collection.caps.featureReportLength};
  for (std::size_t type = 0; type < kHidReportTypeCount; ++type) {
    std::uint32_t longest = 0;
    for (std::size_t id = 0; id < 256; ++id) {
      const std::uint32_t bits = reportBits_[type][id];
      if (bits == 0) continue;
      collection.reportIds[type].push_back(static_cast<std::uint8_t>(id));
      longest = std::max(longest, (bits + 7) / 8);
    }
    *lengths[type] = static_cast<std::uint16_t>(longest);
  }
}

}  // namespace

bool HidCollectionInfo::OwnsReport(HidReportType type, std::uint8_t reportId) const {
  const auto& ids = ReportIds(type);
  return std::binary_search(ids.begin(), ids.end(), reportId);
}

std::string_view DescriptorErrorText(DescriptorError error) {
  switch (error) {
    case DescriptorError::None:
      return "no error";
    case DescriptorError::TruncatedItem:
      return "item runs past the end of the descriptor";
    case DescriptorError::CollectionNestingTooDeep:
      return "collections nested too deeply";
    case DescriptorError::EndCollectionWithoutCollection:
      return "End Collection without an open collection";
    case DescriptorError::CollectionNotClosed:
      return "descriptor ends inside a collection";
    case DescriptorError::PushStackTooDeep:
      return "too many Push items";
    case DescriptorError::PopWithoutPush:
      return "Pop without Push";
    case DescriptorError::InvalidReportId:
      return "Report ID outside 1..255";
    case DescriptorError::ReportTooLong:
      return "report longer than 65535 bytes";
    case DescriptorError::NoCollection:
      return "no top-level collection";
  }
  return "unknown error";
}

DescriptorParseResult ParseReportDescriptor(std::span<const std::uint8_t> descriptor) {
  return Parser(descriptor).Run();
}

int CollectionForReport(const HidDescriptorInfo& info, HidReportType type, std::uint8_t reportId) {
  for (std::size_t i = 0; i < info.collections.size(); ++i) {
    if (info.collections[i].OwnsReport(type, reportId)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace orvik
