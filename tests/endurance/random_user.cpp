/*
 * Plays a random user against the Qt widgets of whichever windows are reachable. act draws one
 * number from 0 to 99 that chooses the kind of move. Targets come from pickTarget, which weights
 * widgets by kind, and points come from pickPoint, which favours edges and centres. Mouse events
 * are sent to the window handle through mouse(), so Qt's own routing, grabs and double-click
 * detection apply, while keys, wheel turns and text go to the focus window, the widget or its
 * input method. Any event may delete widgets or windows, so the moves hold QPointers and check
 * them before each further event, and every move is noted in EventLog before it is sent.
 */
#include "random_user.h"

#include "event_log.h"
#include "platform/instrument.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

namespace endurance {

namespace {

QByteArray text(const QString& s) { return s.toUtf8(); }

bool isTextInput(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

// Instruments and buttons weigh 6; sliders, text inputs, combo boxes, tab bars and menu bars weigh
// 4; labels weigh 2; anything else weighs 1. pickTarget drops the weight-1 widgets when it wants
// controls only.
int weightOf(const QWidget* w) {
    if (qobject_cast<const kvs::Instrument*>(w) || qobject_cast<const QAbstractButton*>(w)) return 6;
    if (qobject_cast<const QAbstractSlider*>(w) || isTextInput(w) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w))
        return 4;
    if (qobject_cast<const QLabel*>(w)) return 2;
    return 1;
}

// Every visible widget of the reachable windows, the windows included.
std::vector<QWidget*> visibleWidgets(const std::vector<QWidget*>& windows) {
    std::vector<QWidget*> out;
    for (QWidget* top : windows) {
        out.push_back(top);
        for (QWidget* w : top->findChildren<QWidget*>()) {
            // Child windows are skipped because reachableWindows lists them on their own. Widgets
            // hidden within their window or of zero size are skipped because no point can land on
            // them.
            if (w->isWindow() || !w->isVisibleTo(top) || w->width() <= 0 || w->height() <= 0) continue;
            out.push_back(w);
        }
    }
    return out;
}

// Mouse events go to the window, as a real pointer's do: Qt routes them to the
// widget under the point, grabs for drags and makes double-clicks.
bool mouse(QTest::MouseAction action, QWidget* w, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint at) {
    if (!w) return false;
    QWidget* top = w->window();
    QWindow* win = top ? top->windowHandle() : nullptr;
    if (!win) return false;
    // Child coordinates become window coordinates, since the event is sent to the window.
    QPoint p = w->mapTo(top, at);
    // A click at the top-left corner is therefore sent one pixel lower.
    if (p.isNull()) p = QPoint(0, 1);  // a null point would mean the window's centre
    QTest::mouseEvent(action, win, button, mods, p);
    return true;
}

Qt::MouseButton buttonOf(int code) {
    // Codes 1 and 2 are right and middle; any other value, 0 included, is left, as in buttonName.
    switch (code) {
    case 1: return Qt::RightButton;
    case 2: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

Qt::KeyboardModifiers modifiersOf(int bits) {
    // Bits 1, 2 and 4 are Shift, Control and Alt, so the values 1 to 7 give every non-empty
    // combination.
    Qt::KeyboardModifiers m;
    if (bits & 1) m |= Qt::ShiftModifier;
    if (bits & 2) m |= Qt::ControlModifier;
    if (bits & 4) m |= Qt::AltModifier;
    return m;
}

const char* buttonName(int code) { return code == 1 ? "right" : code == 2 ? "middle" : "left"; }

}  // namespace

std::vector<QWidget*> reachableWindows() {
    // A popup or a modal dialog takes all input, so it is the only window offered.
    if (QWidget* popup = QApplication::activePopupWidget()) return {popup};
    if (QWidget* modal = QApplication::activeModalWidget()) return {modal};
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowHandle() && !w->isMinimized() && w->width() > 0) out.push_back(w);
    // The order depends on names and titles rather than on the order Qt lists the windows in, so
    // the same random draws pick the same windows.
    std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) {
        return a->objectName() + a->windowTitle() < b->objectName() + b->windowTitle();
    });
    return out;
}

QString describe(const QWidget* w) {
    if (!w) return QStringLiteral("(gone)");
    QString s = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) s += QLatin1Char(' ') + w->objectName();
    const QWidget* top = w->window();
    // The window title is cut to 40 characters to keep log lines short.
    if (top && top != w) s += QStringLiteral(" in \"%1\"").arg(top->windowTitle().left(40));
    return s;
}

RandomUser::RandomUser(Rng& rng) : rng_(rng) {}

// Weighted draw: the weights are summed, r is drawn below the total, and the widgets are walked
// while their weights are subtracted until r falls inside one. With weights 6, 4 and 2 (total 12)
// and r = 7, the first is passed (r becomes 1) and the second is picked.
QWidget* RandomUser::pickTarget(bool controlsOnly) {
    const std::vector<QWidget*> windows = reachableWindows();
    if (windows.empty()) return nullptr;
    const std::vector<QWidget*> all = visibleWidgets(windows);
    int total = 0;
    for (QWidget* w : all) total += controlsOnly && weightOf(w) < 2 ? 0 : weightOf(w);
    // When nothing has weight, the first window itself is the target.
    if (total == 0) return windows.front();
    int r = rng_.below(total);
    for (QWidget* w : all) {
        const int wt = controlsOnly && weightOf(w) < 2 ? 0 : weightOf(w);
        if (r < wt) return w;
        r -= wt;
    }
    return windows.front();
}

QPoint RandomUser::pickPoint(QWidget* w) {
    const int W = w->width(), H = w->height();
    // One draw in eight picks an edge or corner, one picks the centre, and the other six pick a
    // uniform point.
    switch (rng_.below(8)) {
    case 0:  // an edge or a corner, sometimes a pixel beyond
        // -1 and W (or H) lie one pixel outside the widget, and W-1 is the last pixel inside.
        // below returns 0 for a width of 0 or 1.
        return QPoint(rng_.pick(std::vector<int>{-1, 0, W - 1, W, rng_.below(W)}),
                      rng_.pick(std::vector<int>{-1, 0, H - 1, H, rng_.below(H)}));
    case 1: return QPoint(W / 2, H / 2);
    default: return QPoint(rng_.below(W), rng_.below(H));
    }
}

int64_t RandomUser::pause() {
    // 55% of pauses are under 50 ms, 30% are 50 to 500 ms, 13% are 0.5 to 3 s and 2% are 3 to 60
    // s.
    const int r = rng_.below(100);
    if (r < 55) return rng_.below(50);
    if (r < 85) return rng_.between(50, 500);
    if (r < 98) return rng_.between(500, 3000);
    return rng_.between(3000, 60000);
}

void RandomUser::click(QWidget* w, QPoint at, int button, int modifiers) {
    EventLog::instance().note("click %s at %d,%d on %s%s", buttonName(button), at.x(), at.y(), text(describe(w)).constData(),
                              modifiers ? " with modifiers" : "");
    mouse(QTest::MouseClick, w, buttonOf(button), modifiersOf(modifiers), at);
}

void RandomUser::clickCentre(QWidget* w) { click(w, QPoint(w->width() / 2, w->height() / 2), 0, 0); }

void RandomUser::doubleClick(QWidget* w, QPoint at) {
    EventLog::instance().note("double-click at %d,%d on %s", at.x(), at.y(), text(describe(w)).constData());
    mouse(QTest::MouseDClick, w, Qt::LeftButton, {}, at);
}

void RandomUser::drag(QWidget* w, QPoint from) {
    // Left-button drags 85% of the time; otherwise any of the three buttons.
    const int button = rng_.chance(0.85) ? 0 : rng_.below(3);
    const int steps = rng_.between(1, 30);
    EventLog::instance().note("drag %s from %d,%d on %s, %d moves", buttonName(button), from.x(), from.y(),
                              text(describe(w)).constData(), steps);
    // The press may close the window (a menu, a page): nothing of it is read afterwards.
    QWidget* top = w->window();
    QPointer<QWidget> window(top);
    const QPoint start = w->mapTo(top, from);
    // The goal may lie up to 20 pixels outside the window on any side, so drags run past its
    // edges.
    const QPoint goal(rng_.between(-20, top->width() + 20), rng_.between(-20, top->height() + 20));
    // The press is sent first; without a window handle the drag ends here.
    if (!mouse(QTest::MousePress, w, buttonOf(button), {}, from)) return;
    QPoint p = start;
    for (int i = 1; i <= steps && window; ++i) {
        // Step i lies i/steps of the way to the goal, plus up to 6 pixels of jitter. With start
        // (0,0), goal (100,0) and 4 steps, step 2 lands near (50,0).
        p = start + (goal - start) * i / steps + QPoint(rng_.between(-6, 6), rng_.between(-6, 6));
        if (QWindow* win = window->windowHandle()) QTest::mouseEvent(QTest::MouseMove, win, Qt::NoButton, {}, p);
        // letTimePass is optional; when it is unset, no time passes between the moves.
        if (rng_.chance(0.3) && letTimePass) letTimePass(rng_.below(120));
    }
    EventLog::instance().note("  release at %d,%d", p.x(), p.y());
    // The release is sent at the last point moved to, and only while the window still exists.
    if (window && window->windowHandle())
        QTest::mouseEvent(QTest::MouseRelease, window->windowHandle(), buttonOf(button), {}, p);
    else
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
}

void RandomUser::hover(QWidget* w) {
    const int steps = rng_.between(1, 12);
    EventLog::instance().note("hover over %s, %d moves", text(describe(w)).constData(), steps);
    QPointer<QWidget> target(w);
    // Each step goes to a fresh point, and the hover stops once the target is gone.
    for (int i = 0; i < steps && target; ++i) mouse(QTest::MouseMove, target, Qt::NoButton, {}, pickPoint(target));
}

void RandomUser::wheel(QWidget* w) {
    const QPoint at = pickPoint(w);
    // The angle delta is 120 per notch, so the extreme entry of 120 sends 14400 at once.
    const int notches = rng_.pick(std::vector<int>{-10, -3, -1, 1, 1, 3, 10, 120});
    EventLog::instance().note("wheel %d at %d,%d on %s", notches, at.x(), at.y(), text(describe(w)).constData());
    QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                  modifiersOf(rng_.chance(0.2) ? rng_.below(8) : 0), Qt::NoScrollPhase, false);
    // The event is marked spontaneous, so widgets handle it as one coming from the window system.
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::sendEvent(w, &e);
}

void RandomUser::keys() {
    static const std::vector<Qt::Key> kKeys = {
        Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
        Qt::Key_End, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space,
        Qt::Key_F1, Qt::Key_F4, Qt::Key_F10, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Insert, Qt::Key_A,
        Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_0, Qt::Key_5, Qt::Key_9, Qt::Key_Minus, Qt::Key_Plus};
    // Keys go to the focus window if there is one, else to the first reachable window.
    QWindow* win = QGuiApplication::focusWindow();
    if (!win) {
        const std::vector<QWidget*> windows = reachableWindows();
        if (windows.empty()) return;
        win = windows.front()->windowHandle();
    }
    const int n = rng_.between(1, 8);
    for (int i = 0; i < n && win; ++i) {
        const Qt::Key key = rng_.pick(kKeys);
        const int mods = rng_.chance(0.25) ? rng_.between(1, 7) : 0;
        QString t;
        // With Control or Alt (bits 2 and 4) no text is attached, as for shortcuts; keys with
        // Shift alone still carry their text.
        if (!(mods & 6)) {
            // Qt's key codes for printable ASCII equal the upper-case character, so lowering them
            // gives the text: Key_A types "a" and Key_Minus types "-".
            if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) t = QChar(static_cast<ushort>(key)).toLower();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) t = QStringLiteral("\r");
            if (key == Qt::Key_Tab) t = QStringLiteral("\t");
            if (key == Qt::Key_Escape) t = QString(QChar(27));
        }
        EventLog::instance().note("key %s%s to %s", text(QKeySequence(key).toString()).constData(),
                                  mods ? " with modifiers" : "", text(describe(QApplication::focusWidget())).constData());
        // The release is sent only if the press left the window alive, and win becomes null once
        // it is gone, which ends the loop.
        QPointer<QWindow> alive(win);
        QTest::sendKeyEvent(QTest::Press, win, key, t, modifiersOf(mods));
        if (alive) QTest::sendKeyEvent(QTest::Release, win, key, t, modifiersOf(mods));
        win = alive;
    }
}

QString RandomUser::randomText() {
    static const QStringList kWords = {
        QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("32767"), QStringLiteral("32768"),
        QStringLiteral("-32769"), QStringLiteral("2147483648"), QStringLiteral("1e308"), QStringLiteral("1E+400"),
        QStringLiteral("-0"), QStringLiteral("0.5"), QStringLiteral("1,5"), QStringLiteral("&H7FFF"),
        QStringLiteral("NaN"), QStringLiteral("inf"), QStringLiteral("$12.00"), QStringLiteral("12/31/1999"),
        QStringLiteral("Mueller"), QStringLiteral("M\u00fcller"), QStringLiteral("\u65e5\u672c\u8a9e"),
        QStringLiteral("\u05e9\u05dc\u05d5\u05dd"), QStringLiteral("e\u0301"), QStringLiteral("\U0001F600"),
        QStringLiteral("%s%n%d"), QStringLiteral("\"quoted\""), QStringLiteral("c:\\KVSOrder.txt"),
        QStringLiteral("../../etc/passwd"), QStringLiteral("a;b|c&d"), QStringLiteral(" "), QStringLiteral("*")};
    // One draw in eight gives an empty text, one control characters, one a long text and one
    // arbitrary code points; the other four join words from the list.
    switch (rng_.below(8)) {
    case 0: return {};
    case 1: {  // control characters
        QString s;
        for (int i = rng_.between(1, 12); i > 0; --i) s += QChar(static_cast<ushort>(rng_.below(32)));
        return s;
    }
    case 2: {  // long: plain text up to 5000 characters, mixed scripts up to 1000 (Qt's line edits
              // take time that grows with the square of a pasted text's length)
        QString s;
        const int n = rng_.pick(std::vector<int>{255, 256, 1000, 2000, 5000});
        const bool mixed = n <= 1000 && rng_.chance(0.5);
        s.reserve(n);
        for (int i = 0; i < n; ++i)
            s += QChar(static_cast<ushort>(mixed && rng_.chance(0.1) ? rng_.between(160, 0x2FFF) : rng_.between(32, 126)));
        return s;
    }
    case 3: {  // arbitrary code points, lone surrogates included
        QString s;
        // Code points start at 1, so no NUL character is produced.
        for (int i = rng_.between(1, 20); i > 0; --i) s += QChar(static_cast<ushort>(rng_.between(1, 0xFFFF)));
        return s;
    }
    default: {
        QString s;
        // One to four words are joined with nothing between them: "-1" and "NaN" give "-1NaN".
        for (int i = rng_.between(1, 4); i > 0; --i) s += kWords.at(rng_.below(kWords.size()));
        return s;
    }
    }
}

void RandomUser::typeText(QWidget* w) {
    QPointer<QWidget> target(w);
    // The click gives focus and may also close or hide the target, which is checked next.
    clickCentre(w);
    if (!target || !target->isVisible()) return;
    // Text goes to the focused widget, which may not be w itself, for example a spin box's inner
    // line edit.
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return;
    QPointer<QWidget> into(focus);
    if (rng_.chance(0.4)) {  // clear first
        // Ctrl+A selects all and Delete removes the selection; the Delete is skipped if Ctrl+A
        // removed the widget.
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        if (into) QTest::keyClick(into, Qt::Key_Delete);
    }
    // Spin boxes validate a pasted text in time that grows steeply with its length: short texts only.
    const bool spin = qobject_cast<QAbstractSpinBox*>(into) || (into->parentWidget() && qobject_cast<QAbstractSpinBox*>(into->parentWidget()));
    const QString t = spin ? randomText().left(100) : randomText();
    // Texts over 64 characters are never typed key by key, only committed through the input method
    // or pasted; shorter texts may go any of the three ways.
    const int how = t.size() > 64 ? rng_.below(2) + 1 : rng_.below(3);
    EventLog::instance().note("type %lld chars (%s) into %s: \"%s\"", static_cast<long long>(t.size()),
                              how == 0 ? "keys" : how == 1 ? "input method" : "paste", text(describe(into)).constData(),
                              text(t.left(40)).constData());
    if (!into) return;
    if (how == 0) {
        const QWindow* win = into->window()->windowHandle();
        for (qsizetype i = 0; i < t.size() && into && win; ++i) {
            const QChar c = t.at(i);
            // ASCII letters and digits get their key code, upper case as Qt's key codes are; every
            // other character is sent as Key_unknown carrying its text.
            const Qt::Key key = c.isLetterOrNumber() && c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, into->window()->windowHandle(), key, QString(c), Qt::NoModifier);
            if (rng_.chance(0.05) && letTimePass) letTimePass(rng_.below(200));
        }
    } else if (how == 1) {
        // The input method commit inserts the whole text at once, as a finished composition.
        QInputMethodEvent e(QString(), {});
        e.setCommitString(t);
        QApplication::sendEvent(into, &e);
    } else {
        // The paste goes through the system clipboard and Ctrl+V.
        QGuiApplication::clipboard()->setText(t);
        QTest::keyClick(into, Qt::Key_V, Qt::ControlModifier);
    }
}

void RandomUser::resizeWindow() {
    const std::vector<QWidget*> windows = reachableWindows();
    if (windows.empty()) return;
    QWidget* w = rng_.pick(windows);
    // The new size is 40 to 1600 pixels wide and 40 to 1200 high.
    const QSize s(rng_.between(40, 1600), rng_.between(40, 1200));
    EventLog::instance().note("resize %s to %dx%d", text(describe(w)).constData(), s.width(), s.height());
    w->resize(s);
}

void RandomUser::act() {
    // Out of 100: 2 resize, 12 key bursts, 10 typing, 6 hover, 7 wheel, 15 double-click, 16 drag
    // and 32 click. A typing draw with no enabled text input falls through and becomes a hover.
    const int r = rng_.below(100);
    if (r < 2) return resizeWindow();
    if (r < 14) return keys();
    if (r < 24) {
        // A text box, a spin box: click into one and type.
        std::vector<QWidget*> inputs;
        for (QWidget* w : visibleWidgets(reachableWindows()))
            if (isTextInput(w) && w->isEnabled()) inputs.push_back(w);
        if (!inputs.empty()) return typeText(rng_.pick(inputs));
    }
    // Three moves in four aim only at widgets of weight 2 or more.
    QWidget* w = pickTarget(rng_.chance(0.75));
    if (!w) return;
    if (r < 30) return hover(w);
    if (r < 37) return wheel(w);
    if (r < 52) return doubleClick(w, pickPoint(w));
    if (r < 68) return drag(w, pickPoint(w));
    // 80% left, 15% right (0.2 × 0.75) and 5% middle.
    const int button = rng_.chance(0.8) ? 0 : rng_.chance(0.75) ? 1 : 2;
    // 15% of clicks carry a modifier combination.
    click(w, pickPoint(w), button, rng_.chance(0.15) ? rng_.between(1, 7) : 0);
}

}  // namespace endurance
