/*
 * Turns the panel's decoration collections into drawing on the client rectangle. Each painter
 * walks its items by index, so a later item covers an earlier one, skips the hidden ones, and
 * works out a position from the item's anchor, its offset and the border widths. The rectangle r
 * is expected to start at 0, 0, because some of the positions leave its left and top out. Pen,
 * brush and font stay on the canvas as the last item set them.
 */
#include "controls/pack/drawing/border_drawing.h"
#include "controls/pack/panels/panel_decorations.h"
#include "controls/pack/panels/panel_painting.h"
#include "support/math_routines.h"
#include "support/text_routines.h"

// Centred items shift by the whole difference of the opposite border widths, not half of it.

namespace {

// The bar's top edge. With r 100 high, borders of 1, PosY 20 and height 20, hbpFromTop gives 0 + 1
// + 20 = 21, hbpFromBottom gives 100 - 1 - 20 - 20 = 59 and hbpCenter gives 50 + 1 - 10 - 1 = 40.
int BarTop(const TKvpPanelHorizontalBar& bar, const TRect& r, const TBorderWidths& w)
{
    // The percentage is taken of the height between the borders, not of the whole panel.
    const int percent = PercentOfValue(r.Height() - w.Top - w.Bottom, bar.PosY());
    switch (bar.BarPosition()) {
    case hbpCenter:
        return (r.Bottom - r.Top) / 2 + w.Top - bar.Height() / 2 - w.Bottom;
    case hbpFromBottom:
        return r.Bottom - w.Bottom - bar.PosY() - bar.Height();
    case hbpPercentFromTop:
        return r.Top + w.Top + percent;
    case hbpPercentFromBottom:
        return r.Bottom - w.Bottom - percent - bar.Height();
    default:
        return r.Top + w.Top + bar.PosY();
    }
}

// A pen that would leave no line: cleared style or a width below 1.
bool Drawable(const TPen& pen)
{
    return pen.Style() != psClear && pen.Width() >= 1;
}

} // namespace

void DrawHorizontalBars(TCanvas& canvas, const TRect& r, const TBorderWidths& w,
                        const TKvpPanelHorizontalBars& bars)
{
    for (int i = 0; i < bars.Count(); ++i) {
        const TKvpPanelHorizontalBar& bar = *bars.Items(i);
        if (!bar.Visible() || bar.Height() <= 0)
            continue;
        const int top = BarTop(bar, r, w);
        TRect b{r.Left + w.Left + bar.LeftMargin(), top, r.Right - w.Right - bar.RightMargin(),
                top + bar.Height()};
        // Set again for every bar, because the frame of the bar before may have left the brush
        // clear.
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(bar.BackgroundColor());
        canvas.FillRect(b);
        if (bar.DrawGradient())
            bar.Gradient()->Draw(canvas, b);
        if (bar.Border()->Width() > 0) {
            // A clear brush keeps the frame from painting over the filled inside.
            canvas.Brush()->SetStyle(bsClear);
            canvas.SetPen(bar.Border());
            DrawRectFrame(canvas, b, bar.Border()->Color(), bar.Border()->Width());
        }
    }
}

void DrawVerticalLines(TCanvas& canvas, const TRect& r, const TBorderWidths& w,
                       const TKvpPanelVerticalLines& lines)
{
    for (int i = 0; i < lines.Count(); ++i) {
        const TKvpPanelVerticalLine& line = *lines.Items(i);
        if (!line.Visible() || !Drawable(*line.Pen()))
            continue;
        canvas.SetPen(line.Pen());
        // The centre ignores PosX. In a width of 200 with borders of 1 on the left and 3 on the
        // right, a PosX of 10 gives 11 from the left, 187 from the right, and the centre is 100 +
        // 1 - 3 = 98.
        const int x = line.LinePosition() == vlpFromRight ? r.Right - line.PosX() - w.Right
                      : line.LinePosition() == vlpCenter  ? r.Width() / 2 + w.Left - w.Right
                                                          : line.PosX() + w.Left;
        canvas.MoveTo(x, r.Top + w.Top + line.TopMargin());
        canvas.LineTo(x, r.Bottom - w.Bottom - line.BottomMargin());
    }
}

void DrawHorizontalLines(TCanvas& canvas, const TRect& r, const TBorderWidths& w,
                         const TKvpPanelHorizontalLines& lines)
{
    for (int i = 0; i < lines.Count(); ++i) {
        const TKvpPanelHorizontalLine& line = *lines.Items(i);
        if (!line.Visible() || !Drawable(*line.Pen()))
            continue;
        canvas.SetPen(line.Pen());
        const int y = line.LinePosition() == hlpFromBottom ? r.Bottom - line.PosY() - w.Bottom
                      : line.LinePosition() == hlpCenter   ? r.Height() / 2 + w.Top - w.Bottom
                                                           : line.PosY() + w.Top;
        canvas.MoveTo(r.Left + w.Left + line.LeftMargin(), y);
        canvas.LineTo(r.Right - w.Right - line.RightMargin(), y);
    }
}

void DrawCaptions(TCanvas& canvas, const TRect& r, const TBorderWidths& w, const TKvpPanelCaptions& captions)
{
    // Text goes out without a filled box behind it, so the background and the bars show between
    // the letters.
    canvas.Brush()->SetStyle(bsClear);
    for (int i = 0; i < captions.Count(); ++i) {
        const TKvpPanelCaption& caption = *captions.Items(i);
        if (!caption.Visible() || Trim(caption.Text()).empty())
            continue;
        canvas.SetFont(caption.Font());
        // Measured after the caption's font is set, since the size depends on it.
        const int width = canvas.TextWidth(caption.Text()), height = canvas.TextHeight(caption.Text());
        // With r 200 wide, borders of 1, PosX 10, no margin and text 50 wide, x is 11 from the
        // left, 200 - 10 - 1 - 50 = 139 from the right and 100 - 25 = 75 in the centre, where PosX
        // and MarginX play no part.
        int x = r.Left + caption.PosX() + w.Left + caption.MarginX();
        if (caption.HorizontalPosition() == thpFromRight)
            x = r.Right - caption.PosX() - w.Right - caption.MarginX() - width;
        else if (caption.HorizontalPosition() == thpCenter)
            x = (r.Right - r.Left) / 2 - width / 2 + w.Left - w.Right;
        int y = r.Top + caption.PosY() + w.Top + caption.MarginY();
        if (caption.VerticalPosition() == tvpFromBottom)
            y = r.Bottom - caption.PosY() - w.Bottom - caption.MarginY() - height;
        else if (caption.VerticalPosition() == tvpCenter)
            y = (r.Bottom - r.Top) / 2 - height / 2 + w.Top - w.Bottom;
        canvas.TextOut(x, y, caption.Text());
    }
}
