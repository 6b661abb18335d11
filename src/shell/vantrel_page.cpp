/*
 * Describes a static page about the aircraft dynamics control: a black frame holding a tile image
 * and a wrapping description, a frame of three ticked but disabled aircraft check boxes, and a
 * note below them. The constructor registers the shell pictures so that "tile-6d" is available,
 * and the page has no handlers.
 */
#include "shell/vantrel_page.h"

#include "shell/pictures_shell.h"

namespace shell {

using namespace kvs;

Vantrel::Vantrel() : Form(QStringLiteral("Vantrel")) { registerShellPictures(); }

FormDef Vantrel::design() {
    FormDef f;
    // No caption is set here, unlike the other pages in the shell.
    f.clientWidth = 7305;
    f.clientHeight = 7185;
    f.backColor = 0x00C0C0C0;
    f.foreColor = 0x00000000;
    f.font = FontDef{QStringLiteral("MS Sans Serif"), 8.25, true};
    const QString description =
        QStringLiteral("Build your own simulation or game quickly and with minimal effort with Korvane Software's Aircraft "
                       "Dynamics ActiveX Control.  Ths control is a true six degree of freedom aircraft simulation tool that "
                       "provides the user with interactive performance and handling qualities for a variety of aircraft types. "
                       "User customizable properties are provided including aircraft dimensions, aerodynamic coefficients, "
                       "stability and control coefficients, weights and inertia, and propulsion.  The control acts as an "
                       "ordinary windows timer and  allows the user to set the aircraft") +
        QChar(0x2019) +
        QStringLiteral("s initial or current state (position, airspeed, etc.) and provides the user with event driven, "
                       "continuous aircraft state information ideal for driving instrument or out of window simulators.  ");
    const QString note = QStringLiteral(
        "** NOTE:                   In order to save space in this project, a demo for the Aircraft Dynamics ActiveX has not "
        "been included.  If you would like to get a demo of this control, please visit our web site where you can download a "
        "shareware version.");
    // Every aircraft box is ticked (val 1) and disabled, so the list only informs; their tops step
    // by 240 twips inside Frame2.
    const auto aircraft = [](const char* name, const char* caption, double top) {
        return Ctl::checkBox(QString::fromLatin1(name)).in(QStringLiteral("Frame2")).at(960, top, 1785, 255)
            .caption(QString::fromLatin1(caption)).val(1).disabled().fore(0x00800000);
    };
    f.controls = {
        Ctl::frame(QStringLiteral("Frame1")).at(210, 120, 6930, 4320).caption(QStringLiteral("Aircraft Dynamics ActiveX Control V1.0"))
            .back(0x00000000).fore(0x00FF0000).font(QStringLiteral("Arial"), 12, true),
        Ctl::image(QStringLiteral("Image1"), 10).in(QStringLiteral("Frame1")).at(180, 780, 420, 420).pic(QStringLiteral("tile-6d"), true),
        Ctl::label(QStringLiteral("Label1"), 2).in(QStringLiteral("Frame1")).at(750, 750, 5820, 255).caption(description)
            .fore(0x00FFFFFF).transparentBack().font(QStringLiteral("Arial"), 9, true).wrap().autosize(),
        Ctl::frame(QStringLiteral("Frame2")).at(1260, 4620, 4335, 1305).caption(QStringLiteral("Built-In Aero Tables For The Following Aircraft:"))
            .back(0x00C0C0C0),
        aircraft("Check1", "Cessna 182", 390),
        aircraft("Check2", "F18", 630),
        aircraft("Check3", "747", 870),
        Ctl::label(QStringLiteral("Label2")).at(660, 6180, 6045, 975).caption(note).wrap(),
    };
    return f;
}

}  // namespace shell
