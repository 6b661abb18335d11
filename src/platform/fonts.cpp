#include "platform/fonts.h"

#include <QHash>
#include <cmath>

namespace kvs {

namespace {
struct Mapping {
    const char* design;
    const char* family;
};
// One table for every design font name; Liberation families are metric-compatible
// with the Windows core fonts.
constexpr Mapping kFontTable[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Small Fonts", "Liberation Sans"},
    {"System", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Wingdings", "Liberation Sans"},
};
}  // namespace

QString mappedFontFamily(const QString& designName) {
    for (const auto& m : kFontTable)
        if (designName.compare(QLatin1String(m.design), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(m.family);
    return QStringLiteral("Liberation Sans");
}

QFont toQFont(const FontDef& def) {
    const FontDef d = def.isSet() ? def : defaultFont();
    QFont f(mappedFontFamily(d.name));
    // Point sizes are Windows points at 96 dpi; pixel sizes keep them crisp at any scale.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(d.points * 96.0 / 72.0))));
    f.setBold(d.bold);
    f.setItalic(d.italic);
    f.setUnderline(d.underline);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

FontDef defaultFont() { return FontDef{QStringLiteral("MS Sans Serif"), 8.25, false, false, false}; }

}  // namespace kvs
