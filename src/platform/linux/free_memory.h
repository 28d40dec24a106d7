#pragma once

namespace orvik {

// Hands the heap's free pages back to the system. Start-up decodes pictures
// it keeps only in part; their freed memory would otherwise stay resident for
// the whole life of the program.
void ReturnFreeMemory();

}  // namespace orvik
