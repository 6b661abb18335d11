// The knob page against recording doubles: its design, the load step, the exact
// calls of Knob3_Turn with the rectangle it leaves, and the double-clicks.
#include "controls/knob.h"
#include "demos/knob_page.h"
#include "demos/knob_pictures.h"
#include "instruments/kit/geometry.h"
#include "instruments/knob_rotary.h"
#include "instruments/register_all.h"
#include "platform/geometry.h"
#include "platform/intrinsic_controls.h"
#include "platform/numbers.h"
#include "platform/pictures.h"
#include "shell/index_strip.h"
#include "shell/main_mdi.h"
#include "shell/shared_module.h"
#include "support/call_log.h"
#include "support/test_program.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <optional>

namespace {

using controls::Knob;
using kvs::Variant;
using Calls = std::vector<QString>;

// Matches how the call log writes a read of Value: the prefix followed by the variant's debugText.
QString got(const Variant& v) { return QStringLiteral("get Value -> ") + v.debugText(); }

// Names the array members Knob3(0) to Knob3(6), so log entries read like "Knob3(4): get Value ->
// ...".
std::vector<QString> knob3Names() {
    std::vector<QString> out;
    for (int k = 0; k <= 6; ++k) out.push_back(QStringLiteral("Knob3(%1)").arg(k));
    return out;
}

class KnobPageTest : public kvs::testing::ProgramTest {
protected:
    demos::Knob& page() { return kvs::form<demos::Knob>(); }
    // The log is installed before load, so anything the load step calls is recorded. The names are
    // attached after load, from the page just loaded.
    void loadPage() {
        log.install();
        page().load();
        log.nameInstruments(page(), knob3Names());
    }
    kvs::RecordingInstrument& rec(const char* name, int index = -1) {
        return recorder(page(), QString::fromLatin1(name), index);
    }
    kvs::Shape& rectangle() { return page().shape(QStringLiteral("Shape2")); }
    // Sets what the recording double returns when Value is read on Knob3(k).
    void preset(int k, const Variant& v) { rec("Knob3", k).preset(kvs::dispid::Value, v); }
    // The Turn of Knob3(k); an index no knob has calls the handler directly.
    void turn(int k) {
        // Clearing first leaves only the calls made by this turn in the log.
        log.clear();
        if (k >= 0 && k <= 6) rec("Knob3", k).fire(Knob::TurnEvent);
        else page().Knob3_Turn(static_cast<int16_t>(k));
    }
    // If a setting appears more than once, the last value wins; an absent one gives a default
    // Variant.
    static Variant setting(const kvs::RecordingInstrument& r, const char* name) {
        Variant out;
        for (const auto& [key, value] : r.settings())
            if (key == QLatin1String(name)) out = value;
        return out;
    }
    kvs::testing::CallLog log;
};

TEST_F(KnobPageTest, FormHasItsControlsTextsAndColours) {
    loadPage();
    EXPECT_EQ(page().caption(), "Korvane Software, Inc. - Knob ActiveX Demo");
    std::vector<int> seven(7), fifteen(15), four(4);
    for (int i = 0; i < 15; ++i) fifteen[static_cast<size_t>(i)] = i;
    for (int i = 0; i < 7; ++i) seven[static_cast<size_t>(i)] = i;
    for (int i = 0; i < 4; ++i) four[static_cast<size_t>(i)] = i;
    EXPECT_EQ(page().indicesOf("Knob3"), seven);
    EXPECT_EQ(page().indicesOf("Knob2"), fifteen);
    EXPECT_EQ(page().indicesOf("Image1"), four);
    EXPECT_EQ(page().indicesOf("Label1"), four);
    for (const char* single : {"Knob1", "Knob4", "Knob5", "Knob6"}) EXPECT_EQ(rec(single).className(), "Knob");
    const char* channels[] = {"Channel 1", "Channel 2", "Channel 3"};
    for (int k = 0; k < 3; ++k) {
        kvs::Label& head = page().label("Label1", k);
        EXPECT_EQ(head.caption(), channels[k]);
        // Colours are packed with red in the low byte, as kvs::rgb and the RedAlone case show, so
        // 0x0000FF is red.
        EXPECT_EQ(head.foreColor(), 0x0000FFu);
        EXPECT_EQ(head.backColor(), 0x000000u);
        // Heads stand at 3660, 4920 and 6180 twips, the same lefts as the three console columns
        // below.
        EXPECT_DOUBLE_EQ(head.left(), 3660 + 1260 * k);
    }
    EXPECT_EQ(page().label("Label1", 3).caption(), "Double-Click on Knob to Show Property Pages");
    // 0x00FF0000 in this packing is blue.
    EXPECT_EQ(page().label("Label1", 3).foreColor(), 0x00FF0000u);
    EXPECT_EQ(rectangle().fillColor(), 0x00C0C0C0u);
    // The design rectangle; the Base fields captured at load must equal these numbers.
    const double base[] = {810, 1155, 1035, 705};
    const double now[] = {rectangle().left(), rectangle().top(), rectangle().width(), rectangle().height()};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(now[i], base[i]);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(kvs::hasPicture(QLatin1String(demos::kKnobPictures[k])));
    EXPECT_EQ(kvs::pictureSize(QLatin1String(demos::kKnobPictures[0])), QSize(31, 31));
}

// The knobs' saved ranges and start values, and the console's texts by column.
TEST_F(KnobPageTest, KnobsCarryTheirRangesStartValuesAndTexts) {
    loadPage();
    for (int k = 0; k <= 6; ++k) {
        const auto& r = rec("Knob3", k);
        // Knob3(4) to Knob3(6) are colour knobs running 0..255 and starting at 192. The first four
        // run -100..100 and start at 0.
        const bool colour = k >= 4;
        EXPECT_EQ(setting(r, "Min").toDouble(), colour ? 0 : -100) << k;
        EXPECT_EQ(setting(r, "Max").toDouble(), colour ? 255 : 100) << k;
        EXPECT_EQ(setting(r, "Value").toDouble(), colour ? 192 : 0) << k;
    }
    // Red, green and blue knobs carry their colour.
    const auto tint = [&](int k) { return static_cast<kvs::Color>(setting(rec("Knob3", k), "CapColor").toLong()); };
    auto dominant = [](kvs::Color c) {
        // Red sits in the low byte, green next and blue above it. The lambda returns 0, 1 or 2 for
        // the largest component.
        const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        return r > g && r > b ? 0 : g > b ? 1 : 2;
    };
    for (int k = 4; k <= 6; ++k) EXPECT_EQ(dominant(tint(k)), k - 4) << k;

    const char* texts[] = {"High (DB)", "Mid (DB)", "Low (DB)", "Reverb", "Gain"};
    const double lows[] = {-10, -10, -10, 0, 0};
    // Each pair is a column's first Knob2 index and its left. Knob2 10..14 stand at 3660, 5..9 at
    // 4920 and 0..4 at 6180, and rows step 1200 twips down from 630.
    const std::pair<int, double> columns[] = {{10, 3660}, {5, 4920}, {0, 6180}};
    for (const auto& [first, left] : columns)
        for (int row = 0; row < 5; ++row) {
            const int i = first + row;
            EXPECT_EQ(setting(rec("Knob2", i), "Caption").toString(), texts[row]) << i;
            EXPECT_EQ(setting(rec("Knob2", i), "Min").toDouble(), lows[row]) << i;
            EXPECT_EQ(setting(rec("Knob2", i), "Max").toDouble(), 10) << i;
            EXPECT_DOUBLE_EQ(page().instrument("Knob2", i).left(), left) << i;
            EXPECT_DOUBLE_EQ(page().instrument("Knob2", i).top(), 630 + 1200 * row) << i;
        }
    // Loading reads no knob.
    for (int k = 0; k <= 6; ++k) EXPECT_TRUE(rec("Knob3", k).calls().empty());
}

TEST_F(KnobPageTest, LoadCentresTheFormAndCapturesTheBaseAsIntegers) {
    loadPage();
    const double w = page().width(), h = page().height();
    // The centred position is half the spare screen width or height, rounded through single
    // precision.
    EXPECT_DOUBLE_EQ(page().left(), kvs::toSingle((kvs::screenWidthTwips() - w) / 2));
    EXPECT_DOUBLE_EQ(page().top(), kvs::toSingle((kvs::screenHeightTwips() - h) / 2));
    static_assert(std::is_same_v<decltype(demos::Knob::BaseLeft), int16_t>);
    EXPECT_EQ(page().BaseLeft, 810);
    EXPECT_EQ(page().BaseTop, 1155);
    EXPECT_EQ(page().BaseWidth, 1035);
    EXPECT_EQ(page().BaseHeight, 705);
}

// Opened from the strip, the page stands beside it: the centring leaves no trace.
TEST_F(KnobPageTest, OpenedFromTheStripThePageStandsAtItsPlace) {
    // The page is opened by a click on the strip, with the shared module reset before and after so
    // its state does not carry into other tests.
    useRecordingInstruments();
    shell::resetSharedModule();
    kvs::form<shell::MainMDI>().show();
    kvs::form<shell::Index>().QRL_Click(1);
    ASSERT_TRUE(page().isLoaded());
    EXPECT_DOUBLE_EQ(page().left(), 2150);
    EXPECT_DOUBLE_EQ(page().top(), 0);
    EXPECT_EQ(shell::shared().PageOpen(4), -1);
    shell::resetSharedModule();
}

// One turn scenario: the knob index turned, the values preset on all seven knobs, the expected
// rectangle and fill afterwards, and the expected log lines.
struct TurnCase {
    const char* name;
    int index;
    std::array<double, 7> values;  // Knob3(0) to Knob3(6)
    double left, top, width, height;
    kvs::Color fill;
    Calls calls;  // across the seven knobs, in order
};

class KnobTurnTest : public KnobPageTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(KnobTurnTest, TurnSetsTheRectangleFromTheBase) {
    loadPage();
    const TurnCase& c = GetParam();
    // Every knob is preset, so any read returns a known value.
    for (int k = 0; k <= 6; ++k) preset(k, Variant(c.values[static_cast<size_t>(k)]));
    turn(c.index);
    EXPECT_EQ(log.texts(), c.calls);
    EXPECT_DOUBLE_EQ(rectangle().left(), c.left);
    EXPECT_DOUBLE_EQ(rectangle().top(), c.top);
    EXPECT_DOUBLE_EQ(rectangle().width(), c.width);
    EXPECT_DOUBLE_EQ(rectangle().height(), c.height);
    EXPECT_EQ(rectangle().fillColor(), c.fill);
    EXPECT_TRUE(fatalErrors.empty());
}

// The knobs' design start values.
constexpr std::array<double, 7> kStart = {0, 0, 0, 0, 192, 192, 192};
std::array<double, 7> with(std::initializer_list<std::pair<int, double>> changes) {
    auto v = kStart;
    for (const auto& [k, x] : changes) v[static_cast<size_t>(k)] = x;
    return v;
}
// Turning any colour knob reads all three colour knobs, in order 4, 5, 6.
Calls colourReads(double r, double g, double b) {
    return {"Knob3(4): " + got(Variant(r)), "Knob3(5): " + got(Variant(g)), "Knob3(6): " + got(Variant(b))};
}

// Knob3(0) adds to BaseLeft, (1) to BaseWidth, (2) to BaseTop and (3) to BaseHeight, and each turn
// reads only its own knob. In LeftBackAt0, knob 1's 50 is never read, so the width stays 1035.
// HalvesToEven rounds 10.5 to 10, 11.5 to 12 and 0.5 to 0.
INSTANTIATE_TEST_SUITE_P(
    Knobs, KnobTurnTest,
    ::testing::Values(
        TurnCase{"LeftAtMinus100", 0, with({{0, -100}}), 710, 1155, 1035, 705, 0xC0C0C0, {"Knob3(0): " + got(Variant(-100.0))}},
        TurnCase{"LeftAt100", 0, with({{0, 100}}), 910, 1155, 1035, 705, 0xC0C0C0, {"Knob3(0): " + got(Variant(100.0))}},
        TurnCase{"LeftBackAt0", 0, with({{1, 50}}), 810, 1155, 1035, 705, 0xC0C0C0, {"Knob3(0): " + got(Variant(0.0))}},
        TurnCase{"LeftFraction", 0, with({{0, 12.25}}), 822.25, 1155, 1035, 705, 0xC0C0C0, {"Knob3(0): " + got(Variant(12.25))}},
        TurnCase{"WidthAt100", 1, with({{1, 100}}), 810, 1155, 1135, 705, 0xC0C0C0, {"Knob3(1): " + got(Variant(100.0))}},
        TurnCase{"TopAt100", 2, with({{2, 100}}), 810, 1255, 1035, 705, 0xC0C0C0, {"Knob3(2): " + got(Variant(100.0))}},
        TurnCase{"HeightAtMinus100", 3, with({{3, -100}}), 810, 1155, 1035, 605, 0xC0C0C0, {"Knob3(3): " + got(Variant(-100.0))}},
        TurnCase{"AllWhite", 4, with({{4, 255}, {5, 255}, {6, 255}}), 810, 1155, 1035, 705, 0xFFFFFF, colourReads(255, 255, 255)},
        TurnCase{"AllBlack", 5, with({{4, 0}, {5, 0}, {6, 0}}), 810, 1155, 1035, 705, 0x000000, colourReads(0, 0, 0)},
        TurnCase{"RedAlone", 6, with({{4, 255}, {5, 0}, {6, 0}}), 810, 1155, 1035, 705, 0x0000FF, colourReads(255, 0, 0)},
        TurnCase{"GreenKeepsRed", 5, with({{4, 40}, {5, 200}}), 810, 1155, 1035, 705, kvs::rgb(40, 200, 192), colourReads(40, 200, 192)},
        TurnCase{"HalvesToEven", 4, with({{4, 10.5}, {5, 11.5}, {6, 0.5}}), 810, 1155, 1035, 705, kvs::rgb(10, 12, 0), colourReads(10.5, 11.5, 0.5)},
        TurnCase{"OtherIndexNothing", 7, with({{0, 50}}), 810, 1155, 1035, 705, 0xC0C0C0, {}},
        TurnCase{"NegativeIndexNothing", -1, with({{0, 50}}), 810, 1155, 1035, 705, 0xC0C0C0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each turn sets the left from the captured base, not from the current left. The values 30, 60,
// -20, 0 give 840, 870, 790, 810, not a running sum.
TEST_F(KnobPageTest, KnobsDoNotAddUpOverTurns) {
    loadPage();
    for (double v : {30.0, 60.0, -20.0, 0.0}) {
        preset(0, Variant(v));
        turn(0);
        EXPECT_DOUBLE_EQ(rectangle().left(), 810 + v);
    }
}

TEST_F(KnobPageTest, SumsAreWrittenInSinglePrecision) {
    loadPage();
    preset(0, Variant(0.1));
    turn(0);
    // 810.1 is not exact in a float, so the stored left is the float nearest to it, not the
    // double.
    EXPECT_EQ(rectangle().left(), static_cast<double>(kvs::toSingle(810.1)));
}

// A failing statement is skipped: the rectangle keeps what it had, nothing is reported.
TEST_F(KnobPageTest, FailingStatementsAreSkipped) {
    loadPage();
    struct Case {
        int index, knob;
        Variant value;
    };
    const Case cases[] = {{1, 1, Variant(-2000.0)},  // a negative width
                          {3, 3, Variant(-800.0)},   // a negative height
                          {0, 0, Variant("abc")},    // not a number
                          {4, 5, Variant(40000.0)},  // beyond a 16-bit integer
                          {6, 6, Variant(300.0)}};  // no colour
    for (const Case& c : cases) {
        preset(c.knob, c.value);
        turn(c.index);
        EXPECT_DOUBLE_EQ(rectangle().left(), 810) << c.index;
        EXPECT_DOUBLE_EQ(rectangle().width(), 1035) << c.index;
        EXPECT_DOUBLE_EQ(rectangle().height(), 705) << c.index;
        EXPECT_EQ(rectangle().fillColor(), 0xC0C0C0u) << c.index;
        // The knob is restored to its start value so the next case begins from the design.
        preset(c.knob, Variant(kStart[static_cast<size_t>(c.knob)]));
    }
    EXPECT_TRUE(fatalErrors.empty());
    preset(1, Variant(25.0));
    turn(1);
    // 1035 + 25: turns still work after the skipped ones.
    EXPECT_DOUBLE_EQ(rectangle().width(), 1060) << "the page goes on after a skipped statement";
}

TEST_F(KnobPageTest, DoubleClickOpensThatKnobsPagesOnlyAndKnob6HasNoCode) {
    loadPage();
    std::vector<std::pair<QString, int>> all;
    for (const char* n : {"Knob1", "Knob4", "Knob5", "Knob6"}) all.emplace_back(n, -1);
    for (int i = 0; i < 15; ++i) all.emplace_back("Knob2", i);
    for (int i = 0; i < 7; ++i) all.emplace_back("Knob3", i);
    for (const auto& [name, index] : all) {
        // All recorders are cleared before each double-click, so only that click's calls are seen.
        for (const auto& [n, i] : all) recorder(page(), n, i).clearCalls();
        recorder(page(), name, index).fire(kvs::dispid::DblClick);
        for (const auto& [n, i] : all) {
            const auto& calls = recorder(page(), n, i).calls();
            // The clicked knob must receive exactly one call, to ShowPropertyPages. Knob6 receives
            // none, and no other knob receives anything.
            if (n == name && i == index && name != "Knob6") {
                ASSERT_EQ(calls.size(), 1u) << n.toStdString() << i;
                EXPECT_EQ(calls[0].kind, kvs::DispatchCall::Call);
                EXPECT_EQ(calls[0].id, Knob::ShowPropertyPagesId);
            } else {
                EXPECT_TRUE(calls.empty()) << n.toStdString() << i;
            }
        }
    }
    // No handler on the page belongs to Knob6, whatever the letter case.
    for (const QString& h : page().handlerNames()) EXPECT_FALSE(h.startsWith("Knob6", Qt::CaseInsensitive)) << h.toStdString();
    // Turning the knobs without code runs nothing either.
    rec("Knob1").fire(Knob::TurnEvent);
    rec("Knob2", 3).fire(Knob::TurnEvent);
    EXPECT_DOUBLE_EQ(rectangle().left(), 810);
}

// Closing discards the rectangle's changes; the next opening captures the base afresh.
TEST_F(KnobPageTest, ReopeningShowsTheDesignAgain) {
    loadPage();
    preset(0, Variant(60.0));
    turn(0);
    preset(4, Variant(0.0));
    turn(4);
    // Events are processed after unload so that it completes before the page is loaded again.
    page().unload();
    kvs::testing::processEvents();
    loadPage();
    EXPECT_DOUBLE_EQ(rectangle().left(), 810);
    EXPECT_EQ(rectangle().fillColor(), 0xC0C0C0u);
    // The base is captured afresh from the design, not from the moved rectangle.
    EXPECT_EQ(page().BaseLeft, 810);
}

// ---- the real knobs on the page ------------------------------------------------

class KnobRealPageTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
        // Here the page's knobs are the registered instruments, not recording doubles, and the
        // page is loaded before each test.
        page().load();
    }
    demos::Knob& page() { return kvs::form<demos::Knob>(); }
    instruments::KnobRotary& knob(int k) {
        // The cast to a reference throws if the instrument is not a KnobRotary.
        return dynamic_cast<instruments::KnobRotary&>(page().instrument(QStringLiteral("Knob3"), k).instrument());
    }
    kvs::Shape& rectangle() { return page().shape(QStringLiteral("Shape2")); }
    // Turns Knob3(k) with the mouse by `degrees` around its centre, starting at 12 o'clock.
    void drag(int k, double degrees) {
        auto& w = knob(k);
        // Points at 0.8 of the knob's unit from its centre, at the given angle.
        auto at = [&](double a) { return instruments::kit::polar(w.centre(), w.unit() * 0.8, a); };
        QTest::mousePress(&w, Qt::LeftButton, {}, at(0).toPoint());
        // About one move per 4 degrees, with at least one: 90 degrees makes 22 moves and -400
        // makes 100.
        const int steps = std::max(1, static_cast<int>(std::abs(degrees) / 4));
        for (int i = 1; i <= steps; ++i) {
            const QPointF p = at(degrees * i / steps);
            // Each move is built by hand so it carries the held left button.
            QMouseEvent e(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&w, &e);
        }
        QTest::mouseRelease(&w, Qt::LeftButton, {}, at(degrees).toPoint());
    }
};

TEST_F(KnobRealPageTest, TurningAKnobWithTheMouseMovesTheRectangleAsItTurns) {
    drag(0, 90);  // 300 degrees for 200 units: about +60
    const double v = knob(0).value();
    EXPECT_NEAR(v, 60, 2);
    EXPECT_EQ(v, std::round(v)) << "whole steps";
    EXPECT_DOUBLE_EQ(rectangle().left(), 810 + v);
    // Turning back by more than the whole sweep holds the value at -100, which puts the left at
    // 810 - 100 = 710.
    drag(0, -400);
    EXPECT_EQ(knob(0).value(), -100) << "held at the stop";
    EXPECT_DOUBLE_EQ(rectangle().left(), 710);
    // The wheel and the keys turn it too, and the rectangle follows.
    knob(2).setFocus();
    // Up raises Knob3(2), and the top follows as 1155 plus the new value.
    QTest::keyClick(&knob(2), Qt::Key_Up);
    EXPECT_DOUBLE_EQ(rectangle().top(), 1155 + knob(2).value());
    EXPECT_GT(knob(2).value(), 0);
}

TEST_F(KnobRealPageTest, ColourKnobsMixTheFillTogether) {
    // Turning the red knob 60 degrees lifts it above its 192 start. Green and blue stay at 192 in
    // the fill.
    drag(4, 60);
    const double red = knob(4).value();
    EXPECT_GT(red, 192);
    EXPECT_EQ(rectangle().fillColor(), kvs::rgb(static_cast<int>(red), 192, 192));
    drag(5, -120);
    const double green = knob(5).value();
    EXPECT_LT(green, 192);
    EXPECT_EQ(rectangle().fillColor(), kvs::rgb(static_cast<int>(red), static_cast<int>(green), 192));
}

// Whatever the position and size knobs show, the rectangle stays inside the panel.
TEST_F(KnobRealPageTest, AtEveryExtremeTheRectangleStaysInsideThePanel) {
    const kvs::Shape& panel = page().shape(QStringLiteral("Shape1"));
    for (int corner = 0; corner < 16; ++corner) {
        for (int k = 0; k < 4; ++k) {
            // Bit k of corner picks the top or bottom of knob k's range. The 16 corners cover
            // every mix for the four knobs, and ±1000 is held at the range's ends. The handler is
            // then called directly for each knob.
            knob(k).setValue(corner & (1 << k) ? 1000 : -1000);  // held at the ends of the range
            page().Knob3_Turn(static_cast<int16_t>(k));
        }
        const kvs::Shape& r = rectangle();
        EXPECT_GE(r.left(), panel.left()) << corner;
        EXPECT_GE(r.top(), panel.top()) << corner;
        EXPECT_LE(r.left() + r.width(), panel.left() + panel.width()) << corner;
        EXPECT_LE(r.top() + r.height(), panel.top() + panel.height()) << corner;
    }
}

}  // namespace
