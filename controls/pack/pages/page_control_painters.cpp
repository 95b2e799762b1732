/*
 * Paints the parts of a page control's tabs area on the control's own canvas. The base painter
 * fills the tabs area, flat or as a gradient; the derived one adds button backgrounds, tabs and
 * separator. The canvas is shared with the caller, and its brush and pen carry values both ways:
 * PaintTab may take its colour from the brush, and PaintButton leaves both set for the glyph drawn
 * next.
 */
#include "controls/pack/pages/page_control_painters.h"

#include "controls/pack/pages/page_control.h"

TCanvas& TKVGxPageControlStylePainter::Canvas() const
{
    return *FPageControl.Canvas();
}

TColor TKVGxPageControlStylePainter::GetTabsBackgroundColor() const
{
    return FPageControl.TabsBackgroundColor();
}

TColor TKVGxPageControlStylePainter::GetTabTextColor() const
{
    return Canvas().Font()->Color();
}

void TKVGxPageControlStylePainter::PaintTabsBackground(const TRect& rect)
{
    TCanvas& canvas = Canvas();
    // An override of GetTabsBackgroundColor changes only the flat fill; the gradient reads the
    // page control's colours directly.
    if (FPageControl.TabsBackgroundColorTo() == clNone) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(GetTabsBackgroundColor());
        canvas.FillRect(rect);
        return;
    }
    FillLinearGradient(canvas, rect, FPageControl.TabsBackgroundColor(), FPageControl.TabsBackgroundColorTo(),
                       FPageControl.TabsBackgroundGradientDirection());
}

void TKVGxUserDefinedPageControlStylePainter::PaintButton(const TRect& rect, TGxButtonState state)
{
    TCanvas& canvas = Canvas();
    if (state.Contains(bsHover)) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(PageControl().ButtonHotColor());
        canvas.FillRect(rect);
    }
    // Set after the hot fill, which uses the brush itself, so the glyph is black on a hot button
    // too.
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetColor(clBlack);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(clBlack);
}

void TKVGxUserDefinedPageControlStylePainter::PaintTab(const TRect& rect, TGxButtonState state)
{
    TCanvas& canvas = Canvas();
    // Null when no page is active or it is of another class; the brush colour then decides.
    const TKVGxPageSheet6* active = dynamic_cast<const TKVGxPageSheet6*>(PageControl().ActivePage());
    if (state.Contains(bsSelected) && active) {
        if (active->TabActiveBgColorTo() != clNone) {
            FillLinearGradient(canvas, rect, active->TabActiveBgColor(), active->TabActiveBgColorTo(),
                               active->TabActiveGradientDirection());
            return;
        }
        canvas.Brush()->SetColor(active->TabActiveBgColor());
    }
    // A clNone colour, the caller's or the active page's, leaves the tabs background showing.
    if (canvas.Brush()->Color() == clNone)
        return;
    canvas.Brush()->SetStyle(bsSolid);
    canvas.FillRect(rect);
}

void TKVGxUserDefinedPageControlStylePainter::PaintTabsSeparator(const TRect& rect)
{
    TCanvas& canvas = Canvas();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(PageControl().TabsSeparatorColor());
    canvas.FillRect(rect);
}
