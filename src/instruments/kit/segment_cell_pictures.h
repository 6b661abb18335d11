#pragma once
// The digit cell pictures of one segment display, held by the display itself.
// drawSegmentText composes each new text from the shared cache; a display
// whose reading changes at every paint (a clock, a time code) does better
// with its own few cell pictures: one blit per cell and no key lookups.
//
//   kit::SegmentCellPictures cells_;          // a member of the display
//   cells_.draw(p, rect, "14:03:27", style);   // as drawSegmentText, without the background
//
// Pictures are kept per look (colours, thickness, slant, cell size and device
// pixel ratio), for the last few looks: a display whose texts take cells of
// two sizes in turn keeps both.

#include "instruments/kit/segment_digits.h"

#include <QPixmap>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace instruments::kit {

class SegmentCellPictures {
public:
    // Paints the cells of `text` where drawSegmentText places them in `r`
    // (each cell moved onto the device pixel grid).
    void draw(QPainter& p, const QRectF& r, const QString& text, const SegmentStyle& style);
    void clear();
    // Cell pictures painted so far (tests, benchmarks).
    int renders() const { return renders_; }

private:
    struct Look {
        QRgb lit = 0, unlit = 0;
        double thickness = 0, slant = 0;
        long height = 0, width = 0;  // cell size in 1/64 device pixels
        qreal dpr = 0;
        bool operator==(const Look&) const = default;
    };
    struct Set {
        Look look;
        std::unordered_map<std::uint16_t, QPixmap> cells;
    };
    Set& setFor(const Look& look);
    std::vector<Set> sets_;  // most recently used first
    int renders_ = 0;
};

}  // namespace instruments::kit
