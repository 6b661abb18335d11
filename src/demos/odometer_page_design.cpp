// Design data of the odometer page: three counters, the hint and the timers.
#include "demos/odometer_page.h"

#include "controls/odometer.h"

namespace demos {

using kvs::ControlDef;

namespace {
// Odometer control from the Odometer contract under the given name, placed by the caller.
ControlDef counter(const char* name) {
    return kvs::Ctl::instrument(controls::Odometer::contract(), QString::fromLatin1(name));
}
}  // namespace

kvs::FormDef Odometer::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("Korvane Software, Inc. - Odometer Examples");
    f.clientWidth = 7245;
    f.clientHeight = 7140;
    auto& c = f.controls;
    // Odometer1 has six wheels and no decimals, enough for a whole count starting at 982 and going
    // up by 1.
    c.push_back(counter("Odometer1").at(3360, 720, 2280, 1380)
                    .set("Caption", "Web Hits").set("FontName", "MS Sans Serif").set("FontSize", 13.5)
                    .set("Wheels", 6).set("Decimals", 0));
    // Odometer2 has seven wheels and two decimals, so its 0.005 steps are finer than the 0.01
    // shown.
    c.push_back(counter("Odometer2").at(3960, 2280, 1500, 600)
                    .set("FontName", "MS Sans Serif").set("FontSize", 9.75).set("Wheels", 7).set("Decimals", 2)
                    .set("RollTime", 0));
    // Odometer3 has eight wheels and two decimals, so its 0.05 steps show in the second decimal.
    // Its colours are passed as long values.
    c.push_back(counter("Odometer3").at(2760, 3300, 2700, 690)
                    .set("FontName", "MS Sans Serif").set("FontSize", 18).set("FontBold", true)
                    .set("Wheels", 8).set("Decimals", 2)
                    .set("WheelColor", kvs::Variant::longInt(0x00F4F4F0)).set("DigitColor", kvs::Variant::longInt(0x00202020)));
    c.push_back(kvs::Ctl::label(QStringLiteral("Label1")).at(-120, 4680, 7395, 330)
                    .caption(QStringLiteral("Double-Click on Odometer to Show Property Pages")).align(kvs::Align::Center)
                    .fore(0x00FF0000).font(QStringLiteral("Arial"), 14.25));
    // Timer1, Timer2 and Timer3 reach the handlers by name and step Odometer1, 2 and 3. At 500 per
    // tick with steps of 0.05, Odometer3 needs 80 ticks to roll over.
    c.push_back(kvs::Ctl::timer(QStringLiteral("Timer1")).every(1500));
    c.push_back(kvs::Ctl::timer(QStringLiteral("Timer2")).every(50));
    c.push_back(kvs::Ctl::timer(QStringLiteral("Timer3")).every(500));
    return f;
}

}  // namespace demos
