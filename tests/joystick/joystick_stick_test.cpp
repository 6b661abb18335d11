/*
 * Tests JoystickStick, the drawn joystick instrument, through mouse, wheel, property and method
 * calls. It also tests the JoystickDevice reader, using a pipe that stands in for a Linux joystick
 * device node. StickTest empties the device search paths so a stick starts without a controller.
 * It builds a 169 x 177 stick and records the id of every event the stick raises. make() rebuilds
 * the stick after the search paths change, because the device is found when the stick is built.
 * Positions clamp to each axis's min..max, and every change raises event 3 (JoyMove). Device
 * records arrive as js_event structs from linux/joystick.h.
 */
#include "instruments/joystick_device.h"
#include "instruments/joystick_stick.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWheelEvent>

#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>

using instruments::JoystickDevice;
using instruments::JoystickStick;
using kvs::Variant;

namespace {

class StickTest : public ::testing::Test {
protected:
    void SetUp() override {
        JoystickDevice::setSearchPaths({});
        make();
    }
    void TearDown() override {
        delete stick;
        JoystickDevice::resetSearchPaths();
    }
    // Deletes any earlier stick first so a test can rebuild it. The event sink keeps only each
    // event's dispatch id, in order.
    void make() {
        delete stick;
        stick = new JoystickStick;
        stick->resize(169, 177);
        stick->setEventSink([this](kvs::DispId id, std::vector<Variant>&) { events.push_back(id); });
    }
    int count(kvs::DispId id) const { return static_cast<int>(std::count(events.begin(), events.end(), id)); }
    // held is the button state after the event, so NoButton on a move or release means no button
    // is down.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton,
               Qt::MouseButtons held = Qt::LeftButton) {
        QMouseEvent e(type, at, stick->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(stick, &e);
    }
    // Sends a wheel event at the stick centre with only a vertical angle delta; 120 is one notch.
    void wheel(int delta, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QPointF at = stick->stickCenter();
        QWheelEvent e(at, stick->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(stick, &e);
    }
    double x() const { return stick->position(JoystickStick::X); }
    double y() const { return stick->position(JoystickStick::Y); }
    double z() const { return stick->position(JoystickStick::Z); }
    double r() const { return stick->position(JoystickStick::R); }

    JoystickStick* stick = nullptr;
    std::vector<kvs::DispId> events;
};

}  // namespace

// 2, 11, 17 and 23 are the Max properties and 3, 12, 18 and 24 the Min ones, all read as Integer.
// 6, 9, 15 and 21 are positions, compared as doubles.
TEST_F(StickTest, StartsCentredOnRangesOfMinus60To60) {
    for (kvs::DispId id : {2, 11, 17, 23}) EXPECT_EQ(stick->getProperty(id), Variant(60)) << id;
    for (kvs::DispId id : {3, 12, 18, 24}) EXPECT_EQ(stick->getProperty(id), Variant(-60)) << id;
    for (kvs::DispId id : {6, 9, 15, 21}) EXPECT_EQ(stick->getProperty(id).toDouble(), 0.0) << id;
    EXPECT_FALSE(stick->hasDevice());
    EXPECT_EQ(stick->className(), "Joystick");
}

// Dragging far past the corner clamps X to 60 and Y to -60. Moving back to the centre raises
// exactly one more JoyMove, and after release the knob stays where it was let go.
TEST_F(StickTest, DraggingTheKnobMovesXAndYWithinTheRanges) {
    const QPointF c = stick->knobCenter();
    mouse(QEvent::MouseButtonPress, c);
    EXPECT_EQ(count(kvs::dispid::MouseDown), 1);
    mouse(QEvent::MouseMove, c + QPointF(500, -500), Qt::NoButton);  // far past the corner
    EXPECT_DOUBLE_EQ(x(), 60);
    EXPECT_DOUBLE_EQ(y(), -60);  // up is the minimum, as on the scroll bars
    EXPECT_GE(count(3), 1);
    const int moves = count(3);
    mouse(QEvent::MouseMove, stick->stickCenter(), Qt::NoButton);
    EXPECT_NEAR(x(), 0, 1e-9);
    EXPECT_NEAR(y(), 0, 1e-9);
    EXPECT_EQ(count(3), moves + 1);
    mouse(QEvent::MouseMove, stick->stickCenter() + QPointF(10, 5), Qt::NoButton);
    mouse(QEvent::MouseButtonRelease, stick->stickCenter() + QPointF(10, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(count(kvs::dispid::MouseUp), 1);
    EXPECT_GT(x(), 0);  // stays where it was let go
    EXPECT_GT(y(), 0);
    EXPECT_EQ(stick->knobCenter(), stick->stickCenter() + QPointF(10, 5));
}

TEST_F(StickTest, AutoCenterSpringsBackWhenLetGo) {
    stick->properties().byName("AutoCenter")->set(Variant(true));
    const QPointF c = stick->knobCenter();
    mouse(QEvent::MouseButtonPress, c);
    mouse(QEvent::MouseMove, c + QPointF(20, 0), Qt::NoButton);
    EXPECT_GT(x(), 0);
    mouse(QEvent::MouseButtonRelease, c + QPointF(20, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(x(), 0);
}

// Pressing the top of the throttle track gives Z = -60, and dragging below the track gives 60. A
// +120 notch lowers Z by 5 to 55. Shift moves the wheel to R, so -120 gives R = -5 and leaves X at
// 0.
TEST_F(StickTest, ThrottleStripAndWheelMoveZAndShiftWheelMovesR) {
    const QRectF track = stick->throttleTrack();
    mouse(QEvent::MouseButtonPress, QPointF(track.center().x(), track.top()));
    EXPECT_DOUBLE_EQ(z(), -60);
    mouse(QEvent::MouseMove, QPointF(track.center().x(), track.bottom() + 50), Qt::NoButton);
    EXPECT_DOUBLE_EQ(z(), 60);
    mouse(QEvent::MouseButtonRelease, QPointF(track.center().x(), track.bottom()), Qt::LeftButton, Qt::NoButton);
    wheel(120);
    EXPECT_DOUBLE_EQ(z(), 55);
    wheel(-120, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(r(), -5);
    EXPECT_DOUBLE_EQ(x(), 0);
}

// The ring maps angle to R with 0 at the top. A quarter turn clockwise gives 60 * 90 / 150 = 36,
// so 150 degrees reaches the range end.
TEST_F(StickTest, DraggingTheRingTwistsR) {
    const QPointF c = stick->stickCenter();
    const double rr = stick->ringRadius();
    mouse(QEvent::MouseButtonPress, c + QPointF(0, -rr));  // top of the ring: the centre of R
    EXPECT_NEAR(r(), 0, 1e-9);
    mouse(QEvent::MouseMove, c + QPointF(rr, 0), Qt::NoButton);  // a quarter turn clockwise
    EXPECT_NEAR(r(), 60 * 90.0 / 150.0, 1e-9);
    EXPECT_DOUBLE_EQ(x(), 0);
}

// 25.0 after 25 counts as no change, so no second JoyMove is raised. 500 clamps to 60, 2.5 is kept
// as given, and XMax 40000 throws RuntimeError.
TEST_F(StickTest, WritesMoveTheStickAndRaiseJoyMoveOnlyOnChange) {
    stick->putProperty(6, Variant(25));
    EXPECT_DOUBLE_EQ(x(), 25);
    EXPECT_EQ(count(3), 1);
    stick->putProperty(6, Variant(25.0));
    EXPECT_EQ(count(3), 1);
    stick->putProperty(9, Variant(500));  // beyond the range: the nearest end
    EXPECT_DOUBLE_EQ(y(), 60);
    stick->putProperty(15, Variant(2.5));
    EXPECT_EQ(stick->getProperty(15), Variant(2.5));
    EXPECT_THROW(stick->putProperty(2, Variant(40000)), kvs::RuntimeError);
}

// 54 centres the axis numbered by its argument (3 is Z, 4 is R), and 53 centres X and Y. The three
// changes give three JoyMoves. Axis 5 fails with error 380, and method 57 throws.
TEST_F(StickTest, MethodsCentreTheirAxes) {
    for (kvs::DispId id : {6, 9, 15, 21}) stick->putProperty(id, Variant(30));
    events.clear();
    stick->callMethod(54, {Variant(3)});
    EXPECT_DOUBLE_EQ(z(), 0);
    EXPECT_DOUBLE_EQ(x(), 30);
    stick->callMethod(53);  // Release: X and Y spring back
    EXPECT_DOUBLE_EQ(x(), 0);
    EXPECT_DOUBLE_EQ(y(), 0);
    EXPECT_DOUBLE_EQ(r(), 30);
    stick->callMethod(54, {Variant(4)});
    EXPECT_DOUBLE_EQ(r(), 0);
    EXPECT_EQ(count(3), 3);
    stick->callMethod(55);  // nothing left to move
    EXPECT_EQ(count(3), 3);
    try {
        stick->callMethod(54, {Variant(5)});
        FAIL() << "axis 5 accepted";
    } catch (const kvs::RuntimeError& e) {
        EXPECT_EQ(e.number(), 380);
    }
    EXPECT_THROW(stick->callMethod(57), kvs::RuntimeError);
}

// Lowering XMax to 40 pulls X down from 50. With XMin then 0, the centre is (40 + 0) / 2 = 20,
// where CenterAxis(1) moves X.
TEST_F(StickTest, CentreFollowsChangedRangesAndPositionsStayInside) {
    stick->putProperty(6, Variant(50));
    stick->putProperty(2, Variant(40));  // XMax below the position
    EXPECT_DOUBLE_EQ(x(), 40);
    stick->putProperty(3, Variant(0));
    stick->callMethod(54, {Variant(1)});
    EXPECT_DOUBLE_EQ(x(), 20);
}

// ---- a game controller fed through a pipe

namespace {

// Its read end is opened through /proc/self/fd as the device. send writes one js_event to the
// write end. closeWriter gives the reader end of file, which the stick treats as an unplugged
// device.
class FakeDevice {
public:
    FakeDevice() {
        if (::pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
    }
    ~FakeDevice() {
        closeWriter();
        if (fds_[0] >= 0) ::close(fds_[0]);
    }
    QString path() const { return QStringLiteral("/proc/self/fd/%1").arg(fds_[0]); }
    void send(uint8_t type, uint8_t number, int16_t value) {
        js_event e{};
        e.time = 0;
        e.type = type;
        e.number = number;
        e.value = value;
        ASSERT_EQ(::write(fds_[1], &e, sizeof e), static_cast<ssize_t>(sizeof e));
    }
    void closeWriter() {
        if (fds_[1] >= 0) ::close(fds_[1]);
        fds_[1] = -1;
    }

private:
    int fds_[2];
};

// Lets the socket notifier deliver until `done` holds (at most two seconds).
template <class F> bool deliverUntil(F done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace

// The missing first path is skipped. INIT records describe the state at opening and raise nothing.
// 32767 gives X = 60, -32768 gives Y = -60, 16383 gives Z of about 30, and axis 5 is ignored.
// Button 0 with value 1 raises event 1, and value 0 raises event 2.
TEST_F(StickTest, AJoystickMovesTheAxesAndRaisesButtonEvents) {
    FakeDevice dev;
    JoystickDevice::setSearchPaths({"/nonexistent/js0", dev.path()});
    make();
    ASSERT_TRUE(stick->hasDevice());
    EXPECT_EQ(stick->devicePath(), dev.path());
    dev.send(JS_EVENT_BUTTON | JS_EVENT_INIT, 0, 0);  // the state on opening: no event
    dev.send(JS_EVENT_AXIS | JS_EVENT_INIT, 0, 0);
    dev.send(JS_EVENT_AXIS, 0, 32767);
    dev.send(JS_EVENT_AXIS, 1, -32768);
    dev.send(JS_EVENT_AXIS, 2, 16383);
    dev.send(JS_EVENT_AXIS, 5, 1000);  // a fifth axis is not ours
    ASSERT_TRUE(deliverUntil([&] { return z() != 0; }));
    EXPECT_DOUBLE_EQ(x(), 60);
    EXPECT_DOUBLE_EQ(y(), -60);
    EXPECT_NEAR(z(), 30, 0.01);
    EXPECT_DOUBLE_EQ(r(), 0);
    EXPECT_EQ(count(3), 3);
    EXPECT_EQ(count(1), 0);
    dev.send(JS_EVENT_BUTTON, 0, 1);
    ASSERT_TRUE(deliverUntil([&] { return count(1) == 1; }));
    EXPECT_EQ(count(2), 0);
    dev.send(JS_EVENT_BUTTON, 0, 0);
    ASSERT_TRUE(deliverUntil([&] { return count(2) == 1; }));
    EXPECT_EQ(count(1), 1);
}

// After the device closes, a position write moves the stick as it does with no device.
TEST_F(StickTest, AnUnpluggedJoystickLeavesTheMouse) {
    FakeDevice dev;
    JoystickDevice::setSearchPaths({dev.path()});
    make();
    ASSERT_TRUE(stick->hasDevice());
    dev.closeWriter();
    ASSERT_TRUE(deliverUntil([&] { return !stick->hasDevice(); }));
    stick->putProperty(6, Variant(10));
    EXPECT_DOUBLE_EQ(x(), 10);
}

// A button still held when the device closes gets a matching button-up event.
TEST_F(StickTest, AnUnpluggedJoystickReleasesAHeldButton) {
    FakeDevice dev;
    JoystickDevice::setSearchPaths({dev.path()});
    make();
    ASSERT_TRUE(stick->hasDevice());
    dev.send(JS_EVENT_BUTTON, 3, 1);
    ASSERT_TRUE(deliverUntil([&] { return count(1) == 1; }));
    dev.closeWriter();
    ASSERT_TRUE(deliverUntil([&] { return !stick->hasDevice(); }));
    EXPECT_EQ(count(2), 1);  // JoyButtonUp
}

// A device that sends faster than we read: each wake-up reads a bounded amount
// and passes on only the latest position of each axis.
TEST(JoystickDeviceReader, AFloodIsReadInBoundedStepsWithTheLatestPositionPerAxis) {
    FakeDevice dev;
    JoystickDevice device;
    ASSERT_TRUE(device.open(dev.path()));
    std::vector<std::pair<int, int>> moves;
    QObject::connect(&device, &JoystickDevice::axisMoved, [&](int n, int v, bool) { moves.emplace_back(n, v); });
    std::vector<int> buttons;
    QObject::connect(&device, &JoystickDevice::buttonChanged, [&](int n, bool, bool) { buttons.push_back(n); });
    // Axes 0 and 1 alternate with values 1 to 4000, so the last two positions are 3999 and 4000 in
    // some axis order. The button record is sent last, so its arrival shows the whole flood was
    // read.
    const int records = 4000;  // 32000 bytes, within the pipe's buffer
    for (int i = 1; i <= records; ++i) dev.send(JS_EVENT_AXIS, i % 2, static_cast<int16_t>(i));
    dev.send(JS_EVENT_BUTTON, 7, 1);
    // One wake-up: at most two positions (one per axis), most of the flood still waiting.
    QCoreApplication::processEvents();
    EXPECT_LE(moves.size(), 2u);
    EXPECT_TRUE(buttons.empty());
    ASSERT_TRUE(deliverUntil([&] { return !buttons.empty(); }));
    EXPECT_LT(moves.size(), 200u) << "positions are coalesced, not passed on one by one";
    ASSERT_GE(moves.size(), 2u);
    // The last positions passed on are the last ones sent.
    const auto last = moves.back(), before = moves[moves.size() - 2];
    EXPECT_EQ(std::max(last.second, before.second), records);
    EXPECT_EQ(std::min(last.second, before.second), records - 1);
    EXPECT_EQ(buttons, std::vector<int>{7});
}

// With two missing paths there is no device: Device reads '(none)' and no event is raised.
TEST_F(StickTest, WithoutAJoystickNothingIsSaid) {
    JoystickDevice::setSearchPaths({"/nonexistent/js0", "/nonexistent/js1"});
    make();
    EXPECT_FALSE(stick->hasDevice());
    EXPECT_EQ(stick->properties().byName("Device")->get(), Variant("(none)"));
    EXPECT_TRUE(events.empty());
}
