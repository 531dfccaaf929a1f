#pragma once
// The typeface every drawing routine uses. The program ships DejaVu Sans in
// its resources and sizes it in pixels, so a picture comes out the same on
// every machine, whatever fonts the system has.
#include <QFont>

namespace forecast {

// DejaVu Sans (bold when asked) at the given pixel size. The shipped faces
// are registered on the first call; any thread may call it.
QFont ViewFont(int pixelSize, bool bold = false);

// The family name under which the shipped face is registered.
QString ViewFontFamily();

}  // namespace forecast
