/*
 * Draws one built-in map picture, a coast with relief, water, roads, an airfield and towns, into a
 * target rectangle with QPainter. Coast builds every shape once, as paths in its own picture
 * frame, and shapes them with seeded midpoint displacement so that they come out the same on every
 * run. drawMapPicture checks the name and maps that frame onto the target, then drawCoast paints
 * the layers in a fixed order. Each layer covers the ones painted before it, so changing that
 * order changes what shows.
 */
#include "instruments/terravue_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <cstdint>
#include <vector>

namespace instruments {

namespace {

// The picture's own frame: every coordinate in Coast lies in it, and drawMapPicture scales this
// size to the target.
constexpr double kW = 360, kH = 590;

// A small fixed generator, so the coast comes out the same on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed) {}
    double next() {  // [-1, 1)
        s_ = s_ * 1664525u + 1013904223u;
        // The top 24 bits, 0 to 16777215, divided by 2^23 give [0, 2), and subtracting 1 gives
        // [-1, 1); for example s_ = 0 yields -1.
        return static_cast<double>(s_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    uint32_t s_;
};

// A closed outline roughened by midpoint displacement: each pass splits every
// edge and pushes the new point sideways by a share of the edge's length.
QPolygonF roughen(const QPolygonF& outline, int passes, double share, uint32_t seed) {
    Noise n(seed);
    QPolygonF cur = outline;
    for (int pass = 0; pass < passes; ++pass) {
        QPolygonF next;
        // The index wraps with %, so the last edge joins back to the first. Each pass doubles the
        // point count: the 24-point outline has 768 points after 5 passes.
        for (int i = 0; i < cur.size(); ++i) {
            const QPointF a = cur[i], b = cur[(i + 1) % cur.size()];
            const QPointF d = b - a;
            // The normal is as long as the edge, so the push scales with the edge: with share
            // 0.22, an edge of length 100 moves its midpoint up to 22 sideways.
            const QPointF normal(-d.y(), d.x());
            next << a << (a + b) / 2 + normal * (share * n.next());
        }
        cur = next;
        // Shrinking the share each pass keeps the finer bends smaller than the coarse ones.
        share *= 0.55;
    }
    return cur;
}

QPolygonF blob(QPointF c, double rx, double ry, uint32_t seed, double wobble = 0.28) {
    QPolygonF p;
    Noise n(seed);
    // Twelve points around an ellipse, each radius scaled by a factor in [1 - wobble, 1 + wobble);
    // roughening by 3 passes then gives 96 points.
    const int k = 12;
    for (int i = 0; i < k; ++i) {
        const double a = 2 * M_PI * i / k;
        const double f = 1 + wobble * n.next();
        p << QPointF(c.x() + rx * f * std::cos(a), c.y() + ry * f * std::sin(a));
    }
    // The roughening seed is taken from the blob's seed, so each blob stays the same from run to
    // run while its two passes use different number streams.
    return roughen(p, 3, 0.12, seed * 7 + 1);
}

// An open line with gentle bends (for rivers and roads).
QPolygonF meander(const std::vector<QPointF>& pts, double share, uint32_t seed) {
    Noise n(seed);
    QPolygonF cur(pts.begin(), pts.end());
    for (int pass = 0; pass < 3; ++pass) {
        QPolygonF next;
        // There is no wrap here, so the end point is added after the loop. Each pass turns n
        // points into 2n - 1: 3 points become 5, 9, then 17.
        for (int i = 0; i + 1 < cur.size(); ++i) {
            const QPointF a = cur[i], b = cur[i + 1];
            const QPointF d = b - a;
            next << a << (a + b) / 2 + QPointF(-d.y(), d.x()) * (share * n.next());
        }
        next << cur.back();
        cur = next;
        share *= 0.5;
    }
    return cur;
}

QPainterPath pathOf(const QPolygonF& poly, bool closed) {
    QPainterPath path;
    // An empty polygon gives an empty path rather than indexing poly[0].
    if (poly.isEmpty()) return path;
    path.moveTo(poly[0]);
    for (int i = 1; i < poly.size(); ++i) path.lineTo(poly[i]);
    if (closed) path.closeSubpath();
    return path;
}

struct Town {
    QPointF at;
    const char* name;
    int size;  // 0 village, 1 town, 2 city
    bool labelLeft;
};

struct Coast {
    QPainterPath land, islands;
    std::vector<QPainterPath> lowland, hills, mountains, peaks, forests, lakes, urban;
    std::vector<std::pair<QPainterPath, double>> rivers;  // path, width
    std::vector<QPainterPath> highways, roads, tracks;
    std::vector<Town> towns;
    // Also the point where the first two highways meet, so the runways sit on the road junction.
    QPointF airfield{180, 295};

    Coast() {
        const QPolygonF outline{{40, 62},   {118, 34},  {196, 48},  {262, 26},  {318, 72},  {336, 150},
                                {302, 198}, {246, 214}, {258, 246}, {330, 262}, {342, 340}, {302, 402},
                                {322, 470}, {282, 538}, {204, 562}, {150, 528}, {92, 556},  {46, 502},
                                {62, 430},  {26, 362},  {56, 300},  {30, 232},  {72, 182},  {36, 122}};
        // The seeds are fixed literals, so every Coast built has identical shapes.
        land = pathOf(roughen(outline, 5, 0.22, 11), true);
        islands.addPath(pathOf(blob({334, 512}, 11, 7, 21), true));
        islands.addPath(pathOf(blob({20, 566}, 9, 6, 22), true));
        islands.addPath(pathOf(blob({300, 24}, 7, 5, 23), true));
        islands.addPath(pathOf(blob({348, 220}, 5, 4, 24), true));

        lowland = {pathOf(blob({150, 300}, 90, 200, 31, 0.2), true)};
        hills = {pathOf(blob({150, 120}, 85, 45, 41), true), pathOf(blob({110, 470}, 48, 40, 42), true),
                 pathOf(blob({270, 330}, 32, 46, 43), true)};
        mountains = {pathOf(blob({140, 108}, 58, 26, 51), true), pathOf(blob({232, 96}, 30, 18, 52), true),
                     pathOf(blob({104, 476}, 24, 18, 53), true)};
        peaks = {pathOf(blob({132, 104}, 20, 9, 61), true), pathOf(blob({236, 94}, 9, 6, 62), true),
                 pathOf(blob({100, 474}, 8, 6, 63), true)};
        forests = {pathOf(blob({88, 200}, 26, 20, 71), true), pathOf(blob({238, 160}, 30, 18, 72), true),
                   pathOf(blob({218, 470}, 34, 22, 73), true), pathOf(blob({70, 370}, 18, 26, 74), true),
                   pathOf(blob({280, 400}, 16, 20, 75), true), pathOf(blob({170, 520}, 20, 12, 76), true)};
        lakes = {pathOf(blob({108, 236}, 15, 10, 81), true), pathOf(blob({226, 424}, 11, 8, 82), true),
                 pathOf(blob({196, 150}, 6, 4, 83), true)};

        auto river = [this](std::vector<QPointF> pts, double width, uint32_t seed) {
            rivers.emplace_back(pathOf(meander(pts, 0.18, seed), false), width);
        };
        // These rivers begin or end at or near the lakes' centres, so they appear to flow into and
        // out of them.
        river({{132, 126}, {120, 180}, {108, 232}}, 1.2, 91);
        river({{108, 236}, {86, 280}, {74, 330}, {40, 350}}, 2.2, 92);
        river({{230, 110}, {200, 150}, {196, 190}, {214, 232}, {244, 224}}, 1.8, 93);
        river({{104, 486}, {150, 500}, {180, 540}, {204, 562}}, 1.6, 94);
        river({{226, 430}, {262, 446}, {300, 450}, {318, 470}}, 1.4, 95);

        towns = {{{60, 344}, "Port Alder", 2, false},  {{236, 236}, "Baymouth", 2, true},
                 {{182, 470}, "Fennick", 1, false},     {{300, 352}, "Greyhaven", 1, true},
                 {{120, 276}, "Lakeside", 0, false},    {{210, 170}, "Highmoor", 0, false},
                 {{90, 150}, "Cairnby", 0, false},      {{250, 520}, "Southwick", 1, true},
                 {{78, 520}, "Westfold", 0, false},     {{286, 110}, "Northcape", 0, true}};
        // Centred at or next to the five towns of size 1 or 2.
        urban = {pathOf(blob({62, 344}, 14, 11, 101), true), pathOf(blob({238, 238}, 13, 10, 102), true),
                 pathOf(blob({182, 470}, 8, 7, 103), true), pathOf(blob({300, 352}, 7, 8, 104), true),
                 pathOf(blob({250, 520}, 7, 6, 105), true)};

        auto road = [](std::vector<QPainterPath>& into, std::vector<QPointF> pts, uint32_t seed) {
            into.push_back(pathOf(meander(pts, 0.08, seed), false));
        };
        // The road end points reuse town positions, so the lines meet the town dots.
        road(highways, {{60, 344}, {120, 300}, {180, 295}, {236, 236}}, 201);
        road(highways, {{180, 295}, {200, 380}, {182, 470}, {250, 520}}, 202);
        road(highways, {{236, 236}, {280, 300}, {300, 352}}, 203);
        road(roads, {{60, 344}, {70, 430}, {78, 520}}, 211);
        road(roads, {{120, 276}, {100, 220}, {90, 150}}, 212);
        road(roads, {{236, 236}, {230, 200}, {210, 170}, {250, 130}, {286, 110}}, 213);
        road(roads, {{300, 352}, {296, 430}, {250, 520}}, 214);
        road(roads, {{182, 470}, {130, 500}, {78, 520}}, 215);
        road(tracks, {{90, 150}, {140, 150}, {210, 170}}, 221);
        road(tracks, {{120, 276}, {150, 260}, {180, 295}}, 222);
        road(tracks, {{182, 470}, {226, 430}, {260, 400}, {300, 352}}, 223);
    }
};

const Coast& coast() {
    // A function-local static: it is built once, on the first call, with initialisation guarded by
    // the language, and every later call reuses it.
    static const Coast c;
    return c;
}

void fillAll(QPainter& p, const std::vector<QPainterPath>& paths, const QColor& c) {
    for (const auto& path : paths) p.fillPath(path, c);
}

void strokeAll(QPainter& p, const std::vector<QPainterPath>& paths, const QPen& pen) {
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (const auto& path : paths) p.drawPath(path);
}

const QColor kWater(120, 168, 200);

void drawCoast(QPainter& p) {
    const Coast& c = coast();
    const QPainterPath allLand = c.land + c.islands;
    // Shallows: a pale band along the shore.
    p.setBrush(Qt::NoBrush);
    // The two wide strokes are drawn before the land fill, which covers their inland half. Only
    // the seaward half shows, as bands of 4.5 and 2.25 units.
    p.setPen(QPen(QColor(150, 192, 218), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(allLand);
    p.setPen(QPen(QColor(136, 182, 210), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(allLand);

    p.fillPath(allLand, QColor(196, 222, 166));
    p.save();
    // Clipped to the main land only, so relief blobs that spill past the shore leave the sea
    // untouched, and the islands get no relief.
    p.setClipPath(c.land);
    // Later fills cover earlier ones, so peaks lie over mountains and mountains over hills, with
    // forests and urban areas on top.
    fillAll(p, c.lowland, QColor(184, 214, 150));
    fillAll(p, c.hills, QColor(222, 214, 164));
    fillAll(p, c.mountains, QColor(202, 176, 132));
    fillAll(p, c.peaks, QColor(238, 232, 222));
    fillAll(p, c.forests, QColor(150, 190, 120));
    fillAll(p, c.urban, QColor(226, 196, 184));
    p.restore();

    // The shoreline is stroked after the fills so that they cannot cover it.
    p.setPen(QPen(QColor(70, 110, 150), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(allLand);

    for (const auto& [path, width] : c.rivers) {
        p.setPen(QPen(kWater, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    for (const auto& lake : c.lakes) {
        p.fillPath(lake, kWater);
        p.setPen(QPen(QColor(70, 110, 150), 0.5));
        p.drawPath(lake);
    }

    // Tracks are drawn first, so roads and highways pass over them.
    strokeAll(p, c.tracks, QPen(QColor(150, 120, 90), 0.6, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin));
    // Each road is stroked dark and wide, then pale and narrower on top, which leaves a casing
    // (2.2 - 1.3) / 2 = 0.45 wide on each side; the highways get 0.55.
    strokeAll(p, c.roads, QPen(QColor(120, 110, 100), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    strokeAll(p, c.roads, QPen(QColor(255, 252, 240), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    strokeAll(p, c.highways, QPen(QColor(150, 80, 40), 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    strokeAll(p, c.highways, QPen(QColor(250, 176, 70), 2.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // Airfield: two crossing runways on a grass apron.
    p.save();
    // After the translation, the airfield's shapes are drawn around its own centre.
    p.translate(c.airfield);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(206, 220, 186));
    p.drawEllipse(QPointF(0, 0), 17, 13);
    for (double angle : {-30.0, 40.0}) {
        // Each runway saves and restores the painter, so the two rotations do not add up.
        p.save();
        p.rotate(angle);
        p.setBrush(QColor(110, 110, 114));
        p.drawRect(QRectF(-15, -1.6, 30, 3.2));
        p.setPen(QPen(QColor(250, 250, 250), 0.35, Qt::DashLine));
        p.drawLine(QPointF(-13, 0), QPointF(13, 0));
        p.setPen(Qt::NoPen);
        p.restore();
    }
    p.setBrush(QColor(170, 160, 150));
    p.drawRect(QRectF(4, 4, 7, 3));
    p.restore();

    // Towns: a dot sized by importance and the name beside it, with a light halo.
    for (const Town& t : c.towns) {
        // The dot's radius is 1.6, 2.5 or 3.4 for size 0, 1 or 2.
        const double r = 1.6 + 0.9 * t.size;
        p.setPen(QPen(QColor(60, 40, 40), 0.7));
        p.setBrush(t.size == 2 ? QColor(200, 40, 40) : QColor(255, 255, 255));
        p.drawEllipse(t.at, r, r);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(t.size == 2 ? 12 : t.size == 1 ? 10 : 9);
        f.setBold(t.size == 2);
        f.setItalic(t.size == 0);
        const QString name = QString::fromLatin1(t.name);
        const double w = QFontMetricsF(f).horizontalAdvance(name);
        // With labelLeft, the text ends 2 units left of the dot; otherwise it starts 2 units right
        // of it. Either way its baseline is 3 below the centre.
        const QPointF at = t.labelLeft ? t.at + QPointF(-r - 2 - w, 3) : t.at + QPointF(r + 2, 3);
        QPainterPath text;
        text.addText(at, f, name);
        // The glyph outline is stroked 2 wide in a pale colour and then filled over, which leaves
        // a halo about 1 unit wide around the letters.
        p.setPen(QPen(QColor(255, 255, 248, 210), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(text);
        p.fillPath(text, QColor(40, 30, 30));
    }
}

}  // namespace

// The picture's native size, so that callers can keep its aspect ratio.
QSizeF mapPictureSize() { return {kW, kH}; }

QStringList mapPictureNames() { return {QStringLiteral("Coast")}; }

// Matches regardless of letter case.
bool hasMapPicture(const QString& name) { return mapPictureNames().contains(name, Qt::CaseInsensitive); }

void drawMapPicture(QPainter& p, const QString& name, const QRectF& target) {
    // An unknown name or an empty target draws nothing.
    if (!hasMapPicture(name) || target.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(target.topLeft());
    // Each axis is scaled on its own, so a target whose aspect differs from 360:590 stretches the
    // map. A 180 × 295 target halves both axes.
    p.scale(target.width() / kW, target.height() / kH);
    drawCoast(p);
    p.restore();
}

}  // namespace instruments
