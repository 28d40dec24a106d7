#include "bindings/macro_library.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/atomic_file.h"
#include "bindings/macro_slot.h"

namespace orvik {

std::u16string NumberedName(std::u16string_view prefix, int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%05d", number);
  std::u16string out(prefix);
  for (const char* p = digits; *p != 0; ++p) out.push_back(static_cast<char16_t>(*p));
  return out;
}

MacroLibrary::MacroLibrary(FileSystem& files, std::filesystem::path storeFile)
    : files_(files),
      storeFile_(std::move(storeFile)),
      store_(std::make_unique<MacroStore>()),
      saved_(std::make_unique<MacroStore>()),
      working_(DefaultSlot()) {
  std::memset(store_.get(), 0, sizeof(MacroStore));
  std::memset(saved_.get(), 0, sizeof(MacroStore));
}

bool MacroLibrary::LoadMacroStore(bool fillLists) {
  const bool valid = LoadMacroStoreFile(files_, storeFile_, *store_);
  if (fillLists) {
    lines_.clear();
    for (int i = 0; i < Count(); ++i) {
      SetName(store_->Entries[i].Header, NameOf(i));  // makes code unit 15 a NUL
      lines_.push_back(NameOf(i));
    }
    observer_->LinesReset(lines_);
  }
  *saved_ = *store_;
  return valid;
}

bool MacroLibrary::SaveMacroStore() {
  const bool saved = SaveMacroStoreFile(files_, storeFile_, *store_);
  if (saved) *saved_ = *store_;
  return saved;
}

bool MacroLibrary::HasUnsavedChanges() const {
  if (store_->Count != saved_->Count) return true;
  const auto n = static_cast<std::size_t>(std::clamp<int>(store_->Count, 0, MACRO_MAX_COUNT));
  return std::memcmp(store_->Entries.data(), saved_->Entries.data(), n * sizeof(ButtonSlot)) != 0;
}

std::u16string MacroLibrary::NameOf(int index) const {
  return IsValidIndex(index) ? GetName(store_->Entries[index].Header) : std::u16string();
}

int MacroLibrary::FindMacro(std::u16string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    if (NameOf(i) == name) return i;
  }
  return -1;
}

void MacroLibrary::SetLine(int index, const std::u16string& text) {
  if (index < 0) return;
  if (static_cast<std::size_t>(index) >= lines_.size()) lines_.resize(index + 1);
  lines_[index] = text;
  observer_->LineChanged(index, text);
}

void MacroLibrary::SetNameEdit(std::u16string_view text) {
  nameEdit_ = text.substr(0, MACRO_NAME_MAX);
  observer_->NameEditChanged(nameEdit_);
}

int MacroLibrary::AddMacro(std::u16string_view name) {
  if (Count() >= MACRO_MAX_COUNT) return -1;
  const int index = Count();
  lines_.resize(index);  // the list follows the store even if it was not filled
  lines_.emplace_back();
  observer_->LineAppended(index, lines_.back());
  working_ = DefaultSlot();
  store_->Count = static_cast<std::uint16_t>(index + 1);
  if (!name.empty()) {
    RenameMacro(index, name);
  } else {
    StoreMacro(index);
  }
  SetNameEdit(name);
  return index;
}

void MacroLibrary::DeleteMacro(int index) {
  if (!IsValidIndex(index)) return;
  if (static_cast<std::size_t>(index) < lines_.size()) lines_.erase(lines_.begin() + index);
  observer_->LineRemoved(index);
  auto& e = store_->Entries;
  // Entries after the last macro keep whatever they held, as in the file.
  std::memmove(e.data() + index, e.data() + index + 1, sizeof(ButtonSlot) * (Count() - 1 - index));
  store_->Count = static_cast<std::uint16_t>(Count() - 1);
  int next = selected_;
  if (next >= Count()) next = Count() - 1;
  SelectMacro(next);
}

bool MacroLibrary::RenameMacro(int index, std::u16string_view name) {
  if (!IsValidIndex(index) || name.empty()) return false;
  SetName(working_.Header, name.substr(0, MACRO_NAME_MAX));
  return StoreMacro(index);
}

bool MacroLibrary::StoreMacro(int index) {
  if (!IsValidIndex(index)) return false;
  SetLine(index, GetName(working_.Header));
  store_->Entries[index] = working_;
  return true;
}

namespace {

// The lowest number from first to last not taken; -1 when all are.
int LowestFreeNumber(const TakenNumbers& taken, int first, int last) {
  for (int n = first; n <= last; ++n) {
    if (!taken.test(static_cast<std::size_t>(n))) return n;
  }
  return -1;
}

}  // namespace

// Read off the names once (rather than looking up every candidate name):
// naming a store of unnamed macros asks for a hundred numbers in a row.
TakenNumbers MacroLibrary::NumbersInUse(std::u16string_view prefix) const {
  TakenNumbers taken;
  for (int i = 0; i < Count(); ++i) {
    const std::u16string name = NameOf(i);
    // NumberedName's form: the prefix and exactly five digits.
    if (name.size() != prefix.size() + 5 || !name.starts_with(prefix)) continue;
    int n = 0;
    bool digits = true;
    for (const char16_t c : std::u16string_view(name).substr(prefix.size())) {
      digits = digits && c >= u'0' && c <= u'9';
      n = n * 10 + (c - u'0');
    }
    if (digits && n >= 0 && n <= MACRO_MAX_COUNT) taken.set(static_cast<std::size_t>(n));
  }
  return taken;
}

void MacroLibrary::AssignDefaultNames(bool all) {
  // Names are only added here, so the lowest free number only grows.
  TakenNumbers taken = NumbersInUse(u"New-");
  int n = 1;
  bool named = false;
  for (int i = 0; i < Count(); ++i) {
    if ((!all && i != selected_) || !NameOf(i).empty()) continue;
    n = LowestFreeNumber(taken, n, MACRO_MAX_COUNT);
    if (n < 0) break;
    taken.set(static_cast<std::size_t>(n));
    const std::u16string name = NumberedName(u"New-", n);
    SetName(store_->Entries[i].Header, name);
    SetLine(i, name);
    if (i == selected_) SetName(working_.Header, name);
    named = true;
  }
  if (named) observer_->MenuChanged();
}

int MacroLibrary::CopyMacro() {
  const ButtonSlot copy = working_;
  const int n = LowestFreeNumber(NumbersInUse(u"Copy-"), 0, MACRO_MAX_COUNT - 1);
  if (n < 0) return -1;
  const int index = AddMacro(u"");
  if (index < 0) return -1;
  working_ = copy;
  RenameMacro(index, NumberedName(u"Copy-", n));
  SelectMacro(index);
  observer_->NameEditRequested(index);
  return index;
}

void MacroLibrary::SelectMacro(int index) {
  if (IsValidIndex(index)) {
    // Name and function come from the store; the options shown on the page stay.
    std::uint8_t options[sizeof(AssignmentHeader) - offsetof(AssignmentHeader, RepeatCount)];
    auto* bytes = reinterpret_cast<std::uint8_t*>(&working_);
    std::memcpy(options, bytes + offsetof(AssignmentHeader, RepeatCount), sizeof options);
    working_ = store_->Entries[index];
    std::memcpy(bytes + offsetof(AssignmentHeader, RepeatCount), options, sizeof options);
    selected_ = index;
  } else {
    working_ = DefaultSlot();
    selected_ = -1;
  }
  observer_->SelectionChanged(selected_);
}

bool MacroLibrary::CanExport() const {
  return IsValidIndex(selected_) && working_.Function.EventCount > 0 && !GetName(working_.Header).empty();
}

bool MacroLibrary::ExportMacro(const std::filesystem::path& file) const {
  if (!CanExport()) return false;
  const auto bytes = MacroFileBytes(working_);
  return WriteFileAtomic(files_, file, bytes);
}

std::u16string MacroLibrary::ImportName(const std::u16string& base) const {
  if (FindMacro(base) < 0) return base;
  for (int m = 1; m <= Count(); ++m) {
    std::u16string suffix = u"#";
    for (char c : std::to_string(m)) suffix.push_back(static_cast<char16_t>(c));
    const std::size_t keep = suffix.size() < MACRO_NAME_MAX ? MACRO_NAME_MAX - suffix.size() : 0;
    std::u16string candidate = base.substr(0, keep) + suffix;
    if (FindMacro(candidate) < 0) return candidate;
  }
  return base;  // not reached: count + 1 distinct candidates cannot all be taken by count macros
}

int MacroLibrary::ImportMacro(std::span<const std::uint8_t> fileBytes) {
  if (!CanImport()) return -1;
  const std::optional<ButtonSlot> imported = ParseMacroFile(fileBytes);
  if (!imported) return -1;
  // A file may lack the terminating NUL; a name never holds more than 15 units.
  const std::u16string base = GetName(imported->Header).substr(0, MACRO_NAME_MAX);
  const std::u16string name = ImportName(base);
  // The repeat and recording options stay those the editor shows.
  const AssignmentHeader editorHeader = working_.Header;

  int target = FindMacro(u"");
  if (target < 0) target = AddMacro(name);
  if (target < 0) return -1;

  working_ = *imported;
  working_.Header = editorHeader;
  SetName(working_.Header, name);
  // A nameless file still brings its events; default names follow below.
  if (!RenameMacro(target, name)) StoreMacro(target);
  AssignDefaultNames(true);
  observer_->MenuChanged();
  SelectMacro(target);
  return target;
}

int MacroLibrary::ImportMacroFile(const std::filesystem::path& file) {
  if (!CanImport()) return -1;
  const auto bytes = ReadWholeFile(file, sizeof(MacroFile) + 1);
  if (!bytes) return -1;
  return ImportMacro(*bytes);
}

}  // namespace orvik
