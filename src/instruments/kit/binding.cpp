/*
 * Builds entries of an instrument's property and method table from getter and setter functions,
 * and reports refused values through kvs::raise. A Binder shares one Redrawer among the setters it
 * creates. A colour setter calls it only when the stored colour changed, and the Redrawer either
 * calls the face callback for face redraws or asks the owner widget to repaint. Every property
 * added takes the Binder's current page.
 */
#include "instruments/kit/binding.h"

namespace instruments::kit {

void refuseValue(const QString& what) { kvs::raise(kvs::ErrorCode::InvalidPropertyValue, what); }

void ItemSelection::select(int index) {
    // Indices outside 0..count()-1 are refused through refuseValue before sel_ is assigned.
    if (index < 0 || index >= count()) refuseValue(QStringLiteral("item %1 of %2").arg(index).arg(count()));
    sel_ = index;
}

void Redrawer::operator()(Redraw r) const {
    // Face redraws fall back to a plain widget update when no face callback was given; None does
    // nothing.
    if (r == Redraw::Face && faceChanged_) faceChanged_();
    else if (r != Redraw::None) owner_->update();
}

// Text is first matched against the names ignoring case, so "Left" and "left" pick the same index.
// Otherwise it is read as a number, and text that is neither is refused.
int detail::choiceIndex(const Variant& v, const QStringList& names) {
    int i = -1;
    if (v.type() == kvs::VarType::String) {
        for (int k = 0; k < names.size(); ++k)
            if (names[k].compare(v.toString(), Qt::CaseInsensitive) == 0) return k;
        try {
            i = v.toInteger();  // a number written as text
        } catch (const kvs::RuntimeError&) {
            refuseValue(QStringLiteral("no choice %1").arg(v.toString()));
        }
    } else {
        i = v.toInteger();
    }
    // Numbers are checked against the name count: with three names, 3 and -1 are refused.
    if (i < 0 || i >= names.size()) refuseValue(QStringLiteral("choice %1").arg(v.toString()));
    return i;
}

Binder::Binder(kvs::Instrument& owner, std::function<void()> faceChanged)
    : table_(owner.properties()), redraw_(std::make_shared<Redrawer>(owner, std::move(faceChanged))) {}

kvs::PropertyDef& Binder::add(const char* name, kvs::PropType type, std::function<Variant()> get,
                              std::function<void(const Variant&)> set, const BindOptions& o) {
    kvs::PropertyDef d;
    d.name = QString::fromLatin1(name);
    d.id = o.id;
    d.type = type;
    d.get = std::move(get);
    d.set = std::move(set);
    d.page = page_;
    d.min = o.min;
    d.max = o.max;
    d.onPages = o.onPages;
    return table_.add(std::move(d));
}

kvs::PropertyDef& Binder::color(const char* name, kvs::Color& member, BindOptions o) {
    kvs::Color* m = &member;
    return add(name, kvs::PropType::Color, [m] { return detail::colorVariant(*m); },
               [rd = redraw_, m, r = o.redraw.value_or(Redraw::Face)](const Variant& v) {
                   const kvs::Color before = *m;
                   *m = detail::colorFrom(v);
                   // Writing the same colour again triggers no redraw.
                   if (!(*m == before)) (*rd)(r);
               },
               o);
}

kvs::PropertyDef& Binder::bind(const char* name, kvs::PropType type, std::function<Variant()> get,
                               std::function<void(const Variant&)> set, BindOptions o) {
    return add(name, type, std::move(get), std::move(set), o);
}

kvs::PropertyDef& Binder::readOnly(const char* name, std::function<Variant()> get, kvs::PropType type, BindOptions o) {
    return add(name, type, std::move(get), {}, o);
}

void Binder::method(const char* name, DispId id, std::function<void()> call) {
    // A method that takes no arguments is wrapped to ignore its arguments and return an empty
    // Variant.
    table_.addMethod({QString::fromLatin1(name), id, [call = std::move(call)](const std::vector<Variant>&) {
                          call();
                          return Variant();
                      }});
}

void Binder::method(const char* name, DispId id, std::function<Variant(const std::vector<Variant>&)> call) {
    table_.addMethod({QString::fromLatin1(name), id, std::move(call)});
}

}  // namespace instruments::kit
