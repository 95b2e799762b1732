/*
 * Passes the grid's hint requests to a hint window; showing and releasing do nothing for null,
 * while measuring needs a window.
 */
#include "controls/grid/header/hint_calls.h"

#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/screen.h"

void ShowHintText(THintWindow* hintWindow, const TRect& rect, const std::string& text)
{
    if (hintWindow)
        hintWindow->ActivateHint(rect, text);
}

TRect CalcHintTextRect(THintWindow& hintWindow, int maxWidth, const std::string& text)
{
    return hintWindow.CalcHintRect(maxWidth, text, nullptr);
}

void ReleaseHintWindow(THintWindow* hintWindow)
{
    if (hintWindow)
        hintWindow->ReleaseHandle();
}

bool IsParentFormActive(const TControl* control)
{
    const TCustomForm* form = GetParentForm(control, true);
    // Without the null test, a control without a form would match a missing active form.
    return form && form == Screen->ActiveForm();
}
