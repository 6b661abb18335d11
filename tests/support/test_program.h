#pragma once
// Fixture for tests of forms and pages: a fresh program per test, virtual time
// starting at a fixed date, message boxes and program starts recorded, and
// optionally every instrument replaced by a recording double.

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/instrument_control.h"
#include "platform/message_box.h"
#include "platform/program.h"
#include "platform/program_start.h"
#include "support/recording_instrument.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <vector>

namespace kvs::testing {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every instrument created from now on is a RecordingInstrument of its class.
    void useRecordingInstruments();
    // The recording double behind an instrument control of a form.
    static RecordingInstrument& recorder(Form& form, const QString& name, int index = -1);

    // Runs due virtual timer ticks.
    static void advance(int64_t ms) { Clock::advance(ms); }
    static void setNow(const QDateTime& when) { Clock::setVirtualNow(when); }

    const std::vector<MessageRecord>& messages() const { return recordedMessageBoxes(); }
    std::vector<ProgramStart> starts;           // recorded program starts
    std::vector<RuntimeError> fatalErrors;      // errors that reached the report
    std::vector<Instrument*> openedPropertyPages;  // instruments whose pages were opened (not shown)
    int messageAnswer = vbOK;                   // answer given to every message box
};

// Lets posted events (deferred deletes, repaints) run.
void processEvents();

// The title of the window as the window system gets it: its platform window's
// title, with the application display name that the platform appends when one
// was set.
QString windowSystemTitle(QWidget* widget);

// How far, in pixels, the middle of a shown window's frame (title bar and
// borders included) lies from the middle of the screen, the larger of the two
// directions.
int offCentre(QWidget* window);

}  // namespace kvs::testing
