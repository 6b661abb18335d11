#pragma once
// The automobile gauge: a round dial on black with a scale (numbers or texts
// such as "E,1/4,1/2,3/4,F"), a red or amber zone, legends, a needle and, on
// the speedometer, an odometer. Faces come from saved settings; the static
// face is cached and the needle drawn over it.

#include "instruments/kit/bezel.h"
#include "instruments/kit/colors.h"
#include "instruments/kit/face_cache.h"
#include "instruments/kit/face_text.h"
#include "instruments/kit/geometry.h"
#include "instruments/kit/pixels.h"
#include "instruments/kit/pointers.h"
#include "instruments/kit/round_scale.h"
#include "instruments/kit/binding.h"
#include "instruments/kit/repaint_pacer.h"
#include "platform/color.h"
#include "platform/instrument.h"

namespace instruments {

class CarGauge : public kvs::Instrument {
    Q_OBJECT
public:
    explicit CarGauge(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("Car"); }

    double value() const { return value_; }
    // Where the needle points now, in degrees.
    double needleAngle() const;
    int faceRenders() const { return face_.renders(); }
    // Where the needle, its hub and the digital readout are now.
    QRect movingArea() const;
    void dropCaches();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void buildTable();
    void faceChanged();
    QPointF centre() const;
    double radius() const;
    bool isSmall() const;
    double tickRadius() const;
    void paintFace(QPainter& p) const;
    void paintOdometer(QPainter& p, const QRectF& box) const;
    void paintMoving(QPainter& p) const;
    double dialRadius() const;  // inside the bezel, less a margin
    kit::NeedleSpec needleSpec() const;
    QRectF readoutRect() const;
    double hubRadius() const;

    double value_ = 0;
    QString legend_, units_, labels_;
    double min_ = 0, max_ = 100, start_ = -135, sweep_ = 270;
    int majors_ = 10, minors_ = 2, numeralStep_ = 1;
    double bandFrom_ = 0, bandTo_ = 0;
    kvs::Color bandColor_ = 0x2020E0;
    int readout_ = 0;  // 0 none, 1 digital value, 2 odometer
    double odometer_ = 0;
    double dialSize_ = 0.98;  // the dial's diameter, a fraction of the smaller side
    kvs::Color faceColor_ = 0x0A0A0A, markColor_ = 0xF2F2F2, needleColor_ = 0x1E50FF, bezelColor_ = 0xB4B4B4,
               backColor_ = 0x000000;

    kit::FaceCache face_;
    kit::RepaintPacer pacer_;
};

}  // namespace instruments
