/*
 * Places up to four companion controls around an owner control, one per side, and moves them along
 * with it. Each side holds its control, spacing, offsets and position mode; a change to a side
 * arrives through OnChange at SideChanged, which picks the update for that side. UpdateSide turns
 * the settings into coordinates with AnchoredPosition and moves the control. The owner has to
 * forward its bounds changes and component notifications to OwnerBoundsChanged and
 * OwnerNotification.
 */
#include "controls/pack/base/anchored_controls.h"

#include "platform/gui/windows/win_control.h"

// The position encodes side and step: p / 5 picks top, bottom, left or right, and p % 5 runs from
// just before the owner, through near edge, centre and far edge, to just after it. For an owner at
// 100, 50 sized 80 by 20, a 40 by 10 control, spacing 4 and p 7, the result is x 120, y 74.
// Reordering TKvpControlPos would break this arithmetic.
TPoint AnchoredPosition(TKvpControlPos p, const TRect& owner, int cW, int cH, int s)
{
    const int oL = owner.Left, oT = owner.Top, oW = owner.Width(), oH = owner.Height();
    // Along the top and bottom sides x varies and y is fixed; along the left and right sides the reverse.
    const int alongX[5] = {oL - cW, oL, oL + oW / 2 - cW / 2, oL + oW - cW, oL + oW};
    const int alongY[5] = {oT - cH, oT, oT + oH / 2 - cH / 2, oT + oH - cH, oT + oH};
    const int step = p % 5;
    switch (p / 5) {
    case 0:
        return {alongX[step], oT - cH - s};
    case 1:
        return {alongX[step], oT + oH + s};
    case 2:
        return {oL - cW - s, alongY[step]};
    default:
        return {oL + oW + s, alongY[step]};
    }
}

// --- TKvpAnchoredControl -----------------------------------------------------------------------------------

void TKvpAnchoredControl::SetControl(TControl* value)
{
    // The owner cannot be anchored to itself.
    if (value == FOwner)
        return;
    FControl = value;
    if (value) {
        // Asks for word of the control's destruction, so that OwnerNotification can drop the
        // pointer before it dangles.
        FOwner->FreeNotification(value);
        auto* owner = dynamic_cast<TWinControl*>(FOwner);
        // Positions are computed from the owner's BoundsRect, which is in its parent's
        // coordinates, so both controls need the same parent.
        if (owner && owner->Parent() && value->Parent() != owner->Parent())
            value->SetParent(owner->Parent());
    }
    NotifyChanged(this);
}

TKvpControlPos TKvpAnchoredControl::EffectivePosition() const
{
    return FControlPositionMode == cpmCustom ? FCustomPosition : SidePosition();
}

// Copies the fields directly instead of going through SetControl; SetSide places the control once
// all of them are set.
void TKvpAnchoredControl::Assign(const TKvpAnchoredControl* source)
{
    FControl = source->FControl;
    FSpacing = source->FSpacing;
    FDeltaPosX = source->FDeltaPosX;
    FDeltaPosY = source->FDeltaPosY;
    FControlPositionMode = source->FControlPositionMode;
    FCustomPosition = source->FCustomPosition;
    FEnabled = source->FEnabled;
    AssignPosition(source);
}

// --- TKvpAnchoredControls ----------------------------------------------------------------------------------

TKvpAnchoredControls::TKvpAnchoredControls(TComponent* owner)
    : FOwner(owner), FTop(std::make_unique<TKvpTopAnchoredControl>(owner)),
      FBottom(std::make_unique<TKvpBottomAnchoredControl>(owner)),
      FLeft(std::make_unique<TKvpLeftAnchoredControl>(owner)),
      FRight(std::make_unique<TKvpRightAnchoredControl>(owner))
{
    // The handlers capture this, so the object must stay at the same address for as long as its
    // sides can report changes.
    for (TKvpAnchoredControl* side : Sides())
        side->OnChange = [this](TObject* sender) { SideChanged(sender); };
}

TKvpAnchoredControls::~TKvpAnchoredControls() = default;

std::array<TKvpAnchoredControl*, 4> TKvpAnchoredControls::Sides() const
{
    return {FTop.get(), FBottom.get(), FLeft.get(), FRight.get()};
}

void TKvpAnchoredControls::SideChanged(TObject* sender)
{
    if (sender == FTop.get())
        UpdateTopControlPos();
    else if (sender == FBottom.get())
        UpdateBottomControlPos();
    else if (sender == FLeft.get())
        UpdateLeftControlPos();
    else if (sender == FRight.get())
        UpdateRightControlPos();
}

void TKvpAnchoredControls::UpdateSide(const TKvpAnchoredControl& side)
{
    TControl* control = side.Control();
    if (!control || !side.Enabled())
        return;
    // Only an owner that is itself a TControl has bounds to anchor to; for other components
    // nothing moves.
    const auto* owner = dynamic_cast<const TControl*>(FOwner);
    if (!owner)
        return;
    TPoint at = AnchoredPosition(side.EffectivePosition(), owner->BoundsRect(), control->Width(),
                                 control->Height(), side.Spacing());
    // The deltas shift the finished position on both axes, whereas spacing only pushes the control
    // away from its side.
    at.X += side.DeltaPosX();
    at.Y += side.DeltaPosY();
    // SetBounds is skipped when the control is already in place; the size is passed back
    // unchanged.
    if (at.X != control->Left() || at.Y != control->Top())
        control->SetBounds(at.X, at.Y, control->Width(), control->Height());
}

void TKvpAnchoredControls::UpdateAllControlsPos()
{
    UpdateTopControlPos();
    UpdateBottomControlPos();
    UpdateLeftControlPos();
    UpdateRightControlPos();
}

// A null value leaves the side as it was. Otherwise the control is moved before the change is
// reported, so listeners find it in its new place.
void TKvpAnchoredControls::SetSide(TKvpAnchoredControl& side, const TKvpAnchoredControl* value)
{
    if (!value)
        return;
    side.Assign(value);
    UpdateSide(side);
    NotifyChanged(this);
}

void TKvpAnchoredControls::SetTop(const TKvpTopAnchoredControl* value)
{
    SetSide(*FTop, value);
}

void TKvpAnchoredControls::SetBottom(const TKvpBottomAnchoredControl* value)
{
    SetSide(*FBottom, value);
}

void TKvpAnchoredControls::SetLeft(const TKvpLeftAnchoredControl* value)
{
    SetSide(*FLeft, value);
}

void TKvpAnchoredControls::SetRight(const TKvpRightAnchoredControl* value)
{
    SetSide(*FRight, value);
}

// The source must not be null. Each side goes through SetSide, so changes are reported side by
// side rather than once at the end.
void TKvpAnchoredControls::Assign(const TKvpAnchoredControls* source)
{
    SetTop(source->Top());
    SetBottom(source->Bottom());
    SetLeft(source->Left());
    SetRight(source->Right());
}

void TKvpAnchoredControls::OwnerBoundsChanged()
{
    if (!IsDestroying(*FOwner))
        UpdateAllControlsPos();
}

void TKvpAnchoredControls::OwnerNotification(TComponent* component, TOperation operation)
{
    if (operation != opRemove || IsDestroying(*FOwner))
        return;
    for (TKvpAnchoredControl* side : Sides())
        if (side->Control() == component) {
            // Clearing through SetControl also reports the change; UpdateSide returns early for a
            // side with no control.
            side->SetControl(nullptr);
            return;
        }
}
