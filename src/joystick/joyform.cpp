/*
 * Builds the demonstration page for the Joystick control. design lays out the control, a frame
 * with a scroll bar and a numeric read-out for each of the four axes, six buttons for the
 * control's methods, and event read-outs. It also declares menus and moves the layout over when
 * the program has an MDI frame. The constructor binds each event name to its handler, and the four
 * scroll bars share one handler that receives the axis index. Data flows both ways: JoyMove copies
 * positions into the read-outs and bars, and scrolling a bar writes that axis back to the control.
 * Form_Load copies the control's axis ranges into the bars.
 */
#include "joystick/joyform.h"

#include "controls/joystick.h"
#include "joystick/about.h"
#include "joystick/joystick_pictures.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/program_start.h"

#include <QCoreApplication>
#include <algorithm>

namespace joystick {

using kvs::Align;
namespace Ctl = kvs::Ctl;
using kvs::Variant;

namespace {
// The index is the axis (0 X, 1 Y, 2 Z, 3 R), shared by the constructor, Form_Load, JoyMove and
// VScroll_Scroll.
const char* const kScrollBars[4] = {"VScroll1", "VScroll2", "VScroll3", "VScroll4"};

// A fresh wrapper is made on each call around the form's instrument named "joy", which must match
// the name used in design.
controls::Joystick stick(kvs::Form& f) { return controls::Joystick(f.instrument(QStringLiteral("joy"))); }

// The Single value is widened to double and rounded to a 16-bit integer, the type the scroll bars
// take.
int16_t rounded(const Variant& v) { return kvs::roundToInteger(static_cast<double>(v.toSingle())); }
}  // namespace

joyform::joyform() : Form(QStringLiteral("joyform")) {
    on(QStringLiteral("joy_JoyMove"), [this] { joy_JoyMove(); });
    on(QStringLiteral("joy_JoyButtonDown"), [this] { joy_JoyButtonDown(); });
    on(QStringLiteral("joy_JoyButtonUp"), [this] { joy_JoyButtonUp(); });
    on(QStringLiteral("joy_MouseDown"), [this] { joy_MouseDown(); });
    on(QStringLiteral("joy_MouseUp"), [this] { joy_MouseUp(); });
    for (int axis = 0; axis < 4; ++axis)
        on(QString::fromLatin1(kScrollBars[axis]) + QStringLiteral("_Scroll"), [this, axis] { VScroll_Scroll(axis); });
    on(QStringLiteral("Command1_Click"), [this] { Command1_Click(); });
    on(QStringLiteral("Command2_Click"), [this] { Command2_Click(); });
    on(QStringLiteral("Command3_Click"), [this] { Command3_Click(); });
    on(QStringLiteral("Command4_Click"), [this] { Command4_Click(); });
    on(QStringLiteral("Command5_Click"), [this] { Command5_Click(); });
    on(QStringLiteral("Command6_Click"), [this] { Command6_Click(); });
    on(QStringLiteral("menu_order_Click"), [this] { menu_order_Click(); });
    on(QStringLiteral("menu_joystickhelp_Click"), [this] { menu_joystickhelp_Click(); });
    on(QStringLiteral("menu_about_Click"), [this] { menu_about_Click(); });
    on(QStringLiteral("menu_exit_Click"), [this] { menu_exit_Click(); });
}

kvs::FormDef joyform::design() {
    registerJoystickPictures();
    // Whether the page is an MDI child is decided here, at design time. The 510 and 540 offsets
    // shift the joystick and all three frames when it is.
    mdiPage_ = kvs::Program::current().mdiFrame() != nullptr;
    const double dx = mdiPage_ ? 510 : 0;
    const double dy = mdiPage_ ? 540 : 0;

    kvs::FormDef f;
    f.caption = QStringLiteral("Korvane Software, Inc. -  Joystick ActiveX Demo");
    // As an MDI child the page is borderless and fixed in size; as a top-level window it is
    // sizable, with minimize and maximize buttons and an icon.
    if (mdiPage_) {
        f.window = kvs::WindowKind::MdiChild;
        f.border = kvs::BorderStyle::None;
        f.clientWidth = 7260;
        f.clientHeight = 6870;
    } else {
        f.window = kvs::WindowKind::TopLevel;
        f.border = kvs::BorderStyle::Sizable;
        f.minButton = true;
        f.maxButton = true;
        f.clientWidth = 6375;
        f.clientHeight = 6090;
        f.icon = QString::fromLatin1(kJoystickIcon);
    }
    // The page of the MDI frame has no menu bar: its menus are never built there.
    f.menus = {
        {QStringLiteral("menu_order"), QStringLiteral("&Order"), {}},
        {QStringLiteral("menu_help"), QStringLiteral("&Help"), {}},
        {QStringLiteral("menu_about"), QStringLiteral("About Joystick ActiveX Control"), QStringLiteral("menu_help")},
        {QStringLiteral("menu_joystickhelp"), QStringLiteral("Joystick ActiveX Control Help"), QStringLiteral("menu_help")},
        {QStringLiteral("menu_exit"), QStringLiteral("&Exit"), {}},
    };

    auto& c = f.controls;
    // Each axis starts at −60 to 60, the same range the scroll bars are given. Form_Load later
    // copies the control's actual ranges into the bars.
    c.push_back(Ctl::instrument(controls::Joystick::contract(), QStringLiteral("joy"))
                    .at(120 + dx, 0 + dy, 2535, 2655)
                    .set(QStringLiteral("XMin"), Variant(-60)).set(QStringLiteral("XMax"), Variant(60))
                    .set(QStringLiteral("YMin"), Variant(-60)).set(QStringLiteral("YMax"), Variant(60))
                    .set(QStringLiteral("ZMin"), Variant(-60)).set(QStringLiteral("ZMax"), Variant(60))
                    .set(QStringLiteral("RMin"), Variant(-60)).set(QStringLiteral("RMax"), Variant(60)));

    // Joystick Input
    c.push_back(Ctl::frame(QStringLiteral("Frame1")).at(2760 + dx, 120 + dy, 3490, 2530).caption(QStringLiteral("Joystick Input")));
    const char* const axes[4] = {"X", "Y", "Z", "R"};
    const double barLeft[4] = {240, 720, 1200, 1680};
    const double rowTop[4] = {600, 1080, 1560, 2040};
    // Each column label is centred over its bar. For example, 240 − 55 + 360/2 = 365, which is 240
    // + 250/2.
    for (int i = 0; i < 4; ++i)
        c.push_back(Ctl::label(QStringLiteral("Label1"), 4 + i).in(QStringLiteral("Frame1"))
                        .at(barLeft[i] - 55, 360, 360, 225).caption(QString::fromLatin1(axes[i])).align(Align::Center));
    for (int i = 0; i < 4; ++i)
        c.push_back(Ctl::vScroll(QString::fromLatin1(kScrollBars[i])).in(QStringLiteral("Frame1"))
                        .at(barLeft[i], 600, 250, 1810).range(-60, 60).steps(1, 10).val(0));
    // Label1 indexes 0 to 3 are these row labels, and 4 to 7 are the column labels above.
    for (int i = 0; i < 4; ++i) {
        c.push_back(Ctl::label(QStringLiteral("Label1"), i).in(QStringLiteral("Frame1"))
                        .at(2040, rowTop[i], 390, 225).caption(QString::fromLatin1(axes[i])).align(Align::Right));
        // Text1 element i shows the position of axis i.
        c.push_back(Ctl::textBox(QStringLiteral("Text1"), i).in(QStringLiteral("Frame1")).at(2520, rowTop[i], 850, 300));
    }

    // Methods
    c.push_back(Ctl::frame(QStringLiteral("Frame2")).at(2760 + dx, 2760 + dy, 3490, 3250).caption(QStringLiteral("Methods")));
    const char* const captions[6] = {"Center &All", "Center &X", "Center &Y", "Center &Z", "&Release", "&Show Property Page"};
    // The buttons are named Command1 to Command6 to match the handlers bound in the constructor,
    // and each sits 480 below the one before.
    for (int i = 0; i < 6; ++i)
        c.push_back(Ctl::button(QStringLiteral("Command%1").arg(i + 1)).in(QStringLiteral("Frame2"))
                        .at(360, 360 + 480 * i, 2770, 370).caption(QString::fromLatin1(captions[i])));

    // Events
    c.push_back(Ctl::frame(QStringLiteral("Frame3")).at(120 + dx, 2760 + dy, 2530, 3250).caption(QStringLiteral("Events")));
    const char* const events[3] = {"Joystick Move", "Button Event", "Mouse Event"};
    const char* const readouts[3] = {"Text2", "Text3", "Text4"};
    // Text2, Text3 and Text4 receive the move, button and mouse read-outs, in rows 960 apart.
    for (int i = 0; i < 3; ++i) {
        c.push_back(Ctl::label(QStringLiteral("Label2"), i).in(QStringLiteral("Frame3"))
                        .at(240, 480 + 960 * i, 2050, 225).caption(QString::fromLatin1(events[i])));
        c.push_back(Ctl::textBox(QString::fromLatin1(readouts[i])).in(QStringLiteral("Frame3")).at(240, 735 + 960 * i, 2050, 300));
    }
    return f;
}

void joyform::Form_Load() {
    const controls::Joystick joy = stick(*this);
    for (int i = 0; i < 4; ++i) {
        kvs::ScrollBar& bar = scrollBar(QString::fromLatin1(kScrollBars[i]));
        // The getter is chosen by axis index, and the rounded maximum and minimum become the bar's
        // limits.
        const Variant max = i == 0 ? joy.XMax() : i == 1 ? joy.YMax() : i == 2 ? joy.ZMax() : joy.RMax();
        bar.setMax(rounded(max));
        const Variant min = i == 0 ? joy.XMin() : i == 1 ? joy.YMin() : i == 2 ? joy.ZMin() : joy.RMin();
        bar.setMin(rounded(min));
    }
}

void joyform::joy_JoyMove() {
    const controls::Joystick joy = stick(*this);
    // This first reading fills the text boxes with the whole part of each position.
    const Variant shown[4] = {joy.XPosition(), joy.YPosition(), joy.ZPosition(), joy.RPosition()};
    for (int i = 0; i < 4; ++i)
        textBox(QStringLiteral("Text1"), i).setText(kvs::numberText(kvs::wholePart(static_cast<double>(shown[i].toSingle()))));
    // The boxes are refreshed only after all four texts have been set.
    for (int i = 0; i < 4; ++i) textBox(QStringLiteral("Text1"), i).refresh();
    textBox(QStringLiteral("Text2")).setText(QStringLiteral("Joystick Move"));
    // The positions are read a second time here to set the scroll bars.
    const Variant again[4] = {joy.XPosition(), joy.YPosition(), joy.ZPosition(), joy.RPosition()};
    for (int i = 0; i < 4; ++i) {
        kvs::ScrollBar& bar = scrollBar(QString::fromLatin1(kScrollBars[i]));
        // Axis ranges changed on the property pages may reach past the scroll bar's.
        const double v = std::clamp(static_cast<double>(again[i].toSingle()), double(bar.min()), double(bar.max()));
        bar.setValue(kvs::roundToInteger(v));
    }
}

// This helper serves the four button and mouse event handlers, refreshing the box right after its
// text changes.
void joyform::showReadout(const QString& name, const QString& text) {
    kvs::TextBox& box = textBox(name);
    box.setText(text);
    box.refresh();
}

void joyform::joy_JoyButtonDown() { showReadout(QStringLiteral("Text3"), QStringLiteral("Joystick Button Down")); }
void joyform::joy_JoyButtonUp() { showReadout(QStringLiteral("Text3"), QStringLiteral("Joystick Button Up")); }
void joyform::joy_MouseDown() { showReadout(QStringLiteral("Text4"), QStringLiteral("Mouse Down")); }
void joyform::joy_MouseUp() { showReadout(QStringLiteral("Text4"), QStringLiteral("Mouse Up")); }

void joyform::VScroll_Scroll(int axis) {
    const controls::Joystick joy = stick(*this);
    // The bar's value is wrapped as a 16-bit Variant, and the switch sends it to the matching axis
    // setter; the default case covers index 3, the R axis.
    const Variant v(static_cast<int16_t>(scrollBar(QString::fromLatin1(kScrollBars[axis])).value()));
    switch (axis) {
    case 0: joy.setXPosition(v); break;
    case 1: joy.setYPosition(v); break;
    case 2: joy.setZPosition(v); break;
    default: joy.setRPosition(v); break;
    }
}

void joyform::Command1_Click() { stick(*this).CenterAll(); }
// The axis numbers 1, 2 and 3 go with the X, Y and Z captions; no button centres R on its own.
void joyform::Command2_Click() { stick(*this).CenterAxis(Variant(1)); }
void joyform::Command3_Click() { stick(*this).CenterAxis(Variant(2)); }
void joyform::Command4_Click() { stick(*this).CenterAxis(Variant(3)); }
void joyform::Command5_Click() { stick(*this).Release(); }
void joyform::Command6_Click() { stick(*this).ShowPropertyPages(); }

void joyform::startHelp(const QString& commandLine) {
    try {
        // Only kvs::RuntimeError is caught; any other exception leaves this method.
        kvs::startProgram(commandLine, 1);
    } catch (const kvs::RuntimeError& e) {
        // The message shows the error's detail, or its text when the detail is empty, followed by
        // the command line that failed.
        kvs::msgBox(QStringLiteral("The help viewer could not be started (%1).\n\nThe command was: %2")
                        .arg(e.detail().isEmpty() ? e.text() : e.detail(), commandLine),
                    kvs::vbOKOnly | kvs::vbExclamation, QStringLiteral("Joystick Help"));
    }
}

// Both help menu entries pass a whole command line to startHelp.
void joyform::menu_order_Click() { startHelp(QStringLiteral("winhelp.exe Buying.hlp")); }
void joyform::menu_joystickhelp_Click() { startHelp(QStringLiteral("winhelp.exe stickpad.hlp")); }

void joyform::menu_about_Click() {
    // Unlike the About window's button, this leaves the page open and simply shows About.
    About& about = kvs::form<About>();
    about.load();
    about.show();
}

// Exiting with code 0 ends the application's event loop.
void joyform::menu_exit_Click() { QCoreApplication::exit(0); }

}  // namespace joystick
