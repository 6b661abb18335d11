#pragma once
// The rotary knob: a cap of one of several styles over a round scale (ticks,
// numerals or labels, an optional plate and a lit value arc), with a caption
// above or below. The user turns it by dragging around its centre, with the
// wheel and with the arrow keys; Turn is raised after each change the user
// makes. Its value always lies within its range.

#include "instruments/kit/binding.h"
#include "instruments/kit/drag_instrument.h"
#include "instruments/kit/face_cache.h"
#include "instruments/kit/item_drag.h"
#include "instruments/kit/knob_cap.h"
#include "instruments/kit/scale_map.h"
#include "platform/color.h"
#include "platform/instrument.h"

namespace instruments {

class KnobRotary : public kit::DragInstrument {
    Q_OBJECT
public:
    explicit KnobRotary(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("Knob"); }

    enum class CaptionPlace { None, Top, Bottom };

    double value() const { return value_[0]; }
    // Bounded to the range and rounded to the resolution; raises no event.
    void setValue(double v);
    double minimum() const { return min_; }
    double maximum() const { return max_; }

    // Where the knob sits (logical pixels): its scale and its cap.
    kit::ArcTrack scaleArc() const;
    kit::CapSpec capSpec() const;
    QPointF centre() const;
    double unit() const;  // the radius the scale and cap are fractions of
    // Where the cap points now, in degrees clockwise from 12 o'clock.
    double pointerAngle() const;
    // The area a change of value repaints.
    QRect movingRect() const;

    int faceRenders() const { return face_.renders(); }
    // Drops the cached face (benchmark of cold paints).
    void dropCaches() { faceChanged(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    QRect focusArea() const override { return movingRect(); }

private:
    void buildTable();
    void faceChanged();
    void setRange(double min, double max);
    double bounded(double v) const;
    kit::ScaleMap map() const;
    double fractionOf(double v) const;
    QRectF dialArea() const;
    void paintFace(QPainter& p) const;
    void paintScale(QPainter& p, const kit::ArcTrack& a) const;
    void paintArc(QPainter& p, bool lit) const;
    void paintMoving(QPainter& p) const;
    int knobAt(QPointF pos) const;
    // Turning by the mouse follows the change of direction around the centre,
    // so the value never jumps to where the mouse is.
    double valueAtPoint(QPointF pos);

    kit::ItemSet<double> value_{1, 1};
    double min_ = 0, max_ = 100, resolution_ = 0, smallChange_ = 1;

    kit::CapStyle style_ = kit::CapStyle::Plain;
    double knobSize_ = 0.62;
    QString caption_;
    CaptionPlace captionPlace_ = CaptionPlace::Bottom;
    double captionSize_ = 0.14;

    double startAngle_ = -150, sweepAngle_ = 300;
    double scaleRadius_ = 0.8, tickLength_ = 0.12, numeralSize_ = 0.2;
    int majors_ = 10, minors_ = 1, numeralStep_ = 1;
    bool numerals_ = true, scaleArcLine_ = false;
    QString labels_;
    double plateRadius_ = 0;
    double arcWidth_ = 0, arcRadius_ = 0.9;
    double arcFrom_ = 0;  // where the lit arc starts, held within the range
    int arcSegments_ = 0;

    kvs::Color backColor_ = kvs::sys::ButtonFace, knobColor_ = 0x303030, capColor_ = 0x505050;
    kvs::Color indicatorColor_ = 0xF5F5F5, scaleColor_ = 0x202020, captionColor_ = 0x202020;
    kvs::Color plateColor_ = 0xE8F0F4, arcColor_ = 0x20A0FF;

    kit::FaceCache face_;
    kit::ItemDrag drag_;
    double dragRaw_ = 0, lastAngle_ = 0;
};

}  // namespace instruments
