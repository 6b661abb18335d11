// Drawing of the linear gauge: the cached face (bezel, scales, tubes, texts)
// and, over it, bands, pointers and value texts.
#include "instruments/scalex_gauge.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments {

namespace {

QColor qc(kvs::Color c) { return kvs::toQColor(c); }

// The whole multiples of `step` within [lo, hi].
std::pair<long long, long long> multiplesWithin(double lo, double hi, double step) {
    const double eps = step * 1e-9;
    return {static_cast<long long>(std::ceil((lo - eps) / step)), static_cast<long long>(std::floor((hi + eps) / step))};
}

}  // namespace

void ScalexGauge::paintScale(QPainter& p, const Scale& s, int index) const {
    const double u = unit();
    const double lo = std::min(s.min, s.max), hi = std::max(s.min, s.max);
    const double base = across(s.position);
    const double dir = s.flip ? -1.0 : 1.0;
    const double major = std::max(2.0, s.tickLength * u), minor = major * 0.55;
    const QColor c = qc(s.color);
    auto toWidget = [this](double a, double x) { return vertical() ? QPointF(x, a) : QPointF(a, x); };
    auto tick = [&](double v, double len, double width) {
        const double a = alongOf(index, v);
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(toWidget(a, base), toWidget(a, base + dir * len));
    };
    if (s.line) {
        p.setPen(QPen(c, std::max(1.0, u * 0.012), Qt::SolidLine, Qt::SquareCap));
        p.drawLine(toWidget(alongOf(index, lo), base), toWidget(alongOf(index, hi), base));
    }
    if (s.step <= 0 || hi - lo <= 0 || (hi - lo) / s.step > 400) return;
    const auto [k0, k1] = multiplesWithin(lo, hi, s.step);
    const int minors = std::clamp(s.minors, 1, 50);
    const double mw = std::max(1.0, u * 0.014), nw = std::max(0.7, u * 0.008);
    for (long long k = k0 - 1; k <= k1; ++k) {
        for (int m = 1; m < minors; ++m) {
            const double v = (static_cast<double>(k) + static_cast<double>(m) / minors) * s.step;
            if (v > lo && v < hi) tick(v, minor, nw);
        }
    }
    for (long long k = k0; k <= k1; ++k) tick(static_cast<double>(k) * s.step, major, mw);
    if (!s.numerals) return;
    const QFont font = kit::faceFont(std::max(6.0, s.fontSize * u), u < 90);
    p.setFont(font);
    p.setPen(c);
    const QFontMetricsF fm(font);
    const int every = std::max(1, s.numeralStep);
    const double gap = major + std::max(1.5, u * 0.025);
    for (long long k = k0; k <= k1; ++k) {
        if (k % every != 0) continue;
        const double v = static_cast<double>(k) * s.step;
        const QString text = kit::numeralText(std::abs(v) < s.step * 1e-9 ? 0.0 : v);
        const double a = alongOf(index, v);
        const double w = fm.horizontalAdvance(text), h = fm.height();
        QRectF r;
        if (vertical()) {
            const double x = base + dir * gap;
            r = QRectF(dir > 0 ? x : x - w, a - h / 2, w, h);
        } else {
            const double y = base + dir * gap;
            r = QRectF(a - w / 2, dir > 0 ? y : y - fm.ascent(), w, h);
        }
        p.drawText(r, Qt::AlignCenter, text);
    }
}

QRectF ScalexGauge::bandRect(const Band& b, double from, double to) const {
    const double a0 = alongOf(b.scale, from), a1 = alongOf(b.scale, to);
    const double c = across(b.position), half = std::max(0.5, b.size * unit() / 2);
    const QRectF r = vertical() ? QRectF(QPointF(c - half, a0), QPointF(c + half, a1))
                                : QRectF(QPointF(a0, c - half), QPointF(a1, c + half));
    return r.normalized();
}

// A liquid column's glass: the tube over the whole scale and the bulb below its start.
QRectF ScalexGauge::tubeRect(const Band& b) const {
    const Scale& s = scaleOf(b.scale);
    const double pad = b.size * unit() * 0.35;
    QRectF r = bandRect(b, s.min, s.max);
    return vertical() ? r.adjusted(0, -pad, 0, 0) : r.adjusted(0, 0, pad, 0);
}

namespace {
QPointF bulbCentre(const QRectF& tube, bool vertical, double radius) {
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

void ScalexGauge::paintBand(QPainter& p, const Band& b) const {
    if (!b.visible) return;
    const QColor c = qc(b.color);
    if (b.style == Strip) {
        p.fillRect(bandRect(b, b.start, b.value), c);
        return;
    }
    // The liquid: a full bulb and a column up to the value, with a glint of the glass over it.
    const QRectF tube = tubeRect(b);
    const double w = vertical() ? tube.width() : tube.height();
    const double bulb = w * 0.95;
    const QPointF bc = bulbCentre(tube, vertical(), bulb);
    const double inner = w * 0.5;
    const double level = alongOf(b.scale, b.value);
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
    p.drawRect(column);
    QRadialGradient rg(bc - QPointF(bulb * 0.3, bulb * 0.3), bulb * 1.1);
    rg.setColorAt(0.0, kit::shade(c, 1.5));
    rg.setColorAt(1.0, kit::shade(c, 0.65));
    p.setBrush(rg);
    p.drawEllipse(bc, bulb * 0.78, bulb * 0.78);
}

void ScalexGauge::paintPointer(QPainter& p, int i) const {
    const Pointer& ptr = pointer(i);
    const QPainterPath path = pointerPath(i);
    if (path.isEmpty()) return;
    const QColor c = qc(ptr.color);
    const double u = unit();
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
        p.fillRect(r, g);
        break;
    }
    case Range: {
        QColor fill = kit::mix(c, Qt::white, 0.35);
        p.setPen(QPen(kit::shade(c, 0.6), std::max(1.0, u * 0.012)));
        p.setBrush(fill);
        p.drawPath(path);
        break;
    }
    default:
        p.setPen(QPen(kit::shade(c, 0.55), std::max(0.8, u * 0.01)));
        p.setBrush(c);
        p.drawPath(path);
        break;
    }
}

void ScalexGauge::paintTexts(QPainter& p, bool values) const {
    const QRectF f = faceArea();
    const double u = unit();
    for (const Text& t : texts_) {
        const bool isValue = t.pointer >= 0 && t.pointer < pointerCount();
        if (isValue != values || (t.text.isEmpty() && !isValue)) continue;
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
    for (const Band& b : bands_)
        if (b.visible && b.style == Column) paintTube(p, b);
    for (size_t i = 0; i < scales_.size(); ++i)
        if (scales_[i].visible) paintScale(p, scales_[i], static_cast<int>(i));
    const QRectF f = faceArea();
    kit::drawText(p, QPointF(f.left() + captionX_ * f.width(), f.top() + captionY_ * f.height()), caption_,
                  kit::faceFont(std::max(7.0, captionSize_ * unit()), true), qc(captionColor_));
    paintTexts(p, false);
}

void ScalexGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal dpr = kit::effectiveDpr(p);
    p.drawPixmap(QPointF(0, 0), face_.get(size(), dpr, [this](QPainter& fp) { paintFace(fp); }));
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(faceArea());
    for (const Band& b : bands_) paintBand(p, b);
    for (int i = 0; i < pointerCount(); ++i) paintPointer(p, i);
    paintTexts(p, true);
}

}  // namespace instruments
