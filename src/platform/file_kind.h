#pragma once
// What kind of thing a path names, for refusing names that are not plain files.

#include <QString>

namespace kvs {

// Empty when `path` is a regular file (after links) or does not exist; otherwise
// a sentence saying what it is instead ("... is a folder, not a file.").
QString notARegularFile(const QString& path);

// The system's own words for the last failed call (errno), e.g. "No space left on device".
QString systemErrorText(int errorNumber);

}  // namespace kvs
