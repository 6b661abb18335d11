#pragma once
// The slider's pictures, drawn by code: the back pictures a face is cut from
// (brushed steel, wood, slate) and the thumbs (a raised block, a mixing-desk
// fader cap, a round chrome knob, a cut gem, a pointer). Thumbs are cached per
// look, size and device pixel ratio.

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace instruments {

enum class BackPicture { None, Steel, Wood, Slate };
enum class ThumbPicture { None, Block, Fader, Knob, Gem, Pointer };

// Fills `shape` with the picture (None: `face`), with a bevelled edge.
void paintBackPicture(QPainter& p, const QPainterPath& shape, BackPicture picture, const QColor& face);

// Draws the thumb into `r` through the shared picture cache. `vertical`: the
// slider's track runs up and down (the thumb lies across it); `pointsBefore`:
// a pointer points to the left (or up) instead of the right (or down).
void drawThumbPicture(QPainter& p, const QRectF& r, ThumbPicture picture, bool vertical, bool pointsBefore,
                      const QColor& color);
// The same, painted directly.
void paintThumbPicture(QPainter& p, const QRectF& r, ThumbPicture picture, bool vertical, bool pointsBefore,
                       const QColor& color);

}  // namespace instruments
