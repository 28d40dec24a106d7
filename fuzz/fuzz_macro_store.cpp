// The macro store "macro.qel" as the macro page loads it: read, list every
// macro's name, select each one into the editor, fill default names. The
// checksum is no protection against a crafted file, so every input becomes a
// store (cut or zero-filled to the store's size) with its checksum made right;
// only its count decides whether the store is taken. A damaged file costs a
// backup and a write-back, which does not depend on its bytes, so that path
// is left to the tests.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bindings/macro_library.h"
#include "fuzz_temp_file.h"
#include "seams/file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik;
  auto store = std::make_unique<MacroStore>();
  std::memset(store.get(), 0, sizeof(MacroStore));
  std::memcpy(store.get(), data, std::min(size, sizeof(MacroStore)));
  store->Checksum = StoreChecksum(*store);
  const auto file = fuzz::WriteInput(MACRO_STORE_FILE_NAME,
                                     reinterpret_cast<const std::uint8_t*>(store.get()), sizeof(MacroStore));
  MacroLibrary library(SystemFiles(), file);
  const bool valid = library.LoadMacroStore(true);
  if (valid != (store->Count <= MACRO_MAX_COUNT)) std::abort();
  for (int i = 0; i < library.Count(); ++i) library.NameOf(i);
  // Invalid indices included: they must select nothing.
  for (int i = -1; i <= library.Count(); ++i) library.SelectMacro(i);
  library.AssignDefaultNames(true);
  library.CanExport();
  return 0;
}
