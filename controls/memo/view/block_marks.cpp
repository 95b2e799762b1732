#include "controls/memo/control/vez_custom_memo.h"

#include "platform/gui/windows/window_functions.h"
#include "support/utf8.h"

#include <map>
#include <optional>

// The block words around the caret: when the caret moves, the memo looks below it for the block end and
// above it for the block start that belong together (the styler's BlockStart and BlockEnd words, such as
// begin and end), counting the pairs in between, and marks both for the painter. Only whole words count,
// and the marks name columns of the whole line.

namespace {

std::vector<std::string> Alternatives(const std::string& words)
{
    std::vector<std::string> result;
    size_t start = 0;
    for (size_t comma = words.find(',');; comma = words.find(',', start)) {
        const std::string word =
            words.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!word.empty())
            result.push_back(AsciiUpperCase(word));
        if (comma == std::string::npos)
            return result;
        start = comma + 1;
    }
}

} // namespace

int TVezCustomMemo::FindWholeWord(const std::string& word, const std::string& text, int& pos) const
{
    const TLineText w = DecodeLine(word);
    const TLineText t = DecodeLine(text);
    const size_t at = w.empty() ? TLineText::npos : t.find(w);
    pos = at == TLineText::npos ? 0 : static_cast<int>(at) + 1;
    if (pos == 0)
        return 0;
    const bool startsWord = at == 0 || IsDelimiter(t[at - 1]);
    const bool endsWord = at + w.size() >= t.size() || IsDelimiter(t[at + w.size()]);
    return startsWord && endsWord ? pos : 0;
}

int TVezCustomMemo::FindBlockWord(std::string& words, const std::string& text, int& pos) const
{
    if (words.find(',') == std::string::npos)
        return FindWholeWord(words, text, pos);
    for (const std::string& word : Alternatives(words))
        if (const int found = FindWholeWord(word, text, pos); found > 0) {
            words = word;
            return found;
        }
    return 0;
}

// Every whole-word occurrence of the start and end words (given in upper case) in the line, in column
// order. The line is read once, and the word boundaries, which the styler may answer slowly, are asked
// only where a word's letters stand.
std::vector<TVezCustomMemo::TBlockWordAt>
TVezCustomMemo::BlockWordsOf(const TLineText& line, const std::vector<TLineText>& starts,
                             const std::vector<TLineText>& ends) const
{
    const auto upper = [&](size_t at) {
        const char32_t ch = line[at];
        return ch >= U'a' && ch <= U'z' ? ch - 32 : ch;
    };
    const auto wholeWordAt = [&](const TLineText& word, size_t at) {
        if (word.empty() || line.size() - at < word.size())
            return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (upper(at + i) != word[i])
                return false;
        const size_t after = at + word.size();
        return (at == 0 || IsDelimiter(line[at - 1])) && (after == line.size() || IsDelimiter(line[after]));
    };
    // Most characters begin no block word: they are passed over at a glance.
    TLineText firstLetters;
    for (const auto* words : {&starts, &ends})
        for (const TLineText& word : *words)
            if (!word.empty() && firstLetters.find(word[0]) == TLineText::npos)
                firstLetters += word[0];
    std::vector<TBlockWordAt> found;
    for (size_t at = 0; at < line.size(); ++at) {
        if (firstLetters.find(upper(at)) == TLineText::npos)
            continue;
        for (const auto* words : {&starts, &ends})
            for (const TLineText& word : *words)
                if (wholeWordAt(word, at))
                    found.push_back({static_cast<int>(at), static_cast<int>(word.size()), words == &starts});
    }
    return found;
}

bool TVezCustomMemo::LineHoldsComment(const TLineText& line) const
{
    const TVezCustomMemoStyler& styler = *SyntaxStyles();
    int len = 0, styleIndex = 0, kind = 0;
    return styler.FindCommentStart(line, len, styleIndex, kind) > 0 ||
           (!styler.LineComment().empty() && line.find(DecodeLine(styler.LineComment())) != TLineText::npos);
}

void TVezCustomMemo::MarkMatchingBlocks()
{
    const TVezMemoStrings& lines = *ActiveLines();
    const TVezCustomMemoStyler* styler = SyntaxStyles();
    if (!styler || lines.Count() == 0 || styler->BlockStart().empty() || styler->BlockEnd().empty())
        return;
    std::vector<TLineText> starts, ends;
    for (const std::string& word : Alternatives(styler->BlockStart()))
        starts.push_back(DecodeLine(word));
    for (const std::string& word : Alternatives(styler->BlockEnd()))
        ends.push_back(DecodeLine(word));
    // Each line's words are read once; whether it holds a comment only matters where it holds a word.
    std::map<int, std::vector<TBlockWordAt>> wordsByLine;
    const auto wordsOf = [&](int line) -> const std::vector<TBlockWordAt>& {
        auto known = wordsByLine.find(line);
        if (known == wordsByLine.end())
            known = wordsByLine.emplace(line, BlockWordsOf(LineAt(line), starts, ends)).first;
        return known->second;
    };
    const auto holds = [&](int line, bool start) {
        for (const TBlockWordAt& word : wordsOf(line))
            if (word.Start == start)
                return true;
        return false;
    };
    const auto inComment = [&](int line) { return !wordsOf(line).empty() && LineHoldsComment(LineAt(line)); };
    // Below: the end that closes the block the caret is in (or opens on the caret's line).
    std::optional<TBlockWordAt> end;
    int endLine = -1;
    const int downLevel = holds(FCurY, true) ? 0 : -1;
    int sum = 0;
    for (int line = FCurY; line <= FTopLine + VisibleLineCount() && line < lines.Count() && !end; ++line) {
        const bool comment = inComment(line);
        for (const TBlockWordAt& word : wordsOf(line)) {
            sum += word.Start ? 1 : -1;
            if (!word.Start && sum == downLevel && !comment) {
                end = word;
                endLine = line;
                break;
            }
        }
    }
    // Above, each line read from its end: the start of that block.
    std::optional<TBlockWordAt> start;
    int startLine = -1;
    const int upLevel = holds(FCurY, false) ? 0 : -1;
    sum = 0;
    for (int line = FCurY; line >= FTopLine && line >= 0 && !start; --line) {
        const bool comment = inComment(line);
        const std::vector<TBlockWordAt>& words = wordsOf(line);
        for (auto word = words.rbegin(); word != words.rend(); ++word) {
            sum += word->Start ? -1 : 1;
            if (word->Start && sum == upLevel && !comment) {
                start = *word;
                startLine = line;
                break;
            }
        }
    }
    if (!end || !start) {
        SetBSMark(-1, -1, -1);
        SetBEMark(-1, -1, -1);
        return;
    }
    SetBSMark(endLine, end->Column, end->Length);
    SetBEMark(startLine, start->Column, start->Length);
}

void TVezCustomMemo::InvalidateLineRow(int line)
{
    if (line < 0 || line >= ActiveLines()->Count() || !HandleAllocated())
        return;
    SettleView(); // the row where the view shows it now
    TRect row = LineRect(LineIndexToVisIndex(line));
    row.Bottom += 2;
    InvalidateRect(Handle(), &row, true);
}

// A mark moves to line: the row it left and the row it comes to are painted again.
void TVezCustomMemo::MoveMark(int& oldLine, int line)
{
    InvalidateLineRow(oldLine);
    oldLine = line;
    InvalidateLineRow(line);
}

void TVezCustomMemo::SetBSMark(int line, int start, int length)
{
    MoveMark(BSOldSelLine, line);
    BSSelLine = line;
    BSSelStart = start;
    BSSelLen = length;
}

void TVezCustomMemo::SetBEMark(int line, int start, int length)
{
    MoveMark(BEOldSelLine, line);
    BESelLine = line;
    BESelStart = start;
    BESelLen = length;
}

void TVezCustomMemo::Format()
{
    TVezCustomMemoStyler* styler = SyntaxStyles();
    if (!styler || !styler->CanFormat())
        return;
    ActiveLines()->SetText(styler->GetFormattedText(ActiveLines()->Text()));
}
