/*
 * Lists the events that each kind of control raises and checks handler names against a form
 * design. handlerFaults splits each name at its last underscore and finds the control by name,
 * ignoring case, or else a menu. It then tests the event against eventsOf for a control, or
 * against Click alone for a menu. It returns one message per faulty handler, and an empty list
 * when all of them match.
 */
#include "platform/control_events.h"

#include "platform/dispatch.h"

namespace kvs {

namespace {
// These are the events every instrument raises on top of those its contract lists.
const QStringList kStockEvents = {QStringLiteral("Click"),   QStringLiteral("DblClick"),  QStringLiteral("KeyDown"),
                                  QStringLiteral("KeyPress"), QStringLiteral("KeyUp"),     QStringLiteral("MouseDown"),
                                  QStringLiteral("MouseMove"), QStringLiteral("MouseUp")};
}  // namespace

QStringList eventsOf(const ControlDef& def) {
    switch (def.kind) {
    case ControlKind::Label: return {QStringLiteral("Click"), QStringLiteral("DblClick")};
    case ControlKind::TextBox:
        return {QStringLiteral("Change"), QStringLiteral("KeyDown"), QStringLiteral("KeyPress"), QStringLiteral("KeyUp"),
                QStringLiteral("Click")};
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Image: return {QStringLiteral("Click")};
    case ControlKind::HScrollBar:
    case ControlKind::VScrollBar: return {QStringLiteral("Change"), QStringLiteral("Scroll")};
    case ControlKind::Timer: return {QStringLiteral("Timer")};
    case ControlKind::Frame:
    case ControlKind::Shape:
    case ControlKind::Line: return {};
    case ControlKind::Instrument: {
        QStringList out = kStockEvents;
        // An instrument without a contract raises only the stock events.
        if (def.contract)
            for (const auto& e : def.contract->events) out << QString::fromLatin1(e.name);
        return out;
    }
    }
    // Reached only for a value outside the listed kinds.
    return {};
}

QStringList handlerFaults(const FormDef& design, const QStringList& handlerNames) {
    QStringList faults;
    for (const QString& handler : handlerNames) {
        // The last underscore splits the name, so "cmd_Ok_Click" is control "cmd_Ok" and event
        // "Click". A name with no underscore, or with its only one first (cut 0), gets an empty
        // control and is reported under the whole name.
        const int cut = handler.lastIndexOf(QLatin1Char('_'));
        const QString control = cut > 0 ? handler.left(cut) : QString();
        const QString event = cut > 0 ? handler.mid(cut + 1) : handler;
        QStringList events;
        bool found = false;
        // Controls are searched before menus and the first name match wins, so all members of a
        // control array share one event list.
        for (const ControlDef& d : design.controls)
            if (d.name.compare(control, Qt::CaseInsensitive) == 0) {
                found = true;
                events = eventsOf(d);
                break;
            }
        for (const MenuDef& m : design.menus)
            if (!found && m.name.compare(control, Qt::CaseInsensitive) == 0) {
                found = true;
                events = {QStringLiteral("Click")};
            }
        if (!found)
            faults << QStringLiteral("handler %1: the form has no control %2").arg(handler, control.isEmpty() ? handler : control);
        else if (!events.contains(event, Qt::CaseInsensitive))
            faults << QStringLiteral("handler %1: %2 raises no event %3").arg(handler, control, event);
    }
    return faults;
}

}  // namespace kvs
