// Views of the window that are not built yet. Each routine keeps its place
// in the start-up and timer sequences; none is left waiting today.
#include "app/TForm1.h"

namespace app {}  // namespace app
