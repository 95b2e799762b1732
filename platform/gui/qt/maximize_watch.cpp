#include "platform/gui/qt/maximize_watch.h"

#include "platform/gui/qt/x_properties.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <unordered_set>

namespace {

// The windows whose maximizing the program asked for and the manager has not answered yet (it has set no
// states since): states it deletes meanwhile are not its answer.
std::unordered_set<uint32_t>& Unanswered()
{
    static std::unordered_set<uint32_t> windows;
    return windows;
}

// Runs after the toolkit has handled the notice and whatever came before it: a window the toolkit still
// takes for maximized that the manager no longer holds maximized is not, unless the program has asked to
// maximize it again meanwhile.
void TellToolkitRestored(const QPointer<QWidget>& window)
{
    if (window && window->isVisible() && window->isMaximized() && !window->isMinimized() &&
        !Unanswered().contains(static_cast<uint32_t>(window->internalWinId())) &&
        !MaximizedByTheManager(*window))
        window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
}

} // namespace

void NoteMaximizeRequest(const QWidget& window, bool maximize)
{
    const auto id = static_cast<uint32_t>(window.internalWinId());
    if (!window.isWindow() || id == 0)
        return;
    if (maximize)
        Unanswered().insert(id);
    else
        Unanswered().erase(id);
}

void NoteWindowStatesChanged(uint32_t window, bool deleted)
{
    if (const auto unanswered = Unanswered().find(window); unanswered != Unanswered().end()) {
        if (!deleted)
            Unanswered().erase(unanswered); // set: the manager's answer
        return;
    }
    QPointer<QWidget> widget = QWidget::find(window);
    if (!widget || !widget->isWindow())
        return;
    QMetaObject::invokeMethod(
        widget, [widget] { TellToolkitRestored(widget); }, Qt::QueuedConnection);
}
