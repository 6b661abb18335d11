// The percent display itself: values and their limits, labels, the mouse and
// the events it raises, the cached face and the property pages.
#include "controls/percent.h"
#include "instruments/percent_display.h"
#include "platform/errors.h"
#include "platform/property_pages.h"
#include "support/render.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <memory>

namespace {

using controls::Percent;
using instruments::PercentDisplay;
using kvs::Variant;

// Records what a handler would read while the event runs, not the state after it returns.
struct Event {
    int id;
    int selected;     // PortionIndex read while the event runs
    double amount;    // PortionAmount read then
};

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        display.resize(200, 30);
        // The sink is called for every raised event, and only ids above zero are recorded.
        // Selection and amount are read inside the callback, so they show the state during the
        // event.
        display.setEventSink([this](kvs::DispId id, std::vector<Variant>&) {
            if (id > 0)
                events.push_back({id, display.getProperty(Percent::PortionIndexId).toInteger(),
                                  display.getProperty(Percent::PortionAmountId).toDouble()});
        });
    }
    void set(kvs::PropertyBag bag) { display.applySettings(bag); }
    // Builds a synthetic mouse event. The triggering button is LeftButton except on a move, where
    // it is NoButton. The held buttons are `held`, except on a release, where none are held. With
    // the default `held`, a move is a drag; passing Qt::NoButton makes it a hover.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons held = Qt::LeftButton) {
        QMouseEvent e(type, at, display.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : held, Qt::NoModifier);
        QApplication::sendEvent(&display, &e);
    }
    // put and get go through property dispatch, as a client would. get reads every property as a
    // double.
    void put(kvs::DispId id, const Variant& v) { display.putProperty(id, v); }
    double get(kvs::DispId id) { return display.getProperty(id).toDouble(); }
    PercentDisplay display;
    std::vector<Event> events;
};

TEST_F(DisplayTest, WrittenValuesAreKeptWithinTheRangeAndRaiseNoEvent) {
    // Each pair is a written value and the value kept within 0..100. For example, 100.7 is kept as
    // 100, -0.6 as 0, and 1e300 as 100.
    const std::pair<double, double> cases[] = {{17, 17}, {100.7, 100}, {-0.6, 0}, {25, 25}, {1e300, 100}};
    for (const auto& [written, kept] : cases) {
        put(Percent::PortionAmountId, Variant(written));
        EXPECT_EQ(get(Percent::PortionAmountId), kept) << written;
        EXPECT_EQ(get(kvs::dispid::Value), kept) << "one value: Value and PortionAmount are the same";
    }
    put(kvs::dispid::Value, Variant(static_cast<int16_t>(42)));
    EXPECT_EQ(get(Percent::PortionAmountId), 42);
    EXPECT_TRUE(events.empty()) << "writes from code never raise Change";
    // A NaN write throws and leaves the earlier 42 in place.
    EXPECT_THROW(put(Percent::PortionAmountId, Variant(std::nan(""))), kvs::RuntimeError);
    EXPECT_EQ(get(Percent::PortionAmountId), 42);
}

TEST_F(DisplayTest, ValueWrittenWithAnotherDisplayTakesItsValue) {
    PercentDisplay other;
    other.putProperty(kvs::dispid::Value, Variant(63.5));
    // The Variant carries another display as a value source, and the display takes that display's
    // value, 63.5.
    put(kvs::dispid::Value, Variant(static_cast<kvs::DefaultValueSource*>(&other)));
    EXPECT_EQ(get(kvs::dispid::Value), 63.5);
    EXPECT_TRUE(events.empty());
}

// Settings apply in order, so each PortionIndex picks the portion that the following PortionAmount
// sets. The 6000 is cut to the total of 5000.
TEST_F(DisplayTest, PortionsAreSelectedAndLimitedToTheTotal) {
    set({{"Total", 5000}, {"PortionCount", 3}, {"PortionIndex", 0}, {"PortionAmount", 1600}, {"PortionIndex", 1},
         {"PortionAmount", 550}, {"PortionIndex", 2}, {"PortionAmount", 6000}});
    EXPECT_EQ(display.amountOf(0), 1600);
    EXPECT_EQ(display.amountOf(1), 550);
    EXPECT_EQ(display.amountOf(2), 5000);
    put(Percent::PortionIndexId, Variant(static_cast<int16_t>(1)));
    EXPECT_EQ(get(kvs::dispid::Value), 550) << "Value is the selected portion";
    // Indexes outside 0..PortionCount-1 raise InvalidPropertyValue. This includes 3, which equals
    // the count.
    for (int bad : {-1, 3, 40}) {
        try {
            put(Percent::PortionIndexId, Variant(static_cast<int16_t>(bad)));
            ADD_FAILURE() << bad;
        } catch (const kvs::RuntimeError& e) {
            EXPECT_EQ(e.code(), kvs::ErrorCode::InvalidPropertyValue) << bad;
        }
    }
    EXPECT_EQ(get(Percent::PortionIndexId), 1) << "a refused index leaves the selection";
    // A zero total is refused, and the earlier 5000 stays.
    EXPECT_THROW(set({{"Total", 0}}), kvs::RuntimeError);
    EXPECT_EQ(display.total(), 5000);
}

// A label is the portion's share of the total, formatted printf-style. For example, 1600/5000
// gives 32 and "32 ", and 350/5000 gives 7.
TEST_F(DisplayTest, LabelsShowThePercentageInTheSavedFormat) {
    set({{"Total", 5000}, {"LabelFormat", "%0.f "}, {"PortionCount", 2}, {"PortionIndex", 0},
         {"PortionAmount", 1600}, {"PortionIndex", 1}, {"PortionAmount", 350}});
    EXPECT_EQ(display.labelOf(0), "32 ");
    EXPECT_EQ(display.labelOf(1), "7 ");
    set({{"Total", 100}, {"LabelFormat", "%0.2f Percent"}});
    EXPECT_EQ(display.labelOf(1), "100.00 Percent") << "a smaller total limits the amounts";
    set({{"PortionIndex", 0}, {"PortionAmount", 79}, {"LabelFormat", "%0.0f Percent Complete"}});
    EXPECT_EQ(display.labelOf(0), "79 Percent Complete");
    set({{"LabelFormat", "%s %n %d"}});
    EXPECT_EQ(display.labelOf(0), "%s %n %d") << "a malformed format shows as it is";
}

// Spans are running fractions of the default total of 100. Portion 3 starts at (25+19+10)/100 =
// 0.54 and ends at 0.59. Once amounts add up past the total (100+100+10+5 = 215), each is divided
// by that sum: portion 1 starts at 100/215 and the last portion ends at 1.
TEST_F(DisplayTest, SpansStackThePortionsAndShareAFullTurnWhenOverfilled) {
    set({{"PortionCount", 4}, {"PortionIndex", 0}, {"PortionAmount", 25}, {"PortionIndex", 1}, {"PortionAmount", 19},
         {"PortionIndex", 2}, {"PortionAmount", 10}, {"PortionIndex", 3}, {"PortionAmount", 5}});
    EXPECT_EQ(display.spanOf(0), (std::pair<double, double>{0, 0.25}));
    EXPECT_DOUBLE_EQ(display.spanOf(3).first, 0.54);
    EXPECT_DOUBLE_EQ(display.spanOf(3).second, 0.59);
    set({{"PortionIndex", 0}, {"PortionAmount", 100}, {"PortionIndex", 1}, {"PortionAmount", 100}});
    EXPECT_DOUBLE_EQ(display.spanOf(1).first, 100.0 / 215);
    EXPECT_DOUBLE_EQ(display.spanOf(3).second, 1);
}

// ---- mouse ------------------------------------------------------------------------

TEST_F(DisplayTest, MouseSetsTheValueOnlyWhenEnabledAndRaisesChangePerChange) {
    // Value 79 is set from code first. Without MouseInput, the press and release below leave it
    // unchanged and raise nothing.
    put(kvs::dispid::Value, Variant(79.0));
    mouse(QEvent::MouseButtonPress, display.pointAt(0.3));
    mouse(QEvent::MouseButtonRelease, display.pointAt(0.3));
    EXPECT_EQ(get(kvs::dispid::Value), 79) << "without mouse input the display only shows";
    EXPECT_TRUE(events.empty());

    set({{"MouseInput", true}});
    // Press at 0.3 gives 30 and one event. The move to the same point gives no event, 0.55 gives
    // 55, and 1.4 is limited to 100. The release at the same point and the hover after it give
    // nothing, for three events in all.
    mouse(QEvent::MouseButtonPress, display.pointAt(0.3));
    mouse(QEvent::MouseMove, display.pointAt(0.3));
    mouse(QEvent::MouseMove, display.pointAt(0.55));
    mouse(QEvent::MouseMove, display.pointAt(1.4));  // beyond the end: full
    mouse(QEvent::MouseButtonRelease, display.pointAt(1.4));
    mouse(QEvent::MouseMove, display.pointAt(0.1), Qt::NoButton);
    ASSERT_EQ(events.size(), 3u) << "press, one move, the end; none for the same value or after release";
    EXPECT_NEAR(events[0].amount, 30, 0.01);
    EXPECT_NEAR(events[1].amount, 55, 0.01);
    EXPECT_EQ(events[2].amount, 100);
    for (const Event& e : events) EXPECT_EQ(e.id, Percent::ChangeEvent);
}

TEST_F(DisplayTest, VerticalBarFillsFromTheBottom) {
    // The widget is made tall so the track runs vertically. A point a quarter of the track's
    // height above its bottom gives 25, and dragging above the top is limited to 100.
    display.resize(50, 140);
    set({{"Orientation", "Vertical"}, {"MouseInput", true}});
    const QRectF t = display.trackRect();
    mouse(QEvent::MouseButtonPress, QPointF(t.center().x(), t.bottom() - 0.25 * t.height()));
    EXPECT_NEAR(get(kvs::dispid::Value), 25, 0.01);
    mouse(QEvent::MouseMove, QPointF(t.center().x(), t.top() - 20));
    EXPECT_EQ(get(kvs::dispid::Value), 100);
}

TEST_F(DisplayTest, DraggedPortionIsSelectedWhileItsChangeRuns) {
    set({{"PortionCount", 3}, {"MouseInput", true}, {"PortionIndex", 0}, {"PortionAmount", 20}, {"PortionIndex", 1},
         {"PortionAmount", 30}, {"PortionIndex", 2}, {"PortionAmount", 10}, {"PortionIndex", 0}});
    // The press lands inside portion 1's span, so portion 1 is selected before Change runs. Its
    // end moves to the mouse: 0.4 - 0.2 = 0.2, which gives 20 of 100. Portions 0 and 2 keep their
    // amounts.
    mouse(QEvent::MouseButtonPress, display.pointAt(0.4));  // inside portion 1 (0.2 .. 0.5)
    mouse(QEvent::MouseButtonRelease, display.pointAt(0.4));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].selected, 1);
    EXPECT_NEAR(events[0].amount, 20, 0.01) << "portion 1 now ends where the mouse is";
    EXPECT_EQ(display.amountOf(0), 20);
    EXPECT_EQ(display.amountOf(2), 10);
}

// On a pie, the angle from the top sets the value. A drag from 0.9 across the top to 0.05 stops at
// 100 rather than wrapping round, while a fresh press at 0.05 sets 5. The corner point (1, 1) lies
// outside the disc.
TEST_F(DisplayTest, PieTurnsWithTheMouseAndStopsAtTheTop) {
    display.resize(100, 100);
    set({{"Style", "Pie"}, {"MouseInput", true}});
    mouse(QEvent::MouseButtonPress, display.pointAt(0.25));
    EXPECT_NEAR(get(kvs::dispid::Value), 25, 0.5);
    mouse(QEvent::MouseMove, display.pointAt(0.9));
    EXPECT_NEAR(get(kvs::dispid::Value), 90, 0.5);
    mouse(QEvent::MouseMove, display.pointAt(0.05));  // across the top
    EXPECT_EQ(get(kvs::dispid::Value), 100) << "a drag across the top stops full";
    mouse(QEvent::MouseButtonRelease, display.pointAt(0.05));
    mouse(QEvent::MouseButtonPress, display.pointAt(0.05));
    EXPECT_NEAR(get(kvs::dispid::Value), 5, 0.5) << "a new press sets where it is";
    mouse(QEvent::MouseButtonRelease, display.pointAt(0.05));
    // Outside the disc the pie takes no press.
    events.clear();
    mouse(QEvent::MouseButtonPress, QPointF(1, 1));
    EXPECT_TRUE(events.empty());
}

// ---- painting -----------------------------------------------------------------------

TEST_F(DisplayTest, ValueChangesReuseTheFaceAndShowTheFill) {
    set({{"PortionColor", Variant::longInt(0x0000C000)}, {"TrackColor", Variant::longInt(0x00FFFFFF)},
         {"ShowLabels", false}});
    // Each picture is rendered at device pixel ratio 2, so widget x-coordinates are doubled, and
    // row 30 is the middle of the 30-high widget. Just before the fill end the pixel must be
    // mostly green, from the 0x00C000 fill colour. Just after it, the pixel shows the white track,
    // whose red is above 200.
    for (int v : {10, 50, 90}) {
        put(kvs::dispid::Value, Variant(v));
        const QImage img = kvs::testing::renderAt(display, 2);
        const QColor filled = img.pixelColor(static_cast<int>(display.pointAt(v / 100.0 - 0.05).x() * 2), 30);
        const QColor empty = img.pixelColor(static_cast<int>(display.pointAt(v / 100.0 + 0.05).x() * 2), 30);
        EXPECT_GT(filled.green(), 2 * filled.red()) << v;
        EXPECT_GT(empty.red(), 200) << v;
    }
    // Value changes reuse the cached face. Changing TrackColor invalidates the cache, so the next
    // render draws the face again.
    EXPECT_EQ(display.faceRenders(), 1) << "the face is rendered once for all values";
    set({{"TrackColor", Variant::longInt(0x00E0E0E0)}});
    kvs::testing::renderAt(display, 2);
    EXPECT_EQ(display.faceRenders(), 2);
}

// After a write, the area the display asks to repaint, painted over the old
// picture, gives exactly the fresh picture: nothing that changed is left out.
// A write that moves a fill within a device pixel (or a block) and keeps the
// label shows nothing new and repaints nothing.
TEST_F(DisplayTest, AWriteRepaintsAllThatChangedAndLittleElse) {
    // Each case gives a size, settings, amounts before and after the write, and the largest share
    // of the widget that may be repainted.
    struct Face {
        const char* name;
        QSize size;
        kvs::PropertyBag settings;
        std::vector<double> from, to;  // the portions' amounts
        double mostOfTheWidget;        // the repainted share of the widget stays below it (0: nothing)
    };
    // Cases with a share of 0 expect no repaint. For example, with 10 blocks, 51 and 53 both fall
    // in the block from 50 to 60. The "four slices" bound of 1.01 allows the whole widget to be
    // repainted.
    const std::vector<Face> faces = {
        {"bar", {244, 29}, {{"LabelFormat", "%0.1f %%"}}, {17}, {19.4}, 0.5},
        {"bar, same label", {244, 29}, {{"LabelFormat", "%0.0f %%"}}, {40.1}, {40.3}, 0.25},
        {"vertical blocks", {123, 149}, {{"Orientation", "Vertical"}, {"Blocks", 10}}, {50}, {58}, 0.4},
        {"four portions", {147, 61}, {{"PortionCount", 4}, {"LabelFormat", "%0.f"}}, {25, 19, 10, 5}, {25, 19, 11.5, 5}, 0.5},
        {"pie", {101, 97}, {{"Style", "Pie"}, {"LabelPlace", "Below"}}, {79}, {64}, 0.7},
        {"pie over its lowest point", {101, 97}, {{"Style", "Pie"}, {"LabelPlace", "Below"}}, {40}, {60}, 0.7},
        {"ring", {112, 113}, {{"Style", "Pie"}, {"HoleSize", 0.55}}, {17}, {19.6}, 0.5},
        {"ring, same label", {112, 113}, {{"Style", "Pie"}, {"HoleSize", 0.55}}, {17.1}, {17.3}, 0.2},
        {"four slices", {147, 141}, {{"Style", "Pie"}, {"PortionCount", 4}}, {25, 19, 10, 5}, {24, 19, 10, 6}, 1.01},
        {"bar, same pixel", {244, 29}, {{"LabelFormat", "%0.0f %%"}}, {40.1}, {40.2}, 0},
        {"blocks, same block", {123, 149}, {{"Orientation", "Vertical"}, {"Blocks", 10}, {"ShowLabels", false}}, {51}, {53}, 0},
        {"four portions, same pixels", {147, 61}, {{"PortionCount", 4}, {"LabelFormat", "%0.f"}}, {25, 19, 10, 5},
         {25, 19, 10.05, 5}, 0},
    };
    for (const Face& f : faces) {
        PercentDisplay d;
        d.resize(f.size);
        d.applySettings(f.settings);
        // Selects each portion by index and then sets its amount, the same order the settings bags
        // use.
        auto write = [&d](const std::vector<double>& amounts) {
            for (size_t i = 0; i < amounts.size(); ++i) {
                d.putProperty(Percent::PortionIndexId, Variant(static_cast<int16_t>(i)));
                d.putProperty(Percent::PortionAmountId, Variant(amounts[i]));
            }
        };
        write(f.from);
        // Showing the widget and processing events first lets the initial paint finish before the
        // spy starts recording.
        d.show();
        QApplication::processEvents();
        QImage picture = kvs::testing::renderAt(d, 1);
        kvs::testing::RepaintSpy spy(d);
        write(f.to);
        QApplication::processEvents();
        if (f.mostOfTheWidget == 0) {
            EXPECT_EQ(spy.paints, 0) << f.name;
            EXPECT_TRUE(kvs::testing::renderAt(d, 1) == picture) << f.name << ": the picture is the same";
            continue;
        }
        ASSERT_FALSE(spy.region.isEmpty()) << f.name;
        const QRegion repainted = spy.region;
        long area = 0;
        // QRegion rectangles do not overlap, so adding their areas gives the repainted area.
        for (const QRect& r : repainted) area += static_cast<long>(r.width()) * r.height();
        // Painting the fresh picture only inside the repainted region, over the old picture, must
        // give the full fresh picture. That proves the region covered every changed pixel.
        d.render(&picture, repainted.boundingRect().topLeft(), repainted);
        EXPECT_TRUE(picture == kvs::testing::renderAt(d, 1)) << f.name;
        EXPECT_LT(area, f.mostOfTheWidget * f.size.width() * f.size.height()) << f.name;
        spy.reset();
        // Writing the same amounts again changes nothing and must repaint nothing.
        write(f.to);
        QApplication::processEvents();
        EXPECT_EQ(spy.paints, 0) << f.name << ": the values it holds";
    }
}

TEST_F(DisplayTest, EveryStyleAndFormatPaintsWithoutFault) {
    const char* styles[] = {"Bar", "Pie"};
    // Sweeps both styles and orientations, odd formats such as a bare "%" and a huge width, and
    // sizes down to 1 by 1. Each render only has to return an image.
    for (const char* style : styles)
        for (const char* orientation : {"Horizontal", "Vertical"})
            for (const char* format : {"%0.1f %%", "%", "%999999f", "%0.2f Percent Complete"})
                for (QSize size : {QSize(1, 1), QSize(8, 300), QSize(160, 150)}) {
                    display.resize(size);
                    set({{"Style", style}, {"Orientation", orientation}, {"LabelFormat", format}, {"Blocks", 12},
                         {"HoleSize", 0.5}, {"Caption", "BUDGET"}});
                    EXPECT_FALSE(kvs::testing::renderAt(display, 2).isNull());
                }
}

TEST_F(DisplayTest, PropertyPagesCancelPutsEverythingBack) {
    set({{"PortionCount", 2}, {"PortionIndex", 1}, {"PortionAmount", 30}, {"LabelFormat", "%0.1f"}});
    // Count, format and amount are changed in the dialog, and Cancel must restore all of them,
    // including the label "30.0" and the selection of portion 1.
    std::unique_ptr<QDialog> dialog(kvs::createPropertyPagesDialog(display));
    dialog->findChild<QSpinBox*>("PortionCount")->setValue(5);
    dialog->findChild<QLineEdit*>("LabelFormat")->setText("%0.3f !");
    dialog->findChild<QDoubleSpinBox*>("PortionAmount")->setValue(70);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(display.portionCount(), 2);
    EXPECT_EQ(display.amountOf(1), 30);
    EXPECT_EQ(display.labelOf(1), "30.0");
    EXPECT_EQ(display.selectedPortion(), 1);
}

// A colour set while the pages are open makes the display opaque; Cancel
// brings back the see-through display that shows its container around it.
TEST_F(DisplayTest, PropertyPagesCancelBringsBackASeeThroughDisplay) {
    set({{"Style", "Pie"}, {"Value", 40}});
    display.resize(80, 80);
    const QImage before = kvs::testing::renderAt(display, 1);
    std::unique_ptr<QDialog> dialog(kvs::createPropertyPagesDialog(display));
    // The colour is set from code while the dialog is open, not through its pages, yet Cancel
    // still puts the earlier see-through state back.
    display.applySettings({{"BackColor", Variant::longInt(0x0000FF)}});
    EXPECT_TRUE(display.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_NE(kvs::testing::renderAt(display, 1), before);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_FALSE(display.testAttribute(Qt::WA_OpaquePaintEvent)) << "its container is painted under it again";
    EXPECT_EQ(kvs::testing::renderAt(display, 1), before);
}

// A bar whose face covers all of it is copied, not blended, and hides what
// lies behind it; a face with see-through parts (a caption on no background)
// is blended over what lies behind, and leaves it painted.
TEST_F(DisplayTest, AnOpaqueBarFaceHidesItsContainerAndASeeThroughOneShowsIt) {
    // Fills an image of the display's size, at the given device pixel ratio, with a backdrop
    // colour, then renders the display over it. Any difference between backdrops shows where the
    // display left pixels unpainted.
    const auto over = [this](QColor behind, qreal dpr) {
        QImage img(display.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(behind);
        display.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        return img;
    };
    for (qreal dpr : {1.0, 2.0}) {
        set({{"Style", "Bar"}, {"Caption", ""}, {"Value", 40}, {"Bevel", "Inset"}});
        const QImage onMagenta = over(Qt::magenta, dpr);
        EXPECT_TRUE(display.testAttribute(Qt::WA_OpaquePaintEvent)) << dpr;
        // The same result over magenta and green means every pixel was covered by the face.
        EXPECT_EQ(onMagenta, over(Qt::green, dpr)) << "nothing behind shows through, @" << dpr;
        put(kvs::dispid::Value, Variant(75));
        EXPECT_EQ(over(Qt::magenta, dpr), over(Qt::green, dpr)) << "the fill copied where it covers, @" << dpr;

        set({{"Caption", "LOAD"}});
        display.resize(200, 50);
        // A caption with no background leaves parts see-through, so the corner pixel keeps the
        // magenta backdrop.
        const QImage captioned = over(Qt::magenta, dpr);
        EXPECT_FALSE(display.testAttribute(Qt::WA_OpaquePaintEvent)) << dpr;
        EXPECT_EQ(captioned.pixelColor(QPoint(2, 2) * dpr), QColor(Qt::magenta)) << "around the caption, @" << dpr;
        EXPECT_NE(captioned, over(Qt::green, dpr)) << dpr;
        // Restores the 200 by 30 size used at the start of the next ratio's pass.
        display.resize(200, 30);
    }
}

}  // namespace
