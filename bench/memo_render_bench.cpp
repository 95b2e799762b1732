// The memo as the error log shows it (wrapped to its width, coloured by the log's styler) but editable,
// against the toolkit's plain text editor of the same size with a syntax highlighter of the log's rules
// (the keyword lists, quotes, symbols, numbers, "//" comments and "{ }" comments carried by block state),
// both shown offscreen:
//   - 10,000 lines added one at a time, then the events processed to idle (goal: at most 2x);
//   - 100,000 lines loaded (not timed), then the first paint at the top and, after another load, the first
//     at line 99,000 (each at most 2x; the paint at 99,000 at most 1.5x the one at the top);
//   - one character typed at the end of 100,000 lines, from the key message to the repaint (at most 2x);
//   - every line of 1 MB of log text highlighted, its runs counted, against rehighlight() (at most 2x),
//     and the same for 1 MB in one line.

#include "log_memo_window.h"
#include "platform/gui/windows/window_functions.h"
#include "ratio_reporter.h"
#include "support/utf8.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QSyntaxHighlighter>
#include <QTextBlock>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each measurement is a pair of benchmarks that put the same text through the memo and through a
// QPlainTextEdit, and main turns the pairs into ratios. The text repeats the lines of
// RecordLines(), and the loads of 100,000 lines share one string. Windows are made and filled
// before the loop or while the timer is paused, so that only the step under test is counted. The
// highlighting pair works differently: the memo's side drives a TLineTokenizer directly and paints
// nothing, while the editor's side calls rehighlight() on its document.
constexpr int Width = TLogMemoWindow::Width;
// The toolkit's editor takes its size from these too, so that both controls wrap to and paint the
// same area.
constexpr int Height = TLogMemoWindow::Height;

// --- the text ---------------------------------------------------------------------------------------------

std::string LogText(int lines)
{
    // Line i is record line i % 8, so 100,000 lines are 12,500 whole records. Every line ends in a
    // line break, the last one included.
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += RecordLines()[static_cast<size_t>(i) % RecordLines().size()] + "\n";
    return text;
}

std::string MegabyteOfLog()
{
    // The size is tested before a line is added, so the text ends with a whole line and passes
    // 1,000,000 bytes by less than one line.
    std::string text;
    for (int i = 0; text.size() < 1000000; ++i)
        text += RecordLines()[static_cast<size_t>(i) % RecordLines().size()] + "\n";
    return text;
}

std::string MegabyteInOneLine()
{
    // Spaces stand where the line breaks would be, so the only line break is the one added at the
    // end.
    std::string text;
    for (int i = 0; text.size() < 1000000; ++i)
        text += RecordLines()[static_cast<size_t>(i) % RecordLines().size()] + " ";
    return text + "\n";
}

// --- the toolkit's editor with a highlighter of the log's rules --------------------------------------------

class TLogHighlighter : public QSyntaxHighlighter
{
public:
    // The keywords go into the table in lower case because highlightBlock lowers each word before
    // it looks it up. Those with a colon or a '#' can match since IsSymbol leaves these two
    // characters inside a word: "Video:" is found as "video:", and "#0:0(eng)" gives "#0:0"
    // because the bracket ends the word.
    explicit TLogHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
    {
        const auto format = [](QColor text, QColor back, bool bold) {
            QTextCharFormat f;
            f.setForeground(text);
            f.setBackground(back);
            if (bold)
                f.setFontWeight(QFont::Bold);
            return f;
        };
        for (const char* word : {"stream", "#0:0", "#0:1", "#0:2", "#0:3", "#0:4", "#0:5", "#0:6", "#0:7",
                                 "#0:8", "#0:9", "#0:10"})
            keywords_.insert(word, format(QColor(37, 109, 73), QColor(207, 239, 226), false));
        keywords_.insert("video:", format(Qt::white, QColor(140, 70, 121), false));
        keywords_.insert("audio:", format(Qt::white, QColor(33, 172, 180), false));
        for (const char* word : {"unable", "error", "invalid", "unknown", "unrecognized"})
            keywords_.insert(word, format(Qt::red, QColor(255, 225, 225), true));
        for (const char* word : {"c:v", "c:a", "b:v", "b:a", "async", "ar", "ac", "r", "vf", "af", "vtag",
                                 "preset:v", "threads", "pass"})
            keywords_.insert(word, format(Qt::black, QColor(255, 244, 170), true));
        quote_ = format(QColor(5, 62, 103), QColor(216, 238, 254), false);
        symbol_ = format(QColor(180, 150, 180), Qt::white, false);
        number_ = format(Qt::black, Qt::white, false);
        comment_ = format(QColor(143, 143, 143), QColor(53, 53, 53), false);
    }

protected:
    // Colours one block from left to right, each branch moving i past what it has formatted. Block
    // state 1 means that a "{" comment is still open at the end of the block, 0 that none is. The
    // order of the tests matters: '/' and '{' are symbols as well, so the comment tests have to
    // come before the symbol test.
    void highlightBlock(const QString& text) override
    {
        const int n = static_cast<int>(text.size());
        int i = 0;
        // Set first, so that a block whose open comment has since been closed loses its old state
        // 1. The highlighter goes on to the next block when this state changes.
        setCurrentBlockState(0);
        // The block above ended inside a "{" comment. Without a '}' here the whole block is
        // comment and the state is passed on; with one at index 4, the first 5 characters are
        // comment and the scan goes on from index 5.
        if (previousBlockState() == 1) {
            const int close = static_cast<int>(text.indexOf('}'));
            const int end = close < 0 ? n : close + 1;
            setFormat(0, end, comment_);
            if (close < 0) {
                setCurrentBlockState(1);
                return;
            }
            i = end;
        }
        while (i < n) {
            const QChar c = text[i];
            // A "//" comment takes the rest of the block and leaves the state at 0. The one-line
            // megabyte starts with the record's "//" line, so this branch formats all of it in one
            // step.
            if (c == '/' && i + 1 < n && text[i + 1] == '/') {
                setFormat(i, n - i, comment_);
                return;
            }
            if (c == '{') {
                // The search starts after the opening brace. A comment that closes in the same
                // block leaves the state at 0, and what follows it is scanned as usual.
                const int close = static_cast<int>(text.indexOf('}', i + 1));
                const int end = close < 0 ? n : close + 1;
                setFormat(i, end - i, comment_);
                if (close < 0)
                    setCurrentBlockState(1);
                i = end;
                continue;
            }
            if (c == '"' || c == '\'') {
                // Only the same quote character closes the run, so an apostrophe inside double
                // quotes does not end it. In "Unknown encoder 'libxvid'" the quotes are at 16 and
                // 24, which formats 9 characters from 16. An unclosed quote runs to the end of the
                // block and is not carried into the next.
                const int close = static_cast<int>(text.indexOf(c, i + 1));
                const int end = close < 0 ? n : close + 1;
                setFormat(i, end - i, quote_);
                i = end;
                continue;
            }
            if (IsSymbol(c)) {
                setFormat(i, 1, symbol_);
                ++i;
                continue;
            }
            // What is left is a word, which runs up to the next symbol. Slashes, braces and dots
            // end it, but quotes do not, so a quote opens a quoted run only where a word could
            // start.
            int j = i;
            while (j < n && !IsSymbol(text[j]) && text[j] != ';')
                ++j;
            if (j == i)
                j = i + 1;
            // Keywords are tried before numbers. The first character alone makes a number, so
            // "1920x1080" and "1500k" are coloured whole; a word that is neither keeps the default
            // format.
            const QString word = text.mid(i, j - i).toLower();
            if (const auto found = keywords_.constFind(word); found != keywords_.constEnd())
                setFormat(i, j - i, *found);
            else if (c.isDigit())
                setFormat(i, j - i, number_);
            i = j;
        }
    }

private:
    // The space is in the set as well, so it separates words and gets the symbol format, one
    // character at a time.
    static bool IsSymbol(QChar c) { return QStringView(u" ,;.(){}[]=+*/^%<>").contains(c); }

    QHash<QString, QTextCharFormat> keywords_;
    QTextCharFormat quote_, symbol_, number_, comment_;
};

// The toolkit's side of each pair: a shown editor with the memo's font, wrapping and size, and the
// highlighter attached to its document.
class TPlainEditor
{
public:
    TPlainEditor()
    {
        edit_.setFont(QFont("DejaVu Sans Mono", 9));
        edit_.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit_.resize(Width, Height);
        edit_.show();
        // Handles the events of showing the window here, so that they do not fall into the first
        // timed step.
        QApplication::processEvents();
    }
    QPlainTextEdit& Edit() { return edit_; }
    TLogHighlighter& Highlighter() { return highlighter_; }

private:
    QPlainTextEdit edit_;
    // Has to stay declared after edit_: it is built from that editor's document, and is destroyed
    // before it. In the other order the document, which is the highlighter's parent, would go
    // first and try to delete a member.
    TLogHighlighter highlighter_{edit_.document()};
};

// The memo as the log shows it, but editable.
class TMemoWindow : public TLogMemoWindow
{
public:
    TMemoWindow() : TLogMemoWindow(false) {}
};

// --- adding lines
// -------------------------------------------------------------------------------------------

constexpr int AddedLines = 10000;

// Each run starts with a new, empty window (made and freed outside the time).
void BM_MemoAddLines(benchmark::State& state)
{
    std::unique_ptr<TMemoWindow> window;
    for (auto _ : state) {
        state.PauseTiming();
        // Frees the old window before the next is built. The assignment alone would build the new
        // one while the old still existed.
        window.reset();
        window = std::make_unique<TMemoWindow>();
        state.ResumeTiming();
        for (int i = 0; i < AddedLines; ++i)
            window->Memo().Lines()->Add(RecordLines()[static_cast<size_t>(i) % RecordLines().size()]);
        // Counted in the time, so that work the control puts off until its events are handled,
        // such as painting, is not left out.
        Application->ProcessMessages();
    }
}

void BM_PlainAddLines(benchmark::State& state)
{
    std::unique_ptr<TPlainEditor> editor;
    for (auto _ : state) {
        state.PauseTiming();
        editor.reset();
        editor = std::make_unique<TPlainEditor>();
        state.ResumeTiming();
        // appendPlainText starts a new paragraph for each call, as Add() does a new line, so the
        // record lines go in without a line break of their own.
        for (int i = 0; i < AddedLines; ++i)
            editor->Edit().appendPlainText(
                QString::fromStdString(RecordLines()[static_cast<size_t>(i) % RecordLines().size()]));
        QApplication::processEvents();
    }
}

// --- the first paint after a load
// ---------------------------------------------------------------------------

constexpr int LoadedLines = 100000;

// Built on the first call and kept for the whole process. The callers ask for it while the timer
// is paused or before their loop, so building it is not timed.
const std::string& LoadedText()
{
    static const std::string text = LogText(LoadedLines);
    return text;
}

// Each paint is the first of a new window, loaded outside the time.
void MemoFirstPaint(benchmark::State& state, int line)
{
    std::unique_ptr<TMemoWindow> window;
    for (auto _ : state) {
        state.PauseTiming();
        window.reset();
        window = std::make_unique<TMemoWindow>();
        TVezMemo& memo = window->Memo();
        memo.Lines()->SetText(LoadedText());
        int column = 0, row = 0;
        // The memo wraps, so a line's number is not its row on the screen. RowPos works out the
        // row for SetTopLine while the timer is paused, which leaves only the scrolling and the
        // paint to be timed.
        memo.RowPos(TAuthorPos{0, line}, column, row);
        state.ResumeTiming();
        memo.SetTopLine(row);
        memo.Repaint();
    }
}

void PlainFirstPaint(benchmark::State& state, int line)
{
    std::unique_ptr<TPlainEditor> editor;
    for (auto _ : state) {
        state.PauseTiming();
        editor.reset();
        editor = std::make_unique<TPlainEditor>();
        QPlainTextEdit& edit = editor->Edit();
        edit.setPlainText(QString::fromStdString(LoadedText()));
        // Finding the block is done while the timer is paused; setting the cursor, scrolling and
        // repainting are timed.
        QTextCursor cursor(edit.document()->findBlockByNumber(line));
        state.ResumeTiming();
        edit.setTextCursor(cursor);
        edit.verticalScrollBar()->setValue(
            line == 0 ? 0 : edit.verticalScrollBar()->maximum() * line / LoadedLines);
        edit.viewport()->repaint();
    }
}

void BM_MemoFirstPaintAtTop(benchmark::State& state)
{
    MemoFirstPaint(state, 0);
}
// 99,000 is a multiple of the 8 record lines, so this view starts with the same line as the one at
// the top and shows the same text. The 1,000 lines from there on are more than enough to fill the
// window. Another line number could put different text on the screen and blur the comparison of
// the two paints.
void BM_MemoFirstPaintAt99000(benchmark::State& state)
{
    MemoFirstPaint(state, 99000);
}
void BM_PlainFirstPaintAtTop(benchmark::State& state)
{
    PlainFirstPaint(state, 0);
}
void BM_PlainFirstPaintAt99000(benchmark::State& state)
{
    PlainFirstPaint(state, 99000);
}

// --- typing at the end
// --------------------------------------------------------------------------------------

void BM_MemoTypeAtTheEnd(benchmark::State& state)
{
    // One window serves all the iterations, so the text grows as it is typed: after the 50
    // iterations set below, the last line is 50 characters longer.
    TMemoWindow window;
    TVezMemo& memo = window.Memo();
    memo.Lines()->SetText(LoadedText());
    memo.SetFocus();
    memo.SetCurY(memo.Lines()->Count() - 1);
    memo.SetCurX(LineLength(memo.Lines()->Get(memo.Lines()->Count() - 1)));
    memo.ClearSelection();
    // The view that moved to the end is scrolled and painted whole before the first character, as the
    // editor's is: a paint that typing does not cause is not counted.
    Application->ProcessMessages();
    memo.Repaint();
    for (auto _ : state) {
        // A key press as Windows reports it: the key messages carry the key's code, which for a
        // letter is its capital, and WM_CHAR carries the character typed.
        SendMessage(memo.Handle(), WM_KEYDOWN, 'A', 0);
        SendMessage(memo.Handle(), WM_CHAR, 'a', 0);
        SendMessage(memo.Handle(), WM_KEYUP, 'A', 0);
        Application->ProcessMessages();
    }
}

void BM_PlainTypeAtTheEnd(benchmark::State& state)
{
    TPlainEditor editor;
    QPlainTextEdit& edit = editor.Edit();
    edit.setPlainText(QString::fromStdString(LoadedText()));
    edit.setFocus();
    edit.moveCursor(QTextCursor::End);
    // Handles what the load and the move to the end have left pending, so that the first character
    // is not charged for it.
    QApplication::processEvents();
    for (auto _ : state) {
        // sendEvent delivers the event at once, and the editor inserts the event's text, "a". The
        // repaint follows in processEvents, which is why that call is timed too.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(&edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(&edit, &release);
        QApplication::processEvents();
    }
}

// --- highlighting a megabyte
// --------------------------------------------------------------------------------

class TRunCount : public TRunSink
{
public:
    // Counts the runs and drops them, so that the tokenizer's work is measured without any
    // drawing.
    void EmitRun(const TLineText&, const TStyle&) override { ++Runs; }
    long long Runs = 0;
};

// Times the tokenizer with the settings of the memo's own styler. The lines are read from the memo
// and converted to UTF-32 before the loop, so neither step is counted.
void MemoHighlight(benchmark::State& state, const std::string& text)
{
    TMemoWindow window;
    TVezMemo& memo = window.Memo();
    memo.SetWordWrap(wwNone);
    memo.Lines()->SetText(text);
    TTokenizerSettings settings;
    CollectStylerSettings(settings, memo.SyntaxStyles(), true, false);
    settings.UrlAware = true;
    settings.UrlDelimiters = U" ";
    // The two callbacks hold the memo by reference, so the window has to outlive the settings;
    // being declared first, it is destroyed last.
    settings.IsUrl = [&memo](const TLineText& run) { return memo.WordIsURL(Utf32ToUtf8(run)); };
    settings.IsDelimiter = [&memo](char32_t ch) { return memo.IsDelimiter(ch); };
    std::vector<TLineText> lines;
    for (int i = 0; i < memo.Lines()->Count(); ++i)
        lines.push_back(Utf8ToUtf32(memo.Lines()->Get(i)));
    for (auto _ : state) {
        TRunCount runs;
        // Each pass starts with a new tokenizer, count and style, so nothing left by the last line
        // of one pass reaches the first line of the next. Within a pass one style object serves
        // all the lines.
        TLineTokenizer tokenizer(settings, runs);
        TStyle style;
        for (const TLineText& line : lines)
            tokenizer.Line(line, style);
        benchmark::DoNotOptimize(runs.Runs);
        // Written anew in each pass, so the report shows the runs of one pass and not a sum over
        // the iterations.
        state.counters["runs"] = static_cast<double>(runs.Runs);
    }
}

void PlainHighlight(benchmark::State& state, const std::string& text)
{
    TPlainEditor editor;
    editor.Edit().setPlainText(QString::fromStdString(text));
    // rehighlight() calls highlightBlock for every block of the document again and applies the
    // formats, so it does full work each time although the text has not changed.
    for (auto _ : state)
        editor.Highlighter().rehighlight();
}

void BM_MemoHighlightMegabyte(benchmark::State& state)
{
    // The text is built before MemoHighlight is entered and lives until it returns, so making it
    // is outside the timed loop.
    MemoHighlight(state, MegabyteOfLog());
}
void BM_PlainHighlightMegabyte(benchmark::State& state)
{
    PlainHighlight(state, MegabyteOfLog());
}
void BM_MemoHighlightMegabyteLine(benchmark::State& state)
{
    MemoHighlight(state, MegabyteInOneLine());
}
void BM_PlainHighlightMegabyteLine(benchmark::State& state)
{
    PlainHighlight(state, MegabyteInOneLine());
}

BENCHMARK(BM_MemoAddLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainAddLines)->Unit(benchmark::kMillisecond)->Iterations(3);
// The count is fixed because each iteration loads 100,000 lines while the timer is paused. Left to
// choose, the library repeats until enough timed work has added up, and short paints would bring a
// great many loads with them.
BENCHMARK(BM_MemoFirstPaintAtTop)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainFirstPaintAtTop)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MemoFirstPaintAt99000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainFirstPaintAt99000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MemoTypeAtTheEnd)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_PlainTypeAtTheEnd)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_MemoHighlightMegabyte)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainHighlightMegabyte)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MemoHighlightMegabyteLine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainHighlightMegabyteLine)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithRatios(
        argc, argv,
        {{"10,000 lines added one at a time", "BM_MemoAddLines", "memo", "BM_PlainAddLines", "editor",
          AtMost(2)},
         {"First paint at the top of 100,000 lines", "BM_MemoFirstPaintAtTop", "memo",
          "BM_PlainFirstPaintAtTop", "editor", AtMost(2)},
         {"First paint at line 99,000", "BM_MemoFirstPaintAt99000", "memo", "BM_PlainFirstPaintAt99000",
          "editor", AtMost(2)},
         {"Memo's paint at line 99,000 against its paint at the top", "BM_MemoFirstPaintAt99000", "at 99,000",
          "BM_MemoFirstPaintAtTop", "at the top", AtMost(1.5)},
         {"One character typed at the end", "BM_MemoTypeAtTheEnd", "memo", "BM_PlainTypeAtTheEnd", "editor",
          AtMost(2)},
         {"Highlighting 1 MB of log text", "BM_MemoHighlightMegabyte", "memo", "BM_PlainHighlightMegabyte",
          "rehighlight", AtMost(2)},
         {"Highlighting 1 MB in one line", "BM_MemoHighlightMegabyteLine", "memo",
          "BM_PlainHighlightMegabyteLine", "rehighlight", AtMost(2)}});
}
