/*
 * Works out the width and height a viewer asks for, as a toolbar button or as a menu entry. Both
 * forms measure the caption, make room for the image and then add the arrow. The sums follow the
 * offsets used in painting, so the two have to change together.
 */
#include "controls/toolbars/items/item_viewer.h"

#include "controls/toolbars/items/view.h"
#include "controls/toolbars/kit/accel_text.h"
#include "controls/toolbars/kit/caption_drawing.h"
#include "controls/toolbars/kit/dpi_scaling.h"
#include "controls/toolbars/kit/item_metrics.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/image_list.h"

namespace {

// The caption's extent across and along its line, in the canvas's font (turned when rotated).
struct TCaptionExtent
{
    int TextHeight;
    int ExternalLeading;
    int Width;
};

// Measures with the turned font when rotated, then restores the saved copy, so the canvas leaves
// with the font it came with. TextHeight is the thickness of the line, which counts towards the
// width of a rotated caption.
TCaptionExtent MeasureCaption(TCanvas& canvas, const std::string& caption, bool rotated)
{
    TFont previous;
    previous.Assign(canvas.Font());
    if (rotated)
        canvas.SetFont(CreateVerticalFont(canvas).get());
    const TTextMetric tm = canvas.TextMetrics();
    const TCaptionExtent extent{tm.tmHeight, tm.tmExternalLeading, MeasureTextWidth(canvas, caption, true)};
    if (rotated)
        canvas.SetFont(&previous);
    return extent;
}

} // namespace

void TBarItemViewer::CalcSize(TCanvas& canvas, int& width, int& height)
{
    if (IsToolbarStyle())
        ToolbarCalcSize(canvas, width, height);
    else
        MenuCalcSize(canvas, width, height);
}

// At a scale of 1, a caption 40 wide and 13 high beside a 16 by 16 image gives a width of 6 + 40 +
// 6 + 16 + 1 = 69 and a height of max(19, 22) = 22. With the image above the caption it is 52 by
// 35.
void TBarItemViewer::ToolbarCalcSize(TCanvas& canvas, int& width, int& height)
{
    width = height = ScaleForDPI(6);
    const bool rotated = IsRotated();
    if (CaptionShown()) {
        const TCaptionExtent caption = MeasureCaption(canvas, GetDisplayCaption(), rotated);
        if (rotated) {
            width += caption.TextHeight;
            height += caption.Width + ScaleForDPI(6);
        } else {
            height += caption.TextHeight;
            width += caption.Width + ScaleForDPI(6);
        }
    }
    TCustomImageList* images = GetImageList();
    if (ImageShown() && images) {
        if (rotated || FItem->EffectiveOptions().Contains(tboImageAboveCaption)) {
            height += images->Height();
            width = std::max(width, images->Width() + ScaleForDPI(7));
        } else {
            width += images->Width() + ScaleForDPI(1);
            height = std::max(height, images->Height() + ScaleForDPI(6));
        }
    }
    if (!FItem->ItemStyle().Contains(tbisSubmenu))
        return;
    // The combo split is added to the width in any orientation, while a plain arrow extends a
    // vertical toolbar's button downwards, as PaintToolbarFrame places them.
    if (FItem->ItemStyle().Contains(tbisCombo))
        width += ComboSplitWidth();
    else if (FItem->EffectiveOptions().Contains(tboDropdownArrow))
        (FView->FOrientation == tbvoVertical ? height : width) += DropdownArrowWidth();
}

void TBarItemViewer::MenuCalcSize(TCanvas& canvas, int& width, int& height)
{
    const bool rotated = IsRotated();
    const TCaptionExtent caption = MeasureCaption(canvas, GetDisplayCaption(), rotated);
    width = rotated ? caption.TextHeight : caption.Width;
    height = rotated ? caption.Width : caption.TextHeight;
    height += MenuItemVerticalPadding() + caption.ExternalLeading;
    int imageColumnWidth = height;
    // Images can raise the row: a height of 20 with 24 by 24 images becomes 27, and the column 27
    // wide. The height is final after this block, and the widths below depend on it.
    if (TCustomImageList* images = GetImageList()) {
        const int imageHeight = ScaleForDPI(3) + images->Height();
        height = std::max(height, imageHeight);
        imageColumnWidth = MulDiv(ScaleForDPI(3) + images->Width(), height, imageHeight);
    }
    width += imageColumnWidth + MenuImageColumnGap() + MenuTextLeftGap() + MenuTextRightGap();
    // Besides its text, a shortcut gets a gap that grows with the row, so it stays clear of the
    // caption: in a row 22 high at a scale of 1, that adds 16.
    if (const std::string shortCut = FItem->GetShortCutText(); !shortCut.empty())
        width += height - ScaleForDPI(6) + MeasureTextWidth(canvas, shortCut, false);
    // The square column of the submenu arrow, on every entry.
    width += height;
}
