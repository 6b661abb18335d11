#include "platform/program.h"

#include "platform/form.h"
#include "platform/mdi_form.h"

#include <QApplication>

namespace kvs {

Program& Program::current() {
    static Program p;
    return p;
}

void Program::setIdentity(const ProgramIdentity& id) {
    identity_ = id;
    QCoreApplication::setOrganizationName(id.companyName);
    QCoreApplication::setApplicationName(id.internalName);
    QCoreApplication::setApplicationVersion(id.numericVersion.isEmpty() ? id.fileVersion : id.numericVersion);
    QGuiApplication::setApplicationDisplayName(id.title.isEmpty() ? id.productName : id.title);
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

int Program::exec() { return QApplication::exec(); }

}  // namespace kvs
