/*
 * A test form that builds one control of each kind, logs the name of each handler it runs, and
 * counts loads and unloads. Handlers are registered by name in the constructor, and the controls
 * are listed in design(). Two public flags make Command1's click raise Overflow or unload the
 * form, so a test can set them before clicking. Array handlers receive the element index, and
 * Text2's KeyPress handler can rewrite the key it was given.
 */
#pragma once
// A small form with one control of each kind, recording the handlers it runs.

#include "controls/dialvane.h"
#include "platform/form.h"
#include "platform/intrinsic_controls.h"

#include <QStringList>

namespace kvs::testing {

// Colours of Frame1: its inside and its caption.
constexpr Color kFrameBack = 0x00408040;
constexpr Color kFrameText = 0x00FFFFFF;

class SampleForm : public Form {
public:
    SampleForm() : Form(QStringLiteral("SampleForm")) {
        // Each plain handler logs its own name. h points to a string literal that lasts for the
        // whole program, so capturing the pointer by value still works when the handler runs
        // later.
        for (const char* h : {"Text1_Change", "Check1_Click", "VScroll1_Change", "VScroll1_Scroll", "Timer1_Timer",
                              "Gauge1_Change", "Gauge1_DblClick"})
            on(QString::fromLatin1(h), [this, h] { log << QString::fromLatin1(h); });
        // Handlers for control arrays take the element index as an int16_t and log it in brackets,
        // for example Opt_Click(1).
        on(QStringLiteral("Opt_Click"), [this](int16_t i) { log << QStringLiteral("Opt_Click(%1)").arg(i); });
        on(QStringLiteral("Led_Click"), [this](int16_t i) { log << QStringLiteral("Led_Click(%1)").arg(i); });
        on(QStringLiteral("Led_DblClick"), [this](int16_t i) { log << QStringLiteral("Led_DblClick(%1)").arg(i); });
        on(QStringLiteral("Text1_Click"), [this] { log << QStringLiteral("Text1_Click"); });
        on(QStringLiteral("Pic_Click"), [this] { log << QStringLiteral("Pic_Click"); });
        // This handler takes the whole EventCall so that it can write back into args. A press of
        // 'x' is logged, and then the argument is replaced with 0.
        on(QStringLiteral("Text2_KeyPress"), [this](EventCall& e) {
            log << QStringLiteral("Text2_KeyPress(%1)").arg(e.args[0].toInteger());
            if (e.args[0].toInteger() == 'x') e.args[0] = Variant(0);
        });
        on(QStringLiteral("Gauge2_Turn"), [this](int16_t i) { log << QStringLiteral("Gauge2_Turn(%1)").arg(i); });
        // The click is logged before the flags are checked, so the entry is there even when raise
        // throws Overflow or unload() runs.
        on(QStringLiteral("Command1_Click"), [this] {
            log << QStringLiteral("Command1_Click");
            if (failInClick) kvs::raise(ErrorCode::Overflow);
            if (unloadInClick) unload();
        });
    }

    // Opt 0 and 1 sit inside Frame1, and Opt 0 starts set. Other is a separate array outside the
    // frame that is also set. The Led array uses indices 0 and 3 only. Gauge2 is element 4 of its
    // array, the index that Gauge2_Turn reports.
    FormDef design() override {
        FormDef f;
        f.caption = QStringLiteral("Sample");
        f.clientWidth = 6000;
        f.clientHeight = 4500;
        f.controls = {
            Ctl::textBox(QStringLiteral("Text1")).at(100, 100, 1500, 285),
            Ctl::textBox(QStringLiteral("Text2")).at(100, 500, 1500, 855).multiline(),
            Ctl::checkBox(QStringLiteral("Check1")).at(100, 1500, 1500, 255).caption(QStringLiteral("Check")),
            Ctl::frame(QStringLiteral("Frame1")).at(2000, 100, 2000, 1500).caption(QStringLiteral("Options"))
                .back(kFrameBack).fore(kFrameText),
            Ctl::option(QStringLiteral("Opt"), 0).in(QStringLiteral("Frame1")).at(100, 300, 1500, 255).caption(QStringLiteral("A")).val(1),
            Ctl::option(QStringLiteral("Opt"), 1).in(QStringLiteral("Frame1")).at(100, 600, 1500, 255).caption(QStringLiteral("B")),
            Ctl::option(QStringLiteral("Other"), 0).at(100, 1900, 1500, 255).caption(QStringLiteral("C")).val(1),
            Ctl::vScroll(QStringLiteral("VScroll1")).at(4200, 100, 250, 1800).range(-60, 60),
            Ctl::label(QStringLiteral("Led"), 0).at(100, 2300, 500, 200).caption(QStringLiteral("L0")),
            Ctl::label(QStringLiteral("Led"), 3).at(700, 2300, 500, 200).caption(QStringLiteral("L3")),
            Ctl::button(QStringLiteral("Command1")).at(100, 2700, 1200, 400).caption(QStringLiteral("&Go")),
            Ctl::timer(QStringLiteral("Timer1")).every(50),
            Ctl::image(QStringLiteral("Pic")).at(1400, 2700, 400, 400),
            Ctl::instrument(controls::Dialvane::contract(), QStringLiteral("Gauge1")).at(2000, 2000, 1500, 1500),
            Ctl::instrument(controls::Dialvane::contract(), QStringLiteral("Gauge2"), 4).at(3600, 2000, 1500, 1500),
        };
        return f;
    }

    QStringList log;
    int loads = 0;
    int unloads = 0;
    int keptAcrossOpenings = 0;
    // Both flags are read only by the Command1_Click handler and start false.
    bool failInClick = false;
    bool unloadInClick = false;

protected:
    // Each load adds one to loads and one entry to log. Form_Unload does the same for unloads.
    void Form_Load() override {
        ++loads;
        log << QStringLiteral("Form_Load");
    }
    void Form_Unload() override {
        ++unloads;
        log << QStringLiteral("Form_Unload");
    }
};

}  // namespace kvs::testing
