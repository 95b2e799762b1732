#include "platform/gui/qt/window_flags.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

bool OnWaylandDesktop()
{
    // "wayland", or "wayland-egl" where the program asked for that.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void ChangeWindowFlags(QWidget& widget, Qt::WindowFlags flags)
{
    const Qt::WindowFlags current = widget.windowFlags();
    if (flags == current)
        return;
    QWindow* window = widget.windowHandle();
    const bool sameKind = (flags & Qt::WindowType_Mask) == (current & Qt::WindowType_Mask);
    if (!window || !widget.testAttribute(Qt::WA_WState_Created) || !sameKind) {
        widget.setWindowFlags(flags);
        return;
    }
    // The widget keeps its window: it takes the new flags as its own, and the window passes them on to the
    // desktop (on X the window manager is asked to change the window's state and its frame).
    widget.overrideWindowFlags(flags);
    window->setFlags(flags);
}

void SetKeptAbove(QWidget& widget, bool above)
{
    const bool visible = widget.isVisible();
    Qt::WindowFlags flags = widget.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, above);
    ChangeWindowFlags(widget, flags);
    if (visible && !widget.isVisible())
        widget.show();
}
