#pragma once

#include <QProxyStyle>

namespace kvs {

// The programs' one look: Fusion, with disabled texts drawn etched (grey over a
// light copy one pixel down and right), so they stay readable on grey panels.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle();

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void polish(QPalette& pal) override;
    using QProxyStyle::polish;

    static const QColor& disabledText();  // the grey of disabled texts
};

}  // namespace kvs
