#pragma once
// A widget's paint event written straight into the pixels it paints (the
// window's backing store, or the image QWidget::render draws into) where it
// can be, and through a QPainter, begun only once something needs one,
// everywhere else. A small repaint of a cached face and a few sprites then
// costs its pixels, not a painter's set-up and Qt's blits.
//
//   void paintEvent(QPaintEvent* e) override {
//       QPoint offset;
//       QPaintDevice* device = sharedPainter() ? nullptr : redirected(&offset);
//       kit::WidgetPaint paint(*this, *e, device, offset);
//       kit::drawFace(paint, face);
//       kit::drawNeedle(paint, pivot, degrees, needle);
//   }

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <memory>

class QPaintDevice;
class QPaintEvent;
class QPainter;
class QPixmap;
class QWidget;

namespace instruments::kit {

// Device pixels a paint may change, and where the widget lies on them.
struct DeviceCanvas {
    QImage* image = nullptr;  // 32-bit, premultiplied or opaque
    QPoint origin;            // device pixels of the widget's (0, 0)
    int scale = 1;            // device pixels per logical pixel
    QRegion clip;             // device pixels

    QPointF toDevice(QPointF logical) const { return QPointF(origin) + logical * scale; }
    // The device pixels whose centres lie within `logical`.
    QRect pixelsWithin(const QRectF& logical) const;
};

class WidgetPaint {
public:
    // `device` and `offset` as QWidget::redirected gives them in the paint
    // event (null device: paint through a painter only).
    WidgetPaint(QWidget& widget, const QPaintEvent& event, QPaintDevice* device, QPoint offset);
    ~WidgetPaint();
    WidgetPaint(const WidgetPaint&) = delete;
    WidgetPaint& operator=(const WidgetPaint&) = delete;

    // The pixels to write, or null where only a painter can draw.
    const DeviceCanvas* canvas() const { return direct_ ? &canvas_ : nullptr; }
    // The painter, begun on first use: antialiased, clipped as set so far.
    QPainter& painter();
    qreal dpr() const { return dpr_; }
    // Clips all that follows to `logical` as well.
    void clipTo(const QRectF& logical);

private:
    QWidget& widget_;
    DeviceCanvas canvas_;
    bool direct_ = false;
    qreal dpr_ = 1;
    QRectF clip_;  // logical, when `clipped_`
    bool clipped_ = false;
    std::unique_ptr<QPainter> painter_;
};

// The widget-sized picture `face` (cached at the paint's ratio) under the
// paint's area: copied where it is opaque (`opaque`), else blended.
void drawFace(WidgetPaint& paint, const QPixmap& face, const QRect& area, bool opaque);

// `picture` (premultiplied) blended over the canvas with its top left pixel
// `source.topLeft()` at `at` (device pixels), within the canvas's clip.
void blendPixels(const DeviceCanvas& canvas, const QImage& picture, const QRect& source, QPoint at);

}  // namespace instruments::kit
