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

}  // namespace kvs
