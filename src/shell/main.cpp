// KVSdemo: the MDI frame with its navigation strip and pages.
#include "instruments/register_all.h"
#include "platform/errors.h"
#include "platform/program.h"
#include "shell/main_mdi.h"
#include "shell/program_identity.h"

#include <QApplication>

int main(int argc, char** argv) {
    kvs::Program::setUpQt();
    QApplication app(argc, argv);
    kvs::Program::useProgramStyle();
    kvs::Program& program = kvs::Program::current();
    program.setIdentity(shell::kvsdemoIdentity());
    instruments::registerAll();
    kvs::runHandler([] { kvs::form<shell::MainMDI>().show(); });
    const int rc = program.exec();
    program.reset();  // windows go before the application object
    return rc;
}
