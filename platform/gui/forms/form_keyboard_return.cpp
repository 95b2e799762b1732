#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/qt/window_data.h"
#include "platform/gui/qt/window_widget.h"

#include <utility>

// Where the keyboard goes when a form that has it hides. Left alone, the window manager chooses, and it
// passes over tool windows, as the program's secondary windows are, to the main window: a window closed
// with Esc over the progress window would leave the progress window without the keyboard.

namespace {

bool IsLiveForm(const TCustomForm* form)
{
    for (int i = 0; i < Screen->FormCount(); ++i) {
        if (Screen->Forms(i) == form)
            return true;
    }
    return false;
}

} // namespace

void TCustomForm::RememberKeyboardOwner()
{
    if (Screen->ActiveForm() != this)
        keyboardOwner_ = Screen->ActiveForm();
}

void TCustomForm::ReturnKeyboard()
{
    TCustomForm* owner = std::exchange(keyboardOwner_, nullptr);
    if (!owner || owner == this || !IsLiveForm(owner) || !owner->Visible() || !owner->HandleAllocated() ||
        owner->WindowState() == wsMinimized)
        return;
    owner->Window().widget->activateWindow();
}
