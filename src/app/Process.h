// Process-wide settings made once, before the application object.
#pragma once

namespace app {

// Large blocks (the texture maps, 8 MB each) are given back to the system
// as soon as they are freed, instead of staying in the heap: the maps are
// decoded once and then live on the GPU.
void ConfigureProcessMemory();

// Gives the free pages of the heap back to the system; called once the
// one-time start-up work is done.
void ReleaseFreeHeap();

}  // namespace app
