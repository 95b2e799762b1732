/*
 * Supplies the viewer and popup classes of a toolbar's chevron, paints its button, and turns the
 * popup into a menu where the toolbar asks for one. TQvChevronItem names the two classes; the
 * viewer paints the item's background first and the arrows over it. The popup acts on
 * CM_COLORCHANGED and reaches the toolbar through the parent of its own view.
 */
#include "controls/skins/bars/chevron.h"

#include "controls/skins/items/viewers.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/item_painting.h"
#include "controls/skins/paint/skin_glyphs.h"
#include "controls/toolbars/items/view.h"

#include <span>

namespace {

// Two arrows pointing at the hidden items: right on a horizontal toolbar, down on a vertical one.
constexpr uint8_t HorizontalGlyph[] = {0xCC, 0x66, 0x33, 0x66, 0xCC};
constexpr uint8_t VerticalGlyph[] = {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20};

} // namespace

TBarItemViewerClass TQvChevronItem::GetItemViewerClass(TBarView*)
{
    return TBarItemViewerClass::Of<TQvChevronItemViewer>();
}

TBarPopupWindowClass TQvChevronItem::GetPopupWindowClass()
{
    return TBarPopupWindowClass::Of<TQvChevronPopupWindow>();
}

void TQvChevronItemViewer::Paint(TCanvas& canvas, const TRect& clientAreaRect, bool, bool, bool)
{
    TQvMenuItemInfo info;
    FillMenuItemInfo(canvas, *this, info);
    PaintItemBackground(canvas, clientAreaRect, info);
    const TRect& r = clientAreaRect;
    const bool vertical = View()->Orientation() == tbvoVertical;
    // The strip is 5 pixels deep, like the glyph, and lies 4 in from the top, or from the right
    // edge when vertical: a horizontal button of 12 x 24 gets {0, 4, 12, 9}.
    TRect glyphRect = vertical ? TRect{r.Right - 9, r.Top, r.Right - 4, r.Bottom}
                               : TRect{r.Left, r.Top + 4, r.Right, r.Top + 9};
    if (info.Pushed)
        OffsetRect(glyphRect, 1, 1);
    const std::span<const uint8_t> rows =
        vertical ? std::span<const uint8_t>(VerticalGlyph) : std::span<const uint8_t>(HorizontalGlyph);
    const int width = vertical ? 5 : 8;
    const int height = vertical ? 8 : 5;
    if (!info.Enabled) {
        // The highlight copy, one pixel down and right, goes first so that the shadow-coloured
        // glyph lies on top and looks engraved.
        TRect shadow = glyphRect;
        OffsetRect(shadow, 1, 1);
        DrawMonoGlyph(canvas, shadow, width, height, rows, clBtnHighlight);
        DrawMonoGlyph(canvas, glyphRect, width, height, rows, clBtnShadow);
        return;
    }
    const TColor color = info.SkinType == sknSkin ? GetTextColor(info.State) : clBtnText;
    DrawMonoGlyph(canvas, glyphRect, width, height, rows, color);
}

TColor TQvChevronItemViewer::GetTextColor(TQvSkinStatesType state)
{
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    if (!IsToolbarStyle())
        return skin->GetTextColor(skncMenuItem, state);
    // clNone from the toolbar means that it has no colour of its own for this state, and the skin
    // decides.
    if (auto* toolbar = dynamic_cast<IQvItemsToolbar*>(View()->Window()))
        if (const TColor color = toolbar->ItemsTextColor(state); color != clNone)
            return color;
    return skin->GetTextColor(skncToolbarItem, state);
}

void TQvChevronPopupWindow::Dispatch(TMessage& message)
{
    TQvPopupWindow::Dispatch(message);
    if (message.Msg == CM_COLORCHANGED)
        ColorChanged();
}

void TQvChevronPopupWindow::ColorChanged()
{
    TBarView* view = View();
    if (!view || !dynamic_cast<TQvPopupWindowView*>(view) || !view->IsToolbar() || Color() != clBtnFace)
        return;
    TBarView* parentView = view->ParentView();
    auto* toolbar = parentView ? dynamic_cast<IQvChevronToolbar*>(parentView->Owner()) : nullptr;
    if (toolbar && toolbar->ChevronVertical()) {
        // The toolbar flag goes off first: should SetColor send CM_COLORCHANGED again, the test
        // above ends that call.
        view->SetIsToolbar(false);
        SetColor(clMenu);
    }
}
