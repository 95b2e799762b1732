/*
 * Checks the progress bar mainly by its pixels. The fixture shows a form with one bar in plain,
 * distinct colours; a test sets properties, calls Shot to process pending messages and render the
 * form, and compares rows of pixels as runs of colour. Counting subclasses of the bar and of a
 * parent panel tell how often painting happened, and a manual clock drives the timer of the
 * endless mode. One further test formats the two numbers of the bar's text without a window, and
 * the last one draws a gallery and measures it.
 */
#include "controls/edits/boxes/progress_bar.h"
#include "gui_driver.h"
#include "manual_clock.h"
#include "platform/gui/graphics/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Colours and lengths of the runs of equal pixels along a row.
using TRuns = std::vector<std::pair<TColor, int>>;

class CountingBar : public TVezProgressBar
{
public:
    using TVezProgressBar::TVezProgressBar;
    // Tests set this to 0 after Pump, so that paints left over from the setup are not counted.
    int paints = 0;

protected:
    void Paint() override
    {
        ++paints;
        TVezProgressBar::Paint();
    }
};

// A parent in a colour no bar uses, that notes the paints that reached any of its pixels.
class ProbedPanel : public TCustomControl
{
public:
    using TCustomControl::TCustomControl;
    int visiblePaints = 0;

protected:
    void Paint() override
    {
        TRect clip;
        // A Paint call whose clip is empty changes no pixel and is not counted.
        if (GetClipBox(*Canvas(), clip) != NULLREGION)
            ++visiblePaints;
        Canvas()->Brush()->SetColor(clFuchsia);
        Canvas()->FillRect(ClientRect());
    }
};

// The level colours are set by NewBar; Back and Border are what the tests expect of a bar whose
// own settings for these are left alone.
constexpr TColor L0 = 0x00C000, L1 = 0x00C0C0, L2 = 0x0080FF, L3 = 0x0000C0, Back = clWhite, Border = clGray;

// A bar 102 x 20 pixels at (10, 10), its inner length 100, in solid colours and without text.
class ProgressBars : public testing::Test
{
protected:
    void SetUp() override
    {
        form = ShowTestForm(300, 200);
        // The form's colour differs from those of the bar, so fill that leaves the bar can be told
        // from the ground.
        form->SetColor(clBtnFace);
        bar = NewBar(10, 10);
    }
    void TearDown() override { form->Free(); }
    // The form is passed as owner and is also the parent. Range and position keep their defaults,
    // and the tests rely on 0 to 100, where one position equals one inner pixel.
    CountingBar* NewBar(int left, int top, int width = 102, int height = 20)
    {
        auto* b = new CountingBar(form);
        b->SetBounds(left, top, width, height);
        b->SetRounded(false);
        b->SetShowGradient(false);
        b->SetShowPosition(false);
        b->SetLevel0Color(L0);
        b->SetLevel1Color(L1);
        b->SetLevel2Color(L2);
        b->SetLevel3Color(L3);
        b->SetParent(form);
        return b;
    }
    std::unique_ptr<TBitmap> Shot()
    {
        // Pending messages are handled first, so the picture shows the properties just set.
        Pump();
        return Render(form);
    }
    // Covers the columns from "from" up to but not including "to", so the lengths add up to to -
    // from. White, white, green gives {white, 2}, {green, 1}.
    TRuns Row(TBitmap& bitmap, int y, int from, int to)
    {
        TRuns runs;
        for (int x = from; x < to; ++x) {
            const TColor c = bitmap.Canvas()->Pixels(x, y);
            if (runs.empty() || runs.back().first != c)
                runs.push_back({c, 0});
            ++runs.back().second;
        }
        return runs;
    }

    TForm* form = nullptr;
    CountingBar* bar = nullptr;
};

TEST_F(ProgressBars, StackedSegmentsTakeTheColoursOfTheLevelsPassed)
{
    bar->SetStacked(true);
    // Levels begin at 70 and 90 percent, so a full bar splits its 100 inner pixels into 70, 20 and
    // 10. The fourth colour does not appear, since no pixel lies beyond 100 percent.
    const struct
    {
        int position;
        TRuns runs; // from the left border through the right border
    } cases[] = {
        {50, {{Border, 1}, {L0, 50}, {Back, 50}, {Border, 1}}},
        {80, {{Border, 1}, {L0, 70}, {L1, 10}, {Back, 20}, {Border, 1}}},
        {100, {{Border, 1}, {L0, 70}, {L1, 20}, {L2, 10}, {Border, 1}}},
    };
    for (const auto& c : cases) {
        bar->SetPosition(c.position);
        auto shot = Shot();
        EXPECT_EQ(Row(*shot, 20, 10, 112), c.runs) << c.position;
    }
}

TEST_F(ProgressBars, OneLevelColourByThePercentage)
{
    bar->SetCompletionSmooth(true);
    const struct
    {
        int position;
        TColor color;
    } cases[] = {{69, L0}, {70, L1}, {89, L1}, {90, L2}, {99, L2}, {100, L3}};
    for (const auto& c : cases) {
        bar->SetPosition(c.position);
        auto shot = Shot();
        EXPECT_EQ(shot->Canvas()->Pixels(15, 20), c.color) << c.position;
        // The row starts at column 12, one past the first inner column. At position 69 the run is
        // 67 pixels long and ends at column 78.
        EXPECT_EQ(Row(*shot, 20, 12, 112)[0], std::make_pair(c.color, c.position - 2)) << c.position;
    }
}

TEST_F(ProgressBars, BlocksOfSevenPixelsWithTwoPixelGaps)
{
    // Each row adds up to 99 columns. At 22 two full blocks with their gaps take 18 pixels and a
    // third block is cut to 2; at 9 the first gap has not opened yet, so the run is 8 long.
    const struct
    {
        int position;
        TRuns runs; // from the first inner column on
    } cases[] = {
        {1, {{Back, 99}}},
        {9, {{L0, 8}, {Back, 91}}},
        {10, {{L0, 7}, {Back, 92}}},
        {22, {{L0, 7}, {Back, 2}, {L0, 7}, {Back, 2}, {L0, 2}, {Back, 79}}},
    };
    for (const auto& c : cases) {
        bar->SetPosition(c.position);
        auto shot = Shot();
        EXPECT_EQ(Row(*shot, 20, 12, 111), c.runs) << c.position;
    }
}

TEST_F(ProgressBars, GradientHalvesAndNoStepsAtAll)
{
    bar->SetStacked(true);
    bar->SetShowGradient(true);
    bar->SetLevel0ColorTo(clWhite);
    // Zero steps must still draw something: one flat band in each half.
    bar->SetSteps(0);
    bar->SetPosition(50);
    auto shot = Shot();
    // The upper half in the partner colour, the lower half in the level colour, one band each.
    for (int y = 11; y < 20; ++y)
        EXPECT_EQ(shot->Canvas()->Pixels(30, y), clWhite) << y;
    for (int y = 20; y < 29; ++y)
        EXPECT_EQ(shot->Canvas()->Pixels(30, y), L0) << y;
    bar->SetSteps(8);
    shot = Shot();
    EXPECT_EQ(shot->Canvas()->Pixels(30, 11), clWhite);
    EXPECT_EQ(shot->Canvas()->Pixels(30, 20), L0);
    // With 8 steps the rows between the edge and the middle take mixed colours, so row 15 matches
    // neither end.
    EXPECT_NE(shot->Canvas()->Pixels(30, 15), clWhite);
    EXPECT_NE(shot->Canvas()->Pixels(30, 15), L0);
}

TEST_F(ProgressBars, APercentageAboveAHundredKeepsItsTextAndTheFillInsideTheBar)
{
    // The loop ends with stacked off, which the text comparison further down needs, as both bars
    // it compares with are not stacked either.
    for (bool stacked : {true, false}) {
        bar->SetStacked(stacked);
        bar->SetMin(10);
        bar->SetMax(110);
        bar->SetPosition(110);
        // The range is 100 wide and the position is taken as it stands, so 110 reads as 110
        // percent; counted from the minimum it would be 100.
        EXPECT_EQ(bar->Percentage(), 110);
        auto shot = Shot();
        EXPECT_EQ(shot->Canvas()->Pixels(111, 20), Border) << stacked;
        // Columns 112 to 199 lie right of the bar, so fill running past the border would break up
        // this single run of 88. Pixels gives real colours, hence the conversion of the system
        // colour.
        EXPECT_EQ(Row(*shot, 20, 112, 200), (TRuns{{ColorToRGB(clBtnFace), 88}})) << stacked;
    }
    // The text reads 110%: as a bar at 100 % whose format writes "110%".
    bar->SetShowPosition(true);
    auto* same = NewBar(10, 60);
    same->SetStacked(false);
    same->SetShowPosition(true);
    same->SetPosition(100);
    same->SetFormat("110%%");
    // This bar shows its default text at 100 percent. It has to differ, or the equality above
    // would also hold if no text were drawn.
    auto* other = NewBar(10, 100);
    other->SetStacked(false);
    other->SetShowPosition(true);
    other->SetPosition(100);
    auto shot = Shot();
    int differentFromSame = 0, differentFromOther = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 102; ++x) {
            differentFromSame +=
                shot->Canvas()->Pixels(10 + x, 10 + y) != shot->Canvas()->Pixels(10 + x, 60 + y);
            differentFromOther +=
                shot->Canvas()->Pixels(10 + x, 10 + y) != shot->Canvas()->Pixels(10 + x, 100 + y);
        }
    EXPECT_EQ(differentFromSame, 0);
    EXPECT_GT(differentFromOther, 0);
}

TEST_F(ProgressBars, PositionPaintsAtOnceUnlessNeitherBlockNorPercentMoved)
{
    bar->SetMax(1000);
    bar->SetPosition(10);
    // Works off the paint still pending from the new maximum before the counter is cleared.
    Pump();
    bar->paints = 0;
    for (int position = 11; position <= 14; ++position)
        bar->SetPosition(position);
    // One percent is 10 positions here, so these four steps change nothing visible. No Pump comes
    // before the checks, which shows that the paints counted below happen inside SetPosition.
    EXPECT_EQ(bar->paints, 0);
    bar->SetPosition(15);
    EXPECT_EQ(bar->paints, 1);
    bar->SetPosition(20);
    EXPECT_EQ(bar->paints, 2);
    // Out of range: the nearer end, unpainted.
    bar->SetPosition(5000);
    EXPECT_EQ(bar->Position(), 1000);
    bar->SetPosition(-5);
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(bar->paints, 2);
    // A small range paints every position.
    bar->SetMax(100);
    Pump();
    bar->paints = 0;
    bar->SetPosition(50);
    bar->SetPosition(50);
    // Setting the same position a second time paints again.
    EXPECT_EQ(bar->paints, 2);
}

// A square bar covers its whole rectangle, so that a new position paints the bar alone and nothing of the
// parent behind it; a rounded bar's parent shows in its corners and is painted there.
TEST_F(ProgressBars, ASquareBarPaintsNothingOfItsParent)
{
    auto* panel = new ProbedPanel(form);
    panel->SetBounds(0, 0, 200, 100);
    panel->SetParent(form);
    for (const bool rounded : {false, true}) {
        SCOPED_TRACE(rounded ? "rounded" : "square");
        CountingBar* probed = NewBar(10, 10);
        probed->SetParent(panel);
        probed->SetRounded(rounded);
        probed->SetPosition(30);
        // Lets the first paint of bar and panel finish, so that the counters see just the change
        // from 30 to 40.
        Pump();
        panel->visiblePaints = 0;
        probed->paints = 0;
        probed->SetPosition(40);
        Pump();
        EXPECT_GT(probed->paints, 0);
        EXPECT_EQ(panel->visiblePaints > 0, rounded);
        // The panel sits at (0, 0) in the form, so the bar's bounds within the panel are also its
        // place in the shot.
        EXPECT_EQ(CountPixels(*Shot(), probed->BoundsRect(), clFuchsia) > 0, rounded);
        // The next round puts its bar in the same place, so this one has to go first.
        probed->Free();
    }
}

TEST_F(ProgressBars, TheInfiniteWindowSlidesOnTheTimer)
{
    TManualClock clock;
    bar->SetCompletionSmooth(true);
    bar->SetInfinite(true);
    auto shot = Shot();
    // At the start, the window covers the first columns.
    EXPECT_EQ(shot->Canvas()->Pixels(15, 20), L0);
    EXPECT_EQ(shot->Canvas()->Pixels(40, 20), Back);
    // Time passing does not move the window while Animated is off.
    clock.Advance(500);
    EXPECT_EQ(Shot()->Canvas()->Pixels(15, 20), L0);
    bar->SetAnimated(true);
    clock.Advance(50); // the first tick turns forward
    clock.Advance(5 * 50);
    shot = Shot();
    // Position 20: d = 20, the window from 10 to 32 pixels into the bar.
    EXPECT_EQ(Row(*shot, 20, 12, 111), (TRuns{{Back, 8}, {L0, 22}, {Back, 69}}));
    bar->SetAnimated(false);
    clock.Advance(500);
    // Stopping the animation leaves the window where it was instead of taking it back to the
    // start.
    EXPECT_EQ(Row(*Shot(), 20, 12, 111), (TRuns{{Back, 8}, {L0, 22}, {Back, 69}}));
}

TEST(GaugeText, FormatOfTheTwoIntegers)
{
    // The arguments are 50 and 100. "%*d|" takes the 50 as its width, so "100" gets 47 spaces in
    // front. A foreign type, a third argument, an index past 1 or a lone "%" gives no text at all,
    // not a partial one.
    const struct
    {
        std::string format;
        std::optional<std::string> text;
    } cases[] = {
        {"%d of %d", "50 of 100"}, {"%1:d/%0:d", "100/50"},
        {"%5d|", "   50|"},        {"%-5d|", "50   |"},
        {"%.3d", "050"},           {"%x", "32"},
        {"%d%%", "50%"},           {"%*d|", std::string(47, ' ') + "100|"},
        {"%s", std::nullopt},      {"%d %d %d", std::nullopt},
        {"%f", std::nullopt},      {"%2:d", std::nullopt},
        {"50%", std::nullopt},     {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTwoIntegers(c.format, 50, 100), c.text) << c.format;
}

TEST_F(ProgressBars, Looks)
{
    form->SetBounds(10, 10, 420, 250);
    // The fixture's bar would stand in the gallery's way. The member dangles from here on and must
    // not be used in this test.
    bar->Free();
    const int positions[] = {35, 80, 100};
    for (int i = 0; i < 3; ++i) {
        auto* stacked = new TVezProgressBar(form);
        stacked->SetBounds(10, 10 + 26 * i, 250, 20);
        stacked->SetStacked(true);
        stacked->SetSteps(4);
        stacked->SetRounded(false);
        stacked->SetBorderColor(0x808080);
        stacked->Font()->SetStyle({fsBold});
        stacked->SetParent(form);
        stacked->SetPosition(positions[i]);
    }
    // One value for each colour range: below 70, below 90, below 100, and 100 itself. Odd entries
    // are drawn smooth, even ones in blocks.
    const int levels[] = {50, 75, 95, 100};
    for (int i = 0; i < 4; ++i) {
        auto* level = new TVezProgressBar(form);
        level->SetBounds(10, 90 + 26 * i, 250, 20);
        level->SetCompletionSmooth(i % 2 == 1);
        level->SetParent(form);
        level->SetPosition(levels[i]);
    }
    auto* vertical = new TVezProgressBar(form);
    vertical->SetBounds(280, 10, 30, 200);
    vertical->SetOrientation(goVertical);
    vertical->SetCompletionSmooth(true);
    vertical->SetParent(form);
    vertical->SetPosition(60);
    auto* blocks = new TVezProgressBar(form);
    blocks->SetBounds(330, 10, 30, 200);
    blocks->SetOrientation(goVertical);
    blocks->SetParent(form);
    blocks->SetPosition(45);
    auto* infinite = new TVezProgressBar(form);
    infinite->SetBounds(10, 200, 250, 20);
    infinite->SetCompletionSmooth(true);
    infinite->SetInfinite(true);
    // Without text, the moving block is the one thing inside the bar that the measurement can
    // meet.
    infinite->SetShowPosition(false);
    infinite->SetParent(form);
    auto shot = Shot();
    SaveScreenshot(*shot, "progress_bars", 2);

    // How far a horizontal bar's fill reaches from its left edge, read along a row below the text and short
    // of the rounded corners; and how far a position reaches, to a block's width.
    const auto filled = [&](int left, int top) {
        // Keeps the last column that is not white, so gaps between blocks do not end the search.
        // An empty bar gives 1, and the scan stops at column left + 245, so the result is at most
        // 246.
        int last = left;
        for (int x = left + 1; x < left + 246; ++x)
            if (shot->Canvas()->Pixels(x, top + 17) != clWhite)
                last = x;
        return last + 1 - left;
    };
    // The inner length is 250 - 2 = 248: position 35 gives 86 + 1 = 87, and 100 gives 249, cut to
    // the 246 that filled can return. The tolerance of 6 used below allows for a block that is cut
    // or not yet begun.
    const auto reach = [](int position) { return std::min(248 * position / 100 + 1, 246); };
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(filled(10, 10 + 26 * i), reach(positions[i]), 6) << positions[i];
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(filled(10, 90 + 26 * i), reach(levels[i]), 6) << levels[i];
    // Each level fills in a colour of its own.
    std::set<TColor> levelColours;
    for (int i = 0; i < 4; ++i)
        levelColours.insert(shot->Canvas()->Pixels(14, 90 + 26 * i + 10));
    EXPECT_EQ(levelColours.size(), 4u);
    // The vertical bars fill from the bottom up.
    for (const auto* upright : {vertical, blocks}) {
        const TRect r = upright->BoundsRect();
        int top = r.Top + 6; // below the rounded corners
        // Walks down through the empty part until the fill begins; the bound ends the walk in a
        // bar with no fill.
        while (top < r.Bottom && shot->Canvas()->Pixels(r.Left + 4, top) == clWhite)
            ++top;
        // The inner height is 198, so position 60 should stand 118 pixels high and position 45 89
        // pixels.
        EXPECT_NEAR(r.Bottom - 1 - top, (r.Height() - 2) * upright->Position() / 100, 3)
            << upright->Position();
    }
    EXPECT_LT(filled(10, 200), 30) << "the moving block of the bar without an end, at its start";
}

} // namespace
