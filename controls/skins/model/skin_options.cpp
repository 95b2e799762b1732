/*
 * Stores a skin's table of categories by component and state, together with its skin-wide values,
 * and maps control conditions to states and back. Options is the way in for painting and filling,
 * and sends each state of a Normal-only component to its Normal category. CopyOptions, Reset and
 * CopyStoredFrom work on the table directly and so reach all six categories. Assign mixes the two,
 * reading through Options and writing to the table.
 */
#include "controls/skins/model/skin_options.h"

#include <algorithm>

// FillOptions cannot be called from here: during construction a virtual call runs this class's
// empty version, not the descendant's.
TQvSkinOptions::TQvSkinOptions() : FOptions(std::make_unique<TCategoryTable>()) {}

TQvSkinOptionCategory& TQvSkinOptions::Options(TQvSkinComponentsType component, TQvSkinStatesType state)
{
    // Writing any state of a Normal-only component therefore changes the look of all its states.
    return (*FOptions)[component][SkinComponentIsNormalOnly(component) ? sknsNormal : state];
}

const TQvSkinOptionCategory& TQvSkinOptions::Options(TQvSkinComponentsType component,
                                                     TQvSkinStatesType state) const
{
    return (*FOptions)[component][SkinComponentIsNormalOnly(component) ? sknsNormal : state];
}

void TQvSkinOptions::CopyOptions(TQvSkinComponentsType component, TQvSkinComponentsType toComponent)
{
    for (int state = 0; state < SkinStateCount; ++state) {
        (*FOptions)[toComponent][state].Assign(&(*FOptions)[component][state]);
    }
}

void TQvSkinOptions::Reset(bool forceResetSkinProperties)
{
    for (auto& states : *FOptions) {
        for (TQvSkinOptionCategory& category : states) {
            category.Reset();
        }
    }
    if (forceResetSkinProperties) {
        // These repeat the initial values of the fields in the class; change both together, or a
        // reset skin will differ from a new one.
        FColorBtnFace = clBtnFace;
        FFloatingWindowBorderSize = 4;
        FIconShadow = false;
        FCompactMenu = false;
        FStatusSeparators = false;
    }
}

void TQvSkinOptions::Assign(const TPersistent* source)
{
    const auto* skin = dynamic_cast<const TQvSkinOptions*>(source);
    // True for a null source as well as for another class.
    if (!skin) {
        TPersistent::Assign(source);
        return;
    }
    for (int component = 0; component < SkinComponentCount; ++component) {
        for (int state = 0; state < SkinStateCount; ++state) {
            const auto c = static_cast<TQvSkinComponentsType>(component);
            (*FOptions)[component][state].Assign(&skin->Options(c, static_cast<TQvSkinStatesType>(state)));
        }
    }
    FColorBtnFace = skin->FColorBtnFace;
    // The setter cuts the size to 0..4, so a source that stores 12 arrives here as 4.
    SetFloatingWindowBorderSize(skin->FFloatingWindowBorderSize);
    FIconShadow = skin->FIconShadow;
    FCompactMenu = skin->FCompactMenu;
    FStatusSeparators = skin->FStatusSeparators;
    FSkinAuthor = skin->FSkinAuthor;
    FSkinName = skin->FSkinName;
}

// Every category and every stored value as they stand, unlike Assign.
void TQvSkinOptions::CopyStoredFrom(const TQvSkinOptions& source)
{
    for (int component = 0; component < SkinComponentCount; ++component) {
        for (int state = 0; state < SkinStateCount; ++state) {
            (*FOptions)[component][state].Assign(&(*source.FOptions)[component][state]);
        }
    }
    FColorBtnFace = source.FColorBtnFace;
    // Set without the setter, which would cut a stored size such as 12 to 4.
    FFloatingWindowBorderSize = source.FFloatingWindowBorderSize;
    FIconShadow = source.FIconShadow;
    FCompactMenu = source.FCompactMenu;
    FStatusSeparators = source.FStatusSeparators;
    FSkinAuthor = source.FSkinAuthor;
    FSkinName = source.FSkinName;
}

void TQvSkinOptions::SetFloatingWindowBorderSize(int size)
{
    FFloatingWindowBorderSize = std::clamp(size, 0, 4);
}

TQvSkinStatesType TQvSkinOptions::GetState(bool enabled, bool pushed, bool hotTrack, bool checked)
{
    // The order decides when several conditions hold: disabled wins over pushed, and pushed over
    // hot and checked. Enabled, pushed and checked together give sknsPushed. Only hot and checked
    // have a combined state.
    if (!enabled) {
        return sknsDisabled;
    }
    if (pushed) {
        return sknsPushed;
    }
    if (hotTrack) {
        return checked ? sknsCheckedAndHotTrack : sknsHotTrack;
    }
    return checked ? sknsChecked : sknsNormal;
}

void TQvSkinOptions::GetState(TQvSkinStatesType state, bool& enabled, bool& pushed, bool& hotTrack,
                              bool& checked)
{
    // The way back from a state, which cannot restore what the other overload dropped: pushed and
    // checked became sknsPushed, and that returns checked as false. sknsDisabled turns all four
    // flags off.
    enabled = state != sknsDisabled;
    pushed = state == sknsPushed;
    hotTrack = state == sknsHotTrack || state == sknsCheckedAndHotTrack;
    checked = state == sknsChecked || state == sknsCheckedAndHotTrack;
}
