// The HTML-like label's picture: its words, rules, bullets, colour strips and pictures drawn into one
// picture of the text area, which is then copied onto the label in one go, and the border around it.

#include "controls/pack/labels/html_text_label.h"
#include "platform/gui/graphics/gdi.h"
#include "support/number_conversion.h"

#include <algorithm>

// Made for a single Paint call. PaintWords fixes the width and the vertical offset, sends each
// word through PaintWord into an off-screen picture, copies that to the control and ends with the
// border. It reads the label's fields directly and stores the vertical offset back in FBitmapTop.
class THTMLPainter
{
public:
    explicit THTMLPainter(TVhHTMLText2& label) : Lb(label) {}
    void PaintWords(TCanvas& control);

private:
    void PaintWord(TCanvas& canvas, const TVHWord& word);
    void PaintImage(TCanvas& canvas, const TVHWord& word);
    void PaintRule(TCanvas& canvas, const TVHWord& word);
    void PaintBullet(TCanvas& canvas, const TVHWord& word);
    void PaintText(TCanvas& canvas, const TVHWord& word);
    int TopOffset() const;
    void PaintBorder(TCanvas& control);

    TVhHTMLText2& Lb;
    // Set at the start of PaintWords, before any word is drawn.
    int width_ = 0; // of the text area
};

namespace {

// Leaves the brush solid in this colour, so callers that need another brush must set it
// afterwards.
void FillWith(TCanvas& canvas, const TRect& rect, TColor color)
{
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.FillRect(rect);
}

} // namespace

void TVhHTMLText2::Paint()
{
    TGraphicControl::Paint();
    // Comes first because the painter uses the word list and text height as it finds them.
    EnsureWords();
    THTMLPainter(*this).PaintWords(*Canvas());
}

void THTMLPainter::PaintWords(TCanvas& control)
{
    width_ = Lb.FBitmapWidth;
    control.Brush()->SetStyle(bsSolid);
    control.Brush()->SetColor(Lb.Color());
    control.Pen()->SetStyle(psSolid);
    control.Pen()->SetWidth(1);
    control.Pen()->SetColor(Lb.Color());
    // Pen and brush have the same colour, so the background is filled without a visible outline.
    control.Rectangle(Lb.ClientRect());
    Lb.FBitmapTop = TopOffset();
    const int left = Lb.FInternalMargins->Enabled() ? Lb.FInternalMargins->Left() : 0;
    // The picture covers the part of the text area the canvas shows, however large the label is.
    const TRect area = Bounds(left, Lb.FBitmapTop, width_, Lb.Height());
    const TRect clip = control.ClipRect();
    // The overlap of text area and clip: an area from 8 to 208 with a clip from 100 to 400 gives
    // 100 to 208, a picture 108 wide.
    const TRect shown{std::max(area.Left, clip.Left), std::max(area.Top, clip.Top),
                      std::min(area.Right, clip.Right), std::min(area.Bottom, clip.Bottom)};
    // Without an overlap the width or height is zero or negative, and no picture is made.
    if (shown.Width() > 0 && shown.Height() > 0) {
        TBitmap picture(shown.Width(), shown.Height(), pf24bit);
        TCanvas& canvas = *picture.Canvas();
        // Lets words keep their text area coordinates. In the same example the origin moves by 8 -
        // 100 = -92, so x 92 falls on the picture's first column.
        MoveWindowOrg(canvas, area.Left - shown.Left, area.Top - shown.Top);
        FillWith(canvas, {0, 0, width_, Lb.Height()}, Lb.Color());
        // Painted in list order, so strips and body colours lie under the words that come after
        // them.
        for (const TVHWord& word : Lb.LWords)
            PaintWord(canvas, word);
        control.Draw(shown.Left, shown.Top, &picture);
    }
    // Drawn last and straight onto the control, so the copied picture cannot cover it.
    PaintBorder(control);
}

int THTMLPainter::TopOffset() const
{
    const int height = Lb.Height(), text = Lb.FTextHeight;
    // Text as tall as the label or taller starts at the top, so its beginning stays in view.
    if (Lb.FAutoHeight || text >= height)
        return 0;
    switch (Lb.FVerticalAlignment) {
    case vaTop:
        return 0;
    case vaCenter:
        // For a label of 100 and text of 40 this gives 50 - 20 = 30; aligned to the bottom it
        // would be 60.
        return height / 2 - text / 2;
    case vaBottom:
        return height - text;
    }
    return 0;
}

void THTMLPainter::PaintWord(TCanvas& canvas, const TVHWord& word)
{
    // Font and brush are set again for each word, because link styles and fills of the word before
    // have changed them on the canvas.
    canvas.SetFont(word.Font.get());
    canvas.Brush()->SetStyle(word.BColor == clNone ? bsClear : bsSolid);
    if (word.BColor != clNone)
        canvas.Brush()->SetColor(word.BColor);
    const TRect& r = word.Rect;
    switch (word.TagID) {
    case wtColorStrip:
        if (word.ExtraColor != clNone)
            FillWith(canvas, {r.Left, r.Top, r.Left + width_, r.Bottom}, word.ExtraColor);
        break;
    case wtLine:
        if (word.ExtraColor != clNone) {
            canvas.Pen()->SetStyle(psSolid);
            canvas.Pen()->SetWidth(1);
            canvas.Pen()->SetColor(word.ExtraColor);
            canvas.MoveTo(r.Left, r.Top);
            canvas.LineTo(r.Left + width_, r.Top);
        }
        break;
    case wtBodyColor:
        // Runs from the word's line down by a whole label height, so it reaches the bottom from
        // any line; a later body colour covers it from its own line on.
        if (word.ExtraColor != clNone)
            FillWith(canvas, {0, r.Top, width_, r.Top + Lb.Height()}, word.ExtraColor);
        break;
    case wtImage:
        PaintImage(canvas, word);
        break;
    case wtRule:
        PaintRule(canvas, word);
        break;
    case wtBullet:
    case wtBullet2:
        PaintBullet(canvas, word);
        break;
    default:
        PaintText(canvas, word);
    }
}

void THTMLPainter::PaintImage(TCanvas& canvas, const TVHWord& word)
{
    // A number names a picture of the collection; anything else a PNG file ("\" stands for "/").
    std::string reference = word.Text;
    std::replace(reference.begin(), reference.end(), '\\', '/');
    // Owns only a picture loaded from a file and must live until the Draw below; a picture from
    // the collection is merely pointed to.
    std::unique_ptr<TPngImage> fromFile;
    TPngImage* image = nullptr;
    if (int32_t index = 0; TryStringToInt(reference, index)) {
        image = Lb.GetPngImage(index);
    } else if (!reference.empty()) {
        fromFile = TVhHTMLText2::GetPngImageFromFile(reference);
        image = fromFile.get();
    }
    if (!image || image->Empty())
        return;
    // The builder gives a picture no width, so its real width is taken off here. For one alone in
    // its group at X 0 with a bound of 300, a width of 40 gives 260 when right-aligned and 130
    // when centred.
    int x = word.Rect.Left;
    if (word.Align == taRightJustify)
        x = word.Rect.Right - image->Width();
    else if (word.Align == taCenter)
        x = word.Rect.Left - image->Width() / 2;
    canvas.Draw(x, word.Rect.Top, image);
}

void THTMLPainter::PaintRule(TCanvas& canvas, const TVHWord& word)
{
    const TRect& r = word.Rect;
    const TVHTagHRParams& rule = *Lb.FTagHRParams;
    canvas.Pen()->SetColor(word.Font->Color());
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetStyle(rule.Style());
    // Centres the lines in the word's height: top 0, height 16 and three lines give 0 + 8 - 1 = 7,
    // so rows 7 to 9.
    const int first = r.Top + r.Height() / 2 - rule.LineHeight() / 2;
    // Capped at the label's height, so a huge LineHeight does not cause needless drawing.
    for (int i = 0; i < std::min(rule.LineHeight(), Lb.Height()); ++i) {
        canvas.MoveTo(r.Left, first + i);
        canvas.LineTo(r.Right, first + i);
    }
    canvas.Pen()->SetStyle(psSolid);
}

void THTMLPainter::PaintBullet(TCanvas& canvas, const TVHWord& word)
{
    const TVHTagLIParams& list =
        word.TagID == wtBullet ? static_cast<const TVHTagLIParams&>(*Lb.FTagLIParams) : *Lb.FTagLI2Params;
    // Text given with the list item takes precedence over the bullet of its level.
    const std::string bullet = !word.Text.empty() ? word.Text : list.Bullet();
    // Ends the bullet one gap before the item: left edge 20, spacing 5 and a bullet 6 wide start
    // it at 9.
    canvas.TextOut(word.Rect.Left - list.Spacing() - canvas.TextWidth(bullet), word.Rect.Top, bullet);
}

void THTMLPainter::PaintText(TCanvas& canvas, const TVHWord& word)
{
    if (word.Link) {
        // A colour of clNone keeps the word's own, and the underline is added to the styles it
        // already has. Hovering changes no size, so the layout stays valid.
        const TVHStyleLinkProp& style = word.Hover ? *Lb.FStyleLinkHover : *Lb.FStyleLinkNormal;
        if (style.FontColor() != clNone)
            canvas.Font()->SetColor(style.FontColor());
        if (style.BackColor() != clNone) {
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(style.BackColor());
        }
        if (style.Underline())
            canvas.Font()->SetStyle(canvas.Font()->Style() + TFontStyles{fsUnderline});
    }
    TRect rect = word.Rect;
    // DT_BOTTOM, which needs DT_SINGLELINE, is what turns the builder's shifted bottom edge into a
    // raised or lowered script. DT_NOPREFIX shows ampersands as written, and DT_NOCLIP lets glyphs
    // reach outside the rectangle.
    DrawText(canvas, word.Text, rect, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | DT_NOCLIP);
}

void THTMLPainter::PaintBorder(TCanvas& control)
{
    const TVHBorder& border = *Lb.FBorder;
    if (!border.Visible())
        return;
    control.SetPen(border.Pen());
    // Thickness comes from the number of rings below, so each ring is drawn one pixel wide.
    control.Pen()->SetWidth(1);
    control.Brush()->SetStyle(bsClear);
    TRect r = Lb.ClientRect();
    // The client rectangle's right and bottom lie just outside it, while Polyline draws on the
    // points given: a width of 100 needs x 99.
    --r.Right;
    --r.Bottom;
    // A pen width of 3 draws three nested rings. In a small label the loop stops as soon as the
    // shrinking rectangle turns inside out.
    for (int ring = 0; ring < border.Pen()->Width() && r.Width() >= 0 && r.Height() >= 0; ++ring) {
        control.Polyline(
            {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}, {r.Left, r.Top}});
        InflateRect(r, -1, -1);
    }
    control.Brush()->SetStyle(bsSolid);
}
