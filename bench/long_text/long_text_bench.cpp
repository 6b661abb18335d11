// A long text pasted into every text box of every page and into every text
// field of every instrument's property pages: the time from the paste to the
// repainted screen, slowest first.
//   bench_long_text [chars] [mixed 0|1] [rows] [page]
#include "instruments/register_all.h"
#include "platform/instrument.h"
#include "platform/program.h"
#include "platform/property_pages.h"
#include "shell/index_strip.h"
#include "shell/main_mdi.h"
#include "shell/page_table.h"
#include "shell/program_identity.h"
#include "shell/shared_module.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One result line: the paste time, where the paste happened, and how many font refusals were
// logged during it.
struct Row {
    double ms;
    QString where;
    int fallbacks;  // fonts tried and refused for a script while laying the text out
};

// Counts font refusals over the whole run. Each row stores the difference taken around its own
// paste.
int refusedFonts = 0;

// Installed as the message handler. It forwards nothing, so Qt's log messages are counted here
// rather than printed.
void countRefusals(QtMsgType, const QMessageLogContext&, const QString& msg) {
    if (msg.contains(QLatin1String("OpenType support missing"))) ++refusedFonts;
}

// Deferred deletions are flushed first, so closed dialogs are destroyed before the pending events,
// including repaints, are processed.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Printable ASCII, one character in ten from the scripts and symbols up to U+2FFF when mixed.
QString longText(int n, bool mixed, QRandomGenerator& rng) {
    QString s;
    s.reserve(n);
    for (int i = 0; i < n; ++i)
        s += QChar(static_cast<ushort>(mixed && rng.bounded(10) == 0 ? rng.bounded(160, 0x3000) : rng.bounded(32, 127)));
    return s;
}

// Select-all before the paste makes the text replace whatever the box held. The measured time
// includes settle, so the repaint is counted.
double pasteInto(QWidget* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    QElapsedTimer t;
    t.start();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    settle();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

std::vector<QWidget*> textBoxes(QWidget* top) {
    std::vector<QWidget*> out;
    // Keeps enabled line edits and plain text edits that are visible within the top widget. It
    // skips the line edits inside spin boxes.
    for (QWidget* w : top->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) && w->isVisibleTo(top) && w->isEnabled() &&
            !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            out.push_back(w);
    return out;
}

void openSlot(int slot) {
    shell::Index& strip = kvs::form<shell::Index>();
    // Slots 0 to 2 open the info pages; the rest are passed on with 3 subtracted, so slot 5 calls
    // QRL_Click(2).
    if (slot < 3) strip.Info_Click(static_cast<int16_t>(slot));
    else strip.QRL_Click(static_cast<int16_t>(slot - 3));
    settle();
}

}  // namespace

int main(int argc, char** argv) {
    // The platform must be chosen before QApplication is created. Offscreen is the default only
    // when none is set.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    qInstallMessageHandler(countRefusals);
    // Missing arguments fall back to 1000 characters, mixed scripts, 25 printed rows and every
    // page.
    const int chars = argc > 1 ? std::atoi(argv[1]) : 1000;
    const bool mixed = argc > 2 ? std::atoi(argv[2]) != 0 : true;
    const int rows = argc > 3 ? std::atoi(argv[3]) : 25;
    const QString only = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    kvs::Program::current().setIdentity(shell::kvsdemoIdentity());
    instruments::registerAll();
    // The opener does nothing, so instruments never open their own dialogs; the dialogs are
    // created explicitly below.
    kvs::setPropertyPagesOpener([](kvs::Instrument&) {});
    shell::resetSharedModule();
    kvs::form<shell::MainMDI>().show();
    settle();
    // A fixed seed makes the pasted texts repeat from run to run for the same arguments.
    QRandomGenerator rng(7);
    std::vector<Row> out;
    for (int slot = 0; slot < shell::kPageSlots; ++slot) {
        const QString page = shell::pageOfSlot(slot).name();
        // The page filter compares names without regard to case and skips every other page.
        if (!only.isEmpty() && page.compare(only, Qt::CaseInsensitive) != 0) continue;
        openSlot(slot);
        QWidget* frame = kvs::form<shell::MainMDI>().window();
        for (QWidget* box : textBoxes(frame))
        {
            const int before = refusedFonts;
            const double ms = pasteInto(box, longText(chars, mixed, rng));
            out.push_back({ms, page + QStringLiteral(" text box ") + box->objectName(), refusedFonts - before});
        }
        for (kvs::Instrument* inst : frame->findChildren<kvs::Instrument*>()) {
            if (!inst->isVisible()) continue;
            // Held in a QPointer, so if the dialog is destroyed on reject, the pointer becomes
            // null and the delete below does nothing.
            QPointer<QDialog> dlg = kvs::createPropertyPagesDialog(*inst);
            dlg->show();
            settle();
            for (QWidget* field : textBoxes(dlg)) {
                const int before = refusedFonts;
                const double ms = pasteInto(field, longText(chars, mixed, rng));
                out.push_back({ms, page + QStringLiteral(" ") + inst->objectName() + QStringLiteral(" pages: ") + field->objectName(),
                               refusedFonts - before});
            }
            if (dlg) dlg->reject();
            delete dlg.data();
            settle();
        }
    }
    // Sorts by time, longest first, so the printed rows are the slowest fields.
    std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.ms > b.ms; });
    std::printf("%d characters%s pasted, %zu fields, slowest first\n"
                "(ms from the paste to the repainted screen; fonts refused for a script on the way):\n",
                chars, mixed ? " (mixed scripts)" : "", out.size());
    // Prints at most the requested number of rows, and fewer when fewer fields were found.
    for (int i = 0; i < rows && i < static_cast<int>(out.size()); ++i)
        std::printf("%10.1f  %6d  %s\n", out[i].ms, out[i].fallbacks, qPrintable(out[i].where));
    // Resets the program, then settles once more so the deletions it posts are flushed before
    // exit.
    kvs::Program::current().reset();
    settle();
    return 0;
}
