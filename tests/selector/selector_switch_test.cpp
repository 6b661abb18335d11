// The selector switch itself: positions, items, events, mouse, wheel and keys,
// the applied members' looks, the cached face and the property pages.
#include "controls/selector.h"
#include "demos/selector_page.h"
#include "instruments/register_all.h"
#include "instruments/selector_switch.h"
#include "platform/errors.h"
#include "platform/instrument_control.h"
#include "platform/property_pages.h"
#include "support/pixel_compare.h"
#include "support/render.h"
#include "support/test_program.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

using controls::Selector;
using instruments::SelectorSwitch;
using kvs::Variant;

// The fixture is a standalone switch of 200 by 140 with five items over a half turn starting at
// -90 degrees, two fonts, and an event sink that records Change and Click with the position at the
// moment each is raised.
class SwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        sw.resize(200, 140);
        sw.applySettings({{"ItemCount", 5}, {"StartAngle", -90}, {"Sweep", 180}, {"Caption", "Mode"},
                          {"LabelRadiusX", 0.75}, {"LabelRadiusY", 0.75}, {"KnobSize", 0.35}});
        const char* texts[] = {"Alpha", "Beta", "Gamma", "Delta", "Eps"};
        // Each item's settings follow an ItemIndex that chooses which item they land on; the
        // colours run 0x10, 0x20 and so on up to 0x50, and the attributes alternate 0, 1, 0, 1, 0.
        for (int i = 0; i < 5; ++i)
            sw.applySettings({{"ItemIndex", i}, {"ItemText", texts[i]}, {"ItemColor", Variant::longInt(0x10 * (i + 1))},
                              {"ItemAttribute", i % 2}});
        // FontIndex 1 makes Courier New font 1, and ItemIndex ends at 0.
        sw.applySettings({{"FontCount", 2}, {"FontIndex", 1}, {"FontName", "Courier New"}, {"FontSize", 12},
                          {"ItemIndex", 0}});
        // The sink ignores every other event id, so events holds only Change and Click.
        sw.setEventSink([this](kvs::DispId id, std::vector<Variant>&) {
            if (id == Selector::ChangeEvent || id == kvs::dispid::Click) events.push_back({id, sw.position()});
        });
    }
    QPoint labelCentre(int i) const { return sw.labelRect(i).center().toPoint(); }
    // The move carries the left button in its buttons state, as during a drag.
    void moveTo(QPoint p) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), sw.mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&sw, &e);
    }
    void wheel(int notches) {
        const QPointF at = sw.knobCentre();
        // Each notch is a vertical angle delta of 120, one standard wheel step.
        QWheelEvent e(at, sw.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&sw, &e);
    }
    struct Event {
        kvs::DispId id;
        int position;  // the position while the event runs
        bool operator==(const Event&) const = default;
    };
    SelectorSwitch sw;
    std::vector<Event> events;
};

TEST_F(SwitchTest, ValueWritesRaiseChangeOnlyWhenThePositionMoves) {
    sw.putProperty(Selector::ValueId, Variant(static_cast<int16_t>(3)));
    // Writing 3.0 after Integer 3 leaves the position unchanged, so only two Change events are
    // raised; Value reads back as Integer whatever type was written.
    sw.putProperty(Selector::ValueId, Variant(3.0));
    sw.putProperty(Selector::ValueId, Variant(static_cast<int16_t>(0)));
    EXPECT_EQ(events, (std::vector<Event>{{Selector::ChangeEvent, 3}, {Selector::ChangeEvent, 0}}));
    EXPECT_EQ(sw.getProperty(Selector::ValueId).type(), kvs::VarType::Integer);
    // 5 is one past the last of five positions and -1 is below the first; both throw error 380,
    // and the position stays at 0.
    for (const Variant& bad : {Variant(5), Variant(-1)}) {
        try {
            sw.putProperty(Selector::ValueId, bad);
            ADD_FAILURE() << "took " << bad.debugText().toStdString();
        } catch (const kvs::RuntimeError& e) {
            EXPECT_EQ(e.number(), 380);
        }
    }
    EXPECT_EQ(sw.position(), 0);
}

// ItemIndex only chooses which item ItemColor and ItemAttribute answer for, so each read below
// returns the saved values of item i.
TEST_F(SwitchTest, ItemIndexSelectsTheItemAndAppliedMembersRaiseNothing) {
    for (int i = 0; i < 5; ++i) {
        sw.putProperty(Selector::ItemIndexId, Variant(static_cast<int16_t>(i)));
        EXPECT_EQ(sw.getProperty(Selector::ItemColorId).toLong(), 0x10 * (i + 1));
        EXPECT_EQ(sw.getProperty(Selector::ItemAttributeId).toInteger(), i % 2);
    }
    // The three applied members only store what is written and raise no event.
    sw.putProperty(Selector::AppliedAttributeId, Variant(static_cast<int16_t>(1)));
    sw.putProperty(Selector::AppliedColorId, Variant::longInt(0x00FF00));
    sw.putProperty(Selector::AppliedColor2Id, Variant::longInt(0xFF0000));
    EXPECT_EQ(sw.getProperty(Selector::AppliedColor2Id).toLong(), 0xFF0000);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(sw.position(), 0) << "selecting an item does not turn the switch";
    // Index 5 is out of range for five items.
    EXPECT_THROW(sw.putProperty(Selector::ItemIndexId, Variant(static_cast<int16_t>(5))), kvs::RuntimeError);
}

TEST_F(SwitchTest, ClickingAPositionTurnsThereThenRaisesClick) {
    struct Case {
        int label;
        std::vector<Event> expected;
    };
    // Change comes first and Click follows, with the new position already in place; a repeated
    // position raises Click alone.
    const Case cases[] = {
        {3, {{Selector::ChangeEvent, 3}, {kvs::dispid::Click, 3}}},
        {3, {{kvs::dispid::Click, 3}}},  // the same position again: no Change
        {0, {{Selector::ChangeEvent, 0}, {kvs::dispid::Click, 0}}},
        {4, {{Selector::ChangeEvent, 4}, {kvs::dispid::Click, 4}}},
    };
    for (const Case& c : cases) {
        events.clear();
        QTest::mouseClick(&sw, Qt::LeftButton, Qt::NoModifier, labelCentre(c.label));
        EXPECT_EQ(events, c.expected) << "label " << c.label;
    }
}

TEST_F(SwitchTest, DraggingTheKnobTurnsItOnePositionAtATime) {
    const QPointF c = sw.knobCentre();
    const double r = sw.knobRadius() * 0.8;
    // The points lie at 0.8 of the knob radius, with the angle measured clockwise from straight
    // up, so -90 points left and 90 points right.
    auto towards = [&](double deg) {
        return (c + QPointF(r * std::sin(deg * M_PI / 180), -r * std::cos(deg * M_PI / 180))).toPoint();
    };
    QTest::mousePress(&sw, Qt::LeftButton, Qt::NoModifier, towards(-90));
    EXPECT_TRUE(events.empty()) << "pressing on the knob's own position moves nothing";
    // With five positions over 180 degrees the positions sit at -90, -45, 0, 45 and 90; the moves
    // cross them in turn, and the recorded Changes must climb 1, 2, 3, 4 with no skips or repeats.
    for (double deg : {-80.0, -50.0, -40.0, 0.0, 5.0, 44.0, 100.0}) moveTo(towards(deg));
    QTest::mouseRelease(&sw, Qt::LeftButton, Qt::NoModifier, towards(100));
    std::vector<int> changes;
    for (const Event& e : events)
        if (e.id == Selector::ChangeEvent) changes.push_back(e.position);
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(sw.position(), 4);
    // After the release the button is up, so a move back to the first position turns nothing.
    moveTo(towards(-90));
    EXPECT_EQ(sw.position(), 4) << "no turning after the release";
}

TEST_F(SwitchTest, WheelAndArrowKeysStepWithinTheEnds) {
    // One notch takes 0 to 1; two notches take 1 to 3 with a single Change, as the list below
    // shows.
    wheel(1);
    wheel(2);
    EXPECT_EQ(sw.position(), 3);
    wheel(-1);
    EXPECT_EQ(sw.position(), 2);
    sw.setFocus();
    // Traced from 2: Right gives 3 and Up gives 4; the second Up raises nothing, and then Left
    // gives 3 and Down gives 2.
    QTest::keyClick(&sw, Qt::Key_Right);
    QTest::keyClick(&sw, Qt::Key_Up);
    QTest::keyClick(&sw, Qt::Key_Up);  // at the end already
    EXPECT_EQ(sw.position(), 4);
    QTest::keyClick(&sw, Qt::Key_Left);
    QTest::keyClick(&sw, Qt::Key_Down);
    EXPECT_EQ(sw.position(), 2);
    // PageDown goes from 2 straight to 0 with one Change.
    QTest::keyClick(&sw, Qt::Key_PageDown);
    EXPECT_EQ(sw.position(), 0);
    std::vector<int> changes;
    for (const Event& e : events) {
        EXPECT_EQ(e.id, Selector::ChangeEvent) << "wheel and keys raise no Click";
        changes.push_back(e.position);
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 3, 2, 3, 4, 3, 2, 0}));
}

TEST_F(SwitchTest, AFullCircleSpreadsItsPositionsWithoutRepeatingTheFirst) {
    // On a full circle, four positions are 90 degrees apart and the last stops at 270, since 360
    // would land on position 0.
    sw.applySettings({{"StartAngle", 0}, {"Sweep", 360}, {"ItemCount", 4}});
    EXPECT_DOUBLE_EQ(sw.positionAngle(0), 0);
    EXPECT_DOUBLE_EQ(sw.positionAngle(1), 90);
    EXPECT_DOUBLE_EQ(sw.positionAngle(3), 270);
    sw.putProperty(Selector::ValueId, Variant(static_cast<int16_t>(3)));
    // The position was 3; with two items it clamps to 1.
    sw.applySettings({{"ItemCount", 2}});
    EXPECT_EQ(sw.position(), 1) << "a shorter list takes the switch to its last position";
}

// Each applied member changes the drawing where this switch shows it: the
// caption's colour and font, and the knob's pointer.
TEST_F(SwitchTest, AppliedMembersChangeTheCaptionAndThePointer) {
    const QImage base = kvs::testing::renderAt(sw);
    const QRect caption(0, 0, sw.width(), static_cast<int>(sw.height() * 0.2));
    const QRect knob = sw.knobRegion();
    // The helper compares only region r of the base and the new image.
    auto differIn = [&](const QImage& img, const QRect& r) {
        return kvs::testing::differingPixels(base.copy(r), img.copy(r), 8);
    };
    sw.putProperty(Selector::AppliedColorId, Variant::longInt(0x0000FF));
    const QImage coloured = kvs::testing::renderAt(sw);
    EXPECT_GT(differIn(coloured, caption), 10);
    EXPECT_EQ(differIn(coloured, knob), 0);
    // The colour goes back to 0 so that the attribute-0 render can match the base exactly; the
    // check that follows relies on it.
    sw.putProperty(Selector::AppliedColorId, Variant::longInt(0));
    sw.putProperty(Selector::AppliedAttributeId, Variant(static_cast<int16_t>(1)));
    EXPECT_GT(differIn(kvs::testing::renderAt(sw), caption), 10) << "the caption takes font 1";
    sw.putProperty(Selector::AppliedAttributeId, Variant(static_cast<int16_t>(0)));
    EXPECT_EQ(differIn(kvs::testing::renderAt(sw), caption), 0);
    // AppliedColor2 must change the knob region only, while AppliedColor changed only the caption.
    sw.putProperty(Selector::AppliedColor2Id, Variant::longInt(0x00FF00));
    const QImage pointer = kvs::testing::renderAt(sw);
    EXPECT_GT(differIn(pointer, knob), 10);
    EXPECT_EQ(differIn(pointer, caption), 0);
}

TEST_F(SwitchTest, FaceIsCachedAndATurnRepaintsOnlyTheKnob) {
    // At each ratio, a knob-only render over the earlier full render must match a fresh full
    // render, and the face must not be drawn again.
    for (qreal dpr : {1.0, 2.0}) {
        QImage partial(sw.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        partial.setDevicePixelRatio(dpr);
        sw.render(&partial);
        const int renders = sw.faceRenders();
        // Choosing 4 or 2 from the current position makes sure the write really turns the switch.
        sw.putProperty(Selector::ValueId, Variant(static_cast<int16_t>(sw.position() == 2 ? 4 : 2)));
        const QRect dirty = sw.knobRegion();
        // The dirty knob region must cover less than half the widget area.
        EXPECT_LT(dirty.width() * dirty.height(), sw.width() * sw.height() / 2);
        sw.render(&partial, dirty.topLeft(), QRegion(dirty));
        QImage full(partial.size(), partial.format());
        full.setDevicePixelRatio(dpr);
        sw.render(&full);
        EXPECT_EQ(kvs::testing::differingPixels(full, partial), 0) << dpr << "x";
        EXPECT_EQ(sw.faceRenders(), renders) << "a turn keeps the face";
    }
}

TEST_F(SwitchTest, PropertyPagesCancelPutsBackItemsFontsAndPosition) {
    // Position 2 and item 1 are the state that Cancel must restore.
    sw.putProperty(Selector::ValueId, Variant(static_cast<int16_t>(2)));
    sw.putProperty(Selector::ItemIndexId, Variant(static_cast<int16_t>(1)));
    events.clear();
    std::unique_ptr<QDialog> dialog(kvs::createPropertyPagesDialog(sw));
    // Editing ItemIndex 3 and then ItemText renames item 3; after Cancel it reads Delta again.
    dialog->findChild<QSpinBox*>("ItemIndex")->setValue(3);
    dialog->findChild<QLineEdit*>("ItemText")->setText("Changed");
    // Likewise, font 1's name is changed to Arial and must return to Courier New.
    dialog->findChild<QSpinBox*>("FontIndex")->setValue(1);
    dialog->findChild<QLineEdit*>("FontName")->setText("Arial");
    dialog->findChild<QSpinBox*>("Value")->setValue(4);
    EXPECT_EQ(sw.position(), 4) << "a change shows at once";
    // The count is also cut to 3 before Cancel, which must bring back five positions with position
    // 2.
    dialog->findChild<QSpinBox*>("ItemCount")->setValue(3);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(sw.positionCount(), 5);
    EXPECT_EQ(sw.position(), 2);
    EXPECT_EQ(sw.getProperty(Selector::ItemIndexId), Variant(static_cast<int16_t>(1)));
    sw.putProperty(Selector::ItemIndexId, Variant(static_cast<int16_t>(3)));
    EXPECT_EQ(sw.properties().byName("ItemText")->get().toString(), "Delta");
    sw.applySettings({{"FontIndex", 1}});
    EXPECT_EQ(sw.properties().byName("FontName")->get().toString(), "Courier New");
}

// ---- the real switches on the page -------------------------------------------------------

class SelectorRealPageTest : public kvs::testing::ProgramTest {
protected:
    // The real switches are used here, with the property-pages opener replaced by a recorder, so
    // opening pages only logs the instrument.
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
        kvs::setPropertyPagesOpener([this](kvs::Instrument& i) { opened.push_back(&i); });
        page().load();
    }
    demos::Selector& page() { return kvs::form<demos::Selector>(); }
    SelectorSwitch& sel(const char* name) {
        // The dynamic_cast to a reference throws std::bad_cast if the control is not a
        // SelectorSwitch.
        return dynamic_cast<SelectorSwitch&>(page().instrument(QString::fromLatin1(name)).instrument());
    }
    void clickLabel(SelectorSwitch& s, int i) {
        QTest::mouseClick(&s, Qt::LeftButton, Qt::NoModifier, s.labelRect(i).center().toPoint());
    }
    std::vector<kvs::Instrument*> opened;
};

TEST_F(SelectorRealPageTest, TurningTheFontSelectorAppliesTheItemsFontAndColour) {
    auto& s3 = sel("Selector3");
    // Each position is paired with its item's saved colour; the attribute applied equals the
    // position because item i holds font i.
    const std::pair<int, int32_t> cases[] = {{2, 0x008000}, {4, 0x008080}, {1, 0xFF0000}, {0, 0x0000FF}};
    for (const auto& [position, colour] : cases) {
        clickLabel(s3, position);
        EXPECT_EQ(s3.position(), position);
        EXPECT_EQ(s3.getProperty(Selector::AppliedAttributeId).toInteger(), position);
        EXPECT_EQ(s3.getProperty(Selector::AppliedColorId).toLong(), colour);
        EXPECT_EQ(s3.getProperty(Selector::ItemIndexId).toInteger(), position);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(fatalErrors.empty());
}

TEST_F(SelectorRealPageTest, TheColourSelectorsPointerTakesTheChosenColour) {
    auto& s4 = sel("Selector4");
    clickLabel(s4, 6);
    EXPECT_EQ(s4.getProperty(Selector::AppliedColor2Id).toLong(), 0xFF0000);
    s4.setFocus();
    QTest::keyClick(&s4, Qt::Key_Right);
    // Right turns the switch from 6 to 7, and the keyboard raises no Click, so the Change handler
    // alone applies item 7's colour.
    EXPECT_EQ(s4.getProperty(Selector::AppliedColor2Id).toLong(), 0x8000FF) << "rose, from Change alone";
    EXPECT_EQ(s4.getProperty(Selector::AppliedColorId).toLong(), 0) << "never written";
}

TEST_F(SelectorRealPageTest, OnlyAClickOnSelectorNineOpensPagesOnASingleClick) {
    // Clicking label 1 on the first eight switches turns them but opens nothing.
    for (const char* n : {"Selector1", "Selector2", "Selector3", "Selector4", "Selector5", "Selector6", "Selector7",
                          "Selector8"})
        clickLabel(sel(n), 1);
    EXPECT_TRUE(opened.empty());
    auto& s9 = sel("Selector9");
    clickLabel(s9, 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], &s9);
    EXPECT_EQ(s9.position(), 1) << "the click turned it as well";
    // The double-click lands on Selector9's label 0; only Selector1's double-click, below, adds a
    // second opened instrument.
    QTest::mouseDClick(&s9, Qt::LeftButton, Qt::NoModifier, s9.labelRect(0).center().toPoint());
    EXPECT_EQ(opened.size(), 1u) << "no double-click handler on Selector9";
    auto& s1 = sel("Selector1");
    QTest::mouseDClick(&s1, Qt::LeftButton, Qt::NoModifier, s1.labelRect(5).center().toPoint());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], &s1);
}

TEST_F(SelectorRealPageTest, SavedSettingsGiveEachSwitchItsFace) {
    EXPECT_EQ(sel("Selector1").positionCount(), 12);
    EXPECT_EQ(sel("Selector2").properties().byName("FaceStyle")->get().toInteger(), 2);
    EXPECT_EQ(sel("Selector6").getProperty(kvs::dispid::Caption).toString(), "Printer");
    auto& s3 = sel("Selector3");
    // Selecting font 4 makes its saved name and charset readable through the property list.
    s3.applySettings({{"FontIndex", 4}});
    EXPECT_EQ(s3.properties().byName("FontName")->get().toString(), "Courier New");
    EXPECT_EQ(s3.properties().byName("FontCharset")->get().toInteger(), 255);
    // Every switch starts at position 0, because loading the page performs no turn.
    for (const char* n : {"Selector1", "Selector2", "Selector3", "Selector4", "Selector5", "Selector6", "Selector7",
                          "Selector8", "Selector9"}) {
        auto& s = sel(n);
        EXPECT_EQ(s.position(), 0) << n;
        // Every label lies within its switch.
        for (int i = 0; i < s.positionCount(); ++i)
            EXPECT_TRUE(QRectF(s.rect()).contains(s.labelRect(i))) << n << " item " << i;
    }
}

}  // namespace
