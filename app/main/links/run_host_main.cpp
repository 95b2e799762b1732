#include "app/main/frame/form_main.h"

#include "platform/gui/forms/application.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/windows/modal_loops.h"
#include "support/power_off.h"
#include "support/window_services.h"

// The main window's part of a conversion run's host: the title, closing, switching off, the message queue
// and the message boxes.

namespace {

// A message box of the run over the main window, top-most. When it closes, the keyboard goes back to the
// window that had it (the progress window during a run), not to the box's owner.
int ShowRunBox(TFormMain& main, const std::string& text, unsigned flags)
{
    TCustomForm* const active = Screen->ActiveForm();
    const int answer = ShowMsgBox(text, std::string(AppName), WindowHandleOf(main), flags | MB_TOPMOST);
    if (active && active != &main && active->Visible())
        active->Show();
    return answer;
}

} // namespace

void TFormMain::SetApplicationTitle(const std::string& title)
{
    SetCaption(title);
    Application->SetTitle(title);
}

void TFormMain::CloseMainWindow()
{
    CloseWhenIdle();
}

bool TFormMain::PowerOff(std::string& failure)
{
    // The system's end of the session may end the program before its window closes: what closing keeps is
    // saved first. Then a normal request through what the program installed; the system may refuse it.
    SaveSettings();
    SaveLastSession();
    return PowerOffWindows(failure);
}

void TFormMain::ProcessMessages()
{
    Application->ProcessMessages();
}

void TFormMain::ShowWarning(const std::string& text)
{
    ShowRunBox(*this, text, MB_OK | MB_ICONWARNING);
}

void TFormMain::ShowError(const std::string& text)
{
    ShowRunBox(*this, text, MB_OK | MB_ICONERROR);
}

TAnswer TFormMain::AskYesNo(const std::string& text)
{
    const int answer = ShowRunBox(*this, text, MB_YESNO | MB_ICONQUESTION);
    // Ended as the program closes for the system (modal_loops.h), the box was answered by no one.
    if (ModalLoopsEnding())
        return TAnswer::None;
    return answer == IDYES ? TAnswer::Yes : TAnswer::No;
}
