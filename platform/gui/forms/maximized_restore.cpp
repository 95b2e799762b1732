#include "platform/gui/forms/maximized_restore.h"

#include <algorithm>

namespace {

// How often a restored form asks for its normal bounds again as the window manager goes on placing it.
constexpr int RestoresPerRestore = 2;

} // namespace

TUnmaximizedStep NextUnmaximizedStep(const TUnmaximizedWindow& window)
{
    const auto hadSize = [&window](const TRect& r) {
        return r.Width() == window.bounds.Width() && r.Height() == window.bounds.Height();
    };
    // Still at the maximized size, the window is yet to be sized by its manager.
    if (window.bounds.Width() == window.maximizedSize.X && window.bounds.Height() == window.maximizedSize.Y)
        return TUnmaximizedStep::Wait;
    // A size the window had before it was maximized is one the manager kept for it (the user's, or the
    // work area's height the program fitted it to): it stays. The bounds just noted as the window's latest
    // are those the manager gave it now, not ones it had before.
    const std::vector<TRect>& kept = window.kept;
    const bool noted = !kept.empty() && kept.back() == window.bounds;
    const bool hadIt = std::any_of(kept.begin(), kept.end() - (noted ? 1 : 0), hadSize);
    if (hadIt || hadSize(window.restoreTo) || window.restoresLeft == 0)
        return TUnmaximizedStep::Stay;
    return TUnmaximizedStep::AskAgain;
}

void TMaximizedRestore::SeenMaximized(const std::optional<TPoint>& size, const TRect& normalBounds,
                                      bool shownMaximized, const std::optional<TRect>& given)
{
    if (!maximizedSeen_ && !shownMaximized)
        restoreTo_ = normalBounds;
    maximizedSeen_ = true;
    if (given)
        restoreTo_ = given;
    restoresLeft_ = RestoresPerRestore;
    if (size)
        maximizedSize_ = *size;
}

std::optional<TRect> TMaximizedRestore::SeenNormal(const TRect& bounds, const std::vector<TRect>& kept)
{
    maximizedSeen_ = false;
    if (!restoreTo_)
        return std::nullopt;
    const TRect restoreTo = *restoreTo_;
    switch (NextUnmaximizedStep({bounds, kept, restoreTo, maximizedSize_, restoresLeft_})) {
    case TUnmaximizedStep::Wait:
        return std::nullopt;
    case TUnmaximizedStep::Stay:
        restoreTo_.reset();
        return std::nullopt;
    case TUnmaximizedStep::AskAgain:
        --restoresLeft_;
        return restoreTo;
    }
    return std::nullopt;
}
