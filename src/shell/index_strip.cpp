/*
 * Builds the navigation strip form and handles clicks on its links. The constructor binds the QRL
 * and Info click events to their handlers, design lays out four headings and the links inside one
 * frame, and Form_Load opens the information page at start. Each click first closes every open
 * page, turns the clicked link red, places the page of its slot at the page origin, and sets that
 * slot's PageOpen flag to -1.
 */
#include "shell/index_strip.h"

#include "platform/intrinsic_controls.h"
#include "platform/program.h"
#include "shell/close_open_pages.h"
#include "shell/page_table.h"
#include "shell/shared_module.h"

namespace shell {

using namespace kvs;

Index::Index() : Form(QStringLiteral("Index")) {
    // Event names match the link control array names, so a click on QRL link i arrives here with
    // i.
    on(QStringLiteral("QRL_Click"), [this](int16_t i) { QRL_Click(i); });
    on(QStringLiteral("Info_Click"), [this](int16_t i) { Info_Click(i); });
}

FormDef Index::design() {
    FormDef f;
    f.caption = QStringLiteral("Index");
    f.clientWidth = 2130;
    f.clientHeight = 7365;
    f.backColor = 0x00C0C0C0;
    const auto heading = [](int i, const char* text, double l, double t, double w, double h, bool wrap) {
        return Ctl::label(QStringLiteral("Label1"), i).in(QStringLiteral("Frame1")).at(l, t, w, h).caption(QString::fromLatin1(text))
            .fore(0x00FFFFFF).back(0x00FF0000).font(QStringLiteral("MS Sans Serif"), 9.75, true).align(Align::Center).wrap(wrap);
    };
    // Links autosize, so the width of 0 is only a starting value; every link sits at left 150
    // inside Frame1.
    const auto link = [](const char* array, int i, const char* text, double t) {
        return Ctl::label(QString::fromLatin1(array), i).in(QStringLiteral("Frame1")).at(150, t, 0, 195).caption(QString::fromLatin1(text))
            .fore(kLinkBlue).transparentBack().autosize().font(QStringLiteral("MS Sans Serif"), 8.25, true, false, true);
    };
    // Link tops need not follow index order: QRL 11 sits at 2935, between Linear Gauge and
    // Odometer.
    f.controls = {
        Ctl::frame(QStringLiteral("Frame1")).at(-30, -120, 2205, 7500).back(0x00C0C0C0),
        heading(0, "Information", 30, 120, 2130, 315, false),
        heading(1, "Quorrel ActiveX Library", 15, 1275, 2130, 540, true),
        heading(2, "Skelvar ActiveX Library", 30, 4830, 2145, 540, true),
        heading(3, "Dashvin Instruments ActiveX", 30, 6615, 2145, 540, true),
        link("Info", 0, "Korvane Software", 495),
        link("Info", 1, "ActiveX Price List", 750),
        link("Info", 2, "Fill Out Order Form", 1005),
        link("QRL", 0, "Angular Gauge", 1875),
        link("QRL", 1, "Knob", 2140),
        link("QRL", 2, "LED", 2405),
        link("QRL", 3, "Linear Gauge", 2670),
        link("QRL", 4, "Odometer", 3200),
        link("QRL", 5, "Percent", 3465),
        link("QRL", 6, "Selector", 3730),
        link("QRL", 7, "Slider", 3995),
        link("QRL", 8, "Toggle", 4530),
        link("QRL", 9, "Aircraft Instruments", 5730),
        link("QRL", 10, "Car", 7200),
        link("QRL", 11, "Numeric LED", 2935),
        link("QRL", 12, "Joystick", 6000),
        link("QRL", 13, "Strip Chart", 4260),
        link("QRL", 14, "Aircraft Dynamics", 5460),
        link("QRL", 15, "Moving Map", 6270),
    };
    return f;
}

void Index::Form_Load() {
    SharedModule& m = shared();
    label(QStringLiteral("Info"), 0).setForeColor(kLinkRed);
    Form& info = pageOfSlot(slot::Info);
    info.setLeft(kPageLeft);
    info.setTop(kPageTop);
    info.show();
    // -1 marks the slot open, so the next CloseOpenPages turns its link blue and unloads it.
    m.PageOpen(slot::Info) = -1;
}

void Index::QRL_Click(int16_t Index) {
    // Closing first turns the previous link blue, before this one turns red.
    CloseOpenPages();
    label(QStringLiteral("QRL"), Index).setForeColor(kLinkRed);
    if (Index >= 0 && Index <= 15) {
        // QRL link i maps to slot i + 3, the inverse of the mapping in CloseOpenPages, so link 0
        // is slot 3.
        Form& page = pageOfSlot(Index + 3);
        page.setTop(kPageTop);
        page.setLeft(kPageLeft);
    }
    shared().PageOpen(Index + 3) = -1;
}

void Index::Info_Click(int16_t Index) {
    CloseOpenPages();
    label(QStringLiteral("Info"), Index).setForeColor(kLinkRed);
    Form& page = pageOfSlot(Index);
    page.setTop(kPageTop);
    page.setLeft(kPageLeft);
    shared().PageOpen(Index) = -1;
}

}  // namespace shell
