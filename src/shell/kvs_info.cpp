/*
 * Shows the maker's information page: design places the logo image and five labels, and Form_Load
 * fills Label2 to Label5 with text. The constructor calls registerShellPictures so the "kvs-logo"
 * picture named in design is registered ahead of it; later calls return early.
 */
#include "shell/kvs_info.h"

#include "ordering/maker_contact.h"
#include "platform/intrinsic_controls.h"
#include "shell/pictures_shell.h"

namespace shell {

using namespace kvs;

KVSInfo::KVSInfo() : Form(QStringLiteral("KVSInfo")) { registerShellPictures(); }

FormDef KVSInfo::design() {
    FormDef f;
    f.caption = QStringLiteral("Korvane Software Information");
    f.clientWidth = 7290;
    f.clientHeight = 7215;
    f.backColor = sys::ButtonFace;
    f.controls = {
        Ctl::image(QStringLiteral("Image1")).at(1905, 150, 1035, 1065).pic(QStringLiteral("kvs-logo"), true),
        Ctl::label(QStringLiteral("Label1")).at(3045, 195).caption(QStringLiteral("Korvane Software, Inc.")).fore(0x00C00000)
            .font(QStringLiteral("MS Sans Serif"), 8.25, true).autosize(),
        Ctl::label(QStringLiteral("Label2")).at(3045, 420, 2295, 195).caption(QStringLiteral("Label2"))
            .font(QStringLiteral("Small Fonts"), 6.75, true).autosize().wrap(),
        Ctl::label(QStringLiteral("Label3")).at(435, 1425, 6615, 3450).caption(QStringLiteral("Label3"))
            .font(QStringLiteral("MS Sans Serif"), 12, true).wrap(),
        Ctl::label(QStringLiteral("Label4")).at(1005, 4995, 5205, 585).caption(QStringLiteral("Label4")).fore(0x000000FF)
            .align(Align::Center).font(QStringLiteral("MS Sans Serif"), 9.75, true).wrap(),
        Ctl::label(QStringLiteral("Label5")).at(435, 5655, 6555, 1500).caption(QStringLiteral("Label5"))
            .font(QStringLiteral("MS Sans Serif"), 12).wrap(),
    };
    return f;
}

void KVSInfo::Form_Load() {
    const QString crlf = QStringLiteral("\r\n");
    Label& l2 = label(QStringLiteral("Label2"));
    // The contact block is built one item per line, each ended with CR LF, so a line break also
    // follows the fourth item.
    l2.setCaption(QString::fromLatin1(ordering::maker::PostalBox) + crlf);
    l2.setCaption(l2.caption() + QString::fromLatin1(ordering::maker::CityLine) + crlf);
    l2.setCaption(l2.caption() + QStringLiteral("Voice/Fax: ") + QString::fromLatin1(ordering::maker::Voice) + crlf);
    l2.setCaption(l2.caption() + QString::fromLatin1(ordering::maker::Web) + crlf);

    Label& l3 = label(QStringLiteral("Label3"));
    // Each step appends to the current caption, so the order of these lines is the order of the
    // text; the pieces carry their own leading and trailing spaces.
    l3.setCaption(QStringLiteral("Specializing in affordable engineering, industrial, and scientific "));
    l3.setCaption(l3.caption() + QStringLiteral("custom control solutions.  Instrumentation, process control, plotting, visual display, "));
    l3.setCaption(l3.caption() + QStringLiteral("simulation, and general programming tools for 16 or 32 bit applications."));
    l3.setCaption(l3.caption() + QStringLiteral("  Easy-to-use interfaces with the most customizable configurations"));
    // Two line breaks leave a blank line between the profile and the note that follows it.
    l3.setCaption(l3.caption() + QStringLiteral(" available in the marketplace.") + crlf + crlf);
    l3.setCaption(l3.caption() + QStringLiteral("All controls are thoroughly tested in Microsoft Visual Basic, "));
    l3.setCaption(l3.caption() + QStringLiteral("Mirosoft Visual C/C++, Microsoft Internet Explorer, Borland Delphi, and GE Fanuc Cimplicity."));

    // Label4 is centred and coloured in design; its text points to the strip of links on the left.
    label(QStringLiteral("Label4"))
        .setCaption(QStringLiteral("Try our demos of ActiveX instrumentation controls by clicking the links to the left!"));

    Label& l5 = label(QStringLiteral("Label5"));
    // Three pieces join into one paragraph, which wraps within Label5's 6555-twip width.
    l5.setCaption(QStringLiteral("**Note:  If you do not see the control you are searching for in this demonstration, then visit "));
    l5.setCaption(l5.caption() + QStringLiteral("our web site.  We are constantly updating the site and adding new controls.  We are also "));
    l5.setCaption(l5.caption() + QStringLiteral("very open to suggestions for new controls!"));
}

}  // namespace shell
