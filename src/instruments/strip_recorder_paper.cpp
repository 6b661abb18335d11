// The strip chart's paper: the plot's inside with its grid, the traces, the
// stamps and the sweep line, kept as one picture at the device pixel ratio.
// While the chart pans, a frame moves the paper (and the screen) by whole
// pixels and draws only the strip that the new points touch.
#include "instruments/strip_recorder.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace instruments {

namespace {

QColor qc(kvs::Color c) { return kvs::toQColor(c); }

bool integral(qreal dpr) { return std::abs(dpr - std::round(dpr)) < 1e-9; }

// Moves every row of `image` left by `dx` pixels.
void scrollLeft(QImage& image, int dx) {
    if (dx <= 0) return;
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::memmove(row, row + dx, static_cast<size_t>(std::max(0, w - dx)) * sizeof(QRgb));
    }
}

void fillSpan(QImage& image, int y, int x0, int x1, QRgb c) {
    if (y < 0 || y >= image.height() || x0 >= x1) return;
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(row + x0, row + x1, c);
}

// Device rows per band of trace drawing: below where Qt's raster engine hands
// a run of spans to its thread pool.
constexpr int kBandRows = 24;

}  // namespace

QRect StripRecorder::paperRect() const {
    const QRectF a = plotArea();  // its edges on pixel centres: the frame line
    return QRect(QPoint(static_cast<int>(std::floor(a.left())) + 1, static_cast<int>(std::floor(a.top())) + 1),
                 QPoint(static_cast<int>(std::ceil(a.right())) - 2, static_cast<int>(std::ceil(a.bottom())) - 2));
}

double StripRecorder::reach(qreal dpr) const {
    double maxPen = 1;
    bool markers = false;
    for (const Variable& v : variables_) {
        if (!v.visible) continue;
        maxPen = std::max(maxPen, v.width);
        markers = markers || v.marker != 0;
    }
    // Markers (a few pixels across) show only where points lie far enough apart.
    markers = markers && plotArea().width() / span_ >= 3;
    return std::ceil((maxPen / 2 + (markers ? 3 : 1)) * dpr);
}

// Panning, the paper moves by whole device pixels (whole logical ones at an
// integral ratio, so that the screen can move with it), rounded from where
// the view's first point would sit.
StripRecorder::Track StripRecorder::track(int64_t end, qreal dpr) const {
    const double step = plotArea().width() * dpr / span_;
    if (displayMode_ != 0) return {step, 0};
    const double q = integral(dpr) ? std::round(dpr) : 1.0;
    const double o = static_cast<double>(panOrigin(end)) * step;
    return {step, static_cast<int64_t>(std::llround(o / q)) * static_cast<int64_t>(q)};
}

// The plot's left edge, half a pixel left of the paper's, in device columns.
double StripRecorder::paperAx() const { return (plotArea().left() - paperRect().left()) * paper_.devicePixelRatio(); }

double StripRecorder::paperX(double n, const Track& t) const {
    if (displayMode_ == 0) return paperAx() + n * t.step - static_cast<double>(t.scroll);
    return paperAx() + (std::fmod(n, static_cast<double>(span_)) + 1) * t.step;
}

// A frame: the paper catches up with the points, on screen too when shown.
void StripRecorder::showFrame(bool onScreen) {
    framePending_ = false;
    frame_.stop();
    sinceFrame_.restart();
    const int64_t end = viewEnd();
    if (paperValid_ && end == shown_.end) return;
    if (paperValid_ && advancePaper(end, onScreen)) return;
    paperValid_ = false;
    if (onScreen) {
        updatePending_ = true;
        update(dataArea());
    }
}

bool StripRecorder::advancePaper(int64_t end, bool onScreen) {
    const qreal dpr = paper_.devicePixelRatio();
    const int w = paper_.width();
    if (end < shown_.end || shown_.span != span_ || paper_.size() != paperRect().size() * dpr) return false;
    const Track t = track(end, dpr);
    const double r = reach(dpr);
    const QRect paper = paperRect();
    int shift = 0, c0 = 0, c1 = w;
    if (displayMode_ == 0) {
        shift = static_cast<int>(t.scroll - shown_.scroll);
        if (shift < 0 || shift > w / 2) return false;
        if (onScreen && shift > 0) {
            // The screen moves with the paper only where nothing else is drawn
            // over it and every pixel there is up to date.
            bool over = false;
            for (const Caption& c : captions_) over = over || captionOverData(c);
            if (updatePending_ || over || !integral(dpr)) return false;
        }
        scrollLeft(paper_, shift);
        // From just left of the newest point shown before: what new segments touch.
        c0 = static_cast<int>(std::floor(paperX(static_cast<double>(shown_.end - 1), t) - r));
        // While the first span fills, the paper stands: right of the newest
        // point lies blank paper, drawn already.
        if (shift == 0) c1 = static_cast<int>(std::ceil(paperX(static_cast<double>(end - 1), t) + r)) + 1;
    } else {
        const int64_t sweep = end - end % span_;
        if (shown_.end < sweep || end - shown_.end >= span_) return false;  // a new sweep: drawn whole
        const int64_t gap = std::max<int64_t>(1, span_ / 40);
        c0 = static_cast<int>(std::floor(paperX(static_cast<double>(std::max<int64_t>(sweep, shown_.end) - 1), t) - r));
        if (shown_.end == sweep) c0 = 0;
        // Up to where the gap ahead of the sweep now ends.
        if (end % span_ + gap < span_) c1 = static_cast<int>(std::ceil(paperX(static_cast<double>(end + gap), t) + r)) + 1;
    }
    c0 = std::clamp(c0, 0, w);
    c1 = std::clamp(c1, c0, w);
    shown_.end = end;
    shown_.scroll = t.scroll;
    drawPaper(c0, c1);
    ++traceRenders_;
    if (onScreen && isVisible()) {
        const int left = paper.left() + static_cast<int>(std::floor(c0 / dpr));
        const QRect strip(QPoint(left, paper.top()), QPoint(paper.left() + static_cast<int>(std::ceil(c1 / dpr)), paper.bottom()));
        if (shift > 0) {
            const int dx = shift / static_cast<int>(std::round(dpr));
            scroll(-dx, 0, paper);
            scroll(-dx, 0, labelWindow());
            ++screenScrolls_;
        }
        update(strip & paper);
        // Wrapping, a time label changes where the sweep passes its grid line.
        if (displayMode_ != 0) {
            const QRect labels = labelWindow();
            update(QRect(strip.left() - 40, labels.top(), strip.width() + 80, labels.height()) & rect());
        }
        updatePending_ = true;
    }
    return true;
}

void StripRecorder::redrawPaper(qreal dpr) {
    const QSize px = paperRect().size() * dpr;
    if (paper_.size() != px || paper_.devicePixelRatio() != dpr) {
        paper_ = QImage(px.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        paper_.setDevicePixelRatio(dpr);
    }
    shown_.end = viewEnd();
    shown_.scroll = track(shown_.end, dpr).scroll;
    shown_.span = span_;
    drawPaper(0, paper_.width());
    paperValid_ = true;
    ++traceRenders_;
    ++traceRedraws_;
}

// Device columns [c0, c1) of the paper: ground and grid by hand, then the
// traces, the stamps and the sweep line, in bands of a few rows.
void StripRecorder::drawPaper(int c0, int c1) {
    if (c0 >= c1) return;
    drawPaperGrid(c0, c1);
    const qreal dpr = paper_.devicePixelRatio();
    QPainter p(&paper_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPointF origin = paperRect().topLeft();
    p.translate(-origin);
    // The same bands for a strip as for the whole paper, so that both stroke
    // the same pieces of each trace.
    gatherTraces(c0, c1);
    for (int y = 0; y < paper_.height(); y += kBandRows) {
        const QRectF band(origin + QPointF(c0 / dpr, y / dpr),
                          QSizeF((c1 - c0) / dpr, std::min(kBandRows, paper_.height() - y) / dpr));
        p.setClipRect(band);
        strokeTraces(p, band);
        paintStamps(p, c0, c1, band);
        paintSweep(p);
    }
}

void StripRecorder::drawPaperGrid(int c0, int c1) {
    const qreal dpr = paper_.devicePixelRatio();
    const QRect paper = paperRect();
    const QRectF a = plotArea();
    const int h = paper_.height();
    const QRgb ground = qc(plotColor_).rgb(), major = qc(gridColor_).rgb();
    const QRgb minor = kit::mix(qc(plotColor_), qc(gridColor_), 0.45).rgb();
    for (int y = 0; y < h; ++y) fillSpan(paper_, y, c0, c1, ground);
    // Value lines: every half division, the whole ones brighter.
    for (int i = 1; i < yDivisions_ * 2; ++i) {
        const double y = std::round(a.top() + a.height() * i / (yDivisions_ * 2)) + 0.5 - paper.top();
        fillSpan(paper_, static_cast<int>(std::floor(y * dpr)), c0, c1, i % 2 ? minor : major);
    }
    // Time lines ride on the paper: a line at every division of the span, a
    // short tick at every fifth, each at a fixed sample.
    const Track t = track(shown_.end, dpr);
    const double perTick = static_cast<double>(span_) / (xDivisions_ * 5);
    const double ax = paperAx();
    const double firstTick =
        displayMode_ == 0 ? std::floor(((c0 - ax + static_cast<double>(t.scroll)) / t.step + 1) / perTick) - 1 : 0;
    const int tickRows = static_cast<int>(std::ceil(3 * dpr));
    for (double k = std::max(0.0, firstTick);; ++k) {
        if (displayMode_ != 0 && k * perTick > span_ + 1e-9) break;
        const double x = paperX(k * perTick - 1, t);
        const int c = static_cast<int>(std::floor(x + 0.5));
        if (c >= c1) break;
        if (c < c0) continue;
        const bool whole = std::llround(k) % 5 == 0;
        for (int y = whole ? 0 : h - tickRows; y < h; ++y) reinterpret_cast<QRgb*>(paper_.scanLine(y))[c] = major;
    }
}

// The trace points that can reach into device columns [c0, c1), per variable,
// in widget coordinates; a NaN point breaks a trace.
void StripRecorder::gatherTraces(double c0, double c1) {
    const qreal dpr = paper_.devicePixelRatio();
    const QRect paper = paperRect();
    const QRectF a = plotArea();
    const int64_t end = shown_.end;
    const Track t = track(end, dpr);
    const double step = t.step, r = reach(dpr);
    const double yScale = a.height() / (yMax_ - yMin_);
    const double bottom = a.bottom();
    // Samples whose segments can reach into [c0, c1): a pen's reach on either side.
    const int64_t margin = static_cast<int64_t>(std::ceil(r / step)) + 2;
    auto sampleAt = [&](double column) { return static_cast<int64_t>(std::floor((column - paperX(0, t)) / step)); };
    lastVertices_ = 0;
    for (int i = 0; i < kVariables; ++i) {
        TracePoints& out = traces_[static_cast<size_t>(i)];
        out.points.clear();
        out.keys.clear();
        if (!variables_[i].visible) continue;
        const StripHistory& hist = histories_[static_cast<size_t>(i)];
        vertices_.clear();
        // x in device columns from the paper's first sample (pan) or sweep start (wrap).
        double x0 = 0;
        if (displayMode_ == 0) {
            // Panning, the trace runs on from the point just out of view at the left.
            int64_t from = std::max(end - span_ - 1, sampleAt(c0) - margin);
            // Decimated, a column is gathered whole: start at its first sample.
            if (step < 1) from = static_cast<int64_t>(std::ceil(std::floor(static_cast<double>(from) * step) / step));
            hist.decimate(from, std::min(end, sampleAt(c1) + margin), 0, 0, step, vertices_);
            x0 = paperX(0, t);
        } else {
            // The current sweep from the left, then the rest of the previous sweep after a gap.
            const int64_t sweep = end - end % span_;
            const int64_t gap = std::max<int64_t>(1, span_ / 40);
            const double base = paperX(0, t) - t.step;  // column of the sweep's start
            const int64_t lo = std::max<int64_t>(0, static_cast<int64_t>(std::floor((c0 - base) / step)) - margin);
            const int64_t hi = static_cast<int64_t>(std::ceil((c1 - base) / step)) + margin;
            hist.decimate(std::max(sweep, sweep - 1 + lo), std::min(end, sweep - 1 + hi), sweep - 1, 0, step, vertices_);
            vertices_.push_back({-1, std::nan("")});
            hist.decimate(std::max(end - span_ + gap, sweep - span_ - 1 + lo), std::min(sweep, sweep - span_ - 1 + hi),
                          sweep - span_ - 1, 0, step, vertices_);
            x0 = base;
        }
        lastVertices_ += static_cast<int>(vertices_.size());
        for (const auto& vx : vertices_) {
            if (!std::isfinite(vx.value)) {
                out.points.emplace_back(std::nan(""), std::nan(""));
                out.keys.push_back(0);
                continue;
            }
            out.points.emplace_back(paper.left() + (x0 + vx.x) / dpr, bottom - (vx.value - yMin_) * yScale);
            // The run a vertex belongs to: its sample, or its column when decimated.
            out.keys.push_back(static_cast<int64_t>(std::floor(step >= 1 ? vx.x / step + 0.5 : vx.x)) + (1LL << 40));
        }
    }
}

// Stroked in short runs: the stroker's cost grows much faster than the length
// of a line that folds on itself, as decimated columns do. Runs break at fixed
// samples (columns, decimated), so that a strip drawn alone matches the whole;
// of a run, only the segments that reach into this band of rows are stroked.
void StripRecorder::strokeTraces(QPainter& p, const QRectF& band) const {
    constexpr int64_t kRun = 24;
    const double step = track(shown_.end, paper_.devicePixelRatio()).step;
    for (int i = 0; i < kVariables; ++i) {
        const Variable& v = variables_[i];
        const TracePoints& t = traces_[static_cast<size_t>(i)];
        if (t.points.empty()) continue;
        QPen pen(qc(v.color), v.width);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        const double halfPen = v.width / 2 + 1;
        auto reaches = [&](double y0, double y1) {
            return std::max(y0, y1) + halfPen > band.top() && std::min(y0, y1) - halfPen < band.bottom();
        };
        const size_t n = t.points.size();
        size_t start = SIZE_MAX;
        for (size_t k = 0; k < n; ++k) {
            const bool last = k + 1 == n || !std::isfinite(t.points[k + 1].y());
            if (!std::isfinite(t.points[k].y())) continue;
            const bool alone = (k == 0 || !std::isfinite(t.points[k - 1].y())) && last;
            if (alone) {
                if (reaches(t.points[k].y(), t.points[k].y())) p.drawPoint(t.points[k]);
                continue;
            }
            const bool runStarts = start != SIZE_MAX && t.keys[k] / kRun != t.keys[k - 1] / kRun;
            const bool in = !last && reaches(t.points[k].y(), t.points[k + 1].y());
            // The piece so far ends at this point.
            if (start != SIZE_MAX && (!in || runStarts || last)) {
                p.drawPolyline(t.points.data() + start, static_cast<int>(k - start + 1));
                start = SIZE_MAX;
            }
            if (in && start == SIZE_MAX) start = k;
        }
        if (v.marker != 0 && step >= 3 * paper_.devicePixelRatio()) {
            p.setBrush(qc(v.color));
            p.setPen(Qt::NoPen);
            for (const QPointF& c : t.points) {
                if (!std::isfinite(c.y()) || c.y() + 3 < band.top() || c.y() - 3 > band.bottom()) continue;
                if (v.marker == 1) p.drawEllipse(c, 2, 2);
                else p.drawRect(QRectF(c.x() - 2, c.y() - 2, 4, 4));
            }
            p.setBrush(Qt::NoBrush);
        }
    }
}

// The sweep line just after the newest point.
void StripRecorder::paintSweep(QPainter& p) const {
    if (displayMode_ != 1 || shown_.end <= 0) return;
    const qreal dpr = paper_.devicePixelRatio();
    const QRectF a = plotArea();
    const double x = paperRect().left() + (paperAx() + static_cast<double>(shown_.end % span_) *
                                                           track(shown_.end, dpr).step) / dpr;
    p.setPen(QPen(QColor(255, 255, 255, 140), 1));
    p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
}

// Panning, a stamp rides on the paper until its text has left it. Wrapping,
// the stamps of the sweep are drawn whole and those of the previous sweep
// only where its points still show, past the gap ahead of the sweep.
void StripRecorder::paintStamps(QPainter& p, double c0, double c1, const QRectF& band) const {
    const qreal dpr = paper_.devicePixelRatio();
    const QRect paper = paperRect();
    const QRectF a = plotArea();
    const int64_t end = shown_.end;
    const Track t = track(end, dpr);
    const double left = paper.left() + c0 / dpr - 6, right = paper.left() + c1 / dpr + 6;
    if (stamps_.empty()) return;
    const QFont& font = stampFont();
    const QFontMetricsF fm(font);
    const int64_t sweep = end - end % span_, gap = std::max<int64_t>(1, span_ / 40);
    // Where the previous sweep's points start again.
    const double previousFrom = end % span_ + gap < span_ ? paper.left() + paperX(static_cast<double>(end + gap), t) / dpr
                                                           : paper.right() + 1;
    p.setFont(font);
    for (const Stamp& s : stamps_) {
        if (s.sample >= end || s.sample < 0) continue;
        const bool previous = displayMode_ != 0 && s.sample < sweep;
        if (displayMode_ != 0 && s.sample < sweep - span_) continue;
        const double x = paper.left() + paperX(static_cast<double>(s.sample), t) / dpr;
        const double textRight = s.symbol ? x + 6 : x + 4 + fm.horizontalAdvance(s.text);
        if (textRight < std::max(left, previous ? previousFrom : left) || x - 6 > right) continue;
        const double y = s.mode == 0 ? a.top() + s.position * a.height() : yOf(s.position);
        const QRectF box = s.symbol ? QRectF(x - 6, y - 6, 12, 12) : textStampBox(x, y).united(QRectF(x - 1, y - 5, 2, 10));
        if (box.bottom() < band.top() || box.top() > band.bottom()) continue;
        const QColor c = qc(s.color);
        p.save();
        if (previous) p.setClipRect(QRectF(QPointF(previousFrom, a.top() - 1), QPointF(paper.right() + 1, a.bottom() + 1)),
                                    Qt::IntersectClip);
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
        } else {
            p.setPen(QPen(c, 1));
            p.drawLine(QPointF(x, y - 4), QPointF(x, y + 4));
            p.drawText(textStampBox(x, y), Qt::AlignLeft | Qt::AlignBottom, s.text);
        }
        p.restore();
    }
}

}  // namespace instruments
