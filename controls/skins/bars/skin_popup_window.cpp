/*
 * Shows a skinned menu or submenu in a popup window and paints its frame and body as one picture.
 * That picture is painted from two sides, over the whole window and over the client area during an
 * erase; FPaintingClientArea tells PaintFrameOn which origin applies. The constructor fixes the
 * view's style and image size, ShowingChanged reports the opening to the parent item, and the
 * destructor reports the close. A submenu that hides its empty popup still opens a window, but one
 * of no size.
 */
#include "controls/skins/bars/skin_popup_window.h"

#include "controls/skins/bars/bar_helpers.h"
#include "controls/skins/bars/bar_painting.h"
#include "controls/skins/bars/chevron.h"
#include "controls/skins/items/items.h"
#include "controls/skins/items/viewers.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/drawing.h"
#include "controls/toolbars/items/popup_animation.h"
#include "controls/toolbars/kit/menu_font.h"
#include "platform/gui/core/exception_reporting.h"
#include "platform/gui/forms/hints.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"

namespace {

// The client area starts this far inside the window on every side.
constexpr int PopupFrame = 3;

bool HasShownViewer(const TBarView& view)
{
    // Viewers that exist but are not shown do not count, so a submenu whose entries are all
    // invisible is as empty as one without entries.
    for (int i = 0; i < view.ViewerCount(); ++i)
        if (view.Viewers(i)->Show())
            return true;
    return false;
}

// A skinned button or chevron drawn as a toolbar button, whose face a joined popup continues.
bool IsToolbarButtonOpener(TBarItemViewer* viewer)
{
    // A null viewer fails both casts and gives false, which OpenerRect relies on when the parent
    // view has no open viewer.
    if (auto* skinned = dynamic_cast<TQvItemViewer*>(viewer))
        return skinned->IsToolbarStyle();
    return dynamic_cast<TQvChevronItemViewer*>(viewer) && viewer->IsToolbarStyle();
}

} // namespace

bool IsHiddenEmptyPopup(const TBarView& view)
{
    // Only submenu items have this option; for a root menu the cast fails and the answer is false.
    const auto* submenu = dynamic_cast<const TQvSubmenuItem*>(view.ParentItem());
    return submenu && submenu->HideEmptyPopup() && !HasShownViewer(view);
}

void ShowSelectedViewerHint(TBarView& view, THintInfo& hintInfo)
{
    // The text is emptied first, so that without a selection no hint remains.
    hintInfo.HintStr.clear();
    TBarItemViewer* viewer = view.Selected();
    if (!viewer)
        return;
    hintInfo.CursorRect = viewer->BoundsRect();
    if (auto* skinned = dynamic_cast<TQvItemViewer*>(viewer))
        skinned->CMHintShow(hintInfo);
    else
        hintInfo.HintStr = viewer->GetHintText();
}

void TQvPopupWindowView::AutoSize(int width, int height)
{
    // The framework adds the frame to the entries' size: nothing is left of an empty hidden submenu.
    if (IsHiddenEmptyPopup(*this))
        width = height = -2 * PopupFrame;
    // With the frame of 3 on each side, -6 plus 6 gives a window of 0 x 0.
    TBarPopupView::AutoSize(width, height);
}

TQvPopupWindow::TQvPopupWindow(TComponent* owner, TBarView* parentView, TBarCustomItem* item,
                               bool customizing, const TBarViewClass& viewClass)
    : TBarPopupWindow(owner, parentView, item, customizing, viewClass)
{
    // The toolbar style is set before the images are measured below, and only on this unit's own
    // view class; a popup created with another view keeps that view's style.
    if (auto* skinned = dynamic_cast<TQvCustomItem*>(item);
        skinned && skinned->ToolbarStylePopup() && dynamic_cast<TQvPopupWindowView*>(View()))
        View()->SetIsToolbar(true);
    FMaximumImageSize = GetMaxImageSize(View());
}

// The parent item is reached through the view, so this has to happen before the framework's
// destructor runs. An override of DoPopupShowingChanged in a derived class is not called from
// here, as that part of the object is already gone.
TQvPopupWindow::~TQvPopupWindow()
{
    // A destructor cannot pass an exception on: an OnClosePopup that raises is reported instead.
    GuardedCall(this, [this] { DoPopupShowingChanged(false); });
}

void TQvPopupWindow::DoPopupShowingChanged(bool isVisible)
{
    TBarCustomItem* parentItem = View()->ParentItem();
    // Items and root items are separate classes with the same notification, hence the two casts. A
    // parent item of another kind is told nothing.
    if (auto* item = dynamic_cast<TQvCustomItem*>(parentItem)) {
        item->DoPopupVisibilityChanged(this, isVisible);
        if (HandleAllocated())
            RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
    } else if (auto* root = dynamic_cast<TQvRootItem*>(parentItem)) {
        root->DoPopupVisibilityChanged(this, isVisible);
    }
}

void TQvPopupWindow::ShowingChanged(bool showing)
{
    // The empty popup is made visible directly, without moving, sizing or activating it and
    // without the framework's own showing. The item still gets its event below.
    if (showing && IsHiddenEmptyPopup(*View()))
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    else
        TBarPopupWindow::ShowingChanged(showing);
    // Only the opening is reported here; the close is reported by the destructor, so hiding the
    // window sends nothing.
    if (showing)
        DoPopupShowingChanged(true);
}

bool TQvPopupWindow::UsesSkinnedErase() const
{
    switch (GetSkinManager().GetSkinType()) {
    case sknSkin:
        return true;
    case sknWindows:
        return IsVistaOrLater();
    case sknNone:
        break;
    }
    return false;
}

void TQvPopupWindow::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        // The other looks leave the erase to the framework.
        if (!UsesSkinnedErase())
            break;
        message.Result = 1;
        if (HDC dc = TPaintView(message).DC) {
            // Set immediately before PaintFrameOn, which uses it up. A DC of an erase starts at
            // the client's corner, not the window's.
            FPaintingClientArea = true;
            EndAnimation(Handle());
            PaintFrameOn(*dc);
        }
        return;
    case WM_PRINT:
        // A print starts at the window's corner, so a shift left over from an erase must not
        // apply.
        FPaintingClientArea = false;
        break;
    case CM_HINTSHOW:
        ShowSelectedViewerHint(*View(), *reinterpret_cast<THintInfo*>(message.LParam));
        return;
    }
    TBarPopupWindow::Dispatch(message);
}

void TQvPopupWindow::DrawPopupFrame(TCanvas& canvas)
{
    FPaintingClientArea = false;
    PaintFrameOn(canvas);
}

void TQvPopupWindow::PaintFrameOn(TCanvas& canvas)
{
    TRect r{0, 0, Width(), Height()};
    // Client and frame painting line up: the client's origin lies inside the frame.
    if (FPaintingClientArea) {
        // Cleared as it is used, so the shift affects one painting only. For a window of 206 x 106
        // the rectangle becomes -3,-3 to 203,103, which puts the client's 0,0 at 3,3 of the
        // picture.
        FPaintingClientArea = false;
        OffsetRect(r, -PopupFrame, -PopupFrame);
    }
    PaintFrame(canvas, r);
}

void TQvPopupWindow::PaintFrame(TCanvas& canvas, TRect rect)
{
    canvas.SetFont(FrameworkMenuFont());
    PaintPopupBackground(canvas, rect, OpenerRect(rect), PaintsAsMenu(), FMaximumImageSize.cx);
}

bool TQvPopupWindow::PaintsAsMenu() const
{
    // The view's toolbar style decides before the parent item's setting is looked at; a parent
    // that is neither skinned item nor root gives a menu.
    if (View()->IsToolbar())
        return false;
    const TBarCustomItem* parentItem = View()->ParentItem();
    if (const auto* item = dynamic_cast<const TQvCustomItem*>(parentItem))
        return !item->ToolBoxPopup();
    if (const auto* root = dynamic_cast<const TQvRootItem*>(parentItem))
        return !root->ToolBoxPopup();
    return true;
}

TRect TQvPopupWindow::OpenerRect(const TRect& rect) const
{
    const TBarView* parentView = View()->ParentView();
    if (!parentView || !GetCurrentSkin()->JoinedPopup())
        return {};
    TBarItemViewer* opener = parentView->OpenViewer();
    if (!IsToolbarButtonOpener(opener))
        return {};
    const TRect& bounds = opener->BoundsRect();
    // The two windows share no coordinates, so the opener's corner goes through the screen: parent
    // client, screen, this client.
    const TPoint topLeft = ScreenToClient(parentView->Window()->ClientToScreen(bounds.TopLeft()));
    TRect r = Bounds(topLeft.X, topLeft.Y, bounds.Width(), bounds.Height());
    // Client coordinates to those of rect, whose origin is the window's top-left.
    OffsetRect(r, PopupFrame + rect.Left, PopupFrame + rect.Top);
    // An opener at client 10,-25 becomes 13,-22 when the whole window is painted with rect at 0,0.
    // In a client erase rect starts at -3,-3 and the result is 10,-25 again.
    return r;
}

TBarPopupWindowClass TQvCustomItem::GetPopupWindowClass()
{
    // Together with the root item's answer below, this makes a menu and the submenus of its
    // skinned items open in the same window class.
    return TBarPopupWindowClass::Of<TQvPopupWindow>();
}

TBarPopupWindowClass TQvRootItem::GetPopupWindowClass()
{
    return TBarPopupWindowClass::Of<TQvPopupWindow>();
}
