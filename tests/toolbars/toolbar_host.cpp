/*
 * Shows a TBarView over a root item that the control creates and frees itself. Painting goes to
 * the view, and a left press on an item that takes clicks enters the view's loop instead of
 * reaching the base class.
 */
#include "toolbar_host.h"

#include "controls/toolbars/items/item_viewer.h"
#include "platform/gui/windows/message_views.h"

TToolbarHost::TToolbarHost(TComponent* owner) : TCustomControl(owner), items_(new TBarRootItem(nullptr))
{
    controlStyle_.Include(csDoubleClicks);
    SetColor(clBtnFace);
    view_ = new TBarView(nullptr, nullptr, items_, this, true, false, true);
}

TToolbarHost::~TToolbarHost()
{
    // The view was built on items_, so it goes first.
    view_->Free();
    items_->Free();
}

TPoint TToolbarHost::Centre(const TBarCustomItem* item) const
{
    view_->ValidatePositions();
    const TRect r = view_->Find(item)->BoundsRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

void TToolbarHost::Paint()
{
    view_->DrawSubitems(*Canvas());
}

void TToolbarHost::Dispatch(TMessage& message)
{
    // While the loop runs, a further press must not enter it again.
    if (message.Msg == WM_LBUTTONDOWN && !view_->State().Contains(vsModal)) {
        view_->UpdateSelection(ClientToScreen(TMouseView(message).Pos), true);
        if (view_->Selected() && !view_->Selected()->Item()->ItemStyle().Contains(tbisClicksTransparent)) {
            view_->EnterToolbarLoop(tbetMouseDown);
            return;
        }
    }
    TCustomControl::Dispatch(message);
}
