#pragma once
// Modal message boxes; in tests answered automatically and recorded.

#include <QString>
#include <functional>
#include <vector>

namespace kvs {

enum MsgBoxStyle { vbOKOnly = 0, vbOKCancel = 1, vbYesNo = 4, vbCritical = 16, vbExclamation = 48, vbInformation = 64 };
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// An empty title shows the program's title.
int msgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});

struct MessageRecord {
    QString prompt;
    int style;
    QString title;  // as shown
};

// Tests: answer every box with `answer` and record it instead of showing it.
void recordMessageBoxes(std::function<int(const MessageRecord&)> answer = nullptr);
void stopRecordingMessageBoxes();
const std::vector<MessageRecord>& recordedMessageBoxes();
void clearRecordedMessageBoxes();

}  // namespace kvs
