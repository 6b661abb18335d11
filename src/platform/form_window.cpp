/*
 * Client area widget painted in the form's background colour, and a top-level window that calls
 * onClose on its first close.
 */
#include "platform/form_window.h"

#include "platform/control_look.h"

#include <QCloseEvent>

namespace kvs {

FormClient::FormClient(Color back, QSize designSize, QWidget* parent) : QWidget(parent), design_(designSize) {
    setBackground(this, back, true);
}

FormMainWindow::FormMainWindow() : QMainWindow(nullptr) { setAttribute(Qt::WA_DeleteOnClose, false); }

void FormMainWindow::closeEvent(QCloseEvent* e) {
    if (closing_) {
        e->accept();
        return;
    }
    // Set before onClose so that a close raised from inside it is only accepted.
    closing_ = true;
    if (onClose) onClose();
    e->accept();
}

}  // namespace kvs
