/*
 * Turns markup source into the form that layout reads, and back into plain text. PrepareMarkup
 * decodes UTF-8 and runs the entity, hash-tag and line-break passes in that order; NextRun then
 * cuts runs from the result and decodes the remaining entities. An escaped ampersand travels
 * through these steps as one reserved code point until DrawnRunText or TagTextAsWritten writes it
 * out. StripMarkup is a separate path that works on the UTF-8 bytes.
 */
#include "controls/edits/markup/markup_text.h"

#include "controls/edits/markup/markup_chars.h"
#include "support/utf8.h"

#include <vector>

namespace {

struct TEntity
{
    std::u32string_view name; // upper case
    std::u32string_view replacement;
};

// An array ended by 0, because a string literal cannot name a code point beyond Unicode.
constexpr char32_t EscapedAmpersandText[] = {EscapedAmpersand, 0};

constexpr TEntity PreparedEntities[] = {
    {U"&AMP;", EscapedAmpersandText}, {U"&QUOT;", U"\""},      {U"&SECT;", U"\u00A7"},
    {U"&PERMIL;", U"\u2030"},         {U"&REG;", U"\u00AE"},   {U"&COPY;", U"\u00A9"},
    {U"&PARA;", U"\u00B6"},           {U"&TRADE;", U"\u2122"}, {U"&EURO;", U"\u20AC"},
};

// Decoded only after a run has been cut, so the "<" from "&lt;" cannot open a tag and "&nbsp;"
// gives word wrap no place to break.
constexpr TEntity RunEntities[] = {{U"&NBSP;", U" "}, {U"&LT;", U"<"}, {U"&GT;", U">"}};

// Replaces the entities of the table in one pass from the left; with skipPairs an "&&" is copied as it is.
template <size_t N>
std::u32string DecodeEntities(std::u32string_view text, const TEntity (&entities)[N], bool skipPairs)
{
    // An "&" that starts no known entity is copied alone and reading goes on behind it. With
    // skipPairs "&&lt;" stays as it is, because the pair is consumed before "&lt;" could be seen.
    std::u32string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] != U'&') {
            decoded += text[i++];
            continue;
        }
        if (skipPairs && i + 1 < text.size() && text[i + 1] == U'&') {
            decoded += U"&&";
            i += 2;
            continue;
        }
        const TEntity* found = nullptr;
        // The search needs no early exit: each name ends with its only ";", so no two different
        // names match at the same place.
        for (const TEntity& entity : entities)
            if (StartsWithUpper(text.substr(i), entity.name))
                found = &entity;
        if (found) {
            decoded += found->replacement;
            i += found->name.size();
        } else {
            decoded += text[i++];
        }
    }
    return decoded;
}

// "<#name>" becomes "#name": each "<#" loses its "<" and the first ">" after it that is still there,
// also where taking a "<" out makes a new "<#" of the characters on both sides.
std::u32string RemoveHashTagBrackets(std::u32string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    // Marks the ">" characters to leave out, since they are chosen before the main loop reaches
    // them.
    std::vector<bool> dropped(text.size(), false);
    size_t nextClose = 0; // where the search for the next ">" to drop goes on
    const auto dropNextClose = [&](size_t after) {
        // The position only moves forward, so each ">" is dropped at most once and the whole pass
        // stays linear.
        nextClose = std::max(nextClose, after);
        while (nextClose < text.size() && text[nextClose] != U'>')
            ++nextClose;
        if (nextClose < text.size())
            dropped[nextClose++] = true;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (dropped[i])
            continue;
        if (text[i] == U'<' && i + 1 < text.size() && text[i + 1] == U'#') {
            dropNextClose(i + 1);
            continue;
        }
        // Catches a "<#" that has only formed in the output. In "<<#a>#b>" the second "<" goes,
        // the "#" then meets the first "<", which goes too, and both ">" are dropped: "#a#b"
        // remains.
        if (text[i] == U'#' && !out.empty() && out.back() == U'<') {
            out.pop_back();
            dropNextClose(i + 1);
        }
        out += text[i];
    }
    return out;
}

std::u32string ExpandLineBreaks(std::u32string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c == U'\r')
            out += U"<BR>";
        else if (c != U'\n')
            out += c;
    }
    return out;
}

// The text from the first occurrence of open through the next close goes; without close, the rest goes.
std::string RemoveSections(std::string text, std::string_view open, std::string_view close)
{
    // The search resumes at the same position because the erased text has closed up there. Nesting
    // is not counted: "<z>a<z>b</z>c</z>" leaves "c</z>".
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const size_t end = text.find(close, at + open.size());
        text.erase(at, end == std::string::npos ? std::string::npos : end + close.size() - at);
    }
    return text;
}

std::string ReplaceIgnoringCase(std::string_view text, std::string_view upperOld, std::string_view newText)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // Near the end substr returns fewer characters than upperOld has, so the comparison fails
        // without a length check.
        if (AsciiUpperCase(text.substr(i, upperOld.size())) == upperOld) {
            out += newText;
            i += upperOld.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::u32string ReplaceEscapedAmpersands(std::u32string_view text, std::u32string_view ampersand)
{
    std::u32string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        if (c == EscapedAmpersand)
            out += ampersand;
        else
            out += c;
    }
    return out;
}

} // namespace

TPreparedMarkup PrepareMarkup(std::string_view markup, bool ellipsis)
{
    TPreparedMarkup prepared;
    // Tested on the source before decoding, so " &amp; " leaves prefix handling on and only a bare
    // " & " turns it off.
    prepared.PrefixHandling = markup.find(" & ") == std::string_view::npos;
    prepared.EndEllipsis = ellipsis;
    std::u32string text = Utf8ToUtf32(markup);
    if (text.find(U'&') != std::u32string::npos)
        text = DecodeEntities(text, PreparedEntities, false);
    // The brackets go before the breaks are expanded; otherwise an unclosed "<#" would take the
    // ">" of an inserted "<BR>".
    prepared.Text = ExpandLineBreaks(RemoveHashTagBrackets(text));
    return prepared;
}

TMarkupRun NextRun(std::u32string_view text, bool wordWrap)
{
    // Up to the next "<", or with word wrap up to and with a space before it: read no further than that.
    size_t end = 0;
    while (end < text.size() && text[end] != U'<') {
        const bool space = text[end++] == U' ';
        if (wordWrap && space)
            break;
    }
    const std::u32string_view source = text.substr(0, end);
    // The length is that of the undecoded source: "a&lt;b" gives the text "a<b" with SourceLength
    // 6. A text that starts with "<" gives an empty run of length 0.
    return {DecodeEntities(source, RunEntities, true), source.size()};
}

std::string DrawnRunText(std::u32string_view run, bool prefixHandling)
{
    return Utf32ToUtf8(ReplaceEscapedAmpersands(run, prefixHandling ? U"&&" : U"&"));
}

std::u32string TagTextAsWritten(std::u32string_view tagText)
{
    return ReplaceEscapedAmpersands(tagText, U"&&");
}

std::string StripMarkup(std::string_view markup)
{
    // Breaks are replaced first, since the loop below would remove them like any other tag.
    std::string text = ReplaceIgnoringCase(ReplaceIgnoringCase(markup, "<BR>", "\r\n"), "<HR>", "\r\n");
    // The case must agree within a pair: a "<z>" closed only by "</Z>" takes the rest of the text
    // with it.
    text = RemoveSections(RemoveSections(std::move(text), "<z>", "</z>"), "<Z>", "</Z>");
    std::string plain;
    for (size_t i = 0; i < text.size();) {
        const size_t open = text.find('<', i);
        const size_t close = open == std::string::npos ? open : text.find('>', open);
        // A "<" without a later ">" is kept as text: "a<b>c<d" gives "ac<d".
        if (close == std::string::npos) {
            plain.append(text, i);
            break;
        }
        plain.append(text, i, open - i);
        i = close + 1;
    }
    return plain;
}
