/*
 * Tests the joystick program's About window and its example page, joyform. start loads and shows
 * About; Command1, captioned "&Example", shows joyform and unloads About; and the page's
 * menu_about brings About back. The fixture counts QGuiApplication::lastWindowClosed signals, and
 * runProgram runs a real event loop, so tests can tell whether closing windows ends the program.
 * The last test checks the program's version identity.
 */
#include "joystick_fixture.h"

#include "joystick/about.h"
#include "joystick/joyform.h"
#include "joystick/program_identity.h"
#include "platform/geometry.h"

#include <QApplication>
#include <QTimer>
#include <QPushButton>

using joystick::About;
using joystick::joyform;
using joystick::testing::JoystickTest;
using kvs::testing::processEvents;

namespace {

class AboutTest : public JoystickTest {
protected:
    void SetUp() override {
        JoystickTest::SetUp();
        // The connection is made per test and dropped in TearDown, so counts do not carry over
        // between tests.
        connection_ = QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [this] { ++lastWindowClosed; });
    }
    void TearDown() override {
        QObject::disconnect(connection_);
        JoystickTest::TearDown();
    }
    About& about() { return kvs::form<About>(); }
    joyform& page() { return kvs::form<joyform>(); }
    void start() {
        about().load();
        about().show();
    }
    void expectCentred() {
        // The form's position in twips must be centred to within 15 twips: left = (screen width -
        // form width) / 2.
        EXPECT_NEAR(about().left(), (kvs::screenWidthTwips() - about().width()) / 2, 15);
        EXPECT_NEAR(about().top(), (kvs::screenHeightTwips() - about().height()) / 2, 15);
        // Events are processed first, so the window's frame geometry is known before offCentre
        // measures it.
        processEvents();
        EXPECT_LE(kvs::testing::offCentre(about().window()), 1) << "the frame, title bar included, is centred";
    }
    void closeWindow(kvs::Form& f) {
        f.window()->close();
        processEvents();
    }
    // Runs the event loop with `action` as its first step: 0 when the program
    // ended by itself, `stillRunning` when it was still running after `ms`.
    static int runProgram(const std::function<void()>& action, int stillRunning, int ms) {
        // The action runs as the loop's first step. The second timer ends the loop with
        // stillRunning unless the program quit it first with 0.
        QTimer::singleShot(0, action);
        QTimer::singleShot(ms, [stillRunning] { QCoreApplication::exit(stillRunning); });
        return QCoreApplication::exec();
    }
    int lastWindowClosed = 0;

private:
    QMetaObject::Connection connection_;
};

}  // namespace

TEST_F(AboutTest, StartShowsTheAboutWindowCentredWithOneButton) {
    start();
    EXPECT_TRUE(about().isVisible());
    // Before Example is clicked, the page must not be loaded.
    EXPECT_FALSE(kvs::Program::current().hasForm<joyform>() && page().isLoaded());
    EXPECT_EQ(about().caption(), "About Joystick");
    expectCentred();
    const auto buttons = about().client()->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "&Example");
    // The client area must be 9165 by 5700 twips.
    EXPECT_EQ(about().client()->width(), kvs::twipsToPixels(9165));
    EXPECT_EQ(about().client()->height(), kvs::twipsToPixels(5700));
    EXPECT_FALSE(about().window()->windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(AboutTest, WindowTitlesAreExactlyTheCaptions) {
    kvs::Program::current().setIdentity(joystick::programIdentity());
    start();
    EXPECT_EQ(kvs::testing::windowSystemTitle(about().window()), "About Joystick");
    about().button(QStringLiteral("Command1")).click();
    // The page's window title is compared as written, its double space included.
    EXPECT_EQ(kvs::testing::windowSystemTitle(page().window()), "Korvane Software, Inc. -  Joystick ActiveX Demo");
}

TEST_F(AboutTest, TextsStandAsWritten) {
    start();
    const QString d = about().label("Label1", 2).caption();
    EXPECT_TRUE(d.startsWith("The Joystick ActiveX Control is the perfect add-on for gamers and simulators.  You "));
    EXPECT_TRUE(d.contains(QString::fromUtf8("You don\u2019t even need a joystick")));
    EXPECT_TRUE(d.endsWith("customize its screen appearance.  "));
    // Four sentences in the description end in ".  " and one in "!  ".
    EXPECT_EQ(d.count(".  "), 4);
    EXPECT_EQ(d.count("!  "), 1);
    EXPECT_EQ(about().frame("Frame1").caption(), "Joystick ActiveX Control V1.0");
    EXPECT_EQ(about().frame("Frame2").caption(), "Contact Information");
    // Each pair gives a Label9 index and the caption it must hold.
    const std::pair<int, const char*> captions[] = {{5, "Address:"},  {4, "FAX/Voice:"},  {0, "E-Mail: "},
                                                    {3, "Home Page:"}, {1, "Compuserve:"}, {2, "America Online:"}};
    for (const auto& [i, text] : captions) EXPECT_EQ(about().label("Label9", i).caption(), text);
    EXPECT_EQ(about().label("Label4").caption(), "Korvane Software, Inc.");
    for (const char* value : {"Label5", "Label6", "Label8", "Label7", "Label2", "Label3"})
        EXPECT_FALSE(about().label(value).caption().isEmpty()) << value;
    EXPECT_FALSE(about().label("Label1", 0).caption().isEmpty());
}

TEST_F(AboutTest, ExampleShowsThePageAndRemovesTheAboutWindow) {
    start();
    about().button("Command1").click();
    processEvents();
    EXPECT_TRUE(page().isVisible());
    EXPECT_FALSE(about().isLoaded());
    // VScroll1's minimum of -60 shows the page was loaded with its designed values.
    EXPECT_EQ(page().scrollBar("VScroll1").min(), -60);
    EXPECT_EQ(lastWindowClosed, 0);
    EXPECT_TRUE(fatalErrors.empty());
}

TEST_F(AboutTest, TheMenuOpensTheAboutWindowAgainAndExampleLeavesThePageAsItWas) {
    start();
    about().button("Command1").click();
    processEvents();
    page().textBox("Text1", 0).setText("17");
    page().scrollBar("VScroll2").setMin(-10);
    page().menu("menu_about").trigger();
    EXPECT_TRUE(about().isVisible());
    EXPECT_TRUE(page().isVisible());
    expectCentred();
    about().button("Command1").click();
    processEvents();
    EXPECT_FALSE(about().isLoaded());
    EXPECT_TRUE(page().isVisible());
    // Text1 keeping "17" and VScroll2 keeping -10 show that Example on the reopened About window
    // only shows the page and does not load it again.
    EXPECT_EQ(page().textBox("Text1", 0).text(), "17");  // not loaded again
    EXPECT_EQ(page().scrollBar("VScroll2").min(), -10);
}

TEST_F(AboutTest, TheMenuOnlyRaisesAnOpenAboutWindow) {
    start();
    about().button("Command1").click();
    page().menu("menu_about").trigger();
    // The window is moved away from the centre; if the second trigger loaded it again, it would be
    // centred again.
    about().move(0, 0);  // not centred again: it is not loaded again
    page().menu("menu_about").trigger();
    EXPECT_TRUE(about().isVisible());
    EXPECT_NEAR(about().left(), 0, 15);
}

TEST_F(AboutTest, ClosingThePageWithAboutOpenKeepsTheProgramAndExampleOpensAFreshPage) {
    start();
    about().button("Command1").click();
    page().menu("menu_about").trigger();
    page().textBox("Text1", 0).setText("17");
    // Closing the page unloads it, while the open About window keeps the program running.
    closeWindow(page());
    EXPECT_FALSE(page().isLoaded());
    EXPECT_TRUE(about().isVisible());
    EXPECT_EQ(lastWindowClosed, 0);
    about().button("Command1").click();
    processEvents();
    EXPECT_TRUE(page().isVisible());
    // The page is freshly loaded, so Text1 is empty again.
    EXPECT_EQ(page().textBox("Text1", 0).text(), "");
}

TEST_F(AboutTest, ClosingTheAboutWindowAloneEndsTheProgram) {
    start();
    // 99 would mean the program was still running after 3 s.
    EXPECT_EQ(runProgram([this] { about().window()->close(); }, 99, 3000), 0);
    EXPECT_EQ(lastWindowClosed, 1);
    EXPECT_FALSE(about().isLoaded());
}

TEST_F(AboutTest, ClosingThePageAloneEndsTheProgram) {
    start();
    about().button("Command1").click();
    processEvents();
    EXPECT_EQ(runProgram([this] { page().window()->close(); }, 99, 3000), 0);
    EXPECT_FALSE(page().isLoaded());
}

TEST_F(AboutTest, ClosingOneOfTwoWindowsKeepsTheProgramRunning) {
    start();
    about().button("Command1").click();
    page().menu("menu_about").trigger();
    // 7 means the loop was still running after 300 ms, so closing About did not end the program.
    EXPECT_EQ(runProgram([this] { about().window()->close(); }, 7, 300), 7);
    EXPECT_FALSE(about().isLoaded());
    EXPECT_TRUE(page().isVisible());
    EXPECT_EQ(lastWindowClosed, 0);
}

TEST(JoystickIdentity, VersionInformation) {
    // Every field of the program identity, as well as the version resource's language and code
    // page constants, is compared with fixed values.
    const kvs::ProgramIdentity id = joystick::programIdentity();
    EXPECT_EQ(id.companyName, "Torvik Corporation");
    EXPECT_EQ(id.productName, "JOYSTICK");
    EXPECT_EQ(id.fileVersion, "1.00");
    EXPECT_EQ(id.productVersion, "1.00");
    EXPECT_EQ(id.numericVersion, "1.0.0.0");
    EXPECT_EQ(id.internalName, "joystick");
    EXPECT_EQ(id.originalFilename, "joystick.exe");
    EXPECT_EQ(joystick::kVersionLanguage, 0x0409);
    EXPECT_EQ(joystick::kVersionCodePage, 1200);
}
