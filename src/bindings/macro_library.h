#pragma once
// The program's macros: the store, the working copy the editor changes, and
// the store operations with their naming rules. The macro list of the manager
// page is kept here as plain data (one line per macro, a selection, the name
// edit's text); the page mirrors it through MacroListObserver and never needs
// to know the record layout. No UI code here.
#include <bitset>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bindings/button_slot.h"
#include "bindings/macro_store.h"

namespace orvik {

class MacroListObserver {
 public:
  virtual ~MacroListObserver() = default;
  virtual void LinesReset(const std::vector<std::u16string>& /*lines*/) {}
  virtual void LineAppended(int /*index*/, const std::u16string& /*text*/) {}
  virtual void LineChanged(int /*index*/, const std::u16string& /*text*/) {}
  virtual void LineRemoved(int /*index*/) {}
  // The working slot now holds macro index (-1: none, the default slot).
  virtual void SelectionChanged(int /*index*/) {}
  virtual void NameEditChanged(const std::u16string& /*text*/) {}
  // Macro names changed behind the page's back (default names, an import):
  // rebuild the macro menu and show the selection again.
  virtual void MenuChanged() {}
  // A macro was just made by copying: open the name editor on it.
  virtual void NameEditRequested(int /*index*/) {}
};

using TakenNumbers = std::bitset<MACRO_MAX_COUNT + 1>;

class MacroLibrary {
 public:
  // The store file and the exported macros are written through files.
  MacroLibrary(FileSystem& files, std::filesystem::path storeFile);

  void SetObserver(MacroListObserver* observer) { observer_ = observer ? observer : &noObserver_; }

  // Reads the store file (a missing or damaged one becomes an empty store,
  // written back). fillLists refreshes the macro list. True when the file was valid.
  bool LoadMacroStore(bool fillLists);
  bool SaveMacroStore();
  // The macros differ from what the store file was last read or written with.
  bool HasUnsavedChanges() const;

  int FindMacro(std::u16string_view name) const;
  int AddMacro(std::u16string_view name);
  void DeleteMacro(int index);
  bool RenameMacro(int index, std::u16string_view name);
  bool StoreMacro(int index);
  void AssignDefaultNames(bool all);
  int CopyMacro();  // index of the copy, or -1

  // Makes a macro the edited one: name and function from the store, the
  // editor's repeat and recording options (header bytes 32..45) kept. An
  // invalid index selects nothing and resets the working slot.
  void SelectMacro(int index);

  bool CanExport() const;
  bool CanImport() const { return Count() < MACRO_MAX_COUNT; }
  // Writes the working slot as an export file; false when not allowed or not written.
  bool ExportMacro(const std::filesystem::path& file) const;
  // Adds a macro from an export file's bytes; the index it went to, or -1
  // (not allowed, damaged file, store full).
  int ImportMacro(std::span<const std::uint8_t> fileBytes);
  int ImportMacroFile(const std::filesystem::path& file);

  int Count() const { return store_->Count; }
  int Selected() const { return selected_; }
  bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
  std::u16string NameOf(int index) const;
  const MacroStore& Store() const { return *store_; }
  MacroStore& MutableStore() { return *store_; }
  ButtonSlot& WorkingSlot() { return working_; }
  const ButtonSlot& WorkingSlot() const { return working_; }
  const std::vector<std::u16string>& Lines() const { return lines_; }
  const std::u16string& NameEdit() const { return nameEdit_; }
  void SetNameEdit(std::u16string_view text);
  const std::filesystem::path& StoreFile() const { return storeFile_; }

 private:
  void SetLine(int index, const std::u16string& text);
  std::u16string ImportName(const std::u16string& base) const;
  // The numbers n from 0 to 100 for which a macro is named NumberedName(prefix, n).
  TakenNumbers NumbersInUse(std::u16string_view prefix) const;

  FileSystem& files_;
  std::filesystem::path storeFile_;
  std::unique_ptr<MacroStore> store_;  // 17904 bytes: kept off the stack
  std::unique_ptr<MacroStore> saved_;  // the store as last read or written
  ButtonSlot working_;
  int selected_ = -1;
  std::vector<std::u16string> lines_;
  std::u16string nameEdit_;
  MacroListObserver noObserver_;
  MacroListObserver* observer_ = &noObserver_;
};

// "New-00001", "Copy-00000": prefix followed by five decimal digits.
std::u16string NumberedName(std::u16string_view prefix, int number);

}  // namespace orvik
