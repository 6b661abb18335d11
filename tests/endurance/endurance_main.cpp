// Endurance run: a seeded random user plays KVSdemo and the joystick program
// for a given number of events, with virtual time so that hours of timers pass
// in seconds. A fault prints the seed and the last events.
//
//   kvs_endurance --program kvsdemo|joystick|all --seed N --events N [--hang-ms N] [--slow-ms N] [--trace] [--keep-going]

#include "event_log.h"
#include "fake_joystick.h"
#include "programs.h"
#include "random_user.h"
#include "watchdog.h"

#include "instruments/joystick_device.h"
#include "instruments/register_all.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/events_loop.h"
#include "platform/instrument.h"
#include "platform/message_box.h"
#include "platform/program.h"
#include "platform/program_start.h"
#include "platform/property_pages.h"
#include "platform/random.h"
#include "platform/sound.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHashSeed>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <map>
#include <unistd.h>

namespace endurance {

namespace {

// Settings for the run, filled by parse. A flag that is absent keeps its default. hangMs goes to
// the Watchdog. slowMs is the real-time threshold that noteDuration uses. keepGoing makes fault
// restart the program instead of ending the process.
struct Options {
    uint64_t seed = 1;
    int64_t events = 10000;
    QString program = QStringLiteral("all");
    int64_t hangMs = 30000;
    int64_t slowMs = 2000;
    bool trace = false;
    bool keepGoing = false;
};

// Counters for one program's run, printed by printFigures. where counts top-level events per
// program_.where() value. warnings counts Qt warning and critical texts, each cut to 120
// characters.
struct Figures {
    int64_t events = 0;          // top-level moves
    int64_t nestedMoves = 0;     // moves played while a handler yielded
    int64_t virtualMs = 0;
    int64_t messageBoxes = 0;
    int64_t programStarts = 0;
    int64_t propertyPages = 0;
    int64_t nestedDialogs = 0;
    int64_t restarts = 0;
    int64_t designEnds = 0;      // ends on an item the user removed on the property pages
    int64_t faults = 0;
    int64_t slowEvents = 0;      // events that took longer than --slow-ms of real time
    int64_t slowestMs = 0;
    int64_t slowestEvent = -1;
    std::map<QString, int64_t> where;
    std::map<QString, int64_t> warnings;
};

// Points at the Figures of the program being played. main sets it before each Run and clears it
// after, so onQtMessage, a free function with no Run to reach, can count warnings. Warnings that
// arrive between runs go uncounted.
Figures* figures = nullptr;

// Lets posted events run: deferred deletes, repaints.
void settle() {
    // Deferred deletes are sent explicitly before processEvents, so that deleteLater requests made
    // during a step take effect here and not at some later loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// realSeconds is 0 when fault calls this, because the run stops there. virtualMs / 3.6e6 turns
// milliseconds into hours, so 5400000 ms prints as 1.50 h.
void printFigures(const char* program, const Figures& f, double realSeconds) {
    std::fprintf(stderr,
                 "\n== endurance %s: %lld events (+%lld during yields), virtual time %.2f h in %.1f s real\n"
                 "   message boxes answered %lld, program starts answered %lld, property pages %lld, "
                 "nested dialogs %lld, program restarts %lld (%lld on an item removed on the property pages), faults %lld\n"
                 "   slow events %lld, the slowest %lld ms (event %lld)\n",
                 program, static_cast<long long>(f.events), static_cast<long long>(f.nestedMoves),
                 static_cast<double>(f.virtualMs) / 3.6e6, realSeconds, static_cast<long long>(f.messageBoxes),
                 static_cast<long long>(f.programStarts), static_cast<long long>(f.propertyPages),
                 static_cast<long long>(f.nestedDialogs), static_cast<long long>(f.restarts),
                 static_cast<long long>(f.designEnds), static_cast<long long>(f.faults), static_cast<long long>(f.slowEvents),
                 static_cast<long long>(f.slowestMs), static_cast<long long>(f.slowestEvent));
    std::fprintf(stderr, "   events per page:\n");
    // where is a std::map, so pages print in key order, not by count.
    for (const auto& [page, n] : f.where) std::fprintf(stderr, "   %8lld  %s\n", static_cast<long long>(n), qPrintable(page));
    if (!f.warnings.empty()) {
        std::fprintf(stderr, "   Qt warnings:\n");
        for (const auto& [w, n] : f.warnings) std::fprintf(stderr, "   %8lld  %s\n", static_cast<long long>(n), qPrintable(w));
    }
}

// Installed as Qt's message handler in main. Each message that passes the filter goes into the
// event log, cut to 160 characters. Fatal messages dump the log and abort. Warnings and critical
// messages are counted while a Run is active.
void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    // Drags that leave the window; what the headless platform and its fonts cannot do.
    if (msg.contains(QLatin1String("occurs outside target window")) || msg.startsWith(QLatin1String("This plugin does not support")) ||
        msg.contains(QLatin1String("OpenType support missing")))
        return;
    EventLog::instance().note("Qt: %s", qPrintable(msg.left(160)));
    // The log is dumped before abort so that the seed and the last events reach stderr.
    if (type == QtFatalMsg) {
        EventLog::instance().dump(qPrintable(QStringLiteral("Qt FATAL: ") + msg.left(120)));
        std::abort();
    }
    if (figures && type != QtDebugMsg && type != QtInfoMsg) ++figures->warnings[msg.left(120)];
}

// Plays one program. It owns the generator seeded from --seed, the RandomUser that draws from it
// and the fake joystick. play installs hooks into the kvs platform, loops over step and then
// removes the hooks, so platform callbacks (message boxes, yields, property pages, errors) are
// answered with the same generator.
class Run {
public:
    // user_ is built from rng_, so rng_ must stay declared before it. The user's pauses advance
    // virtual time through letTimePass.
    Run(const Options& o, PlayedProgram& program, Figures& f) : opt_(o), program_(program), rng_(o.seed), user_(rng_), fig_(f) {
        user_.letTimePass = [this](int64_t ms) { letTimePass(ms); };
    }

    // Plays the events; returns the number of faults.
    int64_t play();

private:
    void installHooks();
    void removeHooks();
    void step();
    void letTimePass(int64_t ms);
    void noteDuration(int64_t event, int64_t ms);
    void onYield();
    void fault(const QString& what);
    void openPropertyPages(kvs::Instrument& inst);
    void answerNestedLoop(QWidget* w);
    bool someInstrumentPages();
    void closeAWindow();
    void restart();
    void resetQuitState();

    const Options& opt_;
    PlayedProgram& program_;
    Rng rng_;
    RandomUser user_;
    Figures& fig_;
    // depth_ counts nested onYield moves. inAdvance_ blocks re-entry into letTimePass. restartDue_
    // and exitAsked_ make the next step restart the program. resettingQuit_ stops the quit that
    // resetQuitState causes from counting as a new exit request.
    int depth_ = 0;
    bool inAdvance_ = false;
    bool restartDue_ = false;
    bool designChanged_ = false;  // property pages were open since the program started
    bool exitAsked_ = false;
    bool resettingQuit_ = false;
    int64_t budget_ = 0;  // moves still to play, nested ones included
    std::unique_ptr<Watchdog> watchdog_;
    FakeJoystick joystick_;
    // Parent of the event filter and context of the aboutToQuit connection, so removeHooks can
    // drop both through this one object.
    QObject filterOwner_;
};

// Windows that run a loop of their own (colour choosers, context menus) are
// answered from inside it.
class NestedLoopFilter : public QObject {
public:
    // answer receives any shown modal dialog other than the property pages, or any menu.
    explicit NestedLoopFilter(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {}
    // Only Show events matter, and false always lets the event through. The property pages are
    // left out because openPropertyPages drives them itself. The answer waits for a zero timer so
    // that it runs inside the loop the window starts after being shown.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show) return false;
        auto* dlg = qobject_cast<QDialog*>(o);
        const bool nested = (dlg && dlg->isModal() && dlg->objectName() != QLatin1String("PropertyPages")) ||
                            qobject_cast<QMenu*>(o);
        if (nested) {
            QPointer<QWidget> w(static_cast<QWidget*>(o));
            // The QPointer and the timer context w cover a window that is destroyed or hidden
            // before the timer fires.
            QTimer::singleShot(0, w, [this, w] { if (w && w->isVisible()) answer_(w); });
        }
        return false;
    }

private:
    std::function<void(QWidget*)> answer_;
};

// Timers due in the advance may call back into this method, for example through the message box
// hook. The guard makes those nested calls drop their time instead of advancing inside an advance.
// Afterwards the current event is begun again, so later notes carry the new virtual time.
void Run::letTimePass(int64_t ms) {
    if (inAdvance_ || ms <= 0) return;  // ticks never run inside ticks
    inAdvance_ = true;
    kvs::Clock::advance(ms);
    fig_.virtualMs += ms;
    inAdvance_ = false;
    EventLog::instance().beginEvent(EventLog::instance().currentEvent(), fig_.virtualMs);
}

// Events slower than --slow-ms are counted and printed with their lines.
void Run::noteDuration(int64_t event, int64_t ms) {
    // The slowest event is tracked for every event, even those below the threshold. The comma
    // operator assigns both fields.
    if (ms > fig_.slowestMs) fig_.slowestMs = ms, fig_.slowestEvent = event;
    // With --slow-ms 2000, an event of 1999 ms only updates the slowest figures. An event of 2000
    // ms is counted and its lines are printed.
    if (ms < opt_.slowMs) return;
    ++fig_.slowEvents;
    char heading[96];
    std::snprintf(heading, sizeof heading, "   slow event %lld: %lld ms", static_cast<long long>(event), static_cast<long long>(ms));
    // Only the lines of this event that are still in the log's ring are printed.
    EventLog::instance().dumpEvent(event, heading);
}

// Without --keep-going, stdio is flushed and _exit ends the process with status 1, skipping
// destructors and Qt teardown. With --keep-going, the next step restarts the program.
void Run::fault(const QString& what) {
    ++fig_.faults;
    EventLog::instance().dump(qPrintable(QStringLiteral("FAULT: ") + what));
    if (!opt_.keepGoing) {
        printFigures(program_.name(), fig_, 0);
        std::fflush(nullptr);
        ::_exit(1);
    }
    restartDue_ = true;
}

void Run::installHooks() {
    // style & 7 picks the button set. OK/Cancel and Yes/No each get either answer with even odds,
    // and any other set gets vbOK. One time in five, rng_.below(3000) ms of virtual time passes
    // first, as if the box stayed open.
    kvs::recordMessageBoxes([this](const kvs::MessageRecord& m) {
        ++fig_.messageBoxes;
        int answer = kvs::vbOK;
        switch (m.style & 7) {
        case kvs::vbOKCancel: answer = rng_.chance(0.5) ? kvs::vbOK : kvs::vbCancel; break;
        case kvs::vbYesNo: answer = rng_.chance(0.5) ? kvs::vbYes : kvs::vbNo; break;
        default: break;
        }
        EventLog::instance().note("message box \"%s\" answered %d", qPrintable(m.prompt.left(60)), answer);
        if (rng_.chance(0.2)) letTimePass(rng_.below(3000));  // the box stays open a while; timers run
        kvs::clearRecordedMessageBoxes();
        return answer;
    });
    kvs::recordProgramStarts([this](const kvs::ProgramStart& s) {
        ++fig_.programStarts;
        EventLog::instance().note("program start %s %s", qPrintable(s.program), qPrintable(s.arguments.join(' ')));
    });
    // Only an item index refused after the property pages were open counts as a design end, which
    // ends the program for a restart. Every other run-time error counts as a fault.
    kvs::setFatalErrorHook([this](const kvs::RuntimeError& e) {
        // The user may remove needles, pointers or items on the property pages
        // that the page's handlers go on selecting: the program refuses the
        // index and ends, as any refused value ends it. Not a fault of ours.
        if (designChanged_ && e.code() == kvs::ErrorCode::InvalidPropertyValue &&
            e.detail().startsWith(QLatin1String("item "))) {
            ++fig_.designEnds;
            EventLog::instance().note("run-time error %d (%s) after a design change: the program ends", e.number(),
                                      qPrintable(e.detail()));
            restartDue_ = true;
            return;
        }
        fault(QStringLiteral("run-time error %1 (%2) reached the user, %3").arg(e.number()).arg(e.text(), e.detail()));
    });
    kvs::setPropertyPagesOpener([this](kvs::Instrument& inst) { openPropertyPages(inst); });
    kvs::setYieldHook([this] { onYield(); });
    kvs::setSoundOutput([](const QString&) {});
    auto* filter = new NestedLoopFilter([this](QWidget* w) { answerNestedLoop(w); });
    filter->setParent(&filterOwner_);
    qApp->installEventFilter(filter);
    // An aboutToQuit outside resetQuitState means the program asked to end, so the next step
    // restarts it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &filterOwner_, [this] {
        if (!resettingQuit_) exitAsked_ = true;
    });
}

// Undoes installHooks so the next Run starts with none of this Run's hooks. Filters are
// uninstalled before they are deleted.
void Run::removeHooks() {
    kvs::setYieldHook(nullptr);
    kvs::setPropertyPagesOpener(nullptr);
    kvs::setFatalErrorHook(nullptr);
    kvs::recordProgramStarts(nullptr);
    kvs::stopRecordingMessageBoxes();
    kvs::setSoundOutput({});
    for (QObject* c : filterOwner_.children()) qApp->removeEventFilter(c);
    qDeleteAll(filterOwner_.children());
    QObject::disconnect(qApp, nullptr, &filterOwner_, nullptr);
}

// A handler yields (a burst): time runs on, and now and then the user acts meanwhile.
void Run::onYield() {
    // Every yield advances virtual time a little. A nested move needs all of the following: depth
    // below 3, budget left, a 4% draw, and no modal or popup window active.
    letTimePass(rng_.between(1, 30));
    if (depth_ >= 3 || budget_ <= 0 || !rng_.chance(0.04)) return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    ++depth_;
    ++fig_.nestedMoves;
    --budget_;
    EventLog::instance().note("-- during a yield (depth %d):", depth_);
    // The nested move starts the watchdog's timing afresh.
    watchdog_->eventStarts();
    // depth_ is restored on an exception as well, before the exception reaches play's fault
    // handling.
    try {
        // Half the time the program's own move is tried. If it declines by returning false, the
        // random user acts instead.
        if (!(rng_.chance(0.5) && program_.ownMove(user_, rng_))) user_.act();
    } catch (...) {
        --depth_;
        throw;
    }
    --depth_;
}

// Replaces the platform's opening of the pages. designChanged_ lets the fatal error hook treat
// refused item indices as design ends. The dialog is shown modal without exec. The user then acts
// up to rng_.between(0, 25) times while it stays open, and then it is closed.
void Run::openPropertyPages(kvs::Instrument& inst) {
    ++fig_.propertyPages;
    designChanged_ = true;
    QPointer<QDialog> dlg = kvs::createPropertyPagesDialog(inst);
    QPointer<kvs::Instrument> alive(&inst);
    dlg->setWindowModality(Qt::ApplicationModal);
    dlg->show();
    EventLog::instance().note("property pages of %s open", qPrintable(inst.className()));
    const int moves = rng_.between(0, 25);
    for (int i = 0; i < moves && dlg && dlg->isVisible(); ++i) {
        user_.act();
        settle();
        if (rng_.chance(0.3)) letTimePass(rng_.below(500));
    }
    if (dlg && dlg->isVisible()) {
        auto* box = dlg->findChild<QDialogButtonBox*>();
        // how of 0 or 1 clicks OK, 2 or 3 clicks Cancel, 4 presses Escape and 5 closes the window.
        // Without a button box, OK and Cancel also fall through to close.
        const int how = rng_.below(6);
        EventLog::instance().note("property pages closed with %s",
                                  how <= 1 ? "OK" : how <= 3 ? "Cancel" : how == 4 ? "Escape" : "the window's close");
        if (how <= 3 && box)
            user_.clickCentre(box->button(how <= 1 ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel));
        else if (how == 4)
            QTest::keyClick(dlg.data(), Qt::Key_Escape);
        else
            dlg->close();
    }
    // The dialog is deleted directly, however it was closed. The QPointer is null if the user's
    // moves already destroyed it.
    if (dlg) {
        dlg->hide();
        delete dlg.data();
    }
}

// Runs from NestedLoopFilter's timer inside the window's own loop. After a few user moves, a
// window that is still visible is closed. Menus are closed outright. Colour dialogs first get a
// random colour. Dialogs are accepted or rejected with even odds.
void Run::answerNestedLoop(QWidget* w) {
    ++fig_.nestedDialogs;
    QPointer<QWidget> d(w);
    EventLog::instance().note("%s open", qPrintable(describe(w)));
    for (int i = rng_.below(4); i > 0 && d && d->isVisible(); --i) user_.act();
    if (!d || !d->isVisible()) return;
    EventLog::instance().note("%s closed", qPrintable(describe(d)));
    auto* dlg = qobject_cast<QDialog*>(d.data());
    // The comma operator lets close run and the method return void in one statement.
    if (!dlg) return d->close(), void();
    if (auto* colours = qobject_cast<QColorDialog*>(dlg))
        colours->setCurrentColor(QColor::fromRgb(static_cast<QRgb>(rng_.next())));
    if (rng_.chance(0.5)) dlg->accept(); else dlg->reject();
}

// The user opens the property pages of an instrument in view.
bool Run::someInstrumentPages() {
    // Collects the instruments visible within each reachable top window. Returning false lets step
    // fall back to an ordinary user move.
    if (QApplication::activeModalWidget()) return false;
    std::vector<kvs::Instrument*> found;
    for (QWidget* top : reachableWindows())
        for (kvs::Instrument* i : top->findChildren<kvs::Instrument*>())
            if (i->isVisibleTo(top)) found.push_back(i);
    if (found.empty()) return false;
    kvs::Instrument* inst = rng_.pick(found);
    EventLog::instance().note("open the property pages of %s", qPrintable(describe(inst)));
    kvs::runHandler([inst] { inst->showPropertyPages(); });
    return true;
}

void Run::closeAWindow() {
    const std::vector<QWidget*> windows = reachableWindows();
    // With no window reachable nothing happens, yet step still counts the move as played.
    if (windows.empty()) return;
    QWidget* w = rng_.pick(windows);
    EventLog::instance().note("close the window %s", qPrintable(describe(w)));
    w->close();
}

// Undoes a program's request to end (QCoreApplication::exit outside a loop).
void Run::resetQuitState() {
    // A pending exit request is consumed by running exec with an exit queued on a zero timer, so
    // the loop starts and ends at once. exec's own aboutToQuit is then ignored because
    // resettingQuit_ is set.
    resettingQuit_ = true;
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    resettingQuit_ = false;
    exitAsked_ = false;
}

// The old program is reset and a stale exit request is cleared before starting again, so the fresh
// start is not ended by what the old program left behind.
void Run::restart() {
    ++fig_.restarts;
    EventLog::instance().note("the program ended; start it again");
    kvs::Program::current().reset();
    settle();
    if (exitAsked_) resetQuitState();
    restartDue_ = false;
    designChanged_ = false;
    program_.start();
    settle();
}

// One top-level event. r runs from 0 to 999. Below 60 (6%) the program's own move is tried, 60 to
// 79 (2%) opens property pages, and 80 (0.1%) closes a window. Otherwise, or when those decline,
// the random user acts. Then there is a 10% joystick play and a pause of virtual time.
void Run::step() {
    if (restartDue_ || exitAsked_ || !program_.running()) restart();
    const int r = rng_.below(1000);
    bool played = false;
    if (r < 60) played = program_.ownMove(user_, rng_);
    else if (r < 80) played = someInstrumentPages();
    else if (r < 81) closeAWindow(), played = true;
    if (!played) user_.act();
    if (rng_.chance(0.1)) joystick_.play(rng_);
    settle();
    letTimePass(user_.pause());
    settle();
}

int64_t Run::play() {
    EventLog& log = EventLog::instance();
    log.setRun(opt_.seed, program_.name(), opt_.events);
    watchdog_ = std::make_unique<Watchdog>(opt_.hangMs);
    installHooks();
    // The platform's random state is fixed before the program starts, whatever --seed is.
    kvs::setRandomState(0x50000);
    program_.start();
    budget_ = opt_.events;
    QElapsedTimer real;
    real.start();
    // budget_ is shared with onYield, so nested moves stop once top-level and nested moves
    // together reach --events. The loop itself always runs --events steps. Exceptions leaving a
    // step become faults.
    for (int64_t n = 0; n < opt_.events; ++n) {
        log.beginEvent(n, fig_.virtualMs);
        QElapsedTimer took;
        took.start();
        watchdog_->eventStarts();
        try {
            step();
        } catch (const std::exception& e) {
            fault(QStringLiteral("exception escaped an event: %1").arg(QString::fromLocal8Bit(e.what())));
        } catch (...) {
            fault(QStringLiteral("unknown exception escaped an event"));
        }
        watchdog_->eventEnds();
        noteDuration(n, took.elapsed());
        if ((n + 1) % 2000 == 0)
            std::fprintf(stderr, "   %s: %lld events, virtual time %.2f h, %.0f s real, faults %lld, slow %lld\n", program_.name(),
                         static_cast<long long>(n + 1), static_cast<double>(fig_.virtualMs) / 3.6e6, real.elapsed() / 1000.0,
                         static_cast<long long>(fig_.faults), static_cast<long long>(fig_.slowEvents));
        ++fig_.events;
        --budget_;
        ++fig_.where[program_.where()];
    }
    // The program is reset and a pending quit is undone before the hooks go, so nothing left over
    // reaches the next program's Run.
    kvs::Program::current().reset();
    settle();
    if (exitAsked_) resetQuitState();
    removeHooks();
    watchdog_.reset();
    // Pages never reached are still listed, with a count of 0.
    for (const QString& page : program_.pages()) fig_.where.try_emplace(page, 0);
    printFigures(program_.name(), fig_, static_cast<double>(real.elapsed()) / 1000.0);
    return fig_.faults;
}

// A flag that takes a value needs one after it. An unknown flag, or a value flag in last place,
// fails. Numbers that do not parse become 0, which --events accepts but --hang-ms and --slow-ms
// reject.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const bool hasValue = i + 1 < argc;
        auto value = [&] { return QString::fromLocal8Bit(argv[++i]); };
        if (a == QLatin1String("--seed") && hasValue) o.seed = value().toULongLong();
        else if (a == QLatin1String("--events") && hasValue) o.events = value().toLongLong();
        else if (a == QLatin1String("--program") && hasValue) o.program = value().toLower();
        else if (a == QLatin1String("--hang-ms") && hasValue) o.hangMs = value().toLongLong();
        else if (a == QLatin1String("--slow-ms") && hasValue) o.slowMs = value().toLongLong();
        else if (a == QLatin1String("--trace")) o.trace = true;
        else if (a == QLatin1String("--keep-going")) o.keepGoing = true;
        else return false;
    }
    return o.events >= 0 && o.hangMs > 0 && o.slowMs > 0 &&
           (o.program == QLatin1String("all") || o.program == QLatin1String("kvsdemo") || o.program == QLatin1String("joystick"));
}

}  // namespace

}  // namespace endurance

int main(int argc, char** argv) {
    using namespace endurance;
    // Fixing Qt's hash seed keeps hash iteration order the same from one run to the next.
    QHashSeed::setDeterministicGlobalSeed();  // the same run for the same seed
    // Set before QApplication is built, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    Options opt;
    if (!parse(argc, argv, opt)) {
        std::fprintf(stderr, "usage: %s [--program kvsdemo|joystick|all] [--seed N] [--events N] [--hang-ms N] "
                             "[--slow-ms N] [--trace] [--keep-going]\n", argv[0]);
        return 2;
    }
    // Order files go to a folder of the run's own, not the user's drive c:.
    QTemporaryDir driveC;
    // An existing KVS_DRIVE_C is kept. The temporary folder is removed when main returns.
    if (qEnvironmentVariableIsEmpty("KVS_DRIVE_C")) qputenv("KVS_DRIVE_C", driveC.path().toLocal8Bit());
    installCrashReports();
    qInstallMessageHandler(onQtMessage);
    EventLog::instance().setTrace(opt.trace);
    instruments::registerAll();
    // Virtual time starts at a fixed moment, so a seed gives the same clock readings.
    kvs::Clock::useVirtualTime(QDateTime(QDate(2026, 12, 16), QTime(9, 0, 0)));
    int64_t faults = 0;
    // Each selected program gets fresh Figures and its own Run. Faults are summed, and the exit
    // status is 1 if there were any.
    for (const char* name : {"kvsdemo", "joystick"}) {
        if (opt.program != QLatin1String("all") && opt.program != QLatin1String(name)) continue;
        auto program = QLatin1String(name) == QLatin1String("kvsdemo") ? makeKvsdemo() : makeJoystick();
        Figures f;
        figures = &f;
        Run run(opt, *program, f);
        faults += run.play();
        figures = nullptr;
    }
    return faults ? 1 : 0;
}
