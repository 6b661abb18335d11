/*
 * Resolves a sound name to a file and plays it through one cached QSoundEffect per path, unless a
 * replacement output set by setSoundOutput takes the name instead.
 */
#include "platform/sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <map>
#include <memory>

namespace kvs {

namespace {

// A function-local static, so the hook exists before its first caller, and an empty function means
// real output.
std::function<void(const QString&)>& output() {
    static std::function<void(const QString&)> o;
    return o;
}

// One effect per file, loaded on first use and kept: a second flip replays at once.
QSoundEffect* effectFor(const QString& path) {
    static std::map<QString, std::unique_ptr<QSoundEffect>> effects;
    auto& e = effects[path];
    if (!e) {
        e = std::make_unique<QSoundEffect>();
        e->setSource(QUrl::fromLocalFile(path));
        e->setVolume(0.8f);
    }
    return e.get();
}

}  // namespace

QString soundPath(const QString& fileName) {
    // Only the file-name part is looked for beside the program: "sounds/click.wav" is first tried
    // as click.wav in the program's folder.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QFileInfo(fileName).fileName());
    if (QFileInfo(beside).isFile()) return beside;
    return QFileInfo(fileName).isFile() ? QFileInfo(fileName).absoluteFilePath() : QString();
}

void playSound(const QString& fileName) {
    if (output()) {
        output()(fileName);
        return;
    }
    const QString path = soundPath(fileName);
    if (path.isEmpty()) return;
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    QSoundEffect* e = effectFor(path);
    // Stopping first makes a repeated flip start the sound again from its beginning.
    e->stop();
    e->play();
}

void setSoundOutput(std::function<void(const QString&)> o) { output() = std::move(o); }

}  // namespace kvs
