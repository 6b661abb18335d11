/*
 * Dispatches an instrument's property reads, writes and method calls by id through its property
 * table, applies saved settings by name, and turns Qt mouse input into stock events for the event
 * sink. A missing entry or accessor raises object-does-not-support, naming the class and the id.
 * Events go nowhere until a sink is set.
 */
#include "platform/instrument.h"

#include "platform/control.h"
#include "platform/errors.h"
#include "platform/geometry.h"
#include "platform/property_pages.h"

#include <QMouseEvent>

namespace kvs {

Instrument::Instrument(QWidget* parent) : QWidget(parent) {}

Instrument::~Instrument() = default;

Variant Instrument::getProperty(DispId id) {
    const PropertyDef* p = table_.byId(id);
    if (!p || !p->get) kvs::raise(ErrorCode::ObjectDoesNotSupport, QStringLiteral("%1: get %2").arg(className()).arg(id));
    return p->get();
}

void Instrument::putProperty(DispId id, const Variant& value) {
    const PropertyDef* p = table_.byId(id);
    if (!p || !p->set) kvs::raise(ErrorCode::ObjectDoesNotSupport, QStringLiteral("%1: put %2").arg(className()).arg(id));
    // Values put by id are resolved before the setter sees them, as method arguments are; saved
    // settings reach their setters unresolved.
    p->set(value.resolved());
}

Variant Instrument::callMethod(DispId id, const std::vector<Variant>& args) {
    if (const MethodDef* m = table_.methodById(id)) {
        std::vector<Variant> resolved;
        resolved.reserve(args.size());
        for (const auto& a : args) resolved.push_back(a.resolved());
        return m->call(resolved);
    }
    kvs::raise(ErrorCode::ObjectDoesNotSupport, QStringLiteral("%1: call %2").arg(className()).arg(id));
}

void Instrument::applySettings(const PropertyBag& bag) {
    // Any setting name without a setter raises; propertiesChanged is emitted only after all
    // settings are applied.
    PropertyTable::applyTwice(bag, [this](const QString& name, const Variant& value) {
        const PropertyDef* p = table_.byName(name);
        if (!p || !p->set)
            kvs::raise(ErrorCode::ObjectDoesNotSupport, QStringLiteral("%1: setting %2").arg(className(), name));
        p->set(value);
    });
    emit propertiesChanged();
}

void Instrument::showPropertyPages() { showPropertyPagesDialog(*this); }

void Instrument::raiseEvent(DispId id, std::vector<Variant>& args) {
    if (sink_) sink_(id, args);
}

void Instrument::raiseEvent(DispId id) {
    std::vector<Variant> none;
    raiseEvent(id, none);
}

void Instrument::raiseMouse(DispId id, QMouseEvent* e) {
    // MouseMove reports all held buttons, the other events only the one that changed; positions go
    // from pixels to twips, so an x of 10 pixels becomes 150.
    std::vector<Variant> args{Variant(static_cast<int16_t>(mouseButtonCode(id == dispid::MouseMove ? e->buttons() : e->button()))),
                              Variant(static_cast<int16_t>(shiftState(e->modifiers()))),
                              Variant(static_cast<float>(pixelsToTwips(e->position().x()))),
                              Variant(static_cast<float>(pixelsToTwips(e->position().y())))};
    raiseEvent(id, args);
}

void Instrument::mousePressEvent(QMouseEvent* e) {
    pressed_ = true;
    raiseMouse(dispid::MouseDown, e);
}

void Instrument::mouseReleaseEvent(QMouseEvent* e) {
    raiseMouse(dispid::MouseUp, e);
    // Click follows MouseUp only for a press that began here and a release inside the widget.
    if (pressed_ && rect().contains(e->position().toPoint())) raiseEvent(dispid::Click);
    pressed_ = false;
}

void Instrument::mouseMoveEvent(QMouseEvent* e) { raiseMouse(dispid::MouseMove, e); }

void Instrument::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click raises MouseDown and DblClick but leaves pressed_ unset,
    // so the release after it raises MouseUp without Click.
    raiseMouse(dispid::MouseDown, e);
    raiseEvent(dispid::DblClick);
}

}  // namespace kvs
