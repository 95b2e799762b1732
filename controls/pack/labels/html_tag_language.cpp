/*
 * Splits label markup into tokens and appends them to a TListToken in reading order.
 * ScanMarkupText eats the text from the front and hands what stands between angle brackets to
 * ScanTag, which finds the name in TagRules and has OpeningToken check the parameter. A tag that
 * is refused becomes one ttInvalid token, so bad markup never stops the scan. The rules are a
 * table: a tag that fits an existing parameter kind needs only a row there and a token kind.
 */
#include "controls/pack/labels/html_tag_language.h"

#include "controls/pack/labels/html_entities.h"
#include "controls/pack/labels/html_tag_colors.h"
#include "support/number_conversion.h"
#include "support/utf8.h"

#include <optional>

namespace {

// What a tag's parameter may be.
enum class TParameter
{
    None,     // no colon allowed
    Ignored,  // anything, or nothing
    Optional, // as written; a colon with nothing after it is no tag
    Text,     // as written, possibly empty
    Required, // as written, not empty
    Number,   // as written; 0 when it is not a number
    Positive, // a number above 0
    Color,    // a colour
    LineColor // a colour, black when there is none
};

// One row of the tag table. Name must be in upper case, because ScanTag compares it with the
// upper-cased input. Parameter governs the opening form only; a closing tag with a colon is
// refused before the table is read.
struct TTagRule
{
    std::string_view Name;
    TTokenKind Kind;
    TParameter Parameter;
    bool MayClose; // a closing form is a token
};

// In the order names are tried.
constexpr TTagRule TagRules[] = {
    {"BR", ttBreak, TParameter::None, false},        {"B", ttBold, TParameter::None, true},
    {"I", ttItalic, TParameter::None, true},         {"U", ttUnderline, TParameter::None, true},
    {"S", ttStrike, TParameter::None, true},         {"FN", ttFontName, TParameter::Required, true},
    {"FS", ttFontSize, TParameter::Positive, true},  {"FC", ttFontColor, TParameter::Color, true},
    {"BC", ttBackColor, TParameter::Color, true},    {"A", ttLink, TParameter::Optional, true},
    {"L", ttAlignLeft, TParameter::None, true},      {"C", ttAlignCenter, TParameter::None, true},
    {"R", ttAlignRight, TParameter::None, true},     {"T", ttTab, TParameter::Positive, false},
    {"TF", ttTabF, TParameter::Positive, false},     {"HR", ttHorizontalLine, TParameter::Number, true},
    {"H1", ttHeader1, TParameter::Ignored, true},    {"H2", ttHeader2, TParameter::Ignored, true},
    {"H3", ttHeader3, TParameter::Ignored, true},    {"LC", ttLineColor, TParameter::Color, false},
    {"LI", ttListItem, TParameter::Text, true},      {"LI2", ttListItem2, TParameter::Text, true},
    {"IMG", ttImage, TParameter::Optional, true},    {"BBC", ttBodyBackgroundColor, TParameter::Color, false},
    {"SUB", ttSubscript, TParameter::Ignored, true}, {"SUP", ttSuperscript, TParameter::Ignored, true},
    {"LN", ttLine, TParameter::LineColor, true},
};

// Text that is no number counts as 0, so the Positive rule refuses it with the same test that
// refuses "0" and negative numbers.
int32_t NumberOf(std::string_view text)
{
    int32_t value = 0;
    return TryStringToInt(text, value) ? value : 0;
}

// The token of an opening tag whose parameter (nullopt without a colon) obeys the rule; nullopt otherwise.
std::optional<TToken> OpeningToken(const TTagRule& rule, const std::optional<std::string>& parameter)
{
    TToken token{rule.Kind, false, {}, 0};
    // From here a missing colon and an empty parameter look alike in text. The None and Optional
    // rules have to tell them apart, so they test parameter itself: "<a>" passes, "<a:>" does not.
    const std::string text = parameter.value_or("");
    switch (rule.Parameter) {
    case TParameter::None:
        if (parameter)
            return std::nullopt;
        break;
    case TParameter::Ignored:
        break;
    case TParameter::Optional:
        if (parameter && parameter->empty())
            return std::nullopt;
        token.Text = text;
        break;
    case TParameter::Text:
        token.Text = text;
        break;
    case TParameter::Required:
        if (text.empty())
            return std::nullopt;
        token.Text = text;
        break;
    case TParameter::Number:
        token.Value = NumberOf(text);
        break;
    // "<fs:14>" stores 14; "<fs>", "<fs:0>" and "<fs:big>" all end at 0 and are refused.
    case TParameter::Positive:
        token.Value = NumberOf(text);
        if (token.Value <= 0)
            return std::nullopt;
        break;
    case TParameter::Color:
    case TParameter::LineColor: {
        // Black stands in only for an empty parameter of a LineColor tag, so "<ln>" and "<ln:>"
        // are both black. A parameter that is there but is no colour is still refused.
        const bool blackWhenNone = rule.Parameter == TParameter::LineColor && text.empty();
        const TColor color = blackWhenNone ? clBlack : ParseTagColor(text);
        if (color == clNone)
            return std::nullopt;
        token.Value = static_cast<int32_t>(color);
        break;
    }
    }
    return token;
}

// The characters at which a word stops. They match the branches of ScanMarkupText that come before
// the word branch, so the character that ends a word has a branch of its own waiting; change both
// together.
bool IsWordEnd(char c)
{
    return c == ' ' || c == '<' || c == '>' || c == '/' || c == '\\';
}

} // namespace

// Walks backwards from the token before end and puts each piece in front. For a link token, "Go",
// a blank, "on" and a closing link at index 4, GetLinkText(4) builds "on", " on", "Go on". It
// stops at an opening or closing link token alike and skips other kinds, so a line break inside a
// link adds no blank. end must not exceed Count().
std::string TListToken::GetLinkText(int end) const
{
    std::string text;
    for (int i = end - 1; i >= 0 && tokens_[static_cast<size_t>(i)].Kind != ttLink; --i) {
        const TToken& token = tokens_[static_cast<size_t>(i)];
        if (token.Kind == ttText || token.Kind == ttSpace)
            text.insert(0, token.Text);
    }
    return text;
}

bool ScanTag(std::string_view content, TListToken& list)
{
    const bool closing = content.starts_with('/');
    if (closing)
        content.remove_prefix(1);
    std::optional<std::string> parameter;
    // Only the first colon separates, so an address given as a parameter keeps its own colons.
    if (const size_t colon = content.find(':'); colon != std::string_view::npos) {
        parameter = std::string(content.substr(colon + 1));
        content = content.substr(0, colon);
    }
    if (closing && parameter)
        return false;
    // The whole name must match: case doesn't matter, but "b " with a blank is no tag, and neither
    // is "//b", which loses just one slash.
    const std::string name = AsciiUpperCase(content);
    for (const TTagRule& rule : TagRules) {
        if (rule.Name != name)
            continue;
        if (closing) {
            if (!rule.MayClose)
                return false;
            list.Add({rule.Kind, true, {}, 0});
            return true;
        }
        // The first row with this name decides. If its rule refuses the parameter, the search ends
        // with nothing added, and the caller records the invalid token.
        const std::optional<TToken> token = OpeningToken(rule, parameter);
        if (token)
            list.Add(*token);
        return token.has_value();
    }
    return false;
}

void ScanMarkupText(std::string_view text, TListToken& list)
{
    // Carriage-return line-feed pairs are rewritten as "<BR>" first, so a line break takes the
    // same path as a written tag. A lone carriage return or line feed is copied and ends up inside
    // a word.
    std::string source;
    source.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            source += "<BR>";
            ++i;
        } else {
            source += text[i];
        }
    }
    // s is a view into source, so source must stay unchanged while the loop runs.
    std::string_view s = source;
    while (!s.empty()) {
        const char c = s.front();
        size_t consumed = 1;
        if (c == '<') {
            // Without a ">" just the "<" is consumed and the rest is scanned as text: "<b" gives
            // an invalid token and the word "b". With one, everything up to it is consumed even if
            // the tag is refused, so "<xyz>" leaves a single invalid token.
            const size_t close = s.find('>', 1);
            if (close == std::string_view::npos)
                list.Add({ttInvalid, false, {}, 0});
            else if (!ScanTag(s.substr(1, close - 1), list))
                list.Add({ttInvalid, false, {}, 0});
            if (close != std::string_view::npos)
                consumed = close + 1;
        } else if (c == '>') {
            list.Add({ttInvalid, false, {}, 0});
        } else if (c == ' ') {
            list.Add({ttSpace, false, " ", 0});
        } else if (c == '/' || c == '\\') {
            // A slash is a token of its own: "and/or" gives "and", "/" and "or".
            list.Add({ttText, false, std::string(1, c), 0});
        } else {
            // The first character is already known to be no word end, so each word takes at least
            // one character and the outer loop always advances. Entities are decoded after the
            // word is cut, so a "<" that comes from an entity is text and cannot open a tag.
            while (consumed < s.size() && !IsWordEnd(s[consumed]))
                ++consumed;
            list.Add({ttText, false, DecodeEntities(s.substr(0, consumed)), 0});
        }
        s.remove_prefix(consumed);
    }
}
