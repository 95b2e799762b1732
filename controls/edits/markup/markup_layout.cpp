/*
 * Breaks markup into lines and draws or hit-tests them one at a time on a canvas. Run prepares the
 * text and hands the unread rest to LayOutLine, which scans each line twice: once to measure it,
 * then to draw it or locate the mouse at the aligned place. Font, alignment and floats carry over
 * from line to line in state_, while result_ gathers the height and the link that was hit. The
 * canvas gets its brush colour and base font back at the end.
 */
#include "controls/edits/markup/markup_layout.h"

#include "controls/edits/markup/markup_chars.h"
#include "platform/gui/graphics/gdi.h"
#include "support/math_routines.h"

#include <algorithm>

TMarkupRenderResult RenderMarkup(TCanvas& canvas, const TMarkupRenderInput& input)
{
    return TMarkupLayout(canvas, input).Run();
}

TMarkupLayout::TMarkupLayout(TCanvas& canvas, const TMarkupRenderInput& input)
    : canvas_(canvas), input_(input)
{}

void TMarkupLayout::SetUpCanvas()
{
    initialBackground_ = canvas_.Brush()->Color();
    canvas_.Brush()->SetStyle(bsClear);
    SetBkMode(canvas_, TRANSPARENT);
    const TFont& font = *canvas_.Font();
    state_.Font = {font.Name(), font.Height(), font.Style()};
    state_.BaseFont = state_.Font;
    ink_.Text = ink_.Base = font.Color();
}

void TMarkupLayout::ApplyFont(const TMarkupFont& font)
{
    TFont& canvasFont = *canvas_.Font();
    canvasFont.SetName(font.Name);
    canvasFont.SetHeight(font.Height);
    canvasFont.SetStyle(font.Style);
    canvasFont.SetColor(ink_.Text);
    canvasFont.SetOrientation(0);
}

unsigned TMarkupLayout::TextFlags(bool externalLeading) const
{
    // GDI honours bottom alignment only together with the single-line flag; it lets runs of
    // different heights share one lower edge.
    unsigned flags = DT_SINGLELINE | DT_BOTTOM | DT_EXPANDTABS;
    if (externalLeading)
        flags |= DT_EXTERNALLEADING;
    if (input_.BiDiMode != bdLeftToRight)
        flags |= DT_RIGHT | DT_RTLREADING;
    if (!prepared_.PrefixHandling)
        flags |= DT_NOPREFIX;
    if (prepared_.EndEllipsis)
        flags |= DT_END_ELLIPSIS;
    return flags;
}

TRect TMarkupLayout::AlignedRect(const TRect& line, const TLineScan& measured, int height) const
{
    TRect rect = line;
    // The maximum keeps a line wider than its space from starting left of it. Centring 80 pixels
    // in 200 moves the start by 60; the indent is added whatever the alignment.
    if (state_.Align == TParagraphAlign::Right)
        rect.Left = std::max(rect.Left, rect.Right - measured.W);
    else if (state_.Align == TParagraphAlign::Center && (rect.Width() - measured.W) / 2 >= 1)
        rect.Left += (rect.Width() - measured.W) / 2;
    rect.Left += state_.Indent;
    rect.Bottom = rect.Top + height + measured.SubRoom + measured.SupRoom;
    return rect;
}

size_t TMarkupLayout::LayOutLine(std::u32string_view rest, int baseHeight, TLineCursor& cursor)
{
    TRect& line = cursor.Line;
    const TMarkupState start = state_;
    TLineScan measured;
    measured.Mode = TScanMode::Measure;
    measured.Line = line;
    measured.HOffset = cursor.HOffset;
    measured.BaseHeight = baseHeight;
    ScanLine(rest, state_, measured);
    const double factor = state_.LineHeightFactor;
    // Halves go to the even number: factor 1.5 on a height of 15 without extra spacing is 22.5 and
    // gives 22.
    const int height = static_cast<int>(RoundHalfEven(factor * (measured.H + input_.LineSpacing)));
    const TRect drawing = AlignedRect(line, measured, height);

    TLineScan second = measured;
    second.Mode = input_.HitTestOnly ? TScanMode::Locate : TScanMode::Draw;
    second.Line = drawing;
    // The measuring scan has already moved state_ on to the next line, so the second scan works on
    // a copy of the starting state and sees only the text the first one consumed.
    TMarkupState drawState = start;
    ScanLine(rest.substr(0, measured.Consumed), drawState, second);

    const TRect& area = input_.Area;
    line.Left = area.Left + state_.FloatLeft;
    line.Right = area.Right - state_.FloatRight;
    if (drawing.Top > state_.FloatHeight) {
        state_.FloatLeft = state_.FloatRight = 0;
        line.Left = area.Left;
        line.Right = area.Right;
    }
    const int textBottom = drawing.Bottom - second.ImageOffset;
    if ((second.TextHot && input_.Mouse.Y > textBottom - measured.BaseHeight &&
         input_.Mouse.Y < textBottom) ||
        second.ImageHot)
        result_.OverLink = true;

    cursor.HOffset = state_.NextHOffset;
    const int advance = height + measured.SubRoom + measured.SupRoom;
    // After a floated paragraph the cursor returns to the saved position, and its height is not
    // added to the total, so the following text runs beside it.
    if (measured.FloatBegan && state_.ParagraphFloat) {
        line.Left = state_.ParagraphFloat->X;
        line.Top = state_.ParagraphFloat->Y;
        state_.ParagraphFloat.reset();
    } else {
        line.Top += advance;
        result_.Height += advance;
    }
    cursor.Stop = line.Top + baseHeight > area.Bottom;
    return measured.Consumed;
}

TMarkupRenderResult TMarkupLayout::Run()
{
    SetUpCanvas();
    prepared_ = PrepareMarkup(input_.Text, !input_.WordWrap);
    std::u32string_view rest = prepared_.Text;
    TLineCursor cursor{input_.Area};
    int baseHeight = 0;
    for (; !cursor.Stop; ++lineIndex_) {
        state_.Subscript = state_.Superscript = false;
        ApplyFont(state_.Font);
        baseHeight = canvas_.TextHeight("gh");
        rest = TrimBlanks(rest);
        if (rest.empty())
            break;
        rest.remove_prefix(LayOutLine(rest, baseHeight, cursor));
    }
    // Markup without any line still reports the height of one line, measured before the loop found
    // nothing left.
    if (result_.Height == 0)
        result_.Height = baseHeight;
    canvas_.Brush()->SetColor(initialBackground_);
    ink_.Text = ink_.Base;
    ApplyFont(state_.BaseFont);
    if (!result_.OverLink) {
        result_.Anchor.clear();
        result_.Title.clear();
        result_.HoverLink = -1;
        result_.LinkRect = {-1, -1, -1, -1};
    }
    return result_;
}
