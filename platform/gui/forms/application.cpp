/*
 * Runs the message loop and passes what happens in it to the application's handlers. The
 * constructor installs callbacks through which input messages, removed controls and reported
 * exceptions reach this object. Run repeats HandleMessage, and the input filter sees messages
 * first: it notes the quit, keeps hints up to date and then asks OnMessage. The loop ends once
 * terminated_ is set or the main form is gone. Hooks are a separate path, reached only through
 * SendAppMessage.
 */
#include "platform/gui/forms/application.h"

#include "platform/gui/core/exception_reporting.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/hint_state.h"
#include "platform/gui/forms/hints.h"
#include "platform/gui/qt/window_data.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/window_functions.h"
#include "platform/gui/windows/work_on_own_stack.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>

#include <algorithm>

// Built during static initialization, so initializers in other source files can't count on it
// being there yet.
TApplication* const Application = new TApplication(nullptr);

TApplication::TApplication(TComponent* owner) : TComponent(owner)
{
    SetInputMessageFilter([this](TMsg& msg) { return FilterMessage(msg); });
    SetControlRemovedObserver([this](TControl* control) { ControlDestroyed(control); });
    // OnException is looked up at each report, so a handler set or replaced later takes effect at
    // once.
    SetExceptionReporter([this](TObject* sender, const std::exception_ptr& error) {
        if (OnException)
            OnException(sender, error);
        else
            ShowException(error);
    });
}

TApplication::~TApplication()
{
    // The three callbacks hold this pointer and must not outlive the object.
    SetInputMessageFilter(nullptr);
    SetControlRemovedObserver(nullptr);
    SetExceptionReporter(nullptr);
}

// The toolkit's application name stays the program's: it is the windows' class, which docks and window
// rules know the program by, and a title carries blanks and the version.
void TApplication::SetTitle(const std::string& title)
{
    title_ = title;
}

bool TApplication::FilterMessage(TMsg& msg)
{
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return true;
    }
    const bool endsHint =
        hintState_ && hintState_->window ? hintState_->window->IsHintMsg(msg) : IsDefaultHintMsg(msg);
    // A message that ends the hint isn't also taken as a pointer move, which could start a new
    // pause at once. Either way it still goes on to OnMessage.
    if (endsHint)
        CancelHint();
    else if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE)
        HintMouseAt(msg.pt);
    bool handled = false;
    if (OnMessage)
        OnMessage(msg, handled);
    return handled;
}

void TApplication::ProcessMessages()
{
    // A work on its own stack hands its turn back to the loop that runs, which handles the messages.
    if (HandBackTurn())
        return;
    const TMessagesOnOwnStack counted;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::HandleMessage()
{
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    Idle();
    // A handler or the idle work may have ended the program; waiting then could block until some
    // further event came.
    if (!terminated_)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TApplication::Idle()
{
    GuardedCall(this, [this] {
        UpdateAllActions();
        if (OnIdle)
            OnIdle(this);
    });
}

void TApplication::Run()
{
    if (mainForm_)
        mainForm_->Show();
    // FormDestroyed empties mainForm_, so destroying the main form ends the loop even without
    // Terminate.
    while (!terminated_ && mainForm_)
        HandleMessage();
}

void TApplication::Terminate()
{
    terminated_ = true;
    PostQuitMessage(0);
}

int TApplication::HookMainWindow(TWindowHook hook)
{
    hooks_.emplace_back(nextHookToken_, std::move(hook));
    // Tokens count up from 1 and aren't reused: after hooks 1 and 2, removing 1 still makes the
    // next one 3.
    return nextHookToken_++;
}

void TApplication::UnhookMainWindow(int token)
{
    hooks_.erase(
        std::remove_if(hooks_.begin(), hooks_.end(), [token](const auto& h) { return h.first == token; }),
        hooks_.end());
}

LRESULT TApplication::SendAppMessage(uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    TMessage message{msg, wParam, lParam, 0};
    // Walks a copy, because a hook may add or remove hooks while it runs. One removed during the
    // walk still gets this message.
    const auto hooks = hooks_;
    for (const auto& [token, hook] : hooks)
        if (hook(message))
            return message.Result != 0 ? message.Result : 1;
    return 0;
}

bool AppKeyDownHook(const TMessage& keyMessage)
{
    return Application->SendAppMessage(CM_APPKEYDOWN, keyMessage.WParam, keyMessage.LParam) != 0;
}

bool TApplication::HelpCommand(uint16_t command, intptr_t data)
{
    bool callHelp = true;
    return OnHelp && OnHelp(command, data, callHelp);
}

void TApplication::HandleException(TObject* sender)
{
    ReportCurrentException(sender);
}

void TApplication::ShowException(const std::exception_ptr& error)
{
    ShowExceptionMessage(error);
}

void WatchApplicationActivation()
{
    static bool watching = false;
    // Without an application object nothing is marked as watched, so a later call can still
    // connect.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (watching || !app)
        return;
    watching = true;
    QObject::connect(app, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState state) {
        // Inactive, hidden and suspended all count as not active: going from inactive to hidden
        // announces nothing.
        static bool active = false;
        if ((state == Qt::ApplicationActive) == active)
            return;
        active = !active;
        Application->ActivationChanged(active);
    });
}

void TApplication::ActivationChanged(bool active)
{
    if (!active)
        CancelHint();
    // Every top-level window hears of it, visible or not.
    ForEachWindow([active](TWinControl* window) {
        if (!window->Parent())
            SendMessage(window->Handle(), WM_ACTIVATEAPP, active ? 1 : 0, 0);
    });
    const TNotifyEvent& handler = active ? OnActivate : OnDeactivate;
    if (handler)
        handler(this);
}

void TApplication::FormDestroyed(TCustomForm* form)
{
    if (mainForm_ == form)
        mainForm_ = nullptr;
}
