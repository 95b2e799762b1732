/*
 * Turns the label's marked-up text into positioned words in two passes. The first walks the
 * scanned tokens in order, moving a pen (X, Y) and changing the measuring canvas's font, which is
 * copied into each new word. The second shifts centred and right-aligned words. The passes meet in
 * the alignment groups: a word stores how many bounds exist so far, and the bound of its group is
 * pushed later, by the tab, list item, rule or line end that closes it. The pen and the open-range
 * flags start from their member initialisers and are not reset, so a builder serves one Build.
 */
#include "controls/pack/labels/html_builder.h"

#include "controls/pack/labels/html_text_label.h"

#include <algorithm>

namespace {

// No screen reaches further: positions and sizes from the text stay inside these.
constexpr int MaxPosition = 1000000;
constexpr int MaxFontSize = 500;

// Keeps a coordinate within a million either way, so adding a word's width or a line's height
// stays far from int overflow. A tab to 5000000 lands at 1000000.
int Position(int value)
{
    return std::clamp(value, -MaxPosition, MaxPosition);
}

// The subscript's offset and size reduction for a font of s points.
int SubOffset(int s)
{
    if (s >= 1 && s <= 8)
        return -2;
    switch (s) {
    case 9:
        return -1;
    case 11:
    case 12:
    case 15:
    case 16:
    case 17:
        return 1;
    case 13:
    case 14:
    case 20:
        return -1;
    case 21:
    case 22:
        return -3;
    // Sizes not named above, such as 10, 18 or anything over 22, get no offset.
    default:
        return 0;
    }
}

// Points taken off a subscript: a 12 point font loses 3 and becomes 9. A size below 1 also ends at
// 9, and SetFontSize then lifts the result to 1.
int SubReduction(int s)
{
    if (s >= 1 && s <= 8)
        return 1;
    if (s >= 9 && s <= 11)
        return 2;
    if (s >= 12 && s <= 14)
        return 3;
    if (s >= 15 && s <= 18)
        return 4;
    if (s >= 19 && s <= 22)
        return 5;
    if (s >= 23 && s <= 29)
        return 7;
    return 9;
}

// The result is negative for the sizes the fonts here use, and TextStep subtracts it, so it
// reduces the rise of half a digit's height.
int SupOffset(int s)
{
    if (s >= 1 && s <= 8)
        return -2;
    if (s == 9)
        return -3;
    if (s == 10)
        return -5;
    // Integer division: 12 and 13 both give 1 - 6 = -5.
    return 1 - s / 2;
}

int SupReduction(int s)
{
    if (s >= 1 && s <= 8)
        return 1;
    if (s == 9)
        return 2;
    if (s == 10 || s == 11)
        return 3;
    if (s == 12 || s == 13)
        return 4;
    if (s == 14 || s == 15)
        return 5;
    if (s == 16 || s == 17)
        return 6;
    // At 24 points this takes off 12 - 4 = 8, leaving 16.
    return s / 2 - 4;
}

} // namespace

// Only references are kept, so the label, the word list and the link table must outlive the
// builder.
TBuilder::TBuilder(const TVhHTMLText2& label, TVHWordList& words, TVHLinkDataList& links)
    : Lb(label), LWords(words), LLinkData(links)
{}

// The order is fixed: a group's bound is known only once PlaceWords has reached the token or line
// end that closes it, so aligning has to wait for the whole text.
void TBuilder::Build(const std::string& text)
{
    ScanMarkupText(text, L);
    PlaceWords();
    AlignGroups();
}

// --- placing words -----------------------------------------------------------------------------------------

void TBuilder::StartBuild()
{
    TFont& font = *Measure().Font();
    font.Assign(Lb.Font());
    // Clamped before the stacks are filled, because the bottom entry of FSizes is read back from
    // this same font.
    SetFontSize(font.Size());
    const TFontStyles style = font.Style();
    FBold.Reset(style.Contains(fsBold));
    FItalic.Reset(style.Contains(fsItalic));
    FUnderline.Reset(style.Contains(fsUnderline));
    FStrike.Reset(style.Contains(fsStrikeOut));
    FNames.Reset(font.Name());
    FSizes.Reset(font.Size());
    FColors.Reset(font.Color());
    // The bottom background is clNone, which the painter takes as a clear brush behind the text.
    FBackgrounds.Reset(clNone);
    FAligns.Reset(taLeftJustify);
}

void TBuilder::PlaceWords()
{
    StartBuild();
    for (int i = 0; i < L.Count(); ++i)
        Apply(i, L.Items(i));
    // The last line has no break token of its own, so it is closed here, which adds its height to
    // Y and pushes the bound its words wait for. Without words nothing is added.
    if (!LWords.empty())
        BreakLine();
    const TVHInternalMargins& margins = *Lb.InternalMargins();
    // Only enabled margins count: a widest line of 100 with margins of 8 and 8 gives 116.
    FCalcWidth = FWidest + (margins.Enabled() ? margins.Left() + margins.Right() : 0);
    FCalcHeight = Y;
}

// Appends a word carrying the style in force now. Callers fill in the remaining fields through the
// returned reference, which should not be kept past the next change to the list.
TVHWord& TBuilder::AddWord(const TRect& rect, const std::string& text)
{
    TVHWord word;
    word.Rect = rect;
    word.Text = text;
    // The index the group's bound will have once pushed: words before the first tab get 0, and
    // that tab then pushes entry 0.
    word.Group = static_cast<int>(LGroupBound.size());
    word.Align = FAlign;
    // Each word has its own font, since later tags go on changing the measuring one.
    word.Font = std::make_unique<TFont>();
    word.Font->Assign(Measure().Font());
    word.BColor = FBackground;
    word.Link = FLinkOn;
    word.LinkID = FLinkIndex;
    LWords.push_back(std::move(word));
    return LWords.back();
}

void TBuilder::Apply(int index, const TToken& token)
{
    switch (token.Kind) {
    case ttBold:
    case ttItalic:
    case ttUnderline:
    case ttStrike:
    case ttFontName:
    case ttFontSize:
    case ttFontColor:
    case ttBackColor:
    case ttAlignLeft:
    case ttAlignCenter:
    case ttAlignRight:
        ApplyStyle(token);
        break;
    case ttTab:
    case ttTabF:
        // The tab position also closes the current group, so right-aligned text before the tab
        // ends at the tab. A fixed tab makes wrapped lines restart at this X; a plain tab cancels
        // an earlier fixed one.
        X = Position(token.Value);
        FFixedTab = token.Kind == ttTabF;
        FFixedPosition = X;
        LGroupBound.push_back(X);
        break;
    case ttBreak:
        // Cleared before BreakLine, which would otherwise indent the new line. Wrapping calls
        // BreakLine directly and so keeps the indent.
        FFixedTab = FList1 = FList2 = false;
        BreakLine();
        break;
    case ttLink:
        if (!token.TagClose) {
            // The entry's text stays empty until the closing tag, when it is gathered from the
            // tokens; words in between refer to the entry by index.
            LLinkData.push_back({token.Text, {}});
            FLinkOn = true;
            FLinkIndex = static_cast<int>(LLinkData.size()) - 1;
        } else {
            if (FLinkIndex != -1)
                LLinkData[static_cast<size_t>(FLinkIndex)].Text = L.GetLinkText(index);
            FLinkOn = false;
            FLinkIndex = -1;
        }
        break;
    case ttHorizontalLine:
        ApplyRule(token);
        break;
    case ttHeader1:
    case ttHeader2:
    case ttHeader3:
        // Relies on the three header kinds being consecutive: ttHeader2 gives level 2.
        ApplyHeading(token.Kind - ttHeader1 + 1, token);
        break;
    case ttLineColor: {
        // The right edge is left at 0 because the painter adds the text area's width itself. X
        // does not move, so the text that follows is painted over the strip.
        TVHWord& word = AddWord({X, Y, 0, Y + Extent("1").cy});
        word.ExtraColor = static_cast<TColor>(token.Value);
        word.TagID = wtColorStrip;
        break;
    }
    case ttListItem:
    case ttListItem2:
        ApplyListItem(token, token.Kind == ttListItem ? 1 : 2);
        break;
    case ttImage:
    case ttBodyBackgroundColor:
    case ttLine: {
        // These reserve no room: X and the line height stay.
        TVHWord& word = AddWord({X, Y, 0, Y}, token.Kind == ttImage ? token.Text : "");
        word.ExtraColor = static_cast<TColor>(token.Value);
        word.TagID = token.Kind == ttImage ? wtImage : token.Kind == ttLine ? wtLine : wtBodyColor;
        break;
    }
    case ttSubscript:
    case ttSuperscript:
        ApplyScript(token);
        break;
    case ttInvalid:
    case ttSpace:
    case ttText:
        TextStep(token);
        break;
    }
}

// Name, size, colour, background and alignment each take effect alone and return. The four font
// styles share one set, so they leave the switch to have it rebuilt.
void TBuilder::ApplyStyle(const TToken& token)
{
    switch (token.Kind) {
    case ttBold:
        FBold.AddOrDel(token, true);
        break;
    case ttItalic:
        FItalic.AddOrDel(token, true);
        break;
    case ttUnderline:
        FUnderline.AddOrDel(token, true);
        break;
    case ttStrike:
        FStrike.AddOrDel(token, true);
        break;
    case ttFontName:
        FNames.AddOrDel(token, token.Text);
        Measure().Font()->SetName(FNames.Top());
        return;
    case ttFontSize:
        FSizes.AddOrDel(token, token.Value);
        // After a closing tag the top is the enclosing value: with 14 nested in 10, closing goes
        // back to 10.
        SetFontSize(FSizes.Top());
        return;
    case ttFontColor:
        FColors.AddOrDel(token, static_cast<TColor>(token.Value));
        Measure().Font()->SetColor(FColors.Top());
        return;
    case ttBackColor:
        FBackgrounds.AddOrDel(token, static_cast<TColor>(token.Value));
        FBackground = FBackgrounds.Top();
        return;
    default: {
        const TAlignment alignment = token.Kind == ttAlignCenter  ? taCenter
                                     : token.Kind == ttAlignRight ? taRightJustify
                                                                  : taLeftJustify;
        // AddOrDel ignores the value on a closing tag, so a closing alignment tag pops the
        // innermost alignment whatever its own kind.
        FAligns.AddOrDel(token, alignment);
        FAlign = FAligns.Top();
        return;
    }
    }
    ApplyStackedStyle();
}

// Rebuilds the set from all four stacks, because SetStyle replaces it as a whole. Closing a bold
// range nested in another therefore leaves the text bold.
void TBuilder::ApplyStackedStyle()
{
    TFontStyles style;
    if (FBold.Top())
        style.Include(fsBold);
    if (FItalic.Top())
        style.Include(fsItalic);
    if (FUnderline.Top())
        style.Include(fsUnderline);
    if (FStrike.Top())
        style.Include(fsStrikeOut);
    Measure().Font()->SetStyle(style);
}

// The lower limit matters for scripts: a 1 point subscript loses 1 point, and the resulting 0 is
// raised to 1.
void TBuilder::SetFontSize(int points)
{
    Measure().Font()->SetSize(std::clamp(points, 1, MaxFontSize));
}

// Brings back what the stacks hold after a heading, which overwrites the font, background and
// alignment without pushing them. Style tags met inside the heading have changed the stacks and so
// count here.
void TBuilder::RestoreStyle()
{
    TFont& font = *Measure().Font();
    font.SetColor(FColors.Top());
    SetFontSize(FSizes.Top());
    font.SetName(FNames.Top());
    FBackground = FBackgrounds.Top();
    FAlign = FAligns.Top();
    ApplyStackedStyle();
}

const TFont& TBuilder::HeadingFont(int level) const
{
    return level == 1   ? *Lb.TagH1Params()->Font()
           : level == 2 ? *Lb.TagH2Params()->Font()
                        : *Lb.TagH3Params()->Font();
}

// With several headings open the lowest level wins: 1 and 3 open gives 1.
int TBuilder::OpenHeading() const
{
    for (int level = 1; level <= 3; ++level)
        if (FHeading[level - 1])
            return level;
    return 0;
}

void TBuilder::ApplyHeading(int level, const TToken& token)
{
    FHeading[level - 1] = !token.TagClose;
    if (token.TagClose) {
        RestoreStyle();
        return;
    }
    const TVHTagHeaderParams& heading = level == 1 ? *Lb.TagH1Params()
                                        : level == 2
                                            ? static_cast<const TVHTagHeaderParams&>(*Lb.TagH2Params())
                                            : *Lb.TagH3Params();
    Measure().Font()->Assign(heading.Font());
    const TSize size = Extent("");
    FAlign = heading.Alignment();
    // A transparent heading keeps the background already in force.
    if (!heading.Transparent())
        FBackground = heading.BackgroundColor();
    // A word without text; X and FLineHeight stay, so the heading's own words set the height of
    // the line.
    AddWord({X, Y, X + size.cx, Y + size.cy});
}

void TBuilder::ApplyListItem(const TToken& token, int level)
{
    const TVHTagLIParams& list =
        level == 1 ? static_cast<const TVHTagLIParams&>(*Lb.TagLIParams()) : *Lb.TagLI2Params();
    // The margin is where the item's text starts; the painter puts the bullet to the left of it.
    X = list.Margin();
    const TSize size = Extent(token.Text);
    TVHWord& word = AddWord({X, Y, X + size.cx, Y + size.cy}, token.Text);
    word.ExtraColor = static_cast<TColor>(token.Value);
    word.TagID = level == 1 ? wtBullet : wtBullet2;
    (level == 1 ? FList1 : FList2) = true;
    // Pushed after the bullet's word, so the bullet stays in the group that ends at the margin and
    // the item's text opens a new one.
    LGroupBound.push_back(X);
}

void TBuilder::ApplyRule(const TToken& token)
{
    const int width = Lb.BitmapWidth();
    // Zero means the full width and a negative value counts back from the right edge: -50 in an
    // area of 300 ends at 250. With margins enabled the end moves by left minus right, so equal
    // margins change nothing.
    int right = Position(token.Value);
    if (right == 0) {
        right = width;
    } else {
        if (right < 0)
            right = width + right;
        const TVHInternalMargins& margins = *Lb.InternalMargins();
        if (margins.Enabled())
            right = right - margins.Right() + margins.Left();
    }
    const int left = FFixedTab ? FFixedPosition : X;
    TVHWord& word = AddWord({left, Y, right, Y + Extent("1").cy});
    word.ExtraColor = 0;
    word.TagID = wtRule;
    // What follows the rule belongs to a new group. Y is not moved here; that is left to the next
    // line break.
    LGroupBound.push_back(width);
    ++FLineCount;
}

// The opening tag only sets the flag, and TextStep shrinks the font word by word. The closing tag
// restores the size, from the heading's font inside a heading because FSizes does not hold that
// size.
void TBuilder::ApplyScript(const TToken& token)
{
    (token.Kind == ttSubscript ? FSub : FSup) = !token.TagClose;
    if (!token.TagClose)
        return;
    if (const int level = OpenHeading())
        Measure().Font()->Assign(&HeadingFont(level));
    else
        SetFontSize(FSizes.Top());
}

void TBuilder::TextStep(const TToken& token)
{
    int dy = 0;
    if (FSub || FSup) {
        const int level = OpenHeading();
        // Inside a heading the tables are read with the heading's full size, elsewhere with the
        // current one. With zero deltas a 12 point subscript starts with offset 1 and reduction 3,
        // giving 9; the next token, blanks included, reads the tables at 9 and goes to 7.
        const int s = level ? HeadingFont(level).Size() : Measure().Font()->Size();
        const TVHTagScriptParams& tuning =
            FSub ? static_cast<const TVHTagScriptParams&>(*Lb.TagSUBParams()) : *Lb.TagSUPParams();
        const int offset = (FSub ? SubOffset(s) : SupOffset(s)) + tuning.PosYDelta();
        const int reduction = FSub ? SubReduction(s) : SupReduction(s);
        // Each word inside the range is reduced again from the size the last one left.
        SetFontSize(Measure().Font()->Size() - reduction + tuning.FontSizeDelta());
        // Measured after the reduction. With a half of 7, a subscript offset of 1 gives dy 8, and
        // a superscript offset of -5 gives -7 + 5 = -2.
        const int half = Extent("1").cy / 2;
        dy = FSub ? offset + half : -half - offset;
    }
    const bool blank = token.Kind == ttSpace;
    const std::string text = token.Kind == ttInvalid ? "<?>" : blank ? " " : token.Text;
    TSize size = Extent(text);
    // The extra spacing is part of the word's width, so it counts for wrapping and alignment too.
    size.cx += Lb.ExtraWordSpacing();
    // With AutoWidth a line wraps only if MaxWidth is positive; otherwise it grows until a break.
    // Without AutoWidth the text area's width is the limit.
    const bool overflow =
        Lb.AutoWidth() ? Lb.MaxWidth() > 0 && X + size.cx > Lb.MaxWidth() : X + size.cx > Lb.BitmapWidth();
    if (overflow) {
        // The blank before the wrap is taken back, so it adds nothing to the widest line or to the
        // group's width when aligning.
        if (!LWords.empty() && LWords.back().Space) {
            X -= LWords.back().Rect.Width();
            LWords.pop_back();
        }
        BreakLine();
        // A blank that does not fit is dropped, so that it does not indent the next line.
        if (blank)
            return;
    }
    // dy is left out, so a raised or lowered word does not make its line taller. Only the
    // rectangle's bottom carries it, and the painter draws text against the bottom.
    FLineHeight = std::max(FLineHeight, size.cy);
    TVHWord& word = AddWord({X, Y, X + size.cx, Y + size.cy + dy}, text);
    word.Space = blank;
    X = Position(X + size.cx);
}

void TBuilder::BreakLine()
{
    // A line without text still takes the height of a blank in the current font.
    if (FLineHeight == 0)
        FLineHeight = Extent(" ").cy;
    Y = Position(Y + FLineHeight + Lb.ExtraLineSpacing());
    FLineHeight = 0;
    FWidest = std::max(FWidest, X);
    X = 0;
    // Later checks win: the second list level overrides the first, and both override a fixed tab.
    if (FFixedTab)
        X = FFixedPosition;
    if (FList1)
        X = Lb.TagLIParams()->Margin();
    if (FList2)
        X = Lb.TagLI2Params()->Margin();
    LGroupBound.push_back(Lb.BitmapWidth());
    ++FLineCount;
}

// --- aligning ----------------------------------------------------------------------------------------------

void TBuilder::AlignGroups()
{
    // The spare slot takes words whose group never got a bound, keeping the index in range; the
    // second loop leaves such words where they are.
    std::vector<int> ends(LGroupBound.size() + 1, 0);
    std::vector<bool> started(ends.size(), false);
    for (const TVHWord& word : LWords) {
        const size_t g = static_cast<size_t>(word.Group);
        if (!started[g]) {
            ends[g] = word.Rect.Left;
            started[g] = true;
        }
        // The group's end is its first word's left edge plus the sum of the widths.
        ends[g] = Position(ends[g] + word.Rect.Right - word.Rect.Left);
    }
    for (TVHWord& word : LWords) {
        const size_t g = static_cast<size_t>(word.Group);
        if (g >= LGroupBound.size() || word.Align == taLeftJustify)
            continue;
        // The room is shared by the group, while each word applies its own alignment. With a bound
        // of 300 and an end at 200, right-aligned words move by 100 and centred ones by 50. Text
        // running past the bound gives a negative room and moves left.
        const int room = LGroupBound[g] - ends[g];
        const int shift = word.Align == taRightJustify ? room : room / 2;
        word.Rect.Left += shift;
        word.Rect.Right += shift;
    }
}
