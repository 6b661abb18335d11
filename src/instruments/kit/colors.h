#pragma once
// Colour helpers of the drawing kit.

#include <QColor>

namespace instruments::kit {

// A lighter or darker shade; factor > 1 lightens.
QColor shade(const QColor& c, double factor);
// The opaque colour `t` of the way from a to b.
QColor mix(const QColor& a, const QColor& b, double t);

}  // namespace instruments::kit
