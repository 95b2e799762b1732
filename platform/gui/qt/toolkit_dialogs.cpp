/*
 * Goes through the application's top-level widgets and moves the visible dialogs that are not
 * windows of the layer's own to where the work areas, read once before the loop, have room for
 * them.
 */
#include "platform/gui/qt/toolkit_dialogs.h"

#include "platform/gui/forms/screen.h"
#include "platform/gui/qt/qt_bridge.h"
#include "platform/gui/qt/window_widget.h"
#include "platform/gui/qt/x_properties.h"

#include <QApplication>
#include <QWidget>

void FitToolkitDialogsOnWorkAreas()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const std::vector<TRect> workAreas = Screen->WorkAreas();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowType() != Qt::Dialog || !window->isVisible() ||
            dynamic_cast<TWindowWidget*>(window))
            continue;
        // Not framed yet, it is placed as it shows, by the toolkit over its parent.
        const std::optional<TFrameExtents> frame = FrameAroundWindow(*window);
        if (!frame)
            continue;
        // The toolkit's geometry leaves the frame out, so the frame's extents go to the fitting
        // separately.
        const TRect bounds = FromQRect(window->geometry());
        const TRect fitted = FitOnWorkAreas(bounds, workAreas, *frame);
        if (fitted != bounds)
            window->setGeometry(ToQRect(fitted));
    }
}
