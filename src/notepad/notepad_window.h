#pragma once
// A plain-text editor window for one file: fixed-width font, Save, Print, Exit.
// The file is read as UTF-8; its line ends (CR LF unless the file had bare LF)
// are kept when it is saved.

#include <QMainWindow>
#include <QString>

class QPlainTextEdit;
class QLabel;

namespace notepad {

class NotepadWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit NotepadWindow(QWidget* parent = nullptr);

    // Opens `path`; a missing file opens as an empty document with a notice.
    // False when the file exists but cannot be read (the notice says why).
    bool openFile(const QString& path);
    // Writes the document back to its file. False on failure (see lastError()).
    bool save();

    QString path() const { return path_; }
    QString text() const;
    QPlainTextEdit* editor() const { return edit_; }
    // The notice under the text ("" when there is none).
    QString notice() const;
    QString lastError() const { return error_; }
    bool usesCrLf() const { return crlf_; }

    // Tests: no dialogs; errors only go to lastError().
    void setQuiet(bool on) { quiet_ = on; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void print();
    void updateTitle();
    void showNotice(const QString& text);
    void showError(const QString& text);

    QPlainTextEdit* edit_;
    QLabel* notice_;
    QString path_;
    QString error_;
    bool crlf_ = true;
    bool quiet_ = false;
};

}  // namespace notepad
