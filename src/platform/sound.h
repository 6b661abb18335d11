#pragma once
// Short sounds that controls play (switch clicks): a file beside the program,
// played without blocking the GUI. A missing file or a machine without an
// audio device stays silent.

#include <QString>
#include <functional>

namespace kvs {

// Plays `fileName` (a name beside the program, or a path); returns at once.
void playSound(const QString& fileName);
// Where a sound name is looked for: beside the program, then as given.
QString soundPath(const QString& fileName);

// Replaces the audio output (tests record what is asked for); empty: real output.
void setSoundOutput(std::function<void(const QString& fileName)> output);

}  // namespace kvs
