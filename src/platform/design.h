/*
 * Holds the static description of a form. ControlDef records one control's kind, placement, look,
 * behaviour and saved instrument settings, MenuDef records one menu entry, and FormDef records the
 * window together with its controls and menus. The field defaults are what a control gets when its
 * line sets nothing. Each chained setter writes only its own fields and returns the same
 * ControlDef, and the Ctl factories set the kind, name and array index first. No setter here
 * checks its values.
 */
#pragma once
// Design data of forms: one line per control, written with chained setters:
//   Ctl::label("Label1", 0).at(30, 120, 2130, 315).caption("Information").fore(0xFFFFFF)

#include "platform/color.h"
#include "platform/fonts.h"
#include "platform/variant.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace kvs {

// It is only pointed to from ControlDef, so its full definition is not needed here.
struct InstrumentContract;

enum class ControlKind {
    Label, Frame, TextBox, CommandButton, CheckBox, OptionButton,
    HScrollBar, VScrollBar, Shape, Line, Image, Timer, Instrument
};

enum class Align { Left, Right, Center };
enum class ShapeKind { Rectangle, Square, Oval, Circle, RoundedRectangle, RoundedSquare };
enum class FillStyle { Solid, Transparent };
enum class BorderStyle { None, FixedSingle, Sizable, FixedDialog };

// Saved settings of an instrument: property name and value, applied in order.
using PropertyBag = std::vector<std::pair<QString, Variant>>;

struct ControlDef {
    ControlKind kind = ControlKind::Label;
    QString name;
    // Controls that share a name, each with an index of 0 or more, form one array; -1 means a
    // single control.
    int index = -1;  // member of a control array when >= 0
    // at() sets all four, so a Line is written at(x1, y1, x2, y2).
    double left = 0, top = 0, width = 0, height = 0;  // twips; a Line holds x1, y1, x2, y2
    QString container;  // a frame's name; empty for the form
    // This is the containing frame's array index, and -1 when the frame is not an array member.
    int containerIndex = -1;
    QString captionText;  // caption, or a text box's text
    // Empty means the control's line set no colour of that kind.
    std::optional<Color> foreColor, backColor;
    FontDef fontDef;
    Align alignment = Align::Left;
    bool autoSize = false, wordWrap = false, transparent = false, multiLine = false;
    bool enabled = true, visible = true, borderSingle = false;
    int value = 0;  // check box 0/1, option 1 = selected, scroll bar value
    // Scroll bars whose line sets no range or steps get 0 to 32767, moving by 1.
    int min = 0, max = 32767, smallChange = 1, largeChange = 1;
    int interval = 0;  // timer interval in ms; a timer with interval 0 never ticks
    ShapeKind shape = ShapeKind::Rectangle;
    FillStyle fillStyle = FillStyle::Transparent;
    int borderWidth = 1;
    Color borderColor = 0x00000000, fillColor = 0x00000000;
    QString picture;  // picture name in the picture registry
    bool stretch = false;
    // Only Ctl::instrument sets this. It does not own the contract, so the contract must outlive
    // the design.
    const InstrumentContract* contract = nullptr;
    // set() only appends, so a property written twice appears twice, in the order written.
    PropertyBag settings;
    // -1 means the line gave no tab index.
    int tabIndex = -1;

    // Every field except kind, name and index starts from its default.
    static ControlDef make(ControlKind k, QString n, int i) {
        ControlDef d;
        d.kind = k;
        d.name = std::move(n);
        d.index = i;
        return d;
    }

    // Width and height default to 0, so at(l, t) alone places a control without giving it a size.
    ControlDef& at(double l, double t, double w = 0, double h = 0) { left = l; top = t; width = w; height = h; return *this; }
    // With the index left out, the container is taken as a frame that is not an array member (-1).
    ControlDef& in(QString frame, int frameIndex = -1) { container = std::move(frame); containerIndex = frameIndex; return *this; }
    ControlDef& caption(QString c) { captionText = std::move(c); return *this; }
    // text and caption write the same field, so a text box's text is kept in captionText.
    ControlDef& text(QString c) { captionText = std::move(c); return *this; }
    ControlDef& fore(Color c) { foreColor = c; return *this; }
    ControlDef& back(Color c) { backColor = c; return *this; }
    // The whole font is replaced, so any bold, italic or underline flag not passed goes back to
    // false.
    ControlDef& font(QString n, double pt, bool b = false, bool it = false, bool ul = false) {
        fontDef = FontDef{std::move(n), pt, b, it, ul};
        return *this;
    }
    ControlDef& align(Align a) { alignment = a; return *this; }
    ControlDef& autosize(bool on = true) { autoSize = on; return *this; }
    ControlDef& wrap(bool on = true) { wordWrap = on; return *this; }
    ControlDef& transparentBack(bool on = true) { transparent = on; return *this; }
    ControlDef& multiline(bool on = true) { multiLine = on; return *this; }
    // These two only turn a state off; no setter turns it back on.
    ControlDef& disabled() { enabled = false; return *this; }
    ControlDef& hidden() { visible = false; return *this; }
    ControlDef& bordered(bool on = true) { borderSingle = on; return *this; }
    ControlDef& val(int v) { value = v; return *this; }
    ControlDef& range(int lo, int hi) { min = lo; max = hi; return *this; }
    ControlDef& steps(int small, int large) { smallChange = small; largeChange = large; return *this; }
    ControlDef& every(int ms) { interval = ms; return *this; }
    ControlDef& shapeOf(ShapeKind s) { shape = s; return *this; }
    // A fill colour also makes the fill solid; without one, fillStyle stays Transparent.
    ControlDef& fill(Color c) { fillColor = c; fillStyle = FillStyle::Solid; return *this; }
    // The width defaults to 1, so border(c) resets any width set earlier.
    ControlDef& border(Color c, int w = 1) { borderColor = c; borderWidth = w; return *this; }
    // Calling pic without the second argument sets stretch back to false.
    ControlDef& pic(QString p, bool stretched = false) { picture = std::move(p); stretch = stretched; return *this; }
    ControlDef& set(QString property, Variant v) { settings.emplace_back(std::move(property), std::move(v)); return *this; }
    ControlDef& tab(int i) { tabIndex = i; return *this; }
};

namespace Ctl {
// Leaving out the index makes a single control, not an array member.
inline ControlDef label(QString n, int i = -1) { return ControlDef::make(ControlKind::Label, std::move(n), i); }
inline ControlDef frame(QString n, int i = -1) { return ControlDef::make(ControlKind::Frame, std::move(n), i); }
inline ControlDef textBox(QString n, int i = -1) { return ControlDef::make(ControlKind::TextBox, std::move(n), i); }
inline ControlDef button(QString n, int i = -1) { return ControlDef::make(ControlKind::CommandButton, std::move(n), i); }
inline ControlDef checkBox(QString n, int i = -1) { return ControlDef::make(ControlKind::CheckBox, std::move(n), i); }
inline ControlDef option(QString n, int i = -1) { return ControlDef::make(ControlKind::OptionButton, std::move(n), i); }
inline ControlDef hScroll(QString n, int i = -1) { return ControlDef::make(ControlKind::HScrollBar, std::move(n), i); }
inline ControlDef vScroll(QString n, int i = -1) { return ControlDef::make(ControlKind::VScrollBar, std::move(n), i); }
inline ControlDef shape(QString n, int i = -1) { return ControlDef::make(ControlKind::Shape, std::move(n), i); }
inline ControlDef line(QString n, int i = -1) { return ControlDef::make(ControlKind::Line, std::move(n), i); }
inline ControlDef image(QString n, int i = -1) { return ControlDef::make(ControlKind::Image, std::move(n), i); }
inline ControlDef timer(QString n, int i = -1) { return ControlDef::make(ControlKind::Timer, std::move(n), i); }
inline ControlDef instrument(const InstrumentContract& c, QString n, int i = -1) {
    ControlDef d = ControlDef::make(ControlKind::Instrument, std::move(n), i);
    // Keeps the address of c, so c must outlive the returned ControlDef and every copy of it.
    d.contract = &c;
    return d;
}
}  // namespace Ctl

struct MenuDef {
    // Menu names share handlerFaults' lookup with control names, and a menu only raises Click.
    QString name;
    QString caption;
    QString parent;  // empty: on the menu bar
};

enum class WindowKind { MdiChild, TopLevel };

struct FormDef {
    QString caption;
    double clientWidth = 0, clientHeight = 0;  // twips
    // A new form defaults to an MDI child window with no border style and with both min and max
    // buttons.
    WindowKind window = WindowKind::MdiChild;
    BorderStyle border = BorderStyle::None;
    bool minButton = true, maxButton = true;
    // Both colours default to system colours, which toQColor resolves through its table.
    Color backColor = sys::ButtonFace;
    Color foreColor = sys::ButtonText;
    // defaultFont() is called again for each FormDef that is built.
    FontDef font = defaultFont();
    QString icon;  // picture name
    std::vector<ControlDef> controls;
    std::vector<MenuDef> menus;
};

}  // namespace kvs
