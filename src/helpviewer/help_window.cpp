/*
 * Builds the viewer window as a topic list beside a text browser, with a toolbar of Contents,
 * Back, previous and next, and keeps them in step with the open help file. Every route to a topic
 * ends in display, which sets current_, renders the topic's HTML, selects the list row and
 * refreshes the actions. showTopic pushes the topic being left onto history_, while back pops it
 * without pushing, so Back only walks backwards. openFile resets the history and current topic
 * before showing topic 0.
 */
#include "helpviewer/help_window.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

namespace helpviewer {

HelpWindow::HelpWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Help"));
    resize(760, 540);

    auto* split = new QSplitter(this);
    list_ = new QListWidget(split);
    list_->setMinimumWidth(220);
    list_->setSpacing(2);
    browser_ = new QTextBrowser(split);
    // The browser follows no links itself; anchorClicked goes to followLink instead.
    browser_->setOpenLinks(false);
    browser_->document()->setDefaultStyleSheet(QStringLiteral(
        "body { font-size: 10pt; } h2 { margin-bottom: 6px; } h3 { color: #204080; margin-top: 12px; }"
        " a { color: #006000; text-decoration: underline; } td, th { padding: 3px 6px; }"));
    split->addWidget(list_);
    split->addWidget(browser_);
    split->setStretchFactor(1, 1);
    split->setSizes({230, 530});
    setCentralWidget(split);

    auto* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle* st = style();
    contents_ = bar->addAction(st->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("&Contents"), this, [this] { showTopic(0); });
    back_ = bar->addAction(st->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"), this, [this] { back(); });
    back_->setShortcut(QKeySequence::Back);
    // Previous and next step by list position; updateActions disables them at the ends.
    previous_ = bar->addAction(QStringLiteral("<<"), this, [this] { showTopic(current_ - 1); });
    previous_->setToolTip(QStringLiteral("Previous topic"));
    next_ = bar->addAction(QStringLiteral(">>"), this, [this] { showTopic(current_ + 1); });
    next_->setToolTip(QStringLiteral("Next topic"));

    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu->addAction(QStringLiteral("E&xit"), QKeySequence::Quit, this, &QWidget::close);

    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    // Activation and click both go through showTopic, which ignores the row already shown, so a
    // repeated click adds no history.
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { showTopic(list_->row(item)); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { showTopic(list_->row(item)); });
    updateActions();
}

bool HelpWindow::openFile(const QString& path, QString* error) {
    HelpFile f;
    if (!readHelpFile(path, &f, error)) return false;
    // The old file is replaced only after a successful read; on failure the window keeps what it
    // showed.
    file_ = std::move(f);
    history_.clear();
    current_ = -1;
    list_->clear();
    for (const HelpTopic& t : file_.topics) list_->addItem(t.title);
    setWindowTitle(QStringLiteral("%1 - %2").arg(file_.title, QFileInfo(path).fileName()));
    display(0);
    return true;
}

void HelpWindow::showTopic(int index) {
    // Out-of-range indexes and the topic already shown are ignored; nothing is pushed while
    // current_ is -1.
    if (index < 0 || index >= static_cast<int>(file_.topics.size()) || index == current_) return;
    if (current_ >= 0) history_.push_back(current_);
    display(index);
}

void HelpWindow::showTopic(const QString& id) {
    const int i = file_.indexOf(id);
    if (i >= 0) showTopic(i);
    else statusBar()->showMessage(QStringLiteral("This help file has no topic \"%1\".").arg(id), 5000);
}

void HelpWindow::back() {
    if (history_.empty()) return;
    const int previous = history_.back();
    history_.pop_back();
    // Displayed directly rather than through showTopic, so going back adds no new history entry.
    display(previous);
}

void HelpWindow::followLink(const QUrl& url) {
    // For "topic:intro" the path is "intro"; schemes other than topic, http and https are ignored.
    if (url.scheme() == QLatin1String("topic")) showTopic(url.path());
    else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) QDesktopServices::openUrl(url);
}

void HelpWindow::display(int index) {
    current_ = index;
    browser_->setHtml(file_.topicHtml(index));
    // Selecting the row emits no list signals while the blocker lives.
    const QSignalBlocker block(list_);
    list_->setCurrentRow(index);
    updateActions();
}

void HelpWindow::updateActions() {
    const int n = static_cast<int>(file_.topics.size());
    back_->setEnabled(!history_.empty());
    // With 5 topics, topic 0 disables Contents and previous, topic 4 disables next (4 + 1 is not
    // below 5), and with current_ -1 all three are off.
    contents_->setEnabled(n > 0 && current_ != 0);
    previous_->setEnabled(current_ > 0);
    next_->setEnabled(current_ >= 0 && current_ + 1 < n);
}

}  // namespace helpviewer
