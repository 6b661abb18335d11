// The strip chart's look: the cached face (panel, plot, grid, value scale,
// captions, legend) and over it the traces, time scale, stamps and handles.
#include "instruments/strip_recorder.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace instruments {

namespace {

QColor qc(kvs::Color c) { return kvs::toQColor(c); }

QString scaleText(double v, double step) {
    if (std::fabs(v) < step * 1e-6) v = 0;
    const int decimals = step >= 1 ? 0 : std::min(6, static_cast<int>(std::ceil(-std::log10(step))));
    return QString::number(v, 'f', decimals);
}

}  // namespace

QRectF StripRecorder::plotArea() const {
    const double w = width(), h = height();
    const double left = std::max(30.0, 0.085 * w), right = w - std::max(12.0, 0.03 * w);
    const double top = 0.105 * h, bottom = 0.765 * h;
    return QRectF(QPointF(std::round(left) + 0.5, std::round(top) + 0.5),
                  QPointF(std::round(right) - 0.5, std::round(bottom) - 0.5));
}

double StripRecorder::yOf(double value) const {
    const QRectF a = plotArea();
    return a.bottom() - (value - yMin_) / (yMax_ - yMin_) * a.height();
}

bool StripRecorder::xOf(int64_t n, double& x) const {
    const QRectF a = plotArea();
    const int64_t end = viewEnd();
    const double step = a.width() / span_;
    if (n >= end || n < end - span_ || n < 0) return false;
    if (displayMode_ == 0)
        x = a.left() + static_cast<double>(n - panOrigin()) * step;
    else
        x = a.left() + static_cast<double>(n % span_ + 1) * step;
    return true;
}

QRectF StripRecorder::handleRect(Handle h) const {
    const QRectF a = plotArea();
    constexpr double s = 9;
    switch (h) {
    case Handle::Top: return QRectF(a.left() - s - 1, a.top() - s / 2, s, s);
    case Handle::Bottom: return QRectF(a.left() - s - 1, a.bottom() - s / 2, s, s);
    case Handle::Span: return QRectF(a.center().x() - s / 2, a.bottom() + 1, s, s);
    case Handle::None: break;
    }
    return {};
}

void StripRecorder::paintFace(QPainter& p) const {
    const QRectF all(rect());
    const double h = height();
    // Panel: a brushed dark case with a bevelled edge.
    QLinearGradient body(all.topLeft(), all.bottomLeft());
    body.setColorAt(0, kit::shade(qc(backColor_), 1.25));
    body.setColorAt(1, kit::shade(qc(backColor_), 0.8));
    p.fillRect(all, body);
    p.setPen(QPen(kit::shade(qc(backColor_), 1.6), 1));
    p.drawLine(all.topLeft() + QPointF(0.5, 0.5), all.topRight() + QPointF(-0.5, 0.5));
    p.drawLine(all.topLeft() + QPointF(0.5, 0.5), all.bottomLeft() + QPointF(0.5, -0.5));
    p.setPen(QPen(kit::shade(qc(backColor_), 0.45), 1));
    p.drawLine(all.bottomLeft() + QPointF(0.5, -0.5), all.bottomRight() + QPointF(-0.5, -0.5));
    p.drawLine(all.topRight() + QPointF(-0.5, 0.5), all.bottomRight() + QPointF(-0.5, -0.5));

    // The plot, sunk into the panel.
    const QRectF a = plotArea();
    p.fillRect(a.adjusted(-2, -2, 2, 2), kit::shade(qc(backColor_), 0.5));
    p.fillRect(a, qc(plotColor_));
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor grid = qc(gridColor_);
    QPen minor(kit::mix(qc(plotColor_), grid, 0.45), 0);
    QPen major(grid, 0);
    for (int i = 1; i < xDivisions_; ++i) {
        const double x = std::round(a.left() + a.width() * i / xDivisions_) + 0.5;
        p.setPen(major);
        p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
    }
    for (int i = 0; i < xDivisions_ * 5; ++i) {
        if (i % 5 == 0) continue;
        const double x = std::round(a.left() + a.width() * i / (xDivisions_ * 5)) + 0.5;
        p.setPen(major);
        p.drawLine(QPointF(x, a.bottom() - 3), QPointF(x, a.bottom()));
    }
    for (int i = 1; i < yDivisions_ * 2; ++i) {
        const double y = std::round(a.top() + a.height() * i / (yDivisions_ * 2)) + 0.5;
        p.setPen(i % 2 ? minor : major);
        p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
    }
    p.setPen(QPen(kit::shade(grid, 1.5), 0));
    p.drawRect(a);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Value scale on the left.
    const QFont small = kit::faceFont(std::max(8.0, h * 0.036));
    p.setFont(small);
    p.setPen(qc(textColor_));
    const double step = (yMax_ - yMin_) / yDivisions_;
    for (int i = 0; i <= yDivisions_; ++i) {
        const double y = a.bottom() - a.height() * i / yDivisions_;
        const QRectF box(0, y - 8, a.left() - 12, 16);
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, scaleText(yMin_ + step * i, step));
    }

    // Captions at their positions.
    for (const Caption& c : captions_) {
        if (c.text.isEmpty()) continue;
        kit::drawText(p, QPointF(c.x * width(), c.y * h), c.text, kit::faceFont(std::max(6.0, c.size * h), c.bold),
                      qc(c.color));
    }

    // Legend: a pen sample and the name of each variable.
    const double ly = std::round(h * 0.955) + 0.5, slot = a.width() / kVariables;
    p.setFont(small);
    for (int i = 0; i < kVariables; ++i) {
        const Variable& v = variables_[i];
        const double x = a.left() + slot * i + 4;
        p.setPen(QPen(qc(v.color), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, ly), QPointF(x + 14, ly));
        p.setPen(qc(textColor_));
        p.drawText(QRectF(x + 19, ly - 8, slot - 23, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1 %2").arg(v.name).arg(i));
    }
}

// Device columns from the plot's left edge: sample n at x0 + (n - from0) * step.
// In pan mode the traces sit on whole device pixels counted from the first
// sample, so that new points move them by a whole number of pixels.
StripRecorder::TraceGrid StripRecorder::traceGrid(qreal dpr) const {
    const double step = plotArea().width() * dpr / span_;
    const int64_t origin = panOrigin();
    if (displayMode_ != 0) return {step, 0, origin, 0};
    const double o = static_cast<double>(origin) * step;
    return {step, o - std::round(o), origin, static_cast<int64_t>(std::round(o))};
}

void StripRecorder::paintTraces(QPainter& p, qreal dpr, int64_t since) {
    const QRectF a = plotArea();
    const int64_t end = viewEnd();
    // Panning, the trace runs on from the point just out of view at the left.
    const int64_t from = std::max(end - span_ - (displayMode_ == 0 ? 1 : 0), since);
    const TraceGrid g = traceGrid(dpr);
    const double step = g.step;
    const double yScale = a.height() / (yMax_ - yMin_);
    lastVertices_ = 0;
    std::vector<QPointF> line;
    for (int i = 0; i < kVariables; ++i) {
        const Variable& v = variables_[i];
        if (!v.visible) continue;
        const StripHistory& hist = histories_[static_cast<size_t>(i)];
        vertices_.clear();
        // Pan: one run ending at the right edge. Wrap: the current sweep from the
        // left, then the rest of the previous sweep after a gap.
        if (displayMode_ == 0) {
            hist.decimate(from, end, g.from0, g.x0, step, vertices_);
        } else {
            const int64_t sweep = end - end % span_;
            hist.decimate(sweep, end, sweep - 1, 0, step, vertices_);
            vertices_.push_back({-1, std::nan("")});
            const int64_t gap = std::max<int64_t>(1, span_ / 40);
            hist.decimate(std::max(from, end - span_ + gap), sweep, sweep - span_ - 1, 0, step, vertices_);
        }
        lastVertices_ += static_cast<int>(vertices_.size());
        QPen pen(qc(v.color), v.width);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        line.clear();
        // Stroked in short runs: the stroker's cost grows much faster than the
        // length of a line that folds on itself, as decimated columns do. Runs
        // break at fixed samples, so that a strip drawn alone matches the whole.
        constexpr int64_t kRun = 24;
        int64_t lineStart = 0;
        auto flush = [&] {
            if (line.size() == 1) p.drawPoint(line[0]);
            size_t i = 0;
            if (line.size() > 1 && step >= 1) i = static_cast<size_t>((kRun - lineStart % kRun) % kRun);
            if (i > 0) p.drawPolyline(line.data(), static_cast<int>(std::min(i + 1, line.size())));
            for (; i + 1 < line.size(); i += kRun)
                p.drawPolyline(line.data() + i, static_cast<int>(std::min<size_t>(kRun + 1, line.size() - i)));
            line.clear();
        };
        for (const auto& vx : vertices_) {
            if (!std::isfinite(vx.value)) {
                flush();
                continue;
            }
            if (line.empty()) lineStart = g.from0 + std::llround((vx.x - g.x0) / step);
            line.emplace_back(a.left() + vx.x / dpr, a.bottom() - (vx.value - yMin_) * yScale);
        }
        flush();
        if (v.marker != 0 && step >= 3) {
            p.setBrush(qc(v.color));
            p.setPen(Qt::NoPen);
            for (const auto& vx : vertices_) {
                if (!std::isfinite(vx.value)) continue;
                const QPointF c(a.left() + vx.x / dpr, a.bottom() - (vx.value - yMin_) * yScale);
                if (v.marker == 1) p.drawEllipse(c, 2, 2);
                else p.drawRect(QRectF(c.x() - 2, c.y() - 2, 4, 4));
            }
            p.setBrush(Qt::NoBrush);
        }
    }
    if (displayMode_ == 1 && end > 0) {
        // The sweep line just after the newest point.
        const double x = a.left() + static_cast<double>(end % span_) * a.width() / span_;
        p.setPen(QPen(QColor(255, 255, 255, 140), 1));
        p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
    }
}

// The traces in a transparent layer over the plot. While the chart pans with a
// device pixel or more per point, new points scroll the layer by whole pixels
// and only the strip they touch is drawn; anything else draws it afresh.
void StripRecorder::paintTraceLayer(qreal dpr) {
    const QRectF a = plotArea();
    const QRect box = a.toAlignedRect();
    const QSize px(std::max(1, static_cast<int>(std::ceil(box.width() * dpr))),
                   std::max(1, static_cast<int>(std::ceil(box.height() * dpr))));
    const int64_t end = viewEnd();
    const TraceGrid g = traceGrid(dpr);
    const int64_t shift = g.scroll - traces_.scroll;
    const bool scroll = !tracesDirty_ && traces_.pixmap.size() == px && traces_.dpr == dpr && displayMode_ == 0 &&
                        traces_.span == span_ && g.step >= 1 && end >= traces_.end && shift >= 0 &&
                        shift < px.width() / 2;
    if (scroll && end == traces_.end) return;
    if (traces_.pixmap.size() != px) {
        traces_.pixmap = QPixmap(px);
        traces_.pixmap.fill(Qt::transparent);  // with an alpha channel, so the grid shows through
    }
    traces_.pixmap.setDevicePixelRatio(dpr);
    double maxPen = 1;
    for (const Variable& v : variables_) maxPen = std::max(maxPen, v.width);
    // Pixels a point's pen reaches on either side of it, markers included.
    const double reach = std::ceil((maxPen / 2 + 3) * dpr);
    QRectF strip(QPointF(box.left(), box.top()), QSizeF(box.size()));
    int64_t since = 0;
    if (scroll) {
        traces_.pixmap.scroll(-static_cast<int>(shift), 0, traces_.pixmap.rect());
        // From just left of the last point drawn before: what the new segments touch.
        const double lastX = g.x0 + static_cast<double>(traces_.end - 1 - g.from0) * g.step;
        const double left = std::floor(a.left() * dpr + lastX - reach) / dpr;
        strip.setLeft(std::max<double>(box.left(), left));
        since = traces_.end - 1 - static_cast<int64_t>(std::ceil(2 * reach / g.step)) - 1;
    }
    QPainter p(&traces_.pixmap);
    p.translate(-box.topLeft());
    const QRectF inside = a.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(strip, Qt::transparent);
    // What scrolled past the plot's left edge.
    if (scroll) p.fillRect(QRectF(box.left(), box.top(), inside.left() - box.left(), box.height()), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(inside.intersected(strip));
    paintTraces(p, dpr, since);
    traces_.dpr = dpr;
    traces_.span = span_;
    traces_.end = end;
    traces_.scroll = g.scroll;
    tracesDirty_ = false;
    ++traceRenders_;
    if (!scroll) ++traceRedraws_;
}

QRectF StripRecorder::timeLabelBox(double x, double textWidth) const {
    const QRectF a = plotArea();
    const double w = textWidth + 2;
    // Centred under its grid line, but never past the control's edges.
    const double left = std::clamp(x - w / 2, 1.0, std::max(1.0, width() - 1.0 - w));
    return QRectF(left, a.bottom() + 10, w, 14);
}

void StripRecorder::paintTimeLabels(QPainter& p) const {
    const QRectF a = plotArea();
    const int64_t end = viewEnd();
    const QFont font = kit::faceFont(std::max(8.0, height() * 0.036));
    const QFontMetricsF fm(font);
    p.setFont(font);
    p.setPen(qc(textColor_));
    const double unitsPerDivision = samplePeriod_ * span_ / xDivisions_;
    for (int i = 0; i <= xDivisions_; ++i) {
        const double f = static_cast<double>(i) / xDivisions_;
        double sample;
        if (displayMode_ == 0) {
            sample = static_cast<double>(panOrigin()) + f * span_;
        } else {
            const int64_t sweep = end - end % span_;
            sample = static_cast<double>(sweep - 1) + f * span_;
            // Right of the sweep line: the previous sweep, if there was one.
            if (sample >= static_cast<double>(end) && sweep > 0) sample -= span_;
        }
        // Point n arrives at the end of its period: the first one reads one period after the origin.
        const QString text = scaleText(axisOrigin_ + (sample + 1) * samplePeriod_, std::max(unitsPerDivision, 1e-9) / 10);
        p.drawText(timeLabelBox(a.left() + a.width() * f, fm.horizontalAdvance(text)), Qt::AlignHCenter | Qt::AlignTop,
                   text);
    }
}

// Above and right of its mark; below it where the plot's top would cut the text.
QRectF StripRecorder::textStampBox(double x, double y) const {
    const double h = std::ceil(QFontMetricsF(stampFont()).height());
    const double top = y - h < plotArea().top() + 1 ? y + 1 : y - h;
    return QRectF(x + 3, top, 200, h);
}

QFont StripRecorder::stampFont() const { return kit::faceFont(std::max(8.0, height() * 0.034)); }

void StripRecorder::paintStamps(QPainter& p) const {
    const QRectF a = plotArea();
    p.save();
    p.setClipRect(a);
    p.setFont(stampFont());
    for (const Stamp& s : stamps_) {
        double x;
        if (!xOf(s.sample, x)) continue;
        const double y = s.mode == 0 ? a.top() + s.position * a.height() : yOf(s.position);
        const QColor c = qc(s.color);
        if (s.symbol) {
            QPainterPath d;
            d.moveTo(x, y - 5);
            d.lineTo(x + 5, y);
            d.lineTo(x, y + 5);
            d.lineTo(x - 5, y);
            d.closeSubpath();
            p.fillPath(d, c);
            p.setPen(QPen(kit::shade(c, 0.5), 1));
            p.drawPath(d);
            continue;
        }
        p.setPen(QPen(c, 1));
        p.drawLine(QPointF(x, y - 4), QPointF(x, y + 4));
        p.drawText(textStampBox(x, y), Qt::AlignLeft | Qt::AlignBottom, s.text);
    }
    p.restore();
}

void StripRecorder::paintHandles(QPainter& p) const {
    for (Handle h : {Handle::Top, Handle::Bottom, Handle::Span}) {
        const QRectF r = handleRect(h);
        QPainterPath t;
        if (h == Handle::Span) {  // pointing up at the time axis
            t.moveTo(r.center().x(), r.top());
            t.lineTo(r.right(), r.bottom());
            t.lineTo(r.left(), r.bottom());
        } else {  // pointing right at the value axis
            t.moveTo(r.right(), r.center().y());
            t.lineTo(r.left(), r.top());
            t.lineTo(r.left(), r.bottom());
        }
        t.closeSubpath();
        const bool active = drag_ == h;
        p.fillPath(t, active ? QColor(255, 210, 60) : qc(handleColor_));
        p.setPen(QPen(QColor(0, 0, 0, 160), 1));
        p.drawPath(t);
    }
}

// The face with everything that moves over it, drawn afresh only when the
// data or the view changed; a repaint otherwise is one blit.
void StripRecorder::paintLayer(qreal dpr) {
    const QSize px(std::max(1, static_cast<int>(std::ceil(width() * dpr))),
                   std::max(1, static_cast<int>(std::ceil(height() * dpr))));
    const bool same = layer_.size() == px && layer_.devicePixelRatio() == dpr;
    if (!layerDirty_ && same) return;
    if (layer_.size() != px) layer_ = QPixmap(px);
    layer_.setDevicePixelRatio(dpr);
    paintTraceLayer(dpr);
    QPainter p(&layer_);
    // New points change only the plot and the time scale.
    if (same && !layerAllDirty_) p.setClipRect(dataArea());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(QPointF(0, 0), face_.get(size(), dpr, [this](QPainter& fp) { paintFace(fp); }));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawPixmap(plotArea().toAlignedRect().topLeft(), traces_.pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintStamps(p);
    paintTimeLabels(p);
    paintHandles(p);
    if (paused_) {
        const QRectF a = plotArea();
        p.setFont(kit::faceFont(std::max(8.0, height() * 0.036), true));
        const QRectF badge(a.right() - 58, a.top() + 5, 52, 16);
        p.fillRect(badge, QColor(200, 40, 40));
        p.setPen(Qt::white);
        p.drawText(badge, Qt::AlignCenter, QStringLiteral("PAUSED"));
    }
    layerDirty_ = false;
    layerAllDirty_ = false;
    ++layerRenders_;
}

void StripRecorder::paintEvent(QPaintEvent* e) {
    repaintDue_ = false;
    sincePaint_.restart();
    ++paints_;
    QPainter p(this);
    paintLayer(kit::effectiveDpr(p));
    p.drawPixmap(e->rect(), layer_, QRectF(QPointF(e->rect().topLeft()) * layer_.devicePixelRatio(),
                                           QSizeF(e->rect().size()) * layer_.devicePixelRatio()));
}

// ---- mouse: the handles stretch the scales ---------------------------------

StripRecorder::Handle StripRecorder::handleAt(QPointF pos) const {
    for (Handle h : {Handle::Top, Handle::Bottom, Handle::Span})
        if (handleRect(h).adjusted(-3, -3, 3, 3).contains(pos)) return h;
    return Handle::None;
}

void StripRecorder::mousePressEvent(QMouseEvent* e) {
    Instrument::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    drag_ = handleAt(e->position());
    dragStart_ = e->position();
    dragMin_ = yMin_;
    dragMax_ = yMax_;
    dragSpan_ = span_;
    if (drag_ != Handle::None) viewChanged();
}

void StripRecorder::mouseMoveEvent(QMouseEvent* e) {
    Instrument::mouseMoveEvent(e);
    const QPointF pos = e->position();
    if (drag_ == Handle::None) {
        const Handle h = handleAt(pos);
        setCursor(h == Handle::Span ? Qt::SizeHorCursor : h == Handle::None ? Qt::ArrowCursor : Qt::SizeVerCursor);
        return;
    }
    const QRectF a = plotArea();
    constexpr double kMinPixels = 8;
    // The grabbed end of the scale follows the mouse; the other end stays.
    if (drag_ == Handle::Top) {
        const double px = std::max(kMinPixels, a.bottom() - pos.y());
        yMax_ = yMin_ + (dragMax_ - dragMin_) * a.height() / px;
        faceChanged();
    } else if (drag_ == Handle::Bottom) {
        const double px = std::max(kMinPixels, pos.y() - a.top());
        yMin_ = yMax_ - (dragMax_ - dragMin_) * a.height() / px;
        faceChanged();
    } else {
        const double grab = a.right() - dragStart_.x();
        const double px = std::max(kMinPixels, a.right() - pos.x());
        span_ = static_cast<int>(std::clamp(std::round(dragSpan_ * grab / px), double(kMinSpan), double(historySize_)));
        viewChanged();
    }
}

void StripRecorder::mouseReleaseEvent(QMouseEvent* e) {
    Instrument::mouseReleaseEvent(e);
    if (drag_ == Handle::None) return;
    drag_ = Handle::None;
    viewChanged();
}

}  // namespace instruments
