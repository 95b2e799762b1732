/*
 * Turns mouse, keyboard and accessibility input into changes of one clamped position, and repaints
 * what each change touches. Mouse points become values through GetPositionAtPos, keys and sign
 * boxes add or subtract steps, and both end in SetPosition, which clamps, stores, notifies and
 * invalidates. FState carries a drag from MouseDown through MouseMove to MouseUp. Rectangles are
 * not cached: Rects derives them from the current fields, so an area must be invalidated before
 * the fields behind it change as well as after.
 */
#include "controls/pack/inputs/track_bar.h"

#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/message_views.h"

#include <cmath>

TKVGxTrackBar6::TKVGxTrackBar6(TComponent* owner) : TGxStyledControl6(owner)
{
    // A bar takes its input from the keyboard as well: Tab reaches it.
    SetTabStop(true);
}

// --- value -------------------------------------------------------------------------------------------------

void TKVGxTrackBar6::SetPosition(double value)
{
    // NaN has to go here: it fails every comparison, so it would pass through the clamp below and
    // be stored.
    if (value == FPosition || std::isnan(value))
        return;
    value = std::max(std::min(value, FMax), FMin);
    // Compared again after clamping: at Max 5, a step to 6 comes back as 5 and must not fire
    // OnChange.
    if (value == FPosition)
        return;
    // The thumb's place follows from FPosition, so the old area is invalidated before the store
    // and the new one after it.
    InvalidateThumbAndProgress();
    FPosition = value;
    NotifyAccessibleChange(EVENT_OBJECT_VALUECHANGE);
    DoChange();
    InvalidateThumbAndProgress();
}

bool TKVGxTrackBar6::SetAccessibleValue(double value)
{
    SetPosition(value);
    return true;
}

void TKVGxTrackBar6::InvalidateThumbAndProgress()
{
    const TKVGxTrackBarRects r = Rects();
    InvalidateArea(r.Thumb);
    if (FProgressLocation != tpHidden)
        InvalidateArea(r.Progress);
}

void TKVGxTrackBar6::SetMax(double value)
{
    if (value == FMax || std::isnan(value))
        return;
    FMax = value;
    // Keeps the range from closing: with Min 1 and Step 1, a Max of 0 becomes 2.
    if (FMin >= FMax)
        FMax = FMin + FStep;
    Invalidate();
}

void TKVGxTrackBar6::SetMin(double value)
{
    if (value == FMin || std::isnan(value))
        return;
    FMin = value;
    // The mirror case: with Max 5 and Step 1, a Min of 7 becomes 4.
    if (FMin >= FMax)
        FMin = FMax - FStep;
    Invalidate();
}

void TKVGxTrackBar6::SetStep(double value)
{
    if (!std::isnan(value))
        FStep = value;
}

void TKVGxTrackBar6::DoChange()
{
    if (OnChange)
        OnChange(this);
}

// --- looks -------------------------------------------------------------------------------------------------

void TKVGxTrackBar6::SetImages(TCustomImageList* value)
{
    if (SetWatchedReference(*this, FImages, value))
        Invalidate();
}

void TKVGxTrackBar6::Notification(TComponent* component, TOperation operation)
{
    TGxStyledControl6::Notification(component, operation);
    // Rects reads the list's height on every call, so the pointer must be cleared before the
    // repaint asks for it.
    if (operation == opRemove && component == FImages) {
        FImages = nullptr;
        Invalidate();
    }
}

void TKVGxTrackBar6::SetProgressColor(TColor value)
{
    if (value == FProgressColor)
        return;
    FProgressColor = value;
    InvalidateArea(ProgressRect());
}

void TKVGxTrackBar6::SetProgressGradientDirection(TGradientDirection value)
{
    if (value == FProgressGradientDirection)
        return;
    FProgressGradientDirection = value;
    // With no second colour the band is a plain fill, which has no direction to repaint.
    if (FProgressColorTo != clNone)
        Invalidate();
}

void TKVGxTrackBar6::SetTrackGradientDirection(TGradientDirection value)
{
    if (value == FTrackGradientDirection)
        return;
    FTrackGradientDirection = value;
    if (FTrackColorTo != clNone)
        Invalidate();
}

void TKVGxTrackBar6::SetTrackHeight(int value)
{
    StoreRepaint(FTrackHeight, std::max(value, 1));
}

void TKVGxTrackBar6::SetState(TGxButtonState value)
{
    if (value == FState)
        return;
    FState = value;
    Invalidate();
}

// --- input -------------------------------------------------------------------------------------------------

void TKVGxTrackBar6::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGxStyledControl6::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    const TKVGxTrackBarRects r = Rects();
    const TPoint p{x, y};
    if (PtInRect(r.Minus, p)) {
        SetPosition(FPosition - FStep);
    } else if (PtInRect(r.Plus, p)) {
        SetPosition(FPosition + FStep);
    } else if (PtInRect(r.TrackTouch, p) || PtInRect(r.Thumb, p)) {
        // With Min 1, Max 5 and Precision 0, a press 30 pixels along a 100 pixel track gives 2.2,
        // rounded to 2.
        SetPosition(GetPositionAtPos(x, y));
        TGxButtonState state = FState;
        // Only a press on the track or thumb starts a drag; the sign boxes step once and leave
        // bsPressed unset.
        state.Include(bsPressed);
        SetState(state);
    }
    if (CanFocus() && IsParentFormShowing())
        SetFocus();
}

void TKVGxTrackBar6::MouseMove(TShiftState shift, int x, int y)
{
    TGxStyledControl6::MouseMove(shift, x, y);
    if (FState.Contains(bsPressed))
        SetPosition(GetPositionAtPos(x, y));
    // Hover is tested after the drag has moved the thumb, against its new place. The state is
    // edited as a copy so that SetState can compare it with FState and skip needless repaints.
    TGxButtonState state = FState;
    if (PtInRect(ThumbRect(), {x, y}))
        state.Include(bsHover);
    else
        state.Exclude(bsHover);
    SetState(state);
}

void TKVGxTrackBar6::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TGxStyledControl6::MouseUp(button, shift, x, y);
    TGxButtonState state = FState;
    state.Exclude(bsPressed);
    SetState(state);
}

// A tenth of the range in whole steps, at least one step.
double TKVGxTrackBar6::PageStep() const
{
    // A zero step would divide by zero below, so a step that is not positive is returned as it is.
    if (!(FStep > 0))
        return FStep;
    // Range 100 with Step 3 gives 3.33, so 3 steps or 9; range 4 with Step 1 gives 0.4, raised to
    // one step.
    return std::max(1.0, std::nearbyint((FMax - FMin) / 10 / FStep)) * FStep;
}

void TKVGxTrackBar6::KeyDown(uint16_t& key, TShiftState shift)
{
    TGxStyledControl6::KeyDown(key, shift);
    // Up and PageUp raise the value as Right does, as on the desktop's sliders.
    switch (key) {
    case VK_RIGHT:
    case VK_UP:
        SetPosition(FPosition + FStep);
        break;
    case VK_LEFT:
    case VK_DOWN:
        SetPosition(FPosition - FStep);
        break;
    case VK_PRIOR:
        SetPosition(FPosition + PageStep());
        break;
    case VK_NEXT:
        SetPosition(FPosition - PageStep());
        break;
    case VK_HOME:
        SetPosition(FMin);
        break;
    case VK_END:
        SetPosition(FMax);
        break;
    }
}

bool TKVGxTrackBar6::ReportWheel(const TKVGxWheelEvent& event, TShiftState shift, TPoint mousePos)
{
    // The wheel never moves the thumb: it is only reported.
    if (!event)
        return true;
    bool allow = true;
    event(this, shift, FPosition, mousePos, allow);
    return allow;
}

bool TKVGxTrackBar6::DoMouseWheelDown(TShiftState shift, TPoint mousePos)
{
    TGxStyledControl6::DoMouseWheelDown(shift, mousePos);
    return ReportWheel(OnMouseWheelDown, shift, mousePos);
}

bool TKVGxTrackBar6::DoMouseWheelUp(TShiftState shift, TPoint mousePos)
{
    TGxStyledControl6::DoMouseWheelUp(shift, mousePos);
    return ReportWheel(OnMouseWheelUp, shift, mousePos);
}

void TKVGxTrackBar6::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_GETDLGCODE:
        TGxStyledControl6::Dispatch(message);
        // Added to the inherited answer, not replacing it; without DLGC_WANTARROWS a dialog would
        // take the arrow keys to move the focus.
        message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TGxStyledControl6::Dispatch(message);
        Invalidate(); // the focus mark
        return;
    case WM_MOUSEWHEEL:
        TGxStyledControl6::Dispatch(message);
        if (OnMouseWheel)
            OnMouseWheel(this, message);
        return;
    default:
        TGxStyledControl6::Dispatch(message);
    }
}
