#include "platform/system/Heap.hpp"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace platform {

void keepLargeBlocksOutOfTheHeap() {
#if defined(M_MMAP_THRESHOLD)
    // A threshold set by hand also stops glibc from raising it after each large free.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

} // namespace platform
