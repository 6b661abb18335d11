/*
 * Runs the knob page. The constructor registers the knob pictures and binds each named event to
 * its handler. Form_Load records the rounded rectangle's geometry. The Turn handler of the Knob3
 * array either adds a knob's value to that recorded base or mixes a fill colour from three knobs.
 * The double-click handlers open a knob's property pages, and array members are picked by the
 * index the event passes. The base fields start at 0 and only Form_Load fills them, so turns
 * before it would offset the rectangle from 0 rather than from its design position.
 */
#include "demos/knob_page.h"

#include "controls/knob.h"
#include "demos/knob_pictures.h"
#include "platform/geometry.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"
#include "platform/numbers.h"

namespace demos {

namespace {
// Wraps the form's instrument of that name. The default index -1 addresses a single knob; Knob2
// and Knob3 pass the array index the event carries.
controls::Knob knob(kvs::Form& f, const char* name, int index = -1) {
    return controls::Knob(f.instrument(QString::fromLatin1(name), index));
}
}  // namespace

Knob::Knob() : Form(QStringLiteral("Knob")) {
    // Registered before any picture is looked up by name; a second page construction does nothing
    // more here, since registration stops once the first picture exists.
    registerKnobPictures();
    on(QStringLiteral("Knob3_Turn"), [this](int16_t i) { Knob3_Turn(i); });
    on(QStringLiteral("Knob1_DblClick"), [this] { Knob1_DblClick(); });
    on(QStringLiteral("Knob4_DblClick"), [this] { Knob4_DblClick(); });
    on(QStringLiteral("Knob5_DblClick"), [this] { Knob5_DblClick(); });
    on(QStringLiteral("Knob2_DblClick"), [this](int16_t i) { Knob2_DblClick(i); });
    on(QStringLiteral("Knob3_DblClick"), [this](int16_t i) { Knob3_DblClick(i); });
}

void Knob::Form_Load() {
    // Centred on the screen; the page protocol then places the page beside the strip.
    setLeft(kvs::toSingle((kvs::screenWidthTwips() - width()) / 2));
    setTop(kvs::toSingle((kvs::screenHeightTwips() - height()) / 2));
    const kvs::Shape& s = shape(QStringLiteral("Shape2"));
    // Rounded and kept as 16-bit integers. Knob3_Turn always adds to these load-time values, not
    // to the shape's current geometry, so turning a knob back to 0 restores the design position or
    // size.
    BaseLeft = kvs::roundToInteger(s.left());
    BaseTop = kvs::roundToInteger(s.top());
    BaseWidth = kvs::roundToInteger(s.width());
    BaseHeight = kvs::roundToInteger(s.height());
}

// Each position and size is the base plus the knob's value; the fill colour
// comes from all three colour knobs. A statement that fails is skipped.
void Knob::Knob3_Turn(int16_t Index) {
    kvs::Shape& s = shape(QStringLiteral("Shape2"));
    auto value = [this](int k) { return knob(*this, "Knob3", k).Value().toDouble(); };
    // Indices 0 to 3 map to left, width, top and height, the same order as the four pictures under
    // those knobs; 4 to 6 are the colour knobs.
    switch (Index) {
    case 0:
        kvs::skipOnError([&] { s.setLeft(kvs::toSingle(BaseLeft + value(0))); });
        break;
    case 1:
        kvs::skipOnError([&] { s.setWidth(kvs::toSingle(BaseWidth + value(1))); });
        break;
    case 2:
        kvs::skipOnError([&] { s.setTop(kvs::toSingle(BaseTop + value(2))); });
        break;
    case 3:
        kvs::skipOnError([&] { s.setHeight(kvs::toSingle(BaseHeight + value(3))); });
        break;
    case 4:
    case 5:
    case 6:
        kvs::skipOnError([&] {
            const int32_t red = kvs::roundToInteger(value(4));
            const int32_t green = kvs::roundToInteger(value(5));
            const int32_t blue = kvs::roundToInteger(value(6));
            // Red takes the low byte, green the next and blue the third: all three at their design
            // value 192 give 192 + 49152 + 12582912 = 12632256, which is 0xC0C0C0, the page's
            // grey.
            s.setFillColor(kvs::colorFromNumber(red + 256 * green + 65536 * blue));
        });
        break;
    default:
        break;
    }
}

void Knob::Knob1_DblClick() { knob(*this, "Knob1").ShowPropertyPages(); }
void Knob::Knob4_DblClick() { knob(*this, "Knob4").ShowPropertyPages(); }
void Knob::Knob5_DblClick() { knob(*this, "Knob5").ShowPropertyPages(); }
void Knob::Knob2_DblClick(int16_t Index) { knob(*this, "Knob2", Index).ShowPropertyPages(); }
void Knob::Knob3_DblClick(int16_t Index) { knob(*this, "Knob3", Index).ShowPropertyPages(); }

}  // namespace demos
