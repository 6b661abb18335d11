#pragma once
// Twips: 15 to a device-independent pixel.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace kvs {

constexpr double kTwipsPerPixel = 15.0;

inline int twipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline double pixelsToTwips(double px) { return px * kTwipsPerPixel; }
inline QRect twipsRect(double left, double top, double width, double height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// The primary screen's size in twips.
double screenWidthTwips();
double screenHeightTwips();

}  // namespace kvs
