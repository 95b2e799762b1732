#include "platform/gui/qt/window_shape.h"

#include "platform/gui/qt/window_widget.h"
#include "platform/gui/qt/x_properties.h"

#include <QPainter>

void ShapeWindow(TWindowWidget& window, const TRegion* shape)
{
    // The X server's shape is cheap and cuts the window whatever it paints: it stays the X server's.
    if (shape && window.isWindow() && !OnXServer())
        window.MakeTranslucent();
    // The shape takes the input everywhere.
    if (shape)
        window.setMask(shape->Q());
    else
        window.clearMask();
    // What leaves the shape shows no longer once it is painted again, transparent.
    if (PaintsItsShape(window))
        window.update();
}

bool PaintsItsShape(const QWidget& window)
{
    return window.isWindow() && window.testAttribute(Qt::WA_TranslucentBackground);
}

QRegion ShownPart(const QWidget& window, const std::optional<TRegion>& shape)
{
    const QRegion whole(window.rect());
    return shape && PaintsItsShape(window) ? shape->Q() & whole : whole;
}

void PaintWindowBackground(QPainter& painter, const QWidget& window)
{
    painter.fillRect(window.rect(), window.palette().brush(window.backgroundRole()));
}
