// The knob itself: its bounded value, turning by mouse, wheel and keys with the
// Turn events they raise, and its property pages.
#include "controls/knob.h"
#include "instruments/kit/geometry.h"
#include "instruments/knob_rotary.h"
#include "platform/errors.h"
#include "platform/property_pages.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using instruments::KnobRotary;
using kvs::Variant;

class KnobTest : public ::testing::Test {
protected:
    void SetUp() override {
        knob.resize(400, 400);  // large, so whole-pixel mouse positions hit angles closely
        knob.applySettings({{"Min", -100}, {"Max", 100}, {"Value", 0}, {"StartAngle", -150}, {"SweepAngle", 300},
                            {"SmallChange", 5}});
        knob.setEventSink([this](kvs::DispId id, std::vector<Variant>&) {
            if (id == controls::Knob::TurnEvent) turns.push_back(knob.value());
        });
    }
    double value() { return knob.getProperty(kvs::dispid::Value).toDouble(); }
    QPoint at(double degrees, double radiusFraction = 0.7) const {
        return instruments::kit::polar(knob.centre(), knob.unit() * radiusFraction, degrees).toPoint();
    }
    void press(QPoint p) { QTest::mousePress(&knob, Qt::LeftButton, {}, p); }
    void moveTo(QPoint p) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), knob.mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&knob, &e);
    }
    void release(QPoint p) { QTest::mouseRelease(&knob, Qt::LeftButton, {}, p); }
    // Drags from `from` degrees to `to` degrees in small steps around the centre.
    void drag(double from, double to, double radiusFraction = 0.7) {
        press(at(from, radiusFraction));
        const int steps = std::max(1, static_cast<int>(std::abs(to - from) / 5));
        for (int i = 1; i <= steps; ++i) moveTo(at(from + (to - from) * i / steps, radiusFraction));
        release(at(to, radiusFraction));
    }
    void wheel(int notches) {
        const QPointF p = knob.centre();
        QWheelEvent e(p, knob.mapToGlobal(p), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&knob, &e);
    }
    KnobRotary knob;
    std::vector<double> turns;  // the value at each Turn
};

TEST_F(KnobTest, ValueStaysWithinTheRangeAndWritingRaisesNoTurn) {
    struct Case {
        double written, read;
    };
    const Case cases[] = {{50, 50}, {-100, -100}, {250, 100}, {-1e9, -100}, {12.5, 12.5}};
    for (const Case& c : cases) {
        knob.putProperty(kvs::dispid::Value, Variant(c.written));
        EXPECT_EQ(value(), c.read) << c.written;
    }
    EXPECT_TRUE(turns.empty()) << "a value written by the page or the settings raises no Turn";
    EXPECT_THROW(knob.putProperty(kvs::dispid::Value, Variant(std::nan(""))), kvs::RuntimeError);
    // A narrower range pulls the value in.
    knob.putProperty(kvs::dispid::Value, Variant(80.0));
    knob.applySettings({{"Max", 50}});
    EXPECT_EQ(value(), 50);
    // Resolution rounds to its steps from Min.
    knob.applySettings({{"Resolution", 5}});
    knob.putProperty(kvs::dispid::Value, Variant(12.4));
    EXPECT_EQ(value(), 10);
    EXPECT_TRUE(turns.empty());
}

TEST_F(KnobTest, DraggingAroundTheCentreTurnsByTheAngleAndRaisesTurn) {
    // 300 degrees for 200 units: 30 degrees clockwise is +20.
    drag(0, 30);
    EXPECT_NEAR(value(), 20, 0.5);
    ASSERT_FALSE(turns.empty());
    EXPECT_NEAR(turns.back(), 20, 0.5);
    for (size_t i = 1; i < turns.size(); ++i) EXPECT_GT(turns[i], turns[i - 1]) << "a Turn for each change";
    // Where the drag starts does not matter: the value never jumps to the mouse.
    turns.clear();
    press(at(120));
    EXPECT_NEAR(value(), 20, 0.5);
    EXPECT_TRUE(turns.empty()) << "a press alone turns nothing";
    release(at(120));
    drag(120, 60);
    EXPECT_NEAR(value(), -20, 0.5);
}

TEST_F(KnobTest, DraggingPastTheStopsPinsTheValueAndTurnsBackAtOnce) {
    drag(0, 200);  // 200 degrees clockwise would be +133
    EXPECT_EQ(value(), 100);
    const size_t atStop = turns.size();
    EXPECT_EQ(turns.back(), 100);
    // Turning on past the stop raises nothing; turning back moves at once.
    press(at(200));
    moveTo(at(210));
    EXPECT_EQ(turns.size(), atStop);
    moveTo(at(195));
    EXPECT_NEAR(value(), 90, 0.5);
    release(at(195));
    // Across 6 o'clock the direction wraps without a jump.
    drag(170, 190);
    EXPECT_NEAR(value(), 100, 0.5);
}

TEST_F(KnobTest, WheelAndArrowKeysStepTheValue) {
    struct Step {
        std::function<void()> act;
        double expected;
    };
    knob.setFocus();
    const Step steps[] = {
        {[&] { wheel(1); }, 5},
        {[&] { wheel(3); }, 20},
        {[&] { wheel(-1); }, 15},
        {[&] { QTest::keyClick(&knob, Qt::Key_Up); }, 20},
        {[&] { QTest::keyClick(&knob, Qt::Key_Right); }, 25},
        {[&] { QTest::keyClick(&knob, Qt::Key_Left); }, 20},
        {[&] { QTest::keyClick(&knob, Qt::Key_Down); }, 15},
        {[&] { QTest::keyClick(&knob, Qt::Key_PageUp); }, 65},
        {[&] { QTest::keyClick(&knob, Qt::Key_PageUp); }, 100},
        {[&] { QTest::keyClick(&knob, Qt::Key_PageDown); }, 50},
    };
    for (const Step& s : steps) {
        const size_t before = turns.size();
        s.act();
        EXPECT_EQ(value(), s.expected);
        ASSERT_EQ(turns.size(), before + 1);
        EXPECT_EQ(turns.back(), s.expected);
    }
    // At a stop a further step changes nothing and raises nothing.
    knob.putProperty(kvs::dispid::Value, Variant(100.0));
    const size_t before = turns.size();
    wheel(1);
    QTest::keyClick(&knob, Qt::Key_Up);
    EXPECT_EQ(turns.size(), before);
}

TEST_F(KnobTest, OutsideTheDialTheMouseTurnsNothing) {
    knob.resize(100, 200);  // the dial is the middle square
    const QPoint far(50, 5);
    press(far);
    QMouseEvent e(QEvent::MouseMove, QPointF(95, 10), knob.mapToGlobal(QPointF(95, 10)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&knob, &e);
    release(QPoint(95, 10));
    EXPECT_EQ(value(), 0);
    EXPECT_TRUE(turns.empty());
}

TEST_F(KnobTest, ShowPropertyPagesOpensTheDialogOfThisKnob) {
    KnobRotary* opened = nullptr;
    kvs::setPropertyPagesOpener([&](kvs::Instrument& i) { opened = dynamic_cast<KnobRotary*>(&i); });
    knob.callMethod(controls::Knob::ShowPropertyPagesId);
    kvs::setPropertyPagesOpener({});
    EXPECT_EQ(opened, &knob);
    EXPECT_THROW(knob.callMethod(95), kvs::RuntimeError) << "another class's id";
}

TEST_F(KnobTest, CancelInThePropertyPagesRestoresEverything) {
    knob.applySettings({{"Value", 40}, {"Caption", "Gain"}, {"Style", "Knurled"}});
    const auto before = knob.properties().snapshot();
    std::unique_ptr<QDialog> dlg(kvs::createPropertyPagesDialog(knob));
    // Changes as the pages make them, shown at once: a narrower range first pulls the value in.
    dlg->findChild<QDoubleSpinBox*>("Max")->setValue(20);
    dlg->findChild<QComboBox*>("Style")->setCurrentIndex(3);
    auto* caption = dlg->findChild<QLineEdit*>("Caption");
    caption->setText("Trim");
    emit caption->textEdited("Trim");
    EXPECT_EQ(value(), 20);
    EXPECT_EQ(knob.properties().byName("Style")->get().toInteger(), 3);
    EXPECT_EQ(knob.properties().byName("Caption")->get().toString(), "Trim");
    auto* box = dlg->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(box);
    box->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(knob.properties().snapshot(), before);
    EXPECT_EQ(value(), 40);
    EXPECT_TRUE(turns.empty());
}

}  // namespace
