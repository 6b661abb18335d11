/*
 * A text editor window for a single file. openFile loads the file into the plain-text editor and
 * records whether saves should use CR LF; save writes the text back with those line ends. The
 * document's modified flag drives the title's leading asterisk through updateTitle and the save
 * prompt in closeEvent. Problems show in a status-bar notice; save failures also go to error_ and,
 * unless quiet_ is set, to a warning box, and quiet_ also turns off the save prompt on close.
 */
#include "notepad/notepad_window.h"

#include "platform/file_kind.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>

namespace notepad {

NotepadWindow::NotepadWindow(QWidget* parent) : QMainWindow(parent), edit_(new QPlainTextEdit(this)) {
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    mono.setPointSize(10);
    edit_->setFont(mono);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab stops fall every eight character cells: the width of one space in this fixed-pitch font,
    // times 8.
    edit_->setTabStopDistance(QFontMetricsF(mono).horizontalAdvance(QLatin1Char(' ')) * 8);
    setCentralWidget(edit_);

    notice_ = new QLabel(this);
    statusBar()->addWidget(notice_, 1);
    // The status bar stays hidden until showNotice runs, and notice() reads that hidden state as
    // "no notice".
    statusBar()->hide();

    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* save = file->addAction(tr("&Save"), this, [this] { this->save(); });
    save->setShortcut(QKeySequence::Save);
    QAction* print = file->addAction(tr("&Print..."), this, [this] { this->print(); });
    print->setShortcut(QKeySequence::Print);
    file->addSeparator();
    QAction* exit = file->addAction(tr("E&xit"), this, &QWidget::close);
    exit->setShortcut(QKeySequence::Quit);

    // Keeps the title's asterisk in step with the modified flag, for example after typing or after
    // setModified(false) in openFile and save.
    connect(edit_->document(), &QTextDocument::modificationChanged, this, [this] { updateTitle(); });
    resize(720, 560);
    updateTitle();
}

QString NotepadWindow::text() const { return edit_->toPlainText(); }

QString NotepadWindow::notice() const { return statusBar()->isHidden() ? QString() : notice_->text(); }

bool NotepadWindow::openFile(const QString& path) {
    path_ = path;
    // path_ is kept even when opening fails, so a later save still targets this path.
    error_.clear();
    // A folder or a pipe is refused at once: reading a pipe would never end.
    if (const QString kind = kvs::notARegularFile(path); !kind.isEmpty()) {
        edit_->clear();
        error_ = tr("The file %1 cannot be opened: %2").arg(path, kind);
        showNotice(error_);
        updateTitle();
        return false;
    }
    QFile f(path);
    if (!f.exists()) {
        edit_->clear();
        crlf_ = true;
        showNotice(tr("The file %1 does not exist. It will be created when you save.").arg(path));
        edit_->document()->setModified(false);
        updateTitle();
        return true;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        edit_->clear();
        error_ = tr("The file %1 cannot be opened: %2").arg(path, f.errorString());
        showNotice(error_);
        updateTitle();
        return false;
    }
    const QByteArray bytes = f.readAll();
    // Examples: "a\r\nb\n" contains a CR LF, so crlf_ is true; "a\nb" has only LF, so it is false;
    // an empty file has no LF at all, so it is true.
    crlf_ = bytes.contains("\r\n") || !bytes.contains('\n');
    QString content = QString::fromUtf8(bytes);
    // The editor holds LF only, and save puts the CR back on each line when crlf_ is set.
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    edit_->setPlainText(content);
    // A freshly loaded file starts unmodified, so the title has no asterisk and closing asks
    // nothing.
    edit_->document()->setModified(false);
    statusBar()->hide();
    updateTitle();
    return true;
}

bool NotepadWindow::save() {
    error_.clear();
    // An untitled window has no file to write to, so this returns false with error_ empty.
    if (path_.isEmpty()) return false;
    if (const QString kind = kvs::notARegularFile(path_); !kind.isEmpty()) {
        showError(tr("The file %1 could not be saved: %2").arg(path_, kind));
        return false;
    }
    QString content = edit_->toPlainText();
    // Each LF becomes CR LF. Loading turned CR LF into LF, so a CR LF file is written back with
    // the same line ends.
    if (crlf_) content.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray bytes = content.toUtf8();
    QFile f(path_);
    const bool created = !f.exists();
    // A file created here gets owner read and write permission only; an existing file keeps its
    // own permissions.
    bool ok = created ? f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                      : f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // A short write or a failed flush counts as failure, and short-circuiting skips the write when
    // open failed.
    ok = ok && f.write(bytes) == bytes.size() && f.flush();
    if (f.isOpen()) f.close();
    // Checking f.error() after close also catches errors that only surface while the file is
    // closed.
    if (!ok || f.error() != QFileDevice::NoError) {
        showError(tr("The file %1 could not be saved: %2").arg(path_, f.errorString()));
        return false;
    }
    edit_->document()->setModified(false);
    statusBar()->hide();
    return true;
}

void NotepadWindow::print() {
    QPrinter printer;
    printer.setDocName(QFileInfo(path_).fileName());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print"));
    if (dialog.exec() == QDialog::Accepted) edit_->print(&printer);
}

void NotepadWindow::updateTitle() {
    const QString name = path_.isEmpty() ? tr("Untitled") : QFileInfo(path_).fileName();
    setWindowTitle((edit_->document()->isModified() ? QStringLiteral("*") : QString()) + name +
                   QStringLiteral(" - Notepad"));
}

void NotepadWindow::showNotice(const QString& text) {
    notice_->setText(text);
    statusBar()->show();
}

void NotepadWindow::showError(const QString& text) {
    error_ = text;
    showNotice(text);
    if (!quiet_) QMessageBox::warning(this, tr("Notepad"), text);
}

void NotepadWindow::closeEvent(QCloseEvent* e) {
    if (!quiet_ && edit_->document()->isModified()) {
        const auto answer = QMessageBox::question(
            this, tr("Notepad"), tr("Do you want to save the changes to %1?").arg(QFileInfo(path_).fileName()),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        // A failed save keeps the window open, just as Cancel does; Discard falls through and the
        // window closes.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !save())) {
            e->ignore();
            return;
        }
    }
    e->accept();
}

}  // namespace notepad
