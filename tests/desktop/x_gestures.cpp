#include "x_display.h"

#include "manager_round_trip.h"
#include "pointer_grab.h"
#include "waiting.h"

#include <iostream>
#include <sstream>

// The gestures the tests make to the window manager as a user makes them, each checked for its effect.

namespace {

// How many times in all a gesture the manager did not take is made before the test gives up: under load
// managers have been seen to take the two clicks of a double click for single clicks in one try of two.
constexpr int GestureTries = 5;
// How long a gesture's effect is awaited before the manager is asked whether it has handled the gesture.
constexpr Seconds EffectTime{2};
// How long a window is looked at for the effect of a step of a drag.
constexpr Seconds LookTime{0.5};

// The modifier key held to move and size a window with the mouse, and the button that sizes it.
std::pair<std::string, std::string> ModifierAndSizingButton(WindowManager manager)
{
    if (manager == WindowManager::Metacity || manager == WindowManager::Mutter)
        return {"super", "2"};
    if (manager == WindowManager::KWin)
        return {"super", "3"};
    return {"alt", "3"};
}

template <typename T> std::string Text(const T& value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

::testing::AssertionResult XDisplay::Gesture(const std::string& name, const GestureMaker& make,
                                             const std::function<std::string()>& state) const
{
    const std::string before = state();
    // Whether the state has differed from before at any look: a window that followed the pointer while the
    // manager had it in a drag shows that the manager took the drag, wherever the program puts it after.
    bool seen = false;
    const auto changed = [&] {
        seen = seen || state() != before;
        return seen;
    };
    int unmade = 0;
    for (int tries = 0; tries < GestureTries; ++tries) {
        const bool made = make(changed);
        unmade += made ? 0 : 1;
        // The manager is asked twice: a manager that reads the pointer on a connection of its own besides
        // the one it answers on (its frames') has read both once it answers the second.
        if (!WaitUntil(changed, EffectTime) &&
            !(ManagerAnswers(FName, ReactionTime) && ManagerAnswers(FName, ReactionTime)))
            return ::testing::AssertionFailure() << NameOf(FManager) << " did not answer within "
                                                 << ReactionTime.count() << " s after " << name;
        if (!changed()) {
            std::cerr << NameOf(FManager) << " did not take " << name << " (try " << tries + 1 << " of "
                      << GestureTries << ")\n";
            continue;
        }
        if (made)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << NameOf(FManager) << " took " << name << " only in part: \""
                                             << before << "\" became \"" << state() << "\"";
    }
    return ::testing::AssertionFailure()
           << NameOf(FManager) << " did not take " << name << " in " << GestureTries << " tries (" << unmade
           << " of them the X tools could not make to their end): each time, once it had handled every "
              "event after it, the state it changes was still \""
           << before << "\"";
}

::testing::AssertionResult XDisplay::ManagerKeys(const std::vector<std::string>& keys,
                                                 const std::function<std::string()>& state) const
{
    std::string name = "the keys";
    for (const std::string& key : keys)
        name += " " + key;
    return Gesture(
        name, [&](const Look&) { return Keys(keys); }, state);
}

std::string XDisplay::MaximizedStates(const WindowId& window) const
{
    // "_NET_WM_STATE(ATOM) = _NET_WM_STATE_MAXIMIZED_VERT, _NET_WM_STATE_FOCUSED"
    std::string states;
    for (const char* state : {"_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"})
        if (Property(window, "_NET_WM_STATE").find(state) != std::string::npos)
            states += (states.empty() ? "" : " ") + std::string(state);
    return states.empty() ? "not maximized" : states;
}

std::string XDisplay::Described(const WindowId& window) const
{
    return "\"" + Title(window) + "\" (" + window + ")";
}

::testing::AssertionResult XDisplay::DragGesture(const std::string& name, const WindowId& window, bool sizes,
                                                 const GestureMaker& drag) const
{
    return Gesture(name, drag, [&] { return sizes ? Text(SizeOf(window)) : Text(PlaceOf(window)); });
}

::testing::AssertionResult XDisplay::DoubleClickTitleBar(const WindowId& window) const
{
    const std::optional<FrameExtents> frame = FrameOf(window);
    if (!frame || frame->Top <= 0)
        return ::testing::AssertionFailure() << Described(window) << " has no title bar to double-click";
    // The second click follows the first closely, well inside the time every manager allows a double click.
    const auto doubleClick = [&](const Look&) {
        const WindowPlace place = PlaceOf(window);
        const int x = place.Left + SizeOf(window).Width / 2;
        const int y = place.Top - frame->Top / 2;
        return Tool({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click",
                     "--repeat", "2", "--delay", "40", "1"})
            .has_value();
    };
    return Gesture("the double click on the title bar of " + Described(window), doubleClick,
                   [&] { return MaximizedStates(window); });
}

::testing::AssertionResult XDisplay::Shrink(const WindowId& window, int byWidth, int byHeight) const
{
    const WindowSize size = SizeOf(window);
    const std::string button = ModifierAndSizingButton(FManager).second;
    // kwin ignores the pointer's travel while the program draws the window at the size of the last step, and
    // ends the resize at the step it has got to when the button is let go: each step waits for its size.
    const auto sized = [&](int x, int y) {
        return FManager != WindowManager::KWin ||
               SizeOf(window) == WindowSize{size.Width + x, size.Height + y};
    };
    return DragGesture("the drag that shrinks " + Described(window), window, true, [&](const Look& look) {
        return ModifierDrag(window, size.Width - 40, size.Height - 40, button, -byWidth, -byHeight, look,
                            sized);
    });
}

::testing::AssertionResult XDisplay::Move(const WindowId& window, int byX, int byY) const
{
    const WindowSize size = SizeOf(window);
    return DragGesture("the drag that moves " + Described(window), window, false, [&](const Look& look) {
        return ModifierDrag(window, size.Width / 2, size.Height / 2, "1", byX, byY, look);
    });
}

::testing::AssertionResult XDisplay::DragTitleBar(const WindowId& window, int byX, int byY) const
{
    const std::optional<FrameExtents> frame = FrameOf(window);
    if (!frame || frame->Top <= 0)
        return ::testing::AssertionFailure() << Described(window) << " has no title bar to drag";
    return DragGesture(
        "the drag of the title bar of " + Described(window), window, false, [&](const Look& look) {
            return Drag(window, SizeOf(window).Width / 2, -frame->Top / 2, "", "1", byX, byY, look);
        });
}

bool XDisplay::ModifierDrag(const WindowId& window, int x, int y, const std::string& button, int byX, int byY,
                            const Look& look, const TravelFollowed& followed) const
{
    return Drag(window, x, y, ModifierAndSizingButton(FManager).first, button, byX, byY, look, followed);
}

bool XDisplay::Drag(const WindowId& window, int x, int y, const std::string& modifier,
                    const std::string& button, int byX, int byY, const Look& look,
                    const TravelFollowed& followed) const
{
    const auto run = [this](const std::vector<std::string>& argv) { return Tool(argv).has_value(); };
    const auto moveBy = [&](int x, int y) {
        return run({"xdotool", "mousemove_relative", "--sync", "--", std::to_string(x), std::to_string(y)});
    };
    // A step of the pointer's travel, then a while for the window to follow it. A manager busy with the
    // step before (kwin, while the program draws the window at its last size) may let the pointer's travel
    // pass unseen: the pointer then goes a pixel and back, as a user's hand does, until the window follows.
    // The window is looked at after each step, for a moment: a manager that moves only an outline with the
    // pointer shows nothing before the release.
    const auto step = [&](int stepX, int stepY, int travelledX, int travelledY) {
        if (!moveBy(stepX, stepY))
            return false;
        WaitUntil(look, LookTime);
        if (!followed)
            return true;
        const auto there = [&] { return followed(travelledX, travelledY); };
        const auto deadline = DeadlineAfter(ReactionTime);
        while (!WaitUntil(there, Seconds{3})) {
            if (std::chrono::steady_clock::now() >= deadline || !moveBy(1, 0) || !moveBy(-1, 0))
                return false;
        }
        return true;
    };
    const WindowPlace place = PlaceOf(window);
    // The move in two steps, so that the window manager sees the pointer travel with the button held.
    bool done = run({"xdotool", "mousemove", "--sync", std::to_string(place.Left + x),
                     std::to_string(place.Top + y)}) &&
                (modifier.empty() || run({"xdotool", "keydown", modifier})) &&
                run({"xdotool", "mousedown", button}) && step(byX / 2, byY / 2, byX / 2, byY / 2) &&
                step(byX - byX / 2, byY - byY / 2, byX, byY);
    done = run({"xdotool", "mouseup", button}) && done;
    // The window manager holds the pointer from the press until it has taken the release: then the drag has
    // ended and the window has its last size and place. The key is let go after that, as a user lets it go
    // after the button, so that the program sees its release.
    done = WaitUntil([this] { return PointerGrabbed(FName) == false; }) && done;
    return (modifier.empty() || run({"xdotool", "keyup", modifier})) && done;
}
