/*
 * Sets up the program's MDI frame: design gives its caption and client size, and MDIForm_Load
 * centres it, clears the page flags, shows the index strip at the top left and seeds the shared
 * order data.
 */
#include "shell/main_mdi.h"

#include "platform/geometry.h"
#include "platform/program.h"
#include "shell/index_strip.h"
#include "shell/shared_module.h"

namespace shell {

MainMDI::MainMDI() : MdiForm(QStringLiteral("MainMDI")) {}

kvs::FormDef MainMDI::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("Korvane Software, Inc. - Quorrel ActiveX Demos");
    f.clientWidth = 9630;
    f.clientHeight = 7440;
    f.window = kvs::WindowKind::TopLevel;
    f.border = kvs::BorderStyle::Sizable;
    f.backColor = 0x00C0C0C0;
    return f;
}

void MainMDI::MDIForm_Load() {
    SharedModule& m = shared();
    // Centring takes two moves: the horizontal one keeps the top, then the vertical one keeps the
    // new left.
    move((kvs::screenWidthTwips() - width()) / 2, top());
    move(left(), (kvs::screenHeightTwips() - height()) / 2);
    for (int i = 0; i <= 20; ++i) m.PageOpen(i) = 0;
    Index& strip = kvs::form<Index>();
    strip.show();
    strip.setLeft(0);
    strip.setTop(0);
    // One price per order row 0 to 17; Slots holds 21 entries, so rows 18 to 20 keep 0.
    static constexpr float kPrices[18] = {100, 60, 45, 50, 40, 60, 40, 35, 50, 40, 45, 35, 350, 50, 100, 150, 350, 200};
    for (int i = 0; i <= 17; ++i) m.UnitPrice(i) = kPrices[i];
    for (int i = 0; i <= 17; ++i) m.Quantity(i) = 0;
    m.ShipMethod = 0;
    m.PayStyle = 0;
    m.OrderCountry = QStringLiteral("USA");
    m.OrderPage = 1;
}

}  // namespace shell
