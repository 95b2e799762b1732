#include "platform/gui/qt/minimize_watch.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <unordered_map>

namespace {

// How far the window manager has gone with the program's last request to minimize a window.
enum class TMinimizeStage
{
    Asked,     // the program asked; the manager has not unmapped the window yet
    Minimized, // the manager unmapped it
    ShownAgain // the manager mapped it again; the toolkit is to hear of it
};

std::unordered_map<uint32_t, TMinimizeStage>& Stages()
{
    static std::unordered_map<uint32_t, TMinimizeStage> stages;
    return stages;
}

// Runs after the toolkit has handled the map notice and whatever came before it: unless the program has asked
// for the window's state again meanwhile, a window the toolkit still takes for minimized is not.
void TellToolkitShown(uint32_t id, const QPointer<QWidget>& window)
{
    const auto stage = Stages().find(id);
    if (stage == Stages().end() || stage->second != TMinimizeStage::ShownAgain)
        return;
    Stages().erase(stage);
    if (window && window->isVisible() && window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

} // namespace

void NoteMinimizeRequest(const QWidget& window, bool minimize)
{
    const auto id = static_cast<uint32_t>(window.internalWinId());
    if (!window.isWindow() || id == 0)
        return;
    if (minimize)
        Stages()[id] = TMinimizeStage::Asked;
    else
        Stages().erase(id);
}

void NoteWindowUnmapped(uint32_t window)
{
    const auto stage = Stages().find(window);
    if (stage != Stages().end() && stage->second == TMinimizeStage::Asked)
        stage->second = TMinimizeStage::Minimized;
}

void NoteWindowMapped(uint32_t window)
{
    const auto stage = Stages().find(window);
    if (stage == Stages().end() || stage->second != TMinimizeStage::Minimized)
        return;
    stage->second = TMinimizeStage::ShownAgain;
    QPointer<QWidget> widget = QWidget::find(window);
    if (!widget) {
        Stages().erase(stage);
        return;
    }
    QMetaObject::invokeMethod(
        widget, [window, widget] { TellToolkitShown(window, widget); }, Qt::QueuedConnection);
}
