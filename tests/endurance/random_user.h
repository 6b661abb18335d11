#pragma once
// A seeded random user: picks what to touch in the visible windows (controls
// more often than empty space) and plays clicks, double-clicks, drags, wheel
// turns, keys and typed text with Qt's test events, letting virtual time pass
// between them. Program-specific moves (strip links) come from the caller.

#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

class QWidget;
class QWindow;

namespace endurance {

class Rng {
public:
    explicit Rng(uint64_t seed) : gen_(seed) {}
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(gen_() % static_cast<uint64_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    double fraction() { return static_cast<double>(gen_() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return fraction() < p; }
    uint64_t next() { return gen_(); }
    template <class T> const T& pick(const std::vector<T>& v) { return v[static_cast<size_t>(below(static_cast<int>(v.size())))]; }

private:
    std::mt19937_64 gen_;
};

// The windows the user can reach now: the open popup or modal dialog if there is
// one, else every visible top-level window.
std::vector<QWidget*> reachableWindows();
// A short description of a widget for the event log ("QPushButton Command1 in Order2").
QString describe(const QWidget* w);

class RandomUser {
public:
    explicit RandomUser(Rng& rng);

    // One user move (anything but the program's own moves).
    void act();
    // Virtual time the user lets pass before the next move.
    int64_t pause();

    // Moves played on a widget; `w` must be visible in a window.
    void click(QWidget* w, QPoint at, int button, int modifiers);
    void doubleClick(QWidget* w, QPoint at);
    void drag(QWidget* w, QPoint from);
    void typeText(QWidget* w);
    // Clicks the middle of `w` (a link, a button).
    void clickCentre(QWidget* w);

    // Called between the steps of a drag and while typing, so time runs meanwhile.
    std::function<void(int64_t)> letTimePass;

private:
    QWidget* pickTarget(bool controlsOnly);
    QPoint pickPoint(QWidget* w);
    void hover(QWidget* w);
    void wheel(QWidget* w);
    void keys();
    void resizeWindow();
    QString randomText();
    Rng& rng_;
};

}  // namespace endurance
