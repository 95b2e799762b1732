// What painting code asks of a skin under the skin type in force: text colours, arrow sizes, menu margins
// and the skin-wide values.

#include "controls/skins/model/skin_manager.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/platform_answers.h"

#include <algorithm>

namespace {

// Asks the manager on each call instead of keeping the answer, so a change of skin or theme shows
// at the next query.
TQvSkinType SkinTypeInForce()
{
    return GetSkinManager().GetSkinType();
}

// Menu entries take the layout of the newer platforms under the platform theme.
bool IsModernLayout(TQvSkinType skinType)
{
    // Stays false under a skin even on the newer platforms, so callers that want the same layout
    // for skins test sknSkin themselves.
    return skinType == sknWindows && PlatformAnswers().VistaOrLater();
}

// Menu entries by the classic rules: highlighted text while hot or pushed (menu bar items also while
// checked), else the menu's text colour; disabled ones keep the start colour.
TColor ClassicMenuColor(TColor start, TQvSkinStatesType state, bool highlightChecked)
{
    // Tested first: GetTextColor hands in clGrayText as the start colour for disabled entries, and
    // the tests below would replace it.
    if (state == sknsDisabled) {
        return start;
    }
    // Plain sknsChecked counts for menu bar items alone: a checked entry in a popup menu keeps
    // clMenuText until it is hot or pushed.
    const bool highlighted = state == sknsHotTrack || state == sknsPushed ||
                             state == sknsCheckedAndHotTrack || (highlightChecked && state == sknsChecked);
    return highlighted ? clHighlightText : clMenuText;
}

// Hot, pushed and checked make no difference here, because no highlight-coloured bar is assumed
// behind the text.
TColor PlainMenuColor(TColor start, TQvSkinStatesType state)
{
    return state == sknsDisabled ? start : clMenuText;
}

} // namespace

// The skin's own table is asked first, then a rule per component. Some rules call this method
// again with another component; that ends after one step, since the Tab and ToolbarItem cases do
// not call on.
TColor TQvSkinOptions::GetTextColor(TQvSkinComponentsType component, TQvSkinStatesType state) const
{
    const TQvSkinType skinType = SkinTypeInForce();
    if (skinType == sknSkin) {
        // A state the component does not have (an inactive floating caption) takes the Normal colour.
        const TQvSkinStatesType own = SkinComponentHasState(component, state) ? state : sknsNormal;
        // clNone in the table means the skin leaves the colour open, so control falls through to
        // the rules below instead of returning it.
        const TColor color = (*FOptions)[component][own].TextColor;
        if (color != clNone) {
            return color;
        }
    }
    const TColor start = state == sknsDisabled ? clGrayText : clBtnText;
    // The colour begins as the start colour, so a component and state without a themed element
    // still get a usable answer.
    const auto themed = [&] {
        TColor color = start;
        TThemedElementDetails details;
        if (GetThemedElementDetails(component, state, details)) {
            GetThemedElementTextColor(details, color);
        }
        return color;
    };
    const bool windows = skinType == sknWindows;
    // Worked case: a skin leaves the WindowTitleBar colour at clNone and the state is
    // sknsDisabled. The table was read at Normal, the only state a title bar has, but the second
    // call passes sknsDisabled on. ToolbarItem has that state, so its Disabled colour is returned,
    // or clGrayText if that is clNone too.
    switch (component) {
    case skncDockablePanelTitleBar:
    case skncWindowTitleBar:
    case skncStatusBar:
        // The status bar's element is its root: the theme gives its panes the same colour.
        return windows ? themed() : skinType == sknSkin ? GetTextColor(skncToolbarItem, state) : start;
    case skncTabToolbar:
        return windows               ? GetTextColor(skncTab, state)
               : skinType == sknSkin ? GetTextColor(skncToolbarItem, state)
                                     : start;
    case skncMenuBarItem:
    case skncMenuItem:
        if (IsModernLayout(skinType)) {
            return themed();
        }
        // The classic look splits here: its menu bar items stay plain while its popup entries go
        // on to the highlight rule. Under a theme without the modern layout both kinds go on.
        if (skinType == sknSkin || (component == skncMenuBarItem && skinType == sknNone)) {
            return PlainMenuColor(start, state);
        }
        return ClassicMenuColor(start, state, component == skncMenuBarItem);
    case skncToolbarItem:
        return PlainMenuColor(start, state);
    case skncButton:
    case skncCheckBox:
    case skncEditButton:
    case skncLabel:
    case skncRadioButton:
    case skncTab:
        return windows ? themed() : start;
    case skncListItem:
        // Pairs with the clHighlight fill that PaintListItemBackground gives checked items outside
        // a skin; change one and the text may become unreadable.
        if (skinType != sknSkin && (state == sknsChecked || state == sknsCheckedAndHotTrack)) {
            return clHighlightText;
        }
        return start;
    default:
        return start;
    }
}

void TQvSkinOptions::GetDropDownArrowSize(int& dropDownArrowSize, int& dropDownArrowMargin,
                                          int& splitBtnArrowSize) const
{
    dropDownArrowSize = 8;
    dropDownArrowMargin = 3;
    // The split button's arrow part is the one size of the three that depends on the look.
    splitBtnArrowSize = SkinTypeInForce() == sknWindows ? 13 : 12;
}

void TQvSkinOptions::GetMenuItemMargins(TCanvas& canvas, int imgSize,
                                        TQvMenuItemMarginsInfo& marginsInfo) const
{
    const TQvSkinType skinType = SkinTypeInForce();
    // Cleared first, so nothing the caller left in the structure survives in fields not set below.
    marginsInfo = {};
    if (IsModernLayout(skinType) || skinType == sknSkin) {
        marginsInfo.Margins = Rect(1, 3, 1, 3);
        marginsInfo.LeftCaptionMargin = 3;
        marginsInfo.RightCaptionMargin = 3;
        marginsInfo.ImageTextSpace = skinType == sknSkin ? 5 : 6;
    } else {
        marginsInfo.Margins = Rect(0, 2, 0, 2);
        marginsInfo.LeftCaptionMargin = 2;
        marginsInfo.RightCaptionMargin = 2;
        marginsInfo.ImageTextSpace = 1;
    }
    const int vertical = marginsInfo.Margins.Top + marginsInfo.Margins.Bottom;
    const TTextMetric metric = canvas.TextMetrics();
    // The gutter fits the taller of a text line and an image, each with the vertical margins; an
    // image size of 0 counts as 16. With a text height of 13, no external leading and no image
    // size, a skin gives max(13 + 6, 16 + 6) = 22 and the classic look max(13 + 4, 16 + 4) = 20.
    marginsInfo.GutterSize = std::max(metric.tmHeight + metric.tmExternalLeading + vertical,
                                      (imgSize == 0 ? 16 : imgSize) + vertical);
}

int TQvSkinOptions::FloatingWindowBorderSize() const
{
    // The fixed 4 equals the default that ReadSkinText uses for a skin text without this value.
    return SkinTypeInForce() == sknSkin ? FFloatingWindowBorderSize : 4;
}

bool TQvSkinOptions::IconShadow() const
{
    // The stored flag is kept but has no effect while another look is in force; CompactMenu works
    // the same way.
    return FIconShadow && SkinTypeInForce() == sknSkin;
}

bool TQvSkinOptions::CompactMenu() const
{
    return FCompactMenu && SkinTypeInForce() == sknSkin;
}

bool TQvSkinOptions::JoinedPopup() const
{
    // There is no flag for this: a skin joins the popup to its item by giving the open toolbar
    // item something to draw.
    return SkinTypeInForce() == sknSkin && !Options(skncOpenToolbarItem).IsEmpty();
}

bool TQvSkinOptions::StatusSeparators() const
{
    const TQvSkinType skinType = SkinTypeInForce();
    // The classic look has separators whatever the flag says, the platform theme has none, and a
    // skin decides by its flag.
    return (FStatusSeparators && skinType == sknSkin) || skinType == sknNone;
}
