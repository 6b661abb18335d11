/*
 * Returns the fixed title, maker, product and version strings that main passes to
 * Program::setIdentity.
 */
#include "shell/program_identity.h"

namespace shell {

kvs::ProgramIdentity kvsdemoIdentity() {
    kvs::ProgramIdentity id;
    id.title = QStringLiteral("Korvane Software ActiveX Demo");
    id.companyName = QStringLiteral("Korvane Software, Inc.");
    id.productName = QStringLiteral("KVS ActiveX Demos");
    id.fileDescription = QStringLiteral("KVS ActiveX Demos");
    id.comments = QStringLiteral("KVS ActiveX Demos");
    id.fileVersion = QStringLiteral("3.01");
    id.productVersion = QStringLiteral("3.01");
    // The numeric form has four parts, and 3.01 is written in it as 3.1.0.0.
    id.numericVersion = QStringLiteral("3.1.0.0");
    id.internalName = QStringLiteral("KVSdemo");
    id.originalFilename = QStringLiteral("KVSdemo.exe");
    return id;
}

}  // namespace shell
