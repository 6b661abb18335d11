// The strip chart's look: the cached face (panel, plot frame, value scale,
// captions, legend), the paper over the plot, and over them the time labels,
// the handles and the pause badge.
#include "instruments/strip_recorder.h"

#include "instruments/kit/banded_paint.h"
#include "platform/picture_cache.h"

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
        x = a.left() + static_cast<double>(n - panOrigin(end)) * step;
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
    p.setPen(QPen(kit::shade(grid, 1.5), 0));
    p.drawRect(a);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Value scale on the left.
    const QFont small = scaleFont();
    p.setFont(small);
    p.setPen(qc(textColor_));
    const double step = (yMax_ - yMin_) / yDivisions_;
    for (int i = 0; i <= yDivisions_; ++i) {
        const double y = a.bottom() - a.height() * i / yDivisions_;
        const QRectF box(0, y - 8, a.left() - 12, 16);
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, scaleText(yMin_ + step * i, step));
    }

    // Captions at their positions; those over the data go over the paper.
    for (const Caption& c : captions_) {
        if (c.text.isEmpty() || captionOverData(c)) continue;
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

QRectF StripRecorder::timeLabelBox(double x, double textWidth) const {
    const QRectF a = plotArea();
    const double w = textWidth + 2;
    // Centred under its grid line, but never past the control's edges.
    const double left = std::clamp(x - w / 2, 1.0, std::max(1.0, width() - 1.0 - w));
    return QRectF(left, a.bottom() + 10, w, 14);
}

// Above and right of its mark; below it where the plot's top would cut the text.
QRectF StripRecorder::textStampBox(double x, double y) const {
    const double h = fonts().stampHeight;
    const double top = y - h < plotArea().top() + 1 ? y + 1 : y - h;
    return QRectF(x + 3, top, 200, h);
}

const StripRecorder::Fonts& StripRecorder::fonts() const {
    if (fonts_.height != height()) {
        fonts_.height = height();
        fonts_.scale = kit::faceFont(std::max(8.0, height() * 0.036));
        fonts_.stamp = kit::faceFont(std::max(8.0, height() * 0.034));
        fonts_.stampHeight = std::ceil(QFontMetricsF(fonts_.stamp).height());
    }
    return fonts_;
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

QRect StripRecorder::labelWindow() const {
    const QRect paper = paperRect();
    const int top = static_cast<int>(std::ceil(plotArea().bottom())) + 10;
    const int right = std::min(paper.right() + 12, width() - 2);
    return QRect(QPoint(paper.left() - 12, top), QPoint(right, top + 14));
}

bool StripRecorder::captionOverData(const Caption& c) const {
    if (c.text.isEmpty()) return false;
    const double half = 0.6 * std::max(6.0, c.size * height()), y = c.y * height();
    return y + half > paperRect().top() && y - half < labelWindow().bottom() + 1;
}

// A time label: its text on a transparent strip as tall as the label window,
// `textTop` the text box's top in it. Labels come back as the paper moves on,
// so each text is laid out once.
QPixmap StripRecorder::timeLabel(const QString& text, double textTop, qreal dpr) const {
    if (dpr != timeLabelsDpr_ || timeLabels_.size() > 512) {
        timeLabels_.clear();
        timeLabelsDpr_ = dpr;
    }
    if (auto it = timeLabels_.constFind(text); it != timeLabels_.constEnd()) return *it;
    const QFont& font = scaleFont();
    const QColor color = qc(textColor_);
    const double w = std::ceil(QFontMetricsF(font).horizontalAdvance(text)) + 2;
    const QString key =
        QStringLiteral("strip/label/%1/%2/%3/%4").arg(text).arg(font.pixelSize()).arg(color.rgba()).arg(textTop);
    const QPixmap sprite =
        kvs::PictureCache::shared().get(key, QSizeF(w, labelWindow().height()), dpr, [=](QPainter& p, QSizeF s) {
            p.setFont(font);
            p.setPen(color);
            p.drawText(QRectF(0, textTop, s.width(), 14), Qt::AlignHCenter | Qt::AlignTop, text);
        });
    timeLabels_.insert(text, sprite);
    return sprite;
}

// Panning, the labels ride on the paper under their grid lines; wrapping,
// they stand under the lines and change as the sweep passes them.
void StripRecorder::paintTimeLabels(QPainter& p, const QRect& band) const {
    const QRect window = labelWindow();
    const QRect rows = displayMode_ == 0 ? window : QRect(1, window.top(), width() - 2, window.height());
    const QRect clip = rows & band;
    if (clip.isEmpty()) return;
    const qreal dpr = paper_.devicePixelRatio();
    const QRectF a = plotArea();
    const QRect paper = paperRect();
    const int64_t end = shown_.end;
    const Track t = track(end, dpr);
    const double division = static_cast<double>(span_) / xDivisions_;
    const double unitsPerDivision = samplePeriod_ * division;
    const double textTop = a.bottom() + 10 - window.top();
    p.save();
    p.setClipRect(clip, Qt::IntersectClip);
    // The label of sample n under device column x (from the control's left edge).
    auto label = [&](double sample, double x) {
        // Point n arrives at the end of its period: the first one reads one period after the origin.
        const QString text = scaleText(axisOrigin_ + (sample + 1) * samplePeriod_, std::max(unitsPerDivision, 1e-9) / 10);
        const QPixmap sprite = timeLabel(text, textTop, dpr);
        const QSizeF size = sprite.deviceIndependentSize();
        double left = x - size.width() * dpr / 2;
        if (displayMode_ != 0) left = timeLabelBox(x / dpr, size.width() - 2).left() * dpr;
        const QPointF at(std::floor(left + 0.5) / dpr, window.top());
        if (QRectF(at, size).intersects(QRectF(clip))) p.drawPixmap(at, sprite);
    };
    if (displayMode_ == 0) {
        const double lineStep = division * t.step;  // device columns between grid lines
        const double origin = paper.left() * dpr + paperX(-1, t);  // where line 0 sits
        const double from = std::floor(((clip.left() - 40) * dpr - origin) / lineStep);
        const double to = std::ceil(((clip.right() + 40) * dpr - origin) / lineStep);
        for (double k = std::max(0.0, from); k <= to; ++k)
            label(k * division - 1, paper.left() * dpr + paperX(k * division - 1, t));
    } else {
        const int64_t sweep = end - end % span_;
        for (int i = 0; i <= xDivisions_; ++i) {
            const double f = static_cast<double>(i) / xDivisions_;
            double sample = static_cast<double>(sweep - 1) + f * span_;
            // Right of the sweep line: the previous sweep, if there was one.
            if (sample >= static_cast<double>(end) && sweep > 0) sample -= span_;
            label(sample, (a.left() + a.width() * f) * dpr);
        }
    }
    p.restore();
}

void StripRecorder::paintOverlays(QPainter& p, const QRect& band) const {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintTimeLabels(p, band);
    for (Handle h : {Handle::Top, Handle::Bottom, Handle::Span})
        if (handleRect(h).adjusted(-2, -2, 2, 2).intersects(QRectF(band))) {
            paintHandles(p);
            break;
        }
    const QRectF a = plotArea();
    if (paused_) {
        const QRectF badge(a.right() - 58, a.top() + 5, 52, 16);
        if (badge.intersects(QRectF(band))) {
            p.setFont(kit::faceFont(std::max(8.0, height() * 0.036), true));
            p.fillRect(badge, QColor(200, 40, 40));
            p.setPen(Qt::white);
            p.drawText(badge, Qt::AlignCenter, QStringLiteral("PAUSED"));
        }
    }
    for (const Caption& c : captions_)
        if (captionOverData(c))
            kit::drawText(p, QPointF(c.x * width(), c.y * height()), c.text,
                          kit::faceFont(std::max(6.0, c.size * height()), c.bold), qc(c.color));
}

// The face and the paper, each a picture, with the labels and handles over
// them; only the dirty bands are painted, each on this thread.
void StripRecorder::paintEvent(QPaintEvent* e) {
    updatePending_ = false;
    ++paints_;
    QPainter p(this);
    const qreal dpr = kit::effectiveDpr(p);
    const bool whole = (QRegion(dataArea()) - e->region()).isEmpty();
    // A frame still to come shows now when everything it changes is painted anyway.
    if (framePending_ && paperValid_ && whole) showFrame(false);
    if (!paperValid_ || paper_.devicePixelRatio() != dpr || paper_.size() != paperRect().size() * dpr) {
        redrawPaper(dpr);
        if (!whole) update(dataArea());  // the rest of the screen shows the paper as it was
    }
    const QPixmap& face = face_.get(size(), dpr, [this](QPainter& fp) { paintFace(fp); });
    const QRect paper = paperRect();
    kit::paintInBands(p, e->region(), dpr, [&](const QRect& band) {
        const QRect onPaper = band & paper;
        if (onPaper != band) kit::drawFaceSlice(p, face, band);
        if (!onPaper.isEmpty())
            p.drawImage(QRectF(onPaper), paper_,
                        QRectF(QPointF(onPaper.topLeft() - paper.topLeft()) * dpr, QSizeF(onPaper.size()) * dpr));
        paintOverlays(p, band);
    });
}

}  // namespace instruments
