#include "platform/gui/forms/application.h"

#include "platform/gui/qt/x_properties.h"
#include "platform/gui/windows/modal_loops.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <utility>

// The toolkit ends the program with status 1 when it finds its connection to the X server broken (the
// server ended or was killed: a crash, the end of a session): from inside its event handling it says so in a
// warning and exits at once, without unwinding and without another turn of the loop. That warning is the
// program's last moment with its state whole: the toolkit's messages pass through here, and the first one
// that comes with the connection broken hands the loss on. The program then ends there with status 0, as the
// close for a termination signal ends it (a lost display is how a session's end reaches many programs), but
// without the teardown of the libraries that exiting brings: a thread beside the windows may be in the middle
// of reading a file with one of them.

namespace {

struct TDisplayWatch
{
    TDisplayLostEvent Handler;
    QtMessageHandler Toolkits = nullptr; // the handler before ours, which writes the messages out
    bool Installed = false;
    bool Lost = false; // handed on already
};

TDisplayWatch& DisplayWatch()
{
    static TDisplayWatch watch;
    return watch;
}

void HearToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    TDisplayWatch& watch = DisplayWatch();
    if (watch.Toolkits)
        watch.Toolkits(type, context, text);
    // Only the loop's thread: the handler acts on the windows' state.
    const QCoreApplication* application = QCoreApplication::instance();
    if (watch.Lost || !watch.Handler || !application || QThread::currentThread() != application->thread() ||
        !XConnectionBroken())
        return;
    watch.Lost = true;
    // Whatever the handler calls asks nothing of the user: no window can show.
    RefuseModalLoops();
    try {
        watch.Handler();
    } catch (...) {
        // The program ends now, whatever went wrong on the way.
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

void TApplication::WatchDisplayLoss(TDisplayLostEvent handler)
{
    TDisplayWatch& watch = DisplayWatch();
    watch.Handler = std::move(handler);
    if (watch.Handler && !watch.Installed) {
        watch.Toolkits = qInstallMessageHandler(HearToolkitMessage);
        watch.Installed = true;
    } else if (!watch.Handler && watch.Installed) {
        qInstallMessageHandler(watch.Toolkits);
        watch.Installed = false;
    }
}
