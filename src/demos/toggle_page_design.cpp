// Design data of the toggle switch page: three frames of switches.
#include "demos/toggle_page.h"

#include "controls/toggle.h"
#include "ordering/maker_contact.h"

namespace demos {

using kvs::ControlDef;
using kvs::Ctl::instrument;

namespace {

// Back colour shared by the first two frames and the check box; Frame3 sets none.
constexpr kvs::Color kLightGrey = 0x00C0C0C0;

// Without an index the default -1 is passed, as for the lone Toggle1; every Toggle2 switch passes
// its array index.
ControlDef toggle(const char* name, int index = -1) {
    return instrument(controls::Toggle::contract(), QString::fromLatin1(name), index);
}

// A switch with two text faces in the text frame.
ControlDef textToggle(int index, double left, double top, double width, const QString& off, const QString& on,
                      kvs::Color lamp) {
    // All text switches are 705 twips tall; only the width varies, so index 5 can span both
    // columns.
    ControlDef d = toggle("Toggle2", index);
    d.at(left, top, width, 705).in(QStringLiteral("Frame2"));
    d.set("Style", "Text").set("OffText", off).set("OnText", on).set("FontName", "MS Sans Serif")
        .set("FontSize", 9.75).set("FontBold", true).set("OnColor", kvs::Variant::longInt(static_cast<int32_t>(lamp)));
    return d;
}

// A switch with bitmap faces of `px` pixels in the bitmap frame.
ControlDef bitmapToggle(int index, double left, double top, double width, double height, const char* kind, int pxW,
                        int pxH, kvs::Color accent, bool on = false) {
    // Every bitmap switch reads Closed and Open; `on` sets its starting Value.
    ControlDef d = toggle("Toggle2", index);
    d.at(left, top, width, height).in(QStringLiteral("Frame3"));
    d.set("Style", "Bitmap").set("Bitmap", kind).set("BitmapWidth", pxW).set("BitmapHeight", pxH)
        .set("OffText", "Closed").set("OnText", "Open")
        .set("Accent", kvs::Variant::longInt(static_cast<int32_t>(accent))).set("Value", on);
    return d;
}

}  // namespace

kvs::FormDef Toggle::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("Korvane Software - Toggle Switch ActiveX Examples");
    f.clientWidth = 7245;
    f.clientHeight = 7035;
    auto& c = f.controls;

    c.push_back(kvs::Ctl::frame(QStringLiteral("Frame1")).at(105, 90, 3420, 1605)
                    .caption(QStringLiteral("Toggle With Sound")).back(kLightGrey).font(QStringLiteral("MS Sans Serif"), 8.25, true));
    // Sounds start off, matching Check1's starting value of 0, so box and switch agree before the
    // first click.
    ControlDef big = toggle("Toggle1");
    big.at(615, 420, 2145, 675).in(QStringLiteral("Frame1"));
    big.set("Style", "Text").set("OffText", "Off").set("OnText", "On").set("FontName", "MS Sans Serif")
        .set("FontSize", 24).set("FontBold", true).set("OffSound", "Droopy.wav").set("OnSound", "Meepmeep.wav")
        .set("SoundEnabled", false);
    c.push_back(big);
    c.push_back(kvs::Ctl::checkBox(QStringLiteral("Check1")).at(1230, 1215, 885, 225).in(QStringLiteral("Frame1"))
                    .caption(QStringLiteral("Sound")).back(kLightGrey).val(0));

    c.push_back(kvs::Ctl::frame(QStringLiteral("Frame2")).at(90, 1800, 3450, 3585)
                    .caption(QStringLiteral("Text Toggles")).back(kLightGrey).font(QStringLiteral("MS Sans Serif"), 8.25, true));
    // Columns start at 180 and 1935 with 1245-twip switches, leaving a 510-twip gap between them.
    constexpr double kLeftColumn = 180, kRightColumn = 1935, kWidth = 1245;
    c.push_back(textToggle(0, kLeftColumn, 375, kWidth, QStringLiteral("False"), QStringLiteral("True"), 0x30C040));
    c.push_back(textToggle(1, kLeftColumn, 1170, kWidth, QStringLiteral("Hello"), QStringLiteral("World"), 0x20C0F0));
    c.push_back(textToggle(2, kLeftColumn, 1965, kWidth, QStringLiteral("Start"), QStringLiteral("Stop"), 0x2020E0));
    c.push_back(textToggle(3, kRightColumn, 375, kWidth, QStringLiteral("OFF"), QStringLiteral("ON"), 0x30C040));
    c.push_back(textToggle(4, kRightColumn, 1170, kWidth, QStringLiteral("No"), QStringLiteral("Yes"), 0xF09020));
    c.push_back(textToggle(5, kLeftColumn, 2775, 3045, QString::fromLatin1(ordering::maker::Web),
                           QString::fromLatin1(ordering::maker::EMail), 0x20C0F0));
    // Index 6 is listed after 5 but sits in the right column's third row, beside Start/Stop.
    c.push_back(textToggle(6, kRightColumn, 1965, kWidth, QStringLiteral("Closed"), QStringLiteral("Open"), 0x30C040));

    c.push_back(kvs::Ctl::frame(QStringLiteral("Frame3")).at(3930, 90, 2985, 5265)
                    .caption(QStringLiteral("Bitmap Toggles")).font(QStringLiteral("MS Sans Serif"), 8.25, true));
    // Three columns centred at 500, 1490 and 2480 twips within the frame.
    auto col = [](int k, double width) { return 500 + 990 * k - width / 2; };
    // col gives a left edge, e.g. col(1, 660) = 500 + 990 - 330 = 1160, which centres the switch
    // at 1490.
    c.push_back(bitmapToggle(7, col(0, 705), 330, 705, 690, "Lever", 34, 34, 0x202020, true));
    c.push_back(bitmapToggle(8, col(1, 660), 338, 660, 675, "Rocker", 34, 34, 0x2828D0));
    c.push_back(bitmapToggle(9, col(2, 600), 368, 600, 615, "Rocker", 34, 34, 0x30A030, true));
    // The offsets move this row off the column centres: col(0, 600) + 300 = 200 + 300 = 500, and
    // col(1, 855) + 500 = 1062.5 + 500 = 1562.5.
    c.push_back(bitmapToggle(10, col(0, 600) + 300, 1290, 600, 615, "Lever", 34, 34, 0x2828B8));
    c.push_back(bitmapToggle(11, col(1, 855) + 500, 1148, 855, 900, "PushButton", 28, 28, 0x2828E0, true));
    // Indices 12 to 14 are upright 330 x 555 with only the middle one on; 15 to 17 lie flat at 555
    // x 330 with the outer two on.
    for (int k = 0; k < 3; ++k) {
        const char* kinds[] = {"Slide", "Lever", "Rocker"};
        c.push_back(bitmapToggle(12 + k, col(k, 330), 2280, 330, 555, kinds[k], 20, 35, 0x2020C8, k == 1));
        c.push_back(bitmapToggle(15 + k, col(k, 555), 3030, 555, 330, kinds[k], 35, 20, 0x2020C8, k != 1));
    }
    // Indices 20 to 22 go to the push buttons below, so this row takes 18, 19 and 23; with 7 to 17
    // that makes the seventeen bitmap switches 7 to 23.
    const int wide[] = {18, 19, 23};
    const char* wideKinds[] = {"Slide", "Rocker", "Lever"};
    for (int k = 0; k < 3; ++k)
        c.push_back(bitmapToggle(wide[k], col(k, 630), 3600, 630, 330, wideKinds[k], 40, 20, 0x20A0E0, k == 0));
    const kvs::Color caps[] = {0x2020E0, 0x20B040, 0x10C8F0};
    for (int k = 0; k < 3; ++k)
        c.push_back(bitmapToggle(20 + k, col(k, 570), 4200, 570, 630, "PushButton", 24, 28, caps[k], k == 1));

    // The hint sits at 6600, below all three frames, centred across a width wider than the form's
    // client area.
    c.push_back(kvs::Ctl::label(QStringLiteral("Label1"), 6).at(0, 6600, 7395, 330)
                    .caption(QStringLiteral("Double-Click on Toggle to Show Property Pages")).align(kvs::Align::Center)
                    .fore(0x00FF0000).font(QStringLiteral("Arial"), 14.25));
    return f;
}

}  // namespace demos
