// Where scales, pointers and cached faces put their pixels.
#include "instruments/kit/bezel.h"
#include "instruments/kit/box_polygon.h"
#include "instruments/kit/face_cache.h"
#include "instruments/kit/face_text.h"
#include "instruments/kit/geometry.h"
#include "instruments/kit/linear_scale.h"
#include "instruments/kit/pixels.h"
#include "instruments/kit/pointers.h"
#include "instruments/kit/round_scale.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace kit = instruments::kit;

namespace {

// A white picture of `size` logical pixels at `dpr`, painted by `paint`.
template <class F> QImage picture(QSize size, qreal dpr, F paint) {
    // The backing store is size × dpr device pixels; with the ratio set, the painter works in
    // logical units.
    QImage img(size * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::white);
    QPainter p(&img);
    paint(p);
    // Ending the painter before returning makes sure all drawing is in the picture.
    p.end();
    return img;
}

// The colour at logical point `pt`.
QColor at(const QImage& img, QPointF pt) {
    // Logical to device by scaling and truncating: at dpr 2, the point (58, 5.5) reads device
    // pixel (116, 11).
    const qreal d = img.devicePixelRatio();
    return img.pixelColor(static_cast<int>(pt.x() * d), static_cast<int>(pt.y() * d));
}

// value() is the largest of the three channels, so dark means every channel below 100.
bool dark(const QColor& c) { return c.value() < 100; }
// The 245 threshold lets faint antialiasing from nearby ink still count as white.
bool white(const QColor& c) { return c.red() > 245 && c.green() > 245 && c.blue() > 245; }

// Ticks of length 10 and 5, one pixel wide, in black; tests change fields as needed.
kit::TickSpec blackTicks(int majors, int minors) {
    kit::TickSpec t;
    t.majors = majors;
    t.minors = minors;
    t.majorLength = 10;
    t.minorLength = 5;
    t.majorWidth = 1;
    t.minorWidth = 1;
    t.color = Qt::black;
    return t;
}

// A part drawn turned about a pivot lies within the turned bounds of its
// unturned outline: a quarter turn clockwise takes "up" to "right".
TEST(Geometry, TurnedRectBoundsAPartDrawnTurned) {
    // The rect spans x −2 to 2 and y −40 to 8.
    const QRectF needle(-2, -40, 4, 48);  // up from the pivot, a tail below
    EXPECT_EQ(kit::turnedRect(needle, QPointF(100, 50), 0), needle.translated(100, 50));
    // Turning clockwise sends (x, y) to (−y, x): y from −40 to 8 becomes x from −8 to 40, plus the
    // pivot's 100 gives 92 to 140; x from −2 to 2 becomes y 48 to 52.
    const QRectF right = kit::turnedRect(needle, QPointF(100, 50), 90);
    EXPECT_NEAR(right.left(), 92, 1e-9);
    EXPECT_NEAR(right.right(), 140, 1e-9);
    EXPECT_NEAR(right.top(), 48, 1e-9);
    EXPECT_NEAR(right.bottom(), 52, 1e-9);
    const QRectF slant = kit::turnedRect(needle, QPointF(0, 0), 45);
    // polar uses the same angle convention, so the tip at 45 degrees and the tail end at 225
    // degrees must both lie in the bounds.
    EXPECT_TRUE(slant.contains(kit::polar(QPointF(0, 0), 40, 45)));
    EXPECT_TRUE(slant.contains(kit::polar(QPointF(0, 0), 8, 225)));
}

TEST(Pixels, SnapsThinLinesToWholeDevicePixels) {
    struct Case { qreal dpr; double y, width, snapped; };
    // The line is snapped so its device width covers whole pixels: at dpr 2, width 0.5 is one
    // device pixel, so 5.3 × 2 = 10.6 goes to the half-pixel 10.5, or logical 5.25; width 2 at dpr
    // 1 is even, so 5.3 goes to the whole 5.0.
    const Case cases[] = {{1, 5.3, 1, 5.5}, {1, 5.3, 2, 5.0}, {2, 5.3, 1, 5.5}, {2, 5.3, 0.5, 5.25}, {2, 5.1, 1.5, 5.25}};
    for (const auto& c : cases) {
        // The picture itself is not used; the checks run inside paint because both functions read
        // the live painter.
        const QImage img = picture(QSize(20, 20), c.dpr, [&](QPainter& p) {
            EXPECT_DOUBLE_EQ(kit::crispY(p, c.y, c.width), c.snapped) << c.dpr << " " << c.width;
            EXPECT_DOUBLE_EQ(kit::effectiveDpr(p), c.dpr);
        });
    }
}

// Vertical track growing upwards, ticks and numerals to the left, at 1x and 2x.
TEST(LinearScale, TicksAreCrispAndWhereTheFractionsSay) {
    // Track from the bottom at y 110 to the top at y 10, so fraction f lies at y 110 − 100f.
    const kit::LineTrack track{QPointF(60, 110), QPointF(60, 10)};
    for (qreal dpr : {1.0, 2.0}) {
        const QImage img = picture(QSize(80, 120), dpr, [&](QPainter& p) {
            kit::drawTicks(p, track, kit::Side::Left, blackTicks(4, 2));
        });
        for (const auto& t : kit::tickFractions(4, 2)) {
            // A painter opened on the finished picture, drawing nothing, gives crispY the same
            // ratio drawTicks saw, and so the same snapped row.
            const double y = kit::crispY(QPainter(&const_cast<QImage&>(img)), track.pointAt(t.fraction).y(), 1);
            // Inside the tick: black; half a pixel away on either side: white.
            EXPECT_TRUE(dark(at(img, QPointF(58, y)))) << dpr << " tick at " << t.fraction;
            // The one-pixel tick covers y − 0.5 to y + 0.5; at either ratio, y − 1.0 and y + 0.6
            // truncate into the pixel rows just outside it.
            EXPECT_TRUE(white(at(img, QPointF(58, y - 1.0)))) << dpr << " above " << t.fraction;
            EXPECT_TRUE(white(at(img, QPointF(58, y + 0.6)))) << dpr << " below " << t.fraction;
            const double len = t.major ? 10 : 5;
            // Ticks run left from the track at x 60, so the ink must reach 60 − len + 0.5 and stop
            // before 60 − len − 1.
            EXPECT_TRUE(dark(at(img, QPointF(60 - len + 0.5, y)))) << "reaches its length";
            EXPECT_TRUE(white(at(img, QPointF(60 - len - 1, y)))) << "and no further";
            EXPECT_TRUE(white(at(img, QPointF(61.2, y)))) << "nothing on the other side";
        }
        // With 9 ticks 12.5 apart, y 28 falls between the ticks at 35 and 22.5.
        EXPECT_TRUE(white(at(img, QPointF(58, 28)))) << "between ticks";
    }
}

TEST(LinearScale, NumeralsStandBesideTheirTicksOnTheirSide) {
    const QFont font = kit::faceFont(10);
    const kit::LineTrack across{QPointF(10, 50), QPointF(210, 50)};
    for (kit::Side side : {kit::Side::Left, kit::Side::Right, kit::Side::Above, kit::Side::Below}) {
        // Left and Right labels use an upright track and Above and Below a level one, so the label
        // always stands across the track.
        const kit::LineTrack t = (side == kit::Side::Left || side == kit::Side::Right)
                                     ? kit::LineTrack{QPointF(100, 210), QPointF(100, 10)}
                                     : across;
        // The rectangle's near edge sits 12 from the midpoint on its side and is centred along the
        // track, as the switch below checks.
        const QRectF r = kit::labelRect(t, side, 0.5, 12, QStringLiteral("50"), font);
        const QPointF mid = t.pointAt(0.5);
        switch (side) {
        case kit::Side::Left: EXPECT_DOUBLE_EQ(r.right(), mid.x() - 12); EXPECT_DOUBLE_EQ(r.center().y(), mid.y()); break;
        case kit::Side::Right: EXPECT_DOUBLE_EQ(r.left(), mid.x() + 12); EXPECT_DOUBLE_EQ(r.center().y(), mid.y()); break;
        case kit::Side::Above: EXPECT_DOUBLE_EQ(r.bottom(), mid.y() - 12); EXPECT_DOUBLE_EQ(r.center().x(), mid.x()); break;
        case kit::Side::Below: EXPECT_DOUBLE_EQ(r.top(), mid.y() + 12); EXPECT_DOUBLE_EQ(r.center().x(), mid.x()); break;
        }
        // The text's ink lies inside that rectangle's neighbourhood and on the right side.
        const QImage img = picture(QSize(220, 220), 1, [&](QPainter& p) {
            kit::drawLabel(p, t, side, 0.5, 12, QStringLiteral("50"), font, Qt::black);
        });
        int ink = 0, stray = 0;
        // A 2-pixel margin allows for antialiased glyph edges.
        const QRectF near = r.adjusted(-2, -2, 2, 2);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (!white(img.pixelColor(x, y))) (near.contains(QPointF(x + 0.5, y + 0.5)) ? ink : stray)++;
        EXPECT_GT(ink, 10);
        EXPECT_EQ(stray, 0);
    }
}

TEST(LinearScale, BandsCoverTheirFractionsOnTheirSide) {
    const kit::LineTrack up{QPointF(40, 100), QPointF(40, 0)};
    const QImage img = picture(QSize(80, 110), 2, [&](QPainter& p) {
        // Fractions 0 to 0.5 of this 100-long upright track span y 100 to 50, so y 75 is mid-band
        // and y 45 lies beyond its end.
        kit::drawBand(p, up, kit::Side::Right, 0, 0.5, 2, 8, Qt::red);
    });
    EXPECT_EQ(at(img, QPointF(45, 75)), QColor(Qt::red));
    EXPECT_TRUE(white(at(img, QPointF(45, 45)))) << "above the band's end";
    EXPECT_TRUE(white(at(img, QPointF(38, 75)))) << "the other side";
    // x 40.5 lies in the 2-pixel gap between the track and the band.
    EXPECT_TRUE(white(at(img, QPointF(40.5, 75)))) << "the gap before the band";
}

TEST(Pointers, LinearPointerTipsSitAtTheirValue) {
    const kit::LineTrack up{QPointF(50, 200), QPointF(50, 0)};
    const kit::ScaleMap map(-26, 112);
    // (50 − (−26)) / 138 ≈ 0.551, so the tip lies near y 89.9 on a track 200 long.
    const double f = map.fraction(50);
    for (auto shape : {kit::PointerShape::Triangle, kit::PointerShape::Arrow, kit::PointerShape::Bar,
                       kit::PointerShape::Line, kit::PointerShape::Dot}) {
        kit::PointerSpec s;
        s.shape = shape;
        s.gap = 3;
        s.length = 12;
        s.width = 8;
        const QPointF tip = kit::pointerTip(up, kit::Side::Right, f, s);
        // The tip is the track's x 50 plus the gap of 3.
        EXPECT_DOUBLE_EQ(tip.x(), 53);
        EXPECT_DOUBLE_EQ(tip.y(), 200 - 200 * f);
        const QRectF box = kit::pointerOutline(up, kit::Side::Right, f, s).boundingRect();
        EXPECT_NEAR(box.left(), tip.x(), 1e-9) << static_cast<int>(shape) << ": reaches the tip";
        // Every shape extends its length of 12 away from the track, except the dot, which extends
        // its width of 8.
        EXPECT_NEAR(box.right(), tip.x() + (shape == kit::PointerShape::Dot ? s.width : s.length), 1e-9);
        EXPECT_NEAR(box.center().y(), tip.y(), 1e-9) << "centred on the value";
        // A point 4 past the tip, on the value's line, must be inside each shape.
        EXPECT_TRUE(kit::pointerOutline(up, kit::Side::Right, f, s).contains(tip + QPointF(4, 0)));
    }
}

// An outline width given to a pointer or a polygon is the width of its drawn edge.
TEST(Pointers, OutlinesTakeTheirGivenWidth) {
    const kit::LineTrack up{QPointF(20, 60), QPointF(20, 0)};
    kit::PointerSpec s;
    s.shape = kit::PointerShape::Bar;
    s.length = 20;
    s.width = 20;
    s.color = Qt::white;
    s.outline = Qt::black;
    const QPolygonF square = QRectF(20, 20, 20, 20);
    // With outline width 0 no edge shows, and the polygon's fallback 0.8 is too thin to reach 1.6
    // in, so the probe stays light; a 4-wide edge reaches it.
    const QPointF justInside(21.6, 30);  // 1.6 px in from the left edge
    for (double width : {0.0, 4.0}) {
        s.outlineWidth = width;
        const QImage pointer = picture(QSize(60, 60), 2, [&](QPainter& p) { kit::drawPointer(p, up, kit::Side::Right, 0.5, s); });
        const QImage polygon = picture(QSize(60, 60), 2, [&](QPainter& p) {
            kit::drawPolygon(p, square, Qt::white, Qt::black, width > 0 ? width : 0.8);
        });
        EXPECT_EQ(dark(at(pointer, justInside)), width > 0) << width;
        EXPECT_EQ(dark(at(polygon, justInside)), width > 0) << width;
    }
}

TEST(Pointers, PolygonPointersPutTheirAnchorAtThePoint) {
    const auto arrow = kit::parseBoxPoints(QStringLiteral("400,0,  500,0,  1000,500,  500,1000,  400,1000"));
    ASSERT_TRUE(arrow);
    // The 1000 by 1000 box is scaled to 10 by 12 with the anchor (1000, 500) on (50, 20): point
    // (400, 0) lands at 50 + (400 − 1000) × 10 / 1000 = 44 and 20 + (0 − 500) × 12 / 1000 = 14.
    const QPolygonF placed = kit::placePointer(*arrow, QPointF(50, 20), QSizeF(10, 12), QPointF(1000, 500));
    EXPECT_EQ(placed.at(2), QPointF(50, 20)) << "the tip is the anchor";
    EXPECT_EQ(placed.at(0), QPointF(44, 14));
    // Turned a quarter clockwise the arrow points down; its tip stays put.
    const QPolygonF down = kit::placePointer(*arrow, QPointF(50, 20), QSizeF(10, 12), QPointF(1000, 500), 90);
    // Turned clockwise about the anchor, the offset (−6, −6) becomes (6, −6), so point 0 moves to
    // (56, 14) while the tip stays.
    EXPECT_NEAR(down.at(2).x(), 50, 1e-9);
    EXPECT_NEAR(down.at(2).y(), 20, 1e-9);
    EXPECT_NEAR(down.at(0).x(), 56, 1e-9);
    EXPECT_NEAR(down.at(0).y(), 14, 1e-9);
    const QImage img = picture(QSize(80, 40), 2, [&](QPainter& p) { kit::drawPolygon(p, placed, Qt::red); });
    EXPECT_EQ(at(img, QPointF(46, 20)), QColor(Qt::red)) << "filled inside";
    // x 51.5 is past the tip at 50.
    EXPECT_TRUE(white(at(img, QPointF(51.5, 20)))) << "nothing past the tip";
}

TEST(Pointers, RangeHasABodyBetweenItsEnds) {
    const kit::LineTrack across{QPointF(10, 40), QPointF(210, 40)};
    kit::RangeSpec s;
    s.gap = 2;
    s.thickness = 6;
    s.endLength = 12;
    s.endWidth = 2;
    // The ends at fractions 0.25 and 0.75 of a track 200 long fall at x 60 and 160; Above, with
    // gap 2 and thickness 6, the body spans y 40 − 2 − 6 = 32 to 38.
    const QRectF body = kit::rangeBody(across, kit::Side::Above, 0.75, 0.25, s);
    EXPECT_EQ(body, QRectF(60, 32, 100, 6)) << "either order of the ends";
    const QRectF end = kit::rangeEnd(across, kit::Side::Above, 0.25, s);
    // The end is 2 wide about x 60 and 12 long about the body's centre y 35, so 59 to 61 by 29 to
    // 41.
    EXPECT_EQ(end, QRectF(59, 29, 2, 12));
    const QImage img = picture(QSize(220, 60), 1, [&](QPainter& p) { kit::drawRange(p, across, kit::Side::Above, 0.25, 0.75, s); });
    EXPECT_EQ(at(img, QPointF(110.5, 35.5)), s.body);
    // y 30.5 is above the body's top at 32, so only the end can colour this pixel.
    EXPECT_EQ(at(img, QPointF(60, 30.5)), s.ends);
    EXPECT_TRUE(white(at(img, QPointF(40, 35.5))));
}

TEST(RoundScale, TicksAndNeedleLandOnTheirAngles) {
    // Centre (100, 100), radius 80, starting at −135 degrees and sweeping 270, leaving a gap at
    // the bottom.
    const kit::ArcTrack arc{QPointF(100, 100), 80, -135, 270};
    const QImage img = picture(QSize(200, 200), 2, [&](QPainter& p) {
        // Ten intervals of one part each give 11 ticks, all major; the wider 2-pixel ticks leave
        // room for the probes.
        kit::TickSpec t = blackTicks(10, 1);
        t.majorWidth = 2;
        kit::drawTicks(p, arc, t);
    });
    for (int i = 0; i <= 10; ++i)
        EXPECT_TRUE(dark(at(img, arc.pointAt(i / 10.0, 75)))) << "tick " << i;
    EXPECT_TRUE(white(at(img, arc.pointAt(0.05, 75)))) << "between ticks";
    // Radius 68 is 12 inside the arc, beyond the 10-long ticks.
    EXPECT_TRUE(white(at(img, arc.pointAt(0.5, 68)))) << "inside the tick length";
    EXPECT_TRUE(white(at(img, kit::polar(arc.centre, 75, 180)))) << "the gap at the bottom";

    kit::NeedleSpec n;
    n.length = 70;
    n.tail = 10;
    n.width = 6;
    n.color = Qt::blue;
    n.shadowColor = QColor(90, 90, 90);
    // Value 30 on a 0 to 100 scale is fraction 0.3 of the sweep.
    const double angle = arc.angleAt(kit::ScaleMap(0, 100).fraction(30));
    const QImage needle = picture(QSize(200, 200), 2, [&](QPainter& p) { kit::drawNeedle(p, arc.centre, angle, n); });
    EXPECT_EQ(at(needle, kit::polar(arc.centre, 40, angle)).blue(), 255) << "along the needle";
    // Radius 73 is past the 70-long needle; radius 40 at the opposite angle is past the 10-long
    // tail.
    EXPECT_TRUE(white(at(needle, kit::polar(arc.centre, 73, angle)))) << "past its tip";
    EXPECT_TRUE(white(at(needle, kit::polar(arc.centre, 40, angle + 180)))) << "past its tail";
    // Every pixel it paints lies inside its bounds (partial repaints rely on that).
    const QRectF bounds = kit::needleBounds(arc.centre, angle, n);
    for (int y = 0; y < needle.height(); ++y)
        for (int x = 0; x < needle.width(); ++x)
            if (!white(needle.pixelColor(x, y))) {
                // Device pixel (x, y) at dpr 2 is logical (x / 2, y / 2), its top-left corner.
                ASSERT_TRUE(bounds.contains(QPointF(x / 2.0, y / 2.0))) << x << "," << y;
            }
}

// Partial repaints redraw only a needle's bounds: whatever shape, size and
// angle, no pixel of it (or of its shadow) may fall outside them.
TEST(RoundScale, EveryNeedleShapePaintsOnlyInsideItsBounds) {
    struct Case {
        kit::NeedleShape shape;
        double length, tail, width;
    };
    // Each shape appears long and short, with and without a tail, and thin and wide, so bounds are
    // checked where they are tightest.
    const Case cases[] = {{kit::NeedleShape::Lance, 70, 10, 6},  {kit::NeedleShape::Lance, 30, 0, 12},
                          {kit::NeedleShape::Bar, 70, 14, 8},    {kit::NeedleShape::Bar, 20, 2, 1.2},
                          {kit::NeedleShape::Sweep, 70, 12, 7},  {kit::NeedleShape::Sweep, 60, 0, 2},
                          {kit::NeedleShape::Pointer, 70, 0, 9}, {kit::NeedleShape::Pointer, 40, 5, 20}};
    const QPointF pivot(100, 100);
    for (const Case& c : cases)
        for (double angle : {0.0, 33.0, 90.0, 151.5, 225.0, -75.0})
            for (qreal dpr : {1.0, 2.0}) {
                kit::NeedleSpec n;
                n.shape = c.shape;
                n.length = c.length;
                n.tail = c.tail;
                n.width = c.width;
                n.color = Qt::blue;
                n.shadowColor = QColor(90, 90, 90);
                const QImage img = picture(QSize(200, 200), dpr, [&](QPainter& p) { kit::drawNeedle(p, pivot, angle, n); });
                const QRectF bounds = kit::needleBounds(pivot, angle, n);
                int painted = 0;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x) {
                        // An exact comparison with white, so even a faintly tinted antialiased
                        // pixel must lie inside the bounds.
                        if (img.pixel(x, y) == QColor(Qt::white).rgba()) continue;
                        ++painted;
                        ASSERT_TRUE(bounds.contains(QPointF((x + 0.5) / dpr, (y + 0.5) / dpr)))
                            << "shape " << static_cast<int>(c.shape) << " at " << angle << " deg @" << dpr << ": "
                            << x << "," << y;
                    }
                // Some pixel must be painted, so an empty drawing cannot pass; the area check then
                // keeps the bounds close, e.g. for the lance of 70 and 10 at most 2.5 × 88 × 88 =
                // 19,360 square pixels.
                EXPECT_GT(painted, 0);
                // Close bounds: a repaint this large is not wasted on the face around it.
                EXPECT_LT(bounds.width() * bounds.height(), 2.5 * (c.length + c.tail + 8) * (c.length + c.tail + 8));
            }
}

TEST(RoundScale, BandsFollowTheirFractions) {
    const kit::ArcTrack arc{QPointF(100, 100), 80, -135, 270};
    // Fractions 0.8 to 1.2 between radii 70 and 80; the part past fraction 1 is not drawn.
    const QImage img = picture(QSize(200, 200), 1, [&](QPainter& p) { kit::drawBand(p, arc, 0.8, 1.2, 70, 80, Qt::red); });
    EXPECT_EQ(at(img, arc.pointAt(0.9, 75)), QColor(Qt::red));
    EXPECT_TRUE(white(at(img, arc.pointAt(0.7, 75))));
    EXPECT_TRUE(white(at(img, arc.pointAt(1.05, 75)))) << "held to the scale's end";
    // Radius 65 is inside the band's inner radius of 70.
    EXPECT_TRUE(white(at(img, arc.pointAt(0.9, 65))));
}

// A face with shapes, gradients, ticks and text that crosses many bands.
void sampleFace(QPainter& p) {
    p.fillRect(QRectF(0, 0, 170, 130), QColor(192, 192, 192));
    // drawBezel returns the face area within the bezel, which places the arc and text below.
    const QRectF face = kit::drawBezel(p, QRectF(20, 0, 130, 130), kit::FaceShape::Round, QColor(168, 168, 168),
                                       QColor(242, 242, 242), 8);
    // The arc's radius is 0.9 of the face's half-width.
    const kit::ArcTrack arc{face.center(), face.width() / 2 * 0.9, -135, 270};
    kit::drawBand(p, arc, 0.7, 1, arc.radius - 6, arc.radius, Qt::red);
    kit::drawTicks(p, arc, blackTicks(10, 5));
    kit::drawNumerals(p, arc, arc.radius - 14, 10, kit::numeralTexts(kit::ScaleMap(0, 100), 10), kit::faceFont(9),
                      Qt::black);
    kit::drawText(p, face.center() + QPointF(0, 25), QStringLiteral("PSI"), kit::faceFont(11, true), Qt::black);
}

TEST(FaceCache, FacesFromThePaintThreadMatchFacesPaintedHere) {
    for (qreal dpr : {1.0, 2.0}) {
        // The method is set on the class and render is static, so each render below uses the
        // method set just before it.
        kit::FaceCache::setMethod(kit::FaceCache::Method::Whole);
        const QImage whole = kit::FaceCache::render(QSize(170, 130), dpr, sampleFace).toImage();
        kit::FaceCache::setMethod(kit::FaceCache::Method::PaintThread);
        const QImage threaded = kit::FaceCache::render(QSize(170, 130), dpr, sampleFace).toImage();
        ASSERT_EQ(whole.size(), threaded.size());
        EXPECT_EQ(threaded.devicePixelRatio(), dpr);
        int differ = 0, worst = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const QColor a = whole.pixelColor(x, y), b = threaded.pixelColor(x, y);
                // The largest difference over the four channels of a pixel.
                const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                        std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
                worst = std::max(worst, d);
                // A pixel counts as different only past 4 levels, so gradients and edges may round
                // slightly differently between methods.
                differ += d > 4;  // rounding of gradients and edges
            }
        EXPECT_EQ(differ, 0) << dpr << "x: " << differ << " pixels differ, worst by " << worst;
    }
}

TEST(FaceCache, RendersOncePerSizeRatioAndChange) {
    kit::FaceCache cache;
    int paints = 0;
    auto paint = [&](QPainter& p) { ++paints; p.fillRect(QRectF(0, 0, 10, 10), Qt::red); };
    // A 40 by 30 logical face at ratio 2 is a pixmap of 80 by 60 device pixels.
    const QPixmap& a = cache.get(QSize(40, 30), 2, paint);
    EXPECT_EQ(a.size(), QSize(80, 60));
    EXPECT_EQ(a.devicePixelRatio(), 2);
    // Device pixel (5, 5) is logical (2.5, 2.5), inside the painted 10 by 10 square; (30, 30) is
    // logical (15, 15), outside it.
    EXPECT_EQ(a.toImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(a.toImage().pixelColor(30, 30).alpha(), 0) << "transparent outside what was painted";
    cache.get(QSize(40, 30), 2, paint);
    EXPECT_EQ(cache.renders(), 1);
    cache.get(QSize(40, 30), 1, paint);
    cache.get(QSize(41, 30), 1, paint);
    cache.invalidate();
    cache.get(QSize(41, 30), 1, paint);
    // One render for the first request, none for its repeat, then one each for a new ratio, a new
    // size and the request after invalidate.
    EXPECT_EQ(cache.renders(), 4);
    EXPECT_GE(paints, 4);
}

// A face prepared ahead (beside other faces, before a first frame) is the one
// the next paint shows, painted once; a change in between throws it away.
TEST(FaceCache, APreparedFaceIsTakenByTheNextPaintUnlessTheLookChanged) {
    for (qreal dpr : {1.0, 2.0}) {
        kit::FaceCache cache;
        int paints = 0;
        auto paint = [&](QPainter& p) { ++paints; sampleFace(p); };
        // prepare hands back a job to run elsewhere; the job converts to bool and is empty when
        // there is nothing to prepare.
        auto job = cache.prepare(QSize(170, 130), dpr, paint);
        ASSERT_TRUE(job);
        EXPECT_EQ(paints, 0) << "nothing painted before the job runs";
        job();
        EXPECT_EQ(paints, 1);
        EXPECT_FALSE(cache.prepare(QSize(170, 130), dpr, paint)) << "prepared once, however often asked";
        // The paint takes the prepared face without calling paint again.
        const QImage prepared = cache.get(QSize(170, 130), dpr, paint).toImage();
        EXPECT_EQ(paints, 1) << "the paint takes the prepared face";
        EXPECT_EQ(cache.renders(), 1);
        EXPECT_FALSE(cache.prepare(QSize(170, 130), dpr, paint)) << "nothing to prepare while the face is good";
        // The prepared face must match one rendered by the static path with the same painting.
        EXPECT_EQ(prepared, kit::FaceCache::render(QSize(170, 130), dpr, sampleFace).toImage()) << dpr << "x";

        // Prepared, then the look changes: the next paint paints afresh.
        cache.invalidate();
        // stale counts the green jobs, which must run but never be shown.
        int stale = 0;
        // Prepared and run after one invalidate, then thrown away by a second, so the get below
        // must paint afresh with sampleFace.
        cache.prepare(QSize(170, 130), dpr, [&](QPainter& p) { ++stale; p.fillRect(QRectF(0, 0, 170, 130), Qt::green); })();
        cache.invalidate();
        EXPECT_EQ(cache.get(QSize(170, 130), dpr, paint).toImage(), prepared);
        // Prepared for another size: not taken.
        cache.prepare(QSize(100, 100), dpr, [&](QPainter& p) { ++stale; p.fillRect(QRectF(0, 0, 100, 100), Qt::green); })();
        // The face prepared at 100 by 100 does not match, so the good 170 by 130 face is shown.
        EXPECT_EQ(cache.get(QSize(170, 130), dpr, paint).toImage(), prepared);
        EXPECT_EQ(stale, 2);
    }
}

}  // namespace
