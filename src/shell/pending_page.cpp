/*
 * Makes one placeholder form per slot. PendingPage<Slot> takes its name, caption, client size and
 * colour from the slot's page table row, and placeholderPage picks the slot's form from a table of
 * functions built for slots 0 to 18.
 */
#include "shell/pending_page.h"

#include "platform/program.h"
#include "shell/page_table.h"

#include <array>
#include <utility>

namespace shell {

namespace {

template <int Slot> class PendingPage : public kvs::Form {
public:
    PendingPage() : Form(QString::fromLatin1(pageRow(Slot).name)) {}
    kvs::FormDef design() override {
        const PageRow& r = pageRow(Slot);
        kvs::FormDef f;
        f.caption = QString::fromLatin1(r.caption);
        f.clientWidth = r.width;
        f.clientHeight = r.height;
        f.backColor = r.back;
        return f;
    }
};

template <int... Slots> constexpr auto placeholders(std::integer_sequence<int, Slots...>) {
    return std::array<kvs::Form& (*)(), sizeof...(Slots)>{[]() -> kvs::Form& { return kvs::form<PendingPage<Slots>>(); }...};
}

}  // namespace

kvs::Form& placeholderPage(int slot) {
    static constexpr auto kForms = placeholders(std::make_integer_sequence<int, kPageSlots>{});
    // at() throws std::out_of_range for a slot outside 0 to 18.
    return kForms.at(static_cast<size_t>(slot))();
}

}  // namespace shell
