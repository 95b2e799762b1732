/*
 * Holds dockable windows in rows along an edge of its parent, paints the frame and background
 * around them and passes keys on to those that float. DockList has the windows that belong to the
 * dock, floating ones included, and DockVisibleList those now shown on it; a change made through
 * UpdateVisibleList arranges the toolbars again. Each window carries its own row and position in
 * two forms, the effective ones and the stored ones, and CommitEffectivePositions copies the first
 * to the second. Layout requests can be held back between BeginUpdate and EndUpdate.
 */
#include "controls/toolbars/docks/dock.h"

#include "controls/toolbars/docks/dock_helpers.h"
#include "controls/toolbars/docks/dockable_window.h"
#include "platform/gui/core/exceptions.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>

TBarDock::TBarDock(TComponent* owner) : TCustomControl(owner)
{
    // csMenuEvents marks the dock as a taker of menu keys, which it relays to its floating
    // windows.
    controlStyle_ += TControlStyle{csAcceptsControls, csMenuEvents};
    controlStyle_ -= TControlStyle{csCaptureMouse, csClickEvents, csOpaque};
    SetColor(clBtnFace);
    SetAlign(alTop);
}

TBarDock::~TBarDock()
{
    Destroying();
    // The handler captures this dock, so a background that lives longer would otherwise call into
    // a destroyed object.
    if (FBackground)
        FBackground->RemoveChangeHandler();
}

void TBarDock::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // With these class styles every change of size would invalidate the whole dock and make it
    // flicker.
    params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TBarDock::Loaded()
{
    TCustomControl::Loaded();
    ArrangeToolbars();
}

void TBarDock::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    // The background is going away itself, so the pointer is dropped without touching its handler.
    if (component == FBackground)
        FBackground = nullptr;
    if (auto* window = dynamic_cast<TBarCustomDockableWindow*>(component)) {
        // The lists are edited directly, not through UpdateVisibleList, so neither a new
        // arrangement nor OnInsertRemoveBar follows from here.
        std::erase(DockList, window);
        std::erase(DockVisibleList, window);
    }
}

void TBarDock::SetParent(TWinControl* value)
{
    // The check comes before the inherited call, so a refused parent leaves the dock where it was.
    // A null parent passes.
    if (dynamic_cast<TBarCustomDockableWindow*>(value) || dynamic_cast<TBarDock*>(value))
        throw EInvalidOperation(
            "A TBarDock control cannot be placed inside a tool window or another TBarDock");
    TCustomControl::SetParent(value);
}

void TBarDock::AlignControls(TControl*, TRect&)
{
    // The arguments are ignored: the dock's own row layout places the children, not the usual
    // alignment.
    ArrangeToolbars();
}

void TBarDock::Paint()
{
    TCustomControl::Paint();
}

bool TBarDock::IsShownOnDock(const TBarCustomDockableWindow* window) const
{
    // A floating window has another parent, so it can be in DockList without counting as shown.
    return window->Parent() == this && window->Visible();
}

TBarCustomDockableWindow* TBarDock::GetToolbars(int index) const
{
    // An index out of range throws std::out_of_range; a negative one becomes a huge size_t and
    // throws too.
    return DockVisibleList.at(static_cast<size_t>(index));
}

// --- properties --------------------------------------------------------------------------------------------

void TBarDock::SetAllowDrag(bool value)
{
    if (value == FAllowDrag)
        return;
    FAllowDrag = value;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* window = dynamic_cast<TBarCustomDockableWindow*>(Controls(i)))
            RecalcNonClientArea(window);
}

void TBarDock::SetBackground(TBarBasicBackground* value)
{
    if (value == FBackground)
        return;
    if (FBackground)
        FBackground->RemoveChangeHandler();
    FBackground = value;
    if (value) {
        // This makes Notification run when the background is freed, which clears the pointer.
        value->FreeNotification(this);
        value->AddChangeHandler([this](TObject* sender) { BackgroundUpdated(sender); });
    }
    RepaintBackgrounds();
}

void TBarDock::SetBackgroundOnToolbars(bool value)
{
    if (value == FBkgOnToolbars)
        return;
    FBkgOnToolbars = value;
    RepaintBackgrounds();
}

void TBarDock::SetBoundLines(TBarDockBoundLines value)
{
    if (value == FBoundLines)
        return;
    FBoundLines = value;
    // Each bound line costs one pixel, so left and right together give a width of 2. WM_NCCALCSIZE
    // and PaintFrame count the same pixels and must stay in agreement with this.
    FNonClientWidth = (value.Contains(blLeft) ? 1 : 0) + (value.Contains(blRight) ? 1 : 0);
    FNonClientHeight = (value.Contains(blTop) ? 1 : 0) + (value.Contains(blBottom) ? 1 : 0);
    RecalcNonClientArea(this);
}

void TBarDock::SetFixAlign(bool value)
{
    if (value == FFixAlign)
        return;
    FFixAlign = value;
    ArrangeToolbars();
}

void TBarDock::SetPosition(TBarDockPosition value)
{
    // Setting the present value again is allowed even with controls on the dock, and it sets Align
    // anew.
    if (value != FPosition && ControlCount() > 0)
        throw EInvalidOperation("Cannot change Position of a TBarDock if it already contains controls");
    FPosition = value;
    // The array is indexed by the position, so its order must follow TBarDockPosition.
    constexpr TAlign aligns[] = {alTop, alBottom, alLeft, alRight};
    SetAlign(aligns[value]);
}

// --- lists and rows ----------------------------------------------------------------------------------------

void TBarDock::BeginUpdate()
{
    ++FDisableArrangeToolbars;
}

void TBarDock::EndUpdate()
{
    // Calls nest: only the outermost EndUpdate arranges, and only if an arrangement is marked as
    // needed.
    if (--FDisableArrangeToolbars == 0 && FArrangeToolbarsNeeded)
        ArrangeToolbars();
}

// The size is the row's thickness: the largest width on a vertical dock, the largest height
// otherwise. A row with nothing shown gives 0, and fullSize comes from the last shown window of
// the row.
int TBarDock::GetCurrentRowSize(int row, bool& fullSize)
{
    fullSize = false;
    if (row < 0)
        return 0;
    int size = 0;
    for (TBarCustomDockableWindow* window : DockList)
        if (window->FEffectiveDockRow == row && IsShownOnDock(window)) {
            size = std::max(size, Vertical() ? window->Width() : window->Height());
            fullSize = window->FFullSize;
        }
    return size;
}

int TBarDock::GetMinRowSize(int row, const TBarCustomDockableWindow* excludeControl)
{
    if (row < 0)
        return 0;
    int size = 0;
    // Unlike GetCurrentRowSize, this takes the size each window remembers from its last row, not
    // its present bounds.
    for (TBarCustomDockableWindow* window : DockList)
        if (window != excludeControl && window->FEffectiveDockRow == row && IsShownOnDock(window))
            size = std::max(size, window->FLastRowSize);
    return size;
}

int TBarDock::GetHighestRow(bool highestEffective)
{
    // Windows that are not shown count too, so a row up to the result can be empty. Without
    // windows the result is -1.
    int highest = -1;
    for (TBarCustomDockableWindow* window : DockList)
        highest = std::max(highest, highestEffective ? window->FEffectiveDockRow : window->FDockRow);
    return highest;
}

// Rows are added up until their total passes offset, and empty rows are skipped. With rows 0 and 2
// each 26 thick and row 1 empty, offset 25 gives row 0, 30 gives row 2 and 60 gives 3, a new row
// after the last.
int TBarDock::GetRowAt(int offset)
{
    const int highest = GetHighestRow(true);
    int total = 0;
    for (int row = 0; row <= highest; ++row) {
        bool fullSize = false;
        const int size = GetCurrentRowSize(row, fullSize);
        if (size == 0)
            continue;
        total += size;
        if (total > offset)
            return row;
    }
    return highest + 1;
}

void TBarDock::CommitEffectivePositions()
{
    // Hidden and floating windows are not in this list and keep their stored row and position.
    for (TBarCustomDockableWindow* window : DockVisibleList) {
        window->FDockRow = window->FEffectiveDockRow;
        window->FDockPos = window->FEffectiveDockPos;
    }
}

void TBarDock::UpdateDockList(bool inserting, TBarCustomDockableWindow* window)
{
    const bool present = std::find(DockList.begin(), DockList.end(), window) != DockList.end();
    if (inserting && !present) {
        DockList.push_back(window);
        window->FreeNotification(this);
    } else if (!inserting && present) {
        std::erase(DockList, window);
    }
    // This runs even if DockList did not change. It goes by the window's parent and visibility,
    // not by inserting, so a window being removed must already have left the dock or be hidden to
    // drop out of the visible list.
    UpdateVisibleList(window, false);
}

void TBarDock::UpdateVisibleList(TBarCustomDockableWindow* window, bool forceRemove)
{
    const bool visible = !forceRemove && IsShownOnDock(window);
    const bool present =
        std::find(DockVisibleList.begin(), DockVisibleList.end(), window) != DockVisibleList.end();
    // Without a real change there is no new arrangement and no event, so repeated calls cost
    // little.
    if (visible == present)
        return;
    if (visible)
        DockVisibleList.push_back(window);
    else
        std::erase(DockVisibleList, window);
    ArrangeToolbars();
    // The event comes after ArrangeToolbars has been called for the changed list.
    if (OnInsertRemoveBar)
        OnInsertRemoveBar(this, visible, window);
}

// Bottom and right docks move so that their outer edge stays put: a bottom dock at 400 with height
// 50 that grows to 76 moves to 374, and its lower edge stays at 450. With alClient or alCustom the
// bounds are left alone.
void TBarDock::ResizeKeepingEdge(int newWidth, int newHeight)
{
    int left = Left();
    int top = Top();
    switch (Align()) {
    case alBottom:
        top += Height() - newHeight;
        break;
    case alRight:
        left += Width() - newWidth;
        break;
    case alClient:
    case alCustom:
        return;
    default:
        break;
    }
    SetBounds(left, top, newWidth, newHeight);
}

void TBarDock::RepaintBackgrounds()
{
    Invalidate();
    for (TBarCustomDockableWindow* window : DockList)
        if (IsShownOnDock(window))
            RedrawWholeWindow(window);
}

void TBarDock::BackgroundUpdated(TObject*)
{
    RepaintBackgrounds();
}

bool TBarDock::UsingBackground()
{
    return FBackground && FBackground->UsingBackground();
}

void TBarDock::DrawBackground(HDC dc, const TRect& drawRect)
{
    if (FBackground)
        FBackground->PaintTo(dc, drawRect);
}

LRESULT TBarDock::RelayToFloatingWindows(TMessage& message)
{
    // The loop walks a copy because Perform can run a whole menu loop, in which DockList may
    // change.
    for (TBarCustomDockableWindow* window : std::vector<TBarCustomDockableWindow*>(DockList)) {
        if (!window->Floating() || !window->CanFocus())
            continue;
        if (message.Msg == WM_SYSCOMMAND && !window->ControlStyle().Contains(csMenuEvents))
            continue;
        // The first window with a nonzero result ends the search; 0 at the end means that none
        // took the message.
        if (const LRESULT result = window->Perform(message.Msg, message.WParam, message.LParam))
            return result;
    }
    return 0;
}

// --- messages ----------------------------------------------------------------------------------------------

void TBarDock::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        EraseBackground(message);
        return;
    case WM_MOVE:
        TCustomControl::Dispatch(message);
        // The background is drawn relative to the parent's origin, so after a move the old pixels
        // no longer match.
        if (UsingBackground())
            RepaintBackgrounds();
        return;
    case WM_NCCALCSIZE: {
        TCustomControl::Dispatch(message);
        TRect& r = TNCCalcSizeView(message).Params->rgrc[0];
        r = {r.Left + (FBoundLines.Contains(blLeft) ? 1 : 0), r.Top + (FBoundLines.Contains(blTop) ? 1 : 0),
             r.Right - (FBoundLines.Contains(blRight) ? 1 : 0),
             r.Bottom - (FBoundLines.Contains(blBottom) ? 1 : 0)};
        return;
    }
    case WM_NCPAINT:
        if (message.WParam > 1)
            PaintFrame(*TPaintView(message).DC);
        else if (HandleAllocated())
            PaintFrame(*GetWindowDC(Handle()));
        return;
    case WM_SYSCOMMAND:
        if ((message.WParam & 0xFFF0) == SC_KEYMENU)
            message.Result = RelayToFloatingWindows(message);
        return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
        // The floating windows are asked first, and the base class gets the key only if none of
        // them took it.
        message.Result = RelayToFloatingWindows(message);
        if (message.Result == 0)
            TCustomControl::Dispatch(message);
        return;
    case CM_SYSCOLORCHANGE:
        TCustomControl::Dispatch(message);
        if (FBackground)
            FBackground->SysColorChanged();
        return;
    }
    TCustomControl::Dispatch(message);
}

void TBarDock::EraseBackground(TMessage& message)
{
    HDC dc = TPaintView(message).DC;
    if (!UsingBackground() || !dc) {
        TCustomControl::Dispatch(message);
        return;
    }
    const TRect client = ClientInWindow(this);
    // The rectangle begins at the parent's origin as seen from this client area, so that the
    // pattern does not restart at each dock. A dock at Top 30 with a one-pixel line above its
    // client area gets -31.
    const TRect drawRect{-Left() - client.Left, -Top() - client.Top, ClientWidth(), ClientHeight()};
    const int saved = SaveDC(*dc);
    // The rectangle can begin outside the client area, so drawing is clipped to it.
    IntersectClipRect(*dc, 0, 0, ClientWidth(), ClientHeight());
    DrawBackground(dc, drawRect);
    RestoreDC(*dc, saved);
    // A result of 1 tells Windows that the background is erased, so it does not fill it again.
    message.Result = 1;
}

void TBarDock::PaintFrame(TCanvas& canvas)
{
    TRect r{0, 0, Width(), Height()};
    TRect inner = r;
    const bool anyShown = std::any_of(DockList.begin(), DockList.end(),
                                      [this](const TBarCustomDockableWindow* w) { return IsShownOnDock(w); });
    const int saved = SaveDC(canvas);
    // The lines appear only while a window is shown. Otherwise inner keeps its full size, and the
    // fill below covers their pixels with the dock's colour.
    if (!FBoundLines.Empty() && anyShown) {
        canvas.Pen()->SetStyle(psSolid);
        canvas.Pen()->SetWidth(1);
        canvas.Pen()->SetColor(clBtnShadow);
        if (FBoundLines.Contains(blTop)) {
            canvas.MoveTo(r.Left, r.Top);
            canvas.LineTo(r.Right, r.Top);
            ++inner.Top;
        }
        if (FBoundLines.Contains(blLeft)) {
            canvas.MoveTo(r.Left, r.Top);
            canvas.LineTo(r.Left, r.Bottom);
            ++inner.Left;
        }
        // The highlight lines are drawn after the shadow lines, so they win in the corners they
        // share.
        canvas.Pen()->SetColor(clBtnHighlight);
        if (FBoundLines.Contains(blBottom)) {
            canvas.MoveTo(r.Left, r.Bottom - 1);
            canvas.LineTo(r.Right, r.Bottom - 1);
            --inner.Bottom;
        }
        if (FBoundLines.Contains(blRight)) {
            canvas.MoveTo(r.Right - 1, r.Top);
            canvas.LineTo(r.Right - 1, r.Bottom);
            --inner.Right;
        }
    }
    const TRect client = ClientInWindow(this);
    if (!IsRectEmpty(client)) {
        // The client area fills everything inside the lines, so nothing is left to paint.
        if (client == inner) {
            RestoreDC(canvas, saved);
            return;
        }
        // The fill must not cover the client area, which is painted separately. RestoreDC lifts
        // this clipping again.
        ExcludeClipRect(canvas, client.Left, client.Top, client.Right, client.Bottom);
    }
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(ColorToRGB(Color()));
    canvas.FillRect(inner);
    RestoreDC(canvas, saved);
}
