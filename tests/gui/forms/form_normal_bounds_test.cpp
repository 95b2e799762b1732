#include "gui_driver.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/maximized_restore.h"
#include "platform/gui/qt/window_data.h"
#include "platform/gui/qt/window_widget.h"
#include "platform/gui/windows/messages.h"
#include "platform/gui/windows/window_functions.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <optional>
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
        {"as high as the work area at a width of its own (maximized up and down)",
         {Bounds(350, 0, 801, 709), {before, Bounds(350, 0, 801, 709)}, before, maximized, 2},
         TUnmaximizedStep::AskAgain},
        {"as wide as the work area at a height of its own",
         {Bounds(0, 141, 1216, 561), {before, Bounds(0, 141, 1216, 561)}, before, maximized, 2},
         TUnmaximizedStep::AskAgain},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Named(NextUnmaximizedStep(c.window)), Named(c.expected)) << c.name;
}

// A form's restore from the maximized state as its window manager tells it: the form's latest bounds in the
// normal state kept as the form keeps them, and what each sighting of the form in the normal state asks for.
class TRestoreSteps
{
public:
    void Maximized(TPoint size, const TRect& normalBounds, bool shownMaximized = false,
                   const std::optional<TRect>& given = std::nullopt)
    {
        restore_.SeenMaximized(size, normalBounds, shownMaximized, given);
    }
    // The bounds asked for, or "nothing".
    std::string Normal(const TRect& bounds)
    {
        Note(bounds);
        const std::optional<TRect> asked = restore_.SeenNormal(bounds, kept_);
        if (!asked)
            return "nothing";
        Note(*asked);
        return Describe(*asked);
    }

private:
    void Note(const TRect& bounds)
    {
        if (kept_.empty() || kept_.back() != bounds)
            kept_.push_back(bounds);
    }

    TMaximizedRestore restore_;
    std::vector<TRect> kept_{Bounds(350, 141, 801, 561)};
};

// kwin restores a window to a size of its own, and may keep it at the maximized size for a while, before or
// after the form asks for its bounds: the form asks again as long as the manager puts it at a size of its
// own, twice in each restore, and waiting at the maximized size uses up no ask.
TEST(NormalBounds, ARestoreIsAskedForAgainWhileTheManagerPlacesTheWindowAtASizeOfItsOwn)
{
    const TRect before = Bounds(350, 141, 801, 561);
    const TPoint maximized{1216, 709};
    TRestoreSteps steps;
    steps.Maximized(maximized, before);
    EXPECT_EQ(steps.Normal(Bounds(0, 0, 1216, 709)), "nothing") << "told restored at the maximized size";
    EXPECT_EQ(steps.Normal(Bounds(350, 0, 801, 709)), Describe(before)) << "as high as the work area";
    EXPECT_EQ(steps.Normal(Bounds(0, 0, 1216, 709)), "nothing") << "the maximized size kept once more";
    EXPECT_EQ(steps.Normal(Bounds(350, 120, 801, 640)), Describe(before)) << "another size of its own";
    EXPECT_EQ(steps.Normal(Bounds(350, 100, 801, 600)), "nothing") << "the asks used up";

    steps.Maximized(maximized, before);
    EXPECT_EQ(steps.Normal(Bounds(350, 0, 801, 650)), Describe(before)) << "a restore later asks anew";
    EXPECT_EQ(steps.Normal(before), "nothing") << "at its bounds";
    EXPECT_EQ(steps.Normal(Bounds(350, 0, 801, 630)), "nothing") << "the restore over";
}

// The bounds a form goes back to: those it had, those given to it while maximized, and for a form shown
// maximized none of its own, the bounds its manager restores it to being the ones it keeps.
TEST(NormalBounds, ARestoreAsksForTheBoundsGivenOrKeepsTheManagers)
{
    const TRect before = Bounds(350, 141, 801, 561);
    const TRect given = Bounds(200, 100, 640, 480);
    const TRect managers = Bounds(300, 90, 700, 500);
    const TPoint maximized{1216, 709};
    const struct
    {
        const char* name;
        bool shownMaximized;
        std::optional<TRect> given;
        std::string asked;
    } cases[] = {
        {"maximized by the user", false, std::nullopt, Describe(before)},
        {"maximized by the user, bounds given", false, given, Describe(given)},
        {"shown maximized", true, std::nullopt, "nothing"},
        {"shown maximized, bounds given", true, given, Describe(given)},
    };
    for (const auto& c : cases) {
        TRestoreSteps steps;
        // Seen maximized once as the maximize is told, and again as the manager places the window.
        steps.Maximized(maximized, before, c.shownMaximized);
        steps.Maximized(maximized, before, false, c.given);
        EXPECT_EQ(steps.Normal(managers), c.asked) << c.name;
    }
}

// The toolkit's change of a shown window's state reaches the form, which takes it as the window's.
TEST(NormalBounds, AChangeOfStateIsToldToTheForm)
{
    class TStateForm : public TForm
    {
    public:
        using TForm::TForm;
        void WndProc(TMessage& message) override
        {
            if (message.Msg == CM_WINDOWSTATECHANGED)
                told.push_back(WindowState());
            TForm::WndProc(message);
        }
        std::vector<TWindowState> told;
    };
    auto* form = new TStateForm(nullptr);
    form->SetBounds(40, 30, 300, 200);
    form->Show();
    Pump();
    for (const auto& [command, state] :
         {std::pair{SW_SHOWMAXIMIZED, wsMaximized}, std::pair{SW_RESTORE, wsNormal},
          std::pair{SW_MINIMIZE, wsMinimized}, std::pair{SW_RESTORE, wsNormal}}) {
        form->told.clear();
        ShowWindow(form->Handle(), command);
        Pump();
        EXPECT_EQ(form->told, std::vector<TWindowState>{state}) << "shown with " << command;
    }
    form->Free();
}

// A maximize the toolkit tells in two parts, as it does on a busy machine: its window holds the whole change
// as the form hears the first part, the new place at the old size. The form goes back to the bounds it had.
TEST(NormalBounds, AMaximizeToldInPartsLeavesTheBoundsBeforeIt)
{
    auto* form = new TForm(nullptr);
    const TRect before = Bounds(350, 141, 301, 240);
    form->SetBounds(before.Left, before.Top, before.Width(), before.Height());
    form->Show();
    Pump();
    QWindow* window = form->Window().widget->windowHandle();
    const QRect maximized = window->screen()->availableGeometry();
    window->setGeometry(maximized);
    QMoveEvent move(maximized.topLeft(), QPoint(before.Left, before.Top));
    QCoreApplication::sendEvent(window, &move);
    const TRect toldInPart = form->BoundsRect();
    const bool movedAtTheOldSize = toldInPart.TopLeft() != before.TopLeft() &&
                                   toldInPart.Width() == before.Width() && toldInPart.Height() == before.Height();
    EXPECT_TRUE(movedAtTheOldSize) << "the move heard before the size: " << Describe(toldInPart);

    ShowWindow(form->Handle(), SW_SHOWMAXIMIZED);
    Pump();
    EXPECT_EQ(form->WindowState(), wsMaximized);
    EXPECT_EQ(Describe(form->NormalBounds()), Describe(before));
    form->Free();
}

} // namespace
