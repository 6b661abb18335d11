// How the programs set Qt up before it starts.
#include "platform/program.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

namespace {

// Puts the variables back as they were.
struct SavedEnvironment {
    explicit SavedEnvironment(std::initializer_list<const char*> names) {
        for (const char* n : names) saved.push_back({n, qEnvironmentVariableIsSet(n), qgetenv(n)});
    }
    ~SavedEnvironment() {
        for (const auto& s : saved) {
            if (s.set) qputenv(s.name, s.value);
            else qunsetenv(s.name);
        }
    }
    struct Saved {
        const char* name;
        bool set;
        QByteArray value;
    };
    std::vector<Saved> saved;
};

// Repaints go to the X server in the request (no shared-memory round trip per
// frame) on Qt's own event loop, unless the user chose otherwise.
TEST(ProgramSetUp, QtUsesPlainImagesAndItsOwnLoopUnlessTheUserChose) {
    SavedEnvironment keep({"QT_XCB_NO_MITSHM", "QT_NO_GLIB"});
    qunsetenv("QT_XCB_NO_MITSHM");
    qunsetenv("QT_NO_GLIB");
    kvs::Program::setUpQt();
    EXPECT_EQ(qgetenv("QT_XCB_NO_MITSHM"), "1");
    EXPECT_EQ(qgetenv("QT_NO_GLIB"), "1");

    qputenv("QT_XCB_NO_MITSHM", "0");
    qputenv("QT_NO_GLIB", "");
    kvs::Program::setUpQt();
    EXPECT_EQ(qgetenv("QT_XCB_NO_MITSHM"), "0");
    EXPECT_TRUE(qEnvironmentVariableIsSet("QT_NO_GLIB"));
    EXPECT_EQ(qgetenv("QT_NO_GLIB"), "");
}

}  // namespace
