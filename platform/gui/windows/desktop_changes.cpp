/*
 * Turns the toolkit's notices about palette, fonts, theme and monitors into window messages.
 * WatchDesktopChanges installs an event filter and screen connections, which lead mostly to
 * DesktopChanged; that sends messages to the top-level windows and, except for monitor changes,
 * repaints them with all their children. DefaultDesktopChangeHandling then carries the news on to
 * the child controls. Window and control lists are copied before anything is sent, because a
 * handler may create or destroy some of them.
 */
#include "platform/gui/windows/desktop_changes.h"

#include "platform/gui/qt/toolkit_dialogs.h"
#include "platform/gui/qt/window_data.h"
#include "platform/gui/qt/window_widget.h"
#include "platform/gui/windows/window_enumeration.h"
#include "platform/gui/windows/window_functions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <functional>
#include <vector>

namespace {

// The windows a walk gives.
std::vector<HWND> Collected(const std::function<void(const WNDENUMPROC&)>& walk)
{
    std::vector<HWND> windows;
    // Returning true keeps the enumeration going to the end.
    walk([&windows](HWND window, LPARAM) {
        windows.push_back(window);
        return true;
    });
    return windows;
}

// The window and every window it holds, each before its own children.
std::vector<HWND> WindowTree(HWND top)
{
    std::vector<HWND> windows = Collected([top](const WNDENUMPROC& proc) { EnumChildWindows(top, proc, 0); });
    // The walk gives only what lies below top, so top itself is put in front.
    windows.insert(windows.begin(), top);
    return windows;
}

void Repaint(HWND top)
{
    // Each window is invalidated by itself, its frame included.
    for (HWND window : WindowTree(top))
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void ChangeTheme(HWND top)
{
    for (HWND window : WindowTree(top))
        SendMessage(window, WM_THEMECHANGED, 0, 0);
}

bool HoldsChild(const TWinControl& window, const TControl* child)
{
    // Compares addresses only, because child may already have been destroyed and must not be
    // followed.
    for (int i = 0; i < window.ControlCount(); ++i)
        if (window.Controls(i) == child)
            return true;
    return false;
}

// Every child control hears the message, but one that went away meanwhile.
void PerformOnChildren(TWinControl& window, const TMessage& message)
{
    std::vector<TControl*> children;
    for (int i = 0; i < window.ControlCount(); ++i)
        children.push_back(window.Controls(i));
    // Asked again before each call: if the first child's handler removes the third, the third is
    // skipped.
    for (TControl* child : children)
        if (HoldsChild(window, child))
            child->Perform(message.Msg, message.WParam, message.LParam);
}

// Hears the toolkit's notices: the application's palette and font, and the theme of each top-level window.
class TDesktopWatch : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ApplicationPaletteChange:
            // A filter on the application sees the events of every object. Without this test the
            // same change could be broadcast once for each object that is told of it.
            if (watched == QCoreApplication::instance())
                DesktopChanged(TDesktopChange::Colors);
            break;
        case QEvent::ApplicationFontChange:
            if (watched == QCoreApplication::instance())
                DesktopChanged(TDesktopChange::Fonts);
            break;
        case QEvent::ThemeChange:
            // Only top-level widgets that have a control count; their children are reached by the
            // walk in ChangeTheme.
            if (auto* window = dynamic_cast<TWindowWidget*>(watched);
                window && window->isWindow() && window->Control()) {
                const HWND top = window->Control()->Window().handle;
                ChangeTheme(top);
                Repaint(top);
            }
            break;
        default:
            break;
        }
        // The event is only observed and goes on to its receiver.
        return false;
    }
};

// The monitors' changes, told once the toolkit has moved the windows of a screen that went away to another:
// queued, so that every screen's geometry and work area are the new ones.
void WatchMonitors(QGuiApplication& app, QObject& context)
{
    const auto changed = [] { DesktopChanged(TDesktopChange::Monitors); };
    const auto watchScreen = [&context, changed](QScreen* screen) {
        // With context as the receiver, the connections end when the watch object is destroyed.
        QObject::connect(screen, &QScreen::geometryChanged, &context, changed, Qt::QueuedConnection);
    };
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    // A screen plugged in later gets the same geometry watch as those present at the start.
    QObject::connect(&app, &QGuiApplication::screenAdded, &context, watchScreen);
    QObject::connect(&app, &QGuiApplication::screenRemoved, &context, changed, Qt::QueuedConnection);
}

} // namespace

void DesktopChanged(TDesktopChange change)
{
    // One list serves both the messages and the repainting, so a window opened by a handler gets
    // neither.
    const std::vector<HWND> tops = Collected([](const WNDENUMPROC& proc) { EnumWindows(proc, 0); });
    auto sendToTops = [&tops](uint32_t msg, WPARAM wParam) {
        for (HWND top : tops)
            SendMessage(top, msg, wParam, 0);
    };
    switch (change) {
    case TDesktopChange::Colors:
        sendToTops(WM_SYSCOLORCHANGE, 0);
        break;
    case TDesktopChange::Fonts:
        sendToTops(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS);
        sendToTops(CM_SYSFONTCHANGED, 0);
        break;
    case TDesktopChange::Theme:
        for (HWND top : tops)
            ChangeTheme(top);
        break;
    case TDesktopChange::Style:
        sendToTops(CM_STYLECHANGED, 0);
        break;
    case TDesktopChange::Monitors:
        // The toolkit's dialogs first: by the time a form has come onto a monitor, the dialog over it has
        // been asked to as well.
        FitToolkitDialogsOnWorkAreas();
        sendToTops(WM_DISPLAYCHANGE, 0);
        // Leaves before the repaint below, as a monitor change alters no colours or fonts.
        return;
    }
    for (HWND top : tops)
        Repaint(top);
}

bool DefaultDesktopChangeHandling(TWinControl& window, TMessage& message)
{
    switch (message.Msg) {
    case WM_SYSCOLORCHANGE:
        // The WM_ message becomes its CM_ form, performed on the window itself; when that form
        // arrives here, it is passed to the children.
        window.Perform(CM_SYSCOLORCHANGE, message.WParam, message.LParam);
        return true;
    case WM_SETTINGCHANGE:
        window.Perform(CM_WININICHANGE, message.WParam, message.LParam);
        return true;
    case CM_SYSCOLORCHANGE:
    case CM_WININICHANGE:
    case CM_SYSFONTCHANGED:
    case CM_STYLECHANGED:
        PerformOnChildren(window, message);
        return true;
    // Counted as handled with nothing further to do.
    case WM_THEMECHANGED:
    case WM_SETFONT:
        return true;
    default:
        return false;
    }
}

void SendFontToWindow(TWinControl& window, bool redraw)
{
    // Without a handle there is nobody to tell, so nothing is sent.
    if (window.HandleAllocated())
        SendMessage(window.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(window.Font()), redraw ? 1 : 0);
}

void WatchDesktopChanges()
{
    static TDesktopWatch* watch = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    // May be called repeatedly: it does nothing once the watch exists, and a call made before the
    // application exists leaves watch null, so a later one can still succeed.
    if (watch || !app)
        return;
    watch = new TDesktopWatch;
    // The application owns the watch and deletes it at its own end.
    watch->setParent(app);
    app->installEventFilter(watch);
    // An application without a user interface has no screens to watch.
    if (auto* gui = qobject_cast<QGuiApplication*>(app))
        WatchMonitors(*gui, *watch);
}
