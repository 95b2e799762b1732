/*
 * Runs the modal loop of a menu or toolbar and records how it is to end. EnterToolbarLoop hands
 * the view to a TBarModalHandler; meanwhile the EndModal methods write an outcome into the root
 * view's FDoneActionData, so nested popups share one record with their ancestors. IsModalEnding
 * reads that record, and RunDoneAction gets it only after timers, child popups and selection have
 * been cleared.
 */
#include "controls/toolbars/items/view.h"

#include "controls/toolbars/items/done_action.h"
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/items/modal_handler.h"
#include "controls/toolbars/items/popup_window.h"

#include <climits>

void TBarView::EnterToolbarLoop(TBarEnterToolbarLoopOptions options)
{
    if (FState.Contains(vsModal))
        return;
    {
        TBarModalHandler handler(FWindow->Handle());
        // The intersection keeps vsShowAccels alone, so a vsDropDownMenus or vsMouseInWindow left
        // from earlier can't steer the new loop.
        FState = (FState * vsShowAccels) + vsModal;
        // Must be reset before NotifyFocusEvent, which stays silent while IsModalEnding is true.
        FDoneActionData.DoneAction = tbdaNone;
        if (FSelected)
            NotifyFocusEvent();
        auto restore = [this] {
            // vsModal goes first: without it, and with no capture, UpdateSelection starts from no
            // selection, and INT32_MIN counts as outside the window, so the highlight clears.
            FState.Exclude(vsModal);
            StopAllViewTimers();
            CloseChildPopups();
            UpdateSelection({INT32_MIN, INT32_MIN}, true);
        };
        try {
            handler.Loop(this, options.Contains(tbetMouseDown), options.Contains(tbetExecuteSelected),
                         options.Contains(tbetFromMSAA), false);
        } catch (...) {
            restore();
            throw;
        }
        restore();
    }
    UpdateAccelUnderlines(false);
    // The command runs after the loop, from the message loop.
    RunDoneAction(FDoneActionData, false);
}

void TBarView::ExecuteSelected(bool givePriority)
{
    if (FSelected && FSelected->Item()->Enabled()) {
        const TBarItemStyle style = FSelected->Item()->ItemStyle();
        // A combo item skips its popup and is executed directly; other items are executed only
        // when no popup opened.
        if (!style.Contains(tbisCombo) && OpenChildPopup(true))
            return;
        if (style.Contains(tbisSelectable)) {
            FSelected->Execute(givePriority);
            return;
        }
    }
    EndModal();
}

void TBarView::EndModal()
{
    // Nothing is closed here: the outcome is only recorded on the root, whichever nested view
    // asks.
    RootView()->FDoneActionData.DoneAction = tbdaCancel;
}

void TBarView::EndModalWithClick(TBarItemViewer* viewer)
{
    TBarDoneActionData& data = RootView()->FDoneActionData;
    data.ClickItem = viewer->Item();
    data.Sound = viewer->View()->FIsPopup;
    data.DoneAction = tbdaClickItem;
}

void TBarView::EndModalWithHelp(int contextID)
{
    TBarDoneActionData& data = RootView()->FDoneActionData;
    data.ContextID = contextID;
    data.DoneAction = tbdaHelpContext;
}

void TBarView::EndModalWithSystemMenu(HWND wnd, uint16_t key)
{
    TBarDoneActionData& data = RootView()->FDoneActionData;
    data.Wnd = wnd;
    data.Key = key;
    data.DoneAction = tbdaOpenSystemMenu;
}

bool TBarView::IsModalEnding()
{
    return RootView()->FDoneActionData.DoneAction != tbdaNone;
}

void TBarView::CancelMode()
{
    EndModal();
    TBarView* deepest = this;
    while (deepest->FOpenViewerView)
        deepest = deepest->FOpenViewerView;
    // Goes from the innermost popup outwards, past this view up to the root, so no popup stays
    // visible.
    for (TBarView* view = deepest; view; view = view->FParentView) {
        view->StopAllViewTimers();
        if (auto* popup = dynamic_cast<TBarPopupWindow*>(view->FWindow))
            popup->HidePopup();
    }
}
