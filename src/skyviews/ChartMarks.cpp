#include "skyviews/ChartMarks.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace skyviews {

namespace {

// Places of the centre per pixel, each way: the raster engine's grid.
constexpr int Grid = 64;
// A mask is MaskSize pixels square with the disc's centre at
// (MaskOrigin + i / Grid, MaskOrigin + j / Grid): the disc reaches from
// MaskOrigin - 1 to MaskOrigin + 2 at most.
constexpr int MaskSize = 5;
constexpr int MaskOrigin = 2;

using Mask = std::array<std::uint8_t, MaskSize * MaskSize>;

// The masks made so far, for the thread that draws (each thread keeps its own).
struct Masks {
    std::vector<Mask> coverage = std::vector<Mask>(Grid * Grid);
    std::vector<bool> made = std::vector<bool>(Grid * Grid, false);
};

// V (0 to 2^51) rounded to the nearest whole number, halves to even, without
// a call into the maths library: adding 1.5 x 2^52 leaves no fraction bits,
// so the addition itself rounds (in the default rounding mode).
inline double RoundToEven(double v)
{
    constexpr double shift = 6755399441055744.0;
    return (v + shift) - shift;
}

// The area of the disc of radius R about the origin within the box
// [X0, X1] x [Y0, Y1]: the integral over x of the disc's chord clipped to
// the box, in pieces between the places where the chord's ends cross the
// box's rows or the circle ends; each piece is a rectangle's or a circular
// segment's (integral of sqrt(R^2 - x^2) = (x sqrt(R^2 - x^2) + R^2 asin(x/R)) / 2).
double DiscAreaInBox(double X0, double X1, double Y0, double Y1, double R)
{
    const auto segment = [R](double x) {
        const double t = std::clamp(x / R, -1.0, 1.0);
        return 0.5 * (x * std::sqrt(std::max(0.0, R * R - x * x)) + R * R * std::asin(t));
    };
    double cuts[8] = {X0, X1};
    int n = 2;
    const auto cut = [&](double x) {
        if (x > X0 && x < X1)
            cuts[n++] = x;
    };
    cut(-R);
    cut(R);
    for (double y : {Y0, Y1})
        if (std::fabs(y) < R) {
            const double w = std::sqrt(R * R - y * y);
            cut(-w);
            cut(w);
        }
    // In order (a few values: insertion).
    for (int k = 1; k < n; ++k)
        for (int l = k; l > 0 && cuts[l] < cuts[l - 1]; --l)
            std::swap(cuts[l], cuts[l - 1]);
    double area = 0;
    for (int k = 0; k + 1 < n; ++k) {
        const double a = cuts[k], b = cuts[k + 1];
        const double m = 0.5 * (a + b);
        if (!(b > a) || std::fabs(m) >= R)
            continue;
        const double h = std::sqrt(R * R - m * m);
        const double top = std::min(h, Y1), bottom = std::max(-h, Y0);
        if (top <= bottom)
            continue;
        const double arc = segment(b) - segment(a);
        area += (h < Y1 ? arc : Y1 * (b - a)) - (-h > Y0 ? -arc : Y0 * (b - a));
    }
    return std::clamp(area, 0.0, 1.0);
}

const Mask& MaskAt(int i, int j)
{
    thread_local Masks masks;
    const int k = j * Grid + i;
    if (!masks.made[static_cast<std::size_t>(k)]) {
        // Each pixel's coverage is the part of it the disc covers, in 255ths.
        const double cx = MaskOrigin + static_cast<double>(i) / Grid, cy = MaskOrigin + static_cast<double>(j) / Grid;
        Mask& m = masks.coverage[static_cast<std::size_t>(k)];
        for (int y = 0; y < MaskSize; ++y)
            for (int x = 0; x < MaskSize; ++x)
                m[static_cast<std::size_t>(y * MaskSize + x)] = static_cast<std::uint8_t>(
                    RoundToEven(255 * DiscAreaInBox(x - cx, x + 1 - cx, y - cy, y + 1 - cy, 1.0)));
        masks.made[static_cast<std::size_t>(k)] = true;
    }
    return masks.coverage[static_cast<std::size_t>(k)];
}

// Each 8-bit channel of X times A / 255, rounded as the raster engine
// rounds it: (t + t / 256 + 128) / 256 for t = channel x A, two channels
// to a 32-bit half (no sum reaches the next channel's bits).
inline QRgb ByteMul(QRgb x, unsigned a)
{
    std::uint64_t t = ((static_cast<std::uint64_t>(x) | (static_cast<std::uint64_t>(x) << 24)) & 0x00FF00FF00FF00FFull) * a;
    t = (t + ((t >> 8) & 0x00FF00FF00FF00FFull) + 0x0080008000800080ull) >> 8;
    t &= 0x00FF00FF00FF00FFull;
    return static_cast<QRgb>(t) | static_cast<QRgb>(t >> 24);
}

// Whether a picture can take the marks, and its pixels.
MarkPixels PixelsOf(QImage& Target)
{
    if (Target.format() != QImage::Format_ARGB32_Premultiplied || Target.isNull())
        return {};
    return {Target.bits(), Target.bytesPerLine(), Target.width(), Target.height()};
}

}  // namespace

QRgb BlendSpan(QRgb dest, QRgb fill, unsigned coverage)
{
    if ((coverage & qAlpha(fill)) == 255)
        return fill;
    const QRgb c = coverage == 255 ? fill : ByteMul(fill, coverage);
    return c + ByteMul(dest, 255u - static_cast<unsigned>(qAlpha(c)));
}

UnitDiscs::UnitDiscs(QImage& Target) : px_(PixelsOf(Target)) {}

QRgb SolidFill(QRgb Colour, double Opacity)
{
    // A disc that covers one clear pixel whole: the pixel takes the fill.
    thread_local std::unordered_map<std::uint64_t, QRgb> fills;
    const double opacity = std::isfinite(Opacity) ? std::clamp(Opacity, 0.0, 1.0) : 0.0;
    const std::uint64_t key =
        (static_cast<std::uint64_t>(Colour) << 32) | static_cast<std::uint32_t>(std::nearbyint(opacity * 1e6));
    if (const auto it = fills.find(key); it != fills.end())
        return it->second;
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    one.fill(Qt::transparent);
    QPainter p(&one);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(Colour));
    p.drawEllipse(QPointF(0.5, 0.5), 4.0, 4.0);
    p.end();
    const QRgb fill = *reinterpret_cast<const QRgb*>(one.constScanLine(0));
    if (fills.size() >= 4096)
        fills.clear();
    fills.emplace(key, fill);
    return fill;
}

bool UnitDiscs::Lay(QPointF Centre, QRgb Colour, double Opacity)
{
    if (!px_.bits || !std::isfinite(Centre.x()) || !std::isfinite(Centre.y()) || !std::isfinite(Opacity))
        return false;
    const double fx = std::floor(Centre.x()), fy = std::floor(Centre.y());
    // The mask's pixels, also after a step to the next pixel, inside the picture.
    if (fx < MaskOrigin || fy < MaskOrigin || fx > px_.width - MaskSize + MaskOrigin - 1 ||
        fy > px_.height - MaskSize + MaskOrigin - 1)
        return false;
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    int i = static_cast<int>(std::nearbyint((Centre.x() - fx) * Grid));
    int j = static_cast<int>(std::nearbyint((Centre.y() - fy) * Grid));
    if (i == Grid) {
        i = 0;
        ++x0;
    }
    if (j == Grid) {
        j = 0;
        ++y0;
    }
    if (Colour != colour_ || Opacity != opacity_) {
        fill_ = SolidFill(Colour, Opacity);
        colour_ = Colour;
        opacity_ = Opacity;
    }
    const Mask& m = MaskAt(i, j);
    for (int y = 0; y < MaskSize; ++y) {
        auto* row = reinterpret_cast<QRgb*>(px_.bits + (y0 - MaskOrigin + y) * px_.bytesPerLine) + (x0 - MaskOrigin);
        for (int x = 0; x < MaskSize; ++x) {
            const unsigned coverage = m[static_cast<std::size_t>(y * MaskSize + x)];
            if (coverage != 0)
                row[x] = BlendSpan(row[x], fill_, coverage);
        }
    }
    return true;
}

WhiteLines::WhiteLines(QImage& Target) : px_(PixelsOf(Target)) {}

bool WhiteLines::Lay(const QLineF& Line)
{
    if (!px_.bits)
        return false;
    const double x1 = Line.x1(), y1 = Line.y1(), x2 = Line.x2(), y2 = Line.y2();
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    const double length = std::hypot(x2 - x1, y2 - y1);
    if (!(length > 1e-9))
        return false;
    // The pen's outline: the line grown by half the width (1 px) to both
    // sides and, for the square ends, beyond both ends.
    const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
    const QPointF corner[4] = {{x1 - ux - uy, y1 - uy + ux},
                               {x2 + ux - uy, y2 + uy + ux},
                               {x2 + ux + uy, y2 + uy - ux},
                               {x1 - ux + uy, y1 - uy - ux}};
    double left = corner[0].x(), right = left, top = corner[0].y(), bottom = top;
    for (const QPointF& c : corner) {
        left = std::min(left, c.x());
        right = std::max(right, c.x());
        top = std::min(top, c.y());
        bottom = std::max(bottom, c.y());
    }
    // The box of pixels the outline touches, with a spare cell on the right
    // for the areas that fall beyond its last pixel.
    if (left < 1 || top < 1 || right > px_.width - 2 || bottom > px_.height - 2)
        return false;
    const int bx = static_cast<int>(std::floor(left)), by = static_cast<int>(std::floor(top));
    const int bw = static_cast<int>(std::ceil(right)) - bx + 1, bh = static_cast<int>(std::ceil(bottom)) - by;
    const int stride = bw + 1;
    const std::size_t need = static_cast<std::size_t>(stride) * static_cast<std::size_t>(bh);
    if (cells_.size() < need)
        cells_.resize(need, 0.0);
    first_.assign(static_cast<std::size_t>(bh), stride);
    last_.assign(static_cast<std::size_t>(bh), -1);

    // Each edge leaves, in every cell it passes, the signed area between it
    // and the cell's right side; summing a row's cells from the left then
    // gives each pixel's covered part (exact for a straight-sided outline).
    for (int k = 0; k < 4; ++k) {
        double ax = corner[k].x() - bx, ay = corner[k].y() - by;
        double cx = corner[(k + 1) % 4].x() - bx, cy = corner[(k + 1) % 4].y() - by;
        if (ay == cy)
            continue;
        double dir = 1;
        if (ay > cy) {
            std::swap(ax, cx);
            std::swap(ay, cy);
            dir = -1;
        }
        const double dxdy = (cx - ax) / (cy - ay);
        double x = ax;
        for (int y = static_cast<int>(ay); y < bh && y < cy; ++y) {
            double* row = &cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride)];
            const double dy = std::min(y + 1.0, cy) - std::max(static_cast<double>(y), ay);
            const double xnext = x + dxdy * dy;
            const double d = dy * dir;
            const double xa = std::min(x, xnext), xb = std::max(x, xnext);
            // The box starts left of the outline: no place is negative, so
            // the whole part is the floor.
            const int xai = static_cast<int>(xa);
            const int xbi = static_cast<int>(xb) + (static_cast<int>(xb) < xb ? 1 : 0);
            const double xaFloor = xai, xbCeil = xbi;
            int& first = first_[static_cast<std::size_t>(y)];
            int& last = last_[static_cast<std::size_t>(y)];
            first = std::min(first, xai);
            if (xbi <= xai + 1) {
                // Within one pixel: the part right of the edge's middle.
                const double xm = 0.5 * (x + xnext) - xaFloor;
                row[xai] += d - d * xm;
                row[xai + 1] += d * xm;
                last = std::max(last, xai + 1);
            } else {
                // Across pixels: a triangle in the first, trapezoids in
                // between, the rest in the last.
                const double s = 1.0 / (xb - xa);
                const double xaf = xa - xaFloor;
                const double a0 = 0.5 * s * (1 - xaf) * (1 - xaf);
                const double xbf = xb - xbCeil + 1;
                const double am = 0.5 * s * xbf * xbf;
                row[xai] += d * a0;
                if (xbi == xai + 2) {
                    row[xai + 1] += d * (1 - a0 - am);
                } else {
                    const double a1 = s * (1.5 - xaf);
                    row[xai + 1] += d * (a1 - a0);
                    for (int xi = xai + 2; xi < xbi - 1; ++xi)
                        row[xi] += d * s;
                    const double a2 = a1 + (xbi - xai - 3) * s;
                    row[xbi - 1] += d * (1 - a2 - am);
                }
                row[xbi] += d * am;
                last = std::max(last, xbi);
            }
            x = xnext;
        }
    }

    // Between a row's first and last cell the running sum is the coverage;
    // outside them it is none (the outline is convex, so the row's edges
    // lie within that stretch). Each cell read is cleared for the next line.
    for (int y = 0; y < bh; ++y) {
        const int first = first_[static_cast<std::size_t>(y)], touched = last_[static_cast<std::size_t>(y)];
        const int last = std::min(touched, bw - 1);
        double* row = &cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride)];
        auto* out = reinterpret_cast<QRgb*>(px_.bits + (by + y) * px_.bytesPerLine) + bx;
        double sum = 0;
        for (int x = first; x <= last; ++x) {
            sum += row[x];
            row[x] = 0;
            const auto coverage = static_cast<unsigned>(RoundToEven(255 * std::min(1.0, std::fabs(sum))));
            // BlendSpan with opaque white: white times the coverage is the
            // coverage in every channel.
            if (coverage == 255)
                out[x] = 0xFFFFFFFFu;
            else if (coverage != 0)
                out[x] = coverage * 0x01010101u + ByteMul(out[x], 255 - coverage);
        }
        for (int x = last + 1; x <= touched; ++x)
            row[x] = 0;
    }
    return true;
}

}  // namespace skyviews
