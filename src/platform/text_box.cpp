/*
 * Wraps either a single-line QLineEdit or a multi-line QPlainTextEdit, chosen once from the
 * definition, behind one text, caret and event interface. Multi-line text uses CR LF breaks
 * outside the editor and plain LF inside it, converted on each read and write. An event filter
 * turns key and mouse events into KeyDown, KeyPress, KeyUp and Click, and lets a KeyPress handler
 * replace or drop the typed character. last_ limits Change to real edits.
 */
#include "platform/control_look.h"
#include "platform/form.h"
#include "platform/intrinsic_controls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <limits>

namespace kvs {

namespace {
QString toDisplay(QString s) {
    // CR LF must become LF before lone CRs do; the other order would turn "a\r\nb" into two line
    // breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}
QString fromDisplay(QString s) {
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}
// The character code a key press delivers, 0 for keys that deliver none.
int keyAscii(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    // Other keys give the first character they type, when it is printable and below 0x8000 so it
    // fits the 16-bit argument; control characters give 0.
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    const int c = t.at(0).unicode();
    return c >= 32 && c < 0x8000 ? c : 0;
}
}  // namespace

TextBox::TextBox(Form& form, const ControlDef& def, QWidget* parent) : Control(form, def), multi_(def.multiLine) {
    QWidget* w;
    if (multi_) {
        plain_ = new QPlainTextEdit(parent);
        plain_->setPlainText(toDisplay(def.captionText));
        plain_->setTabChangesFocus(true);
        if (def.alignment == Align::Center) {
            QTextOption o = plain_->document()->defaultTextOption();
            o.setAlignment(Qt::AlignHCenter);
            plain_->document()->setDefaultTextOption(o);
        }
        connect(plain_, &QPlainTextEdit::textChanged, this, &TextBox::onEdited);
        // A plain-text editor's mouse events arrive at its viewport, so the viewport gets the
        // filter too.
        plain_->viewport()->installEventFilter(this);
        w = plain_;
    } else {
        line_ = new QLineEdit(toDisplay(def.captionText), parent);
        line_->setAlignment(def.alignment == Align::Center  ? Qt::AlignHCenter
                            : def.alignment == Align::Right ? Qt::AlignRight
                                                            : Qt::AlignLeft);
        line_->setFrame(true);
        line_->setMaxLength(std::numeric_limits<int>::max());  // no length limit
        connect(line_, &QLineEdit::textChanged, this, &TextBox::onEdited);
        w = line_;
    }
    w->installEventFilter(this);
    // Taking the start text as last_ keeps the initial fill from raising Change.
    last_ = text();
    setForeground(w, def.foreColor.value_or(sys::WindowText));
    setBackground(w, def.backColor.value_or(sys::WindowBackground), true);
    setWidget(w);
}

QString TextBox::text() const { return multi_ ? fromDisplay(plain_->toPlainText()) : line_->text(); }

void TextBox::setText(const QString& t) {
    if (multi_) {
        // Equal text is skipped: "a\rb" against a box showing "a\r\nb" normalizes the same, so the
        // caret stays put and no edit signal follows.
        if (fromDisplay(toDisplay(t)) == text()) return;
        plain_->setPlainText(toDisplay(t));
    } else {
        line_->setText(toDisplay(t));
    }
}

int TextBox::selStart() const { return multi_ ? plain_->textCursor().position() : line_->cursorPosition(); }

void TextBox::setSelStart(int pos) {
    if (multi_) {
        QTextCursor c = plain_->textCursor();
        c.setPosition(std::clamp(pos, 0, static_cast<int>(plain_->toPlainText().size())));
        plain_->setTextCursor(c);
    } else {
        line_->setCursorPosition(pos);
    }
}

void TextBox::onEdited() {
    const QString now = text();
    // Change is raised only when the text differs from the last one seen, so a signal that leaves
    // the text as it was raises nothing.
    if (now == last_) return;
    last_ = now;
    raise(QStringLiteral("Change"));
}

bool TextBox::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        // KeyDown goes out for every press, with key code and shift state as 16-bit values, before
        // the character is looked at.
        std::vector<Variant> down{Variant(static_cast<int16_t>(windowsKeyCode(ke->key()))),
                                  Variant(static_cast<int16_t>(shiftState(ke->modifiers())))};
        raise(QStringLiteral("KeyDown"), down);
        const int ascii = keyAscii(ke);
        // Keys without a character, such as arrows, get only KeyDown and then go on to the editor.
        if (ascii == 0) return false;
        if (!multi_ && ascii == 13) {
            std::vector<Variant> args{Variant(static_cast<int16_t>(ascii))};
            raise(QStringLiteral("KeyPress"), args);
            return true;  // a single-line box has no use for Enter
        }
        const QString before = text();
        std::vector<Variant> args{Variant(static_cast<int16_t>(ascii))};
        // When raise returns false the key reaches the editor untouched; otherwise args[0] holds
        // what the handler left, a new character or 0 to drop the key.
        if (!raise(QStringLiteral("KeyPress"), args)) return false;
        const int after = args.empty() ? ascii : args[0].toInteger();
        if (after == 0) return true;
        // When the handler rewrote the text, the key's own edit would land in a
        // text it never saw: put the caret at the end and drop the key.
        if (text() != before) {
            setSelStart(static_cast<int>(toDisplay(text()).size()));
            return true;
        }
        if (after != ascii) {
            // A replaced character is typed here instead of the key, and a replacement of 13
            // becomes a line break.
            const QString ch = after == 13 ? QStringLiteral("\n") : QString(QChar(after));
            if (multi_) plain_->insertPlainText(ch);
            else line_->insert(ch);
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases are skipped so that one held key gives one KeyUp.
        if (ke->isAutoRepeat()) return false;
        std::vector<Variant> up{Variant(static_cast<int16_t>(windowsKeyCode(ke->key()))),
                                Variant(static_cast<int16_t>(shiftState(ke->modifiers())))};
        raise(QStringLiteral("KeyUp"), up);
        return false;
    }
    case QEvent::MouseButtonDblClick:
        // A left double-click is reported to clicks_, whose released() then decides whether a left
        // release raises Click.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) clicks_.doubleClicked();
        return false;
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && clicks_.released()) raise(QStringLiteral("Click"));
        return false;
    }
    default: return false;
    }
}

}  // namespace kvs
