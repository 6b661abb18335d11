/*
 * Shows a joystick with four axes: a stick on a square plate for X and Y, a twist ring around it
 * for R, and a throttle strip beside it for Z. Each axis has integer limits and a position between
 * them. Positions are changed by property writes, centring methods, mouse drags, the wheel and a
 * JoystickDevice opened from the shared search paths. Every change passes through setPositions,
 * which holds each axis in its range, repaints, and raises JoyMove only when something moved. The
 * geometry is recomputed from the widget's size on each call to layout(), so painting and hit
 * tests always agree.
 */
#include "instruments/joystick_stick.h"

#include "instruments/joystick_device.h"
#include "instruments/kit/binding.h"
#include "instruments/kit/lamp.h"
#include "controls/joystick.h"
#include "instruments/kit/bezel.h"
#include "instruments/kit/geometry.h"
#include "instruments/kit/linear_scale.h"
#include "instruments/kit/pointers.h"
#include "instruments/kit/round_scale.h"
#include "platform/color.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace instruments {

using kvs::Variant;

namespace {
// The ring maps the R axis onto -150 to +150 degrees, measured clockwise from the top.
constexpr double kRingSweep = 150.0;  // degrees either side of the top
constexpr double kPi = 3.14159265358979323846;

// Colours pass through the property table as long integers in the kvs colour form.
Variant colorValue(const QColor& c) { return Variant::longInt(static_cast<int32_t>(kvs::fromQColor(c))); }
QColor colorOf(const Variant& v) { return kvs::toQColor(static_cast<kvs::Color>(v.toLong())); }
}  // namespace

// The table is built before device_ exists; the UseJoystick setter dereferences device_, so it
// must not run during construction.
JoystickStick::JoystickStick(QWidget* parent) : kvs::Instrument(parent) {
    back_ = kvs::toQColor(kvs::sys::ButtonFace);
    // Without tracking, move events arrive only while a button is held, which is all the drags
    // need.
    setMouseTracking(false);
    // paintEvent fills the whole rectangle with back_ first, so Qt need not erase behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    buildTable();
    device_ = new JoystickDevice(this);
    // The device's initial flag is dropped here: positions sent on opening are applied like any
    // other and may raise JoyMove.
    connect(device_, &JoystickDevice::axisMoved, this, [this](int n, int v, bool) { onDeviceAxis(n, v); });
    connect(device_, &JoystickDevice::buttonChanged, this,
            [this](int, bool pressed, bool initial) { onDeviceButton(pressed, initial); });
    // The held count is set to zero outright, whatever it had reached, so the knob's glow goes
    // out.
    connect(device_, &JoystickDevice::disconnected, this, [this] {
        buttonsDown_ = 0;
        update();
    });
    connectDevice();
}

JoystickStick::~JoystickStick() = default;

void JoystickStick::buildTable() {
    using controls::Joystick;
    using kvs::PropType;
    kit::Binder b(*this, [this] { update(); });
    // Rows are indexed by the loop and cast to Axis, so they must stay in the enum's order X, Y,
    // Z, R.
    struct AxisIds { const char *min, *max, *position; kvs::DispId minId, maxId, positionId; };
    static const AxisIds ids[4] = {
        {"XMin", "XMax", "XPosition", Joystick::XMinId, Joystick::XMaxId, Joystick::XPositionId},
        {"YMin", "YMax", "YPosition", Joystick::YMinId, Joystick::YMaxId, Joystick::YPositionId},
        {"ZMin", "ZMax", "ZPosition", Joystick::ZMinId, Joystick::ZMaxId, Joystick::ZPositionId},
        {"RMin", "RMax", "RPosition", Joystick::RMinId, Joystick::RMaxId, Joystick::RPositionId}};
    for (int i = 0; i < 4; ++i) {
        const Axis a = static_cast<Axis>(i);
        const AxisIds& n = ids[i];
        // X and Y go on the Stick page; Z and R go on the Throttle page.
        b.page(i < 2 ? "Stick" : "Throttle");
        // Limit writes go through setRange, which rounds them and pulls the position back inside
        // the new range.
        b.bind(n.min, PropType::Integer, [this, a] { return Variant(min_[a]); },
               [this, a](const Variant& v) { setRange(a, false, v); }, {.id = n.minId, .min = -32768, .max = 32767});
        b.bind(n.max, PropType::Integer, [this, a] { return Variant(max_[a]); },
               [this, a](const Variant& v) { setRange(a, true, v); }, {.id = n.maxId, .min = -32768, .max = 32767});
        // The position is a Number (double); setPosition clamps it into the axis's current limits.
        b.bind(n.position, PropType::Number, [this, a] { return Variant(pos_[a]); },
               [this, a](const Variant& v) { setPosition(a, v.toDouble()); },
               {.id = n.positionId, .min = -32768, .max = 32767});
    }
    b.page("Options");
    b.bind("BackColor", PropType::Color, [this] { return colorValue(back_); },
           [this](const Variant& v) { back_ = colorOf(v); update(); }, {.id = kvs::dispid::BackColor});
    b.bind("KnobColor", PropType::Color, [this] { return colorValue(knob_); },
           [this](const Variant& v) { knob_ = colorOf(v); update(); });
    // AutoCenter changes nothing on screen; it only matters when a stick drag ends.
    b.field("AutoCenter", autoCenter_, {.redraw = kit::Redraw::None});
    // Turning the device off closes it; turning it on reopens it only when no device is already
    // open.
    b.bind("UseJoystick", PropType::Boolean, [this] { return Variant(useDevice_); }, [this](const Variant& v) {
        useDevice_ = v.toBool();
        if (!useDevice_) device_->close();
        else if (!device_->isOpen()) connectDevice();
        update();
    });
    b.readOnly("Device", [this] { return Variant(hasDevice() ? devicePath() : QStringLiteral("(none)")); });

    b.method("Release", Joystick::ReleaseId, [this] { release(); });
    // The axis is 1-based (1 X, 2 Y, 3 Z, 4 R); a wrong argument count raises
    // InvalidProcedureCall.
    b.method("CenterAxis", Joystick::CenterAxisId, [this](const std::vector<Variant>& args) {
        if (args.size() != 1) kvs::raise(kvs::ErrorCode::InvalidProcedureCall, "CenterAxis takes one axis");
        centerAxis(args[0].toInteger());
        return Variant();
    });
    b.method("CenterAll", Joystick::CenterAllId, [this] { centerAll(); });
    b.method("ShowPropertyPages", Joystick::ShowPropertyPagesId, [this] { showPropertyPages(); });
}

// Min and max may be in either order; the allowed range is whatever lies between them.
double JoystickStick::clampTo(Axis a, double v) const {
    const double lo = std::min<double>(min_[a], max_[a]);
    const double hi = std::max<double>(min_[a], max_[a]);
    return std::clamp(v, lo, hi);
}

// 0 at min and 1 at max, even when min exceeds max. Example: min 100, max 0, position 25 gives
// (25-100)/-100 = 0.75. A zero span gives 0.5, the middle.
double JoystickStick::fraction(Axis a) const {
    const double span = max_[a] - min_[a];
    return span == 0 ? 0.5 : (pos_[a] - min_[a]) / span;
}

// The fraction is clamped first, so points beyond a track or travel end land at that end. Example:
// min -100, max 100, f 0.75 gives 50.
double JoystickStick::fromFraction(Axis a, double f) const {
    return min_[a] + std::clamp(f, 0.0, 1.0) * (max_[a] - min_[a]);
}

// The single path for position changes. Comparing the clamped array with pos_ keeps repeated or
// out-of-range writes from raising JoyMove when nothing moves.
void JoystickStick::setPositions(const std::array<double, 4>& next) {
    std::array<double, 4> clamped{};
    for (int i = 0; i < 4; ++i) clamped[i] = clampTo(static_cast<Axis>(i), next[i]);
    if (clamped == pos_) return;
    pos_ = clamped;
    update();
    raiseEvent(controls::Joystick::JoyMoveEvent);
}

void JoystickStick::setPosition(Axis a, double v) {
    // NaN is refused; infinities pass and are clamped to an end.
    if (std::isnan(v)) kvs::raise(kvs::ErrorCode::InvalidPropertyValue, "position is not a number");
    auto next = pos_;
    next[a] = v;
    setPositions(next);
}

void JoystickStick::setRange(Axis a, bool isMax, const Variant& v) {
    const double d = v.toDouble();
    // The bounds let rounding land within -32768..32767, and the negated test also refuses NaN.
    // Example: 32767.4 rounds to 32767, while 32767.5 is refused.
    if (!(d >= -32768.5 && d < 32767.5)) kvs::raise(kvs::ErrorCode::InvalidPropertyValue, "axis limit out of range");
    (isMax ? max_ : min_)[a] = kvs::roundToInteger(d);
    // Re-clamping raises JoyMove only if the new limit actually moved the position; the update
    // below repaints the new scale either way.
    setPositions(pos_);  // keeps the position inside the new range
    update();
}

void JoystickStick::centerAxis(int axis) {
    if (axis < 1 || axis > 4) kvs::raise(kvs::ErrorCode::InvalidPropertyValue, "CenterAxis: axis 1 to 4");
    // The 1-based argument becomes the 0-based Axis.
    const Axis a = static_cast<Axis>(axis - 1);
    setPosition(a, center(a));
}

void JoystickStick::centerAll() { setPositions({center(X), center(Y), center(Z), center(R)}); }

// Ends a stick drag and re-centres X and Y only; throttle and ring keep their positions.
void JoystickStick::release() {
    if (drag_ == Drag::Stick) drag_ = Drag::None;
    setPositions({center(X), center(Y), pos_[Z], pos_[R]});
}

bool JoystickStick::hasDevice() const { return device_ && device_->isOpen(); }
QString JoystickStick::devicePath() const { return device_ ? device_->path() : QString(); }

// Returns false without opening anything while UseJoystick is off; the repaint refreshes the
// device lamp.
bool JoystickStick::connectDevice() {
    if (!useDevice_) return false;
    const bool ok = device_->openFirst(JoystickDevice::searchPaths());
    update();
    return ok;
}

void JoystickStick::onDeviceAxis(int number, int value) {
    // Only device axes 0 to 3 drive the instrument; higher axes are ignored.
    if (number < 0 || number > 3) return;
    const Axis a = static_cast<Axis>(number);
    // Maps -32767..32767 onto 0..1; -32768 is clamped to -32767 first. Example: 16383 gives 49150
    // / 65534, about 0.75, which on a 0..100 axis is about 75.
    const double f = (std::clamp(value, -32767, 32767) + 32767) / 65534.0;
    setPosition(a, fromFraction(a, f));
}

void JoystickStick::onDeviceButton(bool pressed, bool initial) {
    // Buttons already down on opening are counted for the glow, but raise no event.
    if (initial) {  // the state on opening, not a press
        if (pressed) ++buttonsDown_;
        update();
        return;
    }
    // A release with nothing counted stays at zero instead of going negative.
    buttonsDown_ = std::max(0, buttonsDown_ + (pressed ? 1 : -1));
    update();
    raiseEvent(pressed ? controls::Joystick::JoyButtonDownEvent : controls::Joystick::JoyButtonUpEvent);
}

// ---- geometry

JoystickStick::Layout JoystickStick::layout() const {
    // A square plate sits at the left and a strip of the same height at the right. Example: 200 by
    // 150 gives stripW 22 and side min(170, 146) = 146, so ringR is 65.7, travel 40.9, and the
    // strip starts at x 176.
    Layout l;
    const double w = width(), h = height();
    const double stripW = std::max(14.0, w * 0.11);
    const double gap = 4;
    const double side = std::max(20.0, std::min(w - stripW - gap - 4, h - 4));
    l.plate = QRectF(2, (h - side) / 2, side, side);
    l.center = l.plate.center();
    l.ringR = side * 0.45;
    l.travel = side * 0.28;
    l.bootR = side * 0.2;
    l.knobR = side * 0.095;
    l.strip = QRectF(w - stripW - 2, l.plate.top(), stripW, side);
    const double handle = std::max(8.0, stripW * 0.7);
    // The track is inset by half the handle at each end, plus 14 px at the top for the Z label and
    // 4 at the bottom, so the handle stays within the strip. drawThrottle computes the same handle
    // height.
    l.track = l.strip.adjusted(0, 14 + handle / 2, 0, -(4 + handle / 2));
    return l;
}

QPointF JoystickStick::stickCenter() const { return layout().center; }
double JoystickStick::ringRadius() const { return layout().ringR; }
QRectF JoystickStick::throttleTrack() const { return layout().track; }

QPointF JoystickStick::knobCenter() const {
    const Layout l = layout();
    // Fraction 0 puts the knob travel left of or above the centre, fraction 1 right of or below
    // it; screen y grows downwards.
    return {l.center.x() + (fraction(X) * 2 - 1) * l.travel, l.center.y() + (fraction(Y) * 2 - 1) * l.travel};
}

// ---- mouse

void JoystickStick::dragTo(const QPointF& p) {
    const Layout l = layout();
    auto next = pos_;
    if (drag_ == Drag::Stick) {
        // Adding the grab offset keeps a knob grabbed off-centre from jumping under the pointer.
        const QPointF q = p + grabOffset_;
        // This inverts knobCenter: an offset of -travel gives fraction 0, and +travel gives 1.
        next[X] = fromFraction(X, ((q.x() - l.center.x()) / l.travel + 1) / 2);
        next[Y] = fromFraction(Y, ((q.y() - l.center.y()) / l.travel + 1) / 2);
    } else if (drag_ == Drag::Throttle) {
        // The track's top is fraction 0 (min), and its bottom is fraction 1.
        next[Z] = fromFraction(Z, (p.y() - l.track.top()) / l.track.height());
    } else if (drag_ == Drag::Ring) {
        // atan2(dx, -dy) measures clockwise from the top. Beyond ±150 degrees the ring stops at an
        // end. Example: a point level with the centre on the right gives 90 degrees, hence
        // fraction (0.6 + 1) / 2 = 0.8.
        const double deg = std::atan2(p.x() - l.center.x(), l.center.y() - p.y()) * 180.0 / kPi;
        next[R] = fromFraction(R, (std::clamp(deg, -kRingSweep, kRingSweep) / kRingSweep + 1) / 2);
    }
    setPositions(next);
}

void JoystickStick::mousePressEvent(QMouseEvent* e) {
    kvs::Instrument::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const Layout l = layout();
    const QPointF p = e->position();
    const double dist = std::hypot(p.x() - l.center.x(), p.y() - l.center.y());
    const QPointF knob = knobCenter();
    // A press starts with no offset; only a grab on the knob itself keeps one.
    grabOffset_ = {};
    // Hit tests go in priority order: the strip, then the knob (1.4 times its radius), then the
    // ring band, then anywhere on the plate. A plate press moves the knob under the pointer.
    if (l.strip.adjusted(-2, 0, 2, 0).contains(p)) {
        drag_ = Drag::Throttle;
    } else if (std::hypot(p.x() - knob.x(), p.y() - knob.y()) <= l.knobR * 1.4) {
        drag_ = Drag::Stick;
        grabOffset_ = knob - p;
    } else if (std::abs(dist - l.ringR) <= std::max(6.0, l.plate.width() * 0.05)) {
        drag_ = Drag::Ring;
    } else if (l.plate.contains(p)) {
        drag_ = Drag::Stick;
    } else {
        return;
    }
    // The press itself moves the chosen part, so a click without a drag still sets the position.
    dragTo(p);
}

void JoystickStick::mouseMoveEvent(QMouseEvent* e) {
    kvs::Instrument::mouseMoveEvent(e);
    if (drag_ != Drag::None && (e->buttons() & Qt::LeftButton)) dragTo(e->position());
}

void JoystickStick::mouseReleaseEvent(QMouseEvent* e) {
    // Read before drag_ is cleared, so auto-centring follows only a stick drag ended by the left
    // button.
    const bool wasStick = drag_ == Drag::Stick;
    if (e->button() == Qt::LeftButton) drag_ = Drag::None;
    kvs::Instrument::mouseReleaseEvent(e);
    if (wasStick && e->button() == Qt::LeftButton && autoCenter_) release();
}

void JoystickStick::wheelEvent(QWheelEvent* e) {
    const QPoint d = e->angleDelta();
    const int raw = d.y() != 0 ? d.y() : d.x();  // Shift may turn the wheel sideways
    if (raw == 0) return;
    // Shift turns the ring; otherwise the wheel moves the throttle.
    const Axis a = (e->modifiers() & Qt::ShiftModifier) ? R : Z;
    // A 120-unit notch moves a 24th of the span, at least 1. Example: a range of 0..1000 gives
    // about 41.7 per notch.
    const double step = std::max(1.0, std::abs(double(max_[a]) - double(min_[a])) / 24.0) * (raw / 120.0);
    // Wheel up pushes the throttle up (towards Min) and turns the ring clockwise.
    setPosition(a, pos_[a] + (a == Z ? -step : step) * (max_[a] >= min_[a] ? 1 : -1));
    // The event is accepted only when the wheel moved, so zero deltas pass on to the parent.
    e->accept();
}

// ---- drawing

void JoystickStick::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), back_);
    // One layout is computed per paint and shared by every part.
    const Layout l = layout();
    // Parts are drawn in order: the ring over the plate, the stick and knob over both, then the
    // strip.
    drawPlate(p, l);
    drawRing(p, l);
    drawStick(p, l);
    drawThrottle(p, l);
}

void JoystickStick::drawPlate(QPainter& p, const Layout& l) const {
    const QRectF r = l.plate.adjusted(0.5, 0.5, -0.5, -0.5);
    kit::drawPlate(p, r, r.width() * 0.1);
    const double s = std::max(2.0, r.width() * 0.028);
    const double in = r.width() * 0.075;
    // device lamp: green when a joystick is attached
    const QPointF lamp = r.bottomLeft() + QPointF(in * 2.2, -in);
    kit::LampStyle look;
    look.on = QColor(20, 140, 30);
    look.onHighlight = QColor(140, 255, 140);
    look.off = QColor(90, 90, 90);
    look.offHighlight = QColor(150, 150, 150);
    look.highlightReach = 1.6 / 1.1;
    look.highlightOffset = 0;
    look.glow = false;
    const double lampR = s * 1.1;
    kit::drawLamp(p, QRectF(lamp.x() - lampR, lamp.y() - lampR, 2 * lampR, 2 * lampR), look, hasDevice());
}

void JoystickStick::drawRing(QPainter& p, const Layout& l) const {
    const QPointF c = l.center;
    const double radius = l.ringR;
    // The bezel band is at least 4 px wide and scales with the plate.
    const double band = std::max(4.0, l.plate.width() * 0.05);
    // dark bezel
    QRadialGradient bezel(c, radius + band);
    bezel.setColorAt(0, QColor(60, 64, 72));
    // This stop sits where the band's inner edge falls within the gradient's radius.
    bezel.setColorAt((radius - band) / (radius + band), QColor(70, 75, 84));
    bezel.setColorAt(1, QColor(28, 30, 35));
    kit::drawBand(p, kit::ArcTrack{c, radius, 0, 360}, 0, 1, radius - band / 2, radius + band / 2, bezel);
    // sweep from the top to the twist
    const double angle = (fraction(R) * 2 - 1) * kRingSweep;
    // The arc runs from the top (angle 0) to the current twist, on either side.
    kit::drawArc(p, kit::ArcTrack{c, radius, 0, angle}, QColor(255, 150, 30, 220), std::max(2.0, band * 0.45));
    // ticks every 30 degrees, the one at the top longer, centred on the ring
    const kit::ArcTrack ticks{c, radius, -kRingSweep, 2 * kRingSweep};
    p.setPen(QPen(QColor(200, 205, 212), 1));
    for (const kit::Tick& t : kit::tickFractions(10, 1)) {
        const double len = t.index == 5 ? band * 0.9 : band * 0.5;
        p.drawLine(ticks.pointAt(t.fraction, radius - len / 2), ticks.pointAt(t.fraction, radius + len / 2));
    }
    // twist marker: a triangle pointing inwards
    static const QPolygonF triangle{QPointF(500, 0), QPointF(1000, 1000), QPointF(0, 1000)};
    // The marker's tip sits just inside the ring's centre line at the twist angle.
    const QPointF tip = kit::polar(c, radius - band * 0.6, angle);
    kit::drawPolygon(p, kit::placePointer(triangle, tip, QSizeF(band * 1.4, band * 1.5), QPointF(500, 0), angle + 180),
                     QColor(255, 170, 40), QColor(90, 40, 0));
}

void JoystickStick::drawStick(QPainter& p, const Layout& l) const {
    const QPointF c = l.center;
    const QPointF k = knobCenter();
    // The knob's displacement from the centre leans the boot's folds and aims the shaft.
    const QPointF off = k - c;
    // travel guide
    p.setPen(QPen(QColor(40, 44, 52, 70), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    const double t = l.travel;
    p.drawRect(QRectF(c.x() - t, c.y() - t, 2 * t, 2 * t));
    p.drawLine(QPointF(c.x() - t, c.y()), QPointF(c.x() + t, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - t), QPointF(c.x(), c.y() + t));
    // rubber boot with folds leaning towards the knob
    QRadialGradient boot(c + off * 0.15, l.bootR);
    boot.setColorAt(0, QColor(70, 72, 78));
    boot.setColorAt(0.8, QColor(30, 31, 35));
    boot.setColorAt(1, QColor(12, 12, 14));
    p.setPen(QPen(QColor(8, 8, 10), 1));
    p.setBrush(boot);
    p.drawEllipse(c, l.bootR, l.bootR);
    // Each of the three folds shrinks by 22% of the boot's radius and shifts a further 12% of the
    // displacement towards the knob.
    for (int i = 1; i <= 3; ++i) {
        const double f = 1.0 - i * 0.22;
        p.setPen(QPen(QColor(95, 98, 106, 160), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c + off * (0.12 * i), l.bootR * f, l.bootR * f);
    }
    // shadow of the knob on the plate
    const QPointF sh = k + QPointF(l.knobR * 0.45, l.knobR * 0.6);
    QRadialGradient shadow(sh, l.knobR * 1.4);
    shadow.setColorAt(0, QColor(0, 0, 0, 110));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(sh, l.knobR * 1.4, l.knobR * 1.4);
    const double len = std::hypot(off.x(), off.y());
    const double baseW = l.knobR * 0.55, tipW = l.knobR * 0.38;
    QRadialGradient collar(c - QPointF(baseW * 0.3, baseW * 0.3), baseW * 1.4);
    collar.setColorAt(0, QColor(150, 154, 162));
    collar.setColorAt(1, QColor(35, 37, 42));
    p.setPen(QPen(QColor(10, 10, 12), 0.8));
    p.setBrush(collar);
    p.drawEllipse(c, baseW * 1.05, baseW * 1.05);
    // shaft: tapered chrome from the boot to the knob
    if (len > 0.5) {
        const QPointF u = off / len;
        // n is perpendicular to the shaft and sets its width at the base and the tip.
        const QPointF n(-u.y(), u.x());
        QPolygonF shaft{c + n * baseW, k + n * tipW, k - n * tipW, c - n * baseW};
        QLinearGradient chrome(c + n * baseW, c - n * baseW);
        chrome.setColorAt(0, QColor(90, 95, 104));
        chrome.setColorAt(0.35, QColor(245, 247, 250));
        chrome.setColorAt(1, QColor(70, 74, 82));
        p.setPen(QPen(QColor(40, 42, 48), 0.8));
        p.setBrush(chrome);
        p.drawPolygon(shaft);
    }
    // glow while a joystick button is held
    if (buttonsDown_ > 0) {
        QRadialGradient glow(k, l.knobR * 2);
        glow.setColorAt(0.45, QColor(255, 230, 90, 200));
        glow.setColorAt(1, QColor(255, 230, 90, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(k, l.knobR * 2, l.knobR * 2);
    }
    // ball knob
    const double r = l.knobR;
    QRadialGradient ball(k - QPointF(r * 0.35, r * 0.4), r * 1.3);
    ball.setColorAt(0, knob_.lighter(190));
    ball.setColorAt(0.25, knob_.lighter(125));
    ball.setColorAt(0.75, knob_);
    ball.setColorAt(1, knob_.darker(230));
    p.setPen(QPen(knob_.darker(300), 0.9));
    p.setBrush(ball);
    p.drawEllipse(k, r, r);
    QRadialGradient highlight(k - QPointF(r * 0.4, r * 0.45), r * 0.45);
    highlight.setColorAt(0, QColor(255, 255, 255, 220));
    highlight.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(highlight);
    p.drawEllipse(k - QPointF(r * 0.4, r * 0.45), r * 0.45, r * 0.45);
}

void JoystickStick::drawThrottle(QPainter& p, const Layout& l) const {
    const QRectF s = l.strip.adjusted(0.5, 0.5, -0.5, -0.5);
    const double rad = s.width() * 0.3;
    QLinearGradient body(s.topLeft(), s.topRight());
    body.setColorAt(0, QColor(120, 128, 139));
    body.setColorAt(0.5, QColor(200, 206, 214));
    body.setColorAt(1, QColor(110, 117, 128));
    p.setPen(QPen(QColor(70, 76, 86), 1));
    p.setBrush(body);
    p.drawRoundedRect(s, rad, rad);
    // label
    QFont f = font();
    // The label grows with the strip but stays between 8 and 11 px.
    const int labelPx = std::clamp(static_cast<int>(s.width() * 0.55), 8, 11);
    f.setPixelSize(labelPx);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(40, 44, 52));
    p.drawText(QRectF(s.left(), s.top() + 1, s.width(), 13), Qt::AlignCenter, QStringLiteral("Z"));
    // slot with the fill below the handle
    const QRectF tr = l.track;
    const double slotW = std::max(3.0, s.width() * 0.28);
    const QRectF slot(s.center().x() - slotW / 2, tr.top(), slotW, tr.height());
    p.setPen(QPen(QColor(20, 22, 26), 1));
    p.setBrush(QColor(34, 37, 43));
    p.drawRoundedRect(slot, slotW / 2, slotW / 2);
    // The handle's centre follows fraction(Z), so min is at the top, as in dragTo.
    const double y = tr.top() + fraction(Z) * tr.height();
    QLinearGradient fill(0, tr.top(), 0, tr.bottom());
    fill.setColorAt(0, QColor(255, 120, 40));
    fill.setColorAt(1, QColor(60, 200, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The fill runs from the handle to the slot's bottom; the max keeps its height from going
    // negative with the handle at the bottom.
    p.drawRoundedRect(QRectF(slot.left() + 1, y, slot.width() - 2, std::max(0.0, slot.bottom() - 1 - y)), slotW / 3,
                      slotW / 3);
    // ticks down both edges
    kit::TickSpec ticks;
    ticks.majors = 2;
    ticks.minors = 4;
    ticks.majorLength = s.width() * 0.22;
    ticks.minorLength = s.width() * 0.12;
    ticks.majorWidth = ticks.minorWidth = 1;
    ticks.color = QColor(40, 44, 52, 170);
    kit::drawTicks(p, kit::LineTrack{QPointF(s.left() + 2, tr.top()), QPointF(s.left() + 2, tr.bottom())},
                   kit::Side::Right, ticks);
    kit::drawTicks(p, kit::LineTrack{QPointF(s.right() - 2, tr.top()), QPointF(s.right() - 2, tr.bottom())},
                   kit::Side::Left, ticks);
    // handle
    const double hh = std::max(8.0, s.width() * 0.7);
    const QRectF h(s.left() + 1.5, y - hh / 2, s.width() - 3, hh);
    QLinearGradient hg(h.topLeft(), h.bottomLeft());
    hg.setColorAt(0, QColor(90, 96, 108));
    hg.setColorAt(0.5, QColor(30, 33, 39));
    hg.setColorAt(1, QColor(12, 13, 16));
    p.setPen(QPen(QColor(0, 0, 0), 0.8));
    p.setBrush(hg);
    p.drawRoundedRect(h, 2, 2);
    p.setPen(QPen(QColor(180, 186, 196, 180), 1));
    // Three grip lines are spaced 22% of the handle's height apart around its centre.
    for (int i = -1; i <= 1; ++i) {
        const double gy = h.center().y() + i * hh * 0.22;
        p.drawLine(QPointF(h.left() + 3, gy), QPointF(h.right() - 3, gy));
    }
}

}  // namespace instruments
