/*
 * Makes the chevron item and paints its button. The item takes its toolbar from its owner and
 * answers with that toolbar's view when asked for the chevron's parent view. Its viewer draws a
 * fixed-size glyph turned by the view's orientation, with an edge only while the item is enabled.
 */
#include "controls/toolbars/bars/chevron_item.h"

#include "controls/toolbars/bars/toolbar.h"
#include "controls/toolbars/kit/accel_text.h"
#include "controls/toolbars/kit/menu_glyphs.h"
#include "platform/gui/core/exceptions.h"
#include "platform/gui/forms/hints.h"
#include "platform/gui/graphics/gdi.h"

namespace {

// Two arrows pointing right (a horizontal toolbar) or down (a vertical one).
constexpr uint8_t HorizontalGlyph[] = {0xCC, 0x66, 0x33, 0x66, 0xCC, 0x00, 0x00, 0x00};
constexpr uint8_t VerticalGlyph[] = {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20};

} // namespace

TBarChevronItem::TBarChevronItem(TComponent* owner) : TBarCustomItem(owner), FToolbar(ToolbarOwner(owner))
{
    FItemStyle += TBarItemStyle{tbisSubmenu, tbisNoAutoOpen};
    SetHintAndCaption(DefaultChevronHint);
}

void TBarChevronItem::SetHintAndCaption(const std::string& hint)
{
    SetHint(hint);
    // The doubled ampersand makes the caption show a plain one instead of marking an accelerator:
    // "Cut & Paste|Edit" gives the caption "Cut && Paste".
    SetCaption(DoubleAmpersands(GetShortHint(hint)));
}

TBarItemViewerClass TBarChevronItem::GetItemViewerClass(TBarView*)
{
    return TBarItemViewerClass::Of<TBarChevronItemViewer>();
}

TBarView* TBarChevronItem::GetChevronParentView()
{
    return FToolbar->View();
}

void TBarChevronItemViewer::Paint(TCanvas& canvas, const TRect& clientAreaRect, bool isSelected,
                                  bool isPushed, bool)
{
    const bool enabled = Item()->Enabled();
    TRect r = clientAreaRect;
    if (enabled && isPushed)
        DrawEdge(canvas, r, BDR_SUNKENOUTER, BF_RECT);
    else if (enabled && isSelected)
        DrawEdge(canvas, r, BDR_RAISEDINNER, BF_RECT);
    // The glyph box: fixed numbers, unscaled, as the glyph itself is.
    const bool vertical = View()->Orientation() == tbvoVertical;
    // A vertical toolbar measures the box from its right edge: with Right 22 and Top 0 it starts
    // at 13, 2, and at 14, 3 while pushed.
    TPoint box = vertical ? TPoint{r.Right - 9, r.Top + 2} : TPoint{r.Left + 2, 4};
    if (isPushed)
        box = {box.X + 1, box.Y + 1};
    const auto& glyph = vertical ? VerticalGlyph : HorizontalGlyph;
    if (enabled) {
        DrawGlyphRows(canvas, box.X, box.Y, glyph, clBtnText);
        return;
    }
    // The highlight goes first, one pixel lower; drawn second, it would cover parts of the shadow
    // glyph.
    DrawGlyphRows(canvas, box.X, box.Y + 1, glyph, clBtnHighlight);
    DrawGlyphRows(canvas, box.X, box.Y, glyph, clBtnShadow);
}
