/*
 * Wires the toggle page's events: the check box sets the sound of the lone switch Toggle1, and a
 * double-click on Toggle1 or on any member of the Toggle2 array opens that switch's property
 * pages.
 */
#include "demos/toggle_page.h"

#include "controls/toggle.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"

namespace demos {

Toggle::Toggle() : Form(QStringLiteral("Toggle")) {
    on(QStringLiteral("Check1_Click"), [this] { Check1_Click(); });
    on(QStringLiteral("Toggle1_DblClick"), [this] { Toggle1_DblClick(); });
    // Toggle2 handlers receive the array index, and that index picks the member whose pages open.
    on(QStringLiteral("Toggle2_DblClick"), [this](int16_t Index) { Toggle2_DblClick(Index); });
}

// The switch takes the check box's value: 0 silent, 1 with sound.
void Toggle::Check1_Click() {
    controls::Toggle(instrument(QStringLiteral("Toggle1")))
        .setSoundEnabled(kvs::Variant(static_cast<kvs::DefaultValueSource*>(&checkBox(QStringLiteral("Check1")))));
}

void Toggle::Toggle1_DblClick() { controls::Toggle(instrument(QStringLiteral("Toggle1"))).ShowPropertyPages(); }

void Toggle::Toggle2_DblClick(int16_t Index) {
    controls::Toggle(instrument(QStringLiteral("Toggle2"), Index)).ShowPropertyPages();
}

}  // namespace demos
