#pragma once
// Font names used in design data, mapped to installed families.

#include <QFont>
#include <QString>

namespace kvs {

struct FontDef {
    QString name;  // empty: inherit the container's font
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool isSet() const { return !name.isEmpty(); }
};

// The installed family that stands for a design font name.
QString mappedFontFamily(const QString& designName);
// A QFont for the design font; the size is kept in points at 96 logical dpi.
QFont toQFont(const FontDef& def);
// The form default: "MS Sans Serif" 8.25.
FontDef defaultFont();

}  // namespace kvs
