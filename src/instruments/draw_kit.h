#pragma once
// The drawing kit every instrument paints with: bezels, faces, scale arcs,
// bands, ticks, numerals, needles, hubs, texts and the cached static face.
// Angles are degrees clockwise from 12 o'clock; lengths are logical pixels.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

namespace instruments::kit {

// The point at `radius` from `centre` in direction `degrees`.
QPointF polar(QPointF centre, double radius, double degrees);
// The direction of `p` seen from `centre`, in [0, 360).
double angleOf(QPointF centre, QPointF p);
// Distance from p to the segment a-b.
double distanceToSegment(QPointF p, QPointF a, QPointF b);

// A lighter or darker shade; factor > 1 lightens.
QColor shade(const QColor& c, double factor);
// The opaque colour a of the way from a to b.
QColor mix(const QColor& a, const QColor& b, double t);

enum class FaceShape { Round, Rect };

// Metallic ring (or rounded frame) around the face, with the face itself;
// returns the face area inside the ring.
QRectF drawBezel(QPainter& p, const QRectF& outer, FaceShape shape, const QColor& rim,
                 const QColor& face, double ringWidth);
// A small inset dial face with a thin ring (stopwatch and weather sub-dials).
void drawSubFace(QPainter& p, QPointF centre, double radius, const QColor& face, const QColor& rim);

struct ArcSpec {
    QPointF centre;
    double radius = 0;  // outer edge of the ticks
    double start = 0;   // angle of the scale's minimum
    double sweep = 0;   // degrees clockwise to the maximum
    bool fullCircle() const { return sweep >= 359.999; }
    double angleAt(double fraction) const { return start + sweep * fraction; }
};

void drawArc(QPainter& p, const ArcSpec& a, const QColor& color, double width);
// A coloured ring segment between two fractions of the scale, from radius r0 to r1.
void drawBand(QPainter& p, const ArcSpec& a, double from, double to, double r0, double r1, const QColor& color);

struct TickSpec {
    int majors = 10;        // major divisions
    int minors = 5;         // minor divisions per major
    double majorLength = 8;
    double minorLength = 4;
    double majorWidth = 1.5;
    double minorWidth = 0.8;
    QColor color = Qt::black;
};
void drawTicks(QPainter& p, const ArcSpec& a, const TickSpec& t);

// One text per major tick (texts[i] at tick i, empty texts skipped), centred on
// the circle of radius `radius` around the arc centre, kept upright.
void drawNumerals(QPainter& p, const ArcSpec& a, double radius, int majors, const QStringList& texts,
                  const QFont& font, const QColor& color);

enum class NeedleShape { Lance, Bar, Sweep, Pointer };
struct NeedleSpec {
    NeedleShape shape = NeedleShape::Lance;
    double length = 40;  // pivot to tip
    double tail = 8;     // behind the pivot
    double width = 4;    // at the widest
    QColor color = Qt::black;
    // Opaque colour of the shadow on the face below (translucent fills are slow
    // on the raster engine, and needles are drawn on every repaint); invalid: none.
    QColor shadowColor;
};
void drawNeedle(QPainter& p, QPointF pivot, double degrees, const NeedleSpec& n);
// A domed metal cap over the pivot (a cached sprite per size, colour and ratio).
void drawHub(QPainter& p, QPointF centre, double radius, const QColor& color);
// A marker: a small coloured triangle (style 0), dot (1) or bar (2) at `radius`.
void drawMarker(QPainter& p, QPointF centre, double radius, double degrees, double size, int style,
                const QColor& color);

// Centred text at `centre`.
void drawText(QPainter& p, QPointF centre, const QString& text, const QFont& font, const QColor& color);
// The device pixels per logical pixel that the painter paints at now (read
// before any world transform is set).
qreal effectiveDpr(const QPainter& p);

// The instruments' text font at a pixel size (fractional sizes kept).
QFont faceFont(double pixelSize, bool bold = false);

// Short number text for numerals: "0", "2.5", "1000".
QString numeralText(double v);

// The static part of a face, rendered once per size and device pixel ratio and
// drawn as one pixmap afterwards.
class FaceCache {
public:
    using Painter = std::function<void(QPainter&)>;
    // The cached pixmap, rendered by `paint` (logical coordinates) when the size,
    // the ratio or the content changed.
    const QPixmap& get(QSize logicalSize, qreal dpr, const Painter& paint);
    void invalidate() { dirty_ = true; }
    bool isValidFor(QSize logicalSize, qreal dpr) const;
    int renders() const { return renders_; }

private:
    QPixmap pixmap_;
    QSize size_;
    qreal dpr_ = 0;
    bool dirty_ = true;
    int renders_ = 0;
};

}  // namespace instruments::kit
