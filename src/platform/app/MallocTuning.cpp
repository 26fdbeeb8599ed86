#include "platform/app/MallocTuning.hpp"

#include <cstdlib>  // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bc {

void tuneMalloc() {
#if defined(__GLIBC__)
    // Sounds and music render on threads of their own, and glibc gives each thread an arena that
    // keeps what was freed in it: megabytes across a run. One arena serves our few threads.
    mallopt(M_ARENA_MAX, 1);
    // A fixed threshold keeps large buffers (a score's render window) in mappings of their own
    // that go back to the system when freed; by default it grows after the first such free, and
    // later buffers of that size stay in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace bc
