#pragma once
// The frame a window manager puts around a top-level window. Before the window
// first shows, the window system has not framed it yet; its frame is then the
// one a window of its kind gets.

#include <QMargins>

class QWidget;

namespace kvs {

// The frame's widths around `window`'s client area; none for a child widget.
QMargins frameMargins(const QWidget* window);

}  // namespace kvs
