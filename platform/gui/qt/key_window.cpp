#include "platform/gui/qt/key_window.h"

#include "platform/gui/qt/x_events.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

namespace {

// What is read of the X protocol's core key events: their codes, and the window the event went to, at byte
// 12.
constexpr uint8_t KeyPressCode = 2;
constexpr uint8_t KeyReleaseCode = 3;
constexpr size_t KeyWindowAt = 12;

class TKeyWindowFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const std::optional<uint8_t> code = XEventCode(type, message);
        if (code == KeyPressCode || code == KeyReleaseCode)
            lastKeyWindow_ = XEventWindow(message, KeyWindowAt);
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
