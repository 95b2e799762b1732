/*
 * Measures and paints the items that depart from the ordinary entry. A label takes the common
 * measurement and then corrects its height, so the base call has to come first. A separator picks
 * its size, inset and line direction from the toolbar style, the skin and the kind of view. The
 * window-menu entry is sized from the system's small icon and hands its painting to the item's
 * draw event.
 */
#include "controls/skins/items/viewers.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/drawing.h"
#include "controls/toolbars/items/view.h"
#include "controls/toolbars/kit/item_metrics.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/windows/system_metrics.h"

// --- label
// ---------------------------------------------------------------------------------------------------

void TQvLabelItemViewer::CalcSize(TCanvas& canvas, int& width, int& height)
{
    TQvItemViewer::CalcSize(canvas, width, height);
    // In a menu a label is a line of text, without the entries' margins.
    if (!IsToolbarStyle() && !Item()->Caption().empty() && Item()->CustomHeight() < 0)
        height = canvas.TextMetrics().tmHeight;
}

// --- separator
// -----------------------------------------------------------------------------------------------

void TQvSeparatorItemViewer::CalcSize(TCanvas&, int& width, int& height)
{
    if (IsToolbarStyle()) {
        width = height = 6;
        return;
    }
    // In a menu the height alone is set; width keeps whatever value the caller passed in.
    height = GetCurrentSkin()->CompactMenu() ? 4 : 10;
}

void TQvSeparatorItemViewer::Paint(TCanvas& canvas, const TRect& clientAreaRect, bool, bool, bool)
{
    if (auto* separator = dynamic_cast<TBarSeparatorItem*>(Item()); separator && separator->Blank())
        return;
    TRect r = clientAreaRect;
    const bool inPopup = View()->IsPopup();
    const bool toolbarStyled = Item()->EffectiveOptions().Contains(tboToolbarStyle);
    bool lineIsVertical = false;
    if (inPopup) {
        const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
        // With no skin in force the line is inset at both ends; an item with tboToolbarStyle keeps
        // the full width in either branch.
        if (GetSkinManager().GetSkinType() == sknNone) {
            if (!toolbarStyled)
                InflateRect(r, -MenuSeparatorInset(), 0);
        } else if (!toolbarStyled && (IsVistaOrLater() || !skin->Options(skncGutter).IsEmpty())) {
            // The line starts where the captions do, right of the gutter.
            TQvMenuItemMarginsInfo margins;
            skin->GetMenuItemMargins(canvas, MenuMarginsImageWidth(*View(), 0), margins);
            // The value is assigned, not added to r.Left, so it counts from the canvas origin. A
            // gutter of 24, a space of 3 and a caption margin of 2 give 29, or 27 from Vista on.
            r.Left = margins.GutterSize + margins.ImageTextSpace +
                     (IsVistaOrLater() ? 0 : margins.LeftCaptionMargin);
        }
    } else {
        // The line stands across the direction of the items: upright on a horizontal toolbar,
        // lying on a vertical one.
        lineIsVertical = View()->Orientation() != tbvoVertical;
    }
    PaintSeparator(canvas, r, inPopup, lineIsVertical);
}

// --- window menu
// ---------------------------------------------------------------------------------------------

void TQvSystemMenuItemViewer::CalcSize(TCanvas&, int& width, int& height)
{
    width = GetSystemMetrics(SM_CXSMICON) + 2;
    height = GetSystemMetrics(SM_CYSMICON) + 2;
}

void TQvSystemMenuItemViewer::Paint(TCanvas& canvas, const TRect& clientAreaRect, bool, bool, bool)
{
    // The forms of this layer give no icon back to draw; the entry keeps its room and paints its face.
    TQvMenuItemInfo info;
    FillMenuItemInfo(canvas, *this, info);
    bool paintDefault = true;
    DoDrawItem(canvas, clientAreaRect, info, pstPrePaint, paintDefault);
    // Set again so that the second stage starts from true whatever the first one answered.
    paintDefault = true;
    DoDrawItem(canvas, clientAreaRect, info, pstPostPaint, paintDefault);
}
