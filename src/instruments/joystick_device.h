#pragma once
// A game controller read through the Linux joystick interface (struct js_event
// records from /dev/input/jsN), without blocking the GUI thread.

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <set>

class QSocketNotifier;

namespace instruments {

class JoystickDevice : public QObject {
    Q_OBJECT
public:
    explicit JoystickDevice(QObject* parent = nullptr);
    ~JoystickDevice() override;

    // Opens the first of the paths that opens; false when none does.
    bool openFirst(const QStringList& paths);
    bool open(const QString& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    QString path() const { return path_; }

    // Where instruments look for a device: /dev/input/js0 to js3 unless changed (tests).
    static QStringList searchPaths();
    static void setSearchPaths(const QStringList& paths);
    static void resetSearchPaths();

signals:
    // Raw value -32767..32767 of axis `number`; `initial` for the state sent on opening.
    void axisMoved(int number, int value, bool initial);
    void buttonChanged(int number, bool pressed, bool initial);
    // The device went away; the reader is closed. Buttons still held get their
    // release (buttonChanged with pressed false) first.
    void disconnected();

private:
    void readEvents();
    int fd_ = -1;
    QString path_;
    QSocketNotifier* notifier_ = nullptr;
    QByteArray pending_;     // a record cut by the last read
    std::set<int> held_;     // buttons down, released when the device goes away
};

}  // namespace instruments
