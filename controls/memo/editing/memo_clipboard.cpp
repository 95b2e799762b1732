/*
 * Carries the memo's selection to the system clipboard and brings text back from it. Copying
 * renders each requested format first and opens the clipboard only to store the results. Cutting
 * and pasting stop on a read-only memo and finish with AfterEdit. The DoClipboard methods raise
 * the event, which can refuse the action, and then call the plain methods.
 */
#include "controls/memo/control/vez_custom_memo.h"

#include "platform/gui/services/clipboard.h"

// The clipboard: the selection copied as text and, as ClipboardFormats asks, as RTF and as an HTML
// fragment (both rendered from a copy of the selected text), cut as text, and the clipboard's text pasted.
// Every user action asks OnClipboardAction first.

namespace {

// Registered on the first call; the static keeps the number for later ones.
TClipboardFormat RtfFormat()
{
    static const TClipboardFormat format = RegisterClipboardFormat("Rich Text Format");
    return format;
}

TClipboardFormat HtmlFormat()
{
    static const TClipboardFormat format = RegisterClipboardFormat("HTML Format");
    return format;
}

// Gives at least one line, and a final line feed adds an empty one. Carriage returns are dropped,
// so "a\r\nb" becomes "a" and "b".
std::vector<TLineText> SplitIntoLines(const std::string& text)
{
    std::vector<TLineText> lines(1);
    for (const char32_t ch : DecodeLine(text)) {
        if (ch == U'\n')
            lines.emplace_back();
        else if (ch != U'\r')
            lines.back() += ch;
    }
    return lines;
}

} // namespace

void TVezCustomMemo::CopyToClipBoard()
{
    const std::string text = Selection();
    if (text.empty())
        return;
    std::string rtf, html;
    if (FClipboardFormats.Contains(cfHTML) || FClipboardFormats.Contains(cfRTF)) {
        const std::vector<TLineText> lines = SplitIntoLines(text);
        if (FClipboardFormats.Contains(cfHTML)) {
            WriteHTML(lines, true, -1, -1, true);
            html = BuildHtmlClipboardText(FHtml->Text());
        }
        if (FClipboardFormats.Contains(cfRTF)) {
            // The engine lives only for this rendering: TRelease resets the member at the end of
            // the block, after the text is taken, and also when an exception leaves it.
            FRTFEngine = std::make_unique<TRTFEngine>();
            struct TRelease
            {
                std::unique_ptr<TRTFEngine>& engine;
                ~TRelease() { engine.reset(); }
            } release{FRTFEngine};
            WriteRTF(lines, -1, -1);
            rtf = FRTFEngine->GetText();
        }
    }
    TClipboard& clipboard = *Clipboard();
    clipboard.Open();
    // Closes the clipboard on every way out, including an exception from one of the calls that
    // store a format.
    struct TClose
    {
        TClipboard& clipboard;
        ~TClose() { clipboard.Close(); }
    } close{clipboard};
    if (FClipboardFormats.Contains(cfText))
        clipboard.SetAsText(text);
    if (!rtf.empty())
        clipboard.SetAsBytes(RtfFormat(), rtf);
    if (!html.empty())
        clipboard.SetAsBytes(HtmlFormat(), html);
}

void TVezCustomMemo::CutToClipBoard()
{
    if (FReadOnly || !CanEdit())
        return;
    const std::string text = Selection();
    if (text.empty())
        return;
    // The text is stored before it is deleted, so an exception here leaves the selection in the
    // memo.
    Clipboard()->SetAsText(text);
    DeleteSelectedText(true);
    AfterEdit();
}

void TVezCustomMemo::PasteFromClipBoard()
{
    if (FReadOnly || !CanEdit())
        return;
    const int y0 = FCurY;
    // A caret beyond the end needs blanks up to it: "abc" with the caret at 6 gets three, so the
    // pasted text starts at column 6.
    if (FAutoExpand && FCurY < ActiveLines()->Count() && LineLengthAt(FCurY) < FCurX)
        PutLine(FCurY, PaddedTo(LineAt(FCurY), FCurX));
    // The Unicode text whole: every character, those beyond the basic plane too.
    const std::string text = Clipboard()->AsText();
    if (text.empty())
        return;
    SetSelection(text);
    // The caret is remembered as an offset in the text, because UpdateWrap can change the rows;
    // PosFromText turns it back into a row and column afterwards.
    int offset = 0;
    TextFromPos(FCurX, FCurY, offset);
    // Marks every row from the old caret row to the new one: from 4 to 6, rows 4, 5 and 6.
    for (int line = std::min(y0, FCurY); line <= std::max(y0, FCurY); ++line)
        SetModifiedStateInt(line, lmModified);
    SetSelLength(0);
    SetSelStart(offset);
    if (FWordWrap != wwNone) {
        UpdateWrap();
        int x = 0, y = 0;
        PosFromText(offset, x, y);
        SetCurY(y);
        SetCurX(x);
        SetLeftCol(0);
    } else {
        UpdateScrollBars(false);
        Invalidate();
    }
    AfterEdit();
}

void TVezCustomMemo::DoClipboardCopy()
{
    bool allow = true;
    DoClipboardAction(caCopy, allow);
    if (allow)
        CopyToClipBoard();
}

void TVezCustomMemo::DoClipboardCut()
{
    bool allow = true;
    DoClipboardAction(caCut, allow);
    if (allow)
        CutToClipBoard();
}

void TVezCustomMemo::DoClipboardPaste()
{
    bool allow = true;
    DoClipboardAction(caPaste, allow);
    if (!allow)
        return;
    PasteFromClipBoard();
    if (SyntaxStyles() && SyntaxStyles()->CanFormat())
        Format();
}
