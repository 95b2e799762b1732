#include "platform/gui/forms/application.h"

#include "platform/gui/core/exception_reporting.h"
#include "platform/gui/windows/modal_loops.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

// The signals reach the message loop through a pipe: the handler writes the signal's number into it, and a
// notifier of the loop reads it there. Nothing else is done in the handler. Read while a dialog, a message
// box or a menu runs its loop, a signal ends that loop first (see modal_loops.h): the program's handler
// closes windows that the dialog stands on.

namespace {

constexpr std::array<int, 3> TerminationSignals = {SIGTERM, SIGINT, SIGHUP};

int SignalPipe[2] = {-1, -1};
volatile std::sig_atomic_t SignalsCaught = 0;

extern "C" void CatchTerminationSignal(int signal)
{
    if (SignalsCaught != 0) {
        // The program is already closing for a signal: this one ends it now.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    SignalsCaught = 1;
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &number, 1);
    errno = savedErrno;
}

void SetSignalAction(void (*action)(int))
{
    struct sigaction handling = {};
    handling.sa_handler = action;
    sigemptyset(&handling.sa_mask);
    handling.sa_flags = SA_RESTART;
    for (const int signal : TerminationSignals)
        ::sigaction(signal, &handling, nullptr);
}

struct TSignalWatch
{
    QPointer<QSocketNotifier> Notifier; // the application's: it goes with it
    TTerminationSignalEvent Handler;
};

TSignalWatch& SignalWatch()
{
    static TSignalWatch watch;
    return watch;
}

void HandOn(int signal)
{
    const TTerminationSignalEvent handler = SignalWatch().Handler;
    if (handler)
        GuardedCall(Application, [&] { handler(signal); });
}

void DeliverSignals()
{
    unsigned char number = 0;
    while (::read(SignalPipe[0], &number, 1) == 1)
        EndModalLoops([signal = static_cast<int>(number)] { HandOn(signal); });
}

bool OpenSignalPipe()
{
    return SignalPipe[0] >= 0 || ::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

} // namespace

void TApplication::WatchTerminationSignals(TTerminationSignalEvent handler)
{
    TSignalWatch& watch = SignalWatch();
    if (!handler) {
        SetSignalAction(SIG_DFL);
        delete watch.Notifier.data();
        watch.Handler = nullptr;
        return;
    }
    if (!QCoreApplication::instance() || !OpenSignalPipe())
        return;
    watch.Handler = std::move(handler);
    if (!watch.Notifier) {
        watch.Notifier =
            new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(watch.Notifier.data(), &QSocketNotifier::activated, [] { DeliverSignals(); });
    }
    SignalsCaught = 0;
    SetSignalAction(CatchTerminationSignal);
}
