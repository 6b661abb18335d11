// Design data of the selector page: nine selectors and the hint line.
#include "demos/selector_page.h"

#include "controls/selector.h"

namespace demos {

using kvs::ControlDef;
using kvs::Variant;

namespace {

// kvs::rgb packs the three parts into a kvs::Color, which goes into the control as a long Variant.
Variant colour(int r, int g, int b) { return Variant::longInt(static_cast<int32_t>(kvs::rgb(r, g, b))); }

// Every selector is built from the control's contract and placed once; the design code then sets
// its properties.
ControlDef selector(const char* name, double left, double top, double width, double height) {
    ControlDef d = kvs::Ctl::instrument(controls::Selector::contract(), QString::fromLatin1(name));
    d.at(left, top, width, height);
    return d;
}

// The positions' texts, as they are, blanks and all.
void items(ControlDef& d, std::initializer_list<const char*> texts) {
    // ItemCount is set before any ItemIndex is selected, so each index written in the loop already
    // exists.
    d.set("ItemCount", static_cast<int>(texts.size()));
    int i = 0;
    // i follows the list order, so the first text becomes item 0.
    for (const char* t : texts) d.set("ItemIndex", i++).set("ItemText", QString::fromLatin1(t));
    // Reselecting item 0 leaves the first position as the selected one in the saved design.
    d.set("ItemIndex", 0);
}

// Items with a colour and a font number each.
struct Styled {
    const char* text;
    Variant color;
    // font is stored as ItemAttribute. In the font selector, attributes 0 to 4 match the five
    // fonts in fonts(); in the colour selector, 1 matches the second font.
    int font;
};
void styledItems(ControlDef& d, std::initializer_list<Styled> list) {
    d.set("ItemCount", static_cast<int>(list.size()));
    int i = 0;
    // Each item is selected by index before its text, colour and attribute are set, so the three
    // land on the same item.
    for (const Styled& s : list)
        d.set("ItemIndex", i++).set("ItemText", QString::fromLatin1(s.text)).set("ItemColor", s.color)
            .set("ItemAttribute", s.font);
    d.set("ItemIndex", 0);
}

struct SavedFont {
    const char* name;
    double size;
    bool bold, italic;
    int charset;
};
// The font list follows the same pattern as the items: first the count, then each FontIndex in
// list order, and finally index 0 is reselected.
void fonts(ControlDef& d, std::initializer_list<SavedFont> list) {
    d.set("FontCount", static_cast<int>(list.size()));
    int i = 0;
    for (const SavedFont& f : list)
        d.set("FontIndex", i++).set("FontName", QString::fromLatin1(f.name)).set("FontSize", f.size)
            .set("FontBold", f.bold).set("FontItalic", f.italic).set("FontCharset", f.charset);
    d.set("FontIndex", 0);
}

// A two-position switch: the knob low in the middle, the texts above it to either side.
ControlDef twoWay(const char* name, double left, double top, const char* first, const char* second) {
    ControlDef d = selector(name, left, top, 1290, 900);
    items(d, {first, second});
    // A sweep of 60 starting at −30 spans −30 to 30, centred above the knob.
    d.set("KnobStyle", "Bar").set("KnobX", 0.5).set("KnobY", 0.7).set("KnobSize", 0.43)
        .set("StartAngle", -30).set("Sweep", 60).set("LabelRadiusX", 0.67).set("LabelRadiusY", 0.97)
        .set("MarkRadius", 1.3).set("KnobColor", colour(40, 40, 44));
    return d;
}

// kOem is used only as the charset of the font selector's fifth font; every other font uses 0.
constexpr int kOem = 255;

}  // namespace

kvs::FormDef Selector::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("Korvane Software - Selector ActiveX 3.0 Examples");
    f.clientWidth = 7410;
    f.clientHeight = 7140;
    // The form's font is bold.
    f.font = kvs::FontDef{QStringLiteral("MS Sans Serif"), 8.25, true};
    auto& c = f.controls;

    ControlDef range = selector("Selector1", 60, 30, 3735, 2385);
    items(range, {"1 Hz ", "10 Hz ", "100 Hz ", "1 Khz ", "10 Khz ", "100 Khz ", " 1Mhz ", " 10 Mhz ", " 100 Mhz",
                  " 1 Ghz ", " 10 Ghz", " 100 Ghz"});
    // The start of −165 and the sweep of 330 end at 165, leaving a 30-degree gap at the bottom for
    // the twelve positions.
    range.set("FaceStyle", "Panel").set("FaceColor", colour(212, 208, 200)).set("KnobStyle", "Bar")
        .set("KnobY", 0.5).set("KnobSize", 0.38).set("StartAngle", -165).set("Sweep", 330)
        .set("LabelRadiusX", 0.6).set("LabelRadiusY", 0.75).set("MarkStyle", "Tick").set("MarkRadius", 1.28)
        .set("KnobColor", colour(30, 30, 32));
    c.push_back(range);

    ControlDef machine = selector("Selector2", 4035, 60, 2745, 2355);
    // All three items use font 0; only their colours differ.
    styledItems(machine, {{"Stop", colour(200, 0, 0), 0}, {"Standby", colour(190, 110, 0), 0}, {"Start", colour(0, 140, 40), 0}});
    machine.set("FaceStyle", "Bitmap").set("Bitmap", "Machine").set("KnobStyle", "Handle").set("KnobY", 0.6)
        .set("KnobSize", 0.4).set("StartAngle", -60).set("Sweep", 120).set("LabelRadiusX", 0.62)
        .set("LabelRadiusY", 0.7).set("MarkStyle", "None").set("KnobColor", colour(28, 28, 30));
    c.push_back(machine);

    ControlDef printer = selector("Selector6", 570, 2730, 1965, 1545);
    items(printer, {"Laser", "Line", "Dot Matrix", "Color", "Fax Machine"});
    printer.set("Caption", "Printer").set("CaptionX", 0.2).set("CaptionY", 0.1).set("KnobStyle", "Round")
        .set("KnobX", 0.28).set("KnobY", 0.56).set("KnobSize", 0.38).set("StartAngle", 30).set("Sweep", 120)
        .set("LabelRadiusX", 0.46).set("LabelRadiusY", 0.78).set("MarkRadius", 1.3)
        .set("KnobColor", colour(70, 72, 78)).set("AppliedColor2", colour(200, 30, 30));
    c.push_back(printer);

    c.push_back(twoWay("Selector5", 4110, 2580, "False  ", "True   "));
    c.push_back(twoWay("Selector8", 5490, 2580, " Start", " Stop"));
    c.push_back(twoWay("Selector7", 4110, 3525, "No   ", "Yes  "));
    c.push_back(twoWay("Selector9", 5475, 3540, "On", "Off"));

    ControlDef fontSel = selector("Selector3", 60, 4560, 3345, 2205);
    fonts(fontSel, {{"MS Sans Serif", 8.25, true, false, 0},
                    {"System", 9.75, true, true, 0},
                    {"Courier New", 8.25, true, false, 0},
                    {"Arial", 12, false, false, 0},
                    {"Courier New", 9, true, false, kOem}});
    // The attributes 0 to 4 step through the five fonts in order, so each item is drawn in its own
    // font.
    styledItems(fontSel, {{" MS Sans Serif", colour(255, 0, 0), 0},
                          {"System Italic", colour(0, 0, 255), 1},
                          {" Courier New ", colour(0, 128, 0), 2},
                          {" Arial ", colour(0, 0, 0), 3},
                          {" Terminal ", colour(128, 128, 0), 4}});
    fontSel.set("Caption", "Font Selector").set("CaptionX", 0.5).set("CaptionY", 0.09).set("KnobStyle", "Round")
        .set("KnobX", 0.22).set("KnobY", 0.56).set("KnobSize", 0.3).set("StartAngle", 30).set("Sweep", 120)
        .set("LabelRadiusX", 0.4).set("LabelRadiusY", 0.68).set("MarkRadius", 1.3)
        .set("KnobColor", colour(70, 72, 78)).set("AppliedColor2", colour(20, 20, 20))
        .set("AppliedAttribute", 0).set("AppliedColor", colour(255, 0, 0));
    c.push_back(fontSel);

    // The colour selector: one symbol, a solid square, in nine colours.
    ControlDef colourSel = selector("Selector4", 3570, 4560, 3705, 2205);
    // Every item below uses font 1, the second entry here.
    fonts(colourSel, {{"MS Sans Serif", 8.25, true, false, 0}, {"Wingdings", 14.25, false, false, 2}});
    styledItems(colourSel, {{"n", colour(255, 0, 0), 1},
                            {"n", colour(0, 0, 0), 1},
                            {"n", colour(255, 255, 0), 1},
                            {"n", colour(0, 128, 0), 1},
                            {"n", colour(0, 128, 128), 1},
                            {"n", colour(0, 255, 255), 1},
                            {"n", colour(0, 0, 255), 1},
                            {"n", colour(255, 0, 128), 1},
                            {"n", colour(128, 0, 64), 1}});
    colourSel.set("Caption", "Color").set("CaptionX", 0.13).set("CaptionY", 0.86).set("Caption2", "Selector")
        .set("Caption2X", 0.86).set("Caption2Y", 0.86).set("KnobStyle", "Round").set("KnobY", 0.54)
        .set("KnobSize", 0.4).set("StartAngle", -135).set("Sweep", 270).set("LabelRadiusX", 0.5)
        .set("LabelRadiusY", 0.76).set("MarkRadius", 1.3).set("KnobColor", colour(70, 72, 78))
        .set("AppliedColor2", colour(255, 0, 0));
    c.push_back(colourSel);

    // Label1 is created as element 6 of a control array rather than as a single control.
    c.push_back(kvs::Ctl::label(QStringLiteral("Label1"), 6).at(0, 6780, 7395, 330)
                    .caption(QStringLiteral("Double-Click on Selector to Show Property Pages")).align(kvs::Align::Center)
                    .fore(0x00FF0000).font(QStringLiteral("Arial"), 14.25));
    return f;
}

}  // namespace demos
