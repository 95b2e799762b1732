/*
 * Compares and resets the tokeniser state of a line and guards two values against going below
 * zero.
 */
#include "controls/memo/text/line_prop.h"

bool TStyle::SameStyle(const TStyle& other) const
{
    // Covers all the fields of TStyle; a new field must be added here, or differing states would
    // pass as equal.
    return isComment == other.isComment && isBracket == other.isBracket && isnumber == other.isnumber &&
           iskeyWord == other.iskeyWord && isdelimiter == other.isdelimiter && isURL == other.isURL &&
           isHighlight == other.isHighlight && EndBracket == other.EndBracket &&
           StartBracket == other.StartBracket && index == other.index && ctype == other.ctype;
}

void TStyle::ClearTokenFlags()
{
    isnumber = iskeyWord = isdelimiter = isURL = isHighlight = false;
}

void TStyle::DecCommentDepth()
{
    if (isComment > 0)
        --isComment;
}

void TLineProp::SetLastChildOfParents(int32_t value)
{
    if (value >= 0)
        FLastChildOfParents = value;
}
