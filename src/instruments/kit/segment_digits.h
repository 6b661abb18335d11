#pragma once
// Seven-segment digits with point and colon, as on LED and LCD displays.
//
//   SegmentStyle s;  s.lit = Qt::red;  s.digits = 8;  s.background = Qt::black;
//   drawSegmentText(p, rect, "12:00", s);               // right-aligned cells
//   drawSegmentText(p, rect, segmentNumberText(v, 6, 1), s);
//
// Every character takes one digit cell, except "." and "," (the point of the
// digit cell before it, as on real displays; a cell of its own only when there
// is none or it already has its point) and ":" (a narrow colon cell). Digits,
// "-", "+", blank and the letters A b C c d E F G H h I J L M n o P q r S t U u y
// have glyphs (M is drawn as an arch, N as n); a letter with only the other
// case in the table takes that one; any other character is a blank cell.

#include <QColor>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;

namespace instruments::kit {

// Segment bits: a top, b upper right, c lower right, d bottom, e lower left,
// f upper left, g middle, and the plus sign's cross.
enum Segment : std::uint8_t {
    SegA = 1, SegB = 2, SegC = 4, SegD = 8, SegE = 16, SegF = 32, SegG = 64, SegPlus = 128,
    SegAll = SegA | SegB | SegC | SegD | SegE | SegF | SegG,
};

// The lit segments of a character; 0 for a blank and for a character without a glyph.
std::uint8_t segmentsOf(QChar c);
// Whether the character has a glyph of its own (a blank has; unknown characters have not).
bool hasSegmentGlyph(QChar c);

struct SegmentCell {
    bool colon = false;         // a narrow colon cell
    std::uint8_t segments = 0;  // lit segments of a digit cell
    bool point = false;         // the digit cell's point is lit
    bool operator==(const SegmentCell&) const = default;
};

// The cells of `text`, padded on the left with blank digit cells up to `digits`
// digit cells (a longer text keeps all its cells).
std::vector<SegmentCell> segmentCells(const QString& text, int digits = 0);

struct SegmentStyle {
    QColor lit = QColor(255, 32, 24);
    // Segments that are off: drawn in `unlit`, or when that is invalid in a dim
    // version of `lit` over the background; not drawn when showUnlit is off.
    bool showUnlit = true;
    QColor unlit;
    QColor background;      // filled behind the digits when valid
    int digits = 0;         // digit cells at least (the text is right-aligned)
    double aspect = 0.56;   // digit cell width / height
    double thickness = 0.12;  // segment thickness / digit height
    double slant = 0;       // top's shift to the right / digit height (0.1 is about 6 degrees)
    double margin = 0.08;   // space above and below the digits / rect height

    QColor unlitColor() const;
};

// Places the cells of `text` right-aligned in `r` and paints them (each cell a
// cached picture per look, size and device pixel ratio).
void drawSegmentText(QPainter& p, const QRectF& r, const QString& text, const SegmentStyle& style);

// The rectangles of the cells drawSegmentText paints, left to right (for hit tests and tests).
std::vector<QRectF> segmentCellRects(const QRectF& r, const std::vector<SegmentCell>& cells, const SegmentStyle& style);

// Paints one cell directly into `cell` (no cache).
void drawSegmentCell(QPainter& p, const QRectF& cell, const SegmentCell& c, const SegmentStyle& style);

// A number as display text with `decimals` decimals ("-12.50"); when it needs
// more than `digits` digit cells (the sign counts, the point does not), or is
// not finite, `digits` dashes. digits <= 0: no limit.
QString segmentNumberText(double value, int digits, int decimals);

}  // namespace instruments::kit
