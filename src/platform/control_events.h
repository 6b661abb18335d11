#pragma once
// The events each kind of control raises, and the check that every handler of a
// form names a control of its design and an event of that control.

#include "platform/design.h"

#include <QStringList>

namespace kvs {

// The events a control of the design raises: the runtime's own for intrinsic
// controls; an instrument's class events and the stock events.
QStringList eventsOf(const ControlDef& def);

// The faults of handler names ("<control>_<event>") against a design, one text
// each: a control the design lacks, or an event its control does not raise.
QStringList handlerFaults(const FormDef& design, const QStringList& handlerNames);

}  // namespace kvs
