// The page control's picture: the tabs area through the painter, the tabs clipped to the strip, the
// separator towards the pages and the buttons beside the strip.

#include "controls/grid/paint/clipping.h"
#include "controls/grid/paint/geometry.h"
#include "controls/grid/paint/text_drawing.h"
#include "controls/pack/pages/page_control.h"
#include "platform/gui/graphics/gdi.h"

#include <cmath>

// Paints from back to front: the inherited picture, the tabs area, the tabs and then what lies
// outside the strip. The clip is narrowed only while the tabs are drawn, because the separator and
// the buttons beside the strip would otherwise be cut off.
void TKVGxPageControl6::Paint()
{
    TKVGxCustomNotebook6::Paint();
    TCanvas& canvas = *Canvas();
    // The base painter sets this colour again for its flat fill; an override that fills with the
    // brush as it stands depends on it being set here.
    canvas.Brush()->SetColor(FPainter->GetTabsBackgroundColor());
    DrawTabsBackground(GetTabsAreaRect());
    ClipToRect(canvas, GetTabsStripRect());
    try {
        DrawTabs();
    } catch (...) {
        // A failure while drawing a tab must not leave the canvas clipped to the strip for whoever
        // draws on it next.
        ClipToRect(canvas, ClientRect());
        throw;
    }
    ClipToRect(canvas, ClientRect());
    DrawTabsSeparator();
    if (FVisibleButtons.Contains(pbTabsPopup))
        DrawTabsPopupButton(GetTabsPopupButtonRect(), FPopupButtonState);
    // With cbTab the close button belongs to the tabs, and DrawPageTab draws it.
    if (FVisibleButtons.Contains(pbClose) && FCloseButtonLocation == cbBeside)
        DrawCloseButton(GetCloseButtonRect(), FCloseButtonState);
}

void TKVGxPageControl6::DrawTabsBackground(const TRect& rect)
{
    FPainter->PaintTabsBackground(rect);
}

// For a tab that is not selected the caller must set the brush colour first, since the
// user-defined painter fills with it.
void TKVGxPageControl6::PaintTabBackground(const TRect& rect, TGxButtonState state)
{
    FPainter->PaintTab(rect, state);
}

// The flags are independent and can add up: the active tab under the pointer is both bsHover and
// bsSelected. The state is worked out at each paint, so a change of hot, pressed or active page
// needs no more than a repaint.
TGxButtonState TKVGxPageControl6::TabState(const TKVGxPageSheet6& sheet) const
{
    TGxButtonState state;
    if (&sheet == FHotPageTab)
        state.Include(bsHover);
    if (&sheet == FPressedPageTab)
        state.Include(bsPressed);
    if (&sheet == ActivePage())
        state.Include(bsSelected);
    if (!sheet.TabEnabled())
        state.Include(bsDisabled);
    return state;
}

void TKVGxPageControl6::DrawTabs()
{
    for (const TTabPlace& place : TabWalk())
        DrawPageTab(place.Rect, *place.Page, TabState(*place.Page));
}

// Draws one tab from back to front: background, borders, picture, close button, caption and focus
// mark. The picture and the close button each take their width from content, and the caption gets
// what is left. An active tab under the pointer doesn't count as hot here; only its text colour
// and close button react.
void TKVGxPageControl6::DrawPageTab(TRect r, TKVGxPageSheet6& sheet, TGxButtonState state)
{
    TCanvas& canvas = *Canvas();
    const bool active = state.Contains(bsSelected);
    const bool hot = state.Contains(bsHover) && !active;
    // Inactive tabs are shorter on the side away from the pages.
    if (!active) {
        // The delta is added outwards, so a negative one shortens the tab: with -3, a top tab from
        // 0 to 24 becomes 3 to 24.
        const int d = FInactiveTabsHeightDelta;
        switch (FTabsLocation) {
        case tbTop:
            r.Top -= d;
            break;
        case tbBottom:
            r.Bottom += d;
            break;
        case tbLeft:
            r.Left -= d;
            break;
        case tbRight:
            r.Right += d;
            break;
        }
    }
    TRect content{r.Left + FTabPadding->Left(), r.Top, r.Right - FTabPadding->Right(), r.Bottom};

    // PaintTab fills an unselected tab with this brush. The inactive colour is the starting value,
    // which a hot tab replaces below.
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(sheet.TabInactiveBgColor());
    if (hot) {
        if (sheet.TabHotBgColorTo() == clNone) {
            canvas.Brush()->SetColor(sheet.TabHotBgColor());
            // A hot colour of clNone paints no background, so the tabs area shows through.
            if (sheet.TabHotBgColor() != clNone)
                PaintTabBackground(r, state);
        } else {
            FillLinearGradient(canvas, r, sheet.TabHotBgColor(), sheet.TabHotBgColorTo(),
                               sheet.TabHotGradientDirection());
        }
    } else if (active) {
        PaintTabBackground(r, state);
    } else if (sheet.TabInactiveBgColorTo() != clNone) {
        FillLinearGradient(canvas, r, sheet.TabInactiveBgColor(), sheet.TabInactiveBgColorTo(),
                           sheet.TabInactiveGradientDirection());
    } else {
        PaintTabBackground(r, state);
    }
    // The active tab has no border lines of its own.
    if (!active)
        DrawTabBorders(r, hot ? *sheet.TabHotBorders() : *sheet.TabInactiveBorders());

    const int index = sheet.Index();
    // An index outside the image list shows no picture and takes no room from the caption.
    if (FImages && FShowImages && sheet.ImageIndex() >= 0 && sheet.ImageIndex() < FImages->Count()) {
        // Centred on the tab's height: a 16 pixel picture in a tab 24 high starts 12 - 8 = 4 below
        // its top.
        FImages->Draw(canvas, content.Left, r.Top + r.Height() / 2 - FImages->Height() / 2,
                      sheet.ImageIndex(), true);
        content.Left += FImages->Width() + 4;
    }
    if (FVisibleButtons.Contains(pbClose) && FCloseButtonLocation == cbTab) {
        const TSize b = GetButtonSize();
        // Halves are kept until the rounding, which by default takes a tie to the even number: a
        // 16 high button in a 25 high tab gives 4.5 and so 4, in a 27 high tab 5.5 and so 6.
        const int down = static_cast<int>(std::nearbyint(r.Height() / 2.0 - b.cy / 2.0));
        if (active || state.Contains(bsHover))
            DrawCloseButton(Bounds(content.Right - b.cx, content.Top + down, b.cx, b.cy), FCloseButtonState);
        // The width is reserved on every tab, with or without a drawn button, so the caption
        // doesn't change its room as the pointer comes and goes.
        content.Right -= b.cx;
    }

    // Set again for each tab, because the bold style and the colour are then changed on the
    // canvas's font.
    canvas.SetFont(FTabFont.get());
    if (FOptions.Contains(poBoldActiveCaption) && active)
        canvas.Font()->SetStyle(canvas.Font()->Style() + TFontStyles{fsBold});
    // The second branch can only mean the active tab under the pointer, as hot has taken the
    // others; with clNone there it keeps its normal active colour.
    TColor text = sheet.TabActiveTextColor();
    if (hot)
        text = sheet.TabHotTextColor();
    else if (state.Contains(bsHover) && sheet.TabActiveHotTextColor() != clNone)
        text = sheet.TabActiveHotTextColor();
    else if (!active)
        text = sheet.TabInactiveTextColor();
    // Comes last so that a disabled tab is grey even when it is active or hot.
    if (state.Contains(bsDisabled))
        text = clGrayText;
    canvas.Font()->SetColor(text);
    DrawTextInRect(canvas, content, taLeftJustify, taVerticalCenter, GetPageCaption(index),
                   TextWrap::twEndEllipsis, false);
    if (Focused() && active) {
        // Inside the tab's borders, around its caption, where it shows on any tab colour.
        InflateRect(r, -2, -2);
        canvas.DrawFocusRect(r);
    }
}

void TKVGxPageControl6::DrawTabBorders(const TRect& r, const TKVGxTabBorders& borders)
{
    TCanvas& canvas = *Canvas();
    // In the order of Sides(): top, right, left, bottom; both arrays are walked with one index.
    // LineTo leaves out its end point, so a line to r.Right ends on pixel r.Right - 1, the last
    // one inside the tab.
    const TPoint lines[4][2] = {{{r.Left, r.Top}, {r.Right, r.Top}},
                                {{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom}},
                                {{r.Left, r.Top}, {r.Left, r.Bottom}},
                                {{r.Left, r.Bottom - 1}, {r.Right, r.Bottom - 1}}};
    const std::array<TKVGxTabBorder*, 4> sides = borders.Sides();
    canvas.Pen()->SetWidth(1);
    for (size_t i = 0; i < sides.size(); ++i) {
        if (!sides[i]->Visible())
            continue;
        canvas.Pen()->SetColor(sides[i]->Color());
        canvas.Pen()->SetStyle(sides[i]->Style());
        canvas.MoveTo(lines[i][0].X, lines[i][0].Y);
        canvas.LineTo(lines[i][1].X, lines[i][1].Y);
        // Keeps a dashed or dotted border style from reaching whatever is drawn next with this
        // pen.
        canvas.Pen()->SetStyle(psSolid);
    }
}

// The separator is two pixels thick, just outside the strip on the side of the pages, and runs the
// whole client width or height. For tabs on top with the strip ending at 24 it covers rows 24 and
// 25; for tabs at the bottom with the strip starting at 200, rows 198 and 199.
void TKVGxPageControl6::DrawTabsSeparator()
{
    const TRect strip = GetTabsStripRect();
    TRect band;
    switch (FTabsLocation) {
    case tbTop:
        band = Bounds(0, strip.Bottom, ClientWidth(), 2);
        break;
    case tbLeft:
        band = Bounds(strip.Right, 0, 2, ClientHeight());
        break;
    case tbRight:
        band = Bounds(strip.Left - 2, 0, 2, ClientHeight());
        break;
    case tbBottom:
        band = Bounds(0, strip.Top - 2, ClientWidth(), 2);
        break;
    }
    FPainter->PaintTabsSeparator(band);
}

void TKVGxPageControl6::DrawTabsPopupButton(const TRect& rect, TGxButtonState state)
{
    // Must come before the triangle, which is drawn with the pen and brush the painter leaves.
    FPainter->PaintButton(rect, state);
    // A triangle pointing down, 8 wide and 4 high: in a 16 by 16 button at 0, 0 its corners are
    // (4, 5), (8, 9) and (12, 5).
    const int x0 = rect.Left + rect.Width() / 2 - 4;
    const int y0 = rect.Top + rect.Height() / 2 - 3;
    Canvas()->Polygon({{x0, y0}, {x0 + 4, y0 + 4}, {x0 + 8, y0}});
}

// Takes the first that applies: the hot picture under the pointer, the normal picture, or a drawn
// cross. With a picture the painter isn't called, so there is no hot background either.
void TKVGxPageControl6::DrawCloseButton(const TRect& rect, TGxButtonState state)
{
    TCanvas& canvas = *Canvas();
    if (state.Contains(bsHover) && !FButtonCloseHotImage->Empty()) {
        canvas.Draw(rect.Left, rect.Top, FButtonCloseHotImage.get());
        return;
    }
    if (!FButtonCloseImage->Empty()) {
        canvas.Draw(rect.Left, rect.Top, FButtonCloseImage.get());
        return;
    }
    FPainter->PaintButton(rect, state);
    const TRect cross = CenterRect(rect, Bounds(0, 0, 10, 10));
    const int x = cross.Left, y = cross.Top;
    // Each stroke is a thin parallelogram, a diagonal and its copy one pixel to the right.
    canvas.Polygon({{x, y}, {x + 8, y + 8}, {x + 9, y + 8}, {x + 1, y}});
    canvas.Polygon({{x, y + 8}, {x + 8, y}, {x + 9, y}, {x + 1, y + 8}});
}
