#pragma once
// Lamps: round, rectangular and polygon indicator lights with a radial
// highlight, a halo while lit and an optional bevel; and a segmented bar of
// lamps that shows a level, coloured by zone.
//
//   LampStyle s;  s.on = QColor(40, 220, 60);           // off: a dark version
//   drawLamp(p, QRectF(4, 4, 20, 20), s, lit);          // cached per look and size
//   LevelBarStyle b;  b.segments = 16;
//   drawLevelBar(p, rect, b, litSegmentCount(level / 32.0, b.segments));

#include <QColor>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace instruments::kit {

enum class LampShape { Round, Rect, Polygon };

struct LampStyle {
    LampShape shape = LampShape::Round;
    QColor on = QColor(40, 220, 60);
    QColor off;            // invalid: a dark version of `on`
    // Colours at the centre of the highlight; invalid: a light version of the lamp's colour.
    QColor onHighlight, offHighlight;
    double highlightReach = 1.45;   // highlight gradient radius / lamp radius
    double highlightOffset = 0.3;   // the highlight's shift to the upper left / lamp radius
    bool glow = true;       // a halo around the lit lamp (the lamp is inset to make room)
    double bevel = 0;       // width of a bevelled metal ring around the lamp, logical px
    QColor bevelColor = QColor(150, 154, 160);
    QColor rim = QColor(40, 40, 40);
    double rimWidth = 0.6;  // outline; 0: none
    double corner = 0.18;   // rectangle corner radius / shorter side
    QPolygonF boxPoints;    // the polygon shape, points in a 0..1000 box

    QColor offColor() const;
    QColor colorFor(bool lit) const { return lit ? on : offColor(); }
    QColor highlightFor(bool lit) const;
};

// The lamp in `r` (the halo included), from the shared picture cache.
void drawLamp(QPainter& p, const QRectF& r, const LampStyle& style, bool lit);
// The same, painted directly.
void paintLamp(QPainter& p, const QRectF& r, const LampStyle& style, bool lit);
// The lamp's own outline inside `r` (without halo and bevel), for hit tests.
QRectF lampBodyRect(const QRectF& r, const LampStyle& style);

// A zone of a level bar: the segments whose middle lies at or above `from`
// (a fraction of the bar) take `color`, up to the next zone.
struct LevelZone {
    double from = 0;
    QColor color;
};

struct LevelBarStyle {
    int segments = 10;
    bool vertical = true;   // vertical bars fill from the bottom, horizontal ones from the left
    bool reversed = false;  // fill from the top or the right instead
    double gap = 0.2;       // gap between segments / segment pitch
    std::vector<LevelZone> zones{{0, QColor(40, 220, 60)}, {0.6, QColor(250, 210, 30)}, {0.85, QColor(240, 40, 30)}};
    QColor background;      // filled behind the segments when valid
    LampStyle lamp = [] {
        LampStyle s;
        s.shape = LampShape::Rect;
        s.glow = false;
        s.highlightOffset = 0;
        s.corner = 0.12;
        return s;
    }();
};

// How many of `segments` a level lights: a segment lights once the level
// reaches its middle; the fraction is clamped to 0..1 (NaN lights none).
int litSegmentCount(double fraction, int segments);
// The colour of segment i (0 = the first to light).
QColor levelSegmentColor(const LevelBarStyle& style, int i);
// Segment rectangles in the order they light.
std::vector<QRectF> levelSegmentRects(const QRectF& r, const LevelBarStyle& style);
// The bar with its first `lit` segments on.
void drawLevelBar(QPainter& p, const QRectF& r, const LevelBarStyle& style, int lit);

}  // namespace instruments::kit
