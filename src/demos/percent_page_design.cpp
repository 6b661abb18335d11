// Design data of the percent display page: the budget pie and its legend, the
// wandering portions, the filling displays and the mouse-enabled ones.
#include "demos/percent_page.h"

#include "controls/percent.h"

namespace demos {

using kvs::ControlDef;
using kvs::Variant;

namespace {

// Wraps a colour as a 32-bit long Variant, the form every colour property on this page is given
// in.
Variant color(kvs::Color c) { return Variant::longInt(static_cast<int32_t>(c)); }

// Places an unstyled Percent control; look, font and portions add the rest by property name and
// return it for chaining.
ControlDef display(const char* name, double left, double top, double width, double height) {
    ControlDef d = kvs::Ctl::instrument(controls::Percent::contract(), QString::fromLatin1(name));
    d.at(left, top, width, height);
    return d;
}

// style is Pie or Bar here, and format is passed as given, with patterns such as "%0.1f %%".
ControlDef& look(ControlDef& d, const char* style, const char* orientation, const char* format) {
    return d.set("Style", style).set("Orientation", orientation).set("LabelFormat", format);
}

// Every call on this page leaves bold at its default of true.
ControlDef& font(ControlDef& d, double points, bool bold = true) {
    return d.set("FontName", "MS Sans Serif").set("FontSize", points).set("FontBold", bold);
}

// Portions with their colours and amounts, in order; the first stays selected.
ControlDef& portions(ControlDef& d, std::initializer_list<std::pair<kvs::Color, double>> items) {
    // The count is set first, so the indices that follow fall within it. Six items write indices 0
    // to 5, and then index 0 is selected again.
    d.set("PortionCount", static_cast<int>(items.size()));
    int i = 0;
    for (const auto& [c, amount] : items)
        d.set("PortionIndex", i++).set("PortionColor", color(c)).set("PortionAmount", amount);
    return d.set("PortionIndex", 0);
}

// One value shown in one colour.
ControlDef& single(ControlDef& d, kvs::Color c, double value) { return portions(d, {{c, value}}); }

constexpr kvs::Color kBlue = 0x00FF0000, kGreen = 0x00008000, kPurple = 0x00C000C0, kTeal = 0x00808000,
                     kRed = 0x000000FF, kGrey = 0x00808080;

// The four wandering portions: the same colours on all three displays.
ControlDef& wanderers(ControlDef& d) {
    // Starting amounts 25, 19, 10 and 5 lie within Timer1's 0..25 clamp, and all three wandering
    // displays start equal.
    return portions(d, {{0x00C05A1E, 25}, {0x002A2AD8, 19}, {0x0030A040, 10}, {0x0010B0F0, 5}});
}

}  // namespace

kvs::FormDef Percent::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("Korvane Software - Percent ActiveX Control V3.0");
    f.clientWidth = 7290;
    f.clientHeight = 7155;
    auto& c = f.controls;

    // The budget pie: Total 5000 equals the six amounts, since 1600 + 550 + 650 + 350 + 1350 + 500
    // = 5000.
    ControlDef budget = display("Percent1", -45, 3915, 2385, 2325);
    look(budget, "Pie", "Horizontal", "%0.f ").set("Caption", "BUDGET").set("Total", 5000);
    font(budget, 8.25).set("LabelColor", color(0xFFFFFF)).set("CaptionColor", color(0x202020));
    portions(budget, {{kBlue, 1600}, {kGreen, 550}, {kPurple, 650}, {kTeal, 350}, {kRed, 1350}, {kGrey, 500}});
    c.push_back(budget);

    c.push_back(kvs::Ctl::frame(QStringLiteral("Frame1")).at(2310, 4005, 1065, 2025));
    // Names are paired with the pie's colours in portion order, so legend label i names portion i.
    const std::pair<const char*, kvs::Color> legend[] = {{"Mortgage", kBlue}, {"Utilities", kGreen},
                                                         {"Groceries", kPurple}, {"Automobile", kTeal},
                                                         {"Misc", kRed}, {"Savings", kGrey}};
    const double legendTops[] = {300, 570, 810, 1050, 1320, 1590};
    // Label1 indices 0 to 5 go to the legend inside Frame1; index 6 is the hint at the foot of the
    // page.
    for (int i = 0; i < 6; ++i)
        c.push_back(kvs::Ctl::label(QStringLiteral("Label1"), i).at(150, legendTops[i]).autosize()
                        .in(QStringLiteral("Frame1")).caption(QString::fromLatin1(legend[i].first)).fore(legend[i].second));

    // Percent4 and Percent5 only mirror Percent2 in Timer1_Timer, so all three displays get the
    // same wanderers.
    ControlDef pie = display("Percent4", 75, 90, 2205, 2115);
    look(pie, "Pie", "Horizontal", "%0.1f").set("LabelColor", color(0xFFFFFF));
    font(pie, 8.25);
    c.push_back(wanderers(pie));
    ControlDef column = display("Percent5", 2325, 90, 1095, 2085);
    look(column, "Bar", "Vertical", "%0.f %%").set("LabelColor", color(0xFFFFFF));
    font(column, 8.25);
    c.push_back(wanderers(column));
    ControlDef strip = display("Percent2", 75, 2250, 2205, 915);
    look(strip, "Bar", "Horizontal", "%0.f").set("LabelColor", color(0xFFFFFF));
    font(strip, 9.75);
    c.push_back(wanderers(strip));

    // Percent6 and Percent7 take Percent3's value on each Timer2 tick, so their starting values of
    // 17 and 50 hold only until the first tick.
    ControlDef fillBar = display("Percent6", 3645, 105, 3660, 435);
    look(fillBar, "Bar", "Horizontal", "%0.1f %%");
    font(fillBar, 9.75);
    c.push_back(single(fillBar, 0x0030A040, 17));
    ControlDef tank = display("Percent7", 3645, 825, 1845, 2235);
    look(tank, "Bar", "Vertical", "%0.0f %%").set("Blocks", 10).set("TrackColor", color(0x00282828))
        .set("LabelColor", color(0xFFFFFF));
    font(tank, 12);
    c.push_back(single(tank, 0x0010A0E8, 50));
    ControlDef ring = display("Percent3", 5625, 825, 1680, 1695);
    look(ring, "Pie", "Horizontal", "%0.0f %%").set("HoleSize", 0.55);
    font(ring, 12);
    c.push_back(single(ring, 0x002A2AD8, 17));

    c.push_back(kvs::Ctl::frame(QStringLiteral("Frame2")).at(3570, 3270, 3690, 3300)
                    .caption(QStringLiteral("Mouse Input Enabled")));
    // Each mouse display goes into Frame2 with MouseInput on and starts at 79, so all five agree
    // before mirror first runs.
    auto mouse = [&](const char* name, double left, double top, double width, double height, const char* style,
                     const char* orientation, const char* format, kvs::Color fill) {
        ControlDef d = display(name, left, top, width, height);
        look(d, style, orientation, format).set("MouseInput", true);
        font(d, 8.25);
        d.in(QStringLiteral("Frame2"));
        c.push_back(single(d, fill, 79));
    };
    mouse("Percent11", 60, 240, 3540, 315, "Bar", "Horizontal", "%0.1f %%", 0x00C05A1E);
    mouse("Percent9", 1965, 705, 765, 2055, "Bar", "Vertical", "%0.1f %%", 0x00A08020);
    mouse("Percent10", 2820, 690, 765, 2085, "Bar", "Vertical", "%0.0f %%", 0x002A2AD8);
    mouse("Percent8", 240, 1020, 1515, 1455, "Pie", "Horizontal", "%0.2f Percent", 0x0030A040);
    // c.back() is the Percent8 the lambda just pushed, so LabelPlace goes to it alone; this call
    // must directly follow that one.
    c.back().set("LabelPlace", "Below");
    mouse("Percent12", 75, 2910, 3510, 315, "Bar", "Horizontal", "%0.0f Percent Complete", 0x00B06010);

    c.push_back(kvs::Ctl::label(QStringLiteral("Label1"), 6).at(0, 6780, 7395, 330)
                    .caption(QStringLiteral("Double-Click on Percent Control to Show Property Pages"))
                    .align(kvs::Align::Center).fore(0x00FF0000).font(QStringLiteral("Arial"), 14.25));

    // Timer3 starts disabled, so Timer2 fills first; Timer3's 2000 is the length of the pause at
    // 100.
    c.push_back(kvs::Ctl::timer(QStringLiteral("Timer1")).every(55));
    c.push_back(kvs::Ctl::timer(QStringLiteral("Timer2")).every(55));
    c.push_back(kvs::Ctl::timer(QStringLiteral("Timer3")).every(2000).disabled());
    return f;
}

}  // namespace demos
