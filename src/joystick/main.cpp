// The joystick program: the About window first, then the joystick page.
#include "instruments/register_all.h"
#include "joystick/about.h"
#include "joystick/program_identity.h"
#include "platform/program.h"

#include <QApplication>

int main(int argc, char** argv) {
    kvs::Program::setUpQt();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(true);
    kvs::Program::useProgramStyle();
    instruments::registerAll();
    kvs::Program::current().setIdentity(joystick::programIdentity());
    joystick::About& about = kvs::form<joystick::About>();
    about.load();
    about.show();
    const int status = kvs::Program::current().exec();
    kvs::Program::current().reset();  // windows go before the application object
    return status;
}
