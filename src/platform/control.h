#pragma once
// Base of every control on a form.

#include "platform/design.h"
#include "platform/variant.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace kvs {

class Form;
struct EventCall;

class Control : public QObject, public DefaultValueSource {
    Q_OBJECT
public:
    Control(Form& form, const ControlDef& def);
    ~Control() override;

    Form& form() const { return *form_; }
    const QString& name() const { return name_; }
    int index() const { return index_; }
    ControlKind kind() const { return kind_; }
    // The widget; nullptr for controls without one (timers, menus).
    QWidget* widget() const { return widget_; }

    // Position and size in twips, relative to the container.
    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setLeft(double v);
    void setTop(double v);
    // A negative size raises the invalid property value error.
    void setWidth(double v);
    void setHeight(double v);
    void move(double left, double top, double width, double height);

    bool visible() const { return visible_; }
    virtual void setVisible(bool on);
    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool on);

    // Repaints at once.
    void refresh();
    void setFocus();

    Variant defaultValue() override { return Variant(); }

protected:
    // Runs the form's handler <name>_<event> (index first for arrays); the
    // handler may change the arguments. Returns false when there is no handler.
    bool raise(const QString& event, std::vector<Variant>& args);
    bool raise(const QString& event);
    void setWidget(QWidget* w);
    virtual void applyGeometry();

    Form* form_;
    QString name_;
    int index_;
    ControlKind kind_;
    double left_, top_, width_, height_;
    bool visible_, enabled_;
    FontDef font_;

private:
    QPointer<QWidget> widget_;
    // The form's handler of each event raised so far (null: none), as of the
    // form's handlersVersion(); found once, not on every tick.
    struct HandlerSlot {
        QString event;
        std::shared_ptr<const std::function<void(EventCall&)>> handler;
    };
    std::vector<HandlerSlot> handlerSlots_;
    uint64_t handlersVersion_ = 0;
};

// The Windows key code of a Qt key (A = 65, Enter = 13, F1 = 112, ...); 0 if none.
int windowsKeyCode(int qtKey);
// The shift state: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers m);
// Mouse buttons: 1 left, 2 right, 4 middle.
int mouseButtonCode(Qt::MouseButtons b);

}  // namespace kvs
