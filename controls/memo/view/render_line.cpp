/*
 * Renders text one line at a time through a shared scratch record, FRender, which SetUpLineRender
 * resets and fills before the other steps read it. The tokeniser's runs come back through
 * TMemoRuns into EmitToken: modes 1, 4 and 5 write them out at once, while the painting modes
 * queue them until PaintQueuedRuns is called. RunLook derives colours and font style from a run's
 * flags and, when painting, from the line held in FRender. Tokeniser state travels in the caller's
 * TStyle, so lines must be rendered in order or given their proper start state.
 */
#include "controls/memo/control/vez_custom_memo.h"

#include "platform/gui/graphics/canvas.h"

#include <algorithm>

// One routine makes every visible form of a line: RenderLine sets up the line, the tokeniser cuts it into
// runs of one style, and each run goes to the output of the mode: pixels, HTML, RTF or list items.

namespace {

// Hands the tokeniser's runs to the memo's output of the mode.
class TMemoRuns : public TRunSink
{
public:
    explicit TMemoRuns(std::function<void(const TLineText&, const TStyle&)> emit,
                       std::function<void(const TLineText&)> drawKeyword)
        : emit_(std::move(emit)), drawKeyword_(std::move(drawKeyword))
    {}
    void EmitRun(const TLineText& text, const TStyle& style) override { emit_(text, style); }
    void DrawKeyword(const TLineText& word) override { drawKeyword_(word); }

private:
    std::function<void(const TLineText&, const TStyle&)> emit_;
    std::function<void(const TLineText&)> drawKeyword_;
};

} // namespace

// Mode 0 paints a row of the view and mode 3 a caller's rectangle, both through the line bitmap;
// mode 2 draws straight onto the canvas; 1, 4 and 5 yield HTML, RTF and list items. The rectangle
// matters in modes 2 and 3, visibleRow only while folding is enabled.
void TVezCustomMemo::RenderLine(TCanvas* canvas, int lineIndex, TStyle& style, int mode, TRect rect,
                                int visibleRow)
{
    const TTokenizerSettings& settings = TokenizerSettings();
    SetUpLineRender(canvas, lineIndex, mode, rect, visibleRow);
    TLineRender& r = FRender;
    if (lineIndex >= RenderLineCount()) {
        if (mode == 0 || mode == 3 || mode == 2) {
            TCanvas& target = *r.Target;
            target.Brush()->SetStyle(bsSolid);
            target.Brush()->SetColor(FBkColor);
            target.FillRect(mode == 2 ? rect : r.Row);
        }
        return;
    }
    const TLineText text = RenderedText(lineIndex);
    if ((mode == 2 || mode == 3) && FPrintOptions->PrintLineNumbers)
        DrawPrintLineNumber();
    TMemoRuns runs([this](const TLineText& run, const TStyle& runStyle) { EmitToken(run, runStyle); },
                   [this](const TLineText& word) {
                       // Queued runs stand before this word, and painting them moves the column
                       // on, so they must go out before the styler draws at the current position.
                       PaintQueuedRuns();
                       if (FRender.Canvas && ActiveStyler())
                           ActiveStyler()->DrawKeyword(*FRender.Canvas, EncodeLine(word), FRender.Token);
                   });
    FHtmlLine.clear();
    // A true result means the caption stood in for the tokeniser, which then does not see the
    // line's text. PaintRows reloads the start state after such a gap in the line numbers.
    if (!RenderCollapsedCaption(style))
        TLineTokenizer(settings, runs).Line(text, style);
    if (Painting()) {
        PaintQueuedRuns();
        PaintLineTail();
    }
    // The markup joins the last entry of FHtml instead of opening a new one, so that entry has to
    // exist beforehand; with FHtml empty nothing is stored.
    if (mode == 1 && FHtml->Count() > 0)
        FHtml->Put(FHtml->Count() - 1, FHtml->Get(FHtml->Count() - 1) + FHtmlLine);
}

int TVezCustomMemo::RenderLineCount() const
{
    return FRenderSource ? static_cast<int>(FRenderSource->size()) : ActiveLines()->Count();
}

void TVezCustomMemo::RenderLines(const std::vector<TLineText>& lines, int fromLine, int toLine, int mode,
                                 const std::function<void()>& lineStart, const std::function<void()>& lineEnd)
{
    Htmlfont.clear();
    TRenderSource source(*this, lines);
    TStyle style;
    const int count = static_cast<int>(lines.size());
    // A fromLine of -1 takes the whole vector and ignores toLine. Otherwise the ends may come in
    // either order and are clamped: 7 and 3 over five lines give first 3 and last 4. An empty
    // vector gives last -1, so the loop does not run.
    const int first = fromLine == -1 ? 0 : std::max(std::min(fromLine, toLine), 0);
    const int last = fromLine == -1 ? count - 1 : std::min(std::max(fromLine, toLine), count - 1);
    for (int line = first; line <= last; ++line) {
        lineStart();
        RenderLine(Canvas(), line, style, mode, TRect(), -1);
        lineEnd();
    }
}

void TVezCustomMemo::SetUpLineRender(TCanvas* canvas, int lineIndex, int mode, const TRect& rect,
                                     int visibleRow)
{
    TLineRender& r = FRender;
    r = TLineRender();
    r.LineIndex = lineIndex;
    r.Mode = mode;
    r.Target = canvas;
    r.Canvas = mode == 0 || mode == 3 ? FLineBitmap->Canvas() : canvas;
    // Selection ends refer to the memo's own lines, so they are not taken while a separate render
    // source supplies the text.
    if (!FRenderSource)
        OrderedSelection(r.SelX1, r.SelY1, r.SelX2, r.SelY2);
    if (FBandColor != clNone && lineIndex % 2 == 1)
        r.LineBk = FBandColor;
    DoLineBkColor(lineIndex, r.LineBk);
    if (!Painting())
        return;
    r.TextArea = GetTextAreaRect();
    const int row = FCodeFolding->Enabled() && visibleRow >= 0 ? visibleRow : lineIndex;
    const TRect cell = CellRect(0, row - FTopLine);
    r.Row = Rect(r.TextArea.Left, cell.Top, r.TextArea.Right, cell.Bottom);
    r.Place = mode == 0 ? r.Row : rect;
    r.CharWidth = mode == 0 ? CellSize().W : r.Canvas->TextWidth("w");
    if (mode == 3 && (FLineBitmap->Width() < rect.Width() || FLineBitmap->Height() < rect.Height()))
        FLineBitmap->SetSize(std::max(FLineBitmap->Width(), rect.Width()),
                             std::max(FLineBitmap->Height(), rect.Height()));
    if (mode == 0 || mode == 3) {
        TCanvas& bitmap = *r.Canvas;
        bitmap.Brush()->SetStyle(bsSolid);
        bitmap.Brush()->SetColor(FBkColor);
        bitmap.Pen()->SetColor(FBkColor);
        bitmap.FillRect(Rect(0, 0, std::max(r.TextArea.Right, r.Place.Width()), r.Place.Height()));
    }
    // Runs are drawn into the line bitmap from its left edge, or onto the caller's canvas in the rectangle.
    r.Token = mode == 2 ? rect : Rect(0, 0, r.Place.Width(), r.Place.Height());
    // Horizontal scrolling is a negative start: with FLeftCol 5 and cells 8 pixels wide, runs
    // begin at -40 and the first five columns fall outside the bitmap.
    if (mode == 0)
        r.Token.Left -= FLeftCol * CellSize().W;
}

// The line as it is drawn: an empty line inside the selection as one space, so that the selection shows on
// it; a line inside a block selection padded to the block's right edge.
TLineText TVezCustomMemo::RenderedText(int lineIndex) const
{
    if (FRenderSource)
        return (*FRenderSource)[static_cast<size_t>(lineIndex)];
    const TLineRender& r = FRender;
    TLineText text = LineAt(lineIndex);
    const bool selected = r.SelX1 != r.SelX2 || r.SelY1 != r.SelY2;
    const auto blank = [](char32_t ch) { return ch <= U' '; };
    if (selected && r.SelY1 <= lineIndex && lineIndex <= r.SelY2 &&
        std::all_of(text.begin(), text.end(), blank))
        text = U" ";
    const TRect& block = FBlockSelection;
    // The block's right column is included: with Right 10 and a text of 4 characters, 7 spaces are
    // added, making 11 characters, columns 0 to 10.
    if (FSelectionMode == smBlock && block.Top <= lineIndex && lineIndex <= block.Bottom)
        text += Spaces(block.Right - static_cast<int>(text.size()) + 1);
    return text;
}

void TVezCustomMemo::DrawPrintLineNumber()
{
    TLineRender& r = FRender;
    const int number = r.LineIndex + FGutter->LineNumberStart();
    const std::string widest = std::to_string(ActiveLines()->Count()) + FGutter->NumberSuffix();
    std::string text = std::to_string(number);
    // Zeros fill up to the digits of the line count, the suffix left out: with 120 lines, number 7
    // becomes 007 before the suffix is added.
    if (FGutter->ShowLeadingZeros() && text.size() < widest.size() - FGutter->NumberSuffix().size())
        text.insert(0, widest.size() - FGutter->NumberSuffix().size() - text.size(), '0');
    text += FGutter->NumberSuffix();
    TCanvas& canvas = *r.Canvas;
    const int w = canvas.TextWidth("w");
    canvas.Font()->SetStyle({});
    canvas.Font()->SetColor(clBlack);
    canvas.Brush()->SetStyle(bsClear);
    // Shifts the number right so that its end lines up with the widest one. Together with the step
    // after TextOut, the shift adds up to the widest label's width, so the text starts at the same
    // place on each line.
    r.Token.Left += (LineLength(widest) - LineLength(text)) * w;
    canvas.TextOut(r.Token.Left, r.Token.Top, text);
    r.Token.Left += LineLength(text) * w;
}

// --- the look of a run
// ----------------------------------------------------------------------------------------

void TVezCustomMemo::ApplyElementStyle(TRunLook& look, int index, bool keepNone) const
{
    const TVezCustomMemoStyler* styler = ActiveStyler();
    if (!styler || index < 0 || index >= styler->AllStyles()->Count()) {
        look = {FFont->Color(), FFont->Style(), FBkColor};
        return;
    }
    const TElementStyle& element = *styler->AllStyles()->GetItem(index);
    look.Text = element.Font()->Color();
    look.Style = element.Font()->Style();
    // With keepNone the caller receives clNone itself and can tell an element without a background
    // from one that has the memo's colour; otherwise FBkColor is filled in.
    look.Back = element.BGColor() != clNone || keepNone ? element.BGColor() : FBkColor;
}

bool TVezCustomMemo::IsBreakpointLine(int line) const
{
    const TLineProp* prop = ActiveLines()->GetLineProp(line);
    return prop && prop->BreakPoint;
}

bool TVezCustomMemo::IsActiveLineShown(int line) const
{
    return line == FActiveLine && FActiveLineSettings->ShowActiveLine();
}

// Highlight, comment and bracket exclude one another in that order; number, delimiter, keyword and
// URL are applied in turn, so a later one overwrites an earlier. Only painting goes on to the
// line's colours, which replace the run's background: an exported run keeps the look of its token
// alone.
TVezCustomMemo::TRunLook TVezCustomMemo::RunLook(const TStyle& style, bool painting, bool keepNone) const
{
    TRunLook look{FFont->Color(), FFont->Style(), FBkColor};
    const TVezCustomMemoStyler* styler = FUseStyler ? ActiveStyler() : nullptr;
    const auto applyCharStyle = [&look](const TCharStyle& charStyle) {
        look.Text = charStyle.TextColor();
        look.Style = charStyle.Style();
        if (charStyle.BkColor() != clNone)
            look.Back = charStyle.BkColor();
    };
    if (painting && style.isHighlight && styler) {
        const TCharStyle& highlight = *styler->HighlightStyle();
        look = {highlight.TextColor(), highlight.Style(), highlight.BkColor()};
    } else if (style.isComment > 0 && !style.isURL) {
        if (style.index != -1)
            ApplyElementStyle(look, style.index, keepNone);
        else if (styler)
            applyCharStyle(*styler->CommentStyle());
    } else if (style.isBracket && !style.isURL) {
        ApplyElementStyle(look, style.index, keepNone);
    } else {
        if (style.isnumber && styler)
            applyCharStyle(*styler->NumberStyle());
        if (style.isdelimiter)
            ApplyElementStyle(look, style.index, keepNone);
        if (style.iskeyWord)
            ApplyElementStyle(look, style.index, keepNone);
        if (style.isURL)
            applyCharStyle(*FUrlStyle);
    }
    if (!painting)
        return look;
    const int line = FRender.LineIndex;
    if (FRender.LineBk != clNone)
        look.Back = FRender.LineBk;
    if (FRender.Mode == 0 && IsActiveLineShown(line)) {
        if (FActiveLineSettings->ActiveLineTextColor() != clNone)
            look.Text = FActiveLineSettings->ActiveLineTextColor();
        if (FActiveLineSettings->ActiveLineColor() != clNone)
            look.Back = FActiveLineSettings->ActiveLineColor();
    }
    // Tested after the active line, so a line that is both shows the breakpoint colours; the font
    // style of the run stays.
    if (FRender.Mode == 0 && IsBreakpointLine(line)) {
        look.Text = FBreakpointTextColor;
        look.Back = FBreakpointColor;
    }
    if (FCollapsedCaption)
        look.Text = FCodeFolding->LineColor();
    return look;
}

void TVezCustomMemo::EmitToken(const TLineText& text, const TStyle& style)
{
    if (text.empty())
        return;
    switch (FRender.Mode) {
    case 1:
        EmitHTMLToken(text, style);
        break;
    case 4:
        EmitRTFToken(text, style);
        break;
    case 5:
        EmitPartItem(text, style);
        break;
    default:
        QueueRun(text, style);
        return; // the column moves on as the queued runs are painted
    }
    // Moved on only after the run is written, so the emitters above find in Column the run's first
    // character position, counted in characters.
    FRender.Column += static_cast<int>(text.size());
}
