#pragma once

#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/screen.h"

#include <map>
#include <optional>

// The frames the window manager told for top-level forms, by their border style. A manager that a loaded
// machine holds up answers for a form only after it has shown: the frame it told for an earlier form of the
// same border style stands in for its answer, so that the form is fitted with a frame like the one it gets.
class TFramesTold
{
public:
    // The frame told for a form of this style now, kept for later forms of its style; where none is told
    // yet, the one told last for an earlier form of its style; nothing where none ever was.
    std::optional<TFrameExtents> Frame(TFormBorderStyle style, const std::optional<TFrameExtents>& toldNow);

private:
    std::map<TFormBorderStyle, TFrameExtents> FTold; // the last frame told for each style
};
