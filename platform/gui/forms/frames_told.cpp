/*
 * Answers from the frame told now, which replaces the style's remembered one, and otherwise from
 * that memory.
 */
#include "platform/gui/forms/frames_told.h"

std::optional<TFrameExtents> TFramesTold::Frame(TFormBorderStyle style,
                                                const std::optional<TFrameExtents>& toldNow)
{
    if (toldNow) {
        FTold[style] = *toldNow;
        return toldNow;
    }
    const auto told = FTold.find(style);
    if (told == FTold.end())
        return std::nullopt;
    return told->second;
}
