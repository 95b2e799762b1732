/*
 * Paints the parts around a grid's data cells on FCanvas: headers, footers, the input row, corner
 * boxes and row indicators. Headers and footers run in layers, first the background, then glyph
 * and text, then the event handler, so a handler draws over what is there. Text is measured before
 * anything is placed, with the font the canvas holds at that moment, so the font has to be set
 * first. Colours come from the owner: a grid with customization enabled supplies its own,
 * otherwise system colours or the owner's colour are used. Pen, brush and font are shared state
 * and mostly stay as the last method left them.
 */
#include "controls/grid/view/style_display.h"

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/paint/alpha_drawing.h"
#include "controls/grid/paint/geometry.h"
#include "controls/grid/paint/text_drawing.h"
#include "controls/grid/paint/text_measuring.h"
#include "controls/grid/paint/ux_themes.h"
#include "controls/grid/view/grid_control.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/system/float_text.h"
#include "platform/system/mask_text.h"
#include "support/errors.h"
#include "support/system_colors.h"

#include <algorithm>

namespace {

// How far a right-aligned header or footer content moves left to leave room for the sort arrow.
constexpr int kSortArrowRoom = 31;

// The mask applies to the caption alone; TextBefore and TextAfter are added afterwards. With a
// numeric mask 0.00 the caption 3 becomes 3.00.
std::string FooterText(const TColumnFooter& footer)
{
    std::string text = footer.Caption();
    if (!footer.FormatMask().empty()) {
        if (footer.FormatMaskKind() == mkText) {
            text = FormatMaskText(footer.FormatMask(), text);
        } else {
            double value = 0;
            try {
                value = StrToFloat(text);
            } catch (const EConvertError&) {
                value = 0; // a caption that is no number shows the mask applied to 0
            }
            text = FormatFloat(footer.FormatMask(), value);
        }
    }
    return footer.TextBefore() + text + footer.TextAfter();
}

// An assigned but empty bitmap counts as no glyph, so the content is then placed as if there were
// only text.
bool HasGlyph(const TColumnPart& part)
{
    return part.Glyph() && !part.Glyph()->Empty() && part.DisplayMode() != dmTextOnly;
}

// The top of a glyph centred in rect.
int GlyphTop(const TRect& rect, const TBitmap& glyph)
{
    // For a rect from 10 to 30 and a glyph 16 high this gives 10 + 10 - 8 = 12. A glyph 30 high
    // would start at 5, above the rect.
    return (rect.Bottom - rect.Top) / 2 + rect.Top - glyph.Height() / 2;
}

} // namespace

// --- owner -------------------------------------------------------------------------------------------------

TGxCustomGridControl* TStyleDisplay::Grid() const
{
    // Null when the owner is no grid, so callers test the result before using it.
    return dynamic_cast<TGxCustomGridControl*>(FOwner);
}

TColor TStyleDisplay::OwnerColor() const
{
    const auto* control = dynamic_cast<const TControl*>(FOwner);
    return control ? control->Color() : clWindow;
}

// Takes the getter as a member pointer so that it is called only on a grid with customization
// enabled; otherwise the classic colour is returned.
TColor TStyleDisplay::CustomColor(TColor (TGxCustomGridControl::*kvColor)() const, TColor classic) const
{
    const TGxCustomGridControl* grid = Grid();
    return grid && grid->KV_CustomizationEnabled() ? (grid->*kvColor)() : classic;
}

TStyleElements TStyleDisplay::StyleElements() const
{
    const auto* control = dynamic_cast<const TControl*>(FOwner);
    return control ? control->StyleElements() : TStyleElements{seFont, seClient, seBorder};
}

bool TStyleDisplay::UseStyles() const
{
    return IsStyleEnabled();
}

// --- drawing helpers ---------------------------------------------------------------------------------------

void TStyleDisplay::Lines(TColor color, std::initializer_list<TPoint> points)
{
    FCanvas->Pen()->SetColor(color);
    FCanvas->Polyline(std::vector<TPoint>(points));
}

void TStyleDisplay::Fill(const TRect& rect, TColor color)
{
    // The style is set as well as the colour because DoDrawText works with a clear brush, which
    // would fill nothing.
    FCanvas->Brush()->SetStyle(bsSolid);
    FCanvas->Brush()->SetColor(color);
    FCanvas->FillRect(rect);
}

void TStyleDisplay::RightAndBottomLines(const TRect& rect, TColor color)
{
    // A polyline leaves its last point undrawn, so the end at Left - 1 makes the bottom line reach
    // Left. For a rect 0, 0, 10, 5 the lines cover x = 9 and y = 4, from x = 9 down to 0.
    Lines(color,
          {{rect.Right - 1, rect.Top}, {rect.Right - 1, rect.Bottom - 1}, {rect.Left - 1, rect.Bottom - 1}});
}

void TStyleDisplay::InvertRect(const TRect& rect)
{
    // Destination inversion uses only the pixels already there, so a second call on the same rect
    // restores them. The copy mode ends as cmSrcCopy, whatever it was before.
    FCanvas->SetCopyMode(cmDstInvert);
    FCanvas->CopyRect(rect, *FCanvas, rect);
    FCanvas->SetCopyMode(cmSrcCopy);
}

// The first line stops short of the corner pixel and the second draws it. The second also runs one
// pixel below the rect: for 0, 0, 10, 5 it covers y = 0 to 5 at x = 9.
void TStyleDisplay::DrawCellBorder(TCanvas& canvas, const TRect& rect, TColor color)
{
    canvas.Pen()->SetColor(color);
    canvas.Polyline({{rect.Left, rect.Bottom - 1}, {rect.Right - 1, rect.Bottom - 1}});
    canvas.Polyline({{rect.Right - 1, rect.Top}, {rect.Right - 1, rect.Bottom + 1}});
}

void TStyleDisplay::DrawGlyph(TBitmap& glyph, int x, int y)
{
    // This changes the part's own bitmap, which stays transparent after the drawing.
    glyph.SetTransparent(true);
    DrawAlphaBitmap(*FCanvas, x, y, glyph);
}

void TStyleDisplay::DoDrawText(TCanvas& canvas, const TRect& textRect, const std::string& caption,
                               bool multiLine)
{
    // DT_VCENTER takes effect only together with DT_SINGLELINE, so multi-line text starts at the
    // top of the rect. DT_NOPREFIX shows an ampersand as it is.
    unsigned flags = DT_END_ELLIPSIS | DT_NOPREFIX | DT_EXTERNALLEADING | DT_VCENTER;
    if (!multiLine)
        flags |= DT_SINGLELINE;
    if (FBidiMode != bdLeftToRight)
        flags |= DT_RTLREADING;
    // A clear brush keeps the background behind the letters; solid is set again for the fills that
    // follow.
    canvas.Brush()->SetStyle(bsClear);
    TRect rect = textRect;
    DrawText(canvas, caption, rect, flags);
    canvas.Brush()->SetStyle(bsSolid);
}

// --- header ------------------------------------------------------------------------------------------------

int TStyleDisplay::GetHeaderIndent(TGxCustomColumn* column)
{
    if (!FDefaultDrawing || FDisplayMedia != dmScreen)
        return 0;
    return FEnableThemes && column->Header()->DisplayMode() == dmTextOnly ? 11 : 2;
}

// Off the screen no background is painted, but the content still is. With doCustomOnly neither is
// drawn and the handler paints alone.
void TStyleDisplay::DrawHeader(TGxCustomColumn* column, const TRect& rect)
{
    const TDrawingOptions drawing = column->Header()->DrawingOptions();
    if (FDisplayMedia == dmScreen && drawing != doCustomOnly)
        DrawHeaderBackground(column, rect);
    if (drawing == doNormal || drawing == doCustom)
        DrawHeaderContent(column, rect);
    if (OnHeaderDraw)
        OnHeaderDraw(this, column->Index(), rect);
}

// The horizontal room the caption takes, with 2 pixels of margin. Vertical text is turned, so its
// height is what counts. An image-only header yields 0, which lets DrawHeaderContent place the
// glyph by itself.
int TStyleDisplay::HeaderTextExtent(TGxCustomColumn* column)
{
    const TColumnHeader& header = *column->Header();
    if (header.DisplayMode() == dmImageOnly)
        return 0;
    if (header.Orientation() == hoVertical)
        return 2 + WideTextHeight(*FCanvas, header.Caption());
    return 2 + (header.MultiLine() ? CalcTextWidth(*FCanvas, header.Caption())
                                   : WideTextWidth(*FCanvas, header.Caption()));
}

// Finds x, the left edge of the text, from alignment, glyph and sort arrow; the arrow is then
// placed from the same x and extent, so a change to one moves the other.
void TStyleDisplay::DrawHeaderContent(TGxCustomColumn* column, const TRect& r)
{
    const TColumnHeader& header = *column->Header();
    const int e = HeaderTextExtent(column);
    // Right-aligned in a header from 0 to 100 with a 16 pixel glyph and extent 42, the glyph
    // starts at 40 and the text at 58. Sorting moves them to 9 and 27, and the arrow then starts
    // at 27 + 42 + 19 = 88.
    const int sortShift = column->Sorted() ? kSortArrowRoom : 0;
    int x = r.Left + 2;
    if (HasGlyph(header)) {
        TBitmap& glyph = *header.Glyph();
        const int gy = GlyphTop(r, glyph);
        int gx = r.Left + 3;
        if (header.Alignment() == taRightJustify)
            gx = r.Right - glyph.Width() - e - 2 - sortShift;
        else if (header.Alignment() == taCenter)
            gx = (r.Right - r.Left) / 2 + r.Left - (e + glyph.Width()) / 2;
        x = gx + glyph.Width() + 2;
        if (header.Alignment() == taRightJustify)
            x = std::max(x, static_cast<int>(r.Left));
        // A glyph that would begin left of the header is left out whole, while the text keeps the
        // x computed with it.
        if (gx >= r.Left)
            DrawGlyph(glyph, gx, gy);
    } else if (header.Alignment() == taRightJustify) {
        x = std::max(r.Right - e - 2, r.Left) - sortShift;
    } else if (header.Alignment() == taCenter && e < r.Width()) {
        // Centred only when the text fits; a wider caption keeps the left margin, so its beginning
        // stays visible.
        x = r.Left + (r.Width() - e) / 2;
    }
    if (header.DisplayMode() != dmImageOnly) {
        TRect textRect{x, r.Top, r.Right, r.Bottom};
        AdjustHeaderTextRect(textRect);
        if (header.Orientation() == hoHorizontal)
            DoDrawText(*FCanvas, textRect, header.Caption(), header.MultiLine());
        else
            DrawVerticalText(*FCanvas, textRect, header.Caption(), header.MultiLine());
    }
    if (!FDefaultDrawing)
        return;
    // The arrow is 8 pixels wide. With HideArrow set it is dropped unless it ends before the right
    // edge: at 88 in a header ending at 100 it is drawn, at 92 it is not.
    const int arrowX = x + e + 19;
    if (column->Sorted() && (arrowX + 8 < r.Right || !header.HideArrow()) &&
        !GetStyleDisplayAttributes().Contains(sdaCustomArrow))
        DrawSortArrow(arrowX, (r.Bottom - r.Top) / 2 + r.Top - 4, column->SortKind() == skAscending);
    // Comes last because inversion works on finished pixels, text and arrow included.
    if (column->Focused() && GetStyleDisplayAttributes().Contains(sdaInvertFocus))
        InvertRect(column->IsAlone() ? TRect{r.Left - 1, r.Top - 1, r.Right, r.Bottom}
                                     : TRect{r.Left, r.Top, r.Right - 1, r.Bottom});
}

// The point x, y is the top left of the arrow. With themes it is one filled grey triangle,
// otherwise stepped lines with a shadow on the left side and a highlight on the right.
void TStyleDisplay::DrawSortArrow(int x, int y, bool ascending)
{
    TCanvas& c = *FCanvas;
    if (FEnableThemes) {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(clGrayText);
        c.Pen()->SetColor(clGrayText);
        if (ascending)
            c.Polygon({{x, y + 4}, {x + 4, y}, {x + 8, y + 4}});
        else
            c.Polygon({{x, y}, {x + 4, y + 4}, {x + 8, y}});
        return;
    }
    if (ascending) {
        // The end at y - 1 is not drawn, so the figure covers y to y + 6.
        Lines(clBtnShadow, {{x + 7, y + 6},
                            {x, y + 6},
                            {x, y + 5},
                            {x + 1, y + 5},
                            {x + 1, y + 3},
                            {x + 2, y + 3},
                            {x + 2, y + 1},
                            {x + 3, y + 1},
                            {x + 3, y - 1}});
        Lines(clBtnHighlight, {{x + 7, y + 5},
                               {x + 6, y + 5},
                               {x + 6, y + 3},
                               {x + 5, y + 3},
                               {x + 5, y + 1},
                               {x + 4, y + 1},
                               {x + 4, y - 1}});
        return;
    }
    // The ascending arrow turned upside down: a vertical offset d there is 6 - d here, for example
    // 5 becomes 1 and -1 becomes 7. Both shapes have to be changed together.
    Lines(clBtnShadow, {{x + 7, y},
                        {x, y},
                        {x, y + 1},
                        {x + 1, y + 1},
                        {x + 1, y + 3},
                        {x + 2, y + 3},
                        {x + 2, y + 5},
                        {x + 3, y + 5},
                        {x + 3, y + 7}});
    Lines(clBtnHighlight, {{x + 7, y + 1},
                           {x + 6, y + 1},
                           {x + 6, y + 3},
                           {x + 5, y + 3},
                           {x + 5, y + 5},
                           {x + 4, y + 5},
                           {x + 4, y + 7}});
}

// The bare width of the content, without margins or room for the sort arrow, and without regard to
// MultiLine. A 16 pixel glyph beside 40 pixels of text gives 58.
int TStyleDisplay::GetHeaderContentWidth(TGxCustomColumn* column)
{
    const TColumnHeader& header = *column->Header();
    const int t = header.Orientation() == hoVertical ? WideTextHeight(*FCanvas, header.Caption())
                                                     : WideTextWidth(*FCanvas, header.Caption());
    const int g = header.Glyph() ? header.Glyph()->Width() : 0;
    switch (header.DisplayMode()) {
    case dmImageOnly:
        return g;
    case dmTextAndImage:
        return g + t + 2;
    default:
        return t;
    }
}

// --- footer ------------------------------------------------------------------------------------------------

void TStyleDisplay::DrawFooter(TGxCustomColumn* column, const TRect& rect, bool grid)
{
    const TColumnFooter& footer = *column->Footer();
    TRect inner = rect;
    // Inside a grid the last pixel column and row stay free for the border: a rect 0, 0, 80, 20 is
    // filled up to x = 78 and y = 18, and the border runs at 79 and 19.
    if (grid) {
        inner.Right -= 1;
        inner.Bottom -= 1;
    }
    // The font set here is also the one DrawFooterContent measures and draws with, so this has to
    // come before it.
    if (footer.DrawingOptions() != doCustomOnly) {
        FCanvas->SetFont(column->Font());
        Fill(inner, footer.Color());
    }
    if (!grid)
        DrawCellBorder(*FCanvas, rect, clBtnFace);
    else if (!Grid())
        DrawCellBorder(*FCanvas, rect, clBtnFace); // no grid to read the border colour from
    else if (Grid()->KV_CustomizationEnabled())
        DrawCellBorder(*FCanvas, rect, Grid()->KV_FooterBorder());
    // The clip keeps a wide glyph or a handler's drawing out of the neighbouring cells. It must be
    // undone by RestoreDC, or later painting would be confined to this footer too.
    const int saved = SaveDC(*FCanvas);
    IntersectClipRect(*FCanvas, rect.Left, rect.Top, rect.Right, rect.Bottom);
    if (footer.DrawingOptions() == doNormal || footer.DrawingOptions() == doCustom)
        DrawFooterContent(column, inner);
    if (OnDraw)
        OnDraw(this, column->Index(), inner);
    RestoreDC(*FCanvas, saved);
}

// Places glyph and text much as the header does, but counts the column's padding on the right.
// Centred in 0 to 100, a 16 pixel glyph with 40 pixels of text starts at 22 and the text at 40.
void TStyleDisplay::DrawFooterContent(TGxCustomColumn* column, const TRect& r)
{
    const TColumnFooter& footer = *column->Footer();
    const std::string text = FooterText(footer);
    const int w = footer.DisplayMode() == dmImageOnly ? 0 : WideTextWidth(*FCanvas, text);
    int x = r.Left + 2;
    if (HasGlyph(footer)) {
        TBitmap& glyph = *footer.Glyph();
        int gx = r.Left + 3;
        if (footer.Alignment() == taRightJustify)
            gx =
                r.Right - glyph.Width() - w - column->Padding() - 2 - (column->Sorted() ? kSortArrowRoom : 0);
        else if (footer.Alignment() == taCenter)
            gx = (r.Right - r.Left) / 2 + r.Left - (w + glyph.Width()) / 2;
        x = gx + glyph.Width() + 2;
        DrawGlyph(glyph, gx, GlyphTop(r, glyph));
    } else if (footer.Alignment() == taRightJustify) {
        x = r.Right - w - column->Padding();
    } else if (footer.Alignment() == taCenter) {
        x = (r.Right - r.Left) / 2 + r.Left - w / 2;
    }
    // Text wider than the cell starts at the left edge, so that the ellipsis cuts its end and not
    // its beginning.
    if (footer.DisplayMode() != dmImageOnly)
        DoDrawText(*FCanvas, {std::max(x, static_cast<int>(r.Left)), r.Top, r.Right, r.Bottom}, text, false);
}

// --- input row, corner boxes, indicator --------------------------------------------------------------------

void TStyleDisplay::DrawInput(TGxCustomColumn* column, const TRect& r, bool grid, bool selected, bool focused)
{
    TCanvas& c = *FCanvas;
    const TRect textRect{r.Left + 2, r.Top, r.Right - 1, r.Bottom - 1};
    c.SetFont(column->Font());
    c.Font()->SetStyle({});
    TColor brush = column->Color();
    TColor font = clGrayText;
    // The highlight is withheld while the column is in input or itself selected; the grey text on
    // the column colour then remains.
    if (selected && !column->Input() && !column->Selected()) {
        font = clHighlightText;
        brush = focused ? clHighlight : clBtnFace;
    }
    // Set after SetFont, which would otherwise bring back the column's own font colour.
    c.Font()->SetColor(font);
    const int d = grid && selected ? -1 : 0;
    const TRect box{r.Left, r.Top, r.Right + d, r.Bottom + d};
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(brush);
    // During input only a one pixel frame is drawn in the brush colour, so the inside is left as
    // it was.
    column->Input() ? c.FrameRect(box) : c.FillRect(box);
    if (grid && selected)
        DrawCellBorder(c, r, clHighlight);
    // Without a value the input caption stands centred in its place; a value follows the column's
    // alignment.
    if (!column->InputValue().empty())
        DrawTextRectEx(c, textRect, column->Alignment(), column->GetInputDrawText(), FBidiMode);
    else
        DrawTextRectEx(c, textRect, taCenter, column->InputCaption(), FBidiMode);
}

void TStyleDisplay::DrawCornerBox(const TRect& rect, TBoxLocation)
{
    Fill(rect, OwnerColor());
}

void TStyleDisplay::DrawInactiveHeader(const TRect& rect)
{
    Fill(rect, OwnerColor());
}

void TStyleDisplay::DrawIndicator(const TRect& r, int index, bool, bool)
{
    TCanvas& c = *FCanvas;
    // The left side is fixed at x = 0 and 1 and not taken from r.Left, so the indicator has to
    // stand at the left edge of the canvas.
    Fill({1, r.Top + 1, r.Right - 1, r.Bottom}, clBtnFace);
    Lines(clBtnHighlight, {{0, r.Top}, {0, r.Bottom + 1}});
    // With r.Right at 12 the topmost row gets a highlight from x = 1 to 10. Later rows get it from
    // 2 to 9, with face-coloured pixels at 1 and 10 that make the corners look rounded.
    if (index < 1) {
        Lines(clBtnHighlight, {{1, r.Top}, {r.Right - 1, r.Top}});
    } else {
        c.SetPixels(1, r.Top, clBtnFace);
        c.SetPixels(r.Right - 2, r.Top, clBtnFace);
        Lines(clBtnHighlight, {{2, r.Top}, {r.Right - 2, r.Top}});
    }
    c.SetPixels(1, r.Bottom - 1, clBtnFace);
    c.SetPixels(r.Right - 2, r.Bottom - 1, clBtnFace);
    Lines(clBtnShadow, {{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom}});
    Lines(clBtnShadow, {{2, r.Bottom - 1}, {r.Right - 2, r.Bottom - 1}});
}

// Draws over what DrawIndicator painted, so it has to run after it. Without a grid, or for a row
// neither selected nor highlighted, nothing is drawn.
void TStyleDisplay::DrawIndicatorState(const TRect& r, bool selected, bool highlighted)
{
    const TGxCustomGridControl* grid = Grid();
    if (!grid || (!selected && !highlighted))
        return;
    TCanvas& c = *FCanvas;
    // The size 6 by 11 is that of the triangle below, whose points span 0 to 5 across and 0 to 10
    // down; changing its shape means changing these numbers.
    const TPoint p = PosInRect(6, 11, 0, r, taCenter, taVerticalCenter);
    const std::vector<TPoint> marker{{p.X, p.Y}, {p.X + 5, p.Y + 5}, {p.X, p.Y + 10}};
    if (!grid->KV_CustomizationEnabled()) {
        // In the classic look the two states exclude each other: a selected row shows the triangle
        // and is not inverted, even when it is highlighted too.
        if (!selected) {
            InvertRect(r);
            return;
        }
        c.Brush()->SetColor(clWindowText);
        c.Pen()->SetColor(clWindowText);
        c.Polygon(marker);
        return;
    }
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(grid->KV_IndicatorHotBackground());
    c.Pen()->SetColor(grid->KV_IndicatorHotBackground());
    // Rectangle leaves out its bottom edge, so with Bottom - 1 the painting ends at Bottom - 2 and
    // the shadow line of DrawIndicator stays visible.
    c.Rectangle(r.Left, r.Top, r.Right, r.Bottom - 1);
    // The background serves both states; only a selected row gets the triangle on top.
    if (!selected)
        return;
    c.Brush()->SetColor(grid->KV_IndicatorHotTriangle());
    c.Pen()->SetColor(grid->KV_IndicatorHotTriangle());
    c.Polygon(marker);
}
