/*
 * Page 2 of the order form. design() lays out a ruled table of 18 product rows, each with a code
 * label, a description label, a quantity box and a row-total label, and adds the shipping options,
 * two buttons and the totals. Controls are indexed by product row, but kRowsFromTop decides where
 * each row appears, and the two bundle rows (12 and 16) are drawn taller at the bottom. Form_Load
 * restores the boxes and the shipping choice from shell::shared(). Editing a box reprices its row,
 * stores the quantity and calls GetTotal, which adds the row totals to the shipping amount shown
 * in Label6.
 */
#include "ordering/order2.h"

#include "ordering/order_pricing.h"
#include "ordering/place_order.h"
#include "platform/intrinsic_controls.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "shell/shared_module.h"

#include <QPlainTextEdit>

namespace ordering {

using kvs::Align;
namespace Ctl = kvs::Ctl;

// Maps screen place to product row: place 0 shows row 0 and place 1 shows row 17, while places 16
// and 17 show the bundle rows 16 and 12.
const int kRowsFromTop[18] = {0, 17, 1, 2, 13, 3, 4, 5, 15, 6, 7, 8, 9, 10, 14, 11, 16, 12};

namespace {

constexpr kvs::Color kNavy = 0x00800000;
constexpr kvs::Color kRed = 0x000000FF;
constexpr kvs::Color kBlue = 0x00FF0000;
constexpr kvs::Color kBlack = 0x00000000;

// The code goes in the first column and the description in the second; for a bundle, the code is
// its full name and wraps.
struct Product {
    const char* code;
    const char* description;
};

// Indexed by product row, the same index used by the Text1, Label1, Label7 and Label9 control
// arrays and by the shared Quantity and UnitPrice.
const Product kProducts[18] = {
    {"AIR", "Aircraft Instruments ActiveX Control"},
    {"DIALVANE", "Angular Gauge ActiveX Control"},
    {"CAR", "Dashvin Instruments ActiveX Control"},
    {"KNOB", "Knob ActiveX Control "},
    {"LED", "LED ActiveX Control"},
    {"SCALEX", "Linear Gauge ActiveX Control"},
    {"DIGITEL", "Numeric LED ActiveX Control (V1.0)"},
    {"ODOMETER", "Odometer ActiveX Control"},
    {"PERCENT", "Percent ActiveX Control"},
    {"SELECTOR", "Selector ActiveX Control"},
    {"SLIDER", "Slider ActiveX Control"},
    {"TOGGLE", "Toggle Switch ActiveX Control"},
    {"Quorrel ActiveX Library Bundle",
     "11 ActiveX controls:  Dialvane, Knob, LED, Digitel, Scalex, Odometer, Percent, Selector, Slider, Strip "
     "Chart, and Toggle"},
    {"JOYSTICK", "Joystick ActiveX Control "},
    {"STRIP", "Strip Chart ActiveX Control"},
    {"TERRAVUE", "Moving Map ActiveX Control"},
    {"Skelvar ActiveX Library Bundle", "4 ActiveX controls:  Vantrel, Air, Joystick, and Terravue"},
    {"VANTREL", "Aircraft Dynamics (6DOF) ActiveX Control"},
};

// Table geometry (twips).
constexpr double kTableLeft = 120, kTableRight = 6960, kTableTop = 840, kHeadRule = 1095;
// The code column ends at kCodeRule, the description column at kDescRule and the quantity column
// at kQtyRule; the totals column runs on to kTableRight.
constexpr double kCodeRule = 1470, kDescRule = 5040, kQtyRule = 5970;
// Ordinary rows start at 1125 and sit 237 apart, so place 15, the last ordinary place, has its top
// at 1125 + 15*237 = 4680.
constexpr double kRowTop = 1125, kRowStep = 237;
constexpr double kBundleTop[2] = {5070, 5640};  // rows 16 and 12
// Like kBundleTop, these arrays are indexed by place minus 16.
constexpr double kBundleTextTop[2] = {5000, 5550};  // their code and description, taller than the box
constexpr double kBundleRule[2] = {4965, 5520};
constexpr double kTableBottom = 6075;

// Bundle rows are chosen by product row, not by screen place.
bool isBundle(int row) { return row == 12 || row == 16; }

// Top of the quantity box of the row at `place` (0 = top).
double boxTop(int place) { return place < 16 ? kRowTop + place * kRowStep : kBundleTop[place - 16]; }

}  // namespace

// Binds the event names the form raises to their handlers; the indexed events pass the
// control-array index.
Order2::Order2() : Form(QStringLiteral("Order2")) {
    on(QStringLiteral("Text1_Change"), [this](int16_t i) { Text1_Change(i); });
    on(QStringLiteral("Option1_Click"), [this](int16_t i) { Option1_Click(i); });
    on(QStringLiteral("Command2_Click"), [this] { Command2_Click(); });
    on(QStringLiteral("Command1_Click"), [this] { Command1_Click(); });
}

kvs::FormDef Order2::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("Order Form (Page 2)");
    f.clientWidth = 7230;
    f.clientHeight = 7305;
    f.minButton = false;
    f.maxButton = false;
    f.backColor = 0x00C0C0C0;

    auto& c = f.controls;
    const QString small = QStringLiteral("Small Fonts");
    const QString sans = QStringLiteral("MS Sans Serif");

    c.push_back(Ctl::frame("Frame1").at(150, 30, 1755, 795).caption(QStringLiteral("*Shipping Options")).fore(kBlue));
    const char* ship[] = {"EMail", "Priority Mail", "Express Mail"};
    for (int i = 0; i < 3; ++i) {
        auto o = Ctl::option("Option1", i).in("Frame1").at(120, 195 + i * 180, 1560, 195).caption(ship[i])
                     .font(small, 6.75).tab(0);
        // Option 0 starts selected; Form_Load then selects the stored ShipMethod.
        if (i == 0) o.val(1);
        c.push_back(o);
    }
    c.push_back(Ctl::button("Command2").at(2520, 120, 1545, 645).caption(QStringLiteral("<<  Go &Back  <<")).tab(2));
    c.push_back(Ctl::button("Command1").at(4260, 120, 1995, 645).caption(QStringLiteral("&Print Order Form")).tab(1));

    const char* headings[] = {"Control", "Description", "Quantity", "Total $"};
    // Heading i spans headLeft[i] to headRight[i], inset 30 on each side. For example, Description
    // runs from 1470 to 5040, so its label is 5040 - 1470 - 60 = 3510 wide.
    const double headLeft[] = {kTableLeft, kCodeRule, kDescRule, kQtyRule};
    const double headRight[] = {kCodeRule, kDescRule, kQtyRule, kTableRight};
    for (int i = 0; i < 4; ++i)
        c.push_back(Ctl::label("Label2", i)
                        .at(headLeft[i] + 30, kTableTop + 45, headRight[i] - headLeft[i] - 60, 210)
                        .caption(headings[i])
                        .font(sans, 8.25, true)
                        .align(Align::Center)
                        .transparentBack());

    // Focus order of the quantity boxes.
    const int focus[18] = {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 14, 15, 16, 17};
    // A box's tab index is its position in focus plus 3, after the option group (0) and the two
    // buttons (2 and 1). Row 13 gets 3, row 0 gets 16 and row 17 gets 20; focus holds each row 0
    // to 17 once, so -1 only comes back for other values.
    auto tabOf = [&](int row) {
        for (int k = 0; k < 18; ++k)
            if (focus[k] == row) return 3 + k;
        return -1;
    };

    for (int place = 0; place < 18; ++place) {
        // The layout walks screen places from the top, but every control is named by product row.
        const int row = kRowsFromTop[place];
        const double top = boxTop(place);
        const bool bundle = isBundle(row);
        // Bundle text starts above its box and is 510 high, so the long bundle names wrap onto
        // extra lines.
        const double textTop = bundle ? kBundleTextTop[place - 16] : top + 30;
        const double labelHeight = bundle ? 510 : 210;
        auto code = Ctl::label("Label9", row)
                        .at(kTableLeft + 45, textTop, kCodeRule - kTableLeft - 75, labelHeight)
                        .caption(kProducts[row].code)
                        .font(small, 6.75, true)
                        .fore(bundle ? kRed : kNavy)
                        .transparentBack();
        if (bundle) code.wrap();
        c.push_back(code);
        auto desc = Ctl::label("Label1", row)
                        .at(kCodeRule + 45, textTop, kDescRule - kCodeRule - 75, labelHeight)
                        .caption(kProducts[row].description)
                        .font(small, 6.75, true)
                        .transparentBack();
        if (bundle) desc.wrap().fore(kNavy);
        c.push_back(desc);
        auto box = Ctl::textBox("Text1", row).at(5070, top, 885, bundle ? 285 : 240).font(small, 6.75, true)
                       .align(Align::Center).tab(tabOf(row));
        // The multiline box is the QPlainTextEdit that Form_Load later finds and strips of scroll
        // bars.
        if (bundle) box.multiline();
        c.push_back(box);
        c.push_back(Ctl::label("Label7", row).at(5985, top + 30, 945, 210).font(small, 6.75, true)
                        .align(Align::Center).transparentBack());
    }

    // Ruling: outer frame, heading rules, column rules, one rule under each row.
    int n = 0;
    // Each call takes the next Line1 index, so the line indices follow the order of the calls
    // below.
    auto rule = [&](double x1, double y1, double x2, double y2, int width) {
        c.push_back(Ctl::line("Line1", n++).at(x1, y1, x2, y2).border(kBlack, width));
    };
    rule(kTableLeft, kTableTop, kTableRight, kTableTop, 2);
    rule(kTableLeft, kTableBottom, kTableRight, kTableBottom, 2);
    rule(kTableLeft, kTableTop, kTableLeft, kTableBottom, 2);
    rule(kTableRight, kTableTop, kTableRight, kTableBottom, 2);
    rule(kTableLeft, kHeadRule, kTableRight, kHeadRule, 2);
    rule(kCodeRule, kTableTop, kCodeRule, kTableBottom, 2);
    rule(kDescRule, kTableTop, kDescRule, kTableBottom, 2);
    rule(kQtyRule, kTableTop, kQtyRule, kTableBottom, 2);
    // Draws a thin rule under places 0 to 14 only, 6 twips above the next box; for example, under
    // place 0 it sits at 1125 + 237 - 6 = 1356. Place 15 is closed by the first bundle rule
    // instead.
    for (int place = 0; place < 15; ++place) {
        const double y = boxTop(place) + kRowStep - 6;
        rule(kTableLeft, y, kTableRight, y, 1);
    }
    for (double y : kBundleRule) rule(kTableLeft, y, kTableRight, y, 2);  // around the bundle rows
    rule(kTableLeft, 1110, kTableRight, 1110, 1);  // doubles the heading rule

    c.push_back(Ctl::label("Label4", 0).at(3465, 6150, 2130, 240).caption(QStringLiteral("Shipping and Handling:"))
                    .font(small, 6.75, true).align(Align::Right).transparentBack());
    c.push_back(Ctl::label("Label6").at(5640, 6090, 1245, 315).fore(kBlue).bordered().align(Align::Center)
                    .font(sans, 9.75));
    c.push_back(Ctl::label("Label4", 1).at(3465, 6435, 2130, 255).caption(QStringLiteral("**TOTAL:"))
                    .font(sans, 9.75).align(Align::Right).transparentBack());
    c.push_back(Ctl::label("Total").at(5640, 6390, 1245, 315).fore(kBlue).bordered().align(Align::Center)
                    .font(sans, 9.75, true));
    c.push_back(Ctl::label("Label3")
                    .at(90, 6780, 7125, 495)
                    .caption(QStringLiteral("**NOTE:  If you are purchasing multiple copies of one or more controls, a "
                                            "multiple site license discount will be applied to the order and it is "
                                            "reflected in the total prices below."))
                    .fore(0x00FFFFFF)
                    .back(0x00808080)
                    .bordered()
                    .wrap());
    return f;
}

// Restores the quantity boxes and the shipping choice from shell::shared(), so coming back to this
// page shows the earlier entries, then sums whatever the labels show.
void Order2::Form_Load() {
    auto& s = shell::shared();
    // The bundle rows' boxes are only one line high: no scroll bars in them.
    for (int row : {12, 16})
        if (auto* edit = qobject_cast<QPlainTextEdit*>(textBox(QStringLiteral("Text1"), row).widget())) {
            // qobject_cast yields null when the box is not a QPlainTextEdit, and that row is then
            // skipped.
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
    for (int i = 0; i < 18; ++i)
        textBox(QStringLiteral("Text1"), i).setText(kvs::numberText(static_cast<double>(s.Quantity(i))));
    option(QStringLiteral("Option1"), s.ShipMethod).setValue(true);
    GetTotal();
}

void Order2::Text1_Change(int16_t index) {
    auto& s = shell::shared();
    // priceRow takes the row's unit price and the raw text of the box, and sorts the result into
    // one of three kinds.
    const RowPrice r = priceRow(s.UnitPrice(index), textBox(QStringLiteral("Text1"), index).text());
    auto& total = label(QStringLiteral("Label7"), index);
    switch (r.kind) {
    case RowPrice::Kind::Priced:
        total.setCaption(rowTotalText(r.total));
        s.Quantity(index) = r.quantity;
        break;
    // The quantity is stored, but the row-total caption keeps whatever it showed before.
    case RowPrice::Kind::NoTier:
        s.Quantity(index) = r.quantity;
        break;
    // The quantity drops to zero and the total shows 0.00, so the row leaves both the grand total
    // and the order file's item list.
    case RowPrice::Kind::OutOfRange:
        total.setCaption(QStringLiteral("0.00"));
        s.Quantity(index) = 0;
        break;
    }
    GetTotal();
}

void Order2::GetTotal() {
    QStringList texts;
    // Sums the captions rather than the quantities, so the grand total agrees with what is on
    // screen; Label6 adds the shipping amount.
    for (int i = 0; i < 18; ++i) texts << label(QStringLiteral("Label7"), i).caption();
    texts << label(QStringLiteral("Label6")).caption();
    label(QStringLiteral("Total")).setCaption(grandTotalText(sumOfTexts(texts)));
}

void Order2::Option1_Click(int16_t index) {
    // The option index is stored as ShipMethod: 0 is EMail, 1 is Priority Mail and 2 is Express
    // Mail, the same values the order file's switch reads.
    label(QStringLiteral("Label6")).setCaption(shippingText(index));
    shell::shared().ShipMethod = index;
    GetTotal();
}

void Order2::Command2_Click() {
    // Unloads this page first, then brings up page 1 at the shared page position and records page
    // 1 as the current page.
    unload();
    auto& page1 = kvs::form<PlaceOrder>();
    page1.setTop(shell::kPageTop);
    page1.setLeft(shell::kPageLeft);
    shell::shared().OrderPage = 1;
}

}  // namespace ordering
