#pragma once
// Base of every instrument implementation: a widget reached by dispatch id,
// configured from saved settings and edited by the property pages.

#include "platform/design.h"
#include "platform/dispatch.h"
#include "platform/property_table.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace kvs {

class Instrument : public QWidget, public Dispatch, public DefaultValueSource {
    Q_OBJECT
public:
    explicit Instrument(QWidget* parent = nullptr);
    ~Instrument() override;

    virtual QString className() const = 0;

    Variant getProperty(DispId id) override;
    void putProperty(DispId id, const Variant& value) override;
    Variant callMethod(DispId id, const std::vector<Variant>& args = {}) override;
    Variant defaultValue() override { return getProperty(dispid::Value); }

    PropertyTable& properties() { return table_; }
    // Applies saved settings by property name, in order; unknown names raise 438.
    virtual void applySettings(const PropertyBag& bag);
    // Jobs that paint now what this instrument's next paint would paint first
    // (its cached face), for a form about to show its first frame. They run on
    // the paint threads beside other instruments' jobs while the form waits, so
    // each reads only this instrument and writes only its own caches.
    virtual void prepareFirstFrame(std::vector<std::function<void()>>& jobs) { (void)jobs; }

    // Opens the property pages dialog, modal.
    void showPropertyPages();

    using EventSink = std::function<void(DispId, std::vector<Variant>&)>;
    void setEventSink(EventSink sink) { sink_ = std::move(sink); }

    // Raises an event towards the page; arguments may be changed by the handler.
    // Public for the pieces an instrument is built of (the item drag).
    void raiseEvent(DispId id, std::vector<Variant>& args);
    void raiseEvent(DispId id);

signals:
    // Emitted after any property changes through the table (pages, settings).
    void propertiesChanged();

protected:

    // Stock mouse events (MouseDown/Up/Move, Click, DblClick) with Button, Shift, X, Y (twips).
    // Subclasses that override the handlers call these base versions.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

    PropertyTable table_;

private:
    void raiseMouse(DispId id, QMouseEvent* e);
    EventSink sink_;
    bool pressed_ = false;
};

}  // namespace kvs
