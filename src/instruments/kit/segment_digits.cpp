/*
 * Turns text into seven-segment cells and paints them. segmentCells maps each character to segment
 * bits from the glyph table, folds a decimal point into the digit before it, makes colons narrow
 * cells and pads on the left to a digit count. segmentCellRects lays the cells out right-aligned
 * and vertically centred in a rectangle. drawSegmentCell paints one cell's lit and optional unlit
 * segments as filled polygons, sheared for slant. drawSegmentText caches a picture of the whole
 * text among transient pictures, composed by paintCells from cached per-cell pictures.
 * segmentNumberText formats numbers to fit a given number of digit cells.
 */
#include "instruments/kit/segment_digits.h"

#include "instruments/kit/colors.h"
#include "instruments/kit/picture_cache.h"
#include "instruments/kit/pixels.h"

#include <QHashFunctions>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

namespace instruments::kit {

namespace {

constexpr double kColonUnits = 0.45;  // colon cell width / digit cell width

struct Glyph {
    char c;
    std::uint8_t segments;
};

// Segment bits for each drawable character, searched in order by findGlyph.
constexpr std::array<Glyph, 50> kGlyphs{{
    {'0', SegA | SegB | SegC | SegD | SegE | SegF},
    {'1', SegB | SegC},
    {'2', SegA | SegB | SegD | SegE | SegG},
    {'3', SegA | SegB | SegC | SegD | SegG},
    {'4', SegB | SegC | SegF | SegG},
    {'5', SegA | SegC | SegD | SegF | SegG},
    {'6', SegA | SegC | SegD | SegE | SegF | SegG},
    {'7', SegA | SegB | SegC},
    {'8', SegAll},
    {'9', SegA | SegB | SegC | SegD | SegF | SegG},
    {' ', 0},
    {'-', SegG},
    {'+', SegPlus},
    {'_', SegD},
    {'=', SegD | SegG},
    {'A', SegA | SegB | SegC | SegE | SegF | SegG},
    {'b', SegC | SegD | SegE | SegF | SegG},
    {'C', SegA | SegD | SegE | SegF},
    {'c', SegD | SegE | SegG},
    {'d', SegB | SegC | SegD | SegE | SegG},
    {'E', SegA | SegD | SegE | SegF | SegG},
    {'F', SegA | SegE | SegF | SegG},
    {'G', SegA | SegC | SegD | SegE | SegF},
    {'H', SegB | SegC | SegE | SegF | SegG},
    {'h', SegC | SegE | SegF | SegG},
    {'I', SegE | SegF},
    {'i', SegE},
    {'J', SegB | SegC | SegD | SegE},
    {'L', SegD | SegE | SegF},
    {'M', SegA | SegB | SegC | SegE | SegF},
    {'n', SegC | SegE | SegG},
    {'O', SegA | SegB | SegC | SegD | SegE | SegF},
    {'o', SegC | SegD | SegE | SegG},
    {'P', SegA | SegB | SegE | SegF | SegG},
    {'q', SegA | SegB | SegC | SegF | SegG},
    {'r', SegE | SegG},
    {'S', SegA | SegC | SegD | SegF | SegG},
    {'t', SegD | SegE | SegF | SegG},
    {'U', SegB | SegC | SegD | SegE | SegF},
    {'u', SegC | SegD | SegE},
    {'y', SegB | SegC | SegD | SegF | SegG},
    {'Z', SegA | SegB | SegD | SegE | SegG},
    {'[', SegA | SegD | SegE | SegF},
    {']', SegA | SegB | SegC | SegD},
    {'(', SegA | SegD | SegE | SegF},
    {')', SegA | SegB | SegC | SegD},
    {'\'', SegB},
    {'"', SegB | SegF},
    {'`', SegF},
    {'\xb0', SegA | SegB | SegF | SegG},  // degree sign
}};

const Glyph* findGlyph(QChar c) {
    const auto exact = [](QChar ch) -> const Glyph* {
        // Only characters up to 0xff can match; any other character has no glyph.
        if (ch.unicode() > 0xff) return nullptr;
        const char key = static_cast<char>(ch.unicode());
        for (const Glyph& g : kGlyphs)
            if (g.c == key) return &g;
        return nullptr;
    };
    if (const Glyph* g = exact(c)) return g;
    // Case fallback: 'a' is drawn as 'A' and 'B' as 'b'; a letter with neither form has no glyph.
    if (c.isLower()) return exact(c.toUpper());
    if (c.isUpper()) return exact(c.toLower());
    return nullptr;
}

bool isPoint(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); }

// Where the parts of a digit cell lie, in the cell's own unslanted coordinates.
struct CellFrame {
    double left, right, top, bottom, middle, thick, gap, pointX, pointR;
};

CellFrame frameOf(const QRectF& cell, const SegmentStyle& s) {
    const double w = cell.width(), h = cell.height();
    const double x0 = cell.left() + 0.06 * w, x1 = cell.left() + 0.80 * w;
    // The stroke is the style's thickness times the cell height, held at least 0.5 and at most
    // 0.34 of the span from x0 to x1.
    const double t = std::min(std::max(0.5, s.thickness * h), (x1 - x0) * 0.34);
    CellFrame f{};
    // Segment centre lines are inset by half a stroke, so the strokes stay inside the cell.
    f.left = x0 + t / 2;
    f.right = x1 - t / 2;
    f.top = cell.top() + t / 2;
    f.bottom = cell.bottom() - t / 2;
    f.middle = (f.top + f.bottom) / 2;
    f.thick = t;
    // Space left between neighbouring segments at each corner, never under 0.25.
    f.gap = std::max(0.25, t * 0.12);
    f.pointX = cell.left() + 0.91 * w;
    f.pointR = std::min(t * 0.62, 0.085 * w);
    return f;
}

// A segment from a to b with pointed ends, `gap` short of each corner.
void addSegment(QPainterPath& path, QPointF a, QPointF b, double thick, double gap) {
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // A segment too short to leave both gaps is not drawn.
    if (len <= 2 * gap) return;
    const QPointF u = d / len, n(-u.y(), u.x());
    // For short segments the half-width shrinks, so the two pointed ends do not cross.
    const double hw = std::min(thick / 2, len / 2 - gap);
    const QPointF p = a + u * gap, q = b - u * gap;
    QPolygonF poly;
    // A hexagon with its points at p and q and flat sides hw off the centre line on either side.
    poly << p << p + u * hw + n * hw << q - u * hw + n * hw << q << q - u * hw - n * hw << p + u * hw - n * hw << p;
    path.addPolygon(poly);
}

void addSegments(QPainterPath& path, std::uint8_t bits, const CellFrame& f) {
    const QPointF lt(f.left, f.top), rt(f.right, f.top), lm(f.left, f.middle), rm(f.right, f.middle),
        lb(f.left, f.bottom), rb(f.right, f.bottom);
    // A is the top bar, B and C the right side, D the bottom, E and F the left side and G the
    // middle, as the corner points show.
    if (bits & SegA) addSegment(path, lt, rt, f.thick, f.gap);
    if (bits & SegB) addSegment(path, rt, rm, f.thick, f.gap);
    if (bits & SegC) addSegment(path, rm, rb, f.thick, f.gap);
    if (bits & SegD) addSegment(path, lb, rb, f.thick, f.gap);
    if (bits & SegE) addSegment(path, lm, lb, f.thick, f.gap);
    if (bits & SegF) addSegment(path, lt, lm, f.thick, f.gap);
    if (bits & SegG) addSegment(path, lm, rm, f.thick, f.gap);
    if (bits & SegPlus) {
        // A cross of two flat bars as wide as the digit, centred on the middle.
        const double x = (f.left + f.right) / 2, half = (f.right - f.left + f.thick) / 2, hw = f.thick / 2;
        path.addRect(QRectF(x - half, f.middle - hw, 2 * half, 2 * hw));
        path.addRect(QRectF(x - hw, f.middle - half, 2 * hw, 2 * half));
    }
}

void addDot(QPainterPath& path, QPointF c, double r) { path.addEllipse(c, r, r); }

double unitsOf(const SegmentCell& c) { return c.colon ? kColonUnits : 1.0; }

// The device-pixel key of a length, so that near-equal cells share a picture.
int keyLength(double v) { return static_cast<int>(std::lround(v * 64)); }

}  // namespace

std::uint8_t segmentsOf(QChar c) {
    const Glyph* g = findGlyph(c);
    return g ? g->segments : 0;
}

bool hasSegmentGlyph(QChar c) { return findGlyph(c) != nullptr; }

std::vector<SegmentCell> segmentCells(const QString& text, int digits) {
    std::vector<SegmentCell> cells;
    for (QChar ch : text) {
        if (ch == QLatin1Char(':')) {
            cells.push_back({true, 0, false});
        } else if (isPoint(ch)) {
            // A point attaches to the previous digit cell that has none yet; otherwise it gets a
            // blank cell of its own. Example: "1..5" gives three cells: '1' with a point, a blank
            // with a point, and '5'.
            if (!cells.empty() && !cells.back().colon && !cells.back().point) cells.back().point = true;
            else cells.push_back({false, 0, true});
        } else {
            cells.push_back({false, segmentsOf(ch), false});
        }
    }
    const auto digitCells = std::count_if(cells.begin(), cells.end(), [](const SegmentCell& c) { return !c.colon; });
    // Blank cells pad the front up to digits; colons do not count. Example: "1:5" with digits 4
    // gets two blanks.
    if (digitCells < digits) cells.insert(cells.begin(), static_cast<size_t>(digits - digitCells), SegmentCell{});
    return cells;
}

QColor SegmentStyle::unlitColor() const {
    // An explicit unlit colour wins. Over an opaque background the unlit colour mixes background
    // and lit; otherwise it is the lit colour at 16% alpha.
    if (unlit.isValid()) return unlit;
    if (background.isValid() && background.alpha() == 255) return mix(background, lit, 0.16);
    QColor c = lit;
    c.setAlphaF(0.16f);
    return c;
}

std::vector<QRectF> segmentCellRects(const QRectF& r, const std::vector<SegmentCell>& cells, const SegmentStyle& s) {
    std::vector<QRectF> out;
    if (cells.empty() || r.isEmpty()) return out;
    double units = 0;
    for (const SegmentCell& c : cells) units += unitsOf(c);
    // The margin is taken at the top and bottom and held at most 0.45 each.
    double h = r.height() * (1 - 2 * std::clamp(s.margin, 0.0, 0.45));
    double w = h * s.aspect;
    const double need = units * w + std::abs(s.slant) * h;
    if (need > r.width()) {
        // Width and height shrink by the same factor, so the aspect is kept.
        const double k = r.width() / need;
        w *= k;
        h *= k;
    }
    const double top = r.center().y() - h / 2;
    // Cells are right-aligned, leaving room on the right for a positive slant's overhang.
    double x = r.right() - std::max(0.0, s.slant) * h - units * w;
    for (const SegmentCell& c : cells) {
        const double cw = unitsOf(c) * w;
        out.emplace_back(x, top, cw, h);
        x += cw;
    }
    return out;
}

void drawSegmentCell(QPainter& p, const QRectF& cell, const SegmentCell& c, const SegmentStyle& s) {
    // A colon's frame is built at full digit width, so its dots line up with the top, middle and
    // bottom of the digits.
    const CellFrame f = frameOf(c.colon ? QRectF(cell.left(), cell.top(), cell.width() / kColonUnits, cell.height()) : cell, s);
    QPainterPath lit, dim;
    lit.setFillRule(Qt::WindingFill);
    dim.setFillRule(Qt::WindingFill);
    if (c.colon) {
        // The two dots sit halfway between the top and middle and halfway between the middle and
        // bottom.
        const double x = cell.center().x(), r = std::min(f.thick * 0.62, cell.width() * 0.3);
        addDot(lit, QPointF(x, (f.top + f.middle) / 2), r);
        addDot(lit, QPointF(x, (f.middle + f.bottom) / 2), r);
    } else {
        addSegments(lit, c.segments, f);
        if (c.point) addDot(lit, QPointF(f.pointX, f.bottom), f.pointR);
        if (s.showUnlit) {
            addSegments(dim, static_cast<std::uint8_t>(SegAll & ~c.segments), f);
            // The dim dot appears only where no lit point is drawn.
            if (!c.point) addDot(dim, QPointF(f.pointX, f.bottom), f.pointR);
        }
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (s.slant != 0) {
        // Shear about the baseline, so the bottom stays in the cell.
        p.translate(s.slant * cell.bottom(), 0);
        p.shear(-s.slant, 0);
    }
    // Unlit segments are filled first, so lit ones paint over any overlap.
    if (!dim.isEmpty()) p.fillPath(dim, s.unlitColor());
    if (!lit.isEmpty()) p.fillPath(lit, s.lit);
    p.restore();
}

namespace {

QRgb rgbOf(const QColor& c) { return c.isValid() ? c.rgba() : 0u; }

// The cells of a text, each from the cache of cell pictures of its look.
void paintCells(QPainter& p, const QRectF& r, const QString& text, const SegmentStyle& s) {
    // Only the text picture gets the background; the cell pictures stay transparent.
    if (s.background.isValid()) p.fillRect(r, s.background);
    const std::vector<SegmentCell> cells = segmentCells(text, s.digits);
    const std::vector<QRectF> rects = segmentCellRects(r, cells, s);
    if (rects.empty()) return;
    const qreal dpr = effectiveDpr(p);
    const double h = rects.front().height();
    const double overhang = std::abs(s.slant) * h;
    // Cells of one look share their pictures: colours, thickness, slant, cell height and digit
    // width in 1/64 device pixels, hashed and written in base 36.
    const QString look = QStringLiteral("seg|") + QString::number(qHashMulti(0, rgbOf(s.lit), s.showUnlit ? rgbOf(s.unlitColor()) : 0u,
                                                                             s.thickness, s.slant, keyLength(h * dpr),
                                                                             keyLength(rects.front().width() / unitsOf(cells.front()) * dpr)),
                                                                  36);
    // Cells start on device pixels, so every cell of a look shares its pictures.
    for (size_t i = 0; i < cells.size(); ++i) {
        const SegmentCell& c = cells[i];
        const QRectF cell = snappedToPixels(rects[i], dpr);
        // The picture area widens on the slant's side by the overhang.
        const QRectF area = cell.adjusted(s.slant < 0 ? -overhang : 0, 0, s.slant > 0 ? overhang : 0, 0);
        QString key = look;
        key += QLatin1Char('|');
        key += QString::number(c.segments | (c.point ? 0x100 : 0) | (c.colon ? 0x200 : 0), 36);
        drawCached(p, key, area, [&](QPainter& cp, const QRectF& local) {
            // Inside the picture the cell is shifted right by the overhang when the slant leans
            // left.
            drawSegmentCell(cp, QRectF(local.left() + (s.slant < 0 ? overhang : 0), local.top(), cell.width(), cell.height()), c, s);
        });
    }
}

}  // namespace

void drawSegmentText(QPainter& p, const QRectF& r, const QString& text, const SegmentStyle& s) {
    // One picture per text and look, composed from the cell pictures; a few
    // recent texts are kept (a blinking or cycling display), apart from the
    // faces, so that a running time code does not push them out.
    const size_t h = qHashMulti(0, text, rgbOf(s.lit), s.showUnlit, rgbOf(s.unlit), rgbOf(s.background), s.digits, s.aspect,
                                s.thickness, s.slant, s.margin);
    drawCached(p, QStringLiteral("segtext|") + QString::number(h, 36), r,
               [&](QPainter& tp, const QRectF& local) { paintCells(tp, local, text, s); }, 0, &transientPictures());
}

QString segmentNumberText(double value, int digits, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    const auto dashes = [digits] { return QString(std::max(1, digits), QLatin1Char('-')); };
    // Infinities and NaN show as dashes, at least one.
    if (!std::isfinite(value)) return dashes();
    QString t = QString::number(value, 'f', decimals);
    // No "-0.0": a value that rounds to zero shows without its sign.
    if (t.startsWith(QLatin1Char('-')) && t.count(QLatin1Char('0')) == t.size() - 1 - (decimals > 0 ? 1 : 0))
        t.remove(0, 1);
    // The decimal point is not counted because it joins a digit cell; a minus sign takes a cell.
    const qsizetype cells = t.size() - (decimals > 0 ? 1 : 0);
    // A text wider than digits shows as dashes; digits of 0 or less means any width is allowed.
    if (digits > 0 && cells > digits) return dashes();
    return t;
}

}  // namespace instruments::kit
