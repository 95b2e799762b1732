/*
 * Runs lines of text through the tokeniser and compares the pieces it emits, each with its text
 * and kind. The fixture builds a styler for a small language; a test adjusts that styler, the URL
 * switch or the highlight text, and then calls Runs, which collects fresh settings on every call.
 * Within one call the style state passes from line to line, so constructs left open can be
 * followed; the next call starts with a new state. The last test drops fixed expectations and
 * checks on random text that no character is lost, added or moved.
 */
#include "controls/memo/control/line_tokenizer.h"
#include "controls/memo/control/styler.h"
#include "support/utf8.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

// A run as the tokeniser hands it on: its text and what kind of token it is.
struct TRun
{
    std::string Text;
    std::string Kind; // "comment", "string", "number", "symbol", "keyword", "url", "highlight" or "plain"
    bool operator==(const TRun&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TRun& run)
{
    return out << "{\"" << run.Text << "\", " << run.Kind << "}";
}

// Reduces the style flags to one name. The first match wins, so the order decides when several are
// set: a highlighted piece of a comment is reported as "highlight", not "comment".
std::string KindOf(const TStyle& style)
{
    if (style.isHighlight)
        return "highlight";
    if (style.isURL)
        return "url";
    if (style.isComment > 0)
        return "comment";
    if (style.isBracket)
        return "string";
    if (style.isnumber)
        return "number";
    if (style.iskeyWord)
        return "keyword";
    if (style.isdelimiter)
        return "symbol";
    return "plain";
}

class TRecordedRuns : public TRunSink
{
public:
    void EmitRun(const TLineText& text, const TStyle& style) override
    {
        // Stored as UTF-8, so the expected runs can be written as ordinary string literals.
        Runs.push_back({Utf32ToUtf8(text), KindOf(style)});
    }
    std::vector<TRun> Runs;
};

// A styler of a small language: keywords, two string brackets, symbols, "{ }" and "(* *)" comments, "//".
class LineTokenizer : public testing::Test
{
protected:
    void SetUp() override
    {
        styler = std::make_unique<TVezCustomMemoStyler>(nullptr);
        styler->SetLineComment("//");
        styler->SetMultiCommentLeft("{");
        styler->SetMultiCommentRight("}");
        TElementStyles& elements = *styler->AllStyles();
        // The order of the Add calls fixes the indices used later: 0 is the keywords, 1 the
        // double-quoted string, 2 the single-quoted one and 3 the symbols. A new element belongs
        // at the end, or GetItem(1) and GetItem(3) reach the wrong one.
        TElementStyle* keywords = elements.Add();
        keywords->SetStyleType(stKeyword);
        // The words are in lower case because matching lower-cases the text, as "Error" in the
        // table below shows. Neither "#" nor ":" is among the symbols, so "#0:1" and "audio:" stay
        // whole words.
        for (const char* word : {"error", "stream", "#0:1", "audio:"})
            keywords->KeyWords()->Add(word);
        for (const char32_t quote : {U'"', U'\''}) {
            TElementStyle* string = elements.Add();
            string->SetStyleType(stBracket);
            string->SetBracketStart(quote);
            string->SetBracketEnd(quote);
        }
        elements.Add()->SetStyleType(stSymbol);
        elements.GetItem(3)->SetSymbols(" ,;.()[]=+*/<>");
    }

    TTokenizerSettings Settings()
    {
        TTokenizerSettings settings;
        CollectStylerSettings(settings, styler.get(), true, false);
        // Assigned after the styler's settings are collected, so the test's own values are the
        // ones that hold.
        settings.UrlAware = urlAware;
        settings.UrlDelimiters = U" ";
        settings.Highlight = Utf8ToUtf32(highlight);
        settings.HighlightCaseSensitive = false;
        // Looks at the start of the run only; where a URL ends is left to the delimiters above.
        settings.IsUrl = [](const TLineText& run) {
            const std::string s = Utf32ToUtf8(run);
            return s.starts_with("ftp://") || s.starts_with("http://");
        };
        settings.IsDelimiter = [](char32_t ch) { return ch == U' ' || ch == U',' || ch == U';' || ch == 0; };
        return settings;
    }

    // The runs of the lines, the state carried from one to the next.
    std::vector<std::vector<TRun>> Runs(const std::vector<std::string>& lines)
    {
        const TTokenizerSettings settings = Settings();
        TRecordedRuns sink;
        TLineTokenizer tokenizer(settings, sink);
        // Declared outside the loop on purpose: the comment opened in "a { b" must still be open
        // when "c } d" is read.
        TStyle style;
        std::vector<std::vector<TRun>> result;
        for (const std::string& line : lines) {
            // Without clearing, each line's result would also hold the runs of the lines before
            // it.
            sink.Runs.clear();
            tokenizer.Line(Utf8ToUtf32(line), style);
            result.push_back(sink.Runs);
        }
        return result;
    }

    std::unique_ptr<TVezCustomMemoStyler> styler;
    // Both extras are off by default, so tests that leave them alone see no "url" or "highlight"
    // runs.
    bool urlAware = false;
    std::string highlight;
};

} // namespace

TEST_F(LineTokenizer, CutsLinesIntoRunsOfOneKind)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::vector<TRun>> runs;
    };
    // Each case expects one list of runs per input line. Neighbouring pieces of the same kind come
    // out as one run, so the comma and blank after "1" are a single ", " symbol. In "1.2.3" the
    // first number stops before its full stop, which becomes a symbol, and "2.3" is then a number
    // with one stop of its own.
    const Case cases[] = {
        {"a comment pair left open colours the next line up to its closer",
         {"a { b", "c } d"},
         {{{"a", "plain"}, {" ", "symbol"}, {"{ b", "comment"}},
          {{"c }", "comment"}, {" ", "symbol"}, {"d", "plain"}}}},
        {"a line comment ends with its line",
         {"x // y", "z"},
         {{{"x", "plain"}, {" ", "symbol"}, {"// y", "comment"}}, {{"z", "plain"}}}},
        {"slashes inside a string are the string's",
         {"\"a//b\" c"},
         {{{"\"a//b\"", "string"}, {" ", "symbol"}, {"c", "plain"}}}},
        {"a string stays open into the next line",
         {"'open", "still' x"},
         {{{"'open", "string"}}, {{"still'", "string"}, {" ", "symbol"}, {"x", "plain"}}}},
        {"keywords match trimmed and lower-cased, as written",
         {"Error # 1, Stream #0:1(eng) Audio: x"},
         {{{"Error", "keyword"},
           {" ", "symbol"},
           {"#", "plain"},
           {" ", "symbol"},
           {"1", "number"},
           {", ", "symbol"},
           {"Stream", "keyword"},
           {" ", "symbol"},
           {"#0:1", "keyword"},
           {"(", "symbol"},
           {"eng", "plain"},
           {") ", "symbol"},
           {"Audio:", "keyword"},
           {" ", "symbol"},
           {"x", "plain"}}}},
        {"a word ends only at a blank, a semicolon or a symbol",
         {"#0:10 xerror"},
         {{{"#0:10", "plain"}, {" ", "symbol"}, {"xerror", "plain"}}}},
        {"numbers with a sign, one full stop, and a second one ending the number",
         {"1.25 -5 1.2.3"},
         {{{"1.25", "number"},
           {" ", "symbol"},
           {"-5", "number"},
           {" ", "symbol"},
           {"1", "number"},
           {".", "symbol"},
           {"2.3", "number"}}}},
        {"an exponent with a sign makes two numbers drawn as one run", {"1E+5"}, {{{"1E+5", "number"}}}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since all of them share one EXPECT_EQ.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Runs(c.lines), c.runs);
    }
}

TEST_F(LineTokenizer, HexadecimalNumbersStartOnlyAtAWordStart)
{
    styler->SetHexIdentifier("$");
    styler->SetNumericChars("0123456789");
    // In "x$1F" the "$" comes after a letter, so the whole word stays plain.
    EXPECT_EQ(Runs({"$1F x$1F"}).front(),
              (std::vector<TRun>{{"$1F", "number"}, {" ", "symbol"}, {"x$1F", "plain"}}));
    // With the settings of this test "1E+5" splits after the "E", while under the fixture's own
    // settings it is one number run.
    EXPECT_EQ(Runs({"1E+5"}).front(), (std::vector<TRun>{{"1E", "number"}, {"+5", "plain"}}));
}

TEST_F(LineTokenizer, EscapedQuotesAndBracketsClosedByADelimiter)
{
    styler->SetEscapeChar("\\");
    // The text is "a\"b" followed by a blank and c: the escaped quote does not close the string,
    // the next one does.
    EXPECT_EQ(Runs({"\"a\\\"b\" c"}).front(),
              (std::vector<TRun>{{"\"a\\\"b\"", "string"}, {" ", "symbol"}, {"c", "plain"}}));
    // Here the backslash escapes the second backslash, so the quote after the pair is a real
    // closer.
    EXPECT_EQ(Runs({"\"a\\\\\" c"}).front(),
              (std::vector<TRun>{{"\"a\\\\\"", "string"}, {" ", "symbol"}, {"c", "plain"}}));
    // A string without a closing character ends before the first delimiter.
    styler->AllStyles()->GetItem(1)->SetBracketEnd(0);
    EXPECT_EQ(Runs({"\"abc def"}).front(),
              (std::vector<TRun>{{"\"abc", "string"}, {" ", "symbol"}, {"def", "plain"}}));
}

TEST_F(LineTokenizer, AKeywordPrefixHoldsKeywordsBackUntilItIsSeen)
{
    styler->SetKeyWordPrefix("#");
    // "error" is in the keyword list, but no "#" comes before it. In the next check the keyword
    // itself begins with the prefix, which is enough.
    EXPECT_EQ(Runs({"error"}).front(), (std::vector<TRun>{{"error", "plain"}}));
    EXPECT_EQ(Runs({"#0:1"}).front(), (std::vector<TRun>{{"#0:1", "keyword"}}));
}

TEST_F(LineTokenizer, HighlightMatchesAndUrlRunsAreRunsOfTheirOwn)
{
    highlight = "err";
    // The match ignores case but the runs keep the text as written. It also cuts through a word:
    // "ERROR" gives "ERR", and the remaining "OR" is no keyword.
    EXPECT_EQ(
        Runs({"ERROR Err"}).front(),
        (std::vector<TRun>{{"ERR", "highlight"}, {"OR", "plain"}, {" ", "symbol"}, {"Err", "highlight"}}));
    // Cleared so that the URL check runs without highlighting.
    highlight.clear();
    urlAware = true;
    // The slashes are symbols elsewhere, yet the address stays one run up to the blank, its
    // delimiter.
    EXPECT_EQ(
        Runs({"see ftp://srv now"}).front(),
        (std::vector<TRun>{
            {"see", "plain"}, {" ", "symbol"}, {"ftp://srv", "url"}, {" ", "symbol"}, {"now", "plain"}}));
}

TEST_F(LineTokenizer, AnElementCommentNeedsItsOwnCloser)
{
    // Added last, so the indices of the fixture's elements do not move.
    TElementStyle* comment = styler->AllStyles()->Add();
    comment->SetStyleType(stComment);
    comment->SetCommentLeft("(*");
    comment->SetCommentRight("*)");
    // "(" and "*" are symbols too, but the comment's opener takes precedence. The "}" inside
    // closes only the brace pair, so the comment runs on to "*)".
    EXPECT_EQ(
        Runs({"a (* b } c *) d"}).front(),
        (std::vector<TRun>{
            {"a", "plain"}, {" ", "symbol"}, {"(* b } c *)", "comment"}, {" ", "symbol"}, {"d", "plain"}}));
}

// Whatever the text, the runs give the line back whole and in order.
TEST_F(LineTokenizer, RunsJoinToTheLineForAnyText)
{
    // The fixed seed and the plain remainders give the same lines on every run, so a failing round
    // can be repeated.
    std::mt19937 random(5);
    // Mixes openers, closers, quotes, the escape and number characters, so that constructs often
    // start and stay unfinished; "é" takes two bytes in UTF-8 and checks the conversion.
    const std::u32string alphabet = U"ab1.+-$E{}/*'\"\\ ;(#:é";
    styler->SetEscapeChar("\\");
    styler->SetHexIdentifier("$");
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> lines;
        for (int l = 0; l < 4; ++l) {
            std::u32string line;
            // Lengths run from 0 to 29, so empty lines occur as well, and their runs must join to
            // nothing.
            for (int i = static_cast<int>(random() % 30); i > 0; --i)
                line += alphabet[random() % alphabet.size()];
            lines.push_back(Utf32ToUtf8(line));
        }
        // Even rounds look for URLs and odd ones do not, so both paths meet random text.
        urlAware = round % 2 == 0;
        const std::vector<std::vector<TRun>> runs = Runs(lines);
        for (size_t l = 0; l < lines.size(); ++l) {
            std::string joined;
            for (const TRun& run : runs[l])
                joined += run.Text;
            ASSERT_EQ(joined, lines[l]) << "round " << round;
        }
    }
}
