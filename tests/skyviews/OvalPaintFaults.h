// Helpers for tests of the oval pictures' failure paths: a fault put at one
// of the painting steps for a test's duration, and counts of the oval's
// pixels in a picture.
#pragma once

#include "skyviews/OvalViews.h"

#include <QImage>

#include <functional>
#include <stdexcept>
#include <utility>

namespace ovalfaults {

// Puts a function at the failure steps for the test's duration.
struct FaultAt {
    explicit FaultAt(std::function<void(skyviews::OvalPaintStep, QImage&)> f)
    {
        skyviews::OvalPaintFault = std::move(f);
    }
    ~FaultAt() { skyviews::OvalPaintFault = nullptr; }
    FaultAt(const FaultAt&) = delete;
    FaultAt& operator=(const FaultAt&) = delete;
};

// Painting fails with an exception at the step.
inline auto ThrowAt(skyviews::OvalPaintStep step)
{
    return [step](skyviews::OvalPaintStep at, QImage&) {
        if (at == step)
            throw std::runtime_error("painting failed");
    };
}

// No painter can begin on an 8-bit indexed picture.
inline auto UnpaintableAt(skyviews::OvalPaintStep step)
{
    return [step](skyviews::OvalPaintStep at, QImage& picture) {
        if (at == step)
            picture = QImage(picture.size(), QImage::Format_Indexed8);
    };
}

// The number of pixels of the picture for which pred holds.
inline int Matching(const QImage& picture, const std::function<bool(QRgb)>& pred)
{
    const QImage s = picture.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            n += pred(s.pixel(x, y));
    return n;
}

// Pixels in the oval's colours (green, red).
inline int OvalPixels(const QImage& p)
{
    return Matching(p, [](QRgb c) { return c == 0xFF008000u || c == 0xFFFF0000u; });
}

}  // namespace ovalfaults
