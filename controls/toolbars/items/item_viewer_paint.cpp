/*
 * Draws one viewer onto the view's canvas, either as a toolbar button or as a menu entry. Paint
 * picks the form and runs the steps. For a button, PaintToolbarFrame draws the edge and arrow
 * first and narrows the rectangle that the caption and image then share; for a menu entry, Paint
 * fills the highlight and the later steps divide the full row among themselves. The steps share
 * the canvas's brush and font, so their order matters. The offsets used here mirror the room that
 * CalcSize reserves, so a change to one side has to be matched on the other.
 */
#include "controls/toolbars/items/item_viewer.h"

#include "controls/toolbars/items/view.h"
#include "controls/toolbars/kit/accel_text.h"
#include "controls/toolbars/kit/bar_image_list.h"
#include "controls/toolbars/kit/caption_drawing.h"
#include "controls/toolbars/kit/dpi_scaling.h"
#include "controls/toolbars/kit/item_metrics.h"
#include "controls/toolbars/kit/menu_glyphs.h"
#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/graphics/colors.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/system_metrics.h"

namespace {

// The edge of a button or image square: raised when up, sunken when down or checked.
unsigned EdgeStyle(bool down)
{
    return down ? BDR_SUNKENOUTER : BDR_RAISEDINNER;
}

// Accelerator underlines are hidden while the view hides them and the desktop does not always show them.
unsigned HidePrefixFlag(const TBarView& view)
{
    return !AreKeyboardCuesEnabled() && view.Style().Contains(vsUseHiddenAccels) &&
                   !view.State().Contains(vsShowAccels)
               ? DT_HIDEPREFIX
               : 0;
}

// Moves the rectangle right and down by the same amount; a negative value moves it back.
void Shift(TRect& r, int by)
{
    OffsetRect(r, by, by);
}

} // namespace

void TBarItemViewer::DrawCaptionOnce(TCanvas& canvas, TRect rect, const std::string& text, unsigned format)
{
    if (IsRotated())
        DrawVerticalText(canvas, text, rect, format);
    else
        DrawText(canvas, text, rect, format);
}

void TBarItemViewer::DrawCaptionText(TCanvas& canvas, TRect rect, const std::string& caption,
                                     bool disabledShadow, unsigned format)
{
    if (!disabledShadow) {
        DrawCaptionOnce(canvas, rect, caption, format);
        return;
    }
    // The highlight copy goes down first, one scaled pixel lower and to the right, so that the
    // shadow copy drawn at the original place covers it and leaves a light rim. The text colour is
    // put back because later captions on the same canvas use it.
    const TColor previous = GetTextColor(canvas);
    Shift(rect, ScaleForDPI(1));
    SetTextColor(canvas, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawCaptionOnce(canvas, rect, caption, format);
    Shift(rect, -ScaleForDPI(1));
    SetTextColor(canvas, GetSysColor(COLOR_BTNSHADOW));
    DrawCaptionOnce(canvas, rect, caption, format);
    SetTextColor(canvas, previous);
}

// The glyph sits against the right edge and is centred vertically: in a row 22 high with a 14 high
// check mark size, it starts 4 below the top.
void TBarItemViewer::DrawSubmenuArrow(TCanvas& canvas, const TRect& clientAreaRect, bool isSelected,
                                      bool useDisabledShadow)
{
    const int checkW = GetSystemMetrics(SM_CXMENUCHECK), checkH = GetSystemMetrics(SM_CYMENUCHECK);
    TRect glyph = Bounds(clientAreaRect.Right - checkW,
                         clientAreaRect.Top + (clientAreaRect.Height() - checkH) / 2, checkW, checkH);
    const int s1 = ScaleForDPI(1);
    if (useDisabledShadow) {
        TRect shadow = glyph;
        Shift(shadow, s1);
        DrawSubmenuGlyph(canvas, shadow, clBtnHighlight);
        DrawSubmenuGlyph(canvas, glyph, clBtnShadow);
    } else if (isSelected && FItem->Enabled() && FItem->ItemStyle().Contains(tbisCombo)) {
        // PaintSubmenuPart has just filled the split of a selected combo as a sunken square
        // outside the highlight, so the arrow moves with the pressed look and takes the button
        // text colour instead of the canvas font's.
        Shift(glyph, s1);
        DrawSubmenuGlyph(canvas, glyph, clBtnText);
    } else {
        DrawSubmenuGlyph(canvas, glyph, canvas.Font()->Color());
    }
}

void TBarItemViewer::DrawDropdownArrow(TCanvas& canvas, const TRect& r, bool vertical, bool useDisabledShadow)
{
    if (useDisabledShadow) {
        TRect shadow = r;
        Shift(shadow, ScaleForDPI(1));
        DrawDropdownTriangle(canvas, shadow, vertical, clBtnHighlight);
        DrawDropdownTriangle(canvas, r, vertical, clBtnShadow);
    } else {
        DrawDropdownTriangle(canvas, r, vertical, canvas.Font()->Color());
    }
}

// On entry r is the whole button; on return it is what is left for the caption and image. dropDown
// receives the arrow's rectangle, or stays empty when there is no arrow.
void TBarItemViewer::PaintToolbarFrame(TCanvas& canvas, TRect& r, TRect& dropDown, bool isSelected,
                                       bool isPushed, bool itemEnabled, bool useDisabledShadow)
{
    const TBarItemStyle style = FItem->ItemStyle();
    const bool combo = style.Contains(tbisCombo);
    const bool hasArrow =
        style.Contains(tbisSubmenu) && (combo || FItem->EffectiveOptions().Contains(tboDropdownArrow));
    const bool vertical = FView->FOrientation == tbvoVertical;
    const bool designing = FItem->ComponentState().Contains(csDesigning);
    dropDown = {};
    if (hasArrow) {
        if (combo) {
            // A combo gives up ComboSplitWidth() in total, inset included. With a right edge of
            // 60, an inset of 2 and a split width of 12, dropDown ends at 58, and r ends at 48,
            // where dropDown begins.
            r.Right -= ComboSplitInset();
            dropDown = r;
            r.Right -= ComboSplitWidth() - ComboSplitInset();
            dropDown.Left = r.Right;
        } else if (vertical) {
            // A plain arrow does not narrow r yet, because the edge and the checked pattern have
            // to enclose the arrow too. In a vertical view it lies at the bottom, otherwise at the
            // right.
            dropDown = {0, r.Bottom - DropdownArrowWidth() - DropdownArrowMargin(), r.Right,
                        r.Bottom - DropdownArrowMargin()};
        } else {
            dropDown = {r.Right - DropdownArrowWidth() - DropdownArrowMargin(), 0,
                        r.Right - DropdownArrowMargin(), r.Bottom};
        }
    }
    const bool checked = FItem->Checked();
    if ((isSelected && itemEnabled) || checked || designing) {
        TRect edge = r;
        if (!combo) {
            DrawEdge(canvas, edge, EdgeStyle(isPushed || checked), BF_RECT);
        } else {
            // A press on the arrow part opens the popup without capture, one on the button part captures.
            DrawEdge(canvas, edge, EdgeStyle((isPushed && FView->FCapture) || checked), BF_RECT);
            // The arrow part of a combo gets its own edge when selected or in the designer, but
            // not merely because the item is checked.
            if ((isSelected && itemEnabled) || designing) {
                TRect arrowEdge = dropDown;
                DrawEdge(canvas, arrowEdge, EdgeStyle(isPushed && !FView->FCapture), BF_RECT);
            }
        }
    }
    if (hasArrow) {
        TRect arrow = dropDown;
        // A plain dropdown button sinks as one piece, so its arrow moves along with the content;
        // the arrow of a combo stays in place.
        if (!combo && isPushed)
            Shift(arrow, ScaleForDPI(1));
        DrawDropdownArrow(canvas, arrow, !combo && vertical, useDisabledShadow);
    }
    const int s1 = ScaleForDPI(1);
    // The first inset clears the edge so that the checked pattern fills just the inside; the
    // second adds a margin around the content. The pattern is left out while an enabled item is
    // selected.
    InflateRect(r, -s1, -s1);
    if (checked && !(isSelected && itemEnabled)) {
        FillCheckedPattern(canvas, r);
        canvas.Brush()->SetStyle(bsClear);
    }
    InflateRect(r, -s1, -s1);
    // The content moves with a button that looks pressed. For a combo that takes the capture,
    // since a press on its arrow leaves the button part up.
    if (checked || (isSelected && isPushed && (!combo || FView->FCapture)))
        Shift(r, s1);
    // The edge and pattern are done, so the arrow's room can now be taken from the content. A
    // combo already lost its share above.
    if (hasArrow && !combo)
        (vertical ? r.Bottom : r.Right) -= DropdownArrowWidth();
}

TRect TBarItemViewer::MenuTextRect(TCanvas& canvas, TRect t)
{
    const TTextMetric tm = canvas.TextMetrics();
    // Equality means that the text alone set the row height in MenuCalcSize, which adds this same
    // padding and leading. The bottom is then raised a little; in a row made taller by its images
    // it stays.
    if (t.Height() - (tm.tmHeight + tm.tmExternalLeading) == MenuItemVerticalPadding())
        t.Bottom -= ScaleForDPI(1);
    t.Top += tm.tmExternalLeading;
    return t;
}

void TBarItemViewer::PaintCaption(TCanvas& canvas, const TRect& r, int imageColumnWidth,
                                  bool useDisabledShadow)
{
    TRect t = r;
    const unsigned flags = HidePrefixFlag(*FView) | DT_SINGLELINE | DT_VCENTER;
    if (!IsToolbarStyle()) {
        // These are the same left-hand terms that MenuCalcSize adds to the width, so captions line
        // up whether or not an entry shows an image.
        t.Left += imageColumnWidth + MenuImageColumnGap() + MenuTextLeftGap();
        DrawCaptionText(canvas, MenuTextRect(canvas, t), GetDisplayCaption(), useDisabledShadow, flags);
        return;
    }
    TCustomImageList* images = GetImageList();
    if (ImageShown() && images) {
        // r was already narrowed by PaintToolbarFrame; the caption is centred in what remains
        // below or beside the image.
        if (IsRotated() || FItem->EffectiveOptions().Contains(tboImageAboveCaption))
            t.Top += images->Height() + ScaleForDPI(1);
        else
            t.Left += images->Width() + ScaleForDPI(1);
    }
    DrawCaptionText(canvas, t, GetDisplayCaption(), useDisabledShadow, flags | DT_CENTER);
}

void TBarItemViewer::PaintShortCut(TCanvas& canvas, const TRect& r, bool useDisabledShadow)
{
    const std::string shortCut = FItem->GetShortCutText();
    if (shortCut.empty())
        return;
    TRect t = r;
    // A square as wide as the row is high stays free at the right for the submenu arrow. With a
    // right edge of 200, a height of 20 and text 40 wide, the shortcut runs from 140 to 180.
    // DT_NOPREFIX keeps an ampersand in it visible.
    t.Left = r.Right - r.Height() - MeasureTextWidth(canvas, shortCut, false);
    DrawCaptionText(canvas, MenuTextRect(canvas, t), shortCut, useDisabledShadow,
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TBarItemViewer::PaintSubmenuPart(TCanvas& canvas, const TRect& r, const TRect& clientAreaRect,
                                      bool isSelected, bool itemEnabled, bool useDisabledShadow)
{
    if (!FItem->ItemStyle().Contains(tbisSubmenu))
        return;
    if (FItem->ItemStyle().Contains(tbisCombo)) {
        TRect split = r;
        split.Left = r.Right - GetSystemMetrics(SM_CXMENUCHECK);
        // The filled square is as wide as the strip Paint leaves out of the highlight of an
        // enabled combo. In the other states a single line, one scaled pixel further left,
        // separates the arrow.
        if (isSelected && itemEnabled) {
            DrawEdge(canvas, split, BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE);
        } else {
            split.Left -= ScaleForDPI(1);
            DrawEdge(canvas, split, isSelected ? BDR_SUNKENOUTER : EDGE_ETCHED, BF_LEFT);
        }
    }
    DrawSubmenuArrow(canvas, clientAreaRect, isSelected, useDisabledShadow);
}

void TBarItemViewer::PaintImageColumn(TCanvas& canvas, const TRect& r, int imageColumnWidth, bool isSelected,
                                      bool itemEnabled)
{
    TCustomImageList* images = GetImageList();
    const bool showImage = ImageShown() && images;
    const bool checked = FItem->Checked();
    const bool toolbarStyle = IsToolbarStyle();
    // Past this point there is either an image to draw or a checked menu entry that needs a mark,
    // so images is not null in the toolbar branch below.
    if (!showImage && (toolbarStyle || !checked))
        return;
    const int s1 = ScaleForDPI(1);
    TRect c = r;
    if (toolbarStyle) {
        if (IsRotated() || FItem->EffectiveOptions().Contains(tboImageAboveCaption))
            c.Bottom = c.Top + images->Height() + ScaleForDPI(2);
        else
            c.Right = c.Left + images->Width() + ScaleForDPI(2);
    } else {
        c.Right = c.Left + imageColumnWidth;
        // The square behind the image is raised for a selected entry and sunken for a checked one.
        // A checked entry that is not selected also gets the pattern, inset to spare the edge, and
        // the rectangle is then grown back so the image is centred in the full square.
        if ((isSelected && itemEnabled) || checked) {
            TRect edge = c;
            DrawEdge(canvas, edge, EdgeStyle(checked), BF_RECT | BF_MIDDLE);
        }
        if (checked && !isSelected) {
            InflateRect(c, -s1, -s1);
            FillCheckedPattern(canvas, c);
            canvas.Brush()->SetStyle(bsClear);
            InflateRect(c, s1, s1);
        }
        if (checked)
            Shift(c, s1);
    }
    if (showImage) {
        const int x = c.Left + (c.Width() - images->Width()) / 2;
        const int y = c.Top + (c.Height() - images->Height()) / 2;
        // Only this kind of list can draw the selected and checked states; other lists are told
        // just whether the item is enabled.
        if (auto* stateful = dynamic_cast<TBarCustomImageList*>(images))
            stateful->DrawState(canvas, x, y, FItem->ImageIndex(), itemEnabled, isSelected, checked);
        else
            images->Draw(canvas, x, y, FItem->ImageIndex(), itemEnabled);
        return;
    }
    // Reached only by a checked menu entry without an image, because a toolbar button without one
    // has returned above.
    const int cx = (c.Left + c.Right) / 2, cy = (c.Top + c.Bottom) / 2;
    if (FItem->RadioItem())
        DrawRadioDot(canvas, cx, cy);
    else
        DrawCheckMark(canvas, cx, cy);
}

void TBarItemViewer::Paint(TCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
                           bool useDisabledShadow)
{
    const bool toolbarStyle = IsToolbarStyle();
    // While the view is being customized, disabled items get the frame and image of enabled ones.
    const bool itemEnabled = FItem->Enabled() || FView->FCustomizing;
    TCustomImageList* images = GetImageList();
    const bool showImage = ImageShown() && images;
    // The column keeps the proportions of the padded image at the row's height: a 32 by 16 image
    // in a row 22 high gives 35 * 22 / 19, rounded to 41. Without images it is square. The list
    // counts even if this entry shows no image, which keeps the captions aligned.
    const int imageColumnWidth = images ? MulDiv(ScaleForDPI(3) + images->Width(), clientAreaRect.Bottom,
                                                 ScaleForDPI(3) + images->Height())
                                        : clientAreaRect.Bottom;
    TRect r = clientAreaRect;
    if (toolbarStyle) {
        TRect dropDown;
        PaintToolbarFrame(canvas, r, dropDown, isSelected, isPushed, itemEnabled, useDisabledShadow);
    } else if (isSelected) {
        TRect highlight = r;
        // The highlight starts after the image column when that holds a square of its own, and
        // stops before the split of an enabled combo.
        if (showImage || FItem->Checked())
            highlight.Left += imageColumnWidth + MenuImageColumnGap();
        if (FItem->ItemStyle().Contains(tbisCombo) && itemEnabled)
            highlight.Right -= GetSystemMetrics(SM_CXMENUCHECK);
        canvas.FillRect(highlight);
    }
    // The highlight needs the brush chosen by the view, so it can be cleared only after that fill.
    canvas.Brush()->SetStyle(bsClear);
    if (FItem->EffectiveOptions().Contains(tboDefault))
        canvas.Font()->SetStyle(canvas.Font()->Style() + fsBold);
    if (CaptionShown())
        PaintCaption(canvas, r, imageColumnWidth, useDisabledShadow);
    if (!toolbarStyle) {
        PaintShortCut(canvas, r, useDisabledShadow);
        PaintSubmenuPart(canvas, r, clientAreaRect, isSelected, itemEnabled, useDisabledShadow);
    }
    PaintImageColumn(canvas, r, imageColumnWidth, isSelected, itemEnabled);
}
