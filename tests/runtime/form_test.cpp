// Form lifecycle: loading on first touch, unloading, page variables kept.
#include "sample_form.h"
#include "support/test_program.h"

#include "platform/geometry.h"

namespace kvs::testing {
namespace {

// Runs the base ProgramTest set-up first, then switches to the recording instruments before any
// form is touched.
class FormTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        useRecordingInstruments();
    }
};

// Reading a control loads the form once; after unload, setTop loads it again (loads becomes 2),
// and the following setLeft finds it loaded. Left is kept in twips and placed on screen through
// twipsToPixels.
TEST_F(FormTest, TouchingAControlOrPositionLoadsTheFormFirst) {
    SampleForm& f = form<SampleForm>();
    EXPECT_FALSE(f.isLoaded());
    f.textBox("Text1");
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.loads, 1);
    f.unload();
    f.setTop(0);
    EXPECT_EQ(f.loads, 2);
    f.setLeft(2150);
    EXPECT_EQ(f.loads, 2);
    EXPECT_DOUBLE_EQ(f.left(), 2150);
    EXPECT_EQ(f.window()->pos(), QPoint(twipsToPixels(2150), 0));
    EXPECT_TRUE(f.window()->isVisible()) << "an MDI child shows when loaded";
}

// The form object outlives unload, so plain members like keptAcrossOpenings keep their value,
// while controls are rebuilt from the design: the reload caused by reading Text1 shows an empty
// text and raises loads to 2.
TEST_F(FormTest, ReopeningRunsTheLoadStepAgainKeepsVariablesAndRestoresDesign) {
    SampleForm& f = form<SampleForm>();
    f.textBox("Text1").setText("typed");
    f.keptAcrossOpenings = 7;
    f.unload();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.unloads, 1);
    EXPECT_EQ(f.textBox("Text1").text(), "");
    EXPECT_EQ(f.loads, 2);
    EXPECT_EQ(f.keptAcrossOpenings, 7);
    EXPECT_EQ(&form<SampleForm>(), &f);
}

// Controls are found by name in any letter case and by index, the same
// control each time; a name or index the form lacks is "Object required".
TEST_F(FormTest, ControlsAreFoundByNameInAnyCaseAndIndex) {
    SampleForm& f = form<SampleForm>();
    Label& l3 = f.label("Led", 3);
    EXPECT_EQ(&f.label("LED", 3), &l3);
    EXPECT_EQ(&f.label("led", 3), &l3);
    EXPECT_EQ(f.label("Led", 0).caption(), "L0");
    EXPECT_EQ(l3.caption(), "L3");
    EXPECT_EQ(&f.textBox("text1"), &f.textBox("Text1"));
    // Each case misses in its own way: Led has only indices 0 and 3, so 1 and -1 fail; Text1 is
    // found without an index but not with index 0; Text9 is not in the design.
    const struct { const char* name; int index; } missing[] = {{"Led", 1}, {"Led", -1}, {"Text1", 0}, {"Text9", -1}};
    for (const auto& m : missing) {
        EXPECT_FALSE(f.hasControl(QString::fromLatin1(m.name), m.index)) << m.name << m.index;
        // hasControl only answers false, while control() throws RuntimeError with ObjectRequired.
        try {
            f.control(QString::fromLatin1(m.name), m.index);
            ADD_FAILURE() << m.name << "(" << m.index << ") was found";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code(), ErrorCode::ObjectRequired) << m.name << m.index;
        }
    }
    // The changed caption is lost, since the reload builds new controls with the design's
    // captions.
    l3.setCaption(QStringLiteral("changed"));
    f.unload();
    EXPECT_FALSE(f.hasControl(QStringLiteral("Led"), 3)) << "an unloaded form has no controls";
    EXPECT_EQ(f.label("led", 3).caption(), "L3") << "a reopened form has new controls";
}

// Controls remember which handler their events run; one set or replaced later
// still runs from then on.
TEST_F(FormTest, AHandlerSetOrReplacedAfterAnEventRunsFromThenOn) {
    // The handler name is matched in any letter case, so command1_click replaces the
    // Command1_Click handler. For Other, setValue(false) then true makes a change each time; the
    // Click raised before a handler exists logs nothing, and once one is set the array handler
    // receives index 0.
    SampleForm& f = form<SampleForm>();
    f.button("Command1").click();
    f.on(QStringLiteral("command1_click"), [&f] { f.log << QStringLiteral("replaced"); });
    f.button("Command1").click();
    EXPECT_EQ(f.log.last(), "replaced");
    OptionButton& other = f.option("Other", 0);
    other.setValue(false);
    other.setValue(true);
    EXPECT_EQ(f.log.last(), "replaced") << "no handler yet";
    f.on(QStringLiteral("Other_Click"), [&f](int16_t i) { f.log << QStringLiteral("Other_Click(%1)").arg(i); });
    other.setValue(false);
    other.setValue(true);
    EXPECT_EQ(f.log.last(), "Other_Click(0)");
}

// processEvents runs before the checks, so an unload that completes only after the click handler
// returns is still seen.
TEST_F(FormTest, AHandlerMayUnloadItsOwnForm) {
    SampleForm& f = form<SampleForm>();
    f.unloadInClick = true;
    f.button("Command1").click();
    processEvents();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.log.last(), "Form_Unload");
}

// The handler's Overflow goes to fatalErrors instead of leaving click(); the report text is built
// from number 6 and the error's name.
TEST_F(FormTest, AnErrorInAHandlerEndsInTheErrorReport) {
    SampleForm& f = form<SampleForm>();
    f.failInClick = true;
    f.button("Command1").click();
    ASSERT_EQ(fatalErrors.size(), 1u);
    EXPECT_EQ(fatalErrors[0].number(), 6);
    EXPECT_EQ(fatalErrorMessage(fatalErrors[0]), "Run-time error '6':\n\nOverflow");
}

}  // namespace
}  // namespace kvs::testing

namespace kvs::testing {
namespace {

// Handlers are checked against the design when the form is built: a misspelt
// control or event must not go silently uncalled.
class HandlerForm : public SampleForm {
public:
    // Registers one empty handler under the given name on a SampleForm, so handlerFaults judges
    // that name alone.
    explicit HandlerForm(QString handler) { on(handler, [] {}); }
};

// A handler name is a control name, an underscore and one of that control's events, stock or its
// class's own; an array control takes its events once under its name. Load has no underscore and
// is read as a control name.
TEST_F(FormTest, HandlersMustNameAControlAndOneOfItsEvents) {
    struct Case {
        const char* handler;
        const char* fault;  // empty: accepted
    };
    const Case cases[] = {
        {"Gauge1_Turn", ""},                 // the class's own event
        {"Gauge1_MouseDown", ""},            // a stock event
        {"Gauge2_Change", ""},               // a control array
        {"Text2_KeyUp", ""},
        {"VScroll1_Scroll", ""},
        {"Led_DblClick", ""},
        {"Gauge1_Chnage", "Gauge1 raises no event Chnage"},
        {"Gauge1_Scroll", "Gauge1 raises no event Scroll"},
        {"Check1_Change", "Check1 raises no event Change"},
        {"Timer1_Click", "Timer1 raises no event Click"},
        {"Frame1_Click", "Frame1 raises no event Click"},
        {"G1_Change", "the form has no control G1"},
        {"Timer2_Timer", "the form has no control Timer2"},
        {"Load", "the form has no control Load"},
    };
    for (const Case& c : cases) {
        HandlerForm f{QString::fromLatin1(c.handler)};
        const QStringList faults = f.handlerFaults();
        // An empty fault text marks an accepted handler, which must give no faults at all.
        if (!*c.fault) {
            EXPECT_TRUE(faults.isEmpty()) << c.handler << ": " << faults.join(", ").toStdString();
            continue;
        }
        // Being an assert, a wrong count ends the test before faults[0] is read.
        ASSERT_EQ(faults.size(), 1) << c.handler;
        EXPECT_TRUE(faults[0].contains(QLatin1String(c.fault))) << faults[0].toStdString();
    }
}

// load() turns the first fault into RuntimeError 438 whose message names the handler, and the form
// stays unloaded; a handler for a missing control fails the same way, and a valid one loads.
TEST_F(FormTest, AFormWithAFaultyHandlerFailsToLoad) {
    HandlerForm misspelt{QStringLiteral("Gauge1_Chnage")};
    try {
        misspelt.load();
        ADD_FAILURE() << "loaded";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 438);
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QLatin1String("Gauge1_Chnage"))) << e.what();
    }
    EXPECT_FALSE(misspelt.isLoaded());
    HandlerForm missing{QStringLiteral("Gauge9_Change")};
    EXPECT_THROW(missing.load(), RuntimeError);
    HandlerForm fine{QStringLiteral("Gauge1_Turn")};
    fine.load();
    EXPECT_TRUE(fine.isLoaded());
}

// Each BorderStyle gives its own class, so form<> keeps a separate form per border. The test
// expects the 4500 by 3000 twip client area to be 300 by 200 pixels, 15 twips to a pixel here.
template <BorderStyle B>
class TopForm : public Form {
public:
    TopForm() : Form(QStringLiteral("TopForm")) {}
    FormDef design() override {
        FormDef f;
        f.caption = QStringLiteral("Top");
        f.clientWidth = 4500;
        f.clientHeight = 3000;
        f.window = WindowKind::TopLevel;
        f.border = B;
        f.menus = {{QStringLiteral("menu_file"), QStringLiteral("&File"), {}}};
        return f;
    }
};

// After both windows are resized to 500 by 400, only the sizable client grows; the fixed one keeps
// 300 by 200.
TEST_F(FormTest, TopLevelFormsOpenAtTheirClientSizeAndOnlySizableOnesResize) {
    auto& sizable = form<TopForm<BorderStyle::Sizable>>();
    auto& fixed = form<TopForm<BorderStyle::FixedSingle>>();
    for (Form* f : {static_cast<Form*>(&sizable), static_cast<Form*>(&fixed)}) {
        f->show();
        processEvents();
        EXPECT_EQ(f->client()->size(), QSize(300, 200));
    }
    sizable.window()->resize(500, 400);
    fixed.window()->resize(500, 400);
    processEvents();
    EXPECT_GT(sizable.client()->width(), 300);
    EXPECT_EQ(fixed.client()->size(), QSize(300, 200));
}

// Centres itself in its load step, before it first shows.
template <BorderStyle B>
class CentringForm : public TopForm<B> {
protected:
    // Centres the outer size from width() and height(), read in the load step before the window
    // has shown.
    void Form_Load() override {
        this->setLeft((screenWidthTwips() - this->width()) / 2);
        this->setTop((screenHeightTwips() - this->height()) / 2);
    }
};

// Width and height read after load but before show must already equal the frame geometry measured
// once shown, in twips.
TEST_F(FormTest, ATopLevelFormsSizeIncludesItsFrameBeforeItFirstShows) {
    auto& sizable = form<CentringForm<BorderStyle::Sizable>>();
    auto& fixed = form<CentringForm<BorderStyle::FixedSingle>>();
    for (Form* f : {static_cast<Form*>(&sizable), static_cast<Form*>(&fixed)}) {
        f->load();
        const double width = f->width(), height = f->height();
        f->show();
        processEvents();
        const QRect outer = f->window()->frameGeometry();
        ASSERT_NE(outer, f->window()->geometry()) << "the window has a frame";
        EXPECT_DOUBLE_EQ(width, pixelsToTwips(outer.width()));
        EXPECT_DOUBLE_EQ(height, pixelsToTwips(outer.height()));
        EXPECT_DOUBLE_EQ(f->width(), width) << "the same once shown";
        // The frame, not only the client area, sits in the middle of the screen.
        EXPECT_LE(offCentre(f->window()), 1) << outer.x() << "," << outer.y();
    }
}

}  // namespace
}  // namespace kvs::testing
