#pragma once
// Comparing pictures pixel by pixel, with room for rounding.

#include <QImage>
#include <cstdlib>

namespace kvs::testing {

// Pixels of two same-sized images whose colour or alpha differs by more than
// `tolerance` levels in any channel (0: exactly equal).
inline int differingPixels(const QImage& a, const QImage& b, int tolerance = 0) {
    if (a.size() != b.size()) return a.width() * a.height() + b.width() * b.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance || std::abs(qAlpha(p) - qAlpha(q)) > tolerance)
                ++n;
        }
    return n;
}

}  // namespace kvs::testing
