// Event semantics of the runtime's own controls: changes from code raise the same
// events as a user's action, and only when the value changes.
#include "sample_form.h"
#include "support/test_program.h"

#include <QScrollBar>
#include <QTest>

namespace kvs::testing {
namespace {

class ControlsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        useRecordingInstruments();
        f = &form<SampleForm>();
        f->load();
        f->log.clear();
    }
    SampleForm* f = nullptr;
};

TEST_F(ControlsTest, TextChangeFromCodeRaisesChangeOnlyWhenTextDiffers) {
    f->textBox("Text1").setText("abc");
    f->textBox("Text1").setText("abc");
    f->textBox("Text1").setText("");
    EXPECT_EQ(f->log, QStringList({"Text1_Change", "Text1_Change"}));
}

TEST_F(ControlsTest, MultiLineTextReadsCrLfLineBreaks) {
    TextBox& t = f->textBox("Text2");
    t.setText("one\r\ntwo");
    EXPECT_EQ(t.text(), "one\r\ntwo");
    t.setText(t.text() + "\r\n");
    EXPECT_EQ(t.text(), "one\r\ntwo\r\n");
}

TEST_F(ControlsTest, KeyPressHandlerCanSwallowTheKey) {
    TextBox& t = f->textBox("Text2");
    QWidget* w = t.widget();
    w->setFocus();
    QTest::keyClicks(w, "axb");
    EXPECT_EQ(t.text(), "ab");
    EXPECT_EQ(f->log, QStringList({"Text2_KeyPress(97)", "Text2_KeyPress(120)", "Text2_KeyPress(98)"}));
}

TEST_F(ControlsTest, CheckBoxValueFromCodeRaisesClickWhenItChanges) {
    CheckBox& c = f->checkBox("Check1");
    c.setValue(1);
    c.setValue(1);
    c.setValue(0);
    EXPECT_EQ(f->log, QStringList({"Check1_Click", "Check1_Click"}));
    EXPECT_EQ(c.defaultValue(), Variant(int16_t(0)));
}

TEST_F(ControlsTest, OptionSelectedFromCodeRaisesClickWithItsIndexAndClearsItsGroupOnly) {
    f->option("Opt", 1).setValue(true);
    f->option("Opt", 1).setValue(true);
    EXPECT_EQ(f->log, QStringList({"Opt_Click(1)"}));
    EXPECT_FALSE(f->option("Opt", 0).value());
    EXPECT_TRUE(f->option("Other", 0).value()) << "an option outside the frame is another group";
}

TEST_F(ControlsTest, ScrollBarChangesFromCodeAndDragsAreTold) {
    ScrollBar& s = f->scrollBar("VScroll1");
    EXPECT_EQ(s.min(), -60);
    EXPECT_EQ(s.max(), 60);
    s.setValue(10);
    s.bar()->setSliderDown(true);
    s.bar()->setSliderPosition(20);
    s.bar()->setSliderDown(false);
    s.bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(f->log, QStringList({"VScroll1_Change", "VScroll1_Scroll", "VScroll1_Change", "VScroll1_Change"}));
    EXPECT_EQ(s.value(), 21);
}

TEST_F(ControlsTest, SparseControlArraysPassTheirIndex) {
    EXPECT_EQ(f->indicesOf("Led"), (std::vector<int>{0, 3}));
    QTest::mouseClick(f->label("Led", 3).widget(), Qt::LeftButton);
    EXPECT_EQ(f->log, QStringList({"Led_Click(3)"}));
    EXPECT_THROW(f->label("Led", 1), RuntimeError);
}

TEST_F(ControlsTest, TimerTicksInVirtualTimeWhileEnabled) {
    advance(149);
    EXPECT_EQ(f->log.count("Timer1_Timer"), 2);
    f->timer("Timer1").setEnabled(false);
    advance(500);
    EXPECT_EQ(f->log.count("Timer1_Timer"), 2);
    f->timer("Timer1").setEnabled(true);
    f->timer("Timer1").setInterval(100);
    advance(100);
    EXPECT_EQ(f->log.count("Timer1_Timer"), 3);
}

TEST_F(ControlsTest, UnloadStopsTimers) {
    f->unload();
    advance(1000);
    EXPECT_EQ(f->log.count("Timer1_Timer"), 0);
}

}  // namespace
}  // namespace kvs::testing
