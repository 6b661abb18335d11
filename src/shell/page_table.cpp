#include "shell/page_table.h"

#include "demos/air_page.h"
#include "demos/car_page.h"
#include "demos/dialvane_page.h"
#include "demos/moving_map_page.h"
#include "demos/scalex_page.h"
#include "joystick/joyform.h"
#include "ordering/order2.h"
#include "ordering/place_order.h"
#include "ordering/pricing_page.h"
#include "platform/program.h"
#include "shell/kvs_info.h"
#include "shell/pending_page.h"
#include "shell/shared_module.h"
#include "shell/vantrel_page.h"

namespace shell {

using kvs::form;

kvs::Form& pageOfSlot(int slot) {
    switch (slot) {
    case 0: return form<KVSInfo>();
    case 1: return form<ordering::Pricing>();
    case 2:
        if (shared().OrderPage == 2) return form<ordering::Order2>();
        return form<ordering::PlaceOrder>();
    case 3: return form<demos::Dialvane>();
    case 4: return form<PendingPage<4>>();
    case 5: return form<PendingPage<5>>();
    case 6: return form<demos::Scalex>();
    case 7: return form<PendingPage<7>>();
    case 8: return form<PendingPage<8>>();
    case 9: return form<PendingPage<9>>();
    case 10: return form<PendingPage<10>>();
    case 11: return form<PendingPage<11>>();
    case 12: return form<demos::Air>();
    case 13: return form<demos::Car>();
    case 14: return form<PendingPage<14>>();
    case 15: return form<joystick::joyform>();
    case 16: return form<PendingPage<16>>();
    case 17: return form<Vantrel>();
    case 18: return form<demos::MovingMap>();
    default: kvs::raise(kvs::ErrorCode::SubscriptOutOfRange);
    }
}

}  // namespace shell
