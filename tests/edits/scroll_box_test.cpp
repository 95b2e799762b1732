/*
 * Drives one scroll box on a shown form through mouse frames, scroll messages and focus changes,
 * and reads the result back as event counts, scroll position, child coordinates and rendered
 * pixels. The fixture's handlers turn the box's two scroll events into plain counters that a test
 * may reset midway. A child's Top moves with the scrolling, so it equals the place it was given
 * minus the bar's position, and several checks rest on that sum. Messages are pumped before each
 * picture is taken, so that layout and scrolling have settled.
 */
#include "controls/edits/boxes/scroll_box.h"
#include "gui_driver.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/scroll_bars.h"
#include "platform/gui/windows/system_metrics.h"
#include "platform/gui/windows/window_functions.h"

#include <gtest/gtest.h>

namespace {

class ScrollBoxes : public testing::Test
{
protected:
    void SetUp() override
    {
        form = ShowTestForm(400, 300);
        // The form is yellow and the box red, so one pixel tells whether the parent's background
        // or the box's own colour was painted.
        form->SetColor(clYellow);
        box = new TVezScrollBox(form);
        box->SetBounds(10, 10, 200, 100);
        box->SetColor(clRed);
        box->SetParent(form);
        box->OnVScroll = [this](TObject*) { ++steps; };
        box->OnVScrollEnd = [this](TObject*) { ++ends; };
    }
    // The form owns the box and the children, so freeing it is all the cleanup there is.
    void TearDown() override { form->Free(); }
    TEdit* Child(int left, int top)
    {
        // The form is the owner but the box is the parent, so the coordinates are the box's.
        auto* child = new TEdit(form);
        child->SetBounds(left, top, 60, 20);
        child->SetParent(box);
        return child;
    }

    TForm* form = nullptr;
    TVezScrollBox* box = nullptr;
    int steps = 0;
    int ends = 0;
};

TEST_F(ScrollBoxes, DraggingTheThumbGivesStepsThenOneEnd)
{
    box->SetBorderStyle(bsNone);
    auto* low = Child(10, 400);
    Pump();
    ASSERT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
    // Half a bar's width in from the right edge; this holds because the box has no border here.
    const int x = box->Width() - GetSystemMetrics(SM_CXVSCROLL) / 2;
    // At position 0 the thumb starts right below the arrow button, so three pixels further is on
    // it.
    const int thumb = GetSystemMetrics(SM_CYVSCROLL) + 3;
    FrameMouseDown(box, {x, thumb});
    // Four moves, at 5, 10, 15 and 20 pixels below the press, which is why at least four steps are
    // expected.
    for (int y = thumb + 5; y <= thumb + 20; y += 5)
        FrameMouseMove(box, {x, y}, {ssLeft});
    EXPECT_EQ(ends, 0);
    FrameMouseUp(box, {x, thumb + 20});
    EXPECT_GE(steps, 4);
    EXPECT_EQ(ends, 1);
    EXPECT_GT(box->VertScrollBar()->Position(), 0);
    EXPECT_EQ(low->Top(), 400 - box->VertScrollBar()->Position());
    // A line step by message: one step and one end, as the bar's arrow sends them.
    steps = ends = 0;
    SendMessage(box->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessage(box->Handle(), WM_VSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(ScrollBoxes, TheClientShowsTheParentsBackgroundAlsoAfterScrolling)
{
    box->SetBorderStyle(bsNone);
    Child(10, 400);
    Pump();
    // The child covers only x 10 to 69, so x 100 shows bare background at any scroll position.
    EXPECT_EQ(Render(box)->Canvas()->Pixels(100, 50), clYellow);
    SendMessage(box->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    Pump();
    EXPECT_EQ(Render(box)->Canvas()->Pixels(100, 50), clYellow);
    EXPECT_EQ(box->Version(), "1.1.0.3");
}

TEST_F(ScrollBoxes, TheBorderColourOnlyOnAFlatSingleBorder)
{
    const struct
    {
        TBorderStyle style;
        bool ctl3D;
        bool drawn;
    } cases[] = {{bsSingle, false, true}, {bsNone, false, false}, {bsSingle, true, false}};
    for (const auto& c : cases) {
        box->SetBorderStyle(c.style);
        box->SetCtl3D(c.ctl3D);
        box->SetBorderColor(clBlue);
        Pump();
        auto shot = Render(box);
        // The corners and the middle of the bottom edge; a box of 200 by 100 ends at pixel 199,
        // 99.
        for (const TPoint p : {TPoint{0, 0}, TPoint{199, 0}, TPoint{199, 99}, TPoint{0, 99}, TPoint{100, 99}})
            EXPECT_EQ(shot->Canvas()->Pixels(p.X, p.Y) == clBlue, c.drawn)
                << c.style << c.ctl3D << " at " << p.X << "," << p.Y;
        box->SetBorderColor(clSilver);
    }
}

TEST_F(ScrollBoxes, FocusScrollsAChildIntoViewOnlyWithAutoScroll)
{
    box->SetBorderStyle(bsNone);
    auto* top = Child(10, 10);
    auto* low = Child(10, 400);
    box->SetAutoScroll(false);
    // The range is set by hand so that there is room to scroll, and a position of 0 means the
    // focus did not use it.
    box->VertScrollBar()->SetRange(500);
    low->SetFocus();
    EXPECT_EQ(box->VertScrollBar()->Position(), 0);
    box->SetAutoScroll(true);
    // The lower edit already has the focus, so it has to leave before focusing it again can
    // scroll.
    top->SetFocus();
    low->SetFocus();
    EXPECT_GT(box->VertScrollBar()->Position(), 0);
    EXPECT_LE(low->Top() + low->Height(), box->ClientHeight());
}

TEST_F(ScrollBoxes, Looks)
{
    form->SetColor(0xF0E0D0);
    box->SetBounds(10, 10, 240, 120);
    box->SetCtl3D(false);
    box->SetBorderColor(0x808080);
    std::vector<TEdit*> edits;
    // Rows are 30 apart, so the last edit ends at 6 + 210 + 20 = 236, well below the 120 high box,
    // and the bar appears.
    for (int i = 0; i < 8; ++i) {
        auto* label = new TLabel(form);
        label->SetCaption("Advanced setting " + std::to_string(i + 1));
        label->SetTransparent(true);
        label->SetBounds(8, 8 + 30 * i, 130, 20);
        label->SetParent(box);
        edits.push_back(Child(140, 6 + 30 * i));
        edits.back()->SetText(std::to_string(100 * (i + 1)));
    }
    SendMessage(box->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    Pump();
    const auto shot = Render(form);
    SaveScreenshot(*shot, "scroll_box", 2);
    // The right and bottom of each rectangle are exclusive: the box covers x 10 to 249 and y 10 to
    // 129, so its top row has 240 pixels.
    EXPECT_EQ(CountPixels(*shot, {10, 10, 250, 11}, 0x808080), 240) << "the border's top";
    EXPECT_EQ(CountPixels(*shot, {10, 10, 11, 130}, 0x808080), 120) << "its left";
    EXPECT_EQ(CountPixels(*shot, {249, 10, 250, 130}, 0x808080), 120) << "its right";
    EXPECT_EQ(CountPixels(*shot, {10, 129, 250, 130}, 0x808080), 240) << "its bottom";
    // The edits end at 11 + 140 + 60 = 211 on the form, so x 225 lies between them and the bar.
    EXPECT_EQ(shot->Canvas()->Pixels(225, 70), 0xF0E0D0u) << "the form shows between the children";
    EXPECT_NE(shot->Canvas()->Pixels(240, 70), 0xF0E0D0u) << "the vertical bar";
    // The edits stand where the scrolling moved them, inside the one-pixel border.
    ASSERT_GT(box->VertScrollBar()->Position(), 0);
    const TEdit* second = edits[1];
    // The second edit was placed at 6 + 30 = 36.
    EXPECT_EQ(second->Top(), 36 - box->VertScrollBar()->Position());
    // The 11 is the box's offset of 10 plus its border; 50 across lands right of the short text,
    // on the edit's white.
    EXPECT_EQ(shot->Canvas()->Pixels(11 + second->Left() + 50, 11 + second->Top() + 10), clWhite);
    EXPECT_EQ(shot->Canvas()->Pixels(11 + second->Left() + 50, 11 + second->Top() - 2), 0xF0E0D0u);
}

} // namespace
