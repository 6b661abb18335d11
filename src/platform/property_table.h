#pragma once
// The table of an instrument's properties: what saved settings apply, what the
// property pages edit and what dispatch ids reach.

#include "platform/design.h"
#include "platform/dispatch.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kvs {

enum class PropType { Number, Integer, Text, Color, Boolean, Choice };

constexpr DispId kNoDispId = 0x7fffffff;

struct PropertyDef {
    QString name;
    DispId id = kNoDispId;
    PropType type = PropType::Number;
    std::function<Variant()> get;
    std::function<void(const Variant&)> set;  // empty: read-only
    QString page = QStringLiteral("General");  // tab of the property pages
    QStringList choices;                        // Choice: value is the index
    double min = -1e9, max = 1e9;               // Number/Integer editors
    bool onPages = true;                        // shown on the property pages
    // An item field of an indexed set: the name of the selector that picks its item.
    QString selector;
    // A selector: how many items it picks among (the other properties leave it empty).
    std::function<int()> itemCount;
    // A selector: the value that picks the first item (items counted from 0 or from 1).
    int firstItem = 0;
};

struct MethodDef {
    QString name;
    DispId id = kNoDispId;
    std::function<Variant(const std::vector<Variant>&)> call;
};

class PropertyTable {
public:
    PropertyDef& add(PropertyDef def);
    void addMethod(MethodDef def);
    const PropertyDef* byId(DispId id) const;
    const PropertyDef* byName(const QString& name) const;  // case-insensitive
    const MethodDef* methodById(DispId id) const;
    const std::vector<PropertyDef>& properties() const { return props_; }
    QStringList pages() const;  // in first-seen order

    // Every writable property as saved settings that, applied in order, give the
    // instrument back its state: the plain properties first (set sizes among them),
    // then each indexed set item by item, ending with the selection as it was.
    // Selects each item in turn while it reads, and puts the selection back.
    PropertyBag snapshot() const;
    // Writes every entry of `bag` through `write`, twice over: a value bounded by a range
    // that comes later in the bag lands on the second pass.
    template <class Write> static void applyTwice(const PropertyBag& bag, Write write) {
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& [name, value] : bag) write(name, value);
    }

private:
    void index() const;
    std::vector<PropertyDef> props_;
    std::vector<MethodDef> methods_;
    mutable QHash<QString, size_t> byName_;  // case-folded names
    mutable QHash<DispId, size_t> byId_;
    mutable bool indexed_ = false;
};

}  // namespace kvs
