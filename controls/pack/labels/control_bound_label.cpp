/*
 * Captions a label with its owner's name and calls OnAdjustBounds once the base class has adjusted
 * the bounds.
 */
#include "controls/pack/labels/control_bound_label.h"

TKvpControlBoundLabel::TKvpControlBoundLabel(TComponent* owner, const std::string& name) : TCustomLabel(owner)
{
    SetName(name);
    if (owner)
        SetCaption(owner->Name());
}

void TKvpControlBoundLabel::AdjustBounds()
{
    TCustomLabel::AdjustBounds();
    if (OnAdjustBounds)
        OnAdjustBounds(this);
}
