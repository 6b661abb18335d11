/*
 * Closes each page flagged open in PageOpen slots 0 to 18, unloading it through the page table and
 * clearing its flag.
 */
#include "shell/close_open_pages.h"

#include "platform/intrinsic_controls.h"
#include "platform/program.h"
#include "shell/index_strip.h"
#include "shell/page_table.h"
#include "shell/shared_module.h"

namespace shell {

void CloseOpenPages() {
    SharedModule& m = shared();
    Index& strip = kvs::form<Index>();
    for (int i = 0; i <= 18; ++i) {
        if (m.PageOpen(i) == 0) continue;
        // Slots 0 to 2 are Info links 0 to 2, and slot 3 onward is QRL link slot minus 3, so slot
        // 5 turns QRL link 2 blue.
        if (i <= 2) strip.label(QStringLiteral("Info"), i).setForeColor(kLinkBlue);
        else strip.label(QStringLiteral("QRL"), i - 3).setForeColor(kLinkBlue);
        pageOfSlot(i).unload();
        m.PageOpen(i) = 0;
    }
}

}  // namespace shell
