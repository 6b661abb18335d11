#pragma once
// The Joystick instrument: an on-screen stick with axes X, Y (the stick), Z (the
// throttle strip) and R (the twist ring), moved with the mouse or a real joystick.
//
// Mouse: drag the knob (or press anywhere on the plate) to move X and Y; drag the
// throttle strip or turn the wheel for Z; drag the ring or Shift+wheel for R.
// The stick stays where it is let go unless AutoCenter is on. Release lets go of
// the stick: X and Y spring back to their centres. CenterAxis(1..4) centres X, Y,
// Z or R; CenterAll centres all four.
// JoyMove (3) is raised once after any change of a position, whatever moved it:
// the mouse, a joystick, a property write or a method. Nothing is raised when a
// position does not change.

#include "platform/instrument.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <array>

namespace instruments {

class JoystickDevice;

class JoystickStick : public kvs::Instrument {
    Q_OBJECT
public:
    enum Axis { X = 0, Y = 1, Z = 2, R = 3 };

    explicit JoystickStick(QWidget* parent = nullptr);
    ~JoystickStick() override;
    QString className() const override { return QStringLiteral("Joystick"); }

    double position(Axis a) const { return pos_[a]; }
    void setPosition(Axis a, double v);
    int16_t axisMin(Axis a) const { return min_[a]; }
    int16_t axisMax(Axis a) const { return max_[a]; }
    double center(Axis a) const { return (min_[a] + max_[a]) / 2.0; }

    void centerAxis(int axis);  // 1 X, 2 Y, 3 Z, 4 R; others refused (380)
    void centerAll();
    void release();

    // The attached game controller, if any.
    bool hasDevice() const;
    QString devicePath() const;
    // Looks for a device on the search paths of JoystickDevice (at creation too).
    bool connectDevice();

    // Where things are drawn, in widget pixels.
    QPointF knobCenter() const;
    QRectF throttleTrack() const;
    QPointF stickCenter() const;
    double ringRadius() const;

    QSize sizeHint() const override { return {169, 177}; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    enum class Drag { None, Stick, Throttle, Ring };
    struct Layout {
        QRectF plate;       // the square base plate
        QPointF center;
        double travel = 0;  // half-width of the knob's square travel
        double ringR = 0;
        double bootR = 0;
        double knobR = 0;
        QRectF strip;       // throttle strip
        QRectF track;       // inner travel of the throttle handle
    };
    Layout layout() const;
    void buildTable();
    void setPositions(const std::array<double, 4>& next);
    double clampTo(Axis a, double v) const;
    double fraction(Axis a) const;  // 0 at min .. 1 at max
    double fromFraction(Axis a, double f) const;
    void setRange(Axis a, bool isMax, const kvs::Variant& v);
    void dragTo(const QPointF& p);
    void onDeviceAxis(int number, int value);
    void onDeviceButton(bool pressed, bool initial);

    void drawPlate(QPainter& p, const Layout& l) const;
    void drawRing(QPainter& p, const Layout& l) const;
    void drawStick(QPainter& p, const Layout& l) const;
    void drawThrottle(QPainter& p, const Layout& l) const;

    std::array<double, 4> pos_{0, 0, 0, 0};
    std::array<int16_t, 4> min_{-60, -60, -60, -60};
    std::array<int16_t, 4> max_{60, 60, 60, 60};
    QColor back_;
    QColor knob_{200, 28, 36};
    bool autoCenter_ = false;
    bool useDevice_ = true;
    Drag drag_ = Drag::None;
    QPointF grabOffset_;
    int buttonsDown_ = 0;
    JoystickDevice* device_ = nullptr;
};

}  // namespace instruments
