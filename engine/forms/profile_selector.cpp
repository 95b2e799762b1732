/*
 * Turns a combo box into a profile list: setup installs the drawing handlers, filling writes the
 * item texts, and each draw works out an item's colours from its index before handing over to the
 * shared item painter. Texts are kept in the combo, while colours are read from infos at every
 * draw. The two match by position, so a change to infos calls for another fill.
 */
#include "engine/forms/profile_selector.h"

#include "engine/forms/shaded_list_items.h"
#include "engine/kept/profile_list.h"
#include "platform/gui/standard/combo_box.h"
#include "support/color_routines.h"

namespace {

constexpr int ProfileSelectorItemHeight = 26;
constexpr int ProfileSelectorDropDownCount = 14;
constexpr int ProfileSeparatorDarkenPercent = 6;
constexpr TColor ProfileItemBackground = 0xF0F0F0;
constexpr TColor ProfileItemWhite = 0xFFFFFF;

// The colours of an item: a profile's own unless both are white; two equal colours, which would hide the
// text, become light grey on dark grey.
TShadedItemLook ProfileItemLook(const std::vector<TProfileInfo>& infos, int index)
{
    TShadedItemLook look{ProfileItemBackground, clBlack, index == ProfileItemDefaults,
                         ProfileSeparatorDarkenPercent};
    const int entry = index - FirstProfileItem;
    // The fixed items give a negative entry and keep the default look, as does an index past the
    // end of infos.
    if (entry >= 0 && entry < static_cast<int>(infos.size())) {
        const TProfileInfo& info = infos[entry];
        // One white colour is still taken, so white text on blue stays as set; only white on white
        // falls back to black on light grey.
        if (info.BgColor != ProfileItemWhite || info.FontColor != ProfileItemWhite)
            look = {info.BgColor, info.FontColor, false, ProfileSeparatorDarkenPercent};
    }
    if (look.Background == look.Text) {
        look.Background = RGBToColor(51, 51, 51);
        look.Text = RGBToColor(230, 230, 230);
    }
    return look;
}

} // namespace

void SetUpProfileSelector(TCustomComboBox& combo, const std::vector<TProfileInfo>& infos)
{
    combo.SetStyle(csOwnerDrawVariable);
    combo.SetItemHeight(ProfileSelectorItemHeight);
    combo.SetDropDownCount(ProfileSelectorDropDownCount);
    combo.OnMeasureItem = [](TWinControl*, int, int& height) { height = ProfileSelectorItemHeight; };
    combo.OnDrawItem = [&infos](TWinControl* control, int index, const TRect& rect, TOwnerDrawState state) {
        DrawProfileSelectorItem(*static_cast<TCustomComboBox*>(control), infos, index, rect, state);
    };
}

void FillProfileSelector(TCustomComboBox& combo, const std::vector<TProfileInfo>& infos,
                         std::string_view lastSessionText, std::string_view defaultsText)
{
    TStrings& items = *combo.Items();
    items.BeginUpdate();
    items.Clear();
    for (const std::string& item : ProfileSelectorItems(infos, lastSessionText, defaultsText))
        items.Add(item);
    items.EndUpdate();
    // Every refill ends on the last session, whichever item was selected before.
    combo.SetItemIndex(ProfileItemLastSession);
}

void DrawProfileSelectorItem(TCustomComboBox& combo, const std::vector<TProfileInfo>& infos, int index,
                             const TRect& rect, TOwnerDrawState state)
{
    // An owner-drawn combo can be asked to draw index -1 when nothing is selected, and there is no
    // text to fetch then.
    if (index < 0 || index >= combo.Items()->Count())
        return;
    DrawShadedListItem(combo, combo.Items()->Strings(index), rect, state, ProfileItemLook(infos, index));
}
