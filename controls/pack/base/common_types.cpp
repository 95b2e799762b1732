/*
 * Passes changes in the pack's settings objects on to whoever listens at OnChange, and copies tag
 * values from one tag object to another.
 */
#include "controls/pack/base/common_types.h"

#include "support/date_time.h"

void TKvpPersistent::EndUpdate(bool callOnChangeAfterUpdate, bool resetUpdatingState)
{
    if (resetUpdatingState)
        FUpdateCounter = 0;
    else
        FUpdateCounter = std::max(FUpdateCounter - 1, 0);
    // With nested updates a depth of 2 drops to 1 silently, and the next call reaches 0 and may
    // notify. An unmatched call stays at 0 and may notify too.
    if (FUpdateCounter == 0 && callOnChangeAfterUpdate)
        NotifyChanged(this);
}

void TKvpPersistent::NotifyChanged(TObject* sender)
{
    if (OnChange)
        OnChange(sender);
}

TKvpTagExt::TKvpTagExt(TComponent*) : FDateValue(Now()) {}

void TKvpTagExt::Assign(const TPersistent* source)
{
    const auto* tag = dynamic_cast<const TKvpTagExt*>(source);
    // Anything but a tag object, nullptr included, goes to the base class.
    if (!tag) {
        TPersistent::Assign(source);
        return;
    }
    FIntValue = tag->FIntValue;
    FStrValue = tag->FStrValue;
    FRealValue = tag->FRealValue;
    FDateValue = tag->FDateValue;
    FPointerValue = tag->FPointerValue;
}

TKvpFocusRectParams::TKvpFocusRectParams() : FPen(std::make_unique<TPen>())
{
    // Edits made straight through Pen() also notify.
    FPen->OnChange = [this](TObject* pen) { NotifyChanged(pen); };
}

void TKvpFocusRectParams::SetFocusType(TKvpFocusRectType value)
{
    FFocusType = value;
    NotifyChanged(this);
}

void TKvpFocusRectParams::SetSpacing(int value)
{
    FSpacing = value;
    NotifyChanged(this);
}

void TKvpFocusRectParams::SetPen(const TPen* value)
{
    FPen->Assign(value);
    NotifyChanged(this);
}
