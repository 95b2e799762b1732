// The page control's mouse and keys: pressing a tab activates it, releasing it over the same tab reports
// the click, a drag further than 5 pixels moves the page through the page order, and the popup and close
// buttons act on release; the arrows move between the tabs, and Ctrl+Tab or Ctrl+PageDown (with Shift, or
// Ctrl+PageUp, backwards) switch the page from any control on it.

#include "controls/grid/paint/geometry.h"
#include "controls/pack/pages/page_control.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/keys.h"
#include "platform/gui/windows/window_functions.h"

namespace {

// Returns a changed copy and leaves the stored state alone, so that the state setters can compare
// the two and repaint only on a difference.
TGxButtonState With(TGxButtonState state, TGxButtonStateFlag flag, bool on)
{
    if (on)
        state.Include(flag);
    else
        state.Exclude(flag);
    return state;
}

} // namespace

void TKVGxPageControl6::SetHotPageTab(TKVGxPageSheet6* page)
{
    if (page == FHotPageTab)
        return;
    // Must run while FHotPageTab still names the old tab, because with cbTab the area repainted is
    // that tab's close button. It also drops the pressed flag, so moving to another tab cancels a
    // close that was begun.
    SetCloseButtonState({});
    RefreshPageTab(FHotPageTab);
    // A disabled tab is stored as no hot tab.
    FHotPageTab = page && page->TabEnabled() ? page : nullptr;
    RefreshPageTab(FHotPageTab);
}

void TKVGxPageControl6::SetPressedPageTab(TKVGxPageSheet6* page)
{
    if (page == FPressedPageTab)
        return;
    RefreshPageTab(FPressedPageTab);
    if (page && !page->TabEnabled())
        return;
    FPressedPageTab = page;
    RefreshPageTab(page);
}

void TKVGxPageControl6::SetCloseButtonState(TGxButtonState state)
{
    if (!StoreIfChanged(FCloseButtonState, state))
        return;
    if (FCloseButtonLocation == cbBeside)
        InvalidateArea(GetCloseButtonRect());
    else if (FHotPageTab)
        InvalidateArea(GetTabCloseButtonRect(FHotPageTab));
}

void TKVGxPageControl6::SetPopupButtonState(TGxButtonState state)
{
    if (StoreIfChanged(FPopupButtonState, state))
        InvalidateArea(GetTabsPopupButtonRect());
}

// Only the hover flag changes here; a pressed flag set by MouseDown survives the move.
void TKVGxPageControl6::UpdateButtonHover(TPoint point)
{
    if (FVisibleButtons.Contains(pbTabsPopup))
        SetPopupButtonState(With(FPopupButtonState, bsHover, PtInRect(GetTabsPopupButtonRect(), point)));
    if (FCloseButtonLocation == cbBeside)
        SetCloseButtonState(With(FCloseButtonState, bsHover, PtInRect(GetCloseButtonRect(), point)));
    else if (FHotPageTab)
        SetCloseButtonState(
            With(FCloseButtonState, bsHover, PtInRect(GetTabCloseButtonRect(FHotPageTab), point)));
}

void TKVGxPageControl6::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TKVGxCustomNotebook6::MouseDown(button, shift, x, y);
    const TPoint p{x, y};
    TKVGxPageSheet6* tab = GetTabAtPos(p);
    // Comes before the left-button test so that MouseUp can report a click made with another
    // button too.
    SetPressedPageTab(tab);
    if (button != mbLeft)
        return;
    if (tab && tab->TabEnabled()) {
        // The page is activated on the press, and a drag relies on it: MouseMove moves
        // ActivePage(), not the pressed tab. FMouseLocation is the point from which the drag
        // distance is measured.
        SetActivePage(tab);
        FMouseLocation = p;
    }
    if (FVisibleButtons.Contains(pbTabsPopup) && PtInRect(GetTabsPopupButtonRect(), p))
        SetPopupButtonState(With(FPopupButtonState, bsPressed, true));
    if (FVisibleButtons.Contains(pbClose)) {
        const bool onClose = FCloseButtonLocation == cbBeside
                                 ? PtInRect(GetCloseButtonRect(), p)
                                 : tab && PtInRect(GetTabCloseButtonRect(tab), p);
        if (onClose)
            SetCloseButtonState(With(FCloseButtonState, bsPressed, true));
    }
}

void TKVGxPageControl6::MouseMove(TShiftState shift, int x, int y)
{
    TKVGxCustomNotebook6::MouseMove(shift, x, y);
    const TPoint p{x, y};
    if (FPressedPageTab && FTabMoving) {
        if (FMoving) {
            // The dragged page takes the index of whichever tab lies under the mouse, so page 0
            // dragged over the tab of page 2 gets index 2. Between or outside the tabs nothing
            // moves. Returning early keeps the hover states still during the drag.
            if (TKVGxPageSheet6* under = GetTabAtPos(p); under && ActivePage())
                ActivePage()->SetIndex(under->Index());
            return;
        }
        // Until the mouse has gone far enough the move falls through to the normal hover handling,
        // so a slightly shaky click stays a click.
        if (IsPointFarFrom(p, FMouseLocation, 5)) {
            FMoving = true;
            Screen->SetCursor(crDrag);
            return;
        }
    }
    UpdateButtonHover(p);
    SetHotPageTab(GetTabAtPos(p));
}

void TKVGxPageControl6::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TKVGxCustomNotebook6::MouseUp(button, shift, x, y);
    if (FMoving) {
        FMoving = false;
        Screen->SetCursor(crDefault);
    }
    // FHotPageTab is the tab the last MouseMove found, so this holds when the button goes up over
    // the tab it went down on.
    if (FPressedPageTab && FPressedPageTab == FHotPageTab)
        DoTabClick(FPressedPageTab, button, shift, x, y);
    const TPoint p{x, y};
    if (button == mbLeft) {
        if (FVisibleButtons.Contains(pbTabsPopup) && FPopupButtonState.Contains(bsPressed))
            ShowTabsPopup();
        if (FVisibleButtons.Contains(pbClose) && FCloseButtonState.Contains(bsPressed)) {
            // A close needs both the press and the release on the button, so sliding off before
            // letting go cancels it. With cbTab the press and the release must also belong to the
            // same tab.
            if (FCloseButtonLocation == cbBeside && PtInRect(GetCloseButtonRect(), p))
                ClosePage(dynamic_cast<TKVGxPageSheet6*>(ActivePage()));
            else if (FCloseButtonLocation == cbTab && FHotPageTab && FHotPageTab == FPressedPageTab &&
                     PtInRect(GetTabCloseButtonRect(FHotPageTab), p))
                ClosePage(FHotPageTab);
        }
    }
    // Cleared last, since the tests above read the pressed flags and FPressedPageTab. The release
    // of any button clears them.
    SetPopupButtonState(With(FPopupButtonState, bsPressed, false));
    SetCloseButtonState(With(FCloseButtonState, bsPressed, false));
    SetPressedPageTab(nullptr);
}

void TKVGxPageControl6::KeyDown(uint16_t& key, TShiftState shift)
{
    // The key is passed by reference, so if the base class sets it to 0 the arrows below no longer
    // see it.
    TKVGxCustomNotebook6::KeyDown(key, shift);
    if (key == VK_LEFT)
        SetActivePageIndex(ActivePageIndex() - 1);
    else if (key == VK_RIGHT)
        SetActivePageIndex(ActivePageIndex() + 1);
}

bool TKVGxPageControl6::PageKey(uint16_t key)
{
    // GetKeyState is negative while a key is down. Keys with Alt held are left alone, which also
    // spares AltGr, since Windows reports it as Ctrl+Alt.
    if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0)
        return false;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (key == VK_TAB)
        SelectNextPage(!shift);
    else if ((key == VK_NEXT || key == VK_PRIOR) && !shift)
        SelectNextPage(key == VK_NEXT);
    else
        return false;
    // True means that the combination was recognised, even if SelectNextPage found no other page
    // to show.
    return true;
}

void TKVGxPageControl6::SelectNextPage(bool goForward)
{
    const int count = Count();
    int index = ActivePageIndex(); // -1 without an active page
    TKVGxPageSheet6* next = nullptr;
    for (int step = 0; step < count && !next; ++step) {
        // With 4 pages, forward from 3 gives (3 + 1) % 4 = 0, and back from 0 gives 4 - 1 = 3.
        // Without an active page, -1 leads to 0 going forward and to 3 going back. At most count
        // steps are made, so the search ends even when no page has a tab.
        index = goForward ? (index + 1) % count : (index <= 0 ? count : index) - 1;
        if (auto* page = dynamic_cast<TKVGxPageSheet6*>(Sheets(index)); page && page->TabVisible())
            next = page;
    }
    TKVGxNotebookSheet6* left = ActivePage();
    if (!next || next == left)
        return;
    // Asked before the switch, because changing the page can take the focus away from the controls
    // on the old one.
    const bool focusWasOnPage = left && left->ContainsControl(FindControl(GetFocus()));
    SetActivePage(next);
    // If the switch did not end on the wanted page, the focus is left where it is.
    if (!focusWasOnPage || ActivePage() != next)
        return;
    next->SelectNext(nullptr, true, true);
    // A page without a control that can take the focus leaves it elsewhere, so the page control
    // takes it and the keys keep working here.
    if (!next->ContainsControl(FindControl(GetFocus())) && CanFocus())
        SetFocus();
}

void TKVGxPageControl6::Resized()
{
    const TSize now{ClientWidth(), ClientHeight()};
    const int dw = now.cx - FLastClientSize.cx;
    const int dh = now.cy - FLastClientSize.cy;
    const TRect strip = GetTabsStripRect();
    if (dw != 0) {
        if (FTabsLocation == tbTop || FTabsLocation == tbBottom) {
            // When the control grows by 30 pixels, the last 30 pixels of the strip are new and
            // need painting. The side buttons move with the strip's end, so the area from there to
            // the client edge is repainted too.
            InvalidateArea({strip.Right - dw, strip.Top, strip.Right, strip.Bottom});
            if (IsSideButtonVisible())
                InvalidateArea({strip.Right, strip.Top, now.cx, strip.Bottom});
        } else if (FTabsLocation == tbRight) {
            // A strip on the right moves with the client's right edge; one on the left stays at x
            // = 0 and needs nothing when the width changes.
            InvalidateArea(GetTabsAreaWithSeparatorRect());
        }
    }
    // Height changes leave a top strip as it was, while a bottom one moves and the side ones
    // change length.
    if (dh != 0 && FTabsLocation != tbTop)
        InvalidateArea(GetTabsAreaWithSeparatorRect());
    FLastClientSize = now;
}
