/*
 * Wraps Fusion so that every disabled text role in a polished palette uses one grey, and draws
 * each disabled item text in two passes of the base style with the palette colour swapped between
 * them.
 */
#include "platform/program_style.h"

#include <QPainter>
#include <QStyleFactory>

namespace kvs {

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

const QColor& ProgramStyle::disabledText() {
    static const QColor grey(0x80, 0x80, 0x80);
    return grey;
}

void ProgramStyle::polish(QPalette& pal) {
    QProxyStyle::polish(pal);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, disabledText());
}

void ProgramStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                                const QString& text, QPalette::ColorRole textRole) const {
    // Enabled texts and empty texts go straight to the base style.
    if (enabled || text.isEmpty()) {
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        return;
    }
    QPalette etched = pal;
    const QPalette::ColorRole role = textRole == QPalette::NoRole ? QPalette::WindowText : textRole;
    etched.setColor(QPalette::Disabled, role, Qt::white);
    // The white copy goes first, shifted by (1, 1), so the grey pass at the true position lands on
    // top of it.
    QProxyStyle::drawItemText(painter, rect.translated(1, 1), flags, etched, false, text, textRole);
    etched.setColor(QPalette::Disabled, role, disabledText());
    QProxyStyle::drawItemText(painter, rect, flags, etched, false, text, textRole);
}

}  // namespace kvs
