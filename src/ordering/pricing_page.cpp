/*
 * Lays out the price list page: the maker's name, a title, the price table image and five notes on
 * a navy background. registerPriceTablePicture runs in both the constructor and design() so that
 * the picture is registered before the image names it. Repeat calls do nothing.
 */
#include "ordering/pricing_page.h"

#include "ordering/maker_contact.h"

namespace ordering {

using kvs::Align;
namespace Ctl = kvs::Ctl;

Pricing::Pricing() : Form(QStringLiteral("Pricing")) { registerPriceTablePicture(); }

kvs::FormDef Pricing::design() {
    registerPriceTablePicture();
    kvs::FormDef f;
    f.caption = QStringLiteral("Pricing");
    f.clientWidth = 7335;
    f.clientHeight = 7200;

    constexpr kvs::Color kBlue = kvs::rgb(0, 0, 255);
    constexpr kvs::Color kNavy = kvs::rgb(0, 0, 128);
    constexpr kvs::Color kWhite = kvs::rgb(255, 255, 255);
    const QString sans = QStringLiteral("MS Sans Serif");
    auto& c = f.controls;

    // Label1(1), the maker name, spans the top 795 units. Label1(0) overlaps it from 360, and both
    // have transparent backgrounds so neither hides the other.
    c.push_back(Ctl::label("Label1", 1).at(360, 0, 7275, 795).caption(QLatin1String(maker::Name))
                    .align(Align::Center).fore(kBlue).font(sans, 18, true).transparentBack());
    c.push_back(Ctl::label("Label1", 0).at(30, 360, 7275, 555).caption(QStringLiteral("ActiveX Prices"))
                    .align(Align::Center).fore(kBlue).font(sans, 13.5, true).transparentBack());
    c.push_back(Ctl::image("Image1").at(510, 750, 6450, 4620).pic(QLatin1String(kPriceTablePicture)));

    struct Note { QString text; double top, height; };
    const Note notes[] = {
        {QStringLiteral("**NOTE:       To purchase KVS software, purchase online from our web site or fill"
                        "                     out the included order form, print and fax it to:"),
         5460, 465},
        {QString(46, QLatin1Char(' ')) + QLatin1String(maker::Voice), 5910, 345},
        {QString(27, QLatin1Char(' ')) + QString(28, QLatin1Char('-')) + QStringLiteral("OR") +
             QString(29, QLatin1Char('-')),
         6210, 345},
        {QStringLiteral("                   Contact the nearest reseller listed at our web site."), 6540, 435},
        {QStringLiteral("                         All prices quoted in US dollars.  Prices subject to change."), 6960,
         345},
    };
    for (int i = 0; i < 5; ++i) {
        auto note = Ctl::label("Label2", i).at(390, notes[i].top, 7035, notes[i].height).caption(notes[i].text)
                        .fore(kWhite).back(kNavy).wrap();
        // The last note, about prices, uses a smaller 6-point font.
        if (i == 4) note.font(QStringLiteral("Small Fonts"), 6, true);
        else note.font(sans, 8.25, true);
        c.push_back(note);
    }
    return f;
}

}  // namespace ordering
