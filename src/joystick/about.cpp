/*
 * Defines the About window as a declarative FormDef: a frame with the control's icon and
 * description, a contact frame whose rows are filled from the maker constants, and an Example
 * button. design registers the code-drawn pictures first because the icon and both images refer to
 * them by name. The constructor binds Command1_Click by event name. That handler loads and shows
 * the joystick page, then unloads this window. Form_Load centres the window using the screen size
 * in twips.
 */
#include "joystick/about.h"

#include "joystick/joyform.h"
#include "joystick/joystick_pictures.h"
#include "ordering/maker_contact.h"
#include "platform/geometry.h"
#include "platform/program.h"

#include <QWidget>

namespace joystick {

namespace maker = ordering::maker;

using kvs::Align;
namespace Ctl = kvs::Ctl;
using kvs::rgb;

namespace {
constexpr kvs::Color kBlue = rgb(0, 0, 255);
constexpr kvs::Color kBlack = rgb(0, 0, 0);

// The description fills Label1 in Frame1, which wraps and autosizes it.
const QString kDescription = QStringLiteral(
    "The Joystick ActiveX Control is the perfect add-on for gamers and simulators.  You don\u2019t even need a joystick "
    "to incorporate the effects of a joystick in your application.  This control actually displays a virtual joystick "
    "on the screen which can be controlled by any mouse device!  Of course, it also works with a joystick if you have "
    "one and can be iconized and made invisible.  Dynamic property pages allow the user to calibrate the joystick and "
    "customize its screen appearance.  ");
}  // namespace

About::About() : Form(QStringLiteral("About")) {
    // The event name is the button's name plus "_Click", and it must match the control named in
    // design.
    on(QStringLiteral("Command1_Click"), [this] { Command1_Click(); });
}

kvs::FormDef About::design() {
    // The registration must come before any picture name is used below; repeated calls do nothing.
    registerJoystickPictures();
    kvs::FormDef f;
    f.caption = QStringLiteral("About Joystick");
    f.window = kvs::WindowKind::TopLevel;
    f.border = kvs::BorderStyle::FixedSingle;
    f.minButton = false;
    f.maxButton = false;
    f.clientWidth = 9165;
    f.clientHeight = 5700;
    f.backColor = rgb(192, 192, 192);
    f.foreColor = kBlack;
    // The third FontDef value is the bold flag, so the form's default font is bold.
    f.font = kvs::FontDef{QStringLiteral("MS Sans Serif"), 8.25, true};
    f.icon = QString::fromLatin1(kJoystickIcon);

    auto& c = f.controls;
    c.push_back(Ctl::frame(QStringLiteral("Frame1")).at(60, 195, 9000, 1970)
                    .caption(QStringLiteral("Joystick ActiveX Control V1.0")).fore(kBlue).font(QStringLiteral("Arial"), 12, true));
    // Image1 appears twice, with index 10 here and index 0 in Frame2, as one control array told
    // apart by index.
    c.push_back(Ctl::image(QStringLiteral("Image1"), 10).in(QStringLiteral("Frame1")).at(165, 390, 480, 480)
                    .pic(QString::fromLatin1(kJoystickIcon)));
    c.push_back(Ctl::label(QStringLiteral("Label1"), 2).in(QStringLiteral("Frame1")).at(840, 360, 8025, 1485)
                    .caption(kDescription).fore(kBlack).font(QStringLiteral("Arial"), 9.75).transparentBack().wrap().autosize());

    c.push_back(Ctl::frame(QStringLiteral("Frame2")).at(60, 2400, 4935, 3135)
                    .caption(QStringLiteral("Contact Information")).fore(kBlue).font(QStringLiteral("Arial"), 12, true));
    c.push_back(Ctl::image(QStringLiteral("Image1"), 0).in(QStringLiteral("Frame2")).at(240, 360, 1245, 675)
                    .pic(QString::fromLatin1(kMakerLogo)));

    // The city, state and postal code are joined into one line, with a comma after the city and
    // two spaces before the postal code.
    const QByteArray cityStatePostal = QByteArray(maker::City) + ", " + maker::State + "  " + maker::PostalCode;
    // Captions end in one right-aligned column just left of the values at 1950.
    auto caption = [&](int index, const char* text, double top) {
        // Each caption is an element of the Label9 array and spans 120 to 1875, leaving 75 before
        // the values begin.
        c.push_back(Ctl::label(QStringLiteral("Label9"), index).in(QStringLiteral("Frame2")).at(120, top, 1755, 210)
                        .caption(QString::fromUtf8(text)).fore(kBlue).font(QStringLiteral("Arial"), 8.25, true)
                        .align(Align::Right).transparentBack());
    };
    auto value = [&](const char* name, int index, const char* text, double top) {
        // Each value label spans 1950 to 4785, inside Frame2's width of 4935, and autosizes to its
        // text. An index of −1 marks a single label rather than an array element.
        c.push_back(Ctl::label(QString::fromLatin1(name), index).in(QStringLiteral("Frame2")).at(1950, top, 2835, 210)
                        .caption(QString::fromUtf8(text)).fore(kvs::sys::WindowText).font(QStringLiteral("Arial"), 8.25, true)
                        .transparentBack().autosize());
    };
    // The address caption lines up with the first of the three address lines, which then step down
    // by 180 and 195.
    caption(5, "Address:", 1020);
    value("Label4", -1, maker::Name, 1020);
    value("Label5", -1, maker::PostalBox, 1200);
    value("Label6", -1, cityStatePostal.constData(), 1395);
    caption(4, "FAX/Voice:", 1605);
    value("Label8", -1, maker::Voice, 1605);
    caption(0, "E-Mail: ", 1980);
    // This is Label1 with index 0 in Frame2, while the description is Label1 with index 2 in
    // Frame1.
    value("Label1", 0, maker::EMail, 1980);
    caption(3, "Home Page:", 2205);
    value("Label7", -1, maker::Web, 2205);
    caption(1, "Compuserve:", 2430);
    value("Label2", -1, "76500,1234", 2430);
    caption(2, "America Online:", 2655);
    value("Label3", -1, "KorvaneSW", 2655);

    // The ampersand marks E as the button's access key.
    c.push_back(Ctl::button(QStringLiteral("Command1")).at(6020, 3720, 2160, 825).caption(QStringLiteral("&Example")));
    return f;
}

void About::Form_Load() {
    // Centring works in twips. For example, a screen 19200 wide and a window 9200 wide give a left
    // edge of 5000.
    setLeft((kvs::screenWidthTwips() - width()) / 2);
    setTop((kvs::screenHeightTwips() - height()) / 2);
}

void About::Command1_Click() {
    // The page is loaded before it is shown, and About unloads itself afterwards so that only the
    // page stays open.
    joyform& page = kvs::form<joyform>();
    page.load();
    page.show();
    unload();
}

}  // namespace joystick
