// A ".macro" export file imported into the macro store, then the imported
// macro selected into the editor and sent to a button as the mouse model
// would. A 181-byte input is also imported with its checksum made right.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "bindings/macro_library.h"
#include "fuzz_temp_file.h"
#include "models/q48317/core/protocol_commands.h"
#include "seams/file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik;
  MacroLibrary library(SystemFiles(), fuzz::TempFolder() / MACRO_STORE_FILE_NAME);
  library.ImportMacro(std::span(data, size));
  std::vector<std::uint8_t> forged(data, data + size);
  if (size == sizeof(MacroFile)) {
    ButtonSlot slot;
    std::memcpy(&slot, data, sizeof slot);
    const std::uint16_t sum = ExportChecksum(slot);
    std::memcpy(forged.data() + offsetof(MacroFile, Checksum), &sum, sizeof sum);
  }
  const int index = library.ImportMacro(forged);
  if (index < 0) return 0;
  library.SelectMacro(index);
  library.CanExport();
  ButtonCommands(library.WorkingSlot().Function, index % BUTTON_COUNT);
  return 0;
}
