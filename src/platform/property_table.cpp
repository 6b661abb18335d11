/*
 * Keeps property and method definitions in the order they were added. Properties are found by
 * case-insensitive name or by dispatch id through hash indexes, which are rebuilt at the next
 * look-up after any add. The property list also yields the page tab names and a saved-settings
 * bag. Building that bag steps each selector property through its items, so it calls setters, and
 * it leaves the selection as it found it.
 */
#include "platform/property_table.h"

namespace kvs {

// The returned reference lets the caller finish the definition, but it stays valid only until the
// next add, which may reallocate props_.
PropertyDef& PropertyTable::add(PropertyDef def) {
    props_.push_back(std::move(def));
    indexed_ = false;
    return props_.back();
}

void PropertyTable::addMethod(MethodDef def) { methods_.push_back(std::move(def)); }

// Built at the first look-up after a change (a definition may still be edited
// right after it is added); the first of equal names or ids wins, as in a scan.
void PropertyTable::index() const {
    if (indexed_) return;
    byName_.clear();
    byId_.clear();
    for (size_t i = 0; i < props_.size(); ++i) {
        const QString key = props_[i].name.toCaseFolded();
        if (!byName_.contains(key)) byName_.insert(key, i);
        if (props_[i].id != kNoDispId && !byId_.contains(props_[i].id)) byId_.insert(props_[i].id, i);
    }
    indexed_ = true;
}

const PropertyDef* PropertyTable::byId(DispId id) const {
    if (id == kNoDispId) return nullptr;
    index();
    const auto it = byId_.constFind(id);
    return it == byId_.cend() ? nullptr : &props_[*it];
}

const PropertyDef* PropertyTable::byName(const QString& name) const {
    index();
    const auto it = byName_.constFind(name.toCaseFolded());
    return it == byName_.cend() ? nullptr : &props_[*it];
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
        // Example: firstItem 1 with three items gives selector values 1, 2, 3, each followed by
        // its fields as read after selecting it.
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
