/*
 * Checks what a memo puts on the clipboard as plain text, RTF and HTML, and what cutting and
 * pasting do to its lines. The tests make a selection by its ends, by keys or by mouse, run a
 * clipboard action and read the result back in the formats it should have. HTML is compared
 * through the text a reader sees of it, so a test depends on the words rather than on the tags
 * around them. The tests share one clipboard, so each begins by putting a known text on it.
 */
#include "export_checks.h"
#include "memo_test_support.h"

#include "platform/gui/services/clipboard.h"

#include <functional>

namespace {

class MemoClipboard : public MemoFixture
{
protected:
    // The known text shows whether an action touched the clipboard at all: after a cut on a
    // read-only memo it must still be "before".
    void SetUp() override
    {
        MemoFixture::SetUp();
        Clipboard()->SetAsText("before");
    }
    static std::string Rtf() { return Clipboard()->AsBytes(RegisterClipboardFormat("Rich Text Format")); }
    static std::string Html() { return Clipboard()->AsBytes(RegisterClipboardFormat("HTML Format")); }
    static bool HasRtf() { return Clipboard()->HasFormat(RegisterClipboardFormat("Rich Text Format")); }
    static bool HasHtml() { return Clipboard()->HasFormat(RegisterClipboardFormat("HTML Format")); }
};

// The text lines of an HTML export, tags left out and entities decoded: what a reader shows of it.
std::string ShownLines(const std::string& html)
{
    const std::vector<std::string> lines = CrLfLines(html);
    size_t line = 0;
    while (line < lines.size() && lines[line] != "<PRE>")
        ++line;
    std::string text;
    // The start skips the <PRE> line and the one after it, and </FONT> ends the text. Without a
    // <PRE> line the index already stands at the end, so the loop does not run and the result is
    // empty.
    for (line += 2; line < lines.size() && lines[line] != "</FONT>"; ++line)
        text += ShownText(lines[line]) + '\n';
    return text;
}

} // namespace

TEST_F(MemoClipboard, TextOnlyPutsTheSelectionExactly)
{
    SetLines({"one two", "three"});
    memo->SetSelectionEnds(4, 0, 2, 1);
    memo->CopyToClipBoard();
    EXPECT_EQ(Clipboard()->AsText(), "two\r\nth");
    EXPECT_FALSE(HasRtf());
    EXPECT_FALSE(HasHtml());
    // Copying nothing leaves the clipboard as it was.
    memo->SetSelectionEnds(1, 0, 1, 0);
    memo->CopyToClipBoard();
    EXPECT_EQ(Clipboard()->AsText(), "two\r\nth");
}

// A selection made leftwards within a line, by keys or by a drag, copies exactly the selected text.
TEST_F(MemoClipboard, ASelectionMadeLeftwardsWithinALineCopiesExactlyIt)
{
    SetLines({"alpha beta gamma", "next"});
    memo->SetFocus();
    Pump();
    const auto caretAt = [this](int col) {
        memo->SetCurY(0);
        memo->SetCurX(col);
        memo->ClearSelection();
    };
    const auto before = [this](int col) { // a point just right of the left edge of a character's cell
        const TRect cell = memo->CellRect(col, 0);
        return TPoint{cell.Left + cell.Width() / 4, cell.Top + cell.Height() / 2};
    };
    const struct
    {
        const char* what;
        std::function<void()> select;
        const char* copied;
    } ways[] = {
        {"Shift+Left",
         [&] {
             // "beta" fills columns 6 to 9, so four steps left from column 10 select just that
             // word.
             caretAt(10);
             PressAll(memo, {"S-Left", "S-Left", "S-Left", "S-Left"});
         },
         "beta"},
        {"Shift+Home",
         [&] {
             caretAt(10);
             Press(memo, "S-Home");
         },
         "alpha beta"},
        {"a drag to the left",
         [&] {
             // The line has 16 characters, so column 16 lies behind the last one and column 11 is
             // the "g" of "gamma".
             MouseDown(memo, before(16));
             MouseMove(memo, before(11), {ssLeft});
             MouseMove(memo, before(11), {ssLeft});
             MouseUp(memo, before(11));
         },
         "gamma"},
    };
    for (const auto& way : ways) {
        way.select();
        memo->CopyToClipBoard();
        EXPECT_EQ(Clipboard()->AsText(), way.copied) << way.what;
    }
}

TEST_F(MemoClipboard, ThreeFormatsAtOnceHoldTheSelectedText)
{
    auto* styler = new TVezPascalMemoStyler(form);
    SetUpEncoderLogStyler(*styler);
    memo->SetSyntaxStyles(styler);
    // The line gathers what needs encoding: braces and a backslash for RTF, angle brackets for
    // HTML, one character inside Latin-1, one outside it, and a link that itself holds braces.
    SetLines({"Error {x} <b> \"q\" \\ \xC3\xA4 \xE2\x82\xAC http://a/{b}", "second"});
    memo->SetClipboardFormats({cfText, cfRTF, cfHTML});
    memo->SetSelectionEnds(0, 0, 3, 1);
    memo->CopyToClipBoard();
    EXPECT_EQ(Clipboard()->AsText(), memo->Selection());
    const std::string rtf = Rtf();
    EXPECT_EQ(RtfProblem(rtf), "");
    EXPECT_NE(rtf.find("\\{x\\}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\'e4"), std::string::npos);
    // The euro sign is U+20AC, 8364 in decimal. The letter behind the number is the substitute for
    // readers that do not know the Unicode keyword.
    EXPECT_NE(rtf.find("\\u8364G"), std::string::npos);
    EXPECT_NE(rtf.find("HYPERLINK \"http://a/\\{b\\}\""), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("sec\\par\\par}"), std::string::npos) << rtf;
    const std::string html = Html();
    // Only the part from <PRE> to the end of </PRE> is checked, without what stands around it; 6
    // is the length of the closing tag.
    EXPECT_EQ(HtmlProblem(html.substr(html.find("<PRE>"), html.find("</PRE>") + 6 - html.find("<PRE>"))), "");
    EXPECT_EQ(ShownLines(html), "Error {x} <b> \"q\" \\ \xC3\xA4 \xE2\x82\xAC http://a/{b}\nsec\n");
    EXPECT_EQ(Lines()[0].substr(0, 5), "Error"); // the lines are as they were
}

TEST_F(MemoClipboard, TheFormattedCopiesOfAWrappedSelectionHoldItsText)
{
    SetLines({"alpha beta gamma delta epsilon zeta", "eta theta"});
    memo->SetRightMargin(12);
    memo->SetWordWrap(wwRightMargin);
    const std::vector<std::string> rows = Lines();
    ASSERT_GT(rows.size(), 3u);
    memo->SetClipboardFormats({cfText, cfRTF, cfHTML});
    memo->SetSelectionEnds(2, 0, 3, 2); // from "pha" across two row breaks
    memo->CopyToClipBoard();
    const std::string selected = memo->Selection();
    EXPECT_EQ(Clipboard()->AsText(), selected);
    // A row break made by wrapping is not a line break of the text, so the selection comes out as
    // a single line although it spans three rows.
    EXPECT_EQ(ShownLines(Html()), selected + "\n");
    EXPECT_NE(Rtf().find(" " + selected + "\\par\\par}"), std::string::npos) << Rtf();
    EXPECT_EQ(Lines(), rows);
}

TEST_F(MemoClipboard, HtmlOffsetsNameTheFragmentAtEveryLength)
{
    // The lengths climb through powers of ten so that the decimal offsets in the header get more
    // digits; an offset that ignored its own width would cut the fragment in the wrong place.
    for (size_t length :
         {size_t{0}, size_t{1}, size_t{9}, size_t{99}, size_t{999}, size_t{9999}, size_t{10000}}) {
        const std::string fragment = std::string(length, 'x') + "\r\n";
        const std::string text = BuildHtmlClipboardText(fragment);
        const std::optional<THtmlClipboardParts> parts = ParseHtmlClipboardText(text);
        ASSERT_TRUE(parts) << length;
        EXPECT_EQ(parts->Fragment, fragment);
        EXPECT_TRUE(parts->Document.starts_with("<!DOCTYPE html>"));
        EXPECT_NE(text.find(fragment + "\r\n<!--EndFragment-->"), std::string::npos);
        // The header names StartFragment too, so the search begins at <BODY>; adding 4 steps over
        // the "<!--" of the marker.
        EXPECT_EQ(text.find("StartFragment", text.find("<BODY>")), text.find("<!--StartFragment") + 4);
    }
}

TEST_F(MemoClipboard, PasteMakesCrLfLinesAndMarksThem)
{
    memo->Gutter()->SetShowModified(true);
    SetLines({"ab", "cd"});
    memo->SetCurY(0);
    memo->SetCurX(1);
    memo->ClearSelection();
    Clipboard()->SetAsText("1\n2\n3 \xF0\x9F\x98\x80");
    memo->PasteFromClipBoard();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a1", "2",
                                                 "3 \xF0\x9F\x98\x80"
                                                 "b",
                                                 "cd"}));
    // Column 3 counts characters: "3", the space and the emoji, which alone takes four bytes in
    // UTF-8.
    EXPECT_EQ(Caret(), std::make_pair(3, 2));
    for (int line = 0; line <= 2; ++line)
        EXPECT_EQ(memo->GetModifiedStateInt(line), lmModified) << line;
    EXPECT_EQ(memo->GetModifiedStateInt(3), lmUnmodified);
    memo->Undo();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ab", "cd"}));
}

TEST_F(MemoClipboard, ReadOnlyAndRefusedActionsChangeNothing)
{
    SetLines({"text"});
    memo->SetSelectionEnds(0, 0, 2, 0);
    memo->SetReadOnly(true);
    memo->CutToClipBoard();
    memo->PasteFromClipBoard();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"text"}));
    EXPECT_EQ(Clipboard()->AsText(), "before");
    memo->DoClipboardCopy(); // copying a read-only memo works
    EXPECT_EQ(Clipboard()->AsText(), "te");
    memo->SetReadOnly(false);
    std::vector<TClipboardAction> asked;
    // Refusing through the last argument must stop the action itself; the handler also records
    // that each action asks exactly once.
    memo->OnClipboardAction = [&asked](TObject*, TClipboardAction action, bool& allow) {
        asked.push_back(action);
        allow = false;
    };
    Clipboard()->SetAsText("other");
    memo->DoClipboardCut();
    memo->DoClipboardPaste();
    memo->DoClipboardCopy();
    EXPECT_EQ(asked, (std::vector<TClipboardAction>{caCut, caPaste, caCopy}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"text"}));
    EXPECT_EQ(Clipboard()->AsText(), "other");
    memo->OnClipboardAction = nullptr;
    memo->SetClipboardFormats({cfText, cfRTF});
    memo->DoClipboardCut(); // cut puts text only
    EXPECT_EQ(Lines(), (std::vector<std::string>{"xt"}));
    EXPECT_EQ(Clipboard()->AsText(), "te");
    EXPECT_FALSE(HasRtf());
}
