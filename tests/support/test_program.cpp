/*
 * Helpers and a fixture for program tests. `SetUp` points the platform's message-box,
 * program-start, fatal-error and property-pages hooks at members of the fixture, and starts
 * virtual time at a fixed moment. `TearDown` resets the current program and drains posted events
 * before it removes those hooks and returns to real time. `useRecordingInstruments` must be called
 * before a form loads, so that the form's instruments are built as `RecordingInstrument` doubles,
 * which `recorder` then finds. The free functions read window-system facts that tests compare
 * against.
 */
#include "support/test_program.h"

#include "platform/instrument_registry.h"
#include "platform/property_pages.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

namespace kvs::testing {

void processEvents() {
    // Deferred deletes are sent explicitly first, so objects queued with `deleteLater` are gone
    // before the other posted events run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QString windowSystemTitle(QWidget* widget) {
    // A widget whose window was never shown may have no platform window, and then the title starts
    // out empty.
    QWindow* window = widget->window()->windowHandle();
    const QString title = window ? window->title() : QString();
    // An unset display name follows the application name; a set one does not.
    const QString app = QCoreApplication::applicationName();
    // Probe: rename the application briefly. If the display name follows the new name, no display
    // name was set. Example: app "kvs" becomes "kvs-probe", and a display of "kvs-probe" means
    // unset. The old name is restored before returning.
    QCoreApplication::setApplicationName(app + QStringLiteral("-probe"));
    const QString display = QGuiApplication::applicationDisplayName();
    const bool set = display != QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(app);
    // A title that already ends with the display name is returned as is, so the name is not
    // appended twice.
    if (!set || title.endsWith(display)) return title;
    return title + QString::fromUtf8(" \u2014 ") + display;
}

int offCentre(QWidget* window) {
    const QPoint screen = QGuiApplication::primaryScreen()->geometry().center();
    const QPoint frame = window->frameGeometry().center();
    // Example: a frame centre of (700,400) on a screen centred at (640,360) gives max(60,40) = 60.
    return std::max(std::abs(frame.x() - screen.x()), std::abs(frame.y() - screen.y()));
}

void ProgramTest::SetUp() {
    Clock::useVirtualTime(QDateTime(QDate(2026, 12, 16), QTime(9, 0, 0)));
    // Each hook captures `this`, so `messageAnswer` is read when each box appears, and a test may
    // change it between boxes.
    recordMessageBoxes([this](const MessageRecord&) { return messageAnswer; });
    recordProgramStarts([this](const ProgramStart& s) { starts.push_back(s); });
    setFatalErrorHook([this](const RuntimeError& e) { fatalErrors.push_back(e); });
    setPropertyPagesOpener([this](Instrument& i) { openedPropertyPages.push_back(&i); });
}

void ProgramTest::TearDown() {
    Program::current().reset();
    // The hooks stay installed until the program's deferred deletes have run, so anything those
    // deletions report still reaches this fixture.
    processEvents();
    setInstrumentOverride(nullptr);
    setPropertyPagesOpener(nullptr);
    setFatalErrorHook(nullptr);
    recordProgramStarts(nullptr);
    stopRecordingMessageBoxes();
    Clock::useRealTime();
}

void ProgramTest::useRecordingInstruments() {
    // From now on, each contract passed to the override gets a fresh double of that class.
    setInstrumentOverride([](const InstrumentContract& c) -> Instrument* { return new RecordingInstrument(c); });
}

RecordingInstrument& ProgramTest::recorder(Form& form, const QString& name, int index) {
    // The cast fails when the control holds a real instrument, for example when
    // `useRecordingInstruments` was not called before the load. That failure becomes a thrown
    // runtime_error.
    auto* r = dynamic_cast<RecordingInstrument*>(&form.instrument(name, index).instrument());
    if (!r) throw std::runtime_error("not a recording instrument");
    return *r;
}

}  // namespace kvs::testing
