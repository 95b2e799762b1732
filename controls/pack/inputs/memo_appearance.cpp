/*
 * Copies a full set of memo colours through the setters, so a colour that is already equal causes
 * no notification.
 */
#include "controls/pack/inputs/memo_appearance.h"

void TKvpCustomMemoExAppearance::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TKvpCustomMemoExAppearance*>(source);
    // A null source and one of another type both fail the cast and are left to the base class. The
    // owner is not copied.
    if (!other) {
        TKvpPersistent::Assign(source);
        return;
    }
    SetNormalBgColor(other->FNormalBgColor);
    SetNormalBorderColor(other->FNormalBorderColor);
    SetNormalTextColor(other->FNormalTextColor);
    SetFocusedBgColor(other->FFocusedBgColor);
    SetFocusedBorderColor(other->FFocusedBorderColor);
    SetFocusedTextColor(other->FFocusedTextColor);
    SetHotBgColor(other->FHotBgColor);
    SetHotBorderColor(other->FHotBorderColor);
    SetHotTextColor(other->FHotTextColor);
    SetDisabledBgColor(other->FDisabledBgColor);
    SetDisabledBorderColor(other->FDisabledBorderColor);
    SetDisabledTextColor(other->FDisabledTextColor);
}
