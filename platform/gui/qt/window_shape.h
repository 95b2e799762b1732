#pragma once

// A window shaped by a region: only the pixels of its shape show, and only they take the pointer. The toolkit
// cuts a child window to its shape, and the X server a top-level one. A Wayland compositor (and a platform
// without a window server) takes a top-level window's shape only for where its input goes, and shows the
// whole of what the window paints: there the window paints its shape itself, its surface with an alpha
// channel and the pixels outside the shape left transparent. For the layer's own sources.

#include "platform/gui/graphics/region.h"

#include <QRegion>

#include <optional>

class QPainter;
class QWidget;
class TWindowWidget;

// Gives the window its shape (in window coordinates), or takes it away (null). A top-level window that paints
// its shape turns translucent for good, and paints again at each change of its shape.
void ShapeWindow(TWindowWidget& window, const TRegion* shape);

// Whether the widget paints its shape itself: a translucent top-level window.
bool PaintsItsShape(const QWidget& window);

// Where the window shows, in its own coordinates: all of it, or the shape of one that paints its shape.
QRegion ShownPart(const QWidget& window, const std::optional<TRegion>& shape);

// Fills the window with the background the toolkit paints under an opaque window and leaves to a translucent
// one (as far as the painter's clip lets it).
void PaintWindowBackground(QPainter& painter, const QWidget& window);
