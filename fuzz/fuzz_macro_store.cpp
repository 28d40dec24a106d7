// The macro store "macro.qel" as the macro page loads it: read, list every
// macro's name, select each one into the editor, fill default names. A
// store-sized input is also loaded with its checksum made right, since the
// checksum is no protection against a crafted file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz_temp_file.h"
#include "macros/core/macro_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik;
  const auto file = fuzz::WriteInput(MACRO_STORE_FILE_NAME, data, size);
  MacroLibrary library(file);
  library.LoadMacroStore(true);
  if (size != sizeof(MacroStore)) return 0;
  auto store = std::make_unique<MacroStore>();
  std::memcpy(store.get(), data, size);
  store->Checksum = StoreChecksum(*store);
  fuzz::WriteInput(MACRO_STORE_FILE_NAME, reinterpret_cast<const std::uint8_t*>(store.get()), size);
  const bool valid = library.LoadMacroStore(true);
  if (valid != (store->Count <= MACRO_MAX_COUNT)) std::abort();
  for (int i = 0; i < library.Count(); ++i) library.NameOf(i);
  // Invalid indices included: they must select nothing.
  for (int i = -1; i <= library.Count(); ++i) library.SelectMacro(i);
  library.AssignDefaultNames(true);
  library.CanExport();
  return 0;
}
