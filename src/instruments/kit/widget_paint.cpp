/*
 * Writes a widget's paint straight into the 32-bit image it is redirected to where possible, and
 * otherwise through a QPainter. WidgetPaint's constructor chooses: a writable image at a whole
 * ratio fills the DeviceCanvas with image, origin, scale and a clip taken from the event region;
 * anything else begins the painter at once. clipTo narrows both the canvas clip and any painter.
 * drawFace and blendPixels then copy or blend pixels only within the canvas clip, falling back to
 * the painter when there is no canvas or the face's ratio differs.
 */
#include "instruments/kit/widget_paint.h"

#include "instruments/kit/pixels.h"
#include "instruments/kit/premultiplied.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cmath>
#include <cstring>

namespace instruments::kit {

namespace {
// Only these formats are written directly: each pixel is one 32-bit word that a premultiplied
// source can be blended over in place.
bool writable(const QImage& img) {
    return img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32_Premultiplied;
}
}  // namespace

QRect DeviceCanvas::pixelsWithin(const QRectF& logical) const {
    return pixelsCentredIn(QRectF(toDevice(logical.topLeft()), toDevice(logical.bottomRight())));
}

WidgetPaint::WidgetPaint(QWidget& widget, const QPaintEvent& event, QPaintDevice* device, QPoint offset)
    : widget_(widget) {
    if (device && device->devType() == QInternal::Image) {
        auto* image = static_cast<QImage*>(device);
        const qreal ratio = image->devicePixelRatio();
        // Whole ratios only: at 1.25 a logical rectangle ends within a pixel,
        // which Qt's clip rounds its own way.
        if (writable(*image) && ratio >= 1 && ratio == std::floor(ratio)) {
            canvas_.image = image;
            canvas_.scale = static_cast<int>(ratio);
            // The offset is in logical pixels; negated and scaled, it gives where the widget's (0,
            // 0) falls in the image.
            canvas_.origin = -offset * canvas_.scale;
            // Each rectangle of the event's region is scaled and placed at the origin, and the
            // union is cut to the image, so the writes below stay inside it.
            for (const QRect& r : event.region())
                canvas_.clip += QRect(canvas_.origin + r.topLeft() * canvas_.scale, r.size() * canvas_.scale);
            canvas_.clip &= image->rect();
            image->bits();  // pixels of its own before any are written
            direct_ = true;
            dpr_ = canvas_.scale;
            return;
        }
    }
    // Without a canvas the painter is begun here, on the widget, to learn its ratio.
    dpr_ = effectiveDpr(painter());
}

WidgetPaint::~WidgetPaint() = default;

QPainter& WidgetPaint::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&widget_);
        painter_->setRenderHint(QPainter::Antialiasing);
        // A clip that clipTo set before the painter existed is applied now.
        if (clipped_) painter_->setClipRect(clip_, Qt::IntersectClip);
    }
    return *painter_;
}

void WidgetPaint::clipTo(const QRectF& logical) {
    clip_ = clipped_ ? (clip_ & logical) : logical;
    clipped_ = true;
    // The logical rectangle is kept in clip_ for a painter begun later, while the canvas clip is
    // narrowed in device pixels.
    canvas_.clip &= canvas_.pixelsWithin(logical);
    if (painter_) painter_->setClipRect(logical, Qt::IntersectClip);
}

void blendPixels(const DeviceCanvas& canvas, const QImage& picture, const QRect& source, QPoint at) {
    const QRect placed = QRect(at, source.size());
    uchar* bits = canvas.image->bits();
    const qsizetype outLine = canvas.image->bytesPerLine();
    for (const QRect& part : canvas.clip & placed) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(source.top() + y - at.y())) +
                             (source.left() - at.x());
            auto* out = reinterpret_cast<QRgb*>(bits + y * outLine);
            for (int x = part.left(); x <= part.right(); ++x) {
                const QRgb s = in[x];
                // A zero premultiplied pixel adds nothing, so it is skipped.
                if (s == 0) continue;
                out[x] = over(s, out[x]);
            }
        }
    }
}

void drawFace(WidgetPaint& paint, const QPixmap& face, const QRect& area, bool opaque) {
    // Direct writing needs a canvas and a face cached at the canvas's scale, so that face pixels
    // and device pixels match one to one.
    if (const DeviceCanvas* c = paint.canvas(); c && face.devicePixelRatio() == c->scale) {
        const QImage img = face.toImage();  // the pixmap's own pixels, not a copy
        if (img.format() == QImage::Format_ARGB32_Premultiplied) {
            const QRect source = devicePixelsOf(area, c->scale) & img.rect();
            if (!opaque) {
                blendPixels(*c, img, source, c->origin + source.topLeft());
                return;
            }
            uchar* bits = c->image->bits();
            const qsizetype outLine = c->image->bytesPerLine();
            // The face's (0, 0) sits at the canvas origin, so x is the face column under the
            // part's left edge, and each row is copied whole.
            for (const QRect& part : c->clip & source.translated(c->origin)) {
                const int x = part.left() - c->origin.x();
                for (int y = part.top(); y <= part.bottom(); ++y)
                    std::memcpy(bits + y * outLine + part.left() * 4, img.constScanLine(y - c->origin.y()) + x * 4,
                                static_cast<size_t>(part.width()) * 4);
            }
            return;
        }
    }
    // With no canvas, or a face at another ratio, the painter copies an opaque face's area and
    // blits a transparent face whole.
    QPainter& p = paint.painter();
    if (opaque)
        copyDevicePixels(p, face, devicePixelsOf(area, face.devicePixelRatio()) & face.rect());
    else
        p.drawPixmap(QPointF(0, 0), face);
}

}  // namespace instruments::kit
