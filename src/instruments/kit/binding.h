#pragma once
// One line per member in an instrument's property table. Saved settings, the
// property pages and dispatch calls all go through the table these lines build.
//
//   kit::Binder b(*this, [this] { faceChanged(); });
//   b.page("General");
//   b.field("Caption", caption_, {.id = kvs::dispid::Caption});        // part of the face
//   b.field("MouseTurn", mouseTurn_, {.redraw = kit::Redraw::None});
//   b.color("FaceColor", faceColor_);
//   b.choice("FaceShape", faceShape_, {"Round", "Rectangle"});           // enum or int member
//   b.readOnly("Device", [this] { return Variant(devicePath()); });
//   b.method("ShowPropertyPages", Dialvane::ShowPropertyPagesId, [this] { showPropertyPages(); });
//
//   // An indexed set: the count and the selector, then fields of the selected item.
//   kit::ItemSet<Needle> needles_{1, 8};   // a member: at least 1, at most 8 items
//   auto n = b.items(needles_, {.count = "NeedleCount", .selector = "NeedleIndex",
//                               .selectorId = Dialvane::NeedleIndexId, .redraw = kit::Redraw::Dynamic});
//   n.field("NeedleLength", &Needle::length);
//   n.bind("NeedleValue", [](const Needle& x) { return Variant(x.value); },
//          [this](int i, const Variant& v) { setNeedleValueOf(i, v.toDouble()); }, {.id = NeedleValueId});
//
// Redraw: Face invalidates the cached static face (the callback given to the
// Binder), Dynamic only repaints, None does neither.
// A selector outside its set, a count outside [min, max] and a choice outside its
// names are refused with the invalid property value error (380). The selection
// stays until it is written again or an item is dragged (kit::ItemDrag selects
// through the set); it is kept in range when the set shrinks.

#include "platform/color.h"
#include "platform/errors.h"
#include "platform/instrument.h"
#include "platform/property_table.h"

#include <QStringList>
#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace instruments::kit {

using kvs::DispId;
using kvs::Variant;

enum class Redraw { Face, Dynamic, None };

struct BindOptions {
    DispId id = kvs::kNoDispId;  // from the class's contract constants; none: settings and pages only
    std::optional<Redraw> redraw;  // default: Face (an item field: its set's redraw)
    double min = -1e9, max = 1e9;  // range of the page's editor (numbers)
    bool onPages = true;
};

// Raises the invalid property value error.
[[noreturn]] void refuseValue(const QString& what);

// The selection within an indexed set, without the item type: what a drag or a
// page selects through.
class ItemSelection {
public:
    ItemSelection(int minCount, int maxCount) : min_(minCount), max_(maxCount) {}
    virtual ~ItemSelection() = default;
    virtual int count() const = 0;
    int selected() const { return sel_; }
    // A refused index (outside 0..count-1) leaves the selection.
    void select(int index);
    int minCount() const { return min_; }
    int maxCount() const { return max_; }

protected:
    void keepInRange() { sel_ = std::clamp(sel_, 0, std::max(0, count() - 1)); }
    int sel_ = 0;
    int min_, max_;
};

template <class Item> class ItemSet : public ItemSelection {
public:
    ItemSet(int minCount, int maxCount) : ItemSelection(minCount, maxCount), items_(static_cast<size_t>(minCount)) {}
    int count() const override { return static_cast<int>(items_.size()); }
    // A refused count (outside min..max) leaves the set.
    void resize(int n) {
        if (n < min_ || n > max_) refuseValue(QStringLiteral("item count %1").arg(n));
        items_.resize(static_cast<size_t>(n));
        keepInRange();
    }
    template <std::integral I> Item& operator[](I i) { return items_.at(static_cast<size_t>(i)); }
    template <std::integral I> const Item& operator[](I i) const { return items_.at(static_cast<size_t>(i)); }
    Item& at(size_t i) { return items_.at(i); }
    const Item& at(size_t i) const { return items_.at(i); }
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    // The selected item; an empty set has none (refused).
    Item& current() {
        if (items_.empty()) refuseValue(QStringLiteral("no item selected"));
        return items_[static_cast<size_t>(sel_)];
    }
    const Item* currentOrNull() const { return items_.empty() ? nullptr : &items_[static_cast<size_t>(sel_)]; }
    std::vector<Item>& items() { return items_; }
    const std::vector<Item>& items() const { return items_; }

private:
    std::vector<Item> items_;
};

struct ItemsOptions {
    const char* count;     // name of the count property
    const char* selector;  // name of the selector property
    DispId countId = kvs::kNoDispId;
    DispId selectorId = kvs::kNoDispId;
    Redraw redraw = Redraw::Face;  // of the count, and the default of the item fields
    const char* page = nullptr;    // default: the binder's current page
    int firstItem = 0;             // the selector's value for the first item (0 or 1)
};

namespace detail {
template <class T> constexpr kvs::PropType typeOf() {
    if constexpr (std::is_same_v<T, double>) return kvs::PropType::Number;
    else if constexpr (std::is_same_v<T, bool>) return kvs::PropType::Boolean;
    else if constexpr (std::is_same_v<T, QString>) return kvs::PropType::Text;
    else {
        static_assert(std::is_same_v<T, int>, "fields are double, int, bool or QString; colours use color()");
        return kvs::PropType::Integer;
    }
}
template <class T> Variant toVariant(const T& v) {
    if constexpr (std::is_same_v<T, int>) return Variant(static_cast<int16_t>(v));
    else return Variant(v);
}
template <class T> T fromVariant(const Variant& v) {
    if constexpr (std::is_same_v<T, double>) return v.toDouble();
    else if constexpr (std::is_same_v<T, bool>) return v.toBool();
    else if constexpr (std::is_same_v<T, QString>) return v.toString();
    else return v.toInteger();
}
inline Variant colorVariant(kvs::Color c) { return Variant::longInt(static_cast<int32_t>(c)); }
inline kvs::Color colorFrom(const Variant& v) { return static_cast<kvs::Color>(v.toLong()); }
// A choice by its index or by its name (case-insensitive); others refused.
int choiceIndex(const Variant& v, const QStringList& names);
}  // namespace detail

template <class Item> class ItemBinder;

// What a write redraws; shared by the table's setters (they outlive the Binder).
class Redrawer {
public:
    Redrawer(kvs::Instrument& owner, std::function<void()> faceChanged)
        : owner_(&owner), faceChanged_(std::move(faceChanged)) {}
    void operator()(Redraw r) const;

private:
    kvs::Instrument* owner_;
    std::function<void()> faceChanged_;
};
using RedrawRef = std::shared_ptr<const Redrawer>;

class Binder {
public:
    // `faceChanged` drops the cached face and repaints (Redraw::Face).
    Binder(kvs::Instrument& owner, std::function<void()> faceChanged);

    // Page of the property pages the following lines go on.
    Binder& page(const QString& name) {
        page_ = name;
        return *this;
    }

    template <class T> kvs::PropertyDef& field(const char* name, T& member, BindOptions o = {}) {
        T* m = &member;
        return add(name, detail::typeOf<T>(), [m] { return detail::toVariant(*m); },
                   [rd = redraw_, m, r = o.redraw.value_or(Redraw::Face)](const Variant& v) {
                       const T before = *m;
                       *m = detail::fromVariant<T>(v);
                       if (!(*m == before)) (*rd)(r);
                   },
                   o);
    }
    kvs::PropertyDef& color(const char* name, kvs::Color& member, BindOptions o = {});
    // An enum (or int) member shown by the names of its values, in order.
    template <class E> kvs::PropertyDef& choice(const char* name, E& member, QStringList names, BindOptions o = {}) {
        E* m = &member;
        auto& d = add(name, kvs::PropType::Choice, [m] { return Variant(static_cast<int16_t>(*m)); },
                      [rd = redraw_, m, names, r = o.redraw.value_or(Redraw::Face)](const Variant& v) {
                          const E before = *m;
                          *m = static_cast<E>(detail::choiceIndex(v, names));
                          if (*m != before) (*rd)(r);
                      },
                      o);
        d.choices = std::move(names);
        return d;
    }
    // Any getter and setter (an empty setter: read-only).
    kvs::PropertyDef& bind(const char* name, kvs::PropType type, std::function<Variant()> get,
                           std::function<void(const Variant&)> set, BindOptions o = {});
    kvs::PropertyDef& readOnly(const char* name, std::function<Variant()> get, kvs::PropType type = kvs::PropType::Text,
                               BindOptions o = {});
    void method(const char* name, DispId id, std::function<void()> call);
    void method(const char* name, DispId id, std::function<Variant(const std::vector<Variant>&)> call);

    // The count and selector of an indexed set; returns the binder of its item fields.
    template <class Item> ItemBinder<Item> items(ItemSet<Item>& set, const ItemsOptions& o);

    kvs::PropertyTable& table() { return table_; }
    const RedrawRef& redrawer() const { return redraw_; }

private:
    kvs::PropertyDef& add(const char* name, kvs::PropType type, std::function<Variant()> get,
                          std::function<void(const Variant&)> set, const BindOptions& o);
    kvs::PropertyTable& table_;
    RedrawRef redraw_;
    QString page_ = QStringLiteral("General");
};

// Fields of the selected item of one set. An empty set reads default values and
// refuses writes.
template <class Item> class ItemBinder {
public:
    ItemBinder(Binder& b, ItemSet<Item>& set, QString selector, QString page, Redraw redraw)
        : b_(b), set_(&set), selector_(std::move(selector)), page_(std::move(page)), redraw_(redraw) {}

    template <class T> kvs::PropertyDef& field(const char* name, T Item::*member, BindOptions o = {}) {
        return bind(name, detail::typeOf<T>(), [member](const Item& x) { return detail::toVariant(x.*member); },
                    [s = set_, member](int i, const Variant& v) { (*s)[i].*member = detail::fromVariant<T>(v); }, o);
    }
    kvs::PropertyDef& color(const char* name, kvs::Color Item::*member, BindOptions o = {}) {
        return bind(name, kvs::PropType::Color, [member](const Item& x) { return detail::colorVariant(x.*member); },
                    [s = set_, member](int i, const Variant& v) { (*s)[i].*member = detail::colorFrom(v); }, o);
    }
    template <class E> kvs::PropertyDef& choice(const char* name, E Item::*member, QStringList names, BindOptions o = {}) {
        auto& d = bind(name, kvs::PropType::Choice,
                       [member](const Item& x) { return Variant(static_cast<int16_t>(x.*member)); },
                       [s = set_, member, names](int i, const Variant& v) {
                           (*s)[i].*member = static_cast<E>(detail::choiceIndex(v, names));
                       },
                       o);
        d.choices = std::move(names);
        return d;
    }
    // Any getter and setter of the selected item; `set` gets the item's index.
    // Unless o.redraw says otherwise, the set's redraw follows a write.
    kvs::PropertyDef& bind(const char* name, kvs::PropType type, std::function<Variant(const Item&)> get,
                           std::function<void(int, const Variant&)> set, BindOptions o = {}) {
        const Redraw r = o.redraw.value_or(redraw_);
        auto& d = b_.table().add({});
        d.name = QString::fromLatin1(name);
        d.id = o.id;
        d.type = type;
        d.page = page_;
        d.min = o.min;
        d.max = o.max;
        d.onPages = o.onPages;
        d.selector = selector_;
        d.get = [s = set_, get] {
            static const Item none{};
            const Item* x = s->currentOrNull();
            return get(x ? *x : none);
        };
        if (set)
            d.set = [s = set_, get, set, rd = b_.redrawer(), r](const Variant& v) {
                const Variant before = get(s->current());  // refuses on an empty set
                set(s->selected(), v);
                if (!(get(s->current()) == before)) (*rd)(r);  // an unchanged value redraws nothing
            };
        return d;
    }

private:
    Binder& b_;
    ItemSet<Item>* set_;
    QString selector_, page_;
    Redraw redraw_;
};

template <class Item> ItemBinder<Item> Binder::items(ItemSet<Item>& set, const ItemsOptions& o) {
    const QString page = o.page ? QString::fromLatin1(o.page) : page_;
    ItemSet<Item>* s = &set;
    auto& count = table_.add({});
    count.name = QString::fromLatin1(o.count);
    count.id = o.countId;
    count.type = kvs::PropType::Integer;
    count.page = page;
    count.min = set.minCount();
    count.max = set.maxCount();
    count.get = [s] { return Variant(static_cast<int16_t>(s->count())); };
    count.set = [rd = redraw_, s, r = o.redraw](const Variant& v) {
        const int before = s->count();
        s->resize(v.toInteger());
        if (s->count() != before) (*rd)(r);
    };
    auto& sel = table_.add({});
    sel.name = QString::fromLatin1(o.selector);
    sel.id = o.selectorId;
    sel.type = kvs::PropType::Integer;
    sel.page = page;
    sel.min = o.firstItem;
    sel.max = std::max(0, set.maxCount() - 1) + o.firstItem;
    sel.firstItem = o.firstItem;
    sel.get = [s, first = o.firstItem] { return Variant(static_cast<int16_t>(s->selected() + first)); };
    sel.set = [s, first = o.firstItem](const Variant& v) { s->select(v.toInteger() - first); };
    sel.itemCount = [s] { return s->count(); };
    return ItemBinder<Item>(*this, set, sel.name, page, o.redraw);
}

}  // namespace instruments::kit
