// The instrument host: dispatch by id, events to handlers, settings, property pages.
#include "sample_form.h"
#include "support/test_program.h"

#include "platform/instrument.h"
#include "platform/instrument_registry.h"
#include "platform/property_pages.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kvs::testing {
namespace {

// A minimal instrument: one value (id 0) from 0 to 100 and a caption.
class TestGauge : public Instrument {
public:
    // The constructor registers two properties in table_, each with a getter and setter that
    // capture this. The Value setter checks the range first, so a refused number such as 101
    // leaves value as it was. Both bounds are inclusive: 0 and 100 are stored. Change is raised
    // only after the new number is stored, so a handler that reads Value sees the new one.
    TestGauge() {
        table_.add({.name = "Value", .id = dispid::Value, .type = PropType::Number,
                    .get = [this] { return Variant(value); },
                    .set = [this](const Variant& v) {
                        const double d = v.toDouble();
                        if (d < 0 || d > 100) kvs::raise(ErrorCode::InvalidPropertyValue);
                        // An equal write returns before raising, so writing the same number twice
                        // gives one Change, not two.
                        if (d == value) return;
                        value = d;
                        raiseEvent(controls::Dialvane::ChangeEvent);
                    }});
        table_.add({.name = "Caption", .id = dispid::Caption, .type = PropType::Text,
                    .get = [this] { return Variant(caption); },
                    .set = [this](const Variant& v) { caption = v.toString(); }});
    }
    QString className() const override { return "Dialvane"; }
    // Tests assign value directly to set a starting point; that skips the range check and raises
    // no event.
    double value = 0;
    QString caption;
};

// HostTest adds nothing to ProgramTest; its tests use the base's form<>, recorder, fatalErrors and
// registration helpers.
class HostTest : public ProgramTest {};

// A gauge whose saved settings write its value, and a Change handler that reads it.
class SettingsForm : public Form {
public:
    SettingsForm() : Form(QStringLiteral("SettingsForm")) {
        // The handler reads Value through the host when the event runs, so each log entry shows
        // the number in force at the moment Change was raised.
        on(QStringLiteral("Gauge1_Change"), [this] {
            log << QStringLiteral("Change %1").arg(instrument(QStringLiteral("Gauge1")).getProperty(dispid::Value).toDouble());
        });
    }
    FormDef design() override {
        FormDef f;
        f.clientWidth = 3000;
        f.clientHeight = 3000;
        // The design's Value of 40 is a saved setting that is applied on load.
        f.controls = {Ctl::instrument(controls::Dialvane::contract(), QStringLiteral("Gauge1"))
                          .at(0, 0, 1500, 1500)
                          .set(QStringLiteral("Value"), 40)};
        return f;
    }
    QStringList log;
};

TEST_F(HostTest, SavedSettingsRaiseNoEventsButLaterWritesDo) {
    // The factory is registered before the form is created, so Gauge1 is built as a TestGauge.
    // Loading moves Value from 0 to 40, which is a real change, yet the log must stay empty. The
    // later putProperty of 50 runs the setter's raise, and the handler logs "Change 50".
    registerInstrumentClass("Dialvane", [] { return new TestGauge; });
    SettingsForm& f = form<SettingsForm>();
    f.load();
    // gtest evaluates the text after << only when the check fails, so front() is reached only when
    // fatalErrors holds an entry.
    EXPECT_TRUE(fatalErrors.empty()) << fatalErrors.front().what();
    EXPECT_TRUE(f.log.isEmpty());
    EXPECT_EQ(f.instrument("Gauge1").getProperty(dispid::Value).toDouble(), 40);
    f.instrument("Gauge1").putProperty(dispid::Value, Variant(50));
    EXPECT_EQ(f.log, QStringList({"Change 50"}));
}

TEST_F(HostTest, RecordingDoubleSeesExactTypedCallsAndKeepsIndexedValues) {
    // With the recording doubles, calls are written down as typed text instead of reaching a real
    // gauge.
    useRecordingInstruments();
    SampleForm& f = form<SampleForm>();
    RecordingInstrument& r = recorder(f, "Gauge1");
    // indexBy makes the recorder keep one NeedleValue for each NeedleIndex. Index 1 stores 2.5.
    // Index 0 was never written and reads 0. Going back to 1 reads 2.5 again. Each Variant is
    // logged with its type, so Variant(1) appears as Integer and Variant(2.5) as Double.
    r.indexBy(controls::Dialvane::NeedleValueId, controls::Dialvane::NeedleIndexId);
    controls::Dialvane g(f.instrument("Gauge1"));
    g.setNeedleIndex(Variant(1));
    g.setNeedleValue(Variant(2.5));
    g.setNeedleIndex(Variant(0));
    EXPECT_EQ(g.NeedleValue().toDouble(), 0.0);
    g.setNeedleIndex(Variant(1));
    EXPECT_EQ(g.NeedleValue().toDouble(), 2.5);
    g.ShowPropertyPages();
    EXPECT_EQ(r.callTexts(), (std::vector<QString>{"put NeedleIndex Integer(1)", "put NeedleValue Double(2.5)", "put NeedleIndex Integer(0)",
                                                   "get NeedleValue -> Double(0)", "put NeedleIndex Integer(1)", "get NeedleValue -> Double(2.5)",
                                                   "call ShowPropertyPages"}));
}

TEST_F(HostTest, EventsReachHandlersByNameWithTheArrayIndexFirst) {
    useRecordingInstruments();
    SampleForm& f = form<SampleForm>();
    f.load();
    // The log is cleared after load so that Form_Load's entry is left out of the comparison.
    f.log.clear();
    // The host turns each fired id into a handler name made of the control's name and the event's
    // name. For the control array Gauge2, element 4, the index is passed first and the handler
    // logs it as Gauge2_Turn(4). Ids the class lacks, and events with no handler, add nothing and
    // throw nothing.
    recorder(f, "Gauge1").fire(controls::Dialvane::ChangeEvent);
    recorder(f, "Gauge1").fire(dispid::DblClick);
    recorder(f, "Gauge2", 4).fire(controls::Dialvane::TurnEvent);
    recorder(f, "Gauge1").fire(42);  // not an event of the class: ignored
    recorder(f, "Gauge1").fire(controls::Dialvane::TurnEvent);  // no handler: ignored
    EXPECT_EQ(f.log, QStringList({"Gauge1_Change", "Gauge1_DblClick", "Gauge2_Turn(4)"}));
}

TEST_F(HostTest, MissingMemberAndRefusedValueAreRunTimeErrors) {
    registerInstrumentClass("Dialvane", [] { return new TestGauge; });
    SampleForm& f = form<SampleForm>();
    InstrumentControl& c = f.instrument("Gauge1");
    try {
        // Member 77 is not in the gauge's table, and the host reports error 438. FAIL() runs only
        // if the write did not throw.
        c.putProperty(77, Variant(1));
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 438);
    }
    try {
        // The setter's InvalidPropertyValue reaches the caller as error 380.
        c.putProperty(dispid::Value, Variant(101));
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 380);
    }
    // A control passed as a value gives its default value.
    f.checkBox("Check1").setValue(1);
    // A control passed as a value is read through its default value, here the checkbox's 1. The
    // gauge's own default value then reads back the same 1.
    c.putProperty(dispid::Value, Variant(static_cast<DefaultValueSource*>(&f.checkBox("Check1"))));
    EXPECT_EQ(c.getProperty(dispid::Value).toDouble(), 1.0);
    EXPECT_EQ(c.defaultValue().toDouble(), 1.0);
}

TEST_F(HostTest, SettingsApplyInOrderAndUnknownNamesFail) {
    TestGauge g;
    // Pairs apply in list order, so the second Value (7.5) replaces the first (40). A name missing
    // from the table throws RuntimeError.
    g.applySettings({{"Caption", "Amps"}, {"Value", 40}, {"Value", 7.5}});
    EXPECT_EQ(g.caption, "Amps");
    EXPECT_EQ(g.value, 7.5);
    EXPECT_THROW(g.applySettings({{"NoSuch", 1}}), RuntimeError);
}

TEST_F(HostTest, PropertyPagesEditAtOnceAndEveryWayOfCancellingPutsValuesBack) {
    // Each way of cancelling runs against a fresh gauge that starts at 10. The editor is found by
    // an object name equal to the property's name. Setting it to 55 writes straight through to the
    // gauge, and each way must put 10 back and hide the dialog.
    const std::pair<const char*, std::function<void(QDialog&)>> ways[] = {
        {"Cancel", [](QDialog& d) { d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click(); }},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close", [](QDialog& d) { d.close(); }},
    };
    for (const auto& [name, cancel] : ways) {
        TestGauge g;
        g.value = 10;
        // dlg is declared after g and so is destroyed before it, which means the dialog never
        // outlives the gauge it edits.
        std::unique_ptr<QDialog> dlg(createPropertyPagesDialog(g));
        dlg->show();
        auto* editor = dlg->findChild<QDoubleSpinBox*>("Value");
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->value(), 10);
        editor->setValue(55);
        EXPECT_EQ(g.value, 55) << "a change shows on the control at once";
        cancel(*dlg);
        EXPECT_EQ(g.value, 10) << name;
        EXPECT_FALSE(dlg->isVisible()) << name;
    }
}

// Apply makes 30 the value that Cancel returns to. The 60 typed after Apply is undone and 30
// stays. The dialog is never shown here, so the buttons are expected to work on a hidden dialog.
TEST_F(HostTest, PropertyPagesApplyKeepsChangesThroughCancel) {
    TestGauge g;
    std::unique_ptr<QDialog> dlg(createPropertyPagesDialog(g));
    auto* box = dlg->findChild<QDialogButtonBox*>();
    dlg->findChild<QDoubleSpinBox*>("Value")->setValue(30);
    box->button(QDialogButtonBox::Apply)->click();
    dlg->findChild<QDoubleSpinBox*>("Value")->setValue(60);
    box->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(g.value, 30);
}

// Each edit goes to the control and comes back to every editor: the field being
// typed in keeps its cursor and its undo steps.
TEST_F(HostTest, PropertyPagesTextFieldKeepsCursorAndUndoWhileTyping) {
    TestGauge g;
    std::unique_ptr<QDialog> dlg(createPropertyPagesDialog(g));
    dlg->show();
    auto* field = dlg->findChild<QLineEdit*>("Caption");
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // Typing "Amps", pressing Home and then typing "mA " inserts at the start, which gives "mA
    // Amps" with the cursor after three characters. That only holds if the write that comes back
    // from the control leaves the cursor where the typing put it.
    QTest::keyClicks(field, "Amps");
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClicks(field, "mA ");
    EXPECT_EQ(g.caption, "mA Amps");
    EXPECT_EQ(field->text(), "mA Amps");
    EXPECT_EQ(field->cursorPosition(), 3);
    // Ctrl+Z undoes the last typing in the field, and the gauge's caption follows the undone text.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(field->text(), "mA Amps") << "the last typing can be undone";
    EXPECT_EQ(g.caption, field->text()) << "and the undo reaches the control";
}

}  // namespace
}  // namespace kvs::testing
