/*
 * Turns the memo's text into HTML lines collected in FHtml. SaveToHTML calls BuildHTML, which
 * joins wrapped rows into whole lines, and WriteHTML puts the page frame around what RenderLines
 * produces. EmitHTMLToken adds a run to FHtmlLine and compares its look with Htmlfont, the opening
 * tag of the span still open; WriteHTML closes the last one.
 */
#include "controls/memo/control/vez_custom_memo.h"

#include "controls/memo/exports/memo_html.h"
#include "controls/memo/view/url_addresses.h"
#include "platform/gui/graphics/colors.h"

#include <cstdio>

// The text as coloured HTML: a PRE block in the memo's font, every run inside a FONT span with its colours
// and font style; a span stays open across runs and lines while the look does not change. Texts, addresses
// and the font name are escaped, so that nothing the text holds can open a tag or leave an attribute; only
// web and mail addresses become links.

std::string ColorToHTML(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    // Room for "#", six digits and the closing zero: 255, 128, 0 gives "#FF8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    return text;
}

std::string FontStyleToCSS(TFontStyles styles)
{
    // The fixed order gives equal styles equal text, which EmitHTMLToken needs when it compares
    // spans as strings.
    std::string css;
    if (styles.Contains(fsBold))
        css += "font-weight:bold;";
    if (styles.Contains(fsItalic))
        css += "font-style:italic;";
    if (styles.Contains(fsUnderline))
        css += "text-decoration:underline;";
    return css;
}

std::string HtmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the "&" of an entity just written is not escaped again. The
    // bytes of a multi-byte UTF-8 character are all above 127 and match none of the cases. The
    // single quote stays as it is, so attributes must stand in double quotes.
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void TVezCustomMemo::EmitHTMLToken(const TLineText& text, const TStyle& style)
{
    if (FHtml->Count() == 0)
        return;
    const TRunLook look = RunLook(style, false, false);
    const std::string run = EncodeLine(text);
    std::string t = HtmlEscaped(run);
    // The address is worked out from the raw run and escaped by itself; a run without an openable
    // address stays plain text.
    if (style.isURL)
        if (const std::string address = OpenableAddress(run); !address.empty())
            t = "<a href=\"" + HtmlEscaped(address) + "\">" + t + "</a>";
    const std::string span = "<FONT style=\"background-color: " + ColorToHTML(look.Back) +
                             ";color:" + ColorToHTML(look.Text) + ";" + FontStyleToCSS(look.Style) + "\">";
    if (span == Htmlfont)
        FHtmlLine += t;
    else if (!Htmlfont.empty())
        FHtmlLine += "</FONT>" + span + t;
    else
        FHtmlLine += span + t;
    Htmlfont = span;
}

std::vector<TLineText> TVezCustomMemo::AuthorLineTexts() const
{
    std::vector<TLineText> lines;
    const TVezMemoStrings& store = *ActiveLines();
    for (int row = 0; row < store.Count(); ++row) {
        // Row 0 opens a line whatever its wrap state, so back() has a line to extend. Rows "ab",
        // "cd" (wrapped) and "ef" give "abcd" and "ef".
        if (row > 0 && IsWrappedLine(row))
            lines.back() += DecodeLine(store.Get(row));
        else
            lines.push_back(DecodeLine(store.Get(row)));
    }
    return lines;
}

void TVezCustomMemo::BuildHTML(bool fixedFonts, int fromLine, int toLine, bool fragment)
{
    WriteHTML(AuthorLineTexts(), fixedFonts, fromLine, toLine, fragment);
}

void TVezCustomMemo::WriteHTML(const std::vector<TLineText>& lines, bool fixedFonts, int fromLine, int toLine,
                               bool fragment)
{
    TStringList& html = *FHtml;
    html.Clear();
    if (!fragment) {
        const std::string link = ColorToHTML(FUrlStyle->TextColor());
        html.Add("<HTML>");
        html.Add("<BODY bgColor=\"" + ColorToHTML(FBkColor) + "\" LINK=\"" + link + "\" VLINK=\"" + link +
                 "\" ALINK=\"" + link + "\">");
    }
    html.Add("<PRE>");
    const TFont& font = SettledFont();
    const std::string family = "font-family:" + HtmlEscaped(font.Name());
    if (fixedFonts)
        html.Add("<FONT style=\"" + family + "; font-size:" + std::to_string(font.Size()) + "pt\">");
    else
        html.Add("<FONT style=\"" + family + ";\">");
    RenderLines(
        lines, fromLine, toLine, 1, [&html] { html.Add(""); }, [] {});
    // A run's span is closed only by a run of another look, so the last one is still open here. It
    // lies inside the FONT of the whole block, which closes after it.
    if (!Htmlfont.empty())
        html.Add("</FONT>");
    html.Add("</FONT>");
    html.Add("</PRE>");
    if (!fragment) {
        html.Add("</BODY>");
        html.Add("</HTML>");
    }
}

bool TVezCustomMemo::SaveToHTML(const std::string& fileName, bool fixedFonts, std::string* failure)
{
    try {
        BuildHTML(fixedFonts, -1, -1, false);
        FHtml->SaveToFile(fileName, TTextEncoding::UTF8);
        return true;
    } catch (const std::exception& error) {
        if (failure)
            *failure = error.what();
        return false;
    }
}
