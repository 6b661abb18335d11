#include "platform/program.h"

#include "platform/errors.h"
#include "platform/form.h"
#include "platform/mdi_form.h"
#include "platform/program_style.h"

#include <QApplication>

namespace kvs {

void Program::setUpQt() {
    auto byDefault = [](const char* name) {
        if (!qEnvironmentVariableIsSet(name)) qputenv(name, "1");
    };
    // Each repaint of ours is a small rectangle. Sent through shared memory, Qt
    // then waits for the X server before the next paint (a round trip per
    // frame); sent in the request itself, it costs less and waits for nothing.
    byDefault("QT_XCB_NO_MITSHM");
    // Qt's own event loop: GLib's costs more per wakeup, and the programs use
    // nothing that needs it.
    byDefault("QT_NO_GLIB");
}

Program& Program::current() {
    static Program p;
    return p;
}

void Program::setIdentity(const ProgramIdentity& id) {
    identity_ = id;
    setFatalErrorTitle([] { return Program::current().title(); });
    QCoreApplication::setOrganizationName(id.companyName);
    QCoreApplication::setApplicationName(id.internalName);
    QCoreApplication::setApplicationVersion(id.numericVersion.isEmpty() ? id.fileVersion : id.numericVersion);
    // No display name: the window system would append it to every window title.
}

void Program::useProgramStyle() {
    // One look in both programs, whatever the desktop's theme.
    QApplication::setStyle(new ProgramStyle);
}

QWidget* Program::mdiClientArea() {
    if (mdi_) return mdi_->clientArea();
    if (!fallbackMdi_) {
        fallbackMdi_ = std::make_unique<MdiClientArea>();
        fallbackMdi_->resize(1200, 900);
        fallbackMdi_->show();
    }
    return fallbackMdi_.get();
}

void Program::closeAllForms() {
    for (auto& [k, f] : forms_)
        if (f && !dynamic_cast<MdiForm*>(f.get())) f->unload();
    for (auto& [k, f] : forms_)
        if (f) f->unload();
}

void Program::reset() {
    closeAllForms();
    forms_.clear();
    mdi_ = nullptr;
    fallbackMdi_.reset();
}

int Program::exec() {
    if (endingAfterFatalError()) return 1;  // a fatal error before the loop started
    const int rc = QApplication::exec();
    return endingAfterFatalError() ? 1 : rc;
}

}  // namespace kvs
