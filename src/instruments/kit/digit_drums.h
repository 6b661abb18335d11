#pragma once
// Rolling digit drums, as in an odometer: a row of wheels, the lowest turning
// with the value's fraction and each higher one rolling only while the wheel
// below passes from 9 to 0. A value that outgrows the wheels wraps (999999 + 1
// shows 000000), as on a real counter; a negative one shows its complement.
//
//   DrumStyle s;  s.wheels = 6;  s.decimals = 1;         // last wheel red/white
//   drawDrums(p, rect, drumPositions(value, s.wheels, s.decimals), s);
//
//   DrumRoll roll;  roll.setOnFrame([this] { update(); });
//   roll.rollTo(983);            // rolls from what it shows over roll.duration()
//   ... drawDrums(p, rect, drumPositions(roll.shown(), ...), s);
//
// A widget that keeps the frame in a cached face draws only the wheels, and
// repaints only the wheels whose window rows (drumWindowRows) changed.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRectF>
#include <functional>
#include <vector>

class QPainter;

namespace instruments::kit {

struct DrumColors {
    QColor face;
    QColor digit;
};

struct DrumStyle {
    int wheels = 6;    // 1 to 18
    int decimals = 0;  // the last wheels show the fraction
    DrumColors whole{QColor(28, 28, 30), QColor(242, 242, 238)};
    DrumColors fraction{QColor(196, 24, 20), QColor(250, 250, 250)};
    std::vector<DrumColors> perWheel;  // from the left; a given entry overrides the two above
    QColor frame = QColor(64, 64, 68);  // around and between the wheels
    double gap = 0.1;                   // between wheels / wheel width
    double border = 0.08;               // frame around the row / row height
    QFont font = QFont(QStringLiteral("Sans Serif"));  // family and weight; the size follows the wheels
    double digitScale = 0.72;           // digit height / wheel height
    bool shading = true;                // darken the wheels towards their edges

    DrumColors colorsOf(int wheel) const;
};

// The wheels' positions from the left, each in [0, 10): the whole part is the
// digit in the window, the fraction how far the next digit has rolled in.
// 1999.5 on four wheels gives 1.5, 9.5, 9.5, 9.5.
std::vector<double> drumPositions(double value, int wheels, int decimals);

// Wheel rectangles from the left, on whole device pixels at `dpr`.
std::vector<QRectF> drumWheelRects(const QRectF& r, const DrumStyle& style, qreal dpr = 1);

// Paints the row; each wheel is a slice of a cached digit strip.
void drawDrums(QPainter& p, const QRectF& r, const std::vector<double>& positions, const DrumStyle& style);
// The frame around and between the wheels alone (it never moves).
void drawDrumFrame(QPainter& p, const QRectF& r, const DrumStyle& style);
// The wheels alone; with a non-empty `only`, the wheels outside it are skipped.
void drawDrumWheels(QPainter& p, const QRectF& r, const std::vector<double>& positions, const DrumStyle& style,
                    const QRect& only = {});
// The first device row of its strip that each wheel's window shows: a wheel
// whose row is unchanged looks the same.
std::vector<int> drumWindowRows(const QRectF& r, const std::vector<double>& positions, const DrumStyle& style, qreal dpr);

// The value shown, rolling towards a new one over a duration on the program's
// clock (so tests step it with virtual time). Frames come every kFrameMs while
// it rolls, on one clock that all rolls share (rolls on one window repaint
// together); the last frame shows the target exactly.
class DrumRoll {
public:
    static constexpr int kFrameMs = 50;

    explicit DrumRoll(int durationMs = 350);
    ~DrumRoll();
    DrumRoll(const DrumRoll&) = delete;
    DrumRoll& operator=(const DrumRoll&) = delete;

    void setDuration(int ms) { duration_ = ms; }
    int duration() const { return duration_; }
    void setOnFrame(std::function<void()> f) { onFrame_ = std::move(f); }

    // Rolls from the value shown now; with no duration it jumps.
    void rollTo(double target);
    void jumpTo(double target);
    double target() const { return to_; }
    double shown() const;
    bool rolling() const { return rolling_; }

    // Called by the shared frame clock.
    void frame();

private:
    static qint64 nowMs();
    void stopRolling();

    bool rolling_ = false;
    std::function<void()> onFrame_;
    int duration_;
    double from_ = 0, to_ = 0;
    qint64 start_ = 0;
};

}  // namespace instruments::kit
