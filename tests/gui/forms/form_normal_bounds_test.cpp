#include "platform/gui/forms/forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The bounds a window goes back to from the maximized state, from the latest bounds it took in the normal
// state as window managers tell them while they maximize it (the sequences seen under each), and whether
// it asks for them again as the manager places it after the restore.

namespace {

std::string Describe(const TRect& r)
{
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" +
           std::to_string(r.Height());
}

TEST(NormalBounds, TheStepsOfAMaximizeAreLeftOut)
{
    const struct
    {
        const char* name;
        std::vector<TRect> kept;
        int maximizedWidth, maximizedHeight;
        TRect expected;
    } cases[] = {
        {"the state told first (openbox)",
         {Bounds(151, 60, 998, 703), Bounds(350, 141, 801, 561)},
         1216,
         709,
         Bounds(350, 141, 801, 561)},
        {"the maximized size at the old place, then the new place (xfwm4)",
         {Bounds(151, 60, 998, 703), Bounds(354, 150, 801, 552), Bounds(354, 150, 1216, 704),
          Bounds(150, 64, 1216, 704)},
         1216,
         704,
         Bounds(354, 150, 801, 552)},
        {"the border taken away first (fluxbox)",
         {Bounds(350, 141, 799, 540), Bounds(349, 140, 799, 540), Bounds(349, 140, 1216, 686),
          Bounds(150, 59, 1216, 686)},
         1216,
         686,
         Bounds(350, 141, 799, 540)},
        {"as high as the work area already (metacity)",
         {Bounds(150, 60, 998, 703), Bounds(150, 60, 998, 691), Bounds(150, 77, 998, 691)},
         1216,
         691,
         Bounds(150, 77, 998, 691)},
        {"the width first, then the height",
         {Bounds(300, 100, 800, 500), Bounds(300, 100, 1216, 500), Bounds(300, 100, 1216, 700),
          Bounds(150, 40, 1216, 700)},
         1216,
         700,
         Bounds(300, 100, 800, 500)},
        {"as large as the work area", {Bounds(150, 40, 1216, 700)}, 1216, 700, Bounds(150, 40, 1216, 700)},
        {"the user's last move of a pixel",
         {Bounds(350, 141, 800, 500), Bounds(351, 141, 800, 500)},
         1216,
         700,
         Bounds(351, 141, 800, 500)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(BoundsBeforeMaximizing(c.kept, c.maximizedWidth, c.maximizedHeight)),
                  Describe(c.expected))
            << c.name;
}

const char* Named(TUnmaximizedStep step)
{
    switch (step) {
    case TUnmaximizedStep::Wait:
        return "wait";
    case TUnmaximizedStep::Stay:
        return "stay";
    case TUnmaximizedStep::AskAgain:
        return "ask again";
    }
    return "?";
}

// Maximized at 1216 x 709 from 801 x 561; kwin restores such a window to a height of its own.
TEST(NormalBounds, ARestoredWindowAsksForItsBoundsAgainOnlyAtASizeOfTheManagers)
{
    const TRect before = Bounds(350, 141, 801, 561);
    const TPoint maximized{1216, 709};
    const struct
    {
        const char* name;
        TUnmaximizedWindow window;
        TUnmaximizedStep expected;
    } cases[] = {
        {"still at the maximized size",
         {Bounds(0, 0, 1216, 709), {before}, before, maximized, 2},
         TUnmaximizedStep::Wait},
        {"at a size it had before, at another place",
         {Bounds(150, 4, 800, 700),
          {Bounds(300, 100, 800, 500), Bounds(300, 4, 800, 700)},
          Bounds(300, 100, 800, 500),
          maximized,
          2},
         TUnmaximizedStep::Stay},
        {"at the size of bounds given while maximized",
         {Bounds(210, 90, 640, 480), {before}, Bounds(200, 100, 640, 480), maximized, 2},
         TUnmaximizedStep::Stay},
        {"at a size of the manager's own, just noted, one restore left",
         {Bounds(350, 141, 801, 640), {before, Bounds(350, 141, 801, 640)}, before, maximized, 1},
         TUnmaximizedStep::AskAgain},
        {"at a size of the manager's own, the restores used up",
         {Bounds(350, 120, 801, 640), {before}, before, maximized, 0},
         TUnmaximizedStep::Stay},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Named(NextUnmaximizedStep(c.window)), Named(c.expected)) << c.name;
}

} // namespace
