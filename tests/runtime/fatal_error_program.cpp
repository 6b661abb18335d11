// A small program that ends by a run-time error no handler catches, as a real
// program does: shown windows, forms kept by the program object, a timer running.
// Argument "timer": the error comes from a timer tick; "load": from a load step
// before the message loop runs. The report box is answered by a watcher.
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/intrinsic_controls.h"
#include "platform/program.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class FailingForm : public kvs::Form {
public:
    FailingForm() : Form(QStringLiteral("FailingForm")) {
        on(QStringLiteral("Timer1_Timer"), [this] {
            if (++ticks == 3) kvs::raise(kvs::ErrorCode::Overflow);
        });
        on(QStringLiteral("Timer2_Timer"), [] {});
    }
    kvs::FormDef design() override {
        kvs::FormDef f;
        f.caption = QStringLiteral("Failing");
        f.clientWidth = 3000;
        f.clientHeight = 2000;
        f.controls = {
            kvs::Ctl::textBox(QStringLiteral("Text1")).at(100, 100, 1500, 285),
            kvs::Ctl::button(QStringLiteral("Command1")).at(100, 500, 1200, 400).caption(QStringLiteral("&Go")),
            kvs::Ctl::timer(QStringLiteral("Timer1")).every(10),
            kvs::Ctl::timer(QStringLiteral("Timer2")).every(1),
        };
        return f;
    }
    bool failInLoad = false;
    int ticks = 0;

protected:
    void Form_Load() override {
        if (failInLoad) kvs::raise(kvs::ErrorCode::SubscriptOutOfRange);
    }
    void Form_Unload() override { std::abort(); }  // no page code after the report
};

class OtherForm : public kvs::Form {
public:
    OtherForm() : Form(QStringLiteral("OtherForm")) {}
    kvs::FormDef design() override {
        kvs::FormDef f;
        f.caption = QStringLiteral("Other");
        f.clientWidth = 2000;
        f.clientHeight = 1000;
        f.controls = {kvs::Ctl::label(QStringLiteral("Label1")).at(100, 100, 1500, 285).caption(QStringLiteral("x"))};
        return f;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kvs::Program& program = kvs::Program::current();
    program.setIdentity(kvs::ProgramIdentity{QStringLiteral("Fatal"), {}, {}, {}, {}, {}, {}, {}, {}, {}});
    // Answers the report box as a user would.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    watcher.start(5);
    const bool inLoad = argc > 1 && QByteArray(argv[1]) == "load";
    kvs::form<OtherForm>().show();
    auto& failing = kvs::form<FailingForm>();
    failing.failInLoad = inLoad;
    kvs::runHandler([&] { failing.show(); });
    const int rc = program.exec();
    program.reset();
    return rc;
}
