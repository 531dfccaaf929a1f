#include "skyviews/SkyChart.h"

#include "astro/Angles.h"
#include "astro/NumberFormat.h"
#include "paint/Painting.h"
#include "paint/ViewFont.h"
#include "skyviews/ChartMarks.h"
#include "skyviews/SkyProjection.h"
#include "skyviews/SunMoonTables.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace skyviews {

namespace {

constexpr QRgb DarkGrey = 0xFFA9A9A9u;
constexpr QRgb Red = 0xFFFF0000u;
constexpr QRgb White = 0xFFFFFFFFu;
constexpr QRgb Yellow = 0xFFFFFF00u;
constexpr QRgb Green = 0xFF00FF00u;
constexpr QRgb Orange = 0xFFFFA500u;
constexpr double BodyDiscRadius = 12;

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString Trimmed(const std::string& s) { return Q(s).trimmed(); }

// A whole-pixel position of the chart; NaN or a value out of range gives 0.
std::int32_t PixelOf(double v)
{
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || r > std::numeric_limits<std::int32_t>::max() ||
        r < std::numeric_limits<std::int32_t>::min())
        return 0;
    return static_cast<std::int32_t>(r);
}

using forecast::DrawInRowBands;
using forecast::ToQPolygon;

// A closed circle of n points at radius r about the chart's centre, starting
// at azimuth 0.
QPolygonF ChartCircle(double r, int n)
{
    QPolygonF poly;
    poly.reserve(n + 1);
    for (int k = 0; k < n; ++k) {
        const double a = 2.0 * astro::Pi * k / n;
        poly << QPointF(SkyChartCentre + r * std::sin(a), SkyChartCentre - r * std::cos(a));
    }
    poly << poly.front();
    return poly;
}

// The label triangle of height h: tip up at (0, -h/3).
astro::TPolygon Triangle(double h)
{
    const auto t = static_cast<float>(h / 3.0);
    return {{0.0f, -t}, {t, t}, {-t, t}};
}

void FillPolygon(QPainter& p, const QPolygonF& poly, QRgb colour, qreal opacity)
{
    p.setOpacity(opacity);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(colour));
    p.drawPolygon(poly);
}

void StrokePolygon(QPainter& p, const QPolygonF& poly, QRgb colour, qreal width, qreal opacity)
{
    p.setOpacity(opacity);
    p.setPen(QPen(QColor::fromRgba(colour), width));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(poly);
}

// A text centred both ways on At in the box At -/+ (w, h).
void DrawLabel(QPainter& p, QPointF At, double w, double h, const QString& text)
{
    p.setOpacity(1.0);
    p.setPen(QColor::fromRgba(DarkGrey));
    p.drawText(QRectF(At.x() - w, At.y() - h, 2 * w, 2 * h), Qt::AlignCenter | Qt::TextDontClip, text);
}

// The yellow pointer just outside the horizon at azimuth Az, tip outwards.
void DrawHorizonPointer(QPainter& p, double Az, double h)
{
    astro::TPolygon tri = Triangle(h);
    astro::RotatePolygon(tri, -Az * astro::DegToRad);
    const double d = SkyChartRadius + h / 1.5;
    const double a = Az * astro::DegToRad;
    astro::TranslatePolygon(tri, {static_cast<float>(SkyChartCentre + d * std::sin(a)),
                                  static_cast<float>(SkyChartCentre - d * std::cos(a))});
    FillPolygon(p, ToQPolygon(tri), Yellow, 1.0);
}

void DrawRing(QPainter& p, QPointF c, double r, QRgb colour)
{
    p.setOpacity(0.8);
    p.setPen(QPen(QColor::fromRgba(colour), 4));
    p.setBrush(Qt::NoBrush);
    // The ring with its 4 px line.
    DrawInRowBands(p, QRectF(c.x() - r - 2, c.y() - r - 2, 2 * r + 4, 2 * r + 4), [&] { p.drawEllipse(c, r, r); });
}

void DrawSunSymbolOnce(QPainter& p, QPointF c, double kp);

void DrawSunSymbol(QPainter& p, QPointF c, double kp)
{
    // The rays reach kp + 23 from the centre, and their outline a pixel further.
    const double reach = std::max(kp + 23, 14.0) + 1;
    DrawInRowBands(p, QRectF(c.x() - reach, c.y() - reach, 2 * reach, 2 * reach),
                   [&] { DrawSunSymbolOnce(p, c, kp); });
}

void DrawSunSymbolOnce(QPainter& p, QPointF c, double kp)
{
    QPolygonF disc, rays;
    for (int a = 0; a <= 360; a += 15) {
        const double t = a * astro::DegToRad;
        const double ray = kp + 14 + (a % 10);
        disc << QPointF(c.x() + 14 * std::sin(t), c.y() - 14 * std::cos(t));
        rays << QPointF(c.x() + ray * std::sin(t), c.y() - ray * std::cos(t));
    }
    FillPolygon(p, rays, Orange, 0.7);
    FillPolygon(p, disc, Orange, 1.0);
    StrokePolygon(p, rays, White, 2, 0.9);
    StrokePolygon(p, disc, White, 2, 0.9);
    // The face: a mouth arc over the lower part (from 45 to 165 degrees
    // clockwise from the x axis) and two eyes.
    p.setOpacity(0.7);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - 7, c.y() - 7, 14, 14), -45 * 16, -120 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(c.x() - 6, c.y() - 6, 4, 4));
    p.drawEllipse(QRectF(c.x() + 2, c.y() - 6, 4, 4));
}

// The fixed part of the chart and the label height it was measured with.
struct ChartGrid {
    QImage picture;
    double labelHeight = 0;
    // Distance from the centre that the labels and marks round the horizon
    // reach at most.
    double labelRadius = 0;
};

ChartGrid DrawChartGrid()
{
    const double cx = SkyChartCentre, cy = SkyChartCentre, R = SkyChartRadius;
    ChartGrid grid;
    grid.picture = QImage(SkyChartSize, SkyChartSize, QImage::Format_ARGB32_Premultiplied);
    grid.picture.fill(Qt::transparent);
    QPainter p(&grid.picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    // Horizon.
    StrokePolygon(p, ChartCircle(R, 180), DarkGrey, 1, 0.5);

    // Label font and the sizes measured from "W".
    const QFont font = forecast::ViewFont(26, true);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double h = fm.height();
    grid.labelHeight = h;
    double w = fm.horizontalAdvance(QStringLiteral("W"));

    // Spokes with their labels on the horizon.
    for (int a = 0; a < 360; a += 30) {
        QString label;
        switch (a) {
        case 0: label = QStringLiteral("N"); break;
        case 90: label = QStringLiteral("E"); break;
        case 180: label = QStringLiteral("S"); break;
        case 270: label = QStringLiteral("W"); break;
        default:
            label = QString::number(a) + QStringLiteral("\u00B0");
            w = fm.horizontalAdvance(label);
        }
        const double t = a * astro::DegToRad;
        const QPointF rim(cx + R * std::sin(t), cy - R * std::cos(t));
        // The text stands centred on the rim point: its far corner.
        const QRectF ink = fm.boundingRect(label);
        const double across = std::fabs(std::sin(t)) * ink.width() / 2 + std::fabs(std::cos(t)) * ink.height() / 2;
        const double along = std::fabs(std::cos(t)) * ink.width() / 2 + std::fabs(std::sin(t)) * ink.height() / 2;
        grid.labelRadius = std::max(grid.labelRadius, std::hypot(R + across, along));
        p.setOpacity(0.5);
        p.setPen(QPen(QColor::fromRgba(DarkGrey), 1));
        p.drawLine(QPointF(cx, cy), rim);
        DrawLabel(p, rim, w, h, label);
    }

    // Elevation rings, each labelled at azimuth 15.
    for (int el = 15; el <= 75; el += 15) {
        const double r = R * (1.0 - el / 90.0);
        StrokePolygon(p, ChartCircle(r, 72), DarkGrey, 1, 0.5);
        DrawLabel(p, ProjectSkyChart(el, 15), w, h, QString::number(el) + QStringLiteral("\u00B0"));
    }

    // North mark (red, up) and south mark (white, down).
    {
        astro::TPolygon north = Triangle(h);
        astro::TranslatePolygon(north, {static_cast<float>(cx), static_cast<float>(cy - (R + h / 1.5))});
        FillPolygon(p, ToQPolygon(north), Red, 1.0);
        astro::TPolygon south = Triangle(h);
        astro::RotatePolygon(south, -static_cast<double>(static_cast<float>(astro::Pi)));
        astro::TranslatePolygon(south, {static_cast<float>(cx), static_cast<float>(cy + R + h / 1.3)});
        FillPolygon(p, ToQPolygon(south), White, 1.0);
        // The south mark's tip lies farthest out; the horizon pointer's tip
        // (R + h/1.5 + h/3) and the north mark's (R + h/1.5 + h/3) are nearer.
        grid.labelRadius = std::max(grid.labelRadius, R + h / 1.3 + h / 3);
    }

    p.end();
    return grid;
}

const ChartGrid& TheChartGrid()
{
    static const ChartGrid grid = DrawChartGrid();
    return grid;
}

// Chart := a copy of the grid. A picture of the same make that no one else
// holds is written over instead of made anew: a 640 x 640 picture made and
// freed every second costs the system more (fresh pages to map and clear)
// than copying into one that is already there.
void StartFromGrid(QImage& Chart, const QImage& grid)
{
    if (Chart.isDetached() && Chart.size() == grid.size() && Chart.format() == grid.format() &&
        Chart.bytesPerLine() == grid.bytesPerLine() && Chart.devicePixelRatio() == grid.devicePixelRatio()) {
        std::memcpy(Chart.bits(), grid.constBits(), static_cast<std::size_t>(grid.sizeInBytes()));
        return;
    }
    Chart = grid.copy();
}

// The layer the white figure lines are drawn in, kept from chart to chart
// (the chart is drawn on one thread, but each thread gets its own).
QImage& FigureLayer()
{
    thread_local QImage layer;
    if (layer.isNull()) {
        layer = QImage(SkyChartSize, SkyChartSize, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
    }
    return layer;
}

// Clears the box of a premultiplied picture (all bytes 0 is transparent).
void ClearBox(QImage& image, const QRect& box)
{
    const std::size_t bytes = static_cast<std::size_t>(box.width()) * 4;
    for (int y = box.top(); y <= box.bottom(); ++y)
        std::memset(image.scanLine(y) + static_cast<std::size_t>(box.left()) * 4, 0, bytes);
}

// Lays the box of Source on the painter's picture at the same place, in
// bands of at most 64 rows. Qt hands a blend of more rows to its worker
// threads in parts, and waking them costs more processor time than the
// blend itself; the pixels are the same either way.
void DrawImageInBands(QPainter& p, const QImage& source, const QRect& box)
{
    constexpr int band = 64;
    for (int y = box.top(); y <= box.bottom(); y += band) {
        const QRect part(box.left(), y, box.width(), std::min(band, box.bottom() - y + 1));
        p.drawImage(part.topLeft(), source, part);
    }
}

// The pixels that lines of width 2 with square caps and smoothed edges can
// touch: their end points' box, grown by the half width, the cap and the
// edge smoothing (and a pixel to spare).
QRect LinesBox(const QVector<QLineF>& lines)
{
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const QLineF& l : lines) {
        x0 = std::min({x0, l.x1(), l.x2()});
        y0 = std::min({y0, l.y1(), l.y2()});
        x1 = std::max({x1, l.x1(), l.x2()});
        y1 = std::max({y1, l.y1(), l.y2()});
    }
    constexpr double margin = 4;
    static constexpr double limit = 1 << 20;
    if (!(x0 <= x1 && y0 <= y1))
        return {};
    // Far-off ends (and NaN) still cover the whole layer and no more.
    const auto clampCoord = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -limit, limit); };
    const QRectF box(QPointF(clampCoord(x0) - margin, clampCoord(y0) - margin),
                     QPointF(clampCoord(x1) + margin, clampCoord(y1) + margin));
    return box.toAlignedRect();
}

}  // namespace

double SkyChartLabelRadius()
{
    // One pixel for the edge smoothing of the texts and marks.
    return TheChartGrid().labelRadius + 1;
}

namespace {

// The horizon places of many objects for one site and moment. The site's
// sine and cosine are worked out once; every place comes out bit for bit as
// SkyChartHorizon gives it.
class SiteHorizon {
public:
    SiteHorizon(double Lst, double Latitude) : lst_(Lst)
    {
        const double phi = Latitude * astro::DegToRad;
        sinPhi_ = std::sin(phi);
        cosPhi_ = std::cos(phi);
    }

    // The sines and cosines of an object's hour angle and declination.
    struct Object {
        double sinHa, cosHa, sinDec, cosDec;
    };
    Object Of(double RA, double Dec) const
    {
        const double ha = (lst_ - RA) * astro::DegToRad;
        const double dec = Dec * astro::DegToRad;
        return {std::sin(ha), std::cos(ha), std::sin(dec), std::cos(dec)};
    }
    // The sine of the object's elevation: above 0 exactly when the
    // elevation of Place is.
    double ElevationSine(const Object& o) const { return o.sinDec * sinPhi_ + o.cosHa * o.cosDec * cosPhi_; }
    HorizonPlace Place(const Object& o) const
    {
        HorizonPlace h;
        h.Azimuth = std::atan2(-o.sinHa * o.cosDec, cosPhi_ * o.sinDec - sinPhi_ * o.cosDec * o.cosHa) * astro::RadToDeg;
        // The sine can come out a rounding step beyond 1 near the zenith.
        h.Elevation = astro::ArcSine(std::clamp(ElevationSine(o), -1.0, 1.0)) * astro::RadToDeg;
        return h;
    }
    HorizonPlace Place(double RA, double Dec) const { return Place(Of(RA, Dec)); }

private:
    double lst_, sinPhi_, cosPhi_;
};

}  // namespace

HorizonPlace SkyChartHorizon(double RA, double Dec, double Lst, double Latitude)
{
    return SiteHorizon(Lst, Latitude).Place(RA, Dec);
}

double StarDiscRadius(double Magnitude)
{
    // From magnitude 4 on the size is below the 1 px floor (0.6 px at 4).
    if (Magnitude >= 4)
        return 1.0;
    double s = 20.0 * std::pow(10.0, -(Magnitude + 1.0) / 2.5);
    s = std::min(s, 3.0) * 3.0;
    return std::max(s, 1.0);
}

QString SkyMagnitudeText(double Magnitude)
{
    return (Magnitude > 0 ? QStringLiteral("+") : QString()) + Q(astro::FormatFixed(Magnitude, 4, 1));
}

QString SkyAngleText(double Degrees) { return Q(astro::FormatFixed(Degrees, 4, 1)) + QStringLiteral("\u00B0"); }

SkyChartResult DrawSkyChart(const SkyChartInputs& In, astro::TStars Stars, const astro::AST_REC* Figures,
                            astro::TPlanetTable& Planets, QImage& Chart)
{
    SkyChartResult out;
    auto project = [&](const HorizonPlace& h) { return ProjectSkyChart(h.Elevation, h.Azimuth); };
    const SiteHorizon site(In.LocalSiderealDegrees, In.SiteLatitude);
    auto horizonOf = [&](double ra, double dec) { return site.Place(ra, dec); };

    // The fixed part of the chart (horizon, spokes, rings, labels, marks)
    // is the same every time: it is drawn once and copied.
    const ChartGrid& grid = TheChartGrid();
    StartFromGrid(Chart, grid.picture);
    const double h = grid.labelHeight;
    // The faint stars' discs are laid from kept masks (the pixels are taken
    // before the painter begins).
    UnitDiscs faint(Chart);
    QPainter p(&Chart);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    // What is drawn over the grid reaches at most this far from the centre
    // (two pixels added for the edge smoothing). Above the horizon: the
    // planet ring of radius 24 with its 4 px line is the widest mark.
    const QPointF centre(SkyChartCentre, SkyChartCentre);
    const auto distance = [&centre](QPointF c) { return std::hypot(c.x() - centre.x(), c.y() - centre.y()); };
    out.ChangingRadius = SkyChartRadius + 2 * BodyDiscRadius + 2 + 2;
    const auto reach = [&out](double r) {
        out.ChangingRadius = std::isnan(r) ? std::numeric_limits<double>::infinity() : std::max(out.ChangingRadius, r + 2);
    };

    // Constellation figures. A piece between pen-ups is drawn when the sum of
    // the elevations of the figure's found nodes so far is positive. The
    // white lines are drawn opaque into a layer of their own that is laid on
    // the chart once at 0.4; the figures holding the selected star go over
    // it in yellow.
    QString figureText;
    {
        QVector<QLineF> white, yellow;
        const bool selectedFits = In.SelectedStarHD >= std::numeric_limits<std::int32_t>::min() &&
                                  In.SelectedStarHD <= std::numeric_limits<std::int32_t>::max();
        int index = 0;
        for (const astro::AST_REC* f = Figures; f; f = f->Next, ++index) {
            const bool highlighted =
                selectedFits && astro::AsterismContainsHD(static_cast<std::int32_t>(In.SelectedStarHD), f->Data);
            if (highlighted) {
                figureText = Q(f->Name) + QChar(13) + Q(f->Name_EN);
                out.HighlightedAsterism = index;
            }
            double sum = 0;
            QPolygonF piece;
            auto drawPiece = [&] {
                if (sum <= 0 || !In.FigureLines)
                    return;
                QVector<QLineF>& lines = highlighted ? yellow : white;
                for (qsizetype k = 1; k < piece.size(); ++k)
                    lines.append(QLineF(piece[k - 1], piece[k]));
            };
            for (const astro::AST_DATA* d = f->Data; d; d = d->Next) {
                if (d->HD == 0) {
                    drawPiece();
                    piece.clear();
                    continue;
                }
                if (!d->Found)
                    continue;
                const HorizonPlace hp = horizonOf(d->RA / 100000.0, d->DEC / 100000.0);
                piece << project(hp);
                sum += hp.Elevation;
            }
            drawPiece();
        }
        // The lines' ends can lie far below the horizon; with the half
        // width and the square caps the lines reach 1.5 pixels beyond them.
        for (const QVector<QLineF>* lines : {&white, &yellow})
            for (const QLineF& l : *lines)
                reach(std::max(distance(l.p1()), distance(l.p2())) + 1.5);
        if (!white.isEmpty()) {
            // Only the lines' box of the layer is cleared, drawn and laid
            // on the chart: outside it the layer is clear and would leave
            // the chart as it is.
            QImage& layer = FigureLayer();
            const QRect box = LinesBox(white) & layer.rect();
            if (!box.isEmpty()) {
                ClearBox(layer, box);
                // Lines that do not fit the layer whole (or have no length)
                // are left to the painter.
                WhiteLines laid(layer);
                std::optional<QPainter> lp;
                for (const QLineF& l : white) {
                    if (laid.Lay(l))
                        continue;
                    if (!lp) {
                        lp.emplace(&layer);
                        lp->setRenderHint(QPainter::Antialiasing);
                        lp->setPen(QPen(Qt::white, 2));
                    }
                    lp->drawLine(l);
                }
                lp.reset();
                p.setOpacity(0.4);
                DrawImageInBands(p, layer, box);
            }
        }
        if (!yellow.isEmpty()) {
            p.setOpacity(1.0);
            p.setPen(QPen(QColor::fromRgba(Yellow), 2));
            p.drawLines(yellow);
        }
    }

    // Stars.
    for (astro::TStars s = Stars; s; s = s->Next) {
        const astro::BSCrec& star = s->Info;
        const double m = star.mv / 100.0;
        const double ra = star.ar / 100000.0, dec = star.de / 100000.0;
        s->X = 0;
        s->Y = 0;
        const bool selected = star.hd == In.SelectedStarHD && In.LaserMode == 1;
        // Half the stars are below the horizon: their place is not needed.
        const SiteHorizon::Object o = site.Of(ra, dec);
        if (site.ElevationSine(o) > 0) {
            const HorizonPlace hp = site.Place(o);
            const QPointF c = project(hp);
            s->X = PixelOf(c.x());
            s->Y = PixelOf(c.y());
            const double radius = StarDiscRadius(m);
            if (radius != 1.0 || !faint.Lay(c, s->Color, 0.8)) {
                p.setOpacity(0.8);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor::fromRgba(s->Color));
                forecast::FillDisc(p, c, radius);
            }
            if (selected) {
                out.InfoText = !figureText.isEmpty() ? figureText
                                                     : Trimmed(star.bayer) + QLatin1Char(' ') + Trimmed(star.cons);
                out.InfoPixel = c;
                out.SelectionLine = Trimmed(star.bayer) + QLatin1Char(' ') + Trimmed(star.cons) +
                                    QStringLiteral("  ") + (QStringLiteral("m") + SkyMagnitudeText(m)).trimmed() +
                                    QStringLiteral(" AZ ") + SkyAngleText(astro::Modulo(hp.Azimuth, 360)) +
                                    QStringLiteral(" EL ") + SkyAngleText(hp.Elevation);
                DrawRing(p, c, 10, Red);
                // The pointer's triangle stands beyond the horizon.
                reach(SkyChartRadius + h / 1.5 + h);
                DrawHorizonPointer(p, hp.Azimuth, h);
                out.SelectionDrawn = true;
            }
        }
        if (selected) {
            SkyStarTarget t;
            t.Text = Trimmed(star.bayer) + QLatin1Char(' ') + Trimmed(star.cons) + QStringLiteral("  ") +
                     (QStringLiteral("m") + SkyMagnitudeText(m)).trimmed() + QLatin1Char(' ') +
                     Q(astro::FormatRA(ra)) + QStringLiteral(" DEC ") + SkyAngleText(dec);
            double x = 0, y = 0, z = 0;
            astro::LatLonToXYZ(x, y, z, dec, astro::Modulo(ra - In.GMSTDegrees, 360), In.ConstellationSphereRadius);
            t.X = static_cast<float>(x);
            t.Y = static_cast<float>(y);
            t.Z = static_cast<float>(z);
            out.StarTarget = t;
        }
    }

    // Bodies: discs for the planets; the Sun and the Moon get their own pictures below.
    for (int i = 0; i < astro::PlanetCount; ++i) {
        astro::TOrbital_Elements& b = Planets[static_cast<std::size_t>(i)];
        const HorizonPlace hp = horizonOf(b.RA, b.DEC);
        b.X = 0;
        b.Y = 0;
        const bool selected = i == In.SelectedBody && In.LaserMode == 2;
        auto selectionLine = [&] {
            QString line = Q(b.Name) + QStringLiteral(" m") + SkyMagnitudeText(b.Mv) + QStringLiteral(" AZ ") +
                           SkyAngleText(astro::Modulo(hp.Azimuth, 360)) + QStringLiteral(" EL ") +
                           SkyAngleText(hp.Elevation);
            if (i == astro::MoonIndex)
                line += QLatin1Char(' ') + Q(astro::FormatFixed(b.Phase, 4, 1)) + QLatin1Char('%');
            return line;
        };
        if (hp.Elevation > 0) {
            const QPointF c = project(hp);
            b.X = PixelOf(c.x());
            b.Y = PixelOf(c.y());
            if (i >= astro::MercuryIndex) {
                p.setOpacity(0.8);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor::fromRgba(b.Color));
                forecast::FillDisc(p, c, BodyDiscRadius);
            }
            if (selected) {
                out.InfoText = Q(b.Name);
                out.InfoPixel = c;
                out.SelectionLine = selectionLine();
                DrawRing(p, c, 2 * BodyDiscRadius, Green);
                // The pointer's triangle stands beyond the horizon.
                reach(SkyChartRadius + h / 1.5 + h);
                DrawHorizonPointer(p, hp.Azimuth, h);
                out.BodySelected = true;
                out.SelectionDrawn = true;
            }
        } else if (selected) {
            out.SelectionLine = selectionLine();
            out.BodySelected = true;
        }
    }

    // Sun symbol, also just below the horizon.
    if (In.SunElevation > -1) {
        const QPointF c = ProjectSkyChart(In.SunElevation, In.SunAzimuth);
        // The rays and their 2 px outline.
        reach(distance(c) + std::max(In.KpValue + 23, 14.0) + 1);
        DrawSunSymbol(p, c, In.KpValue);
    }

    // Moon picture.
    if (In.MoonElevation > -1 && !In.MoonPicture.isNull()) {
        const QPointF c = ProjectSkyChart(In.MoonElevation, In.MoonAzimuth);
        reach(distance(c) + 24 * std::sqrt(2.0));
        p.setOpacity(1.0);
        p.drawImage(QRectF(c.x() - 24, c.y() - 24, 48, 48), In.MoonPicture,
                    QRectF(0, 0, In.MoonPicture.width() - 1, In.MoonPicture.height() - 1));
    }
    p.end();

    out.StatusLine = (In.SunElevation >= 0 ? QStringLiteral("Sun up") : QStringLiteral("Sun down")) +
                     QStringLiteral(" - ") + Q(TwilightName(In.SunElevation)) + QStringLiteral(" - ") +
                     (In.MoonElevation >= 0 ? QStringLiteral("Moon up") : QStringLiteral("Moon down")) +
                     QStringLiteral(" - ") + In.MoonPhaseName;
    return out;
}

}  // namespace skyviews
