#pragma once
// The help viewer's window: the topic list, the topic text with its links, and
// Contents, Back, previous and next.

#include "helpviewer/help_file.h"

#include <QMainWindow>
#include <vector>

class QAction;
class QListWidget;
class QTextBrowser;
class QUrl;

namespace helpviewer {

class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Reads the file and shows its first topic; false with a message for the user.
    bool openFile(const QString& path, QString* error);
    void showTopic(int index);  // remembers the topic shown before for Back
    void showTopic(const QString& id);
    void back();
    bool canGoBack() const { return !history_.empty(); }
    int currentTopic() const { return current_; }
    const HelpFile& file() const { return file_; }
    QTextBrowser* browser() const { return browser_; }
    QListWidget* topicList() const { return list_; }
    // Follows a link as a click in the text would.
    void followLink(const QUrl& url);

private:
    void display(int index);
    void updateActions();

    HelpFile file_;
    int current_ = -1;
    std::vector<int> history_;
    QListWidget* list_;
    QTextBrowser* browser_;
    QAction* contents_;
    QAction* back_;
    QAction* previous_;
    QAction* next_;
};

}  // namespace helpviewer
