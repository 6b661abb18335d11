// Drawing of the slider: the cached face (back picture, groove, tank, tube or
// arc, ticks, numerals, captions) and, over it, the fill, the thumb and the
// readout.
#include "instruments/glidex_slider.h"

#include "instruments/kit/banded_paint.h"
#include "instruments/kit/colors.h"
#include "instruments/kit/face_text.h"
#include "instruments/kit/lamp.h"
#include "instruments/kit/linear_scale.h"
#include "instruments/kit/picture_cache.h"
#include "instruments/kit/pixels.h"
#include "instruments/kit/segment_digits.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments {

namespace {

// Short alias for converting a stored colour to a QColor.
QColor qc(kvs::Color c) { return kvs::toQColor(c); }

// Points and rectangles given along the track and across it.
struct Axis {
    bool vertical;
    // Coordinates are given as (along, across) and swapped for a vertical track, so each style's
    // drawing is written once for both orientations.
    QPointF at(double along, double across) const { return vertical ? QPointF(across, along) : QPointF(along, across); }
    // normalized() gives a track running backwards (a1 < a0) a positive size.
    QRectF rect(double a0, double a1, double c0, double c1) const { return QRectF(at(a0, c0), at(a1, c1)).normalized(); }
    double along(QPointF p) const { return vertical ? p.y() : p.x(); }
    // A gradient across the track, from one side (0) to the other (1).
    QLinearGradient across(const QRectF& r) const {
        // A vertical track gets a left-to-right gradient and a horizontal one a top-to-bottom
        // gradient, so it always runs across the track.
        return vertical ? QLinearGradient(r.topLeft(), r.topRight()) : QLinearGradient(r.topLeft(), r.bottomLeft());
    }
};

// Glass: bright down the middle-left, darker at the edges.
void setGlass(QLinearGradient& g) {
    g.setColorAt(0.0, QColor(150, 160, 172));
    g.setColorAt(0.3, QColor(246, 248, 250));
    g.setColorAt(0.6, QColor(214, 220, 226));
    g.setColorAt(1.0, QColor(128, 136, 148));
}

// A liquid seen through a round wall.
void setLiquid(QLinearGradient& g, const QColor& c) {
    g.setColorAt(0.0, kit::shade(c, 0.55));
    g.setColorAt(0.32, kit::shade(c, 1.3));
    g.setColorAt(0.55, c);
    g.setColorAt(1.0, kit::shade(c, 0.5));
}

// Only orientation, direction, lamp count and background vary; the gap, rim and corner are fixed
// for every slider.
kit::LevelBarStyle lampBar(bool vertical, bool reversed, int segments, const QColor& back) {
    kit::LevelBarStyle s;
    s.vertical = vertical;
    s.reversed = reversed;
    s.segments = segments;
    s.gap = 0.28;
    s.background = back;
    s.lamp.rimWidth = 0;
    s.lamp.corner = 0.2;
    return s;
}

}  // namespace

void GlidexSlider::paintBack(QPainter& p) const {
    // With no bevel and no back picture, a flat face colour is enough and no outline is built.
    if (!bevel_ && backPicture_ == BackPicture::None) {
        p.fillRect(rect(), qc(faceColor_));
        return;
    }
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    if (style_ == Ellipse) {
        shape.addEllipse(r);
    } else {
        // The corner radius is 7% of unit(), kept between 1 and 8 px.
        const double radius = std::clamp(unit() * 0.07, 1.0, 8.0);
        shape.addRoundedRect(r, radius, radius);
    }
    paintBackPicture(p, shape, backPicture_, qc(faceColor_));
}

// What lies on the track and never moves: the groove, the empty tank, the
// glass tube with its full bulb, or the arc.
void GlidexSlider::paintBody(QPainter& p) const {
    const Axis ax{vertical()};
    const kit::LineTrack t = track();
    const double a0 = ax.along(t.start), a1 = ax.along(t.end), c = trackAcross();
    // trackWidth_ is a fraction of cross(); half is half the track's width in pixels.
    const double half = trackWidth_ * cross() / 2;
    // dir is -1 when the track runs towards smaller coordinates. Shapes extend by -dir beyond the
    // start and +dir beyond the end, whichever way the track runs.
    const double dir = a1 < a0 ? -1 : 1;  // along the track, from its start towards its end
    p.setRenderHint(QPainter::Antialiasing);
    switch (style_) {
    case Groove: {
        // A sunken slot a little longer than the travel.
        const double w = std::max(2.0, 2 * half), ext = w / 2;
        const QRectF slot = ax.rect(a0 - dir * ext, a1 + dir * ext, c - w / 2, c + w / 2);
        p.setPen(Qt::NoPen);
        p.setBrush(qc(trackColor_));
        p.drawRoundedRect(slot, w / 2, w / 2);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0, 120), 1));
        // A dark line just inside the slot, then a light line on a slightly larger slot shifted
        // half a pixel down-right, gives the slot a sunken edge.
        p.drawRoundedRect(slot.adjusted(0.5, 0.5, -0.5, -0.5), w / 2, w / 2);
        p.setPen(QPen(QColor(255, 255, 255, 150), 1));
        p.drawRoundedRect(slot.adjusted(-0.5, -0.5, 0.5, 0.5).translated(0.5, 0.5), w / 2 + 0.5, w / 2 + 0.5);
        break;
    }
    case Tank: {
        QLinearGradient glass = ax.across(tankShell());
        setGlass(glass);
        p.setPen(QPen(QColor(70, 76, 86), 1.2));
        p.setBrush(glass);
        p.drawPath(tankPath());
        // This draws only the hoop at the end of the travel. The bottom hoop belongs to the liquid
        // layer that paintFillLayer draws.
        paintHoop(p, a1 + dir * half * 0.18);  // the liquid never reaches the top one
        break;
    }
    case Thermometer: {
        // The bulb radius is 1.9 half-widths, centred 0.9 bulb-radii before the start. The tube
        // runs from inside the bulb to 1.2 half-widths past the end.
        const double bulb = half * 1.9;
        const QPointF bc = ax.at(a0 - dir * (bulb * 0.9), c);
        const QRectF tube = ax.rect(a0 - dir * bulb * 0.5, a1 + dir * half * 1.2, c - half, c + half);
        QPainterPath glassPath;
        glassPath.addRoundedRect(tube, half, half);
        glassPath.addEllipse(bc, bulb, bulb);
        // simplified() merges the tube and bulb into one outline, so the glass pen draws no seam
        // where they overlap.
        glassPath = glassPath.simplified();
        QLinearGradient glass = ax.across(tube.united(QRectF(bc - QPointF(bulb, bulb), QSizeF(2 * bulb, 2 * bulb))));
        setGlass(glass);
        p.setPen(QPen(QColor(84, 90, 100), std::max(0.8, half * 0.14)));
        p.setBrush(glass);
        p.drawPath(glassPath);
        // The bulb is always full.
        const QColor fill = qc(fillColor_);
        QRadialGradient rg(bc - QPointF(bulb * 0.3, bulb * 0.3), bulb * 1.1);
        rg.setColorAt(0.0, kit::mix(fill, Qt::white, 0.55));
        rg.setColorAt(1.0, kit::shade(fill, 0.6));
        p.setPen(Qt::NoPen);
        p.setBrush(rg);
        // The liquid bulb is 74% of the glass bulb, leaving a ring of glass around it.
        p.drawEllipse(bc, bulb * 0.74, bulb * 0.74);
        // The neck between the bulb and the travel.
        QLinearGradient neck = ax.across(tube);
        setLiquid(neck, fill);
        p.setBrush(neck);
        // The neck has the same width (0.45 half-widths) as the column paintFill draws from a0, so
        // the bulb and the column join without a gap.
        p.drawRect(ax.rect(a0 - dir * bulb * 0.4, a0, c - half * 0.45, c + half * 0.45));
        break;
    }
    case Ellipse: {
        const double w = std::max(2.0, trackWidth_ * unit());
        const QPainterPath arc = ellipseArc(0, 1, 1);
        p.setBrush(Qt::NoBrush);
        // The full arc is stroked three times: a light highlight shifted down-right, a wider dark
        // outline, and the track colour on top, which leaves thin edges of the first two showing.
        p.setPen(QPen(QColor(255, 255, 255, 140), w + 2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arc.translated(0.6, 0.8));
        p.setPen(QPen(QColor(0, 0, 0, 150), w + 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arc);
        p.setPen(QPen(qc(trackColor_), w, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arc);
        break;
    }
    case Lamps:
        break;  // all of the bar is drawn with its level
    }
}

// A steel hoop around the tank at `along`.
void GlidexSlider::paintHoop(QPainter& p, double along) const {
    const Axis ax{vertical()};
    const double c = trackAcross(), half = trackWidth_ * cross() / 2;
    QLinearGradient steel = ax.across(tankShell());
    steel.setColorAt(0, QColor(96, 102, 112));
    steel.setColorAt(0.35, QColor(232, 236, 240));
    steel.setColorAt(1, QColor(84, 90, 100));
    // The hoop is 12% of the half-width thick, at least 2 px, and overhangs the glass by 1.5 px on
    // each side.
    const double hoop = std::max(2.0, half * 0.12);
    p.setPen(QPen(QColor(50, 54, 60), 0.6));
    p.setBrush(steel);
    p.drawRoundedRect(ax.rect(along - hoop / 2, along + hoop / 2, c - half - 1.5, c + half + 1.5), 1, 1);
}

// The full tank, cached like the face: liquid with the glint of its glass and
// its bottom hoop.
void GlidexSlider::paintFillLayer(QPainter& p) const {
    const QColor fill = qc(fillColor_);
    const Axis ax{vertical()};
    const QRectF shell = tankShell();
    const double c = trackAcross(), half = trackWidth_ * cross() / 2;
    QLinearGradient g = ax.across(shell);
    setLiquid(g, fill);
    p.save();
    // The liquid is clipped to the tank outline so its ends follow the rounded caps. IntersectClip
    // keeps any clip already set.
    p.setClipPath(tankPath(), Qt::IntersectClip);
    p.fillRect(shell, g);
    // a0 is the bottom of the shell (the bottom edge when vertical, the left edge when horizontal)
    // and a1 the opposite end.
    const double a0 = ax.along(ax.vertical ? shell.bottomLeft() : shell.topLeft());
    const double a1 = ax.along(ax.vertical ? shell.topLeft() : shell.bottomRight());
    // A faint white stripe between 0.62 and 0.42 half-widths before the centre line is the glint
    // on the glass.
    p.fillRect(ax.rect(a0, a1, c - half * 0.62, c - half * 0.42), QColor(255, 255, 255, 60));
    p.restore();
    const double dir = a1 < a0 ? -1 : 1;
    // The bottom hoop is part of the layer, so it shows only where paintFill copies the layer,
    // which always includes the bottom.
    paintHoop(p, a0 + dir * half * 0.18);
}

const QPixmap& GlidexSlider::fillLayer(QPainter& p) const {
    // The layer is cached by size and ratio like the face. paintFill copies only the part of it up
    // to the level.
    return layer_.get(size(), kit::effectiveDpr(p), [this](QPainter& lp) { paintFillLayer(lp); });
}

// The tank's glass: the travel and a rounded end beyond each of its ends.
QRectF GlidexSlider::tankShell() const {
    const Axis ax{vertical()};
    const kit::LineTrack t = track();
    const double a0 = ax.along(t.start), a1 = ax.along(t.end), c = trackAcross();
    // Each end of the shell reaches 30% of the half-width past the travel.
    const double half = trackWidth_ * cross() / 2, cap = half * 0.3;
    const double dir = a1 < a0 ? -1 : 1;
    return ax.rect(a0 - dir * cap, a1 + dir * cap, c - half, c + half);
}

QPainterPath GlidexSlider::tankPath() const {
    const QRectF shell = tankShell();
    const double half = trackWidth_ * cross() / 2, cap = half * 0.3;
    QPainterPath path;
    // Each end closes in an elliptical cap: half the width across the track and cap along it.
    path.addRoundedRect(shell, vertical() ? half : cap, vertical() ? cap : half);
    return path;
}

// Where the beads of an elliptical fill sit: evenly along the arc, about a
// bead and a little apart.
const std::vector<double>& GlidexSlider::beadFractions() const {
    // The bead table is kept until the widget size changes.
    if (beadsFor_ == size() && !beads_.empty()) return beads_;
    // The cumulative length of 256 chords along the groove stands in for the arc length.
    constexpr int kSamples = 256;
    std::vector<double> length(kSamples + 1, 0.0);
    QPointF prev = ellipsePoint(0, 1);
    for (int i = 1; i <= kSamples; ++i) {
        const QPointF q = ellipsePoint(static_cast<double>(i) / kSamples, 1);
        length[static_cast<size_t>(i)] = length[static_cast<size_t>(i) - 1] + std::hypot(q.x() - prev.x(), q.y() - prev.y());
        prev = q;
    }
    // The pitch is the bead diameter (track width minus 2, at least 2) plus 12%. For example, a
    // 300-px arc with 10-px beads gives a pitch of 11.2 and 26 beads.
    const double pitch = std::max(2.0, trackWidth_ * unit() - 2) * 1.12;
    const int n = std::max(1, static_cast<int>(length.back() / pitch));
    std::vector<double>& out = beads_;
    out.clear();
    beadsFor_ = size();
    size_t j = 0;
    for (int k = 0; k < n; ++k) {
        // Each bead sits in the middle of its share of the length. j only moves forward to the
        // chord containing that length, and interpolation inside the chord gives the fraction, so
        // halfway through chord j gives (j + 0.5)/256.
        const double want = (k + 0.5) * length.back() / n;
        while (j + 1 < length.size() && length[j + 1] < want) ++j;
        const double span = length[j + 1] - length[j];
        out.push_back((static_cast<double>(j) + (span > 0 ? (want - length[j]) / span : 0)) / kSamples);
    }
    return out;
}

QPainterPath GlidexSlider::ellipseArc(double f0, double f1, double k) const {
    QPainterPath path;
    // This uses about one segment per 3 degrees of the sweep covered, with at least 2. The full
    // travel of a 270-degree arc gives 90 segments.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(f1 - f0) * std::abs(arcSweep_) / 3)));
    for (int i = 0; i <= steps; ++i) {
        const QPointF q = ellipsePoint(f0 + (f1 - f0) * i / steps, k);
        if (i == 0) path.moveTo(q);
        else path.lineTo(q);
    }
    return path;
}

void GlidexSlider::paintStraightScale(QPainter& p) const {
    const double lo = low(), hi = high();
    // There is no scale for a non-positive step, for a range that is not increasing (including NaN
    // bounds), or for more than 400 steps.
    if (tickStep_ <= 0 || !(hi > lo) || (hi - lo) / tickStep_ > 400) return;
    const auto [k0, k1] = kit::multiplesWithin(lo, hi, tickStep_);
    if (k1 <= k0) return;
    const double c = cross();
    kit::TickSpec spec;
    // The first and last ticks are the k0-th and k1-th multiples of the step. majors counts the
    // intervals between them, so at least two ticks are needed.
    spec.majors = static_cast<int>(k1 - k0);
    spec.minors = std::clamp(minorTicks_, 1, 50);
    spec.majorLength = std::max(2.0, tickLength_ * c);
    spec.minorLength = spec.majorLength * 0.55;
    spec.majorWidth = std::max(1.0, c * 0.012);
    spec.minorWidth = std::max(0.7, c * 0.007);
    spec.color = qc(textColor_);
    // The ticks start a gap outside the body: the body's half-width plus at least 1.5 px.
    const double gap = bodyHalf() + std::max(1.5, c * 0.025);
    const kit::Side before = vertical() ? kit::Side::Left : kit::Side::Above;
    const kit::Side after = vertical() ? kit::Side::Right : kit::Side::Below;
    const QPointF first = pointOf(static_cast<double>(k0) * tickStep_), last = pointOf(static_cast<double>(k1) * tickStep_);
    for (kit::Side side : {before, after}) {
        // This skips whichever side tickSide_ excludes; Both draws on both sides.
        if ((side == before && tickSide_ == After) || (side == after && tickSide_ == Before)) continue;
        const QPointF off = kit::outward(side) * gap;
        const kit::LineTrack ticks{first + off, last + off};
        kit::drawTicks(p, ticks, side, spec);
        // With ticks on both sides, the numbers go after the track.
        if (!numerals_ || (tickSide_ == Both && side == before)) continue;
        QStringList texts;
        const int every = std::max(1, numeralStep_);
        for (long long k = k0; k <= k1; ++k)
            texts << (k % every == 0 ? kit::numeralText(static_cast<double>(k) * tickStep_) : QString());
        kit::drawNumerals(p, ticks, side, spec.majorLength + std::max(1.5, c * 0.03), spec.majors, texts,
                          kit::faceFont(std::max(6.0, numeralSize_ * c), true), qc(textColor_));
    }
}

void GlidexSlider::paintEllipseScale(QPainter& p) const {
    const double lo = low(), hi = high();
    if (tickStep_ <= 0 || !(hi > lo) || (hi - lo) / tickStep_ > 400) return;
    const auto [k0, k1] = kit::multiplesWithin(lo, hi, tickStep_);
    // Here a single tick (k1 == k0) is still drawn.
    if (k1 < k0) return;
    const QSizeF radii = ellipseRadii();
    const double r = std::max(1.0, std::min(radii.width(), radii.height()));
    const double w = std::max(2.0, trackWidth_ * unit());
    const double len = std::max(2.0, tickLength_ * unit());
    // ellipsePoint scales the radii by the factor. One plus the groove's half-width and 1.5 px,
    // over the smaller radius, puts the ticks just outside the groove.
    const double in = 1 + (w / 2 + 1.5) / r;  // ticks start outside the groove
    const kit::ScaleMap m = map();
    const QColor color = qc(textColor_);
    const QFont font = kit::faceFont(std::max(6.0, numeralSize_ * unit()), true);
    const int minors = std::clamp(minorTicks_, 1, 50);
    const int every = std::max(1, numeralStep_);
    p.setRenderHint(QPainter::Antialiasing);
    for (long long k = k0; k <= k1; ++k) {
        // Minor ticks follow each major except the last, so none run past the k1 tick.
        for (int j = 0; j < minors && (j == 0 || k < k1); ++j) {
            const double v = (static_cast<double>(k) + static_cast<double>(j) / minors) * tickStep_;
            const double f = m.fraction(v);
            const bool major = j == 0;
            const double l = major ? len : len * 0.55;
            p.setPen(QPen(color, major ? std::max(1.0, unit() * 0.012) : std::max(0.7, unit() * 0.007), Qt::SolidLine, Qt::FlatCap));
            p.drawLine(ellipsePoint(f, in), ellipsePoint(f, in + l / r));
            if (major && numerals_ && k % every == 0) {
                const double pad = QFontMetricsF(font).height() * 0.75;
                // The numerals sit inside the groove, moved in by half the groove width plus three
                // quarters of a line height.
                kit::drawText(p, ellipsePoint(f, 1 - (w / 2 + pad) / r), kit::numeralText(v), font, color);
            }
        }
    }
}

void GlidexSlider::paintTexts(QPainter& p) const {
    const QFont font = kit::faceFont(std::max(7.0, textSize_ * unit()), true);
    const QColor color = qc(textColor_);
    // captionY_ and labelY_ are fractions of the height; both texts are centred across the width.
    kit::drawText(p, QPointF(width() / 2.0, captionY_ * height()), caption_, font, color);
    kit::drawText(p, QPointF(width() / 2.0, labelY_ * height()), label_, font, color);
}

void GlidexSlider::paintFace(QPainter& p) const {
    // Each layer paints over the previous one. Nothing here depends on the value, which lets the
    // face be cached whole.
    p.fillRect(rect(), qc(backColor_));
    paintBack(p);
    paintBody(p);
    if (style_ == Ellipse) paintEllipseScale(p);
    else paintStraightScale(p);
    paintTexts(p);
}

// ---- moving parts --------------------------------------------------------------

void GlidexSlider::paintFill(QPainter& p, const QRect& area) const {
    const Axis ax{vertical()};
    const kit::LineTrack t = track();
    const double a0 = ax.along(t.start), c = trackAcross();
    const double half = trackWidth_ * cross() / 2;
    // level is the value's position along the track, where every fill ends.
    const double level = ax.along(pointOf(value_));
    const double dir = ax.along(t.end) < a0 ? -1 : 1;
    const QColor fill = qc(fillColor_);
    switch (style_) {
    case Groove: {
        if (!fill_) return;
        // The bar is 2 px narrower than the slot, so the slot's edge shows. It starts half its
        // width before the start, so its round end sits inside the slot's end.
        const double w = std::max(2.0, 2 * half) - 2;
        const QRectF bar = ax.rect(a0 - dir * w / 2, level, c - w / 2, c + w / 2);
        if (!bar.intersects(area)) return;
        QLinearGradient g = ax.across(bar);
        setLiquid(g, fill);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(bar, w / 2, w / 2);
        return;
    }
    case Tank: {
        // The full tank's liquid, shown from the bottom of the shell up to the level.
        const QRectF shell = tankShell();
        const double bottom = ax.along(ax.vertical ? shell.bottomLeft() : shell.topLeft());
        // Only the part of the cached full-tank layer from the shell bottom up to the level is
        // copied, 2 px wider than the tank, and only within the repaint area.
        const QRect shown = ax.rect(bottom, level, c - half - 2, c + half + 2).toAlignedRect() & area;
        if (!shown.isEmpty()) kit::drawFaceSlice(p, fillLayer(p), shown);
        // The liquid surface shows only above the low end. Its radii are the half-width minus 1
        // across and 70% of the cap along.
        if (value_ > low()) {
            const double cap = half * 0.3;
            const QRectF top(ax.at(level, c) - QPointF(half, half), QSizeF(2 * half, 2 * half));
            if (!top.intersects(area)) return;
            const QSizeF radii(ax.vertical ? half - 1 : cap * 0.7, ax.vertical ? cap * 0.7 : half - 1);
            const QPointF at = ax.at(level, c);
            // The surface is snapped to device pixels so that one cached picture per fill colour
            // serves every level.
            const QRectF surface = kit::snappedToPixels(QRectF(at - QPointF(radii.width(), radii.height()), radii * 2),
                                                        kit::effectiveDpr(p));
            kit::drawCached(p, QStringLiteral("glidex/surface|%1").arg(fill.rgba(), 0, 16), surface,
                            [&fill](QPainter& sp, const QRectF& r) {
                                sp.setRenderHint(QPainter::Antialiasing);
                                sp.setBrush(kit::mix(fill, Qt::white, 0.3));
                                sp.setPen(QPen(kit::shade(fill, 0.7), 0.6));
                                sp.drawEllipse(r);
                            });
        }
        return;
    }
    case Thermometer: {
        const QRectF column = ax.rect(a0 + dir * 0.5, level, c - half * 0.45, c + half * 0.45);
        if (!column.intersects(area)) return;
        QLinearGradient g = ax.across(column);
        setLiquid(g, fill);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        // paintFill runs once per band here, so the column is drawn only inside the area plus a
        // pixel of overlap.
        p.drawRect(column.intersected(QRectF(area).adjusted(-1, -1, 1, 1)));
        return;
    }
    case Lamps: {
        const QRectF bar = ax.rect(a0, ax.along(t.end), c - half, c + half);
        if (!bar.intersects(area)) return;
        // litLamps decides how many lamps are lit. The whole bar is drawn whenever it touches the
        // area.
        kit::drawLevelBar(p, bar, lampBar(vertical(), reverse_, lamps_, qc(trackColor_)), litLamps(value_));
        return;
    }
    case Ellipse: {
        if (!fill_) return;
        // Beads in the groove light up to the value.
        const double f = map().fraction(value_);
        const double d = std::max(2.0, trackWidth_ * unit() - 2);
        kit::LampStyle bead;
        bead.on = fill;
        bead.glow = false;
        bead.rimWidth = 0.4;
        bead.rim = kit::shade(fill, 0.5);
        for (double at : beadFractions()) {
            // The beads come in rising order, so the loop stops at the first one past the value.
            // The 1e-9 lets a bead exactly at the value light.
            if (at > f + 1e-9) break;
            const QPointF q = ellipsePoint(at, 1);
            const QRectF r(q.x() - d / 2, q.y() - d / 2, d, d);
            if (r.intersects(area)) kit::drawLamp(p, r, bead, true);
        }
        return;
    }
    }
}

void GlidexSlider::paintReadoutBox(QPainter& p) const {
    const QRectF r = readoutRect();
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.setBrush(QColor(22, 16, 14));
    p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), 2, 2);
}

void GlidexSlider::paintReadout(QPainter& p) const {
    const QRectF r = readoutRect();
    if (r.isEmpty()) return;
    paintReadoutBox(p);
    paintReadoutDigits(p);
}

void GlidexSlider::paintReadoutDigits(QPainter& p) const {
    const QRectF r = readoutRect();
    kit::SegmentStyle s;
    s.lit = QColor(255, 54, 36);
    s.unlit = QColor(52, 22, 18);
    s.digits = valueDigits_;
    s.margin = 0.14;
    kit::drawSegmentText(p, r.adjusted(2, 0, -2, 0), kit::segmentNumberText(value_, valueDigits_, valueDecimals_), s);
}

// Nothing but the face lies under the readout's box: no fill, and the thumb
// (with the margin its picture keeps) away from it.
bool GlidexSlider::keepsOffReadout() const {
    // The readout's box can be baked into the face only for an unfilled groove, with the thumb
    // (plus 4 px) clear of the box (plus 3 px), or with no thumb at all.
    if (readoutRect().isEmpty() || style_ != Groove || fill_) return false;
    const QRectF thumb = thumbRect(value_);
    return thumb.isEmpty() || !thumb.adjusted(-4, -4, 4, 4).intersects(readoutRect().adjusted(-3, -3, 3, 3));
}

bool GlidexSlider::showsOnlyLamps() const {
    // With lamps only, no readout, no thumb and an opaque back, one picture per lit count can
    // stand for the whole widget.
    return style_ == Lamps && !showValue_ && thumbRect(value_).isEmpty() && qc(backColor_).alpha() == 255;
}

// The pictures made from the face go when it is painted afresh.
namespace {
QPixmap over(const QPixmap& face) {
    // Painting into the copy leaves the face untouched. The ratio is set on the copy so it draws
    // at the face's logical size.
    QPixmap pm = face.copy();
    pm.setDevicePixelRatio(face.devicePixelRatio());
    return pm;
}
}  // namespace

const QPixmap& GlidexSlider::boxedFace(const QPixmap& face, qreal) const {
    // A new face pixmap has a new cacheKey, so pictures made from the old one are dropped.
    // boxedFace and levelPicture share this check, so either one resets both.
    if (picturesOf_ != face.cacheKey()) {
        boxed_ = QPixmap();
        levels_.clear();
        picturesOf_ = face.cacheKey();
    }
    if (boxed_.isNull()) {
        boxed_ = over(face);
        QPainter bp(&boxed_);
        bp.setRenderHint(QPainter::Antialiasing);
        paintReadoutBox(bp);
    }
    return boxed_;
}

const QPixmap& GlidexSlider::levelPicture(const QPixmap& face, qreal) const {
    if (picturesOf_ != face.cacheKey()) {
        boxed_ = QPixmap();
        levels_.clear();
        picturesOf_ = face.cacheKey();
    }
    // There is one picture per lit-lamp count, built when first needed; a negative count uses slot
    // 0.
    const size_t lit = static_cast<size_t>(std::max(0, litLamps(value_)));
    if (levels_.size() <= lit) levels_.resize(lit + 1);
    QPixmap& pm = levels_[lit];
    if (pm.isNull()) {
        pm = over(face);
        QPainter lp(&pm);
        lp.setRenderHint(QPainter::Antialiasing);
        // paintFill with the whole rect draws the full lamp bar into the copy.
        paintFill(lp, rect());
    }
    return pm;
}

void GlidexSlider::paintThumb(QPainter& p, const QRect& area) const {
    const QRectF thumb = thumbRect(value_);
    if (!thumb.isEmpty() && thumb.adjusted(-3, -3, 3, 3).intersects(area)) {
        // On whole device pixels: one cached picture serves every place.
        const bool pointsBefore = tickSide_ == Before;
        // Snapping puts every thumb position on whole device pixels, so one cached thumb picture
        // fits all of them.
        drawThumbPicture(p, kit::snappedToPixels(thumb, kit::effectiveDpr(p)), thumbPicture_, vertical() || style_ == Ellipse,
                         pointsBefore, qc(thumbColor_));
    }
}

// The face and every picture over it are copied in one go; only the fills of
// the groove and the tube, and the readout's box, are painted in bands.
void GlidexSlider::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const qreal dpr = kit::effectiveDpr(p);
    // The face is rebuilt only when its cache is invalid for this size and ratio, so most paints
    // just copy it.
    const QPixmap& face = face_.get(size(), dpr, [this](QPainter& fp) { paintFace(fp); });
    const QRegion region = e->region();
    if (showsOnlyLamps()) {
        // In this case one copy of the picture for the current lit count covers the whole region.
        kit::drawFaceRegion(p, levelPicture(face, dpr), region);
        return;
    }
    const bool boxed = keepsOffReadout();
    // The boxed face already holds the readout's box, so only its digits are painted further down.
    kit::drawFaceRegion(p, boxed ? boxedFace(face, dpr) : face, region);
    p.setRenderHint(QPainter::Antialiasing);
    // The groove fill and the thermometer column are painted in bands. Other fills are drawn once
    // per region rectangle under a clip.
    if ((style_ == Groove && fill_) || style_ == Thermometer) {
        kit::paintInBands(p, region, dpr, [&](const QRect& band) { paintFill(p, band); });
    } else {
        for (const QRect& r : region) {
            p.save();
            p.setClipRect(r);
            paintFill(p, r);
            p.restore();
        }
    }
    // The thumb and any boxed readout digits are drawn after the fills, so they lie on top.
    for (const QRect& r : region) {
        p.save();
        p.setClipRect(r);
        paintThumb(p, r);
        if (boxed && readoutRect().adjusted(-2, -2, 2, 2).intersects(r)) paintReadoutDigits(p);
        p.restore();
    }
    if (showValue_ && !boxed) {
        // Without the boxed face, only the part of the region near the readout gets both its box
        // and its digits.
        const QRegion readout = region & readoutRect().adjusted(-2, -2, 2, 2).toAlignedRect();
        kit::paintInBands(p, readout, dpr, [&](const QRect&) { paintReadout(p); });
    }
}

}  // namespace instruments
