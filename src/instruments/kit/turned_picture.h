#pragma once
// A picture turned about its centre onto a raster painter's pixels by our own
// bilinear sampling, as smooth as Qt's turned blit: only where the picture
// has ink is anything read or blended. A turning card (ticks and numerals on
// a ring) is mostly clear, and Qt samples every pixel of the turned square.
//
//   kit::TurnedPicture card;
//   card.setPicture(layer, QPointF(half, half));
//   if (!card.draw(p, centre, -turn, clip)) { ... turn it with QPainter ... }

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <vector>

class QPainter;
class QPixmap;
class QRegion;
class QTransform;

namespace instruments::kit {

struct DeviceCanvas;

class TurnedPicture {
public:
    // The picture and its centre (logical coordinates of the picture).
    void setPicture(const QPixmap& picture, QPointF centre);
    // The cache key of the picture set (0: none).
    qint64 key() const { return key_; }
    // How far from the centre the picture's ink reaches (logical), a device
    // pixel more for the smoothing: a turn changes nothing beyond it.
    double reach() const { return reach_; }

    // Draws the picture as the painter would after translate(at), rotate(degrees)
    // and a smooth blit with its centre at the origin (plain edges), within
    // `clip` (logical) and whatever clip the painter has. False, having drawn
    // nothing, unless the painter paints a 32-bit raster image with a plain
    // scale, at full opacity, source over, clipped to one rectangle at most;
    // and when it does not turn the picture at all (a plain blit then).
    bool draw(QPainter& p, QPointF at, double degrees, const QRectF& clip) const;
    // The same straight onto a paint's pixels (false only where a painter
    // would be false too).
    bool draw(const DeviceCanvas& canvas, QPointF at, double degrees, const QRectF& clip) const;

private:
    // Onto `pixels` (those of `target`), `world` mapping logical coordinates
    // to them, within `deviceClip` (device pixels) and `clip` (logical).
    bool drawOn(const QImage& target, uint32_t* pixels, const QTransform& world, const QRegion& deviceClip, QPointF at,
                double degrees, const QRectF& clip) const;

    QImage image_;  // premultiplied
    qint64 key_ = 0;
    QPointF centre_;
    double reach_ = 0;            // logical
    double clearWithin_ = 0;      // logical: no ink this near the centre
    std::vector<uint8_t> reads_;  // per sample position (a row per picture row): whether it reads ink
};

}  // namespace instruments::kit
