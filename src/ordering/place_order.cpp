/*
 * Builds page 1 of the order form and keeps its entries in the shared order data. design() lays
 * out eleven address boxes from kBoxes, each with a caption label, followed by the payment frames
 * and the card holder boxes. The constructor connects change handlers that copy each box into its
 * shared string as the user types. Form_Load fills the boxes from the shared data, and Form_Unload
 * copies them back. The card holder box Text12 is filled from the first and last name until the
 * user clicks or types in it. Command1 unloads this page and shows Order2.
 */
#include "ordering/place_order.h"

#include "ordering/order2.h"
#include "platform/intrinsic_controls.h"
#include "platform/program.h"
#include "shell/shared_module.h"

namespace ordering {

using kvs::Align;
namespace Ctl = kvs::Ctl;

namespace {

// Colour for required-field captions, the payment frames, the footer note and the banner
// background.
constexpr kvs::Color kBlue = kvs::rgb(0, 0, 255);

// One address text box and its caption. A starred caption marks a required field and is drawn in
// kBlue. The box's position and size are in form units.
struct BoxRow {
    const char* box;
    const char* caption;
    bool starred;
    double left, top, width, height;
};

// Text1 to Text11 with their captions.
constexpr BoxRow kBoxes[] = {
    {"Text1", "*First Name:", true, 1170, 930, 2535, 285},
    {"Text2", "*Last Name:", true, 1170, 1230, 2535, 285},
    {"Text3", "Company:", false, 4650, 930, 2535, 285},
    {"Text4", "*Address:", true, 1170, 1590, 3915, 855},
    {"Text5", "*City:", true, 1170, 2520, 1425, 285},
    {"Text6", "*State:", true, 3300, 2520, 1785, 285},
    {"Text7", "*Postal Code:", true, 1170, 2820, 1425, 285},
    {"Text8", "*Country:", true, 3300, 2820, 1785, 285},
    {"Text9", "EMail Address:", false, 1140, 3330, 2535, 285},
    {"Text10", "*Phone:", true, 1140, 3660, 1785, 285},
    {"Text11", "Fax:", false, 1140, 3960, 1785, 285},
};

// Caption labels end just left of their box, on its row.
kvs::ControlDef captionFor(const char* name, int index, const char* text, double boxLeft, double boxTop,
                           double width) {
    // The label is `width` wide and ends 30 units left of the box, 45 lower than the box top and
    // 240 high. Right alignment puts its text against the box. For example, Text1 at left 1170
    // with width 1110 gives a label left of 1170 - 1110 - 30 = 30.
    return Ctl::label(name, index).at(boxLeft - width - 30, boxTop + 45, width, 240).caption(text).align(Align::Right);
}

// The shared strings that Text1 to Text11 mirror, in box order.
QString* sharedEntry(int box) {
    auto& s = shell::shared();
    QString* entries[] = {&s.OrderFirstName, &s.OrderLastName, &s.OrderCompany, &s.OrderAddress,
                          &s.OrderCity,      &s.OrderState,    &s.OrderPostalCode, &s.OrderCountry,
                          &s.OrderEMail,     &s.OrderPhone,    &s.OrderFax};
    // `box` must be 1 to 11. This order must match kBoxes, because Form_Load and Form_Unload walk
    // both by the same number.
    return entries[box - 1];
}

}  // namespace

// Text1 and Text2 go through NameChanged so that the holder name follows them. Text4 saves on each
// key press. Text12 has no Change handler: its text reaches CardHolder on click and on unload.
PlaceOrder::PlaceOrder() : Form(QStringLiteral("PlaceOrder")) {
    on(QStringLiteral("Command1_Click"), [this] { Command1_Click(); });
    on(QStringLiteral("Option2_Click"), [this](int16_t i) { Option2_Click(i); });
    on(QStringLiteral("Option1_Click"), [this](int16_t i) { Option1_Click(i); });
    on(QStringLiteral("Text1_Change"), [this] { NameChanged(QStringLiteral("Text1"), shell::shared().OrderFirstName); });
    on(QStringLiteral("Text2_Change"), [this] { NameChanged(QStringLiteral("Text2"), shell::shared().OrderLastName); });
    on(QStringLiteral("Text12_Click"), [this] { Text12_Click(); });
    on(QStringLiteral("Text12_KeyUp"), [this] { Text12_KeyUp(); });
    on(QStringLiteral("Text4_KeyPress"), [this](kvs::EventCall& e) { Text4_KeyPress(e); });

    // Boxes that only save their text into their shared string.
    struct Saver { const char* box; QString shell::SharedModule::*entry; };
    static const Saver savers[] = {
        {"Text3", &shell::SharedModule::OrderCompany},    {"Text5", &shell::SharedModule::OrderCity},
        {"Text6", &shell::SharedModule::OrderState},      {"Text7", &shell::SharedModule::OrderPostalCode},
        {"Text8", &shell::SharedModule::OrderCountry},    {"Text9", &shell::SharedModule::OrderEMail},
        {"Text10", &shell::SharedModule::OrderPhone},     {"Text11", &shell::SharedModule::OrderFax},
        {"Text13", &shell::SharedModule::CardExpiration}, {"Text14", &shell::SharedModule::CardNumber},
    };
    for (const Saver& s : savers) {
        const QString box = QString::fromLatin1(s.box);
        // The box name and member pointer are copied into each handler because `s` is gone once
        // the loop ends.
        const auto entry = s.entry;
        on(box + QStringLiteral("_Change"), [this, box, entry] { shell::shared().*entry = textBox(box).text(); });
    }
}

kvs::FormDef PlaceOrder::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("Order Form (Page 1)");
    f.clientWidth = 7305;
    f.clientHeight = 7170;

    auto& c = f.controls;
    c.push_back(Ctl::label("Label2")
                    .at(420, 0, 6975, 585)
                    .caption(QStringLiteral("          Complete both pages of this form.  After finishing, press"
                                            "                    the print button and fax or mail to Korvane "
                                            "Software, Inc."))
                    .wrap()
                    .fore(kvs::rgb(255, 255, 255))
                    .back(kBlue)
                    .font(QStringLiteral("MS Sans Serif"), 9.75, true));

    // Tab order follows this counter. Each option group uses one index for all its buttons and
    // advances only on the last one, so a group is a single tab stop.
    int tabIndex = 0;
    for (int i = 0; i < 11; ++i) {
        const BoxRow& b = kBoxes[i];
        // State and Country (left 3300) get 675. Left-column boxes get left - 60, so the label
        // starts at 30 (Text9: 1140 - 1080 - 30 = 30). Company (left 4650) gets 915, which puts
        // its label at 3705.
        const double captionWidth = b.left == 3300 ? 675 : b.left < 2000 ? b.left - 60 : 915;
        // All eleven captions form one control array, Label3, indexed 0 to 10.
        auto cap = captionFor("Label3", i, b.caption, b.left, b.top, captionWidth);
        if (b.starred) cap.fore(kBlue);
        c.push_back(cap);
        auto box = Ctl::textBox(b.box).at(b.left, b.top, b.width, b.height).tab(tabIndex++);
        // Index 3 is Text4, the address, which takes several lines. Index 7 is Text8, whose "USA"
        // is replaced in Form_Load by the shared OrderCountry.
        if (i == 3) box.multiline();
        if (i == 7) box.text(QStringLiteral("USA"));
        c.push_back(box);
    }

    c.push_back(Ctl::frame("Frame4").at(1170, 4320, 2505, 855).caption(QStringLiteral("*Payment Style:")).fore(kBlue));
    // Credit Card is checked by design. Form_Load then selects the button at the shared PayStyle.
    c.push_back(Ctl::option("Option2", 0).in("Frame4").at(120, 240, 2250, 255).caption(QStringLiteral("Credit Card")).val(1).tab(tabIndex));
    c.push_back(Ctl::option("Option2", 1).in("Frame4").at(120, 510, 2250, 255).caption(QStringLiteral("Check")).tab(tabIndex++));

    c.push_back(Ctl::frame("Frame2").at(1170, 5280, 1995, 1305).caption(QStringLiteral("*Credit Card Type:")).fore(kBlue));
    c.push_back(Ctl::option("Option1", 0).in("Frame2").at(120, 270, 1770, 255).caption(QStringLiteral("MasterCard")).val(1).tab(tabIndex));
    c.push_back(Ctl::option("Option1", 1).in("Frame2").at(120, 600, 1770, 255).caption(QStringLiteral("Visa")).tab(tabIndex));
    c.push_back(Ctl::option("Option1", 2).in("Frame2").at(120, 930, 1770, 255).caption(QStringLiteral("American Express")).tab(tabIndex++));

    c.push_back(Ctl::frame("Frame3").at(3210, 5280, 3585, 1305).caption(QStringLiteral("*Card Holder Information")).fore(kBlue));
    struct CardRow { const char* box; const char* caption; double top, width; };
    const CardRow cardRows[] = {{"Text12", "Name:", 270, 2145}, {"Text14", "Card Number:", 570, 2145},
                                {"Text13", "Exp. Date:", 870, 1215}};
    for (int i = 0; i < 3; ++i) {
        const CardRow& r = cardRows[i];
        // Inside Frame3 these captions sit at 1170 - 1050 - 30 = 90 from the frame's left.
        c.push_back(captionFor("Label1", i, r.caption, 1170, r.top, 1050).in("Frame3"));
        c.push_back(Ctl::textBox(r.box).in("Frame3").at(1170, r.top, r.width, 285).tab(tabIndex++));
    }

    c.push_back(Ctl::button("Command1").at(4680, 3510, 1695, 1035).caption(QStringLiteral("Go To &Next Page")).tab(tabIndex++));
    c.push_back(Ctl::label("Label4")
                    .at(180, 6900, 7125, 255)
                    .caption(QStringLiteral("*Fields must be completed."))
                    .fore(kBlue)
                    .align(Align::Center));
    return f;
}

void PlaceOrder::Form_Load() {
    auto& s = shell::shared();
    // Resetting the flag lets the holder name follow the name boxes again each time the page
    // loads.
    HolderEdited = 0;
    for (int box = 1; box <= 11; ++box) textBox(QStringLiteral("Text%1").arg(box)).setText(*sharedEntry(box));
    // PayStyle and CardType are used as button indices (0 to 1 and 0 to 2). When setValue changes
    // the selection it raises Click, so Option2_Click sets the card frames' visibility.
    option(QStringLiteral("Option2"), s.PayStyle).setValue(true);
    option(QStringLiteral("Option1"), s.CardType).setValue(true);
    // Text12 is set after the name boxes, so the stored holder name wins over any text their
    // Change handlers put there.
    textBox(QStringLiteral("Text12")).setText(s.CardHolder);
    textBox(QStringLiteral("Text13")).setText(s.CardExpiration);
    textBox(QStringLiteral("Text14")).setText(s.CardNumber);
}

void PlaceOrder::Form_Unload() {
    auto& s = shell::shared();
    for (int box = 1; box <= 11; ++box) *sharedEntry(box) = textBox(QStringLiteral("Text%1").arg(box)).text();
    // CardType is read only when Credit Card is selected; with Check the last stored type stays.
    // If neither MasterCard nor Visa is checked, the type is 2.
    if (option(QStringLiteral("Option2"), 0).value()) {
        if (option(QStringLiteral("Option1"), 0).value()) s.CardType = 0;
        else if (option(QStringLiteral("Option1"), 1).value()) s.CardType = 1;
        else s.CardType = 2;
    }
    s.CardHolder = textBox(QStringLiteral("Text12")).text();
    s.CardNumber = textBox(QStringLiteral("Text14")).text();
    s.CardExpiration = textBox(QStringLiteral("Text13")).text();
}

void PlaceOrder::Command1_Click() {
    // Unloading first runs Form_Unload, so every entry is in the shared data before page 2 is
    // fetched.
    unload();
    auto& page2 = kvs::form<Order2>();
    // Page 2 opens at the shared page position, and OrderPage records that page 2 is now current.
    page2.setTop(shell::kPageTop);
    page2.setLeft(shell::kPageLeft);
    shell::shared().OrderPage = 2;
}

void PlaceOrder::Option2_Click(int16_t index) {
    // Index 0 is Credit Card and shows the card type and holder frames. Check (index 1) hides
    // both.
    const bool card = index == 0;
    frame(QStringLiteral("Frame2")).setVisible(card);
    frame(QStringLiteral("Frame3")).setVisible(card);
    shell::shared().PayStyle = index;
}

void PlaceOrder::Option1_Click(int16_t index) { shell::shared().CardType = index; }

void PlaceOrder::NameChanged(const QString& box, QString& entry) {
    // Until the holder box is edited it shows "First Last". For example, "Ann" and "Lee" give "Ann
    // Lee", and an empty last name leaves "Ann " with a trailing space. This auto-filled text is
    // saved to CardHolder only at unload.
    if (HolderEdited == 0)
        textBox(QStringLiteral("Text12"))
            .setText(textBox(QStringLiteral("Text1")).text() + QLatin1Char(' ') + textBox(QStringLiteral("Text2")).text());
    entry = textBox(box).text();
}

void PlaceOrder::Text12_Click() {
    // A click counts as an edit: auto-fill stops until the next Form_Load.
    HolderEdited = kvs::kTrue;
    shell::shared().CardHolder = textBox(QStringLiteral("Text12")).text();
}

void PlaceOrder::Text12_KeyUp() { HolderEdited = kvs::kTrue; }

void PlaceOrder::Text4_KeyPress(kvs::EventCall& e) {
    auto& address = textBox(QStringLiteral("Text4"));
    // Key code 13 (Enter) appends CR LF to the address. An event with no arguments adds nothing,
    // but the address is still saved.
    if (!e.args.empty() && e.args[0].toInteger() == 13) address.setText(address.text() + QStringLiteral("\r\n"));
    shell::shared().OrderAddress = address.text();
}

}  // namespace ordering
