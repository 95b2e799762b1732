// The normal position and show state of a form, as the compound title bar keeps them.

#include "controls/skins/bars/bar_helpers.h"
#include "controls/toolbars/docks/dock_helpers.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/windows/window_functions.h"
#include "platform/gui/windows/window_placement.h"

int GetWindowPlacementInfo(TCustomForm* form, TRect& rect)
{
    // Cleared first, so a form without a window yields an empty rectangle and state 0.
    rect = {};
    WINDOWPLACEMENT placement;
    if (!form || !form->HandleAllocated() || !GetWindowPlacement(form->Handle(), placement))
        return 0;
    const TRect& normal = placement.rcNormalPosition;
    // Right and Bottom carry width and height here: a window from (100, 50) to (500, 350) gives
    // 100, 50, 400, 300.
    rect = {normal.Left, normal.Top, normal.Width(), normal.Height()};
    switch (placement.showCmd) {
    case SW_SHOWMINIMIZED:
        return 1;
    case SW_SHOWMAXIMIZED:
        return 2;
    default:
        return 0;
    }
}

void SetWindowPlacementInfo(TCustomForm* form, int state, const TRect& rect)
{
    if (!form || !form->HandleAllocated())
        return;
    WINDOWPLACEMENT placement;
    GetWindowPlacement(form->Handle(), placement);
    placement.showCmd = state == 1 ? SW_SHOWMINIMIZED : state == 2 ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // Turns width and height back into edges: 100, 50, 400, 300 becomes (100, 50) to (500, 350).
    const TRect normal{rect.Left, rect.Top, rect.Left + rect.Right, rect.Top + rect.Bottom};
    // An empty rectangle keeps the form's present normal position and changes only the show state.
    if (!IsRectEmpty(normal))
        placement.rcNormalPosition = normal;
    SetWindowPlacement(form->Handle(), placement);
}
