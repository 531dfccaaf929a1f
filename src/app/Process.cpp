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

}  // namespace app
