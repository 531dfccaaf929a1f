// The Moon's phase by its age in the mean synodic month, and the small
// picture of the lit Moon that the sky chart, the oval icon and the
// elevation chart place on their images.
#pragma once

#include "astro/DateTime.h"

#include <QImage>
#include <QString>

namespace skyviews {

// The mean new Moon the ages count from: 2000-01-06 18:14 UT.
astro::TDateTime ReferenceNewMoon();

// Mean synodic month (days) at Julian day JD:
// 29.5305888531 + 0.00000021621 C - 0.000000000364 C^2, C in Julian
// centuries from J2000.0.
double SynodicMonth(double JD);

struct MoonPhase {
    int index = 1;      // 1 while the Moon waxes (age at most half a month), 2 while it wanes
    QString name;       // "New", "Waxing Crescent", ... "Waning Crescent"
    double age = 0;     // days since the last mean new Moon, 0..period
    double period = 0;  // the synodic month used, days
};

// Index and name of an Age (days) in a month of Period days. Each quarter
// ("New", "First Quarter", "Full", "Third Quarter") owns a window of one
// day either side of it, ends included; the crescents and gibbous phases
// fill the gaps between.
MoonPhase MoonPhaseOfAge(double Age, double Period);

// The phase at the UT moment T: the age is the time since the reference new
// Moon reduced into one synodic month, also for moments before it.
MoonPhase GetMoonPhase(astro::TDateTime T);

// Side of the Moon picture in pixels.
inline constexpr int MoonIconSize = 49;

// The Moon picture, 49 x 49 on transparent: a dark disc of radius 14.7 with
// a yellow rim, and its lit part for the lit fraction LitFraction (0..1) in
// yellow. The lit part is drawn on the left, then the picture is mirrored
// left to right for a waxing Moon (PhaseIndex 1) and once more for a site
// south of the equator (SiteLatitude < 0): a waxing Moon is lit on the
// right as seen from the north and on the left as seen from the south.
QImage MakeMoonIcon(double LitFraction, int PhaseIndex, double SiteLatitude);

}  // namespace skyviews
