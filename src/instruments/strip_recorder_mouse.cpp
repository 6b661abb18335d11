// The strip chart's mouse: the white handles stretch the value scale at either
// end or the visible span.
#include "instruments/strip_recorder.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace instruments {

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
    // Repainted so the grabbed handle shows in its active colour.
    if (drag_ != Handle::None) viewChanged();
}

void StripRecorder::mouseMoveEvent(QMouseEvent* e) {
    Instrument::mouseMoveEvent(e);
    const QPointF pos = e->position();
    if (drag_ == Handle::None) {
        const Handle h = handleAt(pos);
        // Horizontal arrows over the span handle, vertical over the value handles.
        setCursor(h == Handle::Span ? Qt::SizeHorCursor : h == Handle::None ? Qt::ArrowCursor : Qt::SizeVerCursor);
        return;
    }
    const QRectF a = plotArea();
    constexpr double kMinPixels = 8;
    // The grabbed end of the scale follows the mouse; the other end stays.
    if (drag_ == Handle::Top) {
        const double px = std::max(kMinPixels, a.bottom() - pos.y());
        // Range -10 to 10 in a 200-pixel plot, top handle dragged to 100 pixels above the bottom:
        // yMax becomes yMin + 20 * 200 / 100 = 30, zooming out twofold.
        yMax_ = yMin_ + (dragMax_ - dragMin_) * a.height() / px;
        faceChanged();
    } else if (drag_ == Handle::Bottom) {
        const double px = std::max(kMinPixels, pos.y() - a.top());
        yMin_ = yMax_ - (dragMax_ - dragMin_) * a.height() / px;
        faceChanged();
    } else {
        const double grab = a.right() - dragStart_.x();
        const double px = std::max(kMinPixels, a.right() - pos.x());
        // Span scales by grab / px: grabbed 100 pixels from the right edge and moved to 50, 300
        // points become 600, clamped to [kMinSpan, historySize_].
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
