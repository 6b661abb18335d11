// Painting of the percent display: the cached face, the fills and the labels.
#include "instruments/percent_display.h"

#include "instruments/kit/banded_paint.h"
#include "instruments/kit/colors.h"
#include "instruments/kit/geometry.h"
#include "instruments/kit/lamp.h"
#include "instruments/kit/pixels.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace instruments {

namespace {

QColor qc(kvs::Color c) { return kvs::toQColor(c); }
double snap(double v, qreal dpr) { return std::round(v * dpr) / dpr; }

// A label centred on `centre`; light text gets a soft dark shadow so it reads on any colour.
void drawLabel(QPainter& p, kit::TextCache& texts, QPointF centre, const QString& text, const QColor& color) {
    const bool light = color.lightness() > 150;
    texts.drawLabel(p, centre, text, color, light ? QColor(0, 0, 0, 120) : QColor(), QPointF(0.8, 0.8));
}

}  // namespace

QRectF PercentDisplay::blockRect(int k) const {
    const QRectF t = trackRect().adjusted(1.5, 1.5, -1.5, -1.5);
    const double len = vertical() ? t.height() : t.width();
    const double pitch = len / std::max(1, blocks_);
    const double gap = std::clamp(pitch * 0.2, 1.0, 3.0);
    if (vertical()) return QRectF(t.left(), t.bottom() - (k + 1) * pitch + gap / 2, t.width(), pitch - gap);
    return QRectF(t.left() + k * pitch + gap / 2, t.top(), pitch - gap, t.height());
}

QRectF PercentDisplay::barSlice(double from, double to, qreal dpr) const {
    const QRectF t = trackRect();
    const double len = vertical() ? t.height() : t.width();
    double a = from * len, b = to * len;
    if (blocks_ > 0) {
        // Whole blocks only: as many as the amount lights.
        const int k0 = kit::litSegmentCount(from, blocks_), k1 = kit::litSegmentCount(to, blocks_);
        const double pitch = (len - 3) / blocks_;
        a = k0 == 0 ? 0 : 1.5 + k0 * pitch;
        b = k1 == blocks_ ? len : 1.5 + k1 * pitch;
        if (k1 <= k0) b = a;
    }
    if (vertical()) {
        const double y0 = snap(t.bottom() - b, dpr), y1 = snap(t.bottom() - a, dpr);
        return QRectF(t.left(), y0, t.width(), y1 - y0);
    }
    const double x0 = snap(t.left() + a, dpr), x1 = snap(t.left() + b, dpr);
    return QRectF(x0, t.top(), x1 - x0, t.height());
}

// ---- what a change repaints -----------------------------------------------------------

// A box that holds a label of either text, as drawLabel and the bar's two-colour label draw it.
QRectF PercentDisplay::labelBox(const QString& a, const QString& b, QPointF centre) const {
    const double w = std::max(labelAdvance(a), labelAdvance(b)) + 8, h = labels().lineHeight() + 4;
    return QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h);
}

QRegion PercentDisplay::changedArea(int i, const Shown& before, const Shown& after) const {
    const int n = static_cast<int>(std::min(before.spans.size(), after.spans.size()));
    if (n != portionCount() || n == 0 || width() <= 0 || height() <= 0) return rect();
    const bool relabelled = before.label != after.label;
    QRegion area;
    if (isBar()) {
        const qreal dpr = devicePixelRatioF();
        QRect boxes;  // the portions' boxes, one rectangle (they lie side by side)
        for (int k = 0; k < n; ++k) {
            const auto& was = before.spans[static_cast<size_t>(k)];
            const auto& is = after.spans[static_cast<size_t>(k)];
            const bool relabel = k == i && relabelled;
            if (was == is && !relabel) continue;
            // The fill shows on whole device pixels (and blocks): a change within one shows nothing.
            const QRectF a = barSlice(was.first, was.second, dpr), b = barSlice(is.first, is.second, dpr);
            if (a == b && !relabel) continue;
            if (n > 1) {
                // Each label sits in its slice. Boxes, not the thin strips that
                // changed: every rectangle of a repaint is a window-system
                // request and a clip of its own, and many small ones cost more
                // than the pixels they save.
                boxes |= a.united(b).toAlignedRect();
                continue;
            }
            // One value: the fill between its old and new end (a pixel more each side,
            // as the ends lie on device pixels), and the label that straddles it.
            const QRectF t = trackRect();
            auto strip = [&](double p, double q) {
                const double lo = std::min(p, q) - 1, hi = std::max(p, q) + 1;
                area += (vertical() ? QRectF(t.left(), lo, t.width(), hi - lo) : QRectF(lo, t.top(), hi - lo, t.height()))
                            .toAlignedRect();
            };
            if (a != b) {  // else only the label changed
                if (a.isEmpty() || b.isEmpty()) area += a.united(b).toAlignedRect();
                else if (vertical()) strip(a.top(), b.top());
                else strip(a.right(), b.right());
            }
            if (showLabels_) area += labelBox(before.label, after.label, trackRect().center()).toAlignedRect();
        }
        if (!boxes.isEmpty()) area += boxes;
        return area & rect();
    }
    const QRectF pie = pieRect();
    // Several slices: the whole pie, one rectangle (as for the bar's portions).
    if (n > 1) return QRectF(pie).adjusted(-4, -4, 4, 4).toAlignedRect() & rect();
    if (before.spans[0] == after.spans[0] && !relabelled) return {};
    const double a = std::min(before.spans[0].second, after.spans[0].second);
    const double b = std::max(before.spans[0].second, after.spans[0].second);
    if (b > a) area += sectorBounds(a, b).adjusted(-2, -2, 2, 2).toAlignedRect();
    if (showLabels_ && relabelled) {
        if (labelPlace_ == LabelPlace::Below) area += QRect(0, static_cast<int>(pie.bottom()), width(), height());
        else area += labelBox(before.label, after.label, pie.center()).adjusted(-1, -1, 2, 2).toAlignedRect();
    }
    return area & rect();
}

// ---- the cached pictures ---------------------------------------------------------

QRectF PercentDisplay::holeRect() const {
    const QRectF r = pieRect();
    const double h = r.width() / 2 * std::clamp(holeSize_, 0.0, 0.85);
    return QRectF(r.center().x() - h, r.center().y() - h, 2 * h, 2 * h);
}

QRectF PercentDisplay::sectorBounds(double from, double to) const {
    const QRectF r = pieRect();
    if (to - from >= 0.99999) return r;
    const QPointF c = r.center();
    const double outer = r.width() / 2, inner = holeSize_ > 0 ? holeRect().width() / 2 : 0;
    // Turns run clockwise from the top.
    const auto at = [&c](double radius, double turn) {
        const double a = 2 * std::numbers::pi * turn;
        return c + QPointF(radius * std::sin(a), -radius * std::cos(a));
    };
    QRectF box(at(outer, from), QSizeF(0, 0));
    const auto take = [&box](QPointF q) {
        box.setLeft(std::min(box.left(), q.x()));
        box.setRight(std::max(box.right(), q.x()));
        box.setTop(std::min(box.top(), q.y()));
        box.setBottom(std::max(box.bottom(), q.y()));
    };
    take(at(outer, to));
    take(at(inner, from));
    take(at(inner, to));
    // The rim's outermost points (top, right, bottom, left) within the sector.
    for (double q = std::ceil(from * 4); q <= to * 4; ++q) take(at(outer, q / 4));
    return box;
}

QPainterPath PercentDisplay::sectorPath(double from, double to, double inset) const {
    const QRectF r = pieRect().adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    const bool ring = holeSize_ > 0;
    if (to - from >= 0.99999) {
        path.addEllipse(r);
        if (ring) path.addEllipse(holeRect().adjusted(-inset, -inset, inset, inset));  // odd-even fill: the hole stays open
        return path;
    }
    const double start = 90 - 360 * from, sweep = -360 * (to - from);
    if (ring) {
        path.arcMoveTo(r, start);
        path.arcTo(r, start, sweep);
        path.arcTo(holeRect().adjusted(-inset, -inset, inset, inset), start + sweep, -sweep);
    } else {
        path.moveTo(r.center());
        path.arcTo(r, start, sweep);
    }
    path.closeSubpath();
    return path;
}

void PercentDisplay::paintFace(QPainter& p) const {
    if (backStyle_ == BackStyle::Opaque) p.fillRect(rect(), qc(backColor_));
    if (!caption_.isEmpty()) {
        QFont f = labelFont();
        f.setBold(true);
        p.setFont(f);
        p.setPen(qc(captionColor_));
        p.drawText(QRectF(0, 0, width(), captionHeight()), Qt::AlignCenter, caption_);
    }
    if (isBar()) paintBarTrack(p);
    else paintPieBase(p);
}

void PercentDisplay::paintBarTrack(QPainter& p) const {
    const QRectF o = QRectF(rect()).adjusted(0, captionHeight(), 0, 0);
    const QRectF t = trackRect();
    if (bevel_ != Bevel::None) {
        // Two pixel steps of light and shadow, sunk into the panel or raised from it.
        const bool in = bevel_ == Bevel::Inset;
        const QColor outerDark(128, 128, 128), innerDark(64, 64, 64), outerLight(255, 255, 255), innerLight(212, 208, 200);
        auto frame = [&](const QRectF& r, const QColor& topLeft, const QColor& bottomRight) {
            p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), topLeft);
            p.fillRect(QRectF(r.left(), r.top(), 1, r.height()), topLeft);
            p.fillRect(QRectF(r.left() + 1, r.bottom() - 1, r.width() - 1, 1), bottomRight);
            p.fillRect(QRectF(r.right() - 1, r.top() + 1, 1, r.height() - 1), bottomRight);
        };
        frame(o, in ? outerDark : innerLight, in ? outerLight : innerDark);
        frame(o.adjusted(1, 1, -1, -1), in ? innerDark : outerLight, in ? innerLight : outerDark);
    }
    const QColor track = qc(trackColor_);
    QLinearGradient g(t.topLeft(), vertical() ? t.topRight() : t.bottomLeft());
    g.setColorAt(0, kit::shade(track, 0.84));
    g.setColorAt(0.3, track);
    g.setColorAt(1, kit::shade(track, 0.95));
    p.fillRect(t, g);
    if (blocks_ > 0) {
        const QColor dim = kit::mix(track, qc(portions_[0].color), 0.14);
        p.setPen(Qt::NoPen);
        p.setBrush(dim);
        for (int k = 0; k < blocks_; ++k) p.drawRoundedRect(blockRect(k), 1, 1);
    }
}

void PercentDisplay::paintPieBase(QPainter& p) const {
    const QRectF r = pieRect();
    const QPainterPath disc = sectorPath(0, 1);
    p.setPen(Qt::NoPen);
    for (int k = 3; k >= 1; --k) {
        p.setBrush(QColor(0, 0, 0, 22));
        // The disc's outline grown by k steps and moved down to the right.
        const double grow = 1 + 1.2 * k / r.width();
        const QTransform t = QTransform::fromTranslate(r.center().x() + 1.0, r.center().y() + 1.5)
                                 .scale(grow, grow)
                                 .translate(-r.center().x(), -r.center().y());
        p.drawPath(t.map(disc));
    }
    p.setBrush(qc(trackColor_));
    p.drawPath(disc);
}

void PercentDisplay::paintFill(QPainter& p, kvs::Color c) const {
    const QRectF t = trackRect();
    const QColor base = qc(c);
    QLinearGradient g(t.topLeft(), vertical() ? t.topRight() : t.bottomLeft());
    g.setColorAt(0, kit::shade(base, 1.5));
    g.setColorAt(0.32, kit::shade(base, 1.12));
    g.setColorAt(0.55, base);
    g.setColorAt(1, kit::shade(base, 0.7));
    if (blocks_ <= 0) {
        p.fillRect(t, g);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    for (int k = 0; k < blocks_; ++k) p.drawRoundedRect(blockRect(k), 1, 1);
}

PercentDisplay::OverlayPaths PercentDisplay::overlayPaths() const {
    const QRectF r = pieRect();
    const double R = r.width() / 2;
    OverlayPaths o;
    o.disc = sectorPath(0, 1);
    QPainterPath gloss;
    gloss.addEllipse(QRectF(r.left() + R * 0.22, r.top() + R * 0.05, R * 1.56, R * 0.95));
    o.gloss = holeSize_ > 0 ? gloss.intersected(o.disc) : gloss;
    return o;
}

// Light and shade over the flat slices: a highlight to the upper left, the rim
// in shadow, a gloss over the top, and the edges of the disc and of the hole.
void PercentDisplay::paintOverlay(QPainter& p, const OverlayPaths& o) const {
    const QRectF r = pieRect();
    const double R = r.width() / 2;
    p.setPen(Qt::NoPen);
    QRadialGradient shade(r.center() - QPointF(R * 0.3, R * 0.35), R * 1.35);
    shade.setColorAt(0, QColor(255, 255, 255, 95));
    shade.setColorAt(0.5, QColor(255, 255, 255, 0));
    shade.setColorAt(0.78, QColor(0, 0, 0, 25));
    shade.setColorAt(1, QColor(0, 0, 0, 90));
    p.setBrush(shade);
    p.drawPath(o.disc);
    QLinearGradient lg(r.topLeft(), QPointF(r.left(), r.top() + R));
    lg.setColorAt(0, QColor(255, 255, 255, 120));
    lg.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(lg);
    p.drawPath(o.gloss);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    if (holeSize_ > 0) {
        const QRectF hole = holeRect();
        // The hole's edge, in the shadow of the ring.
        p.setPen(QPen(QColor(0, 0, 0, 70), 2.5));
        p.drawEllipse(hole.adjusted(-1, -1, 1, 1));
        p.setPen(QPen(QColor(0, 0, 0, 120), 1));
        p.drawEllipse(hole.adjusted(-0.5, -0.5, 0.5, 0.5));
    }
}

// ---- each paint ---------------------------------------------------------------------

void PercentDisplay::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const qreal dpr = kit::effectiveDpr(p);
    const QPixmap& face = face_.get(size(), dpr, [this](QPainter& fp) { paintFace(fp); });
    if (isBar()) {
        const bool opaque = faceOpacity_.of(face, face.rect());
        // Nothing behind an opaque face needs painting first.
        setAttribute(Qt::WA_OpaquePaintEvent, opaque || backStyle_ == BackStyle::Opaque);
        if (opaque) kit::copyDevicePixels(p, face, face.rect());
        else p.drawPixmap(QPointF(0, 0), face);
        if (fills_.size() != portions_.size()) fills_.resize(portions_.size());
        paintBar(p, dpr);
    } else {
        paintPie(p, face, e->region(), dpr);
    }
}

void PercentDisplay::paintBar(QPainter& p, qreal dpr) {
    if (fillOpacity_.size() != fills_.size()) fillOpacity_.resize(fills_.size());
    const QRectF track = trackRect();
    const QRect trackPixels = kit::devicePixelsOf(track, dpr);
    std::vector<QRectF> slices;
    for (int i = 0; i < portionCount(); ++i) {
        const auto [from, to] = spanOf(i);
        const QRectF s = barSlice(from, to, dpr);
        slices.push_back(s);
        if (s.isEmpty()) continue;
        const kvs::Color c = portions_[i].color;
        const QPixmap& pm = fills_[static_cast<size_t>(i)].get(size(), dpr, [this, c](QPainter& fp) { paintFill(fp, c); });
        const bool opaque = fillOpacity_[static_cast<size_t>(i)].of(pm, trackPixels);
        const QRectF source(s.topLeft() * dpr, s.size() * dpr);
        if (opaque) kit::copyDevicePixels(p, pm, source.toRect());
        else p.drawPixmap(s, pm, source);
    }
    paintBarLabels(p, slices);
}

void PercentDisplay::paintBarLabels(QPainter& p, const std::vector<QRectF>& slices) const {
    if (!showLabels_) return;
    kit::TextCache& texts = labels();
    const QRectF t = trackRect();
    if (portionCount() == 1) {
        // One text in two colours: one over the empty track, the other over the fill.
        const QRectF s = slices[0];
        const QRectF empty = s.isEmpty() ? t
                             : vertical() ? QRectF(t.left(), t.top(), t.width(), s.top() - t.top())
                                          : QRectF(s.right(), t.top(), t.right() - s.right(), t.height());
        const QString text = labelOf(0);
        // Mostly the text lies wholly on one side (with its glyphs' fringes): one pass, unclipped.
        const double w = texts.advance(text), h = texts.lineHeight();
        const QRectF ink = QRectF(t.center().x() - w / 2, t.center().y() - h / 2, w, h).adjusted(-2, -2, 2, 2);
        for (const auto& [side, color] : {std::pair{empty, labelColor_}, std::pair{s, labelFillColor_}}) {
            if (!side.isEmpty() && side.contains(ink)) {
                texts.drawLabel(p, t.center(), text, qc(color));
                return;
            }
        }
        p.save();
        p.setClipRect(empty);
        texts.drawLabel(p, t.center(), text, qc(labelColor_));
        if (!s.isEmpty()) {
            p.setClipRect(s);
            texts.drawLabel(p, t.center(), text, qc(labelFillColor_));
        }
        p.restore();
        return;
    }
    for (int i = 0; i < portionCount(); ++i) {
        const QRectF& s = slices[static_cast<size_t>(i)];
        if (s.isEmpty()) continue;
        const QString text = labelOf(i);
        if (texts.advance(text) + 4 > s.width() || texts.lineHeight() > s.height() + 2) continue;
        drawLabel(p, texts, s.center(), text, qc(labelColor_));
    }
}

// The face, the flat slices, thin white lines between them and the overlay
// come as one kept picture, composed again per pixel only where the slices moved.
void PercentDisplay::paintPie(QPainter& p, const QPixmap& face, const QRegion& region, qreal dpr) {
    if (!overlay_.isValidFor(size(), dpr)) {
        const OverlayPaths paths = overlayPaths();
        overlay_.get(size(), dpr, [this, &paths](QPainter& op) { paintOverlay(op, paths); });
    }
    const QRectF r = pieRect();
    kit::PieGeometry g;
    g.centre = r.center() * dpr;
    g.outer = r.width() / 2 * dpr;
    g.inner = holeSize_ > 0 ? holeRect().width() / 2 * dpr : 0;
    g.edgeWidth = portionCount() > 1 ? dpr : 0;
    std::vector<kit::PieSlice> slices;
    for (int i = 0; i < portionCount(); ++i) {
        const auto [from, to] = spanOf(i);
        slices.push_back({from, to, qc(portions_[i].color).rgb()});
    }
    kit::drawFaceRegion(p, pie_.compose(face.toImage(), overlay_.get(size(), dpr, {}).toImage(), g, slices), region);
    p.setRenderHint(QPainter::Antialiasing);
    paintPieLabels(p);
}

void PercentDisplay::paintPieLabels(QPainter& p) const {
    if (!showLabels_) return;
    kit::TextCache& texts = labels();
    const QRectF r = pieRect();
    const double R = r.width() / 2;
    if (portionCount() == 1) {
        const QString text = labelOf(0);
        if (labelPlace_ == LabelPlace::Below) {
            texts.drawLabel(p, QRectF(0, r.bottom() + 2, width(), belowHeight()).center(), text, qc(labelColor_));
        } else {
            drawLabel(p, texts, r.center(), text, qc(holeSize_ > 0 ? labelColor_ : labelFillColor_));
        }
        return;
    }
    const double at = holeSize_ > 0 ? R * (1 + holeSize_) / 2 : R * 0.64;
    for (int i = 0; i < portionCount(); ++i) {
        const auto [from, to] = spanOf(i);
        // Only slices wide enough for a line of text get their label.
        if (2 * std::numbers::pi * at * (to - from) < texts.lineHeight() * 1.3) continue;
        drawLabel(p, texts, kit::polar(r.center(), at, 180 * (from + to)), labelOf(i), qc(labelColor_));
    }
}

}  // namespace instruments
