#pragma once
// The slider: a value on a straight track (a groove with a thumb, a tank, a
// thermometer or a column of lamps) or on an elliptical arc, with ticks,
// numerals, captions, an optional digital readout and picture faces. The value
// is held within the range; the user drags it, clicks the track to jump to a
// point, or steps it with the wheel and the arrow keys, and each change the user
// makes raises Slide. The static face is cached; fills, thumb and readout are
// drawn over it.

#include "instruments/glidex_pictures.h"
#include "instruments/kit/binding.h"
#include "instruments/kit/drag_instrument.h"
#include "instruments/kit/face_cache.h"
#include "instruments/kit/item_drag.h"
#include "instruments/kit/scale_map.h"
#include "platform/color.h"

#include <QPainterPath>
#include <vector>

namespace instruments {

class GlidexSlider : public kit::DragInstrument {
    Q_OBJECT
public:
    explicit GlidexSlider(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("Glidex"); }

    enum Style { Groove, Tank, Thermometer, Ellipse, Lamps };
    enum TickSide { Before, After, Both };

    double value() const { return value_; }
    double low() const { return std::min(min_, max_); }
    double high() const { return std::max(min_, max_); }
    Style style() const { return style_; }
    bool vertical() const { return style_ != Ellipse && orientation_ == 1; }

    // Where a value sits (the thumb's centre or the fill's end), and the value a
    // point means (held within the range).
    QPointF pointOf(double v) const;
    double valueAt(QPointF p) const;
    // The thumb's rectangle at a value (empty when the slider shows none).
    QRectF thumbRect(double v) const;
    // Whether a press at `p` takes hold of the slider.
    bool onTrack(QPointF p) const;

    int faceRenders() const { return face_.renders(); }
    void dropCaches();

protected:
    void paintEvent(QPaintEvent* e) override;
    QRect focusArea() const override { return {}; }  // no focus mark

private:
    struct Thumb {};  // the one item the mouse drags

    void buildTable();
    void faceChanged();
    void rangeChanged();
    void setValueOf(double v);
    // A press off the thumb moves it to the point first (raising Slide).
    void jumpTo(QPointF at);
    double keyStep() const;
    int litLamps(double v) const;
    kit::ScaleMap map() const;

    // ---- geometry (glidex_slider.cpp)
    double cross() const;   // the face's size across the track
    double unit() const;    // the shorter side: text sizes
    kit::LineTrack track() const;
    double trackAcross() const;
    double bodyHalf() const;  // half the width of what lies on the track
    QRectF bodyRect(double fromValue, double toValue) const;
    QPointF ellipseCentre() const;
    QSizeF ellipseRadii() const;
    QPointF ellipsePoint(double fraction, double radiusFactor) const;
    QRectF readoutRect() const;
    QRectF changedArea(double before, double after) const;

    // ---- drawing (glidex_paint.cpp)
    void paintFace(QPainter& p) const;
    void paintBack(QPainter& p) const;
    void paintStraightScale(QPainter& p) const;
    void paintEllipseScale(QPainter& p) const;
    void paintBody(QPainter& p) const;
    void paintTexts(QPainter& p) const;
    void paintFill(QPainter& p, const QRect& area) const;
    void paintReadout(QPainter& p) const;
    void paintReadoutBox(QPainter& p) const;
    void paintReadoutDigits(QPainter& p) const;
    void paintThumb(QPainter& p, const QRect& area) const;
    // The face with the readout's box on it, for paints whose moving parts keep off the box.
    const QPixmap& boxedFace(const QPixmap& face, qreal dpr) const;
    bool keepsOffReadout() const;
    // A column of lamps with nothing over it: the face with the bar at a level.
    bool showsOnlyLamps() const;
    const QPixmap& levelPicture(const QPixmap& face, qreal dpr) const;
    QPainterPath ellipseArc(double f0, double f1, double radiusFactor) const;
    const std::vector<double>& beadFractions() const;
    QRectF tankShell() const;
    QPainterPath tankPath() const;
    void paintHoop(QPainter& p, double along) const;
    void paintFillLayer(QPainter& p) const;
    const QPixmap& fillLayer(QPainter& p) const;

    double value_ = 0;
    double min_ = 0, max_ = 100;
    Style style_ = Groove;
    int orientation_ = 1;  // 0 horizontal, 1 vertical
    bool reverse_ = false;

    QString caption_, label_;
    double captionY_ = 0.06, labelY_ = 0.94, textSize_ = 0.16;

    double trackFrom_ = 0.08, trackTo_ = 0.92, trackPosition_ = 0.5, trackWidth_ = 0.1;
    double arcStart_ = -135, arcSweep_ = 270, arcRadius_ = 0.72;
    double tickStep_ = 10;
    int minorTicks_ = 2, numeralStep_ = 2;
    bool numerals_ = true;
    TickSide tickSide_ = After;
    double tickLength_ = 0.1, numeralSize_ = 0.13;
    bool fill_ = false;
    int lamps_ = 12;

    bool showValue_ = false;
    int valueDigits_ = 3, valueDecimals_ = 0;
    double valueY_ = 0.5, valueSize_ = 0.14;

    BackPicture backPicture_ = BackPicture::None;
    bool bevel_ = true;
    ThumbPicture thumbPicture_ = ThumbPicture::Block;
    double thumbLength_ = 0.22, thumbWidth_ = 0.5;

    kvs::Color backColor_ = 0xC0C0C0, faceColor_ = 0xD4D0C8, trackColor_ = 0x404040;
    kvs::Color fillColor_ = 0x2020D0, textColor_ = 0x202020, thumbColor_ = 0xC8C8C8;

    kit::FaceCache face_;
    mutable kit::FaceCache layer_;  // the full tank
    mutable QPixmap boxed_;          // the face with the readout's box
    mutable std::vector<QPixmap> levels_;  // per number of lit lamps: the face with the bar
    mutable qint64 picturesOf_ = 0;  // the face picture that boxed_ and levels_ were made from
    mutable std::vector<double> beads_;  // the elliptical fill's, for one size
    mutable QSize beadsFor_;
    kit::ItemSet<Thumb> thumbs_{1, 1};
    kit::ItemDrag drag_;
};

}  // namespace instruments
