/*
 * Works out what a skinned item shows, in which font and colour, and how much room it takes.
 * CalcSize drives the measuring: it picks the state, has GetTextInfo prepare the canvas font and
 * measure the caption, adds images, arrows and margins in toolbar or menu style, and finally
 * applies the item's own limits. The canvas carries the font from one step to the next, so the
 * order of the calls matters. Settings of the owning toolbar, where there is one, come before the
 * item's display mode.
 */
#include "controls/skins/items/viewers.h"

#include "controls/skins/items/items.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/toolbars/items/view.h"
#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/image_list.h"
#include "platform/gui/windows/win_control.h"

#include <algorithm>

namespace {

// The per-item font overrides: colour always (clNone is resolved by the viewer), size in percent of the
// view font's, face and style when set.
void ApplyItemFont(const TQvFontSettings& settings, TFont& font)
{
    font.SetColor(settings.Color());
    // Adding 50 rounds to the nearest size: 9 at 150 percent gives (1350 + 50) / 100 = 14, where
    // plain division would give 13.
    if (settings.Size() != 100)
        font.SetSize((font.Size() * settings.Size() + 50) / 100);
    if (!settings.Name().empty())
        font.SetName(settings.Name());
    if (!settings.Style().Empty())
        font.SetStyle(settings.Style());
}

// What the popup's frame and the item's margins take beside the widest entry.
constexpr int MenuFrameAllowance = 16;

// Zero, the answer for twNone, makes GetTextInfo fall back to DT_VCENTER.
unsigned WrappingFlags(TTextWrapping wrapping)
{
    switch (wrapping) {
    case twEndEllipsis:
        return DT_END_ELLIPSIS | DT_SINGLELINE;
    case twPathEllipsis:
        return DT_PATH_ELLIPSIS | DT_SINGLELINE;
    case twWrap:
        return DT_WORDBREAK;
    case twNone:
        break;
    }
    return 0;
}

} // namespace

bool HasArea(TSize size)
{
    return size.cx > 0 && size.cy > 0;
}

TQvCustomItem* TQvItemViewer::Item() const
{
    // The cast is to a reference, so an item of another class raises std::bad_cast instead of
    // giving a null pointer; callers use the result untested.
    return &dynamic_cast<TQvCustomItem&>(*TBarItemViewer::Item());
}

IQvItemsToolbar* TQvItemViewer::OwnerToolbar() const
{
    // Null when the view's window is no such toolbar, as callers must test.
    return dynamic_cast<IQvItemsToolbar*>(View()->Window());
}

// --- what shows
// ----------------------------------------------------------------------------------------------

bool ViewerIsOnToolbox(const TBarItemViewer& viewer)
{
    // A view without a parent item fails both casts and so counts as no tool box.
    TBarCustomItem* parent = viewer.View()->ParentItem();
    if (auto* item = dynamic_cast<TQvCustomItem*>(parent))
        return item->ToolBoxPopup();
    if (auto* root = dynamic_cast<TQvRootItem*>(parent))
        return root->ToolBoxPopup();
    return false;
}

bool TQvItemViewer::IsOnToolbox()
{
    return ViewerIsOnToolbox(*this);
}

bool TQvItemViewer::IsToolbarStyle()
{
    // The base class's no is final; the test below can only turn a yes into menu style.
    if (!TBarItemViewer::IsToolbarStyle())
        return false;
    // A tool-box entry shows as a button only where its popup asks for toolbar style.
    TBarCustomItem* parent = View()->ParentItem();
    return !(Item()->ToolBoxPopup() && !View()->IsToolbar() && parent &&
             !parent->EffectiveOptions().Contains(tboToolbarStyle));
}

bool TQvItemViewer::GetImageShown()
{
    // A text-only toolbar hides the image whatever the item's display mode says.
    if (IQvItemsToolbar* toolbar = OwnerToolbar(); toolbar && toolbar->DisplayMode() == tbdmTextOnly)
        return false;
    const TBarItemDisplayMode mode = Item()->DisplayMode();
    return Item()->ImageIndex() >= 0 && (mode == nbdmDefault || mode == nbdmImageAndText ||
                                         (IsToolbarStyle() && mode == nbdmTextOnlyInMenus));
}

TSize TQvItemViewer::GetImageSize()
{
    if (TCustomImageList* images = GetImageList())
        return {images->Width(), images->Height()};
    return {};
}

bool TQvItemViewer::CaptionShown()
{
    if (IQvItemsToolbar* toolbar = OwnerToolbar()) {
        // The caption gives way only to an image that really shows, so an item without one isn't
        // left blank by an image-only toolbar.
        if (toolbar->DisplayMode() == tbdmImageOnly && GetImageShown())
            return false;
        if (toolbar->DisplayMode() == tbdmTextOnly)
            return true;
    }
    return TBarItemViewer::CaptionShown();
}

std::string TQvItemViewer::GetCaptionText()
{
    // The part after the tab is shortcut text, which MenuStyleSize measures separately.
    return StripAfterTab(Item()->Caption());
}

// --- font and text
// ---------------------------------------------------------------------------------------------

TColor TQvItemViewer::GetTextColor(TQvSkinStatesType state)
{
    // The item's own colour wins, then the toolbar's for that state, then the skin's. Menu-style
    // items never ask the toolbar.
    if (const TColor own = Item()->FontSettings().Color(); own != clNone)
        return own;
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    if (!IsToolbarStyle())
        return skin->GetTextColor(skncMenuItem, state);
    if (IQvItemsToolbar* toolbar = OwnerToolbar())
        if (const TColor color = toolbar->ItemsTextColor(state); color != clNone)
            return color;
    return skin->GetTextColor(skncToolbarItem, state);
}

void TQvItemViewer::ApplyFontSettings(TFont& font, TQvSkinStatesType state)
{
    ApplyItemFont(Item()->FontSettings(), font);
    // Bold is added after the item's settings because a style set there replaces the whole style.
    if (Item()->EffectiveOptions().Contains(tboDefault))
        font.SetStyle(font.Style() + fsBold);
    if (font.Color() == clNone)
        font.SetColor(GetTextColor(state));
    // Comes last so that the item's hook sees the finished font, with its colour resolved, and has
    // the final word.
    Item()->AdjustFont(font, state);
}

void TQvItemViewer::GetTextInfo(TCanvas& canvas, TQvSkinStatesType state, TQvTextInfo& textInfo)
{
    textInfo = {};
    // The view's font must be in place first, since ApplyFontSettings scales the size it finds on
    // the canvas.
    if (TFont* font = View()->GetFont())
        canvas.SetFont(font);
    ApplyFontSettings(*canvas.Font(), state);
    // Accelerator underlines are hidden only when the system hides keyboard cues, the view follows
    // that setting and the view isn't showing them at the moment.
    if (!AreKeyboardCuesEnabled() && View()->Style().Contains(vsUseHiddenAccels) &&
        !View()->State().Contains(vsShowAccels))
        textInfo.TextFlags = DT_HIDEPREFIX;
    const unsigned wrapping = WrappingFlags(Item()->Wrapping());
    textInfo.TextFlags |= wrapping ? wrapping : DT_VCENTER;
    textInfo.IsCaptionShown = CaptionShown();
    if (textInfo.IsCaptionShown) {
        textInfo.Text = GetCaptionText();
        textInfo.IsTextRotated = IsRotated();
        // Rotated and menu captions stay on one line, so word wrapping takes effect only in
        // upright toolbar captions.
        if (textInfo.IsTextRotated || !IsToolbarStyle())
            textInfo.TextFlags |= DT_SINGLELINE;
    }
    textInfo.TextAngle = textInfo.IsTextRotated ? tra270 : tra0;
    if (!textInfo.IsCaptionShown)
        return;
    // Measured turned already when rotated: the extent is the one the caption takes on the bar.
    TRect r{0, 0, 1, 1};
    // The fitting flags are removed for measuring: with DT_WORDBREAK the one-pixel-wide rectangle
    // would break the text at every word. Line breaks within the caption still count.
    const unsigned fitting = DT_SINGLELINE | DT_WORDBREAK | DT_END_ELLIPSIS | DT_PATH_ELLIPSIS;
    DrawSkinText(canvas, textInfo.Text, r, (textInfo.TextFlags & ~fitting) | DT_CALCRECT, gldNone, 0x0000FFFF,
                 textInfo.TextAngle);
    textInfo.TextSize = {r.Right, r.Bottom};
}

// --- size
// ------------------------------------------------------------------------------------------------------

TQvSkinStatesType TQvItemViewer::MeasuringState()
{
    // The item is measured in its present state because the font hook may answer differently for
    // each state. Pushed implies hot: the item must be selected and either open or held under the
    // mouse.
    const bool hotTrack = View()->Selected() == this;
    const bool pushed =
        hotTrack && (View()->OpenViewer() == this || (View()->MouseOverSelected() && View()->Capture()));
    return TQvSkinOptions::GetState(Item()->Enabled(), pushed, hotTrack, Item()->Checked());
}

void TQvItemViewer::CalcSize(TCanvas& canvas, int& width, int& height)
{
    InternalCalcSize(canvas, true, width, height);
}

void TQvItemViewer::InternalCalcSize(TCanvas& canvas, bool calcStretch, int& width, int& height)
{
    TQvTextInfo textInfo;
    GetTextInfo(canvas, MeasuringState(), textInfo);
    if (IsToolbarStyle())
        ToolbarStyleSize(textInfo, calcStretch, width, height);
    else
        MenuStyleSize(canvas, textInfo, width, height);
    // Limits come after either style's sum, so they bind toolbar and menu items alike.
    ApplyCommonLimits(textInfo.IsTextRotated, width, height);
}

void TQvItemViewer::ToolbarStyleSize(const TQvTextInfo& textInfo, bool calcStretch, int& width, int& height)
{
    int arrowSize = 0, arrowMargin = 0, splitArrowSize = 0;
    GetCurrentSkin()->GetDropDownArrowSize(arrowSize, arrowMargin, splitArrowSize);
    const TSize image = HasArea(GetImageSize()) ? GetImageSize() : TSize{};
    const TSize rightImage = HasArea(GetRightImageSize()) ? GetRightImageSize() : TSize{};
    const bool imageAbove = Item()->EffectiveOptions().Contains(tboImageAboveCaption);
    const bool rotated = textInfo.IsTextRotated;
    const bool vertical = View()->Orientation() == tbvoVertical;
    // A caption of 40 by 13 alone gives 50 by 19: 6 + 40 + 4 across and 6 + 13 down. An image of
    // 16 by 16 beside it makes that 67 by 22; placed above it, 50 by 35.
    width = height = 6;
    if (textInfo.IsCaptionShown) {
        width += textInfo.TextSize.cx;
        height += textInfo.TextSize.cy;
        (rotated ? height : width) += 4;
    }
    if (GetImageShown() && HasArea(image)) {
        if (imageAbove) {
            height += image.cy;
            width = std::max(width, image.cx + 7);
        } else if (!rotated) {
            width += image.cx + 1;
            height = std::max(height, image.cy + 6);
        } else {
            height += image.cy + 1;
            width = std::max(width, image.cx + 6);
        }
    }
    if (HasArea(rightImage))
        (vertical ? height : width) += (vertical ? rightImage.cy : rightImage.cx) + 4;
    const TBarItemStyle style = Item()->ItemStyle();
    // A split item reserves its arrow part here and skips the plain drop-down arrow, even when
    // that option is set.
    if (style.Contains(tbisSubmenu) && style.Contains(tbisCombo)) {
        width += splitArrowSize;
    } else if (Item()->EffectiveOptions().Contains(tboDropdownArrow)) {
        if (imageAbove && image.cx != 0 && !rotated) {
            // The arrow sits beside the image.
            int& along = vertical ? height : width;
            const int imageSide = vertical ? image.cy : image.cx;
            // Only the image's line has to hold the arrow: an image of 16 and an arrow of 8 need
            // 33, so a wider caption leaves the size as it was.
            along = std::max(along, imageSide + arrowSize + 9);
        } else {
            (vertical ? height : width) += arrowSize;
        }
    }
    if (style.Contains(tbisSubmenu) && View()->Style().Contains(vsMenuBar))
        width += 6;
    auto* stretching = dynamic_cast<IQvStretchingView*>(View());
    // Stretching works across the bar, on width when vertical and on height otherwise, and never
    // shrinks the item. It needs more than two viewers.
    if (calcStretch && Item()->Stretch() && stretching && View()->ViewerCount() > 2)
        (vertical ? width : height) = std::max(vertical ? width : height, stretching->TallestItemSize());
}

void TQvItemViewer::MenuStyleSize(TCanvas& canvas, TQvTextInfo& textInfo, int& width, int& height)
{
    // The metrics are those of the item's font, which GetTextInfo left on the canvas.
    const TTextMetric tm = canvas.TextMetrics();
    textInfo.TextSize.cy += tm.tmExternalLeading;
    width = textInfo.TextSize.cx;
    height = textInfo.TextSize.cy;
    const TSize image = HasArea(GetImageSize()) ? GetImageSize() : TSize{};
    // Without an image the row is still at least 16 high before margins, so a text 13 high doesn't
    // make it lower.
    height = std::max(height, image.cy == 0 ? 16 : image.cy);
    TQvMenuItemMarginsInfo margins;
    GetCurrentSkin()->GetMenuItemMargins(canvas, MenuMarginsImageWidth(*View(), image.cx), margins);
    width += margins.Margins.Left + margins.Margins.Right;
    height += margins.Margins.Top + margins.Margins.Bottom;
    width +=
        margins.GutterSize + margins.ImageTextSpace + margins.LeftCaptionMargin + margins.RightCaptionMargin;
    // The height must be complete by now, since it serves as the gap before the shortcut. With
    // height 22 and a shortcut 30 wide, the width grows by 22 + 30 - 6 = 46, and then by 22 more
    // for the arrow square.
    if (const std::string shortCut = Item()->GetShortCutText(); !shortCut.empty())
        width += height + GetTextSize(canvas, shortCut, true).cx - 6;
    // Every entry keeps a square at its end for the submenu arrow.
    width += height;
    // An entry wider than its screen is cut to it: its caption ends in "…", its shortcut stays in sight.
    if (const TRect monitor = View()->MonitorRect(); monitor.Width() > 0)
        width = std::min(width, monitor.Width() - MenuFrameAllowance);
}

void TQvItemViewer::ApplyCommonLimits(bool rotated, int& width, int& height)
{
    TQvCustomItem* item = Item();
    width = std::max(width, item->MinWidth());
    height = std::max(height, item->MinHeight());
    // In the item's own frame: across the caption's line is the height.
    int w = rotated ? height : width + item->Margins();
    // A rotated caption measured 20 wide and 80 high, with margins of 4, becomes w = 80 and h = 24
    // here; the last two lines swap them back.
    int h = rotated ? width + item->Margins() : height;
    // A fixed size replaces the measured one, margins included, and 0 counts as fixed.
    if (item->CustomWidth() >= 0)
        w = item->CustomWidth();
    if (item->CustomHeight() >= 0)
        h = item->CustomHeight();
    // Added after the fixed width, so anchoring also changes an item whose width is fixed.
    if (IsToolbarStyle() && item->Anchored())
        w += FAnchorDelta;
    // The minimums are applied again because a fixed size or the anchor delta may have gone below
    // them: a fixed width of 10 with a minimum of 30 gives 30.
    w = std::max(w, item->MinWidth());
    h = std::max(h, item->MinHeight());
    if (IQvItemsToolbar* toolbar = OwnerToolbar()) {
        // The toolbar's limit comes last and so beats even the minimum height; a negative limit
        // means none. A maximum of 40 with 4 of non-client height caps h at 36.
        const int limit = toolbar->MaxSize() - toolbar->NonClientHeight();
        if (limit >= 0 && h > limit)
            h = limit;
    }
    width = rotated ? h : w;
    height = rotated ? w : h;
}
