#include "platform/events_loop.h"

#include <QCoreApplication>

namespace kvs {

void doEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace kvs
