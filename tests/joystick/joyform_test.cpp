/*
 * Tests the joystick demo page, joyform, with its `joy` instrument either real or replaced by the
 * recording double from JoystickTest. Loading reads each axis's Max and then Min into its vertical
 * scroll bar. A JoyMove event reads the four positions, shows each position rounded down in the
 * Text1 readouts, and sets the scroll bars rounded half to even and clamped to their range. Only
 * thumb drags write positions back to the stick. The tests also cover the event readouts, the
 * centring buttons, menus that launch the help viewer as a separate program, Exit, and the page's
 * layout inside an MDI frame compared with its own main window.
 */
#include "joystick_fixture.h"

#include "joystick/about.h"
#include "joystick/joyform.h"
#include "platform/mdi_form.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>

using joystick::joyform;
using joystick::testing::JoystickTest;
using kvs::testing::processEvents;
using kvs::Variant;
using J = controls::Joystick;

namespace {

// Index i in this array and in kPositionIds is the same axis: X, Y, Z and R feed VScroll1 to
// VScroll4 and Text1(i).
const char* const kBars[4] = {"VScroll1", "VScroll2", "VScroll3", "VScroll4"};
const kvs::DispId kPositionIds[4] = {J::XPositionId, J::YPositionId, J::ZPositionId, J::RPositionId};

class JoyformTest : public JoystickTest {
protected:
    joyform& page() { return kvs::form<joyform>(); }
    kvs::RecordingInstrument& joy() { return recorder(page(), "joy"); }
    kvs::ScrollBar& bar(int i) { return page().scrollBar(kBars[i]); }
    QString text1(int i) { return page().textBox("Text1", i).text(); }
    // Keeps only the Put calls made on `joy`, in call order, as text; reads and method calls are
    // dropped.
    std::vector<QString> puts() {
        std::vector<QString> out;
        for (const auto& c : joy().calls())
            if (c.kind == kvs::DispatchCall::Put) out.push_back(c.text());
        return out;
    }
};

// A frame as KVSdemo has one: the page becomes a borderless page of it.
class TestFrame : public kvs::MdiForm {
public:
    TestFrame() : MdiForm("MainMDI") {}
    // Only the caption and a 12000 x 8000 twip client are set. That client is larger than either
    // page size checked below.
    kvs::FormDef design() override {
        kvs::FormDef f;
        f.caption = "KVSdemo";
        f.clientWidth = 12000;
        f.clientHeight = 8000;
        return f;
    }
};

}  // namespace

// The Label1 rows start at 600 twips and are 480 twips apart. Each label's pixel top must equal
// its Text1 readout's, so the two sit on one line.
TEST_F(JoyformTest, AxisLabelsStandOnTheRowsOfTheirReadouts) {
    page().load();
    const double rowTop[4] = {600, 1080, 1560, 2040};
    for (int i = 0; i < 4; ++i) {
        kvs::Label& l = page().label(QStringLiteral("Label1"), i);
        EXPECT_DOUBLE_EQ(l.left(), 2040) << i;
        EXPECT_DOUBLE_EQ(l.top(), rowTop[i]) << i;
        EXPECT_EQ(l.widget()->y(), page().textBox(QStringLiteral("Text1"), i).widget()->y()) << i;
    }
}

// Without the double, the real control supplies the -60..60 ranges, the thumbs start at 0 and
// every readout starts empty.
TEST_F(JoyformTest, LoadTakesTheScrollRangesFromTheRealControl) {
    joyform& p = page();
    p.load();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kBars[i]);
        EXPECT_EQ(bar(i).min(), -60);  // thumb at the top
        EXPECT_EQ(bar(i).max(), 60);
        EXPECT_EQ(bar(i).value(), 0);
        EXPECT_TRUE(bar(i).bar()->orientation() == Qt::Vertical);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.textBox("Text1", i).text(), "");
    EXPECT_EQ(p.textBox("Text2").text(), "");
    EXPECT_TRUE(fatalErrors.empty());
}

// The expected list holds gets only: each axis is read Max before Min, and no put means load
// writes nothing back to the stick.
TEST_F(JoyformTest, LoadReadsMaxThenMinPerAxisAndWritesNothing) {
    useRecordingJoystick();
    page().load();
    EXPECT_EQ(joy().callTexts(), (std::vector<QString>{"get XMax -> Integer(60)", "get XMin -> Integer(-60)", "get YMax -> Integer(60)",
                                                       "get YMin -> Integer(-60)", "get ZMax -> Integer(60)", "get ZMin -> Integer(-60)",
                                                       "get RMax -> Integer(60)", "get RMin -> Integer(-60)"}));
}

// A double whose ranges, after its settings, need rounding.
class HalfwayRangesJoystick : public joystick::testing::RecordingJoystick {
public:
    // Presets after the base class so these values replace the ranges taken from the saved
    // settings.
    void applySettings(const kvs::PropertyBag& bag) override {
        RecordingJoystick::applySettings(bag);
        preset(J::XMaxId, Variant(40.50000001));  // 40.5 in single precision: halves to even
        preset(J::XMinId, Variant(-41.5));
        preset(J::YMaxId, Variant(2.5));
        preset(J::YMinId, Variant(-3.49999999));  // -3.5 in single precision
    }
};

// Ranges are rounded half to even: 40.5 gives 40, -41.5 gives -42, 2.5 gives 2 and -3.5 gives -4.
// Single precision turns the stored 40.50000001 and -3.49999999 into those halves.
TEST_F(JoyformTest, LoadRoundsRangesTakenInSinglePrecision) {
    // Returns the halfway double only for the joystick contract and nullptr for any other
    // contract.
    kvs::setInstrumentOverride([](const kvs::InstrumentContract& c) -> kvs::Instrument* {
        return &c == &controls::Joystick::contract() ? new HalfwayRangesJoystick : nullptr;
    });
    page().load();
    EXPECT_EQ(bar(0).max(), 40);
    EXPECT_EQ(bar(0).min(), -42);
    EXPECT_EQ(bar(1).max(), 2);
    EXPECT_EQ(bar(1).min(), -4);
    // Untouched axes keep the design ranges.
    EXPECT_EQ(bar(2).max(), 60);
    EXPECT_EQ(bar(2).min(), -60);
}

// position is written to all four axes. shown is the expected Text1 text, the position rounded
// down. scrollValue is the position rounded half to even and clamped to the bar.
struct MoveCase {
    double position;
    const char* shown;
    int scrollValue;
};

class JoyMoveTest : public JoyformTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(JoyMoveTest, ShowsTheWholePartAndRoundsTheScrollValueToEven) {
    const MoveCase c = GetParam();
    useRecordingJoystick();
    page().load();
    // One position on every axis lets one case check all four readouts. clearCalls then keeps only
    // the reads the event itself makes.
    for (kvs::DispId id : kPositionIds) joy().preset(id, Variant(c.position));
    joy().clearCalls();
    joy().fire(J::JoyMoveEvent);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kBars[i]);
        EXPECT_EQ(text1(i), c.shown);
        EXPECT_EQ(bar(i).value(), c.scrollValue);
    }
    EXPECT_EQ(page().textBox("Text2").text(), "Joystick Move");
    // positions read twice, in axis order, and nothing written back to the stick
    std::vector<QString> ids;
    for (const auto& call : joy().calls()) ids.push_back(QString::number(call.id) + (call.kind == kvs::DispatchCall::Get ? "r" : "w"));
    // 6, 9, 15 and 21 are the ids in kPositionIds. The list must hold reads only: X through R,
    // then X through R again.
    EXPECT_EQ(ids, (std::vector<QString>{"6r", "9r", "15r", "21r", "6r", "9r", "15r", "21r"}));
    EXPECT_TRUE(fatalErrors.empty());
}

// Worked cases: 2.5 shows '2' and scrolls to 2, while 3.5 shows '3' but scrolls to 4. -0.5 shows
// '-1' yet scrolls to 0, and 59.75 shows '59' but scrolls to 60.
INSTANTIATE_TEST_SUITE_P(Positions, JoyMoveTest,
                         ::testing::Values(MoveCase{2.5, "2", 2}, MoveCase{3.5, "3", 4}, MoveCase{-0.5, "-1", 0},
                                           MoveCase{-60, "-60", -60}, MoveCase{59.75, "59", 60}, MoveCase{0, "0", 0}));

TEST_F(JoyformTest, EachAxisGoesToItsOwnReadoutAndScrollBar) {
    useRecordingJoystick();
    page().load();
    // A different value on each axis catches crossed wiring. -2.5 shows '-3' (rounded down) but
    // scrolls to -2 (half to even).
    const double values[4] = {1.5, -2.5, 10.25, -60};
    for (int i = 0; i < 4; ++i) joy().preset(kPositionIds[i], Variant(values[i]));
    joy().fire(J::JoyMoveEvent);
    EXPECT_EQ(text1(0), "1");
    EXPECT_EQ(text1(1), "-3");
    EXPECT_EQ(text1(2), "10");
    EXPECT_EQ(text1(3), "-60");
    EXPECT_EQ(bar(0).value(), 2);
    EXPECT_EQ(bar(1).value(), -2);
    EXPECT_EQ(bar(2).value(), 10);
    EXPECT_EQ(bar(3).value(), -60);
}

// 200 and -1e6 lie outside the -60..60 bars. The readout shows the whole value, while each thumb
// is clamped to the nearer end without a fatal error.
TEST_F(JoyformTest, APositionBeyondTheScrollRangePinsTheThumbAtTheEnd) {
    useRecordingJoystick();
    page().load();
    joy().preset(J::XPositionId, Variant(200.0));  // ranges widened on the property pages
    joy().preset(J::YPositionId, Variant(-1e6));
    joy().fire(J::JoyMoveEvent);
    EXPECT_EQ(text1(0), "200");
    EXPECT_EQ(bar(0).value(), 60);
    EXPECT_EQ(bar(1).value(), -60);
    EXPECT_TRUE(fatalErrors.empty());
}

// While the slider is down, each new slider position puts the axis's member name with an Integer
// value. -60 then -59 gives two puts in that order.
TEST_F(JoyformTest, DraggingAThumbWritesItsAxisAsInteger) {
    useRecordingJoystick();
    page().load();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kBars[i]);
        joy().clearCalls();
        QScrollBar* b = bar(i).bar();
        b->setSliderDown(true);
        b->setSliderPosition(-60);
        b->setSliderPosition(-59);
        b->setSliderDown(false);
        EXPECT_EQ(puts(), (std::vector<QString>{QString("put %1 Integer(-60)").arg(J::contract().memberName(kPositionIds[i])),
                                                QString("put %1 Integer(-59)").arg(J::contract().memberName(kPositionIds[i]))}));
    }
}

// The drag writes -60 to X, and the next JoyMove reads -60 back, so the readout and the thumb
// agree.
TEST_F(JoyformTest, AfterAThumbDragTheNextMoveShowsTheNewPosition) {
    useRecordingJoystick();
    page().load();
    QScrollBar* b = bar(0).bar();
    b->setSliderDown(true);
    b->setSliderPosition(-60);
    b->setSliderDown(false);
    joy().fire(J::JoyMoveEvent);
    EXPECT_EQ(text1(0), "-60");
    EXPECT_EQ(page().textBox("Text2").text(), "Joystick Move");
    EXPECT_EQ(bar(0).value(), -60);
}

// A page step moves bar 0 from 0 to 10 and a single step moves bar 1 to -1. Neither of these, nor
// setValue, writes to the stick.
TEST_F(JoyformTest, TrackClicksArrowsAndCodeMoveTheScrollBarAlone) {
    useRecordingJoystick();
    page().load();
    joy().clearCalls();
    bar(0).bar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar(1).bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    bar(2).setValue(17);
    EXPECT_EQ(bar(0).value(), 10);
    EXPECT_EQ(bar(1).value(), -1);
    EXPECT_TRUE(puts().empty());
    // the next stick move puts the scroll bar back at the stick
    joy().fire(J::JoyMoveEvent);
    EXPECT_EQ(bar(0).value(), 0);
    EXPECT_EQ(bar(2).value(), 0);
}

// Text3 keeps the last joystick button event and Text4 the last mouse event. Text2 stays empty
// because only JoyMove fills it.
TEST_F(JoyformTest, EventReadoutsKeepTheLastEventOfTheirKind) {
    useRecordingJoystick();
    page().load();
    auto& p = page();
    joy().fire(J::JoyButtonDownEvent);
    EXPECT_EQ(p.textBox("Text3").text(), "Joystick Button Down");
    joy().fire(kvs::dispid::MouseDown, {Variant(1), Variant(0), Variant(30.0f), Variant(45.0f)});
    EXPECT_EQ(p.textBox("Text4").text(), "Mouse Down");
    EXPECT_EQ(p.textBox("Text3").text(), "Joystick Button Down");  // held until released
    joy().fire(kvs::dispid::MouseUp, {Variant(1), Variant(0), Variant(30.0f), Variant(45.0f)});
    EXPECT_EQ(p.textBox("Text4").text(), "Mouse Up");
    joy().fire(J::JoyButtonUpEvent);
    EXPECT_EQ(p.textBox("Text3").text(), "Joystick Button Up");
    EXPECT_EQ(p.textBox("Text2").text(), "");
}

TEST_F(JoyformTest, ButtonsCallTheirMethods) {
    useRecordingJoystick();
    page().load();
    // Each button's caption, with its & access key, and the single call it makes. CenterAxis takes
    // 1 for X, 2 for Y and 3 for Z.
    const struct {
        const char* button;
        const char* caption;
        const char* call;
    } cases[] = {{"Command1", "Center &All", "call CenterAll"},     {"Command2", "Center &X", "call CenterAxis Integer(1)"},
                 {"Command3", "Center &Y", "call CenterAxis Integer(2)"}, {"Command4", "Center &Z", "call CenterAxis Integer(3)"},
                 {"Command5", "&Release", "call Release"},       {"Command6", "&Show Property Page", "call ShowPropertyPages"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        joy().clearCalls();
        EXPECT_EQ(page().button(c.button).caption(), c.caption);
        page().button(c.button).click();
        EXPECT_EQ(joy().callTexts(), (std::vector<QString>{c.call}));
    }
}

// With the real control, writing a position raises JoyMove itself. Command4 centres only Z, and
// Command1 centres X and R as well, each seen through the readouts.
TEST_F(JoyformTest, ButtonsMoveTheRealStick) {
    auto& p = page();
    controls::Joystick stick(p.instrument("joy"));
    stick.setXPosition(Variant(20));
    stick.setZPosition(Variant(-30));
    stick.setRPosition(Variant(45));
    EXPECT_EQ(text1(0), "20");  // writing a position raises JoyMove
    p.button("Command4").click();
    EXPECT_EQ(text1(2), "0");
    EXPECT_EQ(text1(0), "20");
    p.button("Command1").click();
    EXPECT_EQ(text1(0), "0");
    EXPECT_EQ(text1(3), "0");
    EXPECT_EQ(bar(3).value(), 0);
    EXPECT_TRUE(fatalErrors.empty());
}

// On its own, the page sits in a main window with three menu bar entries: Order and Exit are plain
// actions and Help is a two-item submenu. The client is 6375 x 6090 twips converted to pixels.
TEST_F(JoyformTest, TheProgramHasItsMenusInOrder) {
    auto* main = qobject_cast<QMainWindow*>(page().window());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), "Korvane Software, Inc. -  Joystick ActiveX Demo");
    const auto bar = main->menuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0]->text(), "&Order");
    EXPECT_EQ(bar[0]->menu(), nullptr);
    EXPECT_EQ(bar[1]->text(), "&Help");
    ASSERT_NE(bar[1]->menu(), nullptr);
    const auto help = bar[1]->menu()->actions();
    ASSERT_EQ(help.size(), 2);
    EXPECT_EQ(help[0]->text(), "About Joystick ActiveX Control");
    EXPECT_EQ(help[1]->text(), "Joystick ActiveX Control Help");
    EXPECT_EQ(bar[2]->text(), "&Exit");
    EXPECT_EQ(bar[2]->menu(), nullptr);
    EXPECT_EQ(page().client()->width(), kvs::twipsToPixels(6375));
    EXPECT_EQ(page().client()->height(), kvs::twipsToPixels(6090));
    EXPECT_FALSE(main->windowIcon().isNull());
}

// The Help entries launch the external viewer with the help file name as the only argument. The
// fixture's starts list holds each launch, and no message is shown.
TEST_F(JoyformTest, HelpMenusStartTheHelpViewerWithTheirFile) {
    page().menu("menu_order").trigger();
    page().menu("menu_joystickhelp").trigger();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_TRUE(starts[0].program.endsWith("/kvs-winhelp"));
    EXPECT_EQ(starts[0].arguments, QStringList{"Buying.hlp"});
    EXPECT_TRUE(starts[1].program.endsWith("/kvs-winhelp"));
    EXPECT_EQ(starts[1].arguments, QStringList{"stickpad.hlp"});
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(page().isVisible() || page().isLoaded());
}

TEST_F(JoyformTest, AViewerThatCannotStartIsReportedAndTheProgramGoesOn) {
    page().load();
    // Every program start now fails with FileNotFound. The page must show exactly one message
    // naming the command and stay loaded.
    kvs::recordProgramStarts([](const kvs::ProgramStart& s) { kvs::raise(kvs::ErrorCode::FileNotFound, s.program); });
    page().menu("menu_joystickhelp").trigger();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].prompt.contains("help viewer could not be started"));
    EXPECT_TRUE(messages()[0].prompt.contains("winhelp.exe stickpad.hlp"));
    EXPECT_TRUE(fatalErrors.empty());
    EXPECT_TRUE(page().isLoaded());
}

// Exit, triggered inside the event loop, must end the loop with code 0 even while the About window
// is open. Otherwise the 3-second timer returns 99 and the test fails instead of blocking.
TEST_F(JoyformTest, ExitEndsTheProgramAtOnceWithWindowsOpen) {
    page().show();
    kvs::form<joystick::About>().show();
    bool reached = false;
    QTimer::singleShot(0, [&] {
        reached = true;
        page().menu("menu_exit").trigger();
    });
    QTimer::singleShot(3000, [] { QCoreApplication::exit(99); });  // a hang ends the loop too
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(reached);
}

// With a frame set as the MDI frame before load, the page loads as an MDI page. It has no main
// window and no menus, a 7260 x 6870 twip client, and `joy` and the three frames moved. Controls
// inside a frame keep their offsets.
TEST_F(JoyformTest, InKvsDemoThePageHasNoMenusAndMovesItsControls) {
    TestFrame& frame = kvs::form<TestFrame>();
    frame.load();
    kvs::Program::current().setMdiFrame(&frame);
    joyform& p = page();
    p.load();
    EXPECT_TRUE(p.isMdiPage());
    EXPECT_EQ(qobject_cast<QMainWindow*>(p.window()), nullptr);
    EXPECT_FALSE(p.window()->isWindow());
    for (const char* m : {"menu_order", "menu_help", "menu_about", "menu_joystickhelp", "menu_exit"}) EXPECT_FALSE(p.hasControl(m));
    EXPECT_EQ(p.client()->width(), kvs::twipsToPixels(7260));
    EXPECT_EQ(p.client()->height(), kvs::twipsToPixels(6870));
    EXPECT_EQ(p.instrument("joy").left(), 630);
    EXPECT_EQ(p.instrument("joy").top(), 540);
    EXPECT_EQ(p.frame("Frame1").left(), 3270);
    EXPECT_EQ(p.frame("Frame1").top(), 660);
    EXPECT_EQ(p.frame("Frame2").left(), 3270);
    EXPECT_EQ(p.frame("Frame2").top(), 3300);
    EXPECT_EQ(p.frame("Frame3").left(), 630);
    EXPECT_EQ(p.frame("Frame3").top(), 3300);
    EXPECT_EQ(p.textBox("Text1", 0).left(), 2520);  // inside the frame, unmoved
    EXPECT_EQ(p.scrollBar("VScroll1").min(), -60);
}

// Without a frame the page keeps its design places: `joy` at 120, 0 and Frame1 at 2760.
TEST_F(JoyformTest, InTheProgramThePageKeepsItsPlaces) {
    joyform& p = page();
    EXPECT_FALSE(p.isMdiPage());
    EXPECT_EQ(p.instrument("joy").left(), 120);
    EXPECT_EQ(p.instrument("joy").top(), 0);
    EXPECT_EQ(p.frame("Frame1").left(), 2760);
    EXPECT_EQ(p.frame("Frame3").top(), 2760);
}
