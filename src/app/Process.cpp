#include "app/Process.h"

#include <cstdlib>  // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

void ConfigureProcessMemory()
{
#if defined(__GLIBC__)
    // A fixed threshold: glibc would otherwise raise it after the first
    // large free and keep later maps in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

void ReleaseFreeHeap()
{
#if defined(__GLIBC__)
    // Start-up frees much of what it built (decoded maps, scratch pictures,
    // parsed tables) in the main heap and in the worker threads' arenas;
    // glibc keeps those pages until asked to give them back.
    malloc_trim(0);
#endif
}

}  // namespace app
