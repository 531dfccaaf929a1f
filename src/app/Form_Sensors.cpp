// The device sensors: created switched off at first show, freed at close.
#include "app/TForm1.h"

#include <QAccelerometer>
#include <QGeoPositionInfoSource>
#include <QOrientationSensor>

namespace app {

void TForm1::CreateSensors()
{
    // Each sensor on its own: one that cannot be made leaves its pointer
    // empty and start-up goes on with the next.
    Guarded(nullptr, "location sensor", [this] {
        // Created without starting it: it stays switched off.
        LocationSensor = QGeoPositionInfoSource::createDefaultSource(this);
    });
    Guarded(nullptr, "motion sensor", [this] {
        MotionSensor = new QAccelerometer(this);
        MotionSensor->setActive(false);
    });
    Guarded(nullptr, "orientation sensor", [this] {
        OrientationSensor = new QOrientationSensor(this);
        OrientationSensor->setActive(false);
    });
}

void TForm1::StopLocationSensor()
{
    // Nothing in the program starts the location sensor, so it is off already.
}

void TForm1::FreeSensors()
{
    // Each pointer is cleared before its object goes.
    if (QGeoPositionInfoSource* s = LocationSensor) {
        LocationSensor = nullptr;
        delete s;
    }
    if (QAccelerometer* s = MotionSensor) {
        MotionSensor = nullptr;
        delete s;
    }
    if (QOrientationSensor* s = OrientationSensor) {
        OrientationSensor = nullptr;
        delete s;
    }
}

}  // namespace app
