// Menu icons of the window, painted at run time (white line art on a
// translucent round button).
#pragma once

#include <QImage>

namespace app {

enum class IconKind { Info, Speaker, SpeakerMuted, Laser, Rocket, Now, ZoomIn, ZoomOut, Home, Globe, Reset, Quiz, SpaceWeather };

QImage MenuIcon(IconKind kind, int size = 96);

}  // namespace app
