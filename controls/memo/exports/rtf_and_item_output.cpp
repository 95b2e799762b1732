/*
 * Turns styled runs of text into output, one run per call. For RTF, LinesToRTF passes the author's
 * lines to WriteRTF, which sets the base font and lets RenderLines walk the range; EmitRTFToken
 * writes a run as a link or as coloured text. EmitPartItem instead appends the run to the last
 * item of FMemoLines, so that item has to exist first. Both take their colours and font style from
 * RunLook.
 */
#include "controls/memo/control/vez_custom_memo.h"

#include "controls/memo/view/url_addresses.h"

// Runs as RTF builder calls, and as items of the line list.

void TVezCustomMemo::SetRTFFontStyle(TFontStyles styles)
{
    TRTFEngine& rtf = *FRTFEngine;
    // The engine keeps its style from run to run, so a switch is written only where the wanted
    // state differs: bold after bold adds nothing, plain after bold adds one bold-off.
    if (styles.Contains(fsBold) != rtf.Bold())
        rtf.AddBold(styles.Contains(fsBold));
    if (styles.Contains(fsItalic) != rtf.Italic())
        rtf.AddItalic(styles.Contains(fsItalic));
    if (styles.Contains(fsUnderline) != rtf.UnderLine())
        rtf.AddUnderLine(styles.Contains(fsUnderline));
}

void TVezCustomMemo::EmitRTFToken(const TLineText& text, const TStyle& style)
{
    if (!FRTFEngine)
        return;
    TRTFEngine& rtf = *FRTFEngine;
    const std::string run = EncodeLine(text);
    // An empty address, from a run that is no URL or one that gives no openable address, sends the
    // run on as ordinary text.
    const std::string address = style.isURL ? OpenableAddress(run) : std::string();
    if (!address.empty()) {
        // A link in the URL style; the highlight before it comes back after it.
        TFont font;
        font.Assign(FFont.get());
        font.SetStyle(FUrlStyle->Style());
        font.SetColor(FUrlStyle->TextColor());
        // Taken before the link changes it. With a yellow highlight and a URL style without
        // background, clNone is set for the link and yellow again after it.
        const TColor previous = rtf.HighLightColor();
        if (FUrlStyle->BkColor() != clNone)
            rtf.AddHighLightColor(FUrlStyle->BkColor());
        else if (previous != clNone)
            rtf.AddHighLightColor(clNone);
        rtf.AddHyperLink(address, run, &font);
        if (previous != clNone)
            rtf.AddHighLightColor(previous);
        return;
    }
    const TRunLook look = RunLook(style, false, false);
    rtf.AddHighLightColor(look.Back == clNone ? Color() : look.Back);
    rtf.AddForeColor(look.Text);
    SetRTFFontStyle(look.Style);
    rtf.AddText(run);
}

void TVezCustomMemo::LinesToRTF(bool, int fromLine, int toLine)
{
    // WriteRTF dereferences the engine without a test, so the test has to be made here.
    if (FRTFEngine)
        WriteRTF(AuthorLineTexts(), fromLine, toLine);
}

void TVezCustomMemo::WriteRTF(const std::vector<TLineText>& lines, int fromLine, int toLine)
{
    TRTFEngine& rtf = *FRTFEngine;
    const TFont& font = SettledFont();
    rtf.AddFontName(font.Name());
    // RTF counts font sizes in half points: size 10 is written as 20.
    rtf.AddFontSize(font.Size() * 2);
    rtf.AddForeColor(font.Color());
    RenderLines(
        lines, fromLine, toLine, 4, [] {}, [&rtf] { rtf.AddNewLine(); });
}

void TVezCustomMemo::EmitPartItem(const TLineText& text, const TStyle& style)
{
    // Without a line item there is nothing to hold the part, and the run is dropped.
    if (FMemoLines->Count() == 0)
        return;
    const TRunLook look = RunLook(style, false, true);
    TMemoPartItem* item = FMemoLines->GetItem(FMemoLines->Count() - 1)->Parts()->Add();
    item->URL = style.isURL;
    item->Color = look.Text;
    item->BkgColor = look.Back;
    item->FontStyle = look.Style;
    item->Text = EncodeLine(text);
}
