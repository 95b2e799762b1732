/*
 * Carries out what each tag does to the line being scanned. ScanLine calls ApplyTag, whose answer
 * says whether the tag stays for the next line and whether the line ends after it. Font names,
 * sizes, positions and link numbers change in state on every scan, so that measuring and drawing
 * start from the same values, while colours go to ink_ only when drawing. Tags that replace a
 * colour keep the old one in a single slot of ink_ for their closing tag, so nested tags of one
 * kind share that slot.
 */
#include "controls/edits/markup/markup_layout.h"

#include "controls/edits/base/banded_gradient.h"
#include "controls/edits/markup/markup_chars.h"
#include "controls/edits/markup/markup_colors.h"
#include "platform/gui/graphics/gdi.h"
#include "support/system_colors.h"
#include "support/utf8.h"

#include <algorithm>

namespace {

using Kind = TMarkupTagKind;

// The largest font a tag may ask for, in points: beyond it glyphs would take more memory than any line
// shows.
constexpr int MaxFontPoints = 300;

// Converts a font height to points at 96 pixels an inch. Heights are negative when they give the
// character height, so -16 becomes 12.
int Points(int height)
{
    return MulDiv(-height, 72, 96);
}

// The reverse of Points, with the size held within 1 to MaxFontPoints first: 12 points give -16,
// and 1000 points are cut to 300 and give -400.
int HeightOf(int points)
{
    return -MulDiv(std::clamp(points, 1, MaxFontPoints), 96, 72);
}

// The size a font tag asks for, in points: from "FONT-SIZE:" in its style, else from its size, where 1 to 5
// are steps up from the base font.
std::optional<int> FontTagPoints(std::u32string_view tagText, int basePoints)
{
    // A style attribute takes precedence: once there is one, the size attribute is not looked at,
    // even if the style holds no usable size.
    if (const auto style = ReadLooseAttribute(tagText, U"STYLE")) {
        if (style->find(U"FONT-SIZE:") == std::u32string::npos)
            return std::nullopt;
        // The ten characters of "FONT-SIZE:" are skipped and the number runs up to "PT", so
        // "FONT-SIZE:14PT" gives 14. Without "PT" the tag changes no size.
        const std::u32string rest = style->substr(std::min<size_t>(10, style->size()));
        const size_t pt = rest.find(U"PT");
        if (pt == std::u32string::npos)
            return std::nullopt;
        return MarkupNumber(TrimBlanks(std::u32string_view(rest).substr(0, pt)));
    }
    const auto size = ReadLooseAttribute(tagText, U"SIZE");
    if (!size)
        return std::nullopt;
    static constexpr int steps[] = {1, 2, 4, 6, 8};
    const int value = MarkupNumber(*size);
    // On a base of 10 points, size 3 gives 10 + 4 = 14, while size 12 is taken as 12 points. Zero
    // and negative sizes pass through here and are dropped by FontTag.
    return value >= 1 && value <= 5 ? basePoints + steps[value - 1] : value;
}

std::string Attribute(std::u32string_view tagText, std::u32string_view name, bool keepCase = false)
{
    return Utf32ToUtf8(ReadAttribute(tagText, name, keepCase));
}

} // namespace

// Changes only the recorded colour. DrawRun passes it to the canvas with the next run, and no
// colour means that the text is drawn transparently.
void TMarkupLayout::SetBackground(std::optional<TColor> color)
{
    ink_.Background = color;
}

TMarkupLayout::TTagResult TMarkupLayout::ApplyTag(const TMarkupTag& tag, TMarkupState& state, TLineScan& scan)
{
    TFontStyles& style = state.Font.Style;
    switch (tag.Kind) {
    case Kind::RestDropped:
    case Kind::LineBreak:
    case Kind::ListItemEnd:
        // A line without any text still gets the base height, so consecutive breaks leave visible
        // empty lines.
        if (scan.H == 0)
            scan.H = scan.BaseHeight;
        return {true, true};
    case Kind::Bold:
        style.Include(fsBold);
        break;
    case Kind::BoldEnd:
        style.Exclude(fsBold);
        break;
    case Kind::Italic:
        style.Include(fsItalic);
        break;
    case Kind::ItalicEnd:
        style.Exclude(fsItalic);
        break;
    case Kind::Underline:
        style.Include(fsUnderline);
        break;
    case Kind::StrikeOut:
        style.Include(fsStrikeOut);
        break;
    case Kind::StrikeOutEnd:
        style.Exclude(fsStrikeOut);
        break;
    case Kind::UnderlineOrListEnd:
        // This tag can end underlining or a list. The short form, or any form while no list is
        // open, ends underlining, so ListDepth never falls below zero here.
        if (tag.ShortClose || state.ListDepth == 0)
            style.Exclude(fsUnderline);
        else
            --state.ListDepth;
        break;
    case Kind::ListOrOffsetEnd:
        // The same choice as above: the short form, or a close outside a list, ends the offset
        // instead of a list.
        if (tag.ShortClose || state.ListDepth == 0) {
            state.NextHOffset = 0;
        } else {
            --state.ListDepth;
            state.Numbered = false;
        }
        break;
    case Kind::Anchor:
        Anchor(tag, state, scan);
        break;
    case Kind::AnchorEnd:
        AnchorEnd(state, scan);
        break;
    case Kind::Blink:
        // The text takes the background's colour and so cannot be seen against it, but it keeps
        // its room on the line.
        if (Drawing(scan))
            ink_.Text = initialBackground_;
        break;
    case Kind::BlinkOrBodyEnd:
        if (Drawing(scan))
            ink_.Text = ink_.Base;
        break;
    case Kind::Body:
        if (Drawing(scan))
            Body(tag, scan);
        break;
    case Kind::Error:
    case Kind::ErrorEnd:
        state.Error = tag.Kind == Kind::Error;
        break;
    case Kind::Font:
        FontTag(tag, state, scan);
        break;
    case Kind::FontEnd:
        FontEnd(state, scan);
        break;
    case Kind::Highlight:
    case Kind::HighlightEnd:
        Highlight(state, scan, tag.Kind == Kind::Highlight);
        break;
    case Kind::Rule:
        if (scan.H == 0)
            scan.H = scan.BaseHeight;
        if (Drawing(scan))
            Rule(tag, scan);
        return {true, true};
    case Kind::Indent:
        // Without a whole number in X nothing moves. MarkupPixels bounds the value before it
        // becomes a width.
        if (const auto whole = MarkupWholeNumber(ReadAttribute(tag.Text, U"X"))) {
            const int indent = MarkupPixels(*whole);
            if (scan.W < indent) {
                scan.W = indent;
                x_ = input_.Area.Left + indent;
            }
        }
        break;
    case Kind::Offset:
        // The offset is kept in NextHOffset and also acts at once: position and width are set to
        // it, not increased by it.
        state.NextHOffset = MarkupPixels(MarkupNumber(ReadAttribute(tag.Text, U"X")));
        x_ = input_.Area.Left + state.NextHOffset;
        scan.W = state.NextHOffset;
        break;
    case Kind::Image:
        return Image(tag, state, scan);
    case Kind::ListItem:
        return ListItem(tag, state, scan);
    case Kind::OrderedList:
    case Kind::UnorderedList:
        ++state.ListDepth;
        state.Numbered = tag.Kind == Kind::OrderedList;
        // Item numbers are counted only while drawing, so the restart belongs to the drawing scan
        // too.
        if (state.Numbered && Drawing(scan))
            ink_.ListCounter = 1;
        // A list opened after something that takes room ends that line. On a line that is still
        // empty it does not, so the first item needs no blank line above it.
        return {true, scan.W >= 1};
    case Kind::Paragraph:
        Paragraph(tag, state, scan);
        break;
    case Kind::ParagraphEnd:
        ParagraphEnd(state, scan);
        return {true, true};
    // The angle is stored in tenths of a degree: 450 leaves 90 and is kept as 900. Taking the
    // remainder before multiplying also keeps large angles within an int.
    case Kind::Rotation:
        // Whole turns make no difference to the text: the angle is kept below one.
        state.Rotation = 10 * (MarkupNumber(ReadAttribute(tag.Text, U"A")) % 360);
        break;
    case Kind::RotationEnd:
        state.Rotation.reset();
        break;
    case Kind::Shadow:
    case Kind::ShadowEnd:
        state.Shadow = tag.Kind == Kind::Shadow;
        break;
    case Kind::Span:
        if (Drawing(scan))
            Span(tag, scan);
        break;
    case Kind::SpanEnd:
        if (Drawing(scan)) {
            // Puts back the background from before the span. The slot is shared with the font tag
            // and emptied here, so the saved colour is used once.
            SetBackground(ink_.SavedRun);
            ink_.SavedRun.reset();
        }
        break;
    case Kind::Subscript:
        state.Subscript = true;
        break;
    case Kind::Superscript:
        state.Superscript = true;
        break;
    case Kind::SubSuperscriptEnd:
        state.Subscript = state.Superscript = false;
        break;
    case Kind::Hidden:
    case Kind::HiddenEnd:
        state.Hidden = tag.Kind == Kind::Hidden;
        break;
    case Kind::Ignored:
        break;
    }
    return {true, false};
}

// Opens a link and gives it the next number. An anchor without a target is numbered as well, but
// InLinkedAnchor stays false, so LocateInRun passes over its text.
void TMarkupLayout::Anchor(const TMarkupTag& tag, TMarkupState& state, const TLineScan& scan)
{
    state.InAnchor = true;
    ++state.LinkCounter;
    // Each line is scanned twice, so the same link comes by twice with the same number. Taking the
    // maximum counts it once where adding would count it double.
    result_.LinkCount = std::max(result_.LinkCount, state.LinkCounter);
    const bool hovered = state.LinkCounter == input_.HoverLink;
    if (Drawing(scan)) {
        // Keeps the colour around the link, which AnchorEnd returns to.
        ink_.Base = ink_.Text;
        if (!input_.HoverStyle || hovered) {
            state.Font.Style.Include(fsUnderline);
            if (input_.HoverColor != clNone) {
                ink_.SavedAnchorBackground = ink_.Background;
                SetBackground(input_.HoverColor);
            }
            if (input_.HoverFontColor != clNone) {
                ink_.SavedAnchorText = ink_.Text;
                ink_.Text = input_.HoverFontColor;
            }
        }
        // The hover font colour survives only for the hovered link under HoverStyle; in the other
        // cases URLColor replaces it.
        if (!(input_.HoverStyle && hovered && input_.HoverFontColor != clNone))
            ink_.Text = input_.URLColor;
    }
    state.Target = Attribute(tag.Text, U"HREF", true);
    state.InLinkedAnchor = !state.Target.empty();
    state.Title = Attribute(tag.Text, U"TITLE", true);
    // W is the width before the link's text, so this is the link's left edge should AnchorEnd need
    // its rectangle.
    state.LinkStart = {scan.Line.Left + scan.W, scan.Line.Top};
    state.LinkStartLine = lineIndex_;
}

void TMarkupLayout::AnchorEnd(TMarkupState& state, const TLineScan& scan)
{
    state.InAnchor = false;
    if (Drawing(scan)) {
        // The same condition as in Anchor, so that only a decoration that was put on is taken off.
        // LinkCounter still holds this link's number, as only an opening anchor raises it.
        if (!input_.HoverStyle || state.LinkCounter == input_.HoverLink) {
            state.Font.Style.Exclude(fsUnderline);
            if (input_.HoverColor != clNone)
                SetBackground(ink_.SavedAnchorBackground);
        }
        ink_.Text = ink_.Base;
    }
    state.InLinkedAnchor = false;
    if (scan.Mode != TScanMode::Locate || !linkMarked_)
        return;
    // With the line's left edge at 10, a link running from 40 to 90 gives a rectangle from 50 to
    // 100. If it began on an earlier line, the rectangle starts at the line's left edge and covers
    // this last part only.
    const bool startedHere = state.LinkStartLine == lineIndex_;
    result_.LinkRect = {startedHere ? state.LinkStart.X : scan.Line.Left,
                        startedHere ? state.LinkStart.Y : scan.Line.Top, scan.Line.Left + scan.W,
                        scan.Line.Bottom};
    result_.HoverLink = state.LinkCounter;
    // Cleared so that the end of the next link does not claim the point as well.
    linkMarked_ = false;
}

// Face and size change the width of text and are applied in both scans; colours are applied only
// while drawing.
void TMarkupLayout::FontTag(const TMarkupTag& tag, TMarkupState& state, const TLineScan& scan)
{
    if (Drawing(scan))
        ink_.SavedRun = ink_.Background;
    if (const std::string face = Attribute(tag.Text, U"FACE"); !face.empty())
        state.Font.Name = face;
    if (const auto points = FontTagPoints(tag.Text, Points(state.BaseFont.Height)); points && *points >= 1)
        state.Font.Height = HeightOf(*points);
    if (!Drawing(scan))
        return;
    // The leading space in the name keeps the search from finding the end of BGCOLOR. Inside an
    // anchor, Base already holds the colour to return to after the link and must not be
    // overwritten.
    if (const auto color = MarkupColor(ReadAttribute(tag.Text, U" COLOR"))) {
        if (!state.InAnchor)
            ink_.Base = ink_.Text;
        ink_.Text = *color;
    }
    // When the attribute is there but its colour cannot be read, the background becomes none and
    // the text is drawn transparently.
    if (HasAttribute(tag.Text, U"BGCOLOR"))
        SetBackground(MarkupColor(ReadAttribute(tag.Text, U"BGCOLOR")));
}

// Returns to the base font, not to the font of an enclosing tag, so one closing tag ends all
// nested ones.
void TMarkupLayout::FontEnd(TMarkupState& state, const TLineScan& scan)
{
    state.Font.Name = state.BaseFont.Name;
    state.Font.Height = state.BaseFont.Height;
    if (!Drawing(scan))
        return;
    ink_.Text = ink_.Base;
    SetBackground(ink_.SavedRun);
}

void TMarkupLayout::Span(const TMarkupTag& tag, const TLineScan&)
{
    const auto style = ReadLooseAttribute(tag.Text, U"STYLE");
    if (!style || style->find(U"BACKGROUND-COLOR:") == std::u32string::npos)
        return;
    // Skips the 17 characters of "BACKGROUND-COLOR:". Only colours that start with # right after
    // it are taken; otherwise both the background and the saved one stay as they are.
    const std::u32string_view rest = std::u32string_view(*style).substr(std::min<size_t>(17, style->size()));
    if (rest.empty() || rest.front() != U'#')
        return;
    ink_.SavedRun = ink_.Background;
    SetBackground(MarkupColor(rest));
}

void TMarkupLayout::Highlight(TMarkupState& state, const TLineScan& scan, bool on)
{
    if (!Drawing(scan))
        return;
    // Text colour, style and background are saved together and come back together, so style
    // changes made inside highlighted text do not outlast it in this scan.
    if (on) {
        ink_.SavedHighlightText = ink_.Text;
        ink_.SavedHighlightStyle = state.Font.Style;
        ink_.SavedHighlightBackground = ink_.Background;
        ink_.Text = clHighlightText;
        state.Font.Style = {};
        SetBackground(clHighlight);
    } else {
        ink_.Text = ink_.SavedHighlightText;
        state.Font.Style = ink_.SavedHighlightStyle;
        SetBackground(ink_.SavedHighlightBackground);
    }
}

void TMarkupLayout::Rule(const TMarkupTag& tag, const TLineScan& scan)
{
    // The pen is shared by everything drawn on the canvas, so its colour is put back after the
    // line.
    const TColor pen = canvas_.Pen()->Color();
    canvas_.Pen()->SetColor(MarkupColor(ReadAttribute(tag.Text, U"COLOR", true)).value_or(clBlack));
    canvas_.MoveTo(scan.Line.Left, scan.Line.Bottom);
    canvas_.LineTo(scan.Line.Right, scan.Line.Bottom);
    canvas_.Pen()->SetColor(pen);
}

TMarkupLayout::TTagResult TMarkupLayout::ListItem(const TMarkupTag& tag, TMarkupState& state, TLineScan& scan)
{
    // The refused tag is not consumed and opens the next line, where ScanLine has cleared the flag
    // and the item is accepted.
    if (listItemOnLine_)
        return {false, false};
    listItemOnLine_ = true;
    scan.W += state.ListDepth * 12;
    // Each level takes 12 pixels and the bullet stands in the last 12. At depth 2 with x_ at 10,
    // the bullet is at 22, the text at 34, and W grows by 24. A hidden item keeps this room but
    // draws no bullet.
    const int bulletX = x_ + state.ListDepth * 12 - 12;
    x_ = bulletX + 12;
    if (!Drawing(scan) || state.Hidden)
        return {true, false};
    const std::u32string type = ReadAttribute(tag.Text, U"TYPE");
    const std::optional<TColor> itemColor = MarkupColor(ReadAttribute(tag.Text, U"COLOR"));
    const int top = scan.Line.Top;
    if (type == U"SQUARE" || type == U"CIRCLE") {
        const TColor brush = canvas_.Brush()->Color();
        const TColor color = itemColor.value_or(ink_.Text);
        canvas_.Brush()->SetColor(color);
        canvas_.Brush()->SetStyle(bsSolid);
        canvas_.Pen()->SetColor(color);
        if (type == U"SQUARE")
            canvas_.Rectangle(bulletX, top + 2, bulletX + 8, top + 10);
        else
            canvas_.Ellipse(bulletX, top + 2, bulletX + 8, top + 10);
        canvas_.Brush()->SetColor(brush);
        // The brush is left clear and the background none, so the item's text is drawn
        // transparently.
        canvas_.Brush()->SetStyle(bsClear);
        SetBackground(std::nullopt);
        return {true, false};
    }
    canvas_.Font()->SetColor(itemColor.value_or(ink_.Text));
    SetBkMode(canvas_, TRANSPARENT);
    if (state.Numbered) {
        // The counter rises only when a number is drawn, so the measuring scan does not use
        // numbers up.
        const std::string number = std::to_string(ink_.ListCounter++) + ". ";
        canvas_.TextOut(bulletX, top, number);
        // Text follows the number directly instead of starting at the 12 pixel column: a number 20
        // wide moves it 8 further right.
        x_ += canvas_.TextWidth(number) - 12;
    } else {
        canvas_.TextOut(bulletX, top, state.ListDepth % 2 == 1 ? "\u2022" : "o");
    }
    canvas_.Font()->SetColor(ink_.Text);
    return {true, false};
}

void TMarkupLayout::Paragraph(const TMarkupTag& tag, TMarkupState& state, TLineScan& scan)
{
    const std::u32string align = ReadAttribute(tag.Text, U"ALIGN");
    state.Align = TParagraphAlign::Left;
    // The searches run in order and the last match wins: CENTER over LEFT, and LEFT over RIGHT.
    // With no match the paragraph is aligned left.
    if (align.find(U"RIGHT") != std::u32string::npos)
        state.Align = TParagraphAlign::Right;
    if (align.find(U"LEFT") != std::u32string::npos)
        state.Align = TParagraphAlign::Left;
    if (align.find(U"CENTER") != std::u32string::npos)
        state.Align = TParagraphAlign::Center;
    state.Indent = MarkupPixels(MarkupNumber(ReadAttribute(tag.Text, U"INDENT")));
    // 0 counts as 1; the factor stays within what a line can sensibly take.
    const double factor = MarkupFraction(ReadAttribute(tag.Text, U"LINE-HEIGHT"));
    state.LineHeightFactor = factor <= 0 ? 1.0 : std::min(factor, 10.0);
    const std::u32string floatSide = ReadAttribute(tag.Text, U"FLOAT");
    if (floatSide == U"LEFT" || floatSide == U"RIGHT") {
        state.ParagraphFloat = TPoint{scan.Line.Left, scan.Line.Top};
        scan.FloatBegan = true;
    }
    const std::optional<TColor> background = MarkupColor(ReadAttribute(tag.Text, U"BGCOLOR"));
    if (!background)
        return;
    // Set in the measuring scan too, because the next line takes its state from there and ScanLine
    // then continues the background.
    state.ParagraphBackground = true;
    if (!Drawing(scan))
        return;
    const TRect& area = input_.Area;
    if (HasAttribute(tag.Text, U"BGCOLORTO")) {
        const TColor to = MarkupColor(ReadAttribute(tag.Text, U"BGCOLORTO")).value_or(*background);
        MarkupGradientFill(canvas_, *background, to, clNone, 64,
                           Rect(area.Left, scan.Line.Top, area.Right, scan.Line.Bottom + 2), true);
        // The gradient must show through the text. Having no background also keeps ScanLine from
        // painting a plain band over the lines that follow.
        SetBackground(std::nullopt);
        return;
    }
    ink_.SavedParagraph = ink_.Background;
    SetBackground(*background);
    canvas_.Pen()->SetColor(*background);
    canvas_.Brush()->SetColor(*background);
    canvas_.Brush()->SetStyle(bsSolid);
    // ScanLine's own fill came before this tag was read, so the paragraph's first line is painted
    // here.
    canvas_.Rectangle(area.Left, scan.Line.Top, area.Right, scan.Line.Bottom);
}

// Ends the line height and the background; alignment and indent are left as they are, and the next
// paragraph tag sets them anew.
void TMarkupLayout::ParagraphEnd(TMarkupState& state, const TLineScan& scan)
{
    state.LineHeightFactor = 1.0;
    state.ParagraphBackground = false;
    if (Drawing(scan))
        SetBackground(ink_.SavedParagraph);
}
