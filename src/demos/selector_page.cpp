#include "demos/selector_page.h"

#include "controls/selector.h"
#include "platform/instrument_control.h"

namespace demos {

using controls::Variant;

namespace {
controls::Selector selector(kvs::Form& f, const char* name) {
    return controls::Selector(f.instrument(QString::fromLatin1(name)));
}

// The chosen position selects its item; the item's colour goes to the second
// control-wide colour.
void colourSelectorUpdate(kvs::Form& f) {
    const auto s = selector(f, "Selector4");
    const int16_t p = s.Value().toInteger();
    s.setItemIndex(Variant(p));
    s.setAppliedColor2(Variant::longInt(s.ItemColor().toLong()));
}
}  // namespace

Selector::Selector() : Form(QStringLiteral("Selector")) {
    on(QStringLiteral("Selector3_Change"), [this] { Selector3_Change(); });
    on(QStringLiteral("Selector4_Change"), [this] { Selector4_Change(); });
    on(QStringLiteral("Selector4_Click"), [this] { Selector4_Click(); });
    on(QStringLiteral("Selector9_Click"), [this] { Selector9_Click(); });
    // Selector9 has no double-click handler: its single click opens the pages.
    for (const char* name : {"Selector1", "Selector2", "selector3", "Selector4", "Selector5", "Selector6", "Selector7",
                             "Selector8"}) {
        const QString control = QString::fromLatin1(name);
        on(control + QStringLiteral("_DblClick"),
           [this, control] { controls::Selector(instrument(control)).ShowPropertyPages(); });
    }
}

// The font selector: the chosen item's font number and colour become the
// control-wide ones.
void Selector::Selector3_Change() {
    const auto s = selector(*this, "Selector3");
    const int16_t p = s.Value().toInteger();
    s.setItemIndex(Variant(p));
    s.setAppliedAttribute(Variant(s.ItemAttribute().toInteger()));
    s.setAppliedColor(Variant::longInt(s.ItemColor().toLong()));
}

void Selector::Selector4_Change() { colourSelectorUpdate(*this); }

void Selector::Selector4_Click() { colourSelectorUpdate(*this); }

void Selector::Selector9_Click() { selector(*this, "Selector9").ShowPropertyPages(); }

}  // namespace demos
