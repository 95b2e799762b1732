/*
 * Builds an RTF document piece by piece. The Add methods append control words and escaped text to
 * FText, and the fonts and colours they use are entered in the header's tables on first use. The
 * body refers to them by position, so entries must not be removed or reordered once used. The
 * header is written in GetText, when the tables are complete.
 */
#include "controls/memo/parts/rtf_engine.h"

#include "support/utf8.h"

#include <cstdio>

namespace {

constexpr const char* RTFProlog = "\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033";

// Always writes two digits, as the escape needs: 0xE9 becomes \'e9 and a tab becomes \'09.
std::string HexEscape(unsigned byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "\\'%02x", byte & 0xFF);
    return text;
}

void AppendUnicodeEscape(std::string& out, char32_t ch)
{
    const auto unit = [&out](unsigned value) {
        out += "\\u" + std::to_string(static_cast<int16_t>(static_cast<uint16_t>(value))) + "G";
    };
    if (ch < 0x10000) {
        unit(ch);
    } else {
        const char32_t v = ch - 0x10000;
        unit(0xD800 + (v >> 10));
        unit(0xDC00 + (v & 0x3FF));
    }
}

// Names and addresses inside control groups: braces and backslashes escaped, no paragraph ends.
std::string EscapedName(const std::string& text)
{
    std::string out;
    for (const char32_t ch : Utf8ToUtf32(text))
        if (ch != U'\r' && ch != U'\n')
            out += RtfEscapedText(Utf32ToUtf8(std::u32string(1, ch)));
    return out;
}

} // namespace

std::string RtfEscapedText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char32_t ch : Utf8ToUtf32(text)) {
        switch (ch) {
        case U'\\':
            out += "\\\\";
            break;
        case U'{':
            out += "\\{";
            break;
        case U'}':
            out += "\\}";
            break;
        case U'\r':
            // The space ends the control word, so that a letter after it is not read as part of
            // its name.
            out += "\\par ";
            break;
        case U'\n':
            // Dropped, so that CR LF makes one paragraph end and not two; a line feed alone makes
            // none.
            break;
        default:
            // From 0xA0 to 0xFF code page 1252 agrees with Unicode, so one byte is enough. From
            // 0x80 to 0x9F it does not, so those take the Unicode escape.
            if (ch >= 0x20 && ch < 0x7F)
                out += static_cast<char>(ch);
            else if (ch < 0x20 || (ch >= 0xA0 && ch <= 0xFF))
                out += HexEscape(ch);
            else
                AppendUnicodeEscape(out, ch);
        }
    }
    return out;
}

// --- fonts and colours
// ----------------------------------------------------------------------------------------

std::string TFontItem::Code() const
{
    // The number is the item's position in the collection, which ties the table entry to the
    // references in the body.
    return "\\f" + std::to_string(Index());
}

std::string TFontItem::GetText() const
{
    return "{" + Code() + "\\fnil " + EscapedName(FFaceName) + ";}";
}

// Case is ignored for ASCII letters, so "Arial" and "ARIAL" share one entry, which keeps the
// spelling added first.
int TFontCollection::IndexOf(const std::string& faceName) const
{
    const std::string wanted = AsciiUpperCase(faceName);
    for (int i = 0; i < Count(); ++i)
        if (AsciiUpperCase(GetItem(i)->FaceName()) == wanted)
            return i;
    return -1;
}

std::string TFontTable::AddFont(const std::string& faceName)
{
    const int index = IndexOf(faceName);
    if (index >= 0)
        return FFonts->GetItem(index)->Code();
    TFontItem* item = FFonts->Add();
    item->SetFaceName(faceName);
    return item->Code();
}

std::string TFontTable::GetText() const
{
    if (FFonts->Count() == 0)
        return {};
    std::string text = "{\\fonttbl";
    for (int i = 0; i < FFonts->Count(); ++i)
        text += FFonts->GetItem(i)->GetText();
    return text + "}";
}

// Colours are looked up by their resolved RGB value as decimal text, so a system colour and a
// plain colour of the same value share an entry.
int TColorTable::AddColor(TColor color)
{
    const std::string rgb = std::to_string(ColorToRGB(color) & 0xFFFFFF);
    int index = FColorList->IndexOf(rgb);
    if (index < 0)
        index = FColorList->Add(rgb);
    return index;
}

std::string TColorTable::GetText() const
{
    if (FColorList->Count() == 0)
        return {};
    std::string text = "{\\colortbl ";
    for (int i = 0; i < FColorList->Count(); ++i) {
        const auto rgb = static_cast<TColor>(std::stoul(FColorList->Get(i)));
        // The low byte is red and the third is blue: 0xFF8000 gives \red0\green128\blue255.
        text += "\\red" + std::to_string(rgb & 0xFF) + "\\green" + std::to_string((rgb >> 8) & 0xFF) +
                "\\blue" + std::to_string((rgb >> 16) & 0xFF) + ";";
    }
    return text + "}";
}

// The opening brace stays open here; TRTFEngine::GetText closes it after the body.
std::string TRTFHeader::GetText() const
{
    return std::string("{") + RTFProlog + FFontTable->GetText() + FColorTable->GetText() + "\\viewkind" +
           std::to_string(FViewKind) + "\\uc1";
}

// --- the body
// -------------------------------------------------------------------------------------------------

TRTFEngine::TRTFEngine() : FRTFHeader(std::make_unique<TRTFHeader>()) {}

TRTFEngine::~TRTFEngine() = default;

// Puts a space between a control word and the text after it, else \b followed by "old" would read
// as \bold. Readers swallow that space. Control words need none before them, since their backslash
// ends whatever precedes.
void TRTFEngine::AddToText(const std::string& piece, bool isText)
{
    if (isText && FIsPreviouseKW)
        FText += ' ';
    FText += piece;
    FIsPreviouseKW = !isText;
}

void TRTFEngine::AddFontName(const std::string& fontName)
{
    AddToText(FRTFHeader->FontTable()->AddFont(fontName), false);
}

// The value is written as it is and RTF counts it in half-points, so 20 means 10 points.
// AddHyperLink doubles the font's size for the same reason.
void TRTFEngine::AddFontSize(int value)
{
    AddToText("\\fs" + std::to_string(value), false);
    FFontSize = value;
}

void TRTFEngine::AddForeColor(TColor color)
{
    AddToText("\\cf" + std::to_string(FRTFHeader->ColorTable()->AddColor(color)), false);
    FForeColor = color;
}

void TRTFEngine::AddHighLightColor(TColor color)
{
    const int number = color == clNone ? 0 : FRTFHeader->ColorTable()->AddColor(color);
    AddToText("\\highlight" + std::to_string(number), false);
    FHighLightColor = color;
}

void TRTFEngine::AddBold(bool value)
{
    AddToText(value ? "\\b" : "\\b0", false);
    FBold = value;
}

void TRTFEngine::AddItalic(bool value)
{
    AddToText(value ? "\\i" : "\\i0", false);
    FItalic = value;
}

void TRTFEngine::AddUnderLine(bool value)
{
    AddToText(value ? "\\ul" : "\\ulnone", false);
    FUnderLine = value;
}

void TRTFEngine::AddText(const std::string& text)
{
    AddToText(RtfEscapedText(text), true);
}

void TRTFEngine::AddNewLine()
{
    AddToText("\\par", false);
}

void TRTFEngine::AddHyperLink(const std::string& link, const std::string& text, const TFont* font)
{
    // The address stands between quotes in the field instruction and a quote inside would end it
    // early, so such a link is written as plain text.
    if (link.find('"') != std::string::npos) {
        AddText(text);
        return;
    }
    // Entered before the lookup, so that IndexOf finds it.
    FRTFHeader->FontTable()->AddFont(font);
    const std::string n = std::to_string(FRTFHeader->FontTable()->IndexOf(font->Name()));
    const std::string c = std::to_string(FRTFHeader->ColorTable()->AddColor(font->Color()));
    const std::string size = std::to_string(font->Size() * 2);
    const std::string faceAndSize = "\\af" + n + "\\afs" + size;
    // The first inner group holds the address and the second the visible text. Underline and
    // colour are set inside the group, so they end with it and the text that follows keeps its own
    // formatting.
    FText += "{\\field{\\*\\fldinst {\\rtlch " + faceAndSize + "\\ltrch \\f" + n + "\\fs" + size +
             "  HYPERLINK \"" + EscapedName(link) + "\" }}{\\fldrslt {\\rtlch " + faceAndSize +
             " \\ltrch \\f" + n + "\\fs" + size + "\\ul\\cf" + c + " " + RtfEscapedText(text) + "}}}";
}

// Adds the last paragraph end and the closing brace to the result and not to FText, so more can be
// added afterwards and the text asked for again.
std::string TRTFEngine::GetText() const
{
    return FRTFHeader->GetText() + FText + "\\par}";
}
