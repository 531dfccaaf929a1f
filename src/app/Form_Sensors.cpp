// The device sensors: created switched off at first show, freed at close.
// Nothing in the program switches a sensor on or starts the 100 ms sensor
// timer, so the handlers below run only where a sensor is switched on by
// hand; they are kept ready for a machine that has them.
#include "app/TForm1.h"

#include "app/SensorReadings.h"
#include "astro/UTM.h"

#include <QAccelerometer>
#include <QComboBox>
#include <QGeoPositionInfoSource>
#include <QMagnetometer>

#include <cmath>

namespace app {

void TForm1::CreateSensors()
{
    // Each sensor on its own: one that cannot be made leaves its pointer
    // empty and start-up goes on with the next.
    Guarded(nullptr, "location sensor", [this] {
        // Created without starting it: it stays switched off.
        LocationSensor = services_.locationSource ? services_.locationSource(this)
                                                  : QGeoPositionInfoSource::createDefaultSource(this);
        if (LocationSensor) {
            connect(LocationSensor, &QGeoPositionInfoSource::positionUpdated, this,
                    [this](const QGeoPositionInfo& info) {
                        Guarded(this, "location", [&] {
                            LastSensorPosition = info;
                            const QGeoCoordinate c = info.coordinate();
                            LocationSensor1LocationChanged(c.latitude(), c.longitude());
                        });
                    });
        }
    });
    Guarded(nullptr, "motion sensor", [this] {
        MotionSensor = new QAccelerometer(this);
        MotionSensor->setActive(false);
    });
    Guarded(nullptr, "orientation sensor", [this] {
        // The three-axis compass of the device: its headings X, Y and Z.
        OrientationSensor = new QMagnetometer(this);
        OrientationSensor->setActive(false);
    });
    // The level mark of the compass horizon, shown only while the motion
    // sensor reports.
    if (Image13a && !Image51) {
        Image51 = new ImageView(QStringLiteral("Image51"), Image13a);
        Image51->hide();
    }
    if (Timer2)
        connect(Timer2, &QTimer::timeout, this, [this] { Guarded(this, "Timer2", [this] { Timer2Timer(); }); });
}

void TForm1::StopLocationSensor()
{
    if (LocationSensor && LocationSensorActive)
        LocationSensor->stopUpdates();
    LocationSensorActive = false;
}

void TForm1::FreeSensors()
{
    // Each pointer is cleared before its object goes.
    if (QGeoPositionInfoSource* s = LocationSensor) {
        LocationSensor = nullptr;
        LocationSensorActive = false;
        delete s;
    }
    if (QAccelerometer* s = MotionSensor) {
        MotionSensor = nullptr;
        delete s;
    }
    if (QMagnetometer* s = OrientationSensor) {
        OrientationSensor = nullptr;
        delete s;
    }
}

void TForm1::Timer2Timer()
{
    Timer2->stop();
    const int tab = TabIndex();
    const bool firstStationChosen = ComboBoxSite && ComboBoxSite->currentIndex() == 0;
    if (tab == 2 || (tab == 0 && firstStationChosen)) {
        try {
            if (LocationSensor && LocationSensorActive) {
                const QGeoPositionInfo& info = LastSensorPosition;
                const QGeoCoordinate c = info.coordinate();
                if (c.type() == QGeoCoordinate::Coordinate3D)
                    SensorAltitude = c.altitude();
                if (info.hasAttribute(QGeoPositionInfo::GroundSpeed))
                    SensorSpeed = info.attribute(QGeoPositionInfo::GroundSpeed);
                if (info.hasAttribute(QGeoPositionInfo::Direction))
                    SensorHeading = SensorHeadingFromTrue(info.attribute(QGeoPositionInfo::Direction));
            }
            int axes = 0;
            if (MotionSensor && MotionSensor->isActive() && MotionSensor->reading()) {
                const QAccelerometerReading* r = MotionSensor->reading();
                AccelX = SmoothReading(AccelX, r->x(), AccelSmoothing);
                AccelY = SmoothReading(AccelY, r->y(), AccelSmoothing);
                AccelZ = SmoothReading(AccelZ, r->z(), AccelSmoothing);
                axes = 3;
            }
            if (OrientationSensor && OrientationSensor->isActive() && OrientationSensor->reading()) {
                const QMagnetometerReading* r = OrientationSensor->reading();
                HeadingX = SmoothReading(HeadingX, r->x(), HeadingSmoothing);
                HeadingY = SmoothReading(HeadingY, r->y(), HeadingSmoothing);
                HeadingZ = SmoothReading(HeadingZ, r->z(), HeadingSmoothing);
            }
            if (axes == 3) {
                const Attitude a = AttitudeFromAcceleration(AccelX, AccelY, AccelZ);
                DeviceRoll = SmoothReading(DeviceRoll, a.roll, AttitudeSmoothing);
                DevicePitch = SmoothReading(DevicePitch, a.pitch, AttitudeSmoothing);
                if (Image51 && Image13a) {
                    const double s = Scale.ScaleMinLimited;
                    Image51->show();
                    Image51->move(static_cast<int>(std::nearbyint(Image13a->width() / 2.0 - 24 * s)),
                                  static_cast<int>(std::nearbyint(Image13a->height() / 2.0 - 24 * s)));
                    Image51->SetRotationAngle(0);
                }
                MakeCompassHorizon();
            }
            if (Image63) {
                Image63->show();
                Image63->SetRotationAngle(HorizonRotation);
            }
        } catch (...) {
            // A sensor that fails takes its marks off the compass and says nothing.
            if (Image51)
                Image51->hide();
            if (Image63)
                Image63->hide();
        }
    }
    Timer2->start();
}

void TForm1::LocationSensor1LocationChanged(double latitude, double longitude)
{
    // The first station is the device's own place.
    if (StationList) {
        StationList->latitude = latitude;
        StationList->Longitude = longitude;
        if (SensorAltitude > 0)
            StationList->Altitude = SensorAltitude;
    }
    ComboSiteBoxChange();
    const scene3d::TLatLonString s = Convert2DegMinSec(latitude, longitude);
    Text2->SetText(s.latitude + QLatin1Char(' ') + s.Longitude);
    RecText1->SetText(Text2->Text());

    double northing = 0, easting = 0;
    std::uint8_t zone = 0;
    char letter = 'Z';
    astro::RealLaLoToUTMForDatum(static_cast<astro::TMapDatum>(MapDatum), latitude, longitude, northing, easting,
                                 zone, letter);
    UTMTrack.Add(easting, northing);
    const std::optional<double> course = UTMTrack.Course();
    if (course && StartupStage > 0) {
        TravelBearing = *course;
        Image64->show();
        Image64->SetRotationAngle(TravelBearing);
    } else {
        Image64->hide();
    }
}

}  // namespace app
