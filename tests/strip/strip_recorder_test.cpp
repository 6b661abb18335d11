// The Strip instrument itself: data through the dispatch layer, pause, modes,
// stamps, captions, the handles, and the bounds on drawing and repainting.
#include "controls/strip.h"
#include "instruments/strip_recorder.h"
#include "platform/errors.h"
#include "support/test_program.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

using controls::Strip;
using instruments::StripRecorder;
using kvs::Variant;

// Each test gets a fresh recorder at 473 by 311, and the id of every event it raises through the
// sink is collected in events.
class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        chart.resize(473, 311);
        chart.setEventSink([this](kvs::DispId id, std::vector<Variant>&) { events.push_back(id); });
    }
    // The variable index goes as an int16_t Variant and the value as a double; indexes such as 5
    // or -1 raise InvalidProcedureCall.
    void add(int variable, double v) { chart.callMethod(Strip::AddValueId, {Variant(int16_t(variable)), Variant(v)}); }
    void fill(int variable, int count) {
        // A sine of amplitude 8 keeps every value within -8 to 8.
        for (int i = 0; i < count; ++i) add(variable, std::sin(i * 0.05) * 8);
    }
    // Returns the code of the kvs::RuntimeError that f throws; ReturnWithoutGosub marks a call
    // that threw nothing, so a row expecting that code could not be told from success, and other
    // exception types leave the test.
    kvs::ErrorCode errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const kvs::RuntimeError& e) {
            return e.code();
        }
        return kvs::ErrorCode::ReturnWithoutGosub;  // none
    }
    // A move names no button as the one that changed, while the held buttons still go in buttons.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, chart.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(&chart, &e);
    }
    // Press, a move to the midpoint, a move to the target, then release; the handle is read before
    // release because release sets dragging() back to None.
    void drag(QPointF from, QPointF to) {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::LeftButton);
        draggedDuringMove = chart.dragging();
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    StripRecorder chart;
    std::vector<kvs::DispId> events;
    // Stays None in tests that never call drag.
    StripRecorder::Handle draggedDuringMove = StripRecorder::Handle::None;
};

TEST_F(RecorderTest, PointsGoToTheirVariable) {
    add(0, 1.5);
    add(3, -2);
    add(3, 4);
    EXPECT_EQ(chart.history(0).total(), 1);
    EXPECT_EQ(chart.history(3).total(), 2);
    EXPECT_EQ(chart.history(3).at(1), 4);
    // viewEnd follows the largest count of any variable: variable 3 has 2 points and variable 0
    // has 1, giving 2.
    EXPECT_EQ(chart.viewEnd(), 2) << "the newest sample of any variable";
}

TEST_F(RecorderTest, BlocksArriveByReferenceOrByValue) {
    std::vector<double> block(100);
    for (int i = 0; i < 100; ++i) block[static_cast<size_t>(i)] = i;
    // The first block arrives by reference and the second as a vector by value; both append in
    // order, so indexes 0 to 99 hold the first block and 100 and 101 hold 7 and 8.
    chart.callMethod(Strip::AddArrayId, {Variant(int16_t(1)), Variant::byRef(block)});
    chart.callMethod(Strip::AddArrayId, {Variant(int16_t(1)), Variant(std::vector<double>{7, 8})});
    EXPECT_EQ(chart.history(1).total(), 102);
    EXPECT_EQ(chart.history(1).at(99), 99);
    EXPECT_EQ(chart.history(1).at(101), 8);
}

TEST_F(RecorderTest, RefusedCalls) {
    using kvs::ErrorCode;
    // Out-of-range variable indexes, AddValue without its value, AddArray given a scalar,
    // CaptionIndex 3 and 0, DisplayMode 2 and StampMode -1 must each be refused with the paired
    // code.
    const std::pair<std::function<void()>, ErrorCode> cases[] = {
        {[&] { add(5, 1); }, ErrorCode::InvalidProcedureCall},
        {[&] { add(-1, 1); }, ErrorCode::InvalidProcedureCall},
        {[&] { chart.callMethod(Strip::AddValueId, {Variant(int16_t(0))}); }, ErrorCode::InvalidProcedureCall},
        {[&] { chart.callMethod(Strip::AddArrayId, {Variant(int16_t(0)), Variant(2.0)}); }, ErrorCode::TypeMismatch},
        {[&] { chart.putProperty(Strip::CaptionIndexId, Variant(3)); }, ErrorCode::InvalidPropertyValue},
        {[&] { chart.putProperty(Strip::CaptionIndexId, Variant(0)); }, ErrorCode::InvalidPropertyValue},
        {[&] { chart.putProperty(Strip::DisplayModeId, Variant(2)); }, ErrorCode::InvalidPropertyValue},
        {[&] { chart.putProperty(Strip::StampModeId, Variant(-1)); }, ErrorCode::InvalidPropertyValue},
    };
    int row = 0;
    for (const auto& [call, code] : cases) EXPECT_EQ(errorOf(call), code) << "row " << row++;
    // The refused one-argument AddValue call left variable 0 empty.
    EXPECT_EQ(chart.history(0).total(), 0);
}

// Paused, the view stands still while the points keep coming; unpaused it
// shows them all.
TEST_F(RecorderTest, PauseFreezesTheViewWhilePointsKeepComing) {
    fill(0, 50);
    // Pause is written as an int16_t 1 and read back as the boolean true.
    chart.putProperty(Strip::PauseId, Variant(int16_t(1)));
    EXPECT_EQ(chart.getProperty(Strip::PauseId), Variant(true));
    fill(0, 70);
    std::vector<double> block(100, 1.0);
    // A block for variable 2 while paused must not move the view either.
    chart.callMethod(Strip::AddArrayId, {Variant(int16_t(2)), Variant::byRef(block)});
    // viewEnd stays at 50, the count before pausing, although variable 0 now has 120 points and
    // variable 2 has 100.
    EXPECT_EQ(chart.viewEnd(), 50);
    EXPECT_EQ(chart.history(0).total(), 120) << "cached while paused";
    chart.putProperty(Strip::PauseId, Variant(int16_t(0)));
    EXPECT_EQ(chart.getProperty(Strip::PauseId), Variant(false));
    // On unpausing, viewEnd becomes 120, the larger of 120 and 100.
    EXPECT_EQ(chart.viewEnd(), 120);
}

TEST_F(RecorderTest, ClearRemovesDataAndStamps) {
    fill(0, 30);
    chart.callMethod(Strip::AddSymbolStampId, {Variant(1.0)});
    chart.putProperty(Strip::AxisOriginId, Variant(5.0));
    chart.callMethod(Strip::ClearId);
    chart.putProperty(Strip::AxisOriginId, Variant(int16_t(0)));
    EXPECT_EQ(chart.history(0).total(), 0);
    EXPECT_TRUE(chart.stamps().empty());
    EXPECT_EQ(chart.viewEnd(), 0);
}

// A stamp takes the colour and mode set before it, at the newest sample.
TEST_F(RecorderTest, StampsTakeTheModeAndColourOfTheirTime) {
    fill(4, 12);
    // Passed by reference below, so the position is read through the reference.
    double last = 1.25;
    chart.putProperty(Strip::StampColorId, Variant::longInt(255));
    chart.putProperty(Strip::StampModeId, Variant(int16_t(0)));
    // Colour 255 and mode 0 are set just before, so the first stamp takes them, at position 0.05.
    chart.callMethod(Strip::AddTextStampId, {Variant(0.05), Variant("9:00:00 AM")});
    chart.putProperty(Strip::StampColorId, Variant::longInt(0xFFFFFF));
    chart.putProperty(Strip::StampModeId, Variant(int16_t(1)));
    // Colour 0xFFFFFF and mode 1 now apply to both later stamps.
    chart.callMethod(Strip::AddTextStampId, {Variant::byRef(last), Variant("9:00:01 AM")});
    chart.callMethod(Strip::AddSymbolStampId, {Variant::byRef(last)});
    ASSERT_EQ(chart.stamps().size(), 3u);
    const auto& s = chart.stamps();
    EXPECT_EQ(s[0].mode, 0);
    EXPECT_EQ(s[0].color, 255u);
    EXPECT_EQ(s[0].position, 0.05);
    EXPECT_EQ(s[0].text, "9:00:00 AM");
    EXPECT_EQ(s[1].mode, 1);
    EXPECT_EQ(s[1].color, 0xFFFFFFu);
    EXPECT_EQ(s[1].position, 1.25);
    EXPECT_TRUE(s[2].symbol);
    EXPECT_EQ(s[2].color, 0xFFFFFFu);
    // After fill(4, 12) the newest sample index is 11, where the symbol stamp sits.
    EXPECT_EQ(s[2].sample, 11);
}

TEST_F(RecorderTest, CaptionIndexChoosesTheCaptionThatCaptionReplaces) {
    // Settings apply in order: each CaptionIndex picks the caption that the following Caption and
    // CaptionY change, so "Title" goes to caption 1, and "Note" and y 0.89 go to caption 2.
    chart.applySettings({{"CaptionCount", 2}, {"CaptionIndex", 1}, {"Caption", "Title"}, {"CaptionIndex", 2},
                         {"Caption", "Note"}, {"CaptionY", 0.89}});
    // Rendering once here sets the baseline for faceRenders.
    chart.grab();
    const int renders = chart.faceRenders();
    chart.putProperty(Strip::CaptionIndexId, Variant(int16_t(2)));
    chart.putProperty(Strip::CaptionId, Variant("Paused"));
    EXPECT_EQ(chart.caption(1).text, "Title");
    EXPECT_EQ(chart.caption(2).text, "Paused");
    EXPECT_EQ(chart.caption(2).y, 0.89);
    chart.grab();
    // The caption change causes exactly one face render on the next grab.
    EXPECT_EQ(chart.faceRenders(), renders + 1) << "a caption is part of the face";
}

struct ModeCase {
    int mode;
    // How many points fill writes; the newest sample index is points - 1.
    int64_t points;
    int64_t sample;
    double fraction;  // expected x of the sample across the plot
};

class RecorderModeTest : public RecorderTest, public ::testing::WithParamInterface<ModeCase> {};

// Pan keeps the newest point at the right edge; wrap around sweeps from the
// left and writes over the previous sweep.
TEST_P(RecorderModeTest, SamplesSitWhereTheModePutsThem) {
    const ModeCase& c = GetParam();
    chart.applySettings({{"VisiblePoints", 100}});
    chart.putProperty(Strip::DisplayModeId, Variant(int16_t(c.mode)));
    fill(0, static_cast<int>(c.points));
    double x = 0;
    ASSERT_TRUE(chart.xOf(c.sample, x));
    const QRectF a = chart.plotArea();
    EXPECT_NEAR((x - a.left()) / a.width(), c.fraction, 1e-9);
    // With 100 visible points the view holds points - 100 up to points - 1, so points - 101 is one
    // too old, and index points has no sample yet.
    EXPECT_FALSE(chart.xOf(c.points - 101, x)) << "out of view";
    EXPECT_FALSE(chart.xOf(c.points, x)) << "not yet there";
}

// Pan puts sample s at 1 - (249 - s) / 100: 249 at 1.0 and 199 at 0.5. Wrap puts s at (s mod 100 +
// 1) / 100: 249 at 0.5, 200 at 0.01, 150 from the previous sweep at 0.51, and with 50 points
// sample 0 at 0.01.
INSTANTIATE_TEST_SUITE_P(Modes, RecorderModeTest,
                         ::testing::Values(ModeCase{0, 250, 249, 1.0}, ModeCase{0, 250, 199, 0.5},
                                           ModeCase{1, 250, 249, 0.5}, ModeCase{1, 250, 200, 0.01},
                                           ModeCase{1, 250, 150, 0.51}, ModeCase{1, 50, 0, 0.01}));

// ---- the handles ------------------------------------------------------------------

TEST_F(RecorderTest, TopHandleStretchesTheValueScaleFromTheBottom) {
    chart.applySettings({{"YMin", -12}, {"YMax", 12}});
    const QRectF a = chart.plotArea();
    drag(chart.handleRect(StripRecorder::Handle::Top).center(), QPointF(a.left() - 5, a.center().y()));
    EXPECT_EQ(draggedDuringMove, StripRecorder::Handle::Top) << "the handle is selected while it moves";
    EXPECT_EQ(chart.dragging(), StripRecorder::Handle::None);
    EXPECT_EQ(chart.yMin(), -12);
    // With the bottom fixed at -12, the old top value 12 now sits halfway up, so the half range is
    // 24 and the top becomes -12 + 48 = 36.
    EXPECT_NEAR(chart.yMax(), 36, 0.5) << "the top value was pulled to the middle";
    // The press raised MouseDown through the event sink.
    EXPECT_NE(std::find(events.begin(), events.end(), kvs::dispid::MouseDown), events.end());
}

TEST_F(RecorderTest, BottomHandleStretchesFromTheTopAndStopsShortOfIt) {
    chart.applySettings({{"YMin", -12}, {"YMax", 12}});
    const QRectF a = chart.plotArea();
    // The target is 50 pixels above the plot's top, beyond the fixed top value, yet yMax must stay
    // 12 and yMin must stay finite.
    drag(chart.handleRect(StripRecorder::Handle::Bottom).center(), QPointF(a.left() - 5, a.top() - 50));
    EXPECT_EQ(chart.yMax(), 12);
    EXPECT_LT(chart.yMin(), -12) << "the range grows, never flips";
    EXPECT_TRUE(std::isfinite(chart.yMin()));
}

TEST_F(RecorderTest, SpanHandleChangesTheVisiblePoints) {
    chart.applySettings({{"VisiblePoints", 300}, {"HistorySize", 20000}});
    const QRectF a = chart.plotArea();
    const QPointF grab = chart.handleRect(StripRecorder::Handle::Span).center();
    // The target is halfway between the grab point and the plot's right edge; HistorySize 20000
    // leaves room for 300 to double to about 600.
    drag(grab, QPointF(a.right() - (a.right() - grab.x()) / 2, grab.y()));
    EXPECT_NEAR(chart.visiblePoints(), 600, 8) << "pulled halfway to the newest end: twice the points";
    // Dragging far left of the control shrinks the span, which still stays at 10 or more.
    drag(chart.handleRect(StripRecorder::Handle::Span).center(), QPointF(-4000, grab.y()));
    EXPECT_GE(chart.visiblePoints(), 10);
    EXPECT_LT(chart.visiblePoints(), 600);
}

TEST_F(RecorderTest, PressAwayFromTheHandlesDragsNothing) {
    chart.applySettings({{"YMin", -12}, {"YMax", 12}, {"VisiblePoints", 300}});
    const QRectF a = chart.plotArea();
    // A press in the plot's centre lies away from every handle, so the scale and the span keep
    // their values.
    drag(a.center(), a.center() + QPointF(40, 40));
    EXPECT_EQ(draggedDuringMove, StripRecorder::Handle::None);
    EXPECT_EQ(chart.yMax(), 12);
    EXPECT_EQ(chart.visiblePoints(), 300);
}

TEST_F(RecorderTest, TextsStayInsideTheControlAndThePlot) {
    const QRectF a = chart.plotArea();
    // The time labels of the outer grid lines, a long one too.
    for (double x : {a.left(), a.right()})
        for (double w : {20.0, 60.0}) {
            // At either outer edge, for a short or a long label, the box must stay within the
            // control and keep at least the asked width, so it is moved rather than cut.
            const QRectF box = chart.timeLabelBox(x, w);
            EXPECT_GE(box.left(), 0) << x << " " << w;
            EXPECT_LE(box.right(), chart.width()) << x << " " << w;
            EXPECT_GE(box.width(), w);
        }
    EXPECT_DOUBLE_EQ(chart.timeLabelBox(a.center().x(), 30).center().x(), a.center().x()) << "centred where it fits";
    // A stamp near the plot's top writes below its mark, elsewhere above it.
    const QRectF high = chart.textStampBox(a.center().x(), a.top() + 4);
    EXPECT_GE(high.top(), a.top());
    const QRectF low = chart.textStampBox(a.center().x(), a.center().y());
    EXPECT_LE(low.bottom(), a.center().y());
}

// ---- bounds on drawing and repainting ------------------------------------------------

TEST_F(RecorderTest, DrawingIsBoundedByTheWidthNotThePoints) {
    // Sizes of 20000 make all 100000 points of the five variables visible at once.
    chart.applySettings({{"HistorySize", 20000}, {"VisiblePoints", 20000}});
    for (int v = 0; v < 5; ++v) fill(v, 20000);
    chart.grab();
    // Columns are device pixels across the plot, so at 2x there are twice as many.
    const int columns = static_cast<int>(std::ceil(chart.plotArea().width() * chart.devicePixelRatioF()));
    // The bound per variable is two vertices per column, so it depends on the width and not on the
    // 20000 points.
    EXPECT_LE(chart.lastVertexCount(), 5 * 2 * columns);
    EXPECT_GT(chart.lastVertexCount(), 5 * columns / 2);
}

// Time labels and the fonts are laid out once and kept: a new text colour or
// a new size shows at once all the same.
TEST_F(RecorderTest, KeptLabelsAndFontsFollowTheLook) {
    chart.show();  // a hidden control is told its size again at every render
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    fill(0, 400);
    // Counts pixels in the label window whose summed RGB distance from colour is under 90.
    auto labelPixels = [&](QRgb colour) {
        const QImage img = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect w = chart.labelWindow();
        int n = 0;
        for (int y = w.top(); y <= w.bottom(); ++y)
            for (int x = w.left(); x <= w.right(); ++x) {
                const QRgb p = img.pixel(x, y);
                n += std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                         std::abs(qBlue(p) - qBlue(colour)) < 90;
            }
        return n;
    };
    const QRgb grey = qRgb(200, 206, 212), red = qRgb(255, 0, 0);
    EXPECT_GT(labelPixels(grey), 20);
    EXPECT_EQ(labelPixels(red), 0);
    // The test expects 0x0000FF to show as qRgb(255, 0, 0), so the long holds red in its low byte.
    chart.applySettings({{"TextColor", Variant::longInt(0x0000FF)}});
    EXPECT_GT(labelPixels(red), 20);
    EXPECT_EQ(labelPixels(grey), 0) << "no label kept in the old colour";
    const double line = chart.textStampBox(100, 100).height();
    chart.resize(473 * 2, 311 * 2);
    EXPECT_GT(chart.textStampBox(100, 100).height(), line * 1.5) << "the stamp font follows the height";
    // Labels drawn at the larger size cover more pixels, hence the higher count of 40.
    EXPECT_GT(labelPixels(red), 40) << "and so do the labels";
}

TEST_F(RecorderTest, RepaintsAreCoalescedAndTheFaceIsCached) {
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    // Paints pending from showing are handled before the baseline is taken.
    kvs::testing::processEvents();
    const int paints = chart.paints(), renders = chart.faceRenders();
    // All 5000 points, spread over five variables, arrive within one turn of the event loop.
    for (int i = 0; i < 5000; ++i) add(i % 5, i * 0.001);
    kvs::testing::processEvents();
    EXPECT_LE(chart.paints() - paints, 1) << "one repaint at most for a whole run of points";
    // Waiting gives a deferred repaint time to run, so at least one paint shows the points.
    QTest::qWait(40);
    kvs::testing::processEvents();
    EXPECT_GE(chart.paints() - paints, 1) << "and the points are shown";
    EXPECT_LE(chart.paints() - paints, 2);
    EXPECT_EQ(chart.faceRenders(), renders) << "points leave the face alone";
}

TEST_F(RecorderTest, NoRepaintWhilePaused) {
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    // Pause is given as a bool here, and as an int16_t elsewhere.
    chart.putProperty(Strip::PauseId, Variant(true));
    // Waiting first lets any paint pending from before the pause run before the baseline is read.
    QTest::qWait(30);
    kvs::testing::processEvents();
    const int paints = chart.paints();
    fill(0, 500);
    QTest::qWait(30);
    kvs::testing::processEvents();
    EXPECT_EQ(chart.paints(), paints);
}

}  // namespace
