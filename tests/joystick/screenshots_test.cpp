// Pictures of the windows for looking at: written to /tmp when KVS_SCREENSHOTS is set.
#include "joystick_fixture.h"

#include "helpviewer/help_window.h"
#include "instruments/joystick_stick.h"
#include "joystick/about.h"
#include "joystick/joyform.h"
#include "platform/mdi_form.h"
#include "platform/property_pages.h"

#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QUrl>

using joystick::testing::JoystickTest;
using kvs::testing::processEvents;

namespace {

class Screenshots : public JoystickTest {
protected:
    // Skips before the base SetUp runs when KVS_SCREENSHOTS is unset or empty, so an ordinary test
    // run writes nothing and builds no joystick fixture state.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("KVS_SCREENSHOTS")) GTEST_SKIP() << "set KVS_SCREENSHOTS to write them";
        JoystickTest::SetUp();
    }
    // Runs pending events first so the widget has laid out and painted before it is grabbed; a
    // failed write to /tmp counts as a non-fatal test failure.
    static void save(QWidget* w, const QString& name) {
        processEvents();
        EXPECT_TRUE(w->grab().save("/tmp/" + name));
    }
};

// A bare MDI parent window; once it is shown and set as the program's MDI frame, the later page
// capture is taken with it in place.
class Frame : public kvs::MdiForm {
public:
    Frame() : MdiForm("MainMDI") {}
    kvs::FormDef design() override {
        kvs::FormDef f;
        f.caption = "KVSdemo";
        f.clientWidth = 9500;
        f.clientHeight = 7400;
        return f;
    }
};

}  // namespace

TEST_F(Screenshots, Windows) {
    auto& about = kvs::form<joystick::About>();
    about.show();
    save(about.window(), "joy_about.png");
    auto& page = kvs::form<joystick::joyform>();
    page.show();
    // Gives each of the four axes of the instrument named "joy" a nonzero value before the
    // capture.
    controls::Joystick stick(page.instrument("joy"));
    stick.setXPosition(kvs::Variant(35));
    stick.setYPosition(kvs::Variant(-22));
    stick.setZPosition(kvs::Variant(20));
    stick.setRPosition(kvs::Variant(40));
    save(page.window(), "joy_page.png");
    // Unloading and draining events happen before the MDI frame is registered, so the same page is
    // captured a second time with the frame set.
    page.unload();
    processEvents();

    Frame& frame = kvs::form<Frame>();
    frame.show();
    kvs::Program::current().setMdiFrame(&frame);
    page.setTop(0);
    page.setLeft(0);
    save(page.window(), "joy_page_mdi.png");

    instruments::JoystickStick big;
    big.resize(3 * 169, 3 * 177);
    big.setPosition(instruments::JoystickStick::X, -30);
    big.setPosition(instruments::JoystickStick::Y, 40);
    big.setPosition(instruments::JoystickStick::Z, -20);
    big.setPosition(instruments::JoystickStick::R, -45);
    save(&big, "joy_stick_big.png");
    // The dialog comes back as a raw pointer and is deleted here after its capture.
    QDialog* pages = kvs::createPropertyPagesDialog(big);
    pages->show();
    save(pages, "joy_property_pages.png");
    delete pages;

    helpviewer::HelpWindow help;
    QString error;
    // ASSERT stops the test if the help file under KVS_HELP_DIR cannot be opened, so no empty
    // window is captured.
    ASSERT_TRUE(help.openFile(QDir(KVS_HELP_DIR).filePath("stickpad.hlp"), &error));
    help.followLink(QUrl("topic:properties"));
    help.show();
    save(&help, "joy_help.png");
    helpviewer::HelpWindow buying;
    ASSERT_TRUE(buying.openFile(QDir(KVS_HELP_DIR).filePath("Buying.hlp"), &error));
    buying.followLink(QUrl("topic:prices"));
    buying.show();
    save(&buying, "joy_help_buying.png");
}
