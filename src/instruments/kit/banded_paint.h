#pragma once
// Paints the parts of a widget that changed in horizontal bands of a few device
// rows, each band clipped on its own. Qt's raster engine hands every fill taller
// than about a hundred rows to its thread pool, and on a busy machine that
// handoff costs more than the fill; tall instruments (thermometers, bar
// columns) repaint far cheaper in bands.
//
//   void paintEvent(QPaintEvent* e) override {
//       QPainter p(this);
//       kit::paintInBands(p, e->region(), kit::effectiveDpr(p), [&](const QRect& band) {
//           kit::drawFaceSlice(p, face_.get(...), band);
//           ... // moving parts; skip those outside `band`
//       });
//   }

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QPointF>
#include <QRegion>
#include <functional>

class QPainter;

namespace instruments::kit {

// Device rows per band.
int paintBandRows();
// Device rows per band for fills without antialiasing (a turned picture drawn
// with plain edges): one span a row, and the pool takes only from about 96.
constexpr int kPlainBandRows = 88;

// Calls `paint` once per band of every rectangle of `region` (logical
// coordinates), with the painter clipped to that band; bands of `deviceRows`
// device rows (0: paintBandRows()).
void paintInBands(QPainter& p, const QRegion& region, qreal dpr, const std::function<void(const QRect& band)>& paint,
                  int deviceRows = 0);

// Paints `paint` (widget coordinates, antialiased) for `area` into a
// transparent picture on the paint thread (platform/paint_thread.h) and draws
// that over what `p` shows: moving parts that cover much of a widget (a
// turning card under its needles) then cost one handoff, where painted
// directly their tall transformed and antialiased fills go to the pool piece
// by piece.
void paintOnPaintThread(QPainter& p, const QRect& area, qreal dpr, const std::function<void(QPainter&)>& paint);

// The part of a cached face picture (drawn at the widget's origin) that lies in `area`.
void drawFaceSlice(QPainter& p, const QPixmap& face, const QRect& area);
// The parts of a widget-sized picture that lie in `region`, one rectangle at a
// time with the painter clipped to it: each is one copy, whatever its height
// (only fills go to the pool; a copy onto a rectangle clip does not).
void drawFaceRegion(QPainter& p, const QPixmap& face, const QRegion& region);
// The same for a widget-sized picture kept as an image.
void drawFaceSlice(QPainter& p, const QImage& face, const QRect& area);
void drawFaceRegion(QPainter& p, const QImage& face, const QRegion& region);

}  // namespace instruments::kit
