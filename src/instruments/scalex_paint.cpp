// Drawing of the linear gauge: the cached face (bezel, scales, tubes, texts)
// and, over it, bands, pointers and value texts.
#include "instruments/scalex_gauge.h"

#include "instruments/kit/banded_paint.h"
#include "instruments/kit/linear_scale.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments {

namespace {

QColor qc(kvs::Color c) { return kvs::toQColor(c); }

}  // namespace

void ScalexGauge::paintScale(QPainter& p, const Scale& s, int index) const {
    const double u = unit();
    // Ordering the ends lets a reversed scale draw its line and ticks like a normal one.
    const double lo = std::min(s.min, s.max), hi = std::max(s.min, s.max);
    const double base = across(s.position);
    // flip puts ticks and numerals on the left or above, instead of on the right or below.
    const kit::Side side = vertical() ? (s.flip ? kit::Side::Left : kit::Side::Right)
                                      : (s.flip ? kit::Side::Above : kit::Side::Below);
    // The scale's straight line between two of its values, low end first.
    auto track = [&](double from, double to) {
        auto at = [&](double v) {
            const double a = alongOf(index, v);
            return vertical() ? QPointF(base, a) : QPointF(a, base);
        };
        return kit::LineTrack{at(from), at(to)};
    };
    const QColor c = qc(s.color);
    if (s.line) kit::drawTrack(p, track(lo, hi), c, std::max(1.0, u * 0.012));
    // Ticks are skipped for a non-positive step, an empty scale, or more than 400 steps. Scale
    // 0..1000 with step 2 draws the line alone.
    if (s.step <= 0 || hi - lo <= 0 || (hi - lo) / s.step > 400) return;
    // Major ticks on the whole multiples of the step within the scale.
    const auto [k0, k1] = kit::multiplesWithin(lo, hi, s.step);
    if (k1 <= k0) return;
    kit::TickSpec t;
    // If multiplesWithin gives 0 and 10 for scale 0..100 with step 10, majors is 10 and the
    // numeral loop makes 11 texts, one per multiple from 0 to 100.
    t.majors = static_cast<int>(k1 - k0);
    t.minors = std::clamp(s.minors, 1, 50);
    t.majorLength = std::max(2.0, s.tickLength * u);
    t.minorLength = t.majorLength * 0.55;
    t.majorWidth = std::max(1.0, u * 0.014);
    t.minorWidth = std::max(0.7, u * 0.008);
    t.color = c;
    // The tick track runs between the first and last multiple, not between the scale's ends.
    const kit::LineTrack ticks = track(static_cast<double>(k0) * s.step, static_cast<double>(k1) * s.step);
    kit::drawTicks(p, ticks, side, t);
    if (!s.numerals) return;
    QStringList texts;
    const int every = std::max(1, s.numeralStep);
    for (long long k = k0; k <= k1; ++k)
        texts << (k % every == 0 ? kit::numeralText(static_cast<double>(k) * s.step) : QString());
    // Numerals sit past the major ticks, with a gap that grows with the face.
    kit::drawNumerals(p, ticks, side, t.majorLength + std::max(1.5, u * 0.025), t.majors, texts,
                      kit::faceFont(std::max(6.0, s.fontSize * u), u < 90), c);
}

QRectF ScalexGauge::bandRect(const Band& b, double from, double to) const {
    const double a0 = alongOf(b.scale, from), a1 = alongOf(b.scale, to);
    const double c = across(b.position), half = std::max(0.5, b.size * unit() / 2);
    const QRectF r = vertical() ? QRectF(QPointF(c - half, a0), QPointF(c + half, a1))
                                : QRectF(QPointF(a0, c - half), QPointF(a1, c + half));
    // The rectangle is normalised because positions along the face may run backwards, as on a
    // vertical face where values grow upward.
    return r.normalized();
}

// A liquid column's glass: the tube over the whole scale and the bulb below its start.
QRectF ScalexGauge::tubeRect(const Band& b) const {
    const Scale& s = scaleOf(b.scale);
    const double pad = b.size * unit() * 0.35;
    QRectF r = bandRect(b, s.min, s.max);
    // pad lengthens the tube by 35% of the band thickness, past its top on a vertical face or past
    // its right end on a horizontal one.
    return vertical() ? r.adjusted(0, -pad, 0, 0) : r.adjusted(0, 0, pad, 0);
}

namespace {
QPointF bulbCentre(const QRectF& tube, bool vertical, double radius) {
    // The bulb's centre lies past the tube's bottom or left end by 0.55 of its radius, so the bulb
    // overlaps the end of the tube.
    return vertical ? QPointF(tube.center().x(), tube.bottom() + radius * 0.55)
                    : QPointF(tube.left() - radius * 0.55, tube.center().y());
}
}  // namespace

void ScalexGauge::paintTube(QPainter& p, const Band& b) const {
    const QRectF tube = tubeRect(b);
    const double w = vertical() ? tube.width() : tube.height();
    const double bulb = w * 0.95;
    const QPointF bc = bulbCentre(tube, vertical(), bulb);
    QPainterPath glass;
    glass.addRoundedRect(tube, w / 2, w / 2);
    glass.addEllipse(bc, bulb, bulb);
    // Merging the tube and the bulb into one outline keeps the pen from drawing the seam between
    // them.
    glass = glass.simplified();
    QLinearGradient g(vertical() ? QPointF(tube.left(), 0) : QPointF(0, tube.top()),
                      vertical() ? QPointF(tube.right(), 0) : QPointF(0, tube.bottom()));
    g.setColorAt(0.0, QColor(0xD8, 0xDC, 0xE0));
    g.setColorAt(0.35, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1.0, QColor(0xB8, 0xBE, 0xC4));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x70, 0x78, 0x80), std::max(0.8, w * 0.07)));
    p.drawPath(glass);
}

void ScalexGauge::paintBand(QPainter& p, const Band& b, const QRectF& area) const {
    if (!b.visible) return;
    const QColor c = qc(b.color);
    if (b.style == Strip) {
        p.fillRect(bandRect(b, b.start, b.value).intersected(area), c);
        return;
    }
    // The liquid: a full bulb and a column up to the value, with a glint of the glass over it.
    const QRectF tube = tubeRect(b);
    const double w = vertical() ? tube.width() : tube.height();
    const double bulb = w * 0.95;
    const QPointF bc = bulbCentre(tube, vertical(), bulb);
    const double inner = w * 0.5;
    const double level = alongOf(b.scale, b.value);
    // The column is half the tube's width and runs from the bulb centre to the level, so it joins
    // the bulb even at the lowest value.
    QRectF column = vertical() ? QRectF(QPointF(tube.center().x() - inner / 2, level), QPointF(tube.center().x() + inner / 2, bc.y()))
                               : QRectF(QPointF(bc.x(), tube.center().y() - inner / 2), QPointF(level, tube.center().y() + inner / 2));
    column = column.normalized();
    QLinearGradient g(vertical() ? QPointF(column.left(), 0) : QPointF(0, column.top()),
                      vertical() ? QPointF(column.right(), 0) : QPointF(0, column.bottom()));
    g.setColorAt(0.0, kit::shade(c, 0.7));
    g.setColorAt(0.4, kit::shade(c, 1.25));
    g.setColorAt(1.0, kit::shade(c, 0.6));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(column.intersected(area));
    QRadialGradient rg(bc - QPointF(bulb * 0.3, bulb * 0.3), bulb * 1.1);
    rg.setColorAt(0.0, kit::shade(c, 1.5));
    rg.setColorAt(1.0, kit::shade(c, 0.65));
    p.setBrush(rg);
    // The liquid bulb is drawn at 0.78 of the glass bulb's radius.
    p.drawEllipse(bc, bulb * 0.78, bulb * 0.78);
}

void ScalexGauge::paintPointer(QPainter& p, int i, const QPainterPath& path, const QRectF& area) const {
    const Pointer& ptr = pointer(i);
    if (path.isEmpty()) return;
    const QColor c = qc(ptr.color);
    switch (ptr.style) {
    case Needle:
        p.fillPath(path, c);
        break;
    case Bar: {
        const QRectF r = path.boundingRect();
        QLinearGradient g(vertical() ? QPointF(r.left(), 0) : QPointF(0, r.top()),
                          vertical() ? QPointF(r.right(), 0) : QPointF(0, r.bottom()));
        g.setColorAt(0.0, kit::shade(c, 0.7));
        g.setColorAt(0.45, kit::shade(c, 1.3));
        g.setColorAt(1.0, kit::shade(c, 0.6));
        // A bar is filled as its bounding rectangle with a gradient across it, cut to area.
        p.fillRect(r.intersected(area), g);
        break;
    }
    case Range: {
        const Placement at = placementOf(i);
        kit::drawRange(p, at.track, at.side, fractionOf(ptr.scale, ptr.low), fractionOf(ptr.scale, ptr.high), rangeSpec(i));
        break;
    }
    case Triangle: {
        const Placement at = placementOf(i);
        kit::drawPointer(p, at.track, at.side, fractionOf(ptr.scale, ptr.value), pointerSpec(i));
        break;
    }
    // Reached by Shape pointers: their outline polygon is filled with the pointer colour and
    // stroked with pointerSpec's outline.
    default: {
        const kit::PointerSpec s = pointerSpec(i);
        kit::drawPolygon(p, path.toFillPolygon(), c, s.outline, s.outlineWidth);
        break;
    }
    }
}

// A band across the face around the text's centre.
QRectF ScalexGauge::textRect(const Text& t) const {
    const QRectF f = faceArea();
    const double h = std::max(6.0, t.size * unit());
    // x is ignored and the rectangle spans the whole face width, so the text's line is covered
    // wherever it sits. The height is twice the text size.
    return QRectF(f.left(), f.top() + t.y * f.height() - h, f.width(), 2 * h);
}

void ScalexGauge::paintTexts(QPainter& p, bool values, const QRect* area) const {
    const QRectF f = faceArea();
    const double u = unit();
    for (const Text& t : texts_) {
        // Only a valid pointer index makes a value text; a text naming a removed pointer is drawn
        // with the static texts in the face.
        const bool isValue = t.pointer >= 0 && t.pointer < pointerCount();
        // An empty static text is skipped, but an empty value text still shows its number on its
        // own.
        if (isValue != values || (t.text.isEmpty() && !isValue)) continue;
        if (area && !textRect(t).intersects(*area)) continue;
        QString s = t.text;
        if (isValue) {
            const QString number = QString::number(pointer(t.pointer).value, 'f', std::clamp(t.decimals, 0, 6));
            s = s.isEmpty() ? number : s + QLatin1Char(' ') + number;
        }
        kit::drawText(p, QPointF(f.left() + t.x * f.width(), f.top() + t.y * f.height()), s,
                      kit::faceFont(std::max(6.0, t.size * u), true), qc(t.color));
    }
}

void ScalexGauge::paintFace(QPainter& p) const {
    const QRectF r(rect());
    p.fillRect(r, qc(backColor_));
    const double ring = std::max(1.0, bezelWidth_ * std::min(r.width(), r.height()));
    kit::drawBezel(p, r, kit::FaceShape::Rect, qc(bezelColor_), qc(faceColor_), ring);
    p.setRenderHint(QPainter::Antialiasing);
    // Tubes go first, so the scale lines and ticks drawn next land on top of the glass.
    for (const Band& b : bands_)
        if (b.visible && b.style == Column) paintTube(p, b);
    for (size_t i = 0; i < scales_.size(); ++i)
        if (scales_[i].visible) paintScale(p, scales_[i], static_cast<int>(i));
    const QRectF f = faceArea();
    kit::drawText(p, QPointF(f.left() + captionX_ * f.width(), f.top() + captionY_ * f.height()), caption_,
                  kit::faceFont(std::max(7.0, captionSize_ * unit()), true), qc(captionColor_));
    // Only static texts go into the cached face; value texts are drawn on every paint.
    paintTexts(p, false);
}

QRectF ScalexGauge::bandBounds(const Band& b) const {
    if (b.style == Strip) return bandRect(b, b.start, b.value);
    const QRectF tube = tubeRect(b);
    const double w = vertical() ? tube.width() : tube.height();
    return tube.adjusted(-w, -w, w, w);  // with the bulb
}

void ScalexGauge::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const qreal dpr = kit::effectiveDpr(p);
    const QPixmap& face = face_.get(size(), dpr, [this](QPainter& fp) { paintFace(fp); });
    // Where the moving parts are, found once for all bands.
    std::vector<QRectF> bandAt;
    // Bounds are found once per event rather than once per slice, with a 2 px margin for outlines.
    for (const Band& b : bands_) bandAt.push_back(bandBounds(b).adjusted(-2, -2, 2, 2));
    std::vector<QPainterPath> paths;
    std::vector<QRectF> pointerAt;
    for (int i = 0; i < pointerCount(); ++i) {
        paths.push_back(pointerPath(i));
        pointerAt.push_back(paths.back().boundingRect().adjusted(-2, -2, 2, 2));
    }
    const QRectF faceRect = faceArea();
    kit::paintInBands(p, e->region(), dpr, [&](const QRect& band) {
        kit::drawFaceSlice(p, face, band);
        p.setRenderHint(QPainter::Antialiasing);
        // IntersectClip narrows the slice's clip to the face area, so moving parts never draw on
        // the bezel.
        p.setClipRect(faceRect, Qt::IntersectClip);
        // Bands come first, then pointers, then value texts, each painting over the ones before.
        // Higher pointer indices paint over lower ones, which matches pointerAt's top-down search.
        for (size_t k = 0; k < bands_.size(); ++k)
            if (bandAt[k].intersects(band)) paintBand(p, bands_.at(k), band);
        for (int i = 0; i < pointerCount(); ++i)
            if (pointerAt[static_cast<size_t>(i)].intersects(band)) paintPointer(p, i, paths[static_cast<size_t>(i)], band);
        paintTexts(p, true, &band);
    });
}

}  // namespace instruments
