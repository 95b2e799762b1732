#pragma once

#include "controls/memo/text/line_text.h"

#include <cstdint>
#include <vector>

// Word wrap of one author's line into rows of at most width characters. A row ends after a break character
// (space, "+", "-", "*", "/") where the next word would not fit; a word longer than the width is cut at
// exactly width characters. Nothing is dropped: the rows joined give the line back. A width of 0 or less
// gives the line whole.
std::vector<TLineText> WrapPieces(const TLineText& line, int width);

// Counts the characters WrapPieces reads on this thread while it lives (for tests): the characters it looks
// through for a break and those it copies into rows, a measure of the wrap's work that the machine's load
// does not change. Counters nest: the newest counts.
class TWrapWorkCounter
{
public:
    TWrapWorkCounter();
    ~TWrapWorkCounter();
    TWrapWorkCounter(const TWrapWorkCounter&) = delete;
    TWrapWorkCounter& operator=(const TWrapWorkCounter&) = delete;

    uint64_t Characters() const { return characters_; }

private:
    friend std::vector<TLineText> WrapPieces(const TLineText& line, int width);
    uint64_t characters_ = 0;
    TWrapWorkCounter* outer_;
};
