/*
 * Turns key presses into movement through a toolbar and the popups chained below it by
 * FParentView. Each handled key moves the selection, opens or closes a popup, or ends the modal
 * state, and is then zeroed to mark it as used. A key not listed here returns early with its value
 * intact, so the caller can still act on it.
 */
#include "controls/toolbars/items/view.h"

#include "controls/toolbars/items/item_viewer.h"

void TBarView::SelectNext(bool goForward)
{
    SetSelected(NextSelectable(FSelected, goForward));
    ScrollSelectedIntoView();
}

void TBarView::HandleNavigationKey(uint16_t& key, TShiftState)
{
    // Finds the nearest toolbar at or above this view. It stays null when the chain holds only
    // popups, and horizontalToolbar is then false.
    TBarView* toolbar = this;
    while (toolbar && !toolbar->FIsToolbar)
        toolbar = toolbar->FParentView;
    const bool horizontalToolbar = toolbar && toolbar->FOrientation != tbvoVertical;
    switch (key) {
    case VK_TAB:
        // GetKeyState is negative while Shift is down, so Shift+Tab goes backwards.
        SelectNext(GetKeyState(VK_SHIFT) >= 0);
        break;
    case VK_RETURN:
        ExecuteSelected(true);
        break;
    case VK_ESCAPE:
        if (FParentView)
            FParentView->CancelChildPopups(); // this popup only
        else
            EndModal();
        break;
    case VK_MENU:
    case VK_F10:
        EndModal();
        break;
    case VK_HOME:
    case VK_END:
        SetSelected(NextSelectable(nullptr, key == VK_HOME));
        ScrollSelectedIntoView();
        break;
    case VK_UP:
    case VK_DOWN:
        if (toolbar == this && FOrientation != tbvoVertical)
            OpenChildPopup(true);
        else
            SelectNext(key == VK_DOWN);
        break;
    case VK_LEFT:
        if (toolbar == this && !horizontalToolbar)
            OpenChildPopup(true);
        else if (horizontalToolbar) {
            // A popup opened straight from the toolbar steps the toolbar itself; deeper popups
            // only go back one level.
            if (toolbar == this || toolbar == FParentView)
                toolbar->SelectNext(false);
            else
                FParentView->CloseChildPopups(); // back to the parent popup
        } else if (FParentView) {
            FParentView->CancelChildPopups();
        }
        break;
    case VK_RIGHT:
        // Inside a popup the child is tried first, and the toolbar steps on only if none opened.
        if (toolbar == this && !horizontalToolbar)
            OpenChildPopup(true);
        else if ((toolbar == this || !OpenChildPopup(true)) && horizontalToolbar)
            toolbar->SelectNext(true);
        break;
    case VK_F1:
        // The innermost selection with a help context wins. The key is used up even if none is
        // found.
        for (TBarView* view = this; view; view = view->FParentView)
            if (view->FSelected && view->FSelected->Item()->HelpContext() != 0) {
                EndModalWithHelp(view->FSelected->Item()->HelpContext());
                break;
            }
        break;
    default:
        return;
    }
    key = 0;
}
