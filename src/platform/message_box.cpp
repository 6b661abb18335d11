/*
 * msgBox shows a modal QMessageBox unless recording is on; while recording, it stores a
 * MessageRecord and returns an answer without showing anything. The recording state is one static
 * shared by every call. recordMessageBoxes clears earlier records. stopRecordingMessageBoxes keeps
 * them until clearRecordedMessageBoxes is called.
 */
#include "platform/message_box.h"

#include "platform/program.h"

#include <QApplication>
#include <QMessageBox>

namespace kvs {

namespace {
struct Recording {
    bool on = false;
    std::function<int(const MessageRecord&)> answer;
    std::vector<MessageRecord> records;
};
Recording& recording() {
    static Recording r;
    return r;
}
}  // namespace

int msgBox(const QString& prompt, int style, const QString& title) {
    const QString shownTitle = title.isEmpty() ? Program::current().title() : title;
    MessageRecord rec{prompt, style, shownTitle};
    if (recording().on) {
        recording().records.push_back(rec);
        // Without an answer function, a Yes/No box answers vbYes and any other box answers vbOK,
        // including OK/Cancel.
        return recording().answer ? recording().answer(rec) : ((style & 7) == vbYesNo ? vbYes : vbOK);
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(shownTitle);
    box.setText(prompt);
    // Bits 0x70 choose the icon: 16, 48 and 64 map to critical, warning and information; any other
    // value shows no icon.
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    // The low three bits choose the buttons. Any value other than 1 or 4 shows a single OK button.
    switch (style & 7) {
    case vbOKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case vbYesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbOK;
    }
}

void recordMessageBoxes(std::function<int(const MessageRecord&)> answer) {
    recording().on = true;
    recording().answer = std::move(answer);
    recording().records.clear();
}

void stopRecordingMessageBoxes() {
    recording().on = false;
    recording().answer = nullptr;
}

const std::vector<MessageRecord>& recordedMessageBoxes() { return recording().records; }
void clearRecordedMessageBoxes() { recording().records.clear(); }

}  // namespace kvs
