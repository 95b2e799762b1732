#include "gui_driver.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/frame_shift.h"
#include "platform/gui/forms/frames_told.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/qt/place_while_framed.h"
#include "platform/gui/qt/window_data.h"
#include "platform/gui/qt/window_widget.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

// Windows placed from stored bounds come wholly onto a screen. The suite runs once on the offscreen
// platform's one screen (800 x 800) and once more on two (two_screens.json: that one, and 1024 x 600 to
// its right, 100 pixels lower).

namespace {

std::string Describe(const TRect& r)
{
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" +
           std::to_string(r.Height());
}

TEST(FormFitting, BoundsFitTheWorkAreaTheyLieOnMost)
{
    const std::vector<TRect> areas = {Rect(0, 0, 800, 600), Rect(800, 0, 1400, 400)};
    const TFrameExtents frame{4, 30, 4, 4};
    const struct
    {
        const char* Name;
        TRect Bounds;
        TRect Expected;
    } cases[] = {
        {"on the first already", Bounds(10, 40, 300, 200), Bounds(10, 40, 300, 200)},
        {"frame off the left edge", Bounds(2, 40, 300, 200), Bounds(4, 40, 300, 200)},
        {"title bar above the top", Bounds(10, 5, 300, 200), Bounds(10, 30, 300, 200)},
        {"frame off the bottom", Bounds(10, 500, 300, 200), Bounds(10, 396, 300, 200)},
        {"larger than the area", Bounds(0, 0, 5000, 5000), Bounds(4, 30, 792, 566)},
        {"mostly on the second", Bounds(700, 40, 500, 300), Bounds(804, 40, 500, 300)},
        {"larger than the second", Bounds(900, 10, 900, 900), Bounds(804, 30, 592, 366)},
        {"off every area: the nearest", Bounds(2000, 100, 300, 200), Bounds(1096, 100, 300, 200)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(FitOnWorkAreas(c.Bounds, areas, frame)), Describe(c.Expected)) << c.Name;
    EXPECT_EQ(Describe(FitOnWorkAreas(Bounds(-900, 0, 10, 10), {}, frame)),
              Describe(Bounds(-900, 0, 10, 10)));
}

// A form with the main window's minimum size, placed from stored bounds before it shows: its client area is
// fitted (its frame follows once the window manager has framed it).
TEST(FormFitting, AStoredPlaceComesWhollyOntoTheScreens)
{
    const int screens = Screen->MonitorCount();
    ASSERT_TRUE(screens == 1 || screens == 2) << screens;
    const struct
    {
        const char* Name;
        TRect Stored;
        TRect OnOne; // the expected bounds with one screen
        TRect OnTwo; // and with two
    } cases[] = {
        {"on the screen already", Bounds(50, 60, 700, 500), Bounds(50, 60, 700, 500),
         Bounds(50, 60, 700, 500)},
        {"a hundred thousand pixels square", Bounds(0, 0, 100000, 100000), Bounds(0, 0, 800, 800),
         Bounds(0, 0, 800, 800)},
        {"a corner left on the screen", Bounds(-600, 700, 700, 500), Bounds(0, 300, 700, 500),
         Bounds(0, 300, 700, 500)},
        {"mostly on the first of two", Bounds(300, 200, 700, 400), Bounds(100, 200, 700, 400),
         Bounds(100, 200, 700, 400)},
        {"beyond the first, on the second", Bounds(1000, 300, 700, 500), Bounds(100, 300, 700, 500),
         Bounds(1000, 200, 700, 500)},
        {"taller than the second", Bounds(900, 150, 900, 700), Bounds(0, 100, 800, 700),
         Bounds(900, 100, 900, 600)},
        {"below the minimum", Bounds(10, 40, 100, 100), Bounds(10, 40, 650, 400), Bounds(10, 40, 650, 400)},
    };
    for (const auto& c : cases) {
        auto* form = new TForm(nullptr);
        form->Constraints()->SetMinWidth(650);
        form->Constraints()->SetMinHeight(400);
        form->SetBounds(c.Stored.Left, c.Stored.Top, c.Stored.Width(), c.Stored.Height());
        form->MakeFullyVisible();
        EXPECT_EQ(Describe(form->BoundsRect()), Describe(screens == 1 ? c.OnOne : c.OnTwo)) << c.Name;
        form->Free();
    }
}

// A window whose size and minimum are larger than the work area, shown centred on the screen: the window
// lies on the screen, the window system's window too, and its minimum is no larger than the screen.
TEST(FormFitting, AMinimumLargerThanTheScreenGivesWay)
{
    const TRect area = Screen->Monitors(0)->WorkareaRect();
    for (TFormBorderStyle border : {bsSizeable, bsDialog}) {
        SCOPED_TRACE(border == bsSizeable ? "sizeable" : "fixed");
        auto* form = new TForm(nullptr);
        form->SetBorderStyle(border);
        form->SetPosition(poScreenCenter);
        form->SetBounds(0, 0, area.Width() + 100, area.Height() + 200);
        form->Constraints()->SetMinWidth(form->Width());
        form->Constraints()->SetMinHeight(form->Height());
        form->Show();
        Pump();

        // The offscreen platform frames a window with a thin border of its own.
        const QWidget* window = form->Window().widget.data();
        const QRect frame = window->frameGeometry();
        EXPECT_EQ(Describe(Bounds(frame.x(), frame.y(), frame.width(), frame.height())), Describe(area));
        const QRect client = window->geometry();
        EXPECT_EQ(Describe(Bounds(client.x(), client.y(), client.width(), client.height())),
                  Describe(form->BoundsRect()));
        EXPECT_EQ(form->Constraints()->MinWidth(), form->Width());
        EXPECT_EQ(form->Constraints()->MinHeight(), form->Height());
        form->Free();
    }
}

// The window system reports a size larger than the work area, as a window manager that answers a request
// with a larger size does: the form kept on the work area is fitted back once; the same answer to the fitted
// size is left alone, the form keeping no more than the work area of it; a size of the user's ends that, and
// a size past the area after it, wider or taller, is fitted back again.
TEST(FormFitting, ASizeReportedPastTheWorkAreaIsFittedBackOnce)
{
    auto* form = new TForm(nullptr);
    form->SetBounds(20, 30, 300, 200);
    form->MakeFullyVisible();
    form->Show();
    Pump();
    // Placed by the window system where it asked: the form is shown and placed.
    QWidget* window = form->Window().widget.data();
    window->move(25, 35);
    Pump();
    const TRect area = Screen->MonitorFromWindow(form->Handle())->WorkareaRect();
    const auto withinArea = [&area](const TRect& bounds) {
        return bounds.Width() <= area.Width() && bounds.Height() <= area.Height();
    };

    const QSize past(area.Width() * 2, area.Height() * 2);
    window->resize(past);
    Pump();
    EXPECT_TRUE(withinArea(form->BoundsRect())) << Describe(form->BoundsRect());
    const QRect fitted = window->geometry();
    EXPECT_TRUE(withinArea(Bounds(fitted.x(), fitted.y(), fitted.width(), fitted.height())))
        << "the window system's window is " << fitted.width() << "x" << fitted.height();

    window->resize(past);
    Pump();
    EXPECT_EQ(window->size(), past) << "fitted back again";
    EXPECT_TRUE(withinArea(form->NormalBounds())) << Describe(form->NormalBounds());

    for (const QSize& larger : {QSize(area.Width() + 50, 300), QSize(400, area.Height() + 50)}) {
        window->resize(400, 300);
        Pump();
        window->resize(larger);
        Pump();
        EXPECT_TRUE(withinArea(form->BoundsRect()))
            << larger.width() << "x" << larger.height() << " fitted to " << Describe(form->BoundsRect());
    }
    form->Free();
}

} // namespace

namespace {

// A form kept on the work area, shown at the bounds; the window system's window of it.
QWidget* ShowFitted(TForm& form, const TRect& bounds)
{
    form.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    form.MakeFullyVisible();
    form.Show();
    Pump();
    return form.Window().widget.data();
}

TFrameExtents FrameOf(const QWidget& window)
{
    const QRect client = window.geometry();
    const QRect frame = window.frameGeometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

} // namespace

// A window manager that puts a window's frame where the window itself asked to be shifts the window by the
// frame's left and top as it shows it, wherever it asked to be on the work area, up to its very edges: the
// window is put back where it asked, once; a move by another amount is the manager's placing, fitted onto the
// work area only where it leaves it.
TEST(FormFitting, AWindowPlacedByItsFrameWhereItAskedIsPutBack)
{
    const TRect area = Screen->Monitors(0)->WorkareaRect();
    const int width = 300, height = 200;
    auto* probe = new TForm(nullptr);
    const TFrameExtents frame = FrameOf(*ShowFitted(*probe, Bounds(100, 100, width, height)));
    probe->Free();
    ASSERT_TRUE(frame.Left > 0 || frame.Top > 0) << "the platform frames no window";
    const int right = area.Right - frame.Right - width, bottom = area.Bottom - frame.Bottom - height;
    const struct
    {
        const char* Name;
        TPoint Asked;
        TPoint Shift;    // where the manager puts the window, from where it asked
        TPoint Expected; // where the form ends
    } cases[] = {
        {"in the middle", {200, 150}, {frame.Left, frame.Top}, {200, 150}},
        {"at the left and top edges",
         {area.Left + frame.Left, area.Top + frame.Top},
         {frame.Left, frame.Top},
         {area.Left + frame.Left, area.Top + frame.Top}},
        {"at the right and bottom edges", {right, bottom}, {frame.Left, frame.Top}, {right, bottom}},
        {"placed elsewhere, on the work area", {200, 150}, {40, 30}, {240, 180}},
        {"placed elsewhere, past the bottom", {right, bottom}, {0, 60}, {right, bottom}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* form = new TForm(nullptr);
        QWidget* window = ShowFitted(*form, Bounds(c.Asked.X, c.Asked.Y, width, height));
        ASSERT_EQ(Describe(form->BoundsRect()), Describe(Bounds(c.Asked.X, c.Asked.Y, width, height)));
        window->setGeometry(c.Asked.X + c.Shift.X, c.Asked.Y + c.Shift.Y, width, height);
        Pump();
        EXPECT_EQ(Describe(form->BoundsRect()), Describe(Bounds(c.Expected.X, c.Expected.Y, width, height)));
        const QRect placed = window->geometry();
        EXPECT_EQ(placed.topLeft(), QPoint(c.Expected.X, c.Expected.Y)) << "the window system's window";
        form->Free();
    }
}

// Whether a manager placed a window by its frame where the window asked to be, whatever the frame has: a
// frame without a left border or without a title bar shifts the window too; without a frame, or moved by
// another amount than a rounding, the window was placed there.
TEST(FormFitting, AWindowShiftedByAnyOfItsFramesSidesWasPlacedByItsFrame)
{
    const TPoint asked{200, 150};
    const struct
    {
        const char* Name;
        TFrameExtents Frame;
        TPoint Placed;
        bool Shifted;
    } cases[] = {
        {"a frame all round", {2, 18, 2, 2}, {202, 168}, true},
        {"a title bar, no left border", {0, 18, 0, 0}, {200, 168}, true},
        {"a left border, no title bar", {4, 0, 4, 4}, {204, 150}, true},
        {"a scaled frame, rounded", {3, 23, 3, 3}, {202, 174}, true},
        {"no frame, where it asked", {0, 0, 0, 0}, {200, 150}, false},
        {"a frame, where it asked", {0, 18, 0, 0}, {200, 150}, false},
        {"a frame, moved further", {2, 18, 2, 2}, {204, 171}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShiftedByItsFrame(asked, c.Placed, c.Frame), c.Shifted) << c.Name;
}

// i3 frames a window in steps, telling a place at each: in a frame of its own off the screen, not mapped yet,
// then where the window goes, still unmapped; it maps the window and tells it where it went only after. A
// place told before the server shows the window decides nothing: it is held back, and taken once, as the
// server exposes the window, when the toolkit has heard of the server's place (until then the form's place
// tells nothing of where the window went). The server is asked nothing at an exposure with no place held
// back.
TEST(FormFitting, APlaceToldWhileTheManagerFramesTheWindowIsHeldBackUntilTheServerShowsIt)
{
    enum TEvent
    {
        Told,   // a place is told; the server shows the window or not
        Exposed // the server exposes the window; the toolkit has heard of the server's place or not
    };
    const struct
    {
        const char* Name;
        TEvent Event;
        bool ServerSays;
        bool Taken;
        bool HeldBack; // a place is held back after the step
    } steps[] = {
        {"in a frame of its own, off the screen", Told, false, false, true},
        {"where the window goes, not mapped yet", Told, false, false, true},
        {"exposed, the server's place not heard of yet", Exposed, false, false, true},
        {"exposed, the server's place heard of", Exposed, true, true, false},
        {"exposed again", Exposed, true, false, false},
        {"moved by the user", Told, true, true, false},
        {"exposed after the move", Exposed, true, false, false},
    };
    TPlaceWhileFramed place;
    for (const auto& step : steps) {
        bool asked = false;
        const bool taken = step.Event == Told ? place.Told(step.ServerSays) : place.Exposed([&] {
            asked = true;
            return step.ServerSays;
        });
        EXPECT_EQ(taken, step.Taken) << step.Name;
        EXPECT_EQ(place.HeldBack(), step.HeldBack) << step.Name;
        if (!step.Taken && step.Event == Exposed && step.ServerSays) {
            EXPECT_FALSE(asked) << step.Name << ": the server asked";
        }
    }
}

// A window manager that lets a hidden window go leaves it where it sees fit (where its frame's corner was):
// the form keeps the place the user left it at, and opens there again.
TEST(FormFitting, AHiddenWindowMovedByTheWindowSystemOpensWhereItWasLeft)
{
    auto* form = new TForm(nullptr);
    QWidget* window = ShowFitted(*form, Bounds(200, 150, 300, 200));
    window->setGeometry(230, 170, 300, 200); // the user's move
    Pump();
    const TRect left = form->BoundsRect();
    ASSERT_EQ(Describe(left), Describe(Bounds(230, 170, 300, 200)));
    form->Hide();
    Pump();
    window->setGeometry(227, 150, 300, 200);
    Pump();
    EXPECT_EQ(Describe(form->BoundsRect()), Describe(left));
    form->Show();
    Pump();
    EXPECT_EQ(Describe(form->BoundsRect()), Describe(left));
    EXPECT_EQ(window->geometry().topLeft(), QPoint(left.Left, left.Top)) << "the window system's window";
    form->Free();
}

// A window manager held up by a loaded machine answers for a form only after it has shown: the frame it told
// for an earlier form of the same border style stands in, never one told for another style.
TEST(FormFitting, TheFrameToldForAnEarlierFormOfItsStyleStandsInForAnAnswerNotYetGiven)
{
    const TFrameExtents sizeable{4, 30, 4, 4};
    const TFrameExtents dialog{2, 24, 2, 2};
    const TFrameExtents sizeableLater{5, 28, 5, 5};
    const auto said = [](const std::optional<TFrameExtents>& frame) {
        return frame ? std::to_string(frame->Left) + "," + std::to_string(frame->Top) : std::string("none");
    };
    TFramesTold told;
    EXPECT_EQ(said(told.Frame(bsSizeable, std::nullopt)), "none") << "nothing told yet";
    EXPECT_EQ(said(told.Frame(bsSizeable, sizeable)), "4,30") << "told now";
    EXPECT_EQ(said(told.Frame(bsSizeable, std::nullopt)), "4,30") << "told for an earlier form";
    EXPECT_EQ(said(told.Frame(bsDialog, std::nullopt)), "none") << "told only for another style";
    EXPECT_EQ(said(told.Frame(bsDialog, dialog)), "2,24") << "a dialog's own";
    EXPECT_EQ(said(told.Frame(bsSizeable, sizeableLater)), "5,28") << "told anew";
    EXPECT_EQ(said(told.Frame(bsSizeable, std::nullopt)), "5,28") << "the last told stands in";
    EXPECT_EQ(said(told.Frame(bsDialog, std::nullopt)), "2,24") << "each style its own";
}
