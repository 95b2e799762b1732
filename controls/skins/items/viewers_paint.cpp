/*
 * Paints an item from back to front: background, arrow, caption, shortcut, then the image or check
 * mark and the right image. Paint gathers the item's state in a TQvMenuItemInfo and narrows
 * itemRect as parts claim their room, so each step depends on the ones before it. Toolbar buttons
 * and menu entries share this path but lay out their parts differently. Around the background, the
 * caption, the shortcut and the image, the item's draw events run before and after; a pre-paint
 * handler that clears paintDefault replaces the default drawing of that part.
 */
#include "controls/skins/items/viewers.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/drawing.h"
#include "controls/skins/paint/skin_glyphs.h"
#include "controls/toolbars/items/view.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/colors.h"
#include "platform/gui/graphics/image_list.h"
#include "platform/gui/windows/win_control.h"

namespace {

// The arrow part of a toolbar button: the split half, the room beside an image above the caption, or the
// strip at the far end.
TRect ToolbarArrowRect(TRect& itemRect, const TQvMenuItemInfo& info, bool besideImage, TSize textSize,
                       int arrowSize, int arrowMargin, int splitArrowSize, bool vertical)
{
    // The split half is cut off the caller's itemRect, so later steps see just the main half: an
    // item from 0 to 40 with a split size of 12 keeps 0 to 28, and the arrow gets 28 to 40.
    if (info.IsSplit) {
        TRect combo = itemRect;
        itemRect.Right -= splitArrowSize;
        combo.Left = itemRect.Right;
        return combo;
    }
    if (besideImage) {
        TRect combo;
        // Image and arrow are centred as a pair. In an item from 0 to 60 with a 16 pixel image and
        // an arrow size of 8, Right is (60 + 16 + 8 + 4) / 2 = 44 and Left is 36.
        // PaintImageOrCheck moves the image left to match.
        combo.Right = (itemRect.Left + itemRect.Right + info.ImageSize.cx + arrowSize + 4) / 2;
        combo.Left = combo.Right - arrowSize;
        combo.Top = (itemRect.Top + itemRect.Bottom - info.ImageSize.cy - textSize.cy - 2) / 2;
        combo.Bottom = combo.Top + info.ImageSize.cy;
        return combo;
    }
    if (vertical)
        return {0, itemRect.Bottom - arrowSize - arrowMargin, itemRect.Right, itemRect.Bottom - arrowMargin};
    return {itemRect.Right - arrowSize - arrowMargin, 0, itemRect.Right - arrowMargin, itemRect.Bottom};
}

// The caption or shortcut rectangle of a menu entry: a pixel off the bottom when the entry is exactly as
// tall as the text and its bottom margin, and below the font's external leading.
void AdjustMenuTextRect(TCanvas& canvas, TRect& r, const TQvMenuItemInfo& info)
{
    const TTextMetric tm = canvas.TextMetrics();
    if (r.Height() - (tm.tmHeight + tm.tmExternalLeading) == info.MenuMargins.Margins.Bottom)
        r.Bottom -= 1;
    // Top moves after the height test above, because moving it first would shorten the rectangle
    // being compared.
    r.Top += tm.tmExternalLeading;
}

} // namespace

void TQvItemViewer::DoDrawItem(TCanvas& canvas, const TRect& rect, const TQvMenuItemInfo& itemInfo,
                               TQvPaintStage stage, bool& paintDefault)
{
    Item()->DoDrawItem(canvas, rect, itemInfo, stage, paintDefault);
}

void TQvItemViewer::DoDrawCaption(TCanvas& canvas, const TRect& clientAreaRect, TQvSkinStatesType state,
                                  std::string& caption, TRect& captionRect, uint32_t& captionFormat,
                                  bool isTextRotated, TQvPaintStage stage, bool& paintDefault)
{
    Item()->DoDrawCaption(canvas, clientAreaRect, state, caption, captionRect, captionFormat, isTextRotated,
                          stage, paintDefault);
}

void TQvItemViewer::DoDrawImage(TCanvas& canvas, TQvSkinStatesType state, TQvPaintStage stage,
                                TCustomImageList*& imageList, int& imageIndex, TRect& rect,
                                bool& paintDefault)
{
    Item()->DoDrawImage(canvas, state, stage, imageList, imageIndex, rect, paintDefault);
}

void TQvItemViewer::DrawItemImage(TCanvas& canvas, TRect rect, const TQvMenuItemInfo& itemInfo,
                                  int imageIndex)
{
    TCustomImageList* images = GetImageList();
    bool paintDefault = true;
    // The handler may replace the list, the index and the rectangle, which are local here. That is
    // why the list is checked for null and the index for range after this call and not before it.
    DoDrawImage(canvas, itemInfo.State, pstPrePaint, images, imageIndex, rect, paintDefault);
    if (paintDefault && images) {
        // Images from the glyph list are drawn as glyphs in a text colour and skip the index check
        // of the branch below.
        if (images == GlyphImageList()) {
            const bool menuColor =
                Item()->Enabled() && !IsToolbarStyle() && GetSkinManager().GetSkinType() != sknSkin;
            DrawCaptionButtonGlyph(canvas, rect, imageIndex,
                                   menuColor ? clMenuText : GetTextColor(itemInfo.State));
        } else if (imageIndex >= 0 && imageIndex < images->Count()) {
            PaintItemImage(canvas, rect, itemInfo, images, imageIndex);
        }
    }
    paintDefault = true;
    DoDrawImage(canvas, itemInfo.State, pstPostPaint, images, imageIndex, rect, paintDefault);
}

void TQvItemViewer::Paint(TCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool, bool)
{
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin(); // kept for the whole paint
    int arrowSize = 0, arrowMargin = 0, splitArrowSize = 0;
    skin->GetDropDownArrowSize(arrowSize, arrowMargin, splitArrowSize);
    TQvMenuItemInfo info;
    FillMenuItemInfo(canvas, *this, info);
    const bool imageAbove = Item()->EffectiveOptions().Contains(tboImageAboveCaption);
    TQvTextInfo text;
    GetTextInfo(canvas, info.State, text);
    // The arrows, caption and shortcut start from this colour. It is put back on the font before
    // each text, since handlers get the canvas and an embossed caption leaves the font at
    // clGrayText.
    const TColor savedColor = canvas.Font()->Color();
    TAlignment alignment = Item()->Alignment();
    const bool toolbarStyle = info.ToolbarStyle;
    // This one condition places the arrow, keeps the far-end strip from being reserved and shifts
    // the image, so the three stay in step.
    const bool besideImage = info.HasArrow && !info.IsSplit && toolbarStyle && imageAbove &&
                             info.ImageSize.cx > 0 && !text.IsTextRotated && !Item()->Caption().empty();
    const bool vertical = View()->Orientation() == tbvoVertical;
    TRect itemRect = clientAreaRect;
    bool paintDefault = true;

    const auto paintBackground = [&] {
        paintDefault = true;
        DoDrawItem(canvas, itemRect, info, pstPrePaint, paintDefault);
        if (paintDefault)
            PaintItemBackground(canvas, itemRect, info);
        // The answer of this second stage outlives the lambda: it decides below whether the arrow
        // is drawn, whatever the pre-paint handler said.
        paintDefault = true;
        DoDrawItem(canvas, itemRect, info, pstPostPaint, paintDefault);
    };

    if (toolbarStyle) {
        if (info.HasArrow)
            info.ComboRect = ToolbarArrowRect(itemRect, info, besideImage, text.TextSize, arrowSize,
                                              arrowMargin, splitArrowSize, vertical);
        // The arrow rectangle has to be known by now: info carries it to the events and the
        // background, and a split button's itemRect must already be down to its main half.
        paintBackground();
        if (paintDefault && info.HasArrow) {
            const TRect& combo = info.ComboRect;
            // For an arrow part from 28 to 40 across and 0 to 22 down, the point is (33, 10); a
            // sunken caption moves it to (34, 11) along with the text.
            TPoint tip{(combo.Left + combo.Right) / 2 - 1, (combo.Top + combo.Bottom) / 2 - 1};
            // The platform theme draws a split button's arrow with its face.
            if (!(info.IsSplit && info.SkinType == sknWindows)) {
                const TColor color =
                    info.IsSplit && Item()->Enabled() ? GetTextColor(info.ComboState) : savedColor;
                if (info.IsSunkenCaption)
                    tip = {tip.X + 1, tip.Y + 1};
                DrawArrowTriangle(canvas, tip.X, tip.Y, color, !info.IsVertical, false, 2);
            }
            // Just the far-end strip still has to be taken from the content. A split half has left
            // itemRect already, and an arrow beside the image lies within the content's room.
            if (!info.IsSplit && !besideImage)
                (vertical ? itemRect.Bottom : itemRect.Right) -= arrowSize;
        }
        InflateRect(itemRect, -4, -4);
    } else {
        paintBackground();
        if (paintDefault && Item()->ItemStyle().Contains(tbisSubmenu))
            DrawArrowTriangle(canvas, itemRect.Right - 10, itemRect.Bottom / 2, savedColor, false, false, 3);
        // Entries with tbisClicksTransparent keep the whole rectangle, in which their caption is
        // centred below.
        if (!Item()->ItemStyle().Contains(tbisClicksTransparent)) {
            const TRect& m = info.MenuMargins.Margins;
            itemRect = {itemRect.Left + m.Left, itemRect.Top + m.Top, itemRect.Right - m.Right,
                        itemRect.Bottom - m.Bottom};
        }
    }

    TRect imageRect, rightImageRect;
    if (text.IsCaptionShown) {
        std::string caption = GetCaptionText();
        TRect captionRect;
        uint32_t flags = text.TextFlags;
        if (toolbarStyle) {
            flags &= ~DT_VCENTER;
            // A right image forces left alignment, which also keeps DT_RIGHT and DT_CENTER out of
            // the flags.
            if (HasArea(info.RightImageSize))
                alignment = taLeftJustify;
            if (alignment == taRightJustify)
                flags |= DT_RIGHT;
            else if (alignment == taCenter && imageAbove)
                flags |= DT_CENTER;
            // The layout supplies the caption and both image rectangles. Without a caption it is
            // not run, and the image steps further down fall back to itemRect.
            CalcCaptionLayout(canvas, itemRect, caption, alignment, flags, info.ImageSize,
                              info.RightImageSize, imageAbove ? ghlGlyphTop : ghlGlyphLeft, false,
                              captionRect, imageRect, rightImageRect, text.IsTextRotated);
            if (info.IsSunkenCaption)
                OffsetRect(captionRect, 1, 1);
        } else if (Item()->ItemStyle().Contains(tbisClicksTransparent)) {
            flags |= DT_CENTER;
            captionRect = itemRect;
        } else {
            flags |= DT_VCENTER;
            const TQvMenuItemMarginsInfo& m = info.MenuMargins;
            captionRect = itemRect;
            captionRect.Left += m.GutterSize + m.ImageTextSpace + m.LeftCaptionMargin;
            AdjustMenuTextRect(canvas, captionRect, info);
            captionRect.Right = captionRect.Left + text.TextSize.cx;
            // A caption longer than its entry's room ends in "…" before the shortcut.
            const int room = MenuCaptionRoomRight(canvas, itemRect);
            if (captionRect.Right > room) {
                captionRect.Right = room;
                flags |= DT_END_ELLIPSIS | DT_SINGLELINE;
            }
        }
        canvas.Font()->SetColor(savedColor);
        // A selected menu entry is not embossed even when disabled, while a toolbar button is
        // embossed either way; both need the sknNone look.
        PaintCaption(canvas, clientAreaRect, info, text, caption, captionRect, flags,
                     (!isSelected || toolbarStyle) && info.State == sknsDisabled && info.SkinType == sknNone);
    }

    if (!toolbarStyle)
        PaintShortCut(canvas, clientAreaRect, itemRect, info, text, savedColor);

    if (info.ImageOrCheckShown)
        PaintImageOrCheck(canvas, *skin, info, itemRect, imageRect, besideImage, arrowSize);

    if (toolbarStyle && HasArea(info.RightImageSize)) {
        // With itemRect from 4 to 96 across and 4 to 24 down, a 16 by 16 image lands at left 80,
        // top 6.
        if (rightImageRect.IsEmpty())
            rightImageRect = Bounds(itemRect.Right - info.RightImageSize.cx,
                                    itemRect.Top + (itemRect.Height() - info.RightImageSize.cy) / 2,
                                    info.RightImageSize.cx, info.RightImageSize.cy);
        DrawItemRightImage(canvas, rightImageRect, info);
    }
}

void TQvItemViewer::PaintCaption(TCanvas& canvas, const TRect& clientAreaRect, const TQvMenuItemInfo& info,
                                 const TQvTextInfo& text, std::string& caption, TRect& captionRect,
                                 uint32_t& flags, bool embossed)
{
    bool paintDefault = true;
    // Caption, rectangle and flags go by reference, so the default drawing and the post-paint call
    // both use what the handler made of them.
    DoDrawCaption(canvas, clientAreaRect, info.State, caption, captionRect, flags, text.IsTextRotated,
                  pstPrePaint, paintDefault);
    if (paintDefault) {
        TQvCustomItem* item = Item();
        if (embossed) {
            // The classic disabled look: a highlight copy a pixel down and right, under the gray text.
            TRect shadow = captionRect;
            OffsetRect(shadow, 1, 1);
            canvas.Font()->SetColor(clBtnHighlight);
            DrawSkinText(canvas, caption, shadow, flags, item->CaptionGlow(), item->CaptionGlowColor(),
                         text.TextAngle);
            canvas.Font()->SetColor(clGrayText);
        }
        // Drawing works on a copy, so the post-paint handler gets captionRect as the pre-paint
        // handler left it.
        TRect r = captionRect;
        if (View()->Window() && IsGlassPainting(*View()->Window()))
            DrawGlowText(canvas, caption, r, flags, 0);
        else
            DrawSkinText(canvas, caption, r, flags, item->CaptionGlow(), item->CaptionGlowColor(),
                         text.TextAngle);
    }
    paintDefault = true;
    DoDrawCaption(canvas, clientAreaRect, info.State, caption, captionRect, flags, text.IsTextRotated,
                  pstPostPaint, paintDefault);
}

int TQvItemViewer::MenuCaptionRoomRight(TCanvas& canvas, const TRect& itemRect)
{
    constexpr int shortCutGap = 6;
    // A square as wide as the entry is tall is kept free at the right, with or without a submenu.
    // With a right edge of 160, a height of 20 and a 50 pixel shortcut, the caption must end at
    // 160 - 20 - 50 - 6 = 84.
    int right = itemRect.Right - itemRect.Height();
    if (const std::string shortCut = Item()->GetShortCutText(); !shortCut.empty())
        right -= GetTextSize(canvas, shortCut, true).cx + shortCutGap;
    return right;
}

void TQvItemViewer::PaintShortCut(TCanvas& canvas, const TRect& clientAreaRect, const TRect& itemRect,
                                  const TQvMenuItemInfo& info, const TQvTextInfo& text, TColor savedColor)
{
    std::string shortCut = Item()->GetShortCutText();
    if (shortCut.empty())
        return;
    TRect r = itemRect;
    // This repeats the sum in MenuCaptionRoomRight without the gap, so the two must change
    // together: in the same example the shortcut starts at 90, six pixels after the caption's
    // limit.
    r.Left = r.Right - r.Height() - GetTextSize(canvas, shortCut, true).cx;
    AdjustMenuTextRect(canvas, r, info);
    canvas.Font()->SetColor(savedColor);
    uint32_t flags = text.TextFlags;
    bool paintDefault = true;
    // The shortcut passes through the same event as the caption, so a handler is called for each
    // of the two texts and has to tell them apart by the text it is given.
    DoDrawCaption(canvas, clientAreaRect, info.State, shortCut, r, flags, text.IsTextRotated, pstPrePaint,
                  paintDefault);
    if (paintDefault) {
        TRect drawn = r;
        DrawSkinText(canvas, shortCut, drawn, flags, Item()->CaptionGlow(), Item()->CaptionGlowColor(),
                     text.TextAngle);
    }
    paintDefault = true;
    DoDrawCaption(canvas, clientAreaRect, info.State, shortCut, r, flags, text.IsTextRotated, pstPostPaint,
                  paintDefault);
}

void TQvItemViewer::PaintImageOrCheck(TCanvas& canvas, TQvSkinOptions& skin, const TQvMenuItemInfo& info,
                                      const TRect& itemRect, TRect imageRect, bool besideImage, int arrowSize)
{
    if (info.ToolbarStyle) {
        if (imageRect.IsEmpty())
            imageRect = itemRect;
        // Makes room for the arrow beside the image: an arrow size of 8 gives (1 - 8) / 2 = -3, so
        // an image centred at 22 to 38 moves to 19 to 35, just left of an arrow starting at 36.
        if (besideImage)
            OffsetRect(imageRect, (1 - arrowSize) / 2, 0);
    } else {
        imageRect = itemRect;
        imageRect.Right = imageRect.Left + info.MenuMargins.GutterSize;
    }
    // An image takes precedence over the check or radio mark, as both would occupy the gutter. A
    // toolbar button without an image gets no mark here.
    if (info.ImageShown) {
        DrawItemImage(canvas, CenterSizeInRect(imageRect, info.ImageSize.cx, info.ImageSize.cy), info,
                      Item()->ImageIndex());
    } else if (!info.ToolbarStyle && Item()->Checked()) {
        if (Item()->RadioItem())
            skin.PaintMenuRadioMark(canvas, imageRect, true, true, info.State);
        else
            skin.PaintMenuCheckMark(canvas, imageRect, true, false, true, info.State);
    }
}
