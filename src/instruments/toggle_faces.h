#pragma once
// The bitmap faces of the toggle switch, drawn by code at their pixel size:
// rocker, bat lever, slide and push-button switches, upright or sideways (the
// longer side of the bitmap gives the direction).

#include <QColor>
#include <QSizeF>

class QPainter;

namespace instruments {

enum class SwitchPicture { Rocker, Lever, Slide, PushButton };

// Draws the face for one state in (0, 0, size); `accent` colours the rocker's
// mark, the slide's knob and the button's cap.
void drawSwitchPicture(QPainter& p, QSizeF size, SwitchPicture kind, bool on, const QColor& accent);

}  // namespace instruments
