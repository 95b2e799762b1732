#include "platform/gui/qt/key_window.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

#include <cstdint>
#include <cstring>

namespace {

// What is read of the X protocol's core key events (32 bytes each): the event code, whose high bit marks
// an event another client sent, and the window the event went to, at byte 12.
constexpr uint8_t KeyPressCode = 2;
constexpr uint8_t KeyReleaseCode = 3;
constexpr uint8_t SentByAClient = 0x80;
constexpr size_t EventWindowAt = 12;

class TKeyWindowFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const uint8_t*>(message);
        const uint8_t code = event[0] & ~SentByAClient;
        if (code == KeyPressCode || code == KeyReleaseCode) {
            uint32_t window = 0;
            std::memcpy(&window, event + EventWindowAt, sizeof window);
            lastKeyWindow_ = window;
        }
        return false; // the toolkit goes on with the event as ever
    }
    WId LastKeyWindow() const { return lastKeyWindow_; }

private:
    WId lastKeyWindow_ = 0;
};

TKeyWindowFilter& Filter()
{
    static TKeyWindowFilter filter;
    return filter;
}

} // namespace

void WatchKeyWindows()
{
    static QCoreApplication* watched = nullptr;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application == watched)
        return;
    application->installNativeEventFilter(&Filter());
    watched = application;
}

QWidget* WindowOfLastKey()
{
    const WId window = Filter().LastKeyWindow();
    return window ? QWidget::find(window) : nullptr;
}
