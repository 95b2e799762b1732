/*
 * Checks the base layers of the 6-series controls on a small form: the scroll bar model and its
 * messages, the border, the alpha value and the style options. The scroll tests move a
 * TGxScrollBar6 and compare its position with the events that its control raised, which the
 * fixture counts. The border and see-through tests render the control and read single pixels.
 * Controls are owned by the form, so freeing it in TearDown ends them too.
 */
#include "controls/grid/edits6/collection_control6.h"
#include "controls/grid/edits6/scroll_control6.h"
#include "gui_driver.h"
#include "paint_test_support.h"

#include "platform/gui/windows/scroll_bars.h"
#include "platform/gui/windows/window_functions.h"

#include <gtest/gtest.h>

namespace {

class Controls6 : public testing::Test
{
protected:
    void SetUp() override { form = ShowTestForm(300, 200); }
    void TearDown() override { form->Free(); }

    // Both counters belong to the fixture and start at 0 for each test; a test that made two such
    // controls would see their events added together.
    TGxScrollControl6* NewScrollControl()
    {
        auto* control = new TGxScrollControl6(form);
        control->SetParent(form);
        control->SetBounds(10, 10, 120, 100);
        control->OnContentScroll = [this](TObject*) { ++contentScrolls; };
        control->OnVerticalScroll = [this](TObject*) { ++verticalScrolls; };
        return control;
    }

    // Reads what the window's own bar holds, not the TGxScrollBar6 model, so a test can tell
    // whether the model was passed on. fMask has to be set before the call, as it selects the
    // fields to fill.
    TScrollInfo WindowBar(TGxScrollControl6* control, int bar)
    {
        TScrollInfo info;
        info.fMask = SIF_ALL;
        GetScrollInfo(control->Handle(), bar, info);
        return info;
    }

    TForm* form = nullptr;
    int contentScrolls = 0;
    int verticalScrolls = 0;
};

// Counts how often its window is made.
class CountedCollection : public TGxCollectionControl6
{
public:
    using TGxCollectionControl6::TGxCollectionControl6;
    int windowsMade = 0;

protected:
    // Runs for the first window and again whenever the control makes a new one, so a rise in
    // windowsMade means a recreation.
    void CreateWnd() override
    {
        ++windowsMade;
        TGxCollectionControl6::CreateWnd();
    }
};

} // namespace

TEST_F(Controls6, ScrollBarClampsAndReportsTheDistance)
{
    TGxScrollBar6& bar = *NewScrollControl()->VertScrollBar();
    // Max 100 and page 10 leave 100 - 10 + 1 = 91 as the last position.
    bar.SetValues(100, 10);
    bar.SetPosition(95);
    EXPECT_EQ(bar.Position(), 91); // the page ends at Max
    EXPECT_EQ(contentScrolls, 1);
    bar.SetPosition(-4);
    EXPECT_EQ(bar.Position(), 0);
    // The end of a scroll moves nothing, so the count stays at the two changes made above.
    bar.Scroll(stEndScroll);
    EXPECT_EQ(contentScrolls, 2);
    // A small step of 1 and a large step of one page: 0 + 1 + 10 = 11.
    bar.Scroll(stSmallIncrement);
    bar.Scroll(stLargeIncrement);
    EXPECT_EQ(bar.Position(), 11);
    bar.Scroll(stLast);
    EXPECT_EQ(bar.Position(), 91);

    // Locked: the model keeps the clamped value and says nothing; unlocking pushes it into the window.
    bar.Lock();
    const int scrolls = contentScrolls;
    bar.SetPosition(500);
    EXPECT_EQ(bar.Position(), 91);
    EXPECT_EQ(contentScrolls, scrolls);
    bar.SetPosition(30);
    bar.Unlock(true);
    EXPECT_EQ(bar.Position(), 30);
}

TEST_F(Controls6, NothingToScrollEmptiesTheRange)
{
    TGxScrollControl6* control = NewScrollControl();
    TGxScrollBar6& horizontal = *control->HorzScrollBar();
    horizontal.SetValues(50, 10);
    horizontal.SetPosition(20);
    // Max 5 is below the page of 10, so position 20 falls to 0 and the window's bar gets an empty
    // range.
    horizontal.SetValues(5, 10); // the page holds everything
    EXPECT_EQ(horizontal.Position(), 0);
    EXPECT_EQ(WindowBar(control, SB_HORZ).nMax, 0);

    TGxScrollBar6& vertical = *control->VertScrollBar();
    vertical.SetValues(10, 5);
    vertical.SetPosition(3);
    // A page of 20 is larger than Max 10: Max, position and the page size just given are all
    // emptied to 0.
    vertical.SetPageSize(20);
    EXPECT_EQ(vertical.Max(), 0);
    EXPECT_EQ(vertical.PageSize(), 0);
    EXPECT_EQ(vertical.Position(), 0);
}

TEST_F(Controls6, ScrollMessagesBecomeStepsAndEvents)
{
    TGxScrollControl6* control = NewScrollControl();
    TGxScrollBar6& bar = *control->VertScrollBar();
    bar.First(); // Max 0: nothing is sent
    EXPECT_EQ(verticalScrolls, 0);
    bar.SetValues(40, 10);
    bar.Next();
    bar.Next();
    // PageDown moves by the page of 10, so with the two single steps the position is 12; each of
    // the three calls told once.
    bar.PageDown();
    EXPECT_EQ(bar.Position(), 12);
    EXPECT_EQ(verticalScrolls, 3);
    control->Perform(WM_VSCROLL, 99, 0); // a code of no scroll: nothing moves, nothing is told
    control->Perform(WM_VSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(bar.Position(), 12);
    EXPECT_EQ(verticalScrolls, 3);
    // The last position is 40 - 10 + 1 = 31.
    bar.Last();
    EXPECT_EQ(bar.Position(), 31);
    EXPECT_TRUE(bar.IsLast());
    bar.First();
    EXPECT_TRUE(bar.IsFirst());

    control->SetScrollBars(sbHorizontal);
    EXPECT_FALSE(bar.Showing());
    EXPECT_TRUE(control->HorzScrollBar()->Showing());
}

TEST_F(Controls6, BorderRingsAndClientArea)
{
    auto* control = new TGxControl6(form);
    control->SetParent(form);
    control->SetBounds(10, 10, 40, 30);
    control->SetColor(clWhite);
    int paints = 0;
    control->OnPaint = [&](TObject*) { ++paints; };
    EXPECT_EQ(control->ClientWidth(), 40);
    control->SetBorderStyle(btLowered);
    control->SetBorderSize(2);
    // A border of 2 takes 2 pixels from each side: 40 - 4 = 36 wide and 30 - 4 = 26 high.
    EXPECT_EQ(control->ClientWidth(), 36);
    EXPECT_EQ(control->ClientHeight(), 26);
    auto picture = Render(control);
    SaveScreenshot(*picture, "control6_lowered_rings", 4);
    // Ring 0 is the outermost. The points lie near the middle of each side, away from the corners
    // where shadow and highlight meet.
    for (int ring = 0; ring < 2; ++ring) {
        SCOPED_TRACE(ring);
        EXPECT_EQ(PixelAt(*picture, ring, 15), ColorToRGB(clBtnShadow));         // left
        EXPECT_EQ(PixelAt(*picture, 20, ring), ColorToRGB(clBtnShadow));         // top
        EXPECT_EQ(PixelAt(*picture, 39 - ring, 15), ColorToRGB(clBtnHighlight)); // right
        EXPECT_EQ(PixelAt(*picture, 20, 29 - ring), ColorToRGB(clBtnHighlight)); // bottom
    }
    EXPECT_EQ(PixelAt(*picture, 2, 15), clWhite);
    EXPECT_GT(paints, 0); // OnPaint follows the painting

    control->SetBorderStyle(btSolid);
    control->SetBorderColor(clRed);
    picture = Render(control);
    // The size of 2 outlives the change of style, so x = 1 and the point (38, 28) still lie in the
    // inner ring.
    EXPECT_EQ(PixelAt(*picture, 1, 15), clRed);
    EXPECT_EQ(PixelAt(*picture, 38, 28), clRed);
}

TEST_F(Controls6, AlphaRecreatesTheWindowOnlyWhenLeaving255)
{
    auto* control = new CountedCollection(form);
    control->SetParent(form);
    control->SetBounds(10, 10, 50, 50);
    control->HandleNeeded();
    // Taken as the base, so the test does not depend on how many windows the setup needed.
    const int made = control->windowsMade;
    control->SetAlpha(200);
    EXPECT_EQ(control->windowsMade, made + 1);
    EXPECT_TRUE(GetWindowLong(control->Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    // Neither 200 to 100 nor the way back to 255 makes another window; only the step from 255 to
    // 200 did.
    control->SetAlpha(100);
    control->SetAlpha(255);
    EXPECT_EQ(control->windowsMade, made + 1);

    auto* copy = new CountedCollection(form);
    copy->Assign(control);
    EXPECT_EQ(copy->Alpha(), 255);
    control->SetAlpha(50);
    // The copy took 255 before, so 50 here shows that Assign carries the alpha value over each
    // time.
    copy->Assign(control);
    EXPECT_EQ(copy->Alpha(), 50);
    EXPECT_EQ(control->Version(), "6.3.2");
}

TEST_F(Controls6, SeeThroughControlShowsItsParent)
{
    form->SetColor(clRed);
    auto* control = new TGxCollectionControl6(form);
    control->SetParent(form);
    control->SetBounds(10, 10, 50, 50);
    control->SetParentColor(false);
    // Unlike the red of the form, so a pixel tells which of the two colours reached it.
    control->SetColor(clBlue);
    // Filling with clNone ends up in the control's own colour: (5, 5) lies in this square and is
    // blue, while (30, 30) outside it shows the red parent.
    control->OnPaint = [control](TObject*) { control->FillRectColor({0, 0, 10, 10}, clNone); };
    control->SetAlpha(128);
    auto picture = Render(control);
    EXPECT_EQ(PixelAt(*picture, 30, 30), clRed);
    EXPECT_EQ(PixelAt(*picture, 5, 5), clBlue);
}

TEST_F(Controls6, PlatformStylesAreNeverAvailable)
{
    auto* control = new TGxStyledControl6(form);
    // Both options are set, so the refusal of soPlatformStyles does not come from a missing
    // option.
    control->SetStyleOptions({soNativeStyles, soPlatformStyles});
    EXPECT_FALSE(control->CanStyle(soPlatformStyles));
    control->SetStyleOptions({});
    EXPECT_FALSE(control->CanStyle(soNativeStyles));
}
