// The background of a menu entry or toolbar button: button faces, split halves, the face joined with an open
// popup, the menu highlight, the check background in the gutter and the split line of a menu entry.

#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/drawing.h"
#include "controls/skins/paint/item_painting.h"
#include "controls/toolbars/kit/menu_glyphs.h"

#include <memory>

namespace {

// The side where the two faces of a split button meet keeps square corners.
unsigned SplitForceRect(TQvComboPart part)
{
    // The result goes into the forceRectBorders argument of the frame and background routines. A
    // part that is not half of a split button gives 0, which leaves all corners to the skin.
    switch (part) {
    case cpSplitLeft:
        return BF_RIGHT;
    case cpSplitRight:
        return BF_LEFT;
    default:
        return 0;
    }
}

void PaintDesignFrame(TCanvas& canvas, const TRect& r, const TQvMenuItemInfo& info)
{
    if (info.IsDesigning) {
        const unsigned force = info.IsSplit ? SplitForceRect(info.ComboPart) : 0;
        // The two clNone colours leave out the inner ring. Callers paint the face after this
        // frame, so the face may cover it.
        DrawRoundedFrame(canvas, r, 2, clBtnShadow, clBtnShadow, clNone, clNone, force);
    }
}

void PaintClassicItemFace(TCanvas& canvas, const TRect& r, const TQvMenuItemInfo& info)
{
    TQvSkinStatesType state = info.State;
    // Checked replaces the computed state when the item is not hot, and also for a disabled
    // toolbar button, which thereby keeps its checked pattern. A hot, enabled, checked item keeps
    // its own state and gets the sunken edge without the pattern.
    if (info.Checked && (!info.HotTrack || (!info.Enabled && info.ToolbarStyle))) {
        state = sknsChecked;
    }
    if (state != sknsNormal) {
        PaintToolbarButtonState(canvas, r, state, info.ComboPart);
    } else if (info.IsDesigning) {
        // The raised outline stands in for a face only in the normal state, so that an idle item
        // can be seen while designing.
        TSavedCanvasState saved(canvas);
        TRect edge = r;
        DrawEdge(canvas, edge, BDR_RAISEDINNER, BF_RECT);
    }
}

void PaintThemedItemFace(TQvSkinOptions& skin, TCanvas& canvas, const TRect& r, const TQvMenuItemInfo& info)
{
    PaintDesignFrame(canvas, r, info);
    // On a menu bar an item in the normal state gets no face, which leaves the bar's own
    // background showing.
    if (!info.IsOnMenuBar) {
        PaintToolbarButtonState(canvas, r, info.State, info.ComboPart);
    } else if (info.State != sknsNormal) {
        skin.PaintThemedElementBackground(canvas, r, skncMenuBarItem, info.State);
    }
}

void PaintSkinnedItemFace(TQvSkinOptions& skin, TCanvas& canvas, const TRect& r, const TQvMenuItemInfo& info)
{
    // Comes before everything else: an open item shows the open face in its normal state, whatever
    // its push or hot state, and without a design frame.
    if (info.IsOpen && skin.JoinedPopup()) {
        // Two pixels taller, so that the face runs on into the popup below.
        TRect open = r;
        open.Bottom += 2;
        skin.PaintBackground(canvas, open, skncOpenToolbarItem, sknsNormal, true, true);
        return;
    }
    PaintDesignFrame(canvas, r, info);
    if (info.IsOnMenuBar) {
        // PaintToolbarButtonState squares the joined side by itself; the menu bar face bypasses
        // it, so the sides are worked out here.
        const unsigned force = info.IsSplit ? SplitForceRect(info.ComboPart) : 0;
        skin.PaintBackground(canvas, r, skncMenuBarItem, info.State, true, true, false, force);
    } else {
        PaintToolbarButtonState(canvas, r, info.State, info.ComboPart);
    }
}

// One face of a toolbar button, or the check background of a menu entry in the classic look.
void PaintToolbarItemFace(TQvSkinOptions& skin, TCanvas& canvas, const TRect& r, const TQvMenuItemInfo& info)
{
    switch (info.SkinType) {
    case sknNone:
        PaintClassicItemFace(canvas, r, info);
        break;
    case sknWindows:
        PaintThemedItemFace(skin, canvas, r, info);
        break;
    case sknSkin:
        PaintSkinnedItemFace(skin, canvas, r, info);
        break;
    }
}

// Takes info by value because the split branch rewrites ComboPart and State between the two faces;
// the caller's copy stays as it was.
void PaintToolbarItemBackground(TQvSkinOptions& skin, TCanvas& canvas, const TRect& rect,
                                TQvMenuItemInfo info)
{
    TRect r = rect;
    // With a main part of 0..23 and an arrow part of 23..35, the single face spans 0..35.
    if (info.IsSplit && info.IsOpen && skin.JoinedPopup()) {
        // One face over both parts, joined with the popup below.
        r.Right = info.ComboRect.Right;
        PaintToolbarItemFace(skin, canvas, r, info);
    } else if (info.IsSplit) {
        if (info.SkinType == sknSkin || info.IsDesigning) {
            r.Right += 2; // the main face runs on under the arrow's
        }
        info.ComboPart = cpSplitLeft;
        PaintToolbarItemFace(skin, canvas, r, info);
        info.ComboPart = cpSplitRight;
        // The arrow's state replaces the main one only after the main face is painted.
        info.State = info.ComboState;
        // Has to come second: a main part of 0..23 was widened to 0..25, and the arrow's face,
        // starting at 23, is laid over the two extra columns.
        PaintToolbarItemFace(skin, canvas, info.ComboRect, info);
    } else {
        PaintToolbarItemFace(skin, canvas, r, info);
    }
}

void PaintMenuItemHighlight(TQvSkinOptions& skin, TCanvas& canvas, const TRect& r,
                            const TQvMenuItemInfo& info)
{
    switch (info.SkinType) {
    case sknNone:
        FillRectColors(canvas, r, clHighlight, clNone);
        break;
    case sknWindows:
        // The theme gets the enabled and hot flags instead of info.State, so a disabled entry
        // under the mouse can have a look of its own.
        skin.PaintThemedElementBackground(canvas, r, skncMenuItem, info.Enabled, false, info.HotTrack, false,
                                          false, false, false);
        break;
    case sknSkin:
        // The hot look whatever the entry's state.
        skin.PaintBackground(canvas, r, skncMenuItem, sknsHotTrack, true, true);
        break;
    }
}

void PaintMenuCheckBackground(TQvSkinOptions& skin, TCanvas& canvas, const TRect& r,
                              const TQvMenuItemInfo& info)
{
    switch (info.SkinType) {
    case sknNone:
        // The classic look has no separate check background, so the entry's gutter is drawn as a
        // small button face in the entry's state.
        PaintToolbarItemFace(skin, canvas, r, info);
        break;
    case sknWindows: {
        const TThemedMenu part = info.State == sknsDisabled ? tmPopupCheckBackgroundDisabled
                                 : info.ImageShown          ? tmPopupCheckBackgroundBitmap
                                                            : tmPopupCheckBackgroundNormal;
        skin.PaintThemedElementBackground(canvas, r, GetElementDetails(part));
        break;
    }
    case sknSkin:
        skin.PaintBackground(canvas, r, skncMenuItem, info.State, true, true);
        break;
    }
}

// Whether the gutter behind the entry's image or check mark is painted.
bool IsGutterMarked(const TQvMenuItemInfo& info)
{
    // In the classic look a plain image is enough to mark the gutter; the themed and skinned looks
    // mark it only for an entry that is both enabled and checked.
    if (info.SkinType == sknNone) {
        return info.Checked || info.ImageOrCheckShown;
    }
    return info.Enabled && info.Checked;
}

void PaintMenuItemBackground(TQvSkinOptions& skin, TCanvas& canvas, const TRect& rect,
                             const TQvMenuItemInfo& info)
{
    const bool marked = IsGutterMarked(info);
    const int gutterSize = info.MenuMargins.GutterSize;
    // A disabled entry under the mouse is still highlighted, unless the skin asks for compact
    // menus.
    if (info.HotTrack && (info.Enabled || !skin.CompactMenu())) {
        TRect r = rect;
        // In the classic look the highlight starts past the gutter: with a gutter of 22 the button
        // face takes columns 0..21, column 22 stays free and the highlight begins at 23.
        if (marked && info.SkinType == sknNone) {
            r.Left += gutterSize + 1;
        } else if (marked && info.SkinType == sknSkin &&
                   skin.Options(skncMenuItem, sknsCheckedAndHotTrack).Borders.Color1 != clNone) {
            r.Left += 3; // the check background's border stays visible beside the highlight
        }
        PaintMenuItemHighlight(skin, canvas, r, info);
    }
    // Painted after the highlight, which in the themed and skinned looks also runs under the
    // gutter; in the other order it would cover the check background.
    if (marked) {
        TRect r = rect;
        r.Right = r.Left + gutterSize;
        PaintMenuCheckBackground(skin, canvas, r, info);
    }
    if (info.IsSplit) {
        // Under a skin the line follows the border colour of the entry's state, and a colour of
        // clNone leaves it out.
        const TColor color =
            info.SkinType == sknSkin ? skin.Options(skncMenuItem, info.State).Borders.Color1 : clBtnShadow;
        // The arrow part of a split entry is the last 14 pixels: in an entry 0..150 the line
        // stands at 136, a pixel short of the top and bottom edges.
        DrawLineColor(canvas, rect.Right - 14, rect.Top + 1, rect.Right - 14, rect.Bottom - 1, color);
    }
}

} // namespace

void PaintItemBackground(TCanvas& canvas, const TRect& rect, const TQvMenuItemInfo& itemInfo)
{
    // This pointer keeps the skin alive for the whole painting, as the helpers hold only a plain
    // reference to it.
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    if (itemInfo.ToolbarStyle) {
        PaintToolbarItemBackground(*skin, canvas, rect, itemInfo);
    } else {
        PaintMenuItemBackground(*skin, canvas, rect, itemInfo);
    }
}

// Reads the skin type in force by itself instead of taking it from an item's info, so a caller
// that knows only a state and a part can use it.
void PaintToolbarButtonState(TCanvas& canvas, const TRect& rect, TQvSkinStatesType state,
                             TQvComboPart comboPart)
{
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    switch (GetSkinManager().GetSkinType()) {
    case sknNone: {
        TSavedCanvasState saved(canvas);
        TRect r = rect;
        // The normal and disabled states match none of these branches, so the classic look draws
        // no edge for them.
        if (state == sknsHotTrack) {
            DrawEdge(canvas, r, BDR_RAISEDINNER, BF_RECT);
        } else if (state == sknsPushed || state == sknsCheckedAndHotTrack) {
            DrawEdge(canvas, r, BDR_SUNKENOUTER, BF_RECT);
        } else if (state == sknsChecked) {
            // The pattern goes first, because the edge drawn after it has to stay on top along the
            // rim.
            FillCheckedPattern(canvas, r);
            DrawEdge(canvas, r, BDR_SUNKENOUTER, BF_RECT);
        }
        break;
    }
    case sknWindows:
        // Only a button with an arrow of some kind needs the platform's separate part elements; a
        // plain one is looked up by its skin element and state.
        if (comboPart == cpNone) {
            skin->PaintThemedElementBackground(canvas, rect, skncToolbarItem, state);
        } else {
            // The platform's toolbar elements of each part run Normal, Hot, Pressed, Disabled, Checked,
            // CheckedHot.
            static constexpr int StateStep[SkinStateCount] = {0, 3, 1, 2, 4, 5};
            const TThemedToolBar base = comboPart == cpCombo       ? ttbDropDownButtonNormal
                                        : comboPart == cpSplitLeft ? ttbSplitButtonNormal
                                                                   : ttbSplitButtonDropDownNormal;
            // StateStep is indexed by the value of the skin state, so it must keep to the order of
            // that enum. A left half whose state has the value 3 takes step 2 and so the element
            // ttbSplitButtonNormal + 2, the pressed one.
            const auto element = static_cast<TThemedToolBar>(base + StateStep[state]);
            skin->PaintThemedElementBackground(canvas, rect, GetElementDetails(element));
        }
        break;
    case sknSkin:
        // The last argument keeps the sides where two split halves meet square; for cpNone and
        // cpCombo it is 0.
        skin->PaintBackground(canvas, rect, skncToolbarItem, state, true, true, false,
                              SplitForceRect(comboPart));
        break;
    }
}
