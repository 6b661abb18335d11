/*
 * Builds the version record that main hands to the program object: the window title, maker and
 * product names, file and product versions, internal name and file name.
 */
#include "joystick/program_identity.h"

namespace joystick {

kvs::ProgramIdentity programIdentity() {
    kvs::ProgramIdentity id;
    id.title = QStringLiteral("joystick");
    id.companyName = QStringLiteral("Torvik Corporation");
    id.productName = QStringLiteral("JOYSTICK");
    id.fileVersion = QStringLiteral("1.00");
    id.productVersion = QStringLiteral("1.00");
    id.numericVersion = QStringLiteral("1.0.0.0");
    id.internalName = QStringLiteral("joystick");
    id.originalFilename = QStringLiteral("joystick.exe");
    return id;
}

}  // namespace joystick
