/*
 * Checks how the screen object describes the desktop: its monitors, work areas, fonts, forms and
 * cursors. The first tests feed made-up layouts to plain functions, so they don't depend on the
 * machine: StripsOfWorkArea turns a window manager's single work area into strips,
 * WorkAreaBesideStrips cuts strips out of one monitor, and MonitorWorkArea combines that with what
 * the toolkit tells. The later tests compare the global Screen with Qt's own answers and with real
 * forms. Those share Screen with the rest of the program, so they free their forms and reset the
 * program-wide cursor.
 */
#include "platform/gui/core/strings.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/windows/window_functions.h"
#include "support/utf8.h"
#include "window_test_support.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

TEST(Screen, NearestAreaIsTheOneMostOfTheRectangleIsOn)
{
    // Two monitors side by side, a third below the first.
    const std::vector<TRect> areas = {Rect(0, 0, 100, 100), Rect(100, 0, 300, 100), Rect(0, 100, 100, 200)};
    const struct
    {
        // An empty rectangle stands for a point. Rect(90, 10, 150, 20) has 10 columns on the first
        // area and 50 on the second, so it yields 1; Rect(60, 10, 120, 20) has 40 and 20, so it
        // yields 0.
        TRect rect;
        int expected;
    } cases[] = {
        {Rect(10, 10, 20, 20), 0},     // inside one
        {Rect(90, 10, 150, 20), 1},    // more of it on the second
        {Rect(60, 10, 120, 20), 0},    // more of it on the first
        {Rect(150, 150, 150, 150), 1}, // a point off every monitor: the nearest edge
        {Rect(10, 250, 10, 250), 2},   // below the third
        {Rect(-50, -50, -40, -40), 0}, // above and left of all
        {Rect(100, 0, 100, 0), 1},     // a point on a shared edge belongs to the monitor it starts
    };
    // The point (150, 150) is 50 below the second area and 50 to the right of the third; on such a
    // tie the lower index is expected. Right and bottom edges don't belong to an area, so (100, 0)
    // lies on the second.
    for (const auto& c : cases)
        EXPECT_EQ(NearestAreaIndex(areas, c.rect), c.expected)
            << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom;
    // Without any area there is no nearest one, and the answer is -1, not a valid index.
    EXPECT_EQ(NearestAreaIndex({}, Rect(0, 0, 1, 1)), -1);
}

// A desktop of two monitors, 1920 x 1080 and 1280 x 1024 to its right; the monitors and strips are the
// device's, the work areas the toolkit's.
TEST(Screen, APanelsStripNarrowsTheMonitorItsInnerEdgeLiesOn)
{
    using E = TScreenEdge;
    const TRect first = Bounds(0, 0, 1920, 1080);
    // The name refers to scale 1. At 1.75 the origin stays at 1920 and just the size shrinks: 1280
    // / 1.75 is 731.4 and 1024 / 1.75 is 585.1, both rounded down.
    const TRect secondAtOne = Bounds(1920, 0, 1280, 1024);
    const struct
    {
        const char* name;
        TRect device;
        // Device pixels per toolkit pixel. Lengths are divided by it from the monitor's origin: a
        // right strip starting at 3165 is 1245 device pixels in, and 1245 / 1.75 = 711.4 gives
        // 711.
        double scale;
        // A strip runs from the desktop's edge and may cross another monitor on its way. The left
        // strip ending at 1970 has its inner edge on the second monitor, so the first keeps its
        // full area.
        std::vector<TReservedStrip> strips;
        // Rounding always favours the strip: a left strip reaching 30 device pixels in ends at
        // 17.1 and becomes 18, while a bottom edge at 1000 is 571.4 and becomes 571. Quotients
        // that are whole apart from binary error must stay whole: 110 / 1.1 is 100, not 101, and
        // 1067 / 1.1 is 970, not 969.
        TRect expected;
    } cases[] = {
        {"no panel", secondAtOne, 1, {}, secondAtOne},
        {"a top panel on the second",
         secondAtOne,
         1,
         {{E::Top, Rect(1920, 0, 3200, 50)}},
         Rect(1920, 50, 3200, 1024)},
        {"the same panel seen from the first", first, 1, {{E::Top, Rect(1920, 0, 3200, 50)}}, first},
        {"scaled: 50 device pixels are 28.6, rounded inwards; the monitor is 731.4 x 585.1",
         secondAtOne,
         1.75,
         {{E::Top, Rect(1920, 0, 3200, 50)}},
         Rect(1920, 29, 2651, 585)},
        {"scaled: a strip at each edge",
         secondAtOne,
         1.75,
         {{E::Left, Rect(0, 0, 1950, 1024)},
          {E::Right, Rect(3165, 0, 3200, 1024)},
          {E::Bottom, Rect(1920, 1000, 3200, 1080)}},
         Rect(1920 + 18, 0, 1920 + 711, 571)},
        {"a left strip past the first monitor narrows only the second",
         first,
         1,
         {{E::Left, Rect(0, 0, 1970, 1024)}},
         first},
        {"a bottom strip of the taller first monitor",
         secondAtOne,
         1,
         {{E::Bottom, Rect(0, 1040, 1920, 1080)}},
         secondAtOne},
        {"the scale's binary fraction: 110 pixels at 1.1",
         Bounds(0, 0, 1100, 1100),
         1.1,
         {{E::Top, Rect(0, 0, 1100, 110)}},
         Rect(0, 100, 1000, 1000)},
        {"the binary fraction below the edge: a 33 pixel bottom strip at 1.1",
         Bounds(0, 0, 1100, 1100),
         1.1,
         {{E::Bottom, Rect(0, 1067, 1100, 1100)}},
         Rect(0, 0, 1000, 970)},
        {"the binary fraction above the edge: a 69 pixel top strip at 1.15",
         Bounds(0, 0, 1150, 1150),
         1.15,
         {{E::Top, Rect(0, 0, 1150, 69)}},
         Rect(0, 60, 1000, 1000)},
        {"a monitor the scale fills with no whole number of pixels: 1366 x 768 at 1.5 is 910.7 wide",
         Bounds(0, 0, 1366, 768),
         1.5,
         {},
         Rect(0, 0, 910, 512)},
    };
    for (const auto& c : cases) {
        const TRect area = WorkAreaBesideStrips(c.device, c.scale, c.strips);
        EXPECT_EQ(area, c.expected) << c.name << ": " << area.Left << "," << area.Top << "," << area.Right
                                    << "," << area.Bottom;
    }
}

// Window managers that tell one work area around both monitors: fluxbox and IceWM leave their own bars out of
// it without a strip, openbox and metacity cut it as deep as the deepest strip.
TEST(Screen, AWindowManagersBarWithoutAStripNarrowsTheMonitorItStandsOn)
{
    using E = TScreenEdge;
    // 1920 x 1080 with 1280 x 1024 to its right; 1366 x 768 with 1280 x 1024 to its right.
    const TWindowManagerBars tallerFirst{
        Rect(0, 0, 3200, 1080), {}, {Bounds(0, 0, 1920, 1080), Bounds(1920, 0, 1280, 1024)}, {}};
    // The desktop is the box around both monitors: 1366 + 1280 = 2646 wide and, from the taller
    // second one, 1024 high. The first monitor's bottom therefore lies 256 above the desktop's.
    const TWindowManagerBars shorterFirst{
        Rect(0, 0, 2646, 1024), {}, {Bounds(0, 0, 1366, 768), Bounds(1366, 0, 1280, 1024)}, {}};
    const TWindowManagerBars tallerSecond{
        Rect(0, 0, 3200, 1200), {}, {Bounds(0, 0, 1920, 1080), Bounds(1920, 0, 1280, 1200)}, {}};
    // 49 deep, for the cases where a panel's strip accounts for all or part of the cut.
    const TReservedStrip secondsTopPanel{E::Top, Rect(1920, 0, 3200, 49)};
    // Takes the layout by value, so each case gets its own copy and the shared layouts stay
    // unchanged.
    const auto with = [](TWindowManagerBars bars, TRect workArea, std::vector<TRect> unframed) {
        bars.WorkArea = workArea;
        bars.Unframed = std::move(unframed);
        return bars;
    };
    const struct
    {
        const char* name;
        // Unframed windows serve to locate a bar. A cut of 1080 - 1060 = 20 with a 1920 x 20
        // window along the first monitor's bottom gives a strip 1920 wide; with no window, or one
        // just 300 wide, the strip spans all 3200.
        TWindowManagerBars bars;
        // Strips already known from panels. A cut of 49 is explained by the panel and adds
        // nothing; a cut of 60 goes deeper and yields a strip of the full 60, not of the 11 left
        // over.
        std::vector<TReservedStrip> strips;
        // Holds just the added strips, without the panels' own. On the shorter first monitor the
        // cut of 1024 - 1004 = 20 is moved up to that monitor's bottom, 748 to 768. An area equal
        // to the first monitor yields none; taken literally it would be a right strip 1280 wide.
        std::vector<TReservedStrip> expected;
    } cases[] = {
        {"a tool bar along the first's bottom",
         with(tallerFirst, Rect(0, 0, 3200, 1060), {Bounds(0, 1060, 1920, 20), Bounds(-10, -10, 10, 10)}),
         {},
         {{E::Bottom, Rect(0, 1060, 1920, 1080)}}},
        {"the same, the area ending where the taller second's bottom would be, further down",
         with(shorterFirst, Rect(0, 0, 2646, 1004), {Bounds(0, 748, 1366, 20)}),
         {},
         {{E::Bottom, Rect(0, 748, 1366, 768)}}},
        {"a bar that is not seen: along the whole desktop",
         with(tallerFirst, Rect(0, 0, 3200, 1060), {}),
         {},
         {{E::Bottom, Rect(0, 1060, 3200, 1080)}}},
        {"a window too short to be a bar",
         with(tallerFirst, Rect(0, 0, 3200, 1060), {Bounds(0, 1060, 300, 20)}),
         {},
         {{E::Bottom, Rect(0, 1060, 3200, 1080)}}},
        {"the area cut as deep as a panel's strip",
         with(tallerFirst, Rect(0, 49, 3200, 1080), {}),
         {secondsTopPanel},
         {}},
        {"a bar deeper than the panel's strip along its edge",
         with(tallerFirst, Rect(0, 60, 3200, 1080), {}),
         {secondsTopPanel},
         {{E::Top, Rect(0, 0, 3200, 60)}}},
        {"a bar on the left and one on the right",
         with(tallerFirst, Rect(100, 0, 3170, 1080), {}),
         {},
         {{E::Left, Rect(0, 0, 100, 1080)}, {E::Right, Rect(3170, 0, 3200, 1080)}}},
        {"the first monitor's area only is no bar's", with(tallerFirst, Rect(0, 0, 1920, 1080), {}), {}, {}},
        {"nor where the second is taller, and the area ends above its bottom",
         with(tallerSecond, Rect(0, 0, 1920, 1080), {}),
         {},
         {}},
        {"the whole desktop", with(tallerFirst, Rect(0, 0, 3200, 1080), {}), {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripsOfWorkArea(c.bars, c.strips), c.expected) << c.name;

    // The tool bar's strip narrows the first monitor, not the second scaled one beside it.
    const std::vector<TReservedStrip> toolBar = {{E::Bottom, Rect(0, 1060, 1920, 1080)}};
    EXPECT_EQ(WorkAreaBesideStrips(Bounds(0, 0, 1920, 1080), 1, toolBar), Rect(0, 0, 1920, 1060));
    // The strip covers x from 0 to 1920 and the second monitor starts at 1920, so they don't
    // overlap and just the scaling remains.
    EXPECT_EQ(WorkAreaBesideStrips(Bounds(1920, 0, 1280, 1024), 1.75, toolBar), Bounds(1920, 0, 731, 585));
}

// The work area the toolkit tells, within the one beside the strips; where it leaves the monitor out (xfwm4
// telling the first monitor's area as the desktop's, the toolkit giving the second none), the one beside the
// strips alone.
TEST(Screen, AMonitorsWorkAreaIsWithinWhatTheToolkitTellsWhereThatIsOnTheMonitor)
{
    const TRect second = Bounds(1920, 0, 1280, 1024);
    const TRect besidePanel = Rect(1920, 30, 3200, 1024);
    const struct
    {
        const char* name;
        // The result is the overlap of this with the area beside the strips: a bottom at 1000 and
        // a top at 30 both hold. An empty rectangle, or one that merely touches the monitor at x =
        // 1920, has no overlap and is ignored.
        TRect told;
        TRect expected;
    } cases[] = {
        {"the whole monitor told", second, besidePanel},
        {"a bar told", Rect(1920, 0, 3200, 1000), Rect(1920, 30, 3200, 1000)},
        {"nothing told", TRect{}, besidePanel},
        {"the first monitor's area told", Bounds(0, 0, 1920, 1080), besidePanel},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonitorWorkArea(second, c.told, besidePanel), c.expected) << c.name;
}

TEST(Screen, MonitorsAndWorkAreasComeFromTheDesktop)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    // An assertion, since the checks below index monitors by this count.
    ASSERT_EQ(Screen->MonitorCount(), QGuiApplication::screens().size());
    TMonitor* monitor = Screen->PrimaryMonitor();
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->Primary());
    EXPECT_EQ(monitor->BoundsRect(), Bounds(primary->geometry().x(), primary->geometry().y(),
                                            primary->geometry().width(), primary->geometry().height()));
    EXPECT_EQ(monitor->WorkareaRect().Width(), primary->availableGeometry().width());
    EXPECT_EQ(Screen->Width(), monitor->Width());
    EXPECT_EQ(Screen->Height(), monitor->Height());
    EXPECT_EQ(Screen->WorkAreaRect(), monitor->WorkareaRect());
    EXPECT_EQ(Screen->PixelsPerInch(), 96);

    // Far off every monitor: the nearest answers, or none or the primary as asked.
    const TPoint far{monitor->BoundsRect().Right + 5000, 10};
    // Expects the last monitor in the list to be the nearest to a point far to the right; with a
    // single monitor that is the primary.
    EXPECT_EQ(Screen->MonitorFromPoint(far), Screen->Monitors(Screen->MonitorCount() - 1));
    EXPECT_EQ(Screen->MonitorFromPoint(far, mdNull), nullptr);
    EXPECT_EQ(Screen->MonitorFromPoint(far, mdPrimary), monitor);
    // mdNull affects misses alone: a rectangle on the primary still finds it.
    EXPECT_EQ(Screen->MonitorFromRect(Rect(1, 1, 20, 20), mdNull), monitor);
    EXPECT_THROW(Screen->Monitors(Screen->MonitorCount()), std::exception);

    TForm* form = ShowTestForm();
    EXPECT_EQ(Screen->MonitorFromWindow(form->Handle()), monitor);
    // Read before Free, because the form can't be asked afterwards. A handle whose window is gone
    // counts as being on no monitor.
    const HWND gone = form->Handle();
    form->Free();
    EXPECT_EQ(Screen->MonitorFromWindow(gone, mdNull), nullptr);
}

TEST(Screen, FontsAreTheInstalledFamiliesSorted)
{
    TStrings* fonts = Screen->Fonts();
    ASSERT_GT(fonts->Count(), 0);
    // Needs this font family installed on the machine that runs the tests.
    EXPECT_GE(fonts->IndexOf("DejaVu Sans"), 0);
    // Neighbours may compare equal, as the order ignores case.
    for (int i = 1; i < fonts->Count(); ++i)
        EXPECT_LE(CompareTextIgnoreCase(fonts->Strings(i - 1), fonts->Strings(i)), 0);
    EXPECT_FALSE(Screen->HintFont()->Name().empty());
    EXPECT_FALSE(Screen->MenuFont()->Name().empty());
}

TEST(Screen, FormsComeFrontToBackAndTheActiveOneAnswers)
{
    TForm* first = ShowTestForm();
    TForm* second = ShowTestForm();
    auto* edit = new TRecorder(second, nullptr, "edit");
    edit->SetParent(second);
    edit->SetBounds(5, 5, 50, 20);
    edit->SetFocus();
    Pump();
    // Gives the position from front to back, or -1 for a form that is no longer listed.
    auto indexOf = [](TCustomForm* form) {
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (Screen->Forms(i) == form)
                return i;
        return -1;
    };
    EXPECT_EQ(Screen->ActiveForm(), second);
    EXPECT_EQ(Screen->ActiveControl(), edit);
    // The form shown last is in front. The first one is merely required to be behind it, since its
    // exact place isn't at issue yet.
    EXPECT_EQ(indexOf(second), 0);
    EXPECT_GT(indexOf(first), 0);

    first->SetFocus();
    Pump();
    EXPECT_EQ(Screen->ActiveForm(), first);
    EXPECT_EQ(indexOf(first), 0);
    EXPECT_EQ(indexOf(second), 1);
    // The first form has no control to focus, so the second form's edit must not linger as the
    // answer.
    EXPECT_EQ(Screen->ActiveControl(), nullptr);

    first->Free();
    EXPECT_EQ(indexOf(first), -1);
    // Freeing the active form leaves none active at this point; the second form doesn't take over
    // within the call.
    EXPECT_EQ(Screen->ActiveForm(), nullptr);
    second->Free();
}

TEST(Screen, CursorTableAndTheProgramWideCursor)
{
    // An image cursor: pixels in the key colour become see-through, the hot spot stays where it was put.
    TBitmap image;
    image.SetSize(8, 8);
    image.Canvas()->Brush()->SetColor(clWhite);
    image.Canvas()->FillRect(Rect(0, 0, 8, 8));
    // The single pixel in the key colour; its white neighbours let the test tell masked pixels
    // from kept ones.
    image.Canvas()->SetPixels(0, 0, clFuchsia);
    Screen->SetCursors(1000, CreateImageCursor(image, clFuchsia, 3, 4));

    TForm* form = ShowTestForm();
    auto* box = new TRecorder(form, nullptr, "box");
    box->SetParent(form);
    box->SetBounds(10, 10, 50, 50);
    box->SetCursor(1000);
    // The cursor is read after the mouse has moved over the box, as it would for a user.
    SendMouse(box, QEvent::MouseMove, {5, 5});
    const QCursor shape = box->Window().client->cursor();
    EXPECT_EQ(shape.hotSpot(), QPoint(3, 4));
    const QImage pixels = shape.pixmap().toImage();
    EXPECT_EQ(qAlpha(pixels.pixel(0, 0)), 0);
    EXPECT_EQ(pixels.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(Screen->Cursors(1000), CursorShape(1000));

    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    // An assertion, because the next line dereferences the pointer.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The override applies to the whole application, so it must be undone here or it would carry
    // over into later tests.
    Screen->SetCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    form->Free();
}

} // namespace
