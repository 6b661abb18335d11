#include "platform/property_table.h"

namespace kvs {

PropertyDef& PropertyTable::add(PropertyDef def) {
    props_.push_back(std::move(def));
    return props_.back();
}

void PropertyTable::addMethod(MethodDef def) { methods_.push_back(std::move(def)); }

const PropertyDef* PropertyTable::byId(DispId id) const {
    if (id == kNoDispId) return nullptr;
    for (const auto& p : props_)
        if (p.id == id) return &p;
    return nullptr;
}

const PropertyDef* PropertyTable::byName(const QString& name) const {
    for (const auto& p : props_)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

const MethodDef* PropertyTable::methodById(DispId id) const {
    for (const auto& m : methods_)
        if (m.id == id) return &m;
    return nullptr;
}

QStringList PropertyTable::pages() const {
    QStringList out;
    for (const auto& p : props_)
        if (p.onPages && !out.contains(p.page)) out << p.page;
    return out;
}

PropertyBag PropertyTable::snapshot() const {
    PropertyBag bag;
    for (const auto& p : props_)
        if (p.get && p.set && p.selector.isEmpty() && !p.itemCount) bag.emplace_back(p.name, p.get());
    for (const auto& sel : props_) {
        if (!sel.itemCount || !sel.get || !sel.set) continue;
        const int n = sel.itemCount();
        if (n <= 0) continue;  // an empty set has no selection to keep
        const Variant selected = sel.get();
        for (int i = sel.firstItem; i < sel.firstItem + n; ++i) {
            sel.set(Variant(i));
            bag.emplace_back(sel.name, Variant(i));
            for (const auto& f : props_)
                if (f.get && f.set && f.selector.compare(sel.name, Qt::CaseInsensitive) == 0)
                    bag.emplace_back(f.name, f.get());
        }
        sel.set(selected);
        bag.emplace_back(sel.name, selected);
    }
    return bag;
}

}  // namespace kvs
