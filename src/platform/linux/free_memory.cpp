#include "platform/linux/free_memory.h"

#include <malloc.h>

namespace orvik {

void ReturnFreeMemory() {
#if defined(__GLIBC__)
  // Also gives back free pages in the middle of the heap, not only its top.
  ::malloc_trim(0);
#endif
}

}  // namespace orvik
