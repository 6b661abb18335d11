/*
 * Maps each PageOpen slot to the form that serves it. kPages holds one row per slot, each with a
 * function that returns its form through kvs::form. pageRow checks the range, and pageOfSlot calls
 * the row's function or falls back to the slot's placeholder when the row has none. Slot 2 is
 * resolved on every call, so the order page follows OrderPage.
 */
#include "shell/page_table.h"

#include "demos/air_page.h"
#include "demos/car_page.h"
#include "demos/dialvane_page.h"
#include "demos/knob_page.h"
#include "demos/led_page.h"
#include "demos/moving_map_page.h"
#include "demos/odometer_page.h"
#include "demos/percent_page.h"
#include "demos/scalex_page.h"
#include "demos/selector_page.h"
#include "demos/slider_page.h"
#include "demos/strip_chart_page.h"
#include "demos/toggle_page.h"
#include "demos/vexel_page.h"
#include "joystick/joyform.h"
#include "ordering/order2.h"
#include "ordering/place_order.h"
#include "ordering/pricing_page.h"
#include "platform/errors.h"
#include "platform/program.h"
#include "shell/kvs_info.h"
#include "shell/pending_page.h"
#include "shell/shared_module.h"
#include "shell/vantrel_page.h"

namespace shell {

namespace {

// Wraps kvs::form<F> as a plain function so it fits PageRow::page.
template <class F> kvs::Form& page() { return kvs::form<F>(); }

kvs::Form& orderPage() {
    // OrderPage 2 selects the second order form; any other value, including the 0 a fresh module
    // holds, gives PlaceOrder.
    if (shared().OrderPage == 2) return kvs::form<ordering::Order2>();
    return kvs::form<ordering::PlaceOrder>();
}

constexpr kvs::Color kFace = kvs::sys::ButtonFace, kGrey = 0x00C0C0C0;

// One row per slot, in slot order. To add a built page, include its header and
// replace its slot's placeholder row with `{slot, page<demos::Knob>},`.
constexpr PageRow kPages[kPageSlots] = {
    {0, page<KVSInfo>},
    {1, page<ordering::Pricing>},
    {2, orderPage},
    {3, page<demos::Dialvane>},
    {4, page<demos::Knob>},
    {5, page<demos::LED>},
    {6, page<demos::Scalex>},
    {7, page<demos::Odometer>},
    {8, page<demos::Percent>},
    {9, page<demos::Selector>},
    {10, page<demos::Slider>},
    {11, page<demos::Toggle>},
    {12, page<demos::Air>},
    {13, page<demos::Car>},
    {14, page<demos::Vexel>},
    {15, page<joystick::joyform>},
    {16, page<demos::StripChart>},
    {17, page<Vantrel>},
    {18, page<demos::MovingMap>},
};

// Runs at compile time, so a row out of place or a missing row stops the build.
constexpr bool inSlotOrder() {
    for (int i = 0; i < kPageSlots; ++i)
        if (kPages[i].slot != i) return false;
    return true;
}
static_assert(inSlotOrder(), "one row per slot, in slot order");

}  // namespace

const PageRow& pageRow(int slot) {
    // The range check comes before kPages is indexed: slot 19 or -1 raises a subscript error.
    if (slot < 0 || slot >= kPageSlots) kvs::raise(kvs::ErrorCode::SubscriptOutOfRange);
    return kPages[slot];
}

kvs::Form& pageOfSlot(int slot) {
    const PageRow& row = pageRow(slot);
    return row.page ? row.page() : placeholderPage(slot);
}

}  // namespace shell
