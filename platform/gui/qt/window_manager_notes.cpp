#include "platform/gui/qt/window_manager_notes.h"

#include "platform/gui/forms/forms.h"
#include "platform/gui/qt/maximize_watch.h"
#include "platform/gui/qt/minimize_watch.h"
#include "platform/gui/qt/window_data.h"
#include "platform/gui/qt/window_widget.h"
#include "platform/gui/qt/x_events.h"
#include "platform/gui/qt/x_properties.h"
#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/win_control.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

namespace {

// What is read of the X protocol's property notification: its code, the window whose property changed at
// byte 4, the property at byte 8, and at byte 16 whether it was deleted.
constexpr uint8_t PropertyNotifyCode = 28;
constexpr size_t PropertyWindowAt = 4;
constexpr size_t PropertyAtomAt = 8;
constexpr size_t PropertyStateAt = 16;
constexpr uint8_t PropertyDeleted = 1;
// The unmap and map notifications: their codes, and the window unmapped or mapped, at byte 8.
constexpr uint8_t UnmapNotifyCode = 18;
constexpr uint8_t MapNotifyCode = 19;
constexpr size_t MappedWindowAt = 8;
// The expose notification, which the server sends a window as it comes into view: its code, and the window, at
// byte 4.
constexpr uint8_t ExposeCode = 12;
constexpr size_t ExposedWindowAt = 4;

class TWindowManagerNotesFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const std::optional<uint8_t> code = XEventCode(type, message);
        if (code == UnmapNotifyCode) {
            NoteWindowUnmapped(XEventWindow(message, MappedWindowAt));
        } else if (code == MapNotifyCode) {
            NoteWindowMapped(XEventWindow(message, MappedWindowAt));
            TellAwaitingForm(XEventWindow(message, MappedWindowAt), CM_WINDOWMAPPED);
        } else if (code == ExposeCode) {
            TakePlaceHeldBack(XEventWindow(message, ExposedWindowAt));
        } else if (code == PropertyNotifyCode) {
            NotePropertyChanged(XEventWindow(message, PropertyWindowAt));
            if (IsWindowStatesProperty(XEventWindow(message, PropertyAtomAt)))
                NoteWindowStatesChanged(XEventWindow(message, PropertyWindowAt),
                                        static_cast<const uint8_t*>(message)[PropertyStateAt] ==
                                            PropertyDeleted);
            TellAwaitingForm(XEventWindow(message, PropertyWindowAt), CM_WMPROPERTYCHANGED);
        }
        return false; // the toolkit goes on with the event as ever
    }

private:
    // Once the toolkit has taken the exposure in: a place told before it is the toolkit's by then.
    static void TakePlaceHeldBack(uint32_t window)
    {
        auto* widget = dynamic_cast<TWindowWidget*>(QWidget::find(window));
        if (!widget || !widget->isWindow())
            return;
        QMetaObject::invokeMethod(widget, [widget] { widget->TakePlaceHeldBack(); }, Qt::QueuedConnection);
    }

    // Posted: the toolkit takes the event in after this filter. Only to a form that waits for its placing:
    // the toolkit sets many properties of every window it shows, and each post wakes a waiting loop.
    static void TellAwaitingForm(uint32_t window, uint32_t msg)
    {
        auto* widget = dynamic_cast<TWindowWidget*>(QWidget::find(window));
        auto* form = widget && widget->isWindow() ? dynamic_cast<TCustomForm*>(widget->Control()) : nullptr;
        if (form && form->AwaitsPlacement())
            PostMessage(form->Window().handle, msg, 0, 0);
    }
};

} // namespace

void WatchWindowManagerNotes()
{
    static TWindowManagerNotesFilter filter;
    static QCoreApplication* watched = nullptr;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application == watched)
        return;
    application->installNativeEventFilter(&filter);
    watched = application;
}
