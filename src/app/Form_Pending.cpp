// Views of the window that are not built yet: the oval icon and overlay,
// and the sky colours. Each routine keeps its place in the
// start-up and timer sequences.
#include "app/TForm1.h"

namespace app {

void TForm1::MakeOvalIcon() {}
void TForm1::MakeOvalSkyImage() {}
void TForm1::MakePerezAllskyImage() {}
void TForm1::MakePerezAllsky() {}

}  // namespace app
