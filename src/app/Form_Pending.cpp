// Views of the window that are not built yet: the oval icon and overlay,
// the sky chart and the sky colours. Each routine keeps its place in the
// start-up and timer sequences.
#include "app/TForm1.h"

namespace app {

void TForm1::MakeSkyView() {}
void TForm1::Image12Click() {}

}  // namespace app
