/*
 * Renders a memo that draws its own frame and checks its pixels, the label bound to it, and the
 * flashing of its background. Pictures are taken of the memo itself, so pixel (0, 0) is the memo's
 * own corner and not the form's. State changes are followed by Pump before the picture is read.
 * The flash tests use a manual clock, which lets them step through the timer's ticks one by one.
 * The final test runs a flash without a memo and watches when it is destroyed.
 */
#include "controls/pack/inputs/memo_ex.h"

#include "form_fixture.h"
#include "manual_clock.h"

using namespace LabelPositions;

namespace {

// The four values differ from each other, so a single pixel tells which state was painted.
constexpr TColor Normal = 0xF0E0D0, Hot = 0xD0F0E0, Focused = 0xE0D0F0, Disabled = 0xC0C0C0;

class MemoEx : public FormFixture
{
protected:
    TKvpMemoEx* PlaceMemo(TRect bounds = Bounds(100, 50, 200, 80))
    {
        auto* memo = new TKvpMemoEx(form);
        memo->SetParent(form);
        memo->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        ParkMouse();
        return memo;
    }
    // Only the focused state gets its own border colour here, which the focus test reads from the
    // corner pixel.
    static void UseStateColors(TKvpMemoEx& memo)
    {
        TKvpCustomMemoExAppearance& a = *memo.Appearance();
        a.SetNormalBgColor(Normal);
        a.SetHotBgColor(Hot);
        a.SetFocusedBgColor(Focused);
        a.SetDisabledBgColor(Disabled);
        a.SetFocusedBorderColor(0x0000FF);
    }
    // The colour of the inner background ring, where no text is drawn.
    static TColor RingColor(TKvpMemoEx& memo)
    {
        Pump();
        // Column 0 is the border and the client area starts at column 3, so column 1 holds
        // background. Half the height keeps clear of the corners.
        return Render(&memo)->Canvas()->Pixels(1, memo.Height() / 2);
    }
};

} // namespace

TEST_F(MemoEx, TheFrameIsABorderAndTwoRingsOfBackground)
{
    TKvpMemoEx* memo = PlaceMemo();
    memo->Lines()->SetText("ffmpeg version 6.1\r\nInput #0, lavfi");
    Pump();
    const std::unique_ptr<TBitmap> picture = Render(memo);
    SaveScreenshot(*picture, "memo_ex_normal", 2);
    const int w = memo->Width(), h = memo->Height();
    const TColor window = ColorToRGB(clWindow);
    EXPECT_EQ(CountPixels(*picture, {0, 0, w, 1}, 0xA4A0A0), w) << "the top border";
    EXPECT_EQ(CountPixels(*picture, {0, 0, 1, h}, 0xA4A0A0), h) << "the left border";
    // Right and bottom are not included, so this covers rows 1 and 2 without the two border
    // columns: for a width of 200 that is 2 * 198 = 396 pixels.
    EXPECT_EQ(CountPixels(*picture, {1, 1, w - 1, 3}, window), 2 * (w - 2)) << "two rings of background";
    EXPECT_EQ(CountPixels(*picture, {1, h - 3, w - 1, h - 1}, window), 2 * (w - 2));
    // One pixel of border and two of background on each side take 6 from the width, leaving 194 of
    // 200.
    EXPECT_EQ(memo->ClientWidth(), w - 6) << "the client area is inset by 3";
}

TEST_F(MemoEx, TheProgressWindowsDarkLog)
{
    TKvpMemoEx* memo = PlaceMemo(Bounds(10, 10, 360, 120));
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    TKvpCustomMemoExAppearance dark(nullptr);
    // The loop goes through pointers to the setters, so the three states get the same background
    // and the log does not change colour when the mouse or the focus arrives. The second loop does
    // this for the text.
    for (auto set :
         {&TKvpCustomMemoExAppearance::SetNormalBgColor, &TKvpCustomMemoExAppearance::SetHotBgColor,
          &TKvpCustomMemoExAppearance::SetFocusedBgColor})
        (dark.*set)(3487029);
    for (auto set :
         {&TKvpCustomMemoExAppearance::SetNormalTextColor, &TKvpCustomMemoExAppearance::SetHotTextColor,
          &TKvpCustomMemoExAppearance::SetFocusedTextColor})
        (dark.*set)(13490138);
    memo->SetAppearance(&dark);
    memo->Lines()->SetText(
        "frame=  120 fps= 60 q=28.0 size=    256kB time=00:00:04.00\r\nvideo:230kB audio:20kB");
    Pump();
    const std::unique_ptr<TBitmap> picture = Render(memo);
    SaveScreenshot(*picture, "memo_ex_dark_log", 2);
    EXPECT_EQ(picture->Canvas()->Pixels(2, 60), 3487029u);
    EXPECT_EQ(memo->Font()->Color(), 13490138u);
}

TEST_F(MemoEx, BothScrollBarsGetTheCornerSquareInsideTheFrame)
{
    TKvpMemoEx* memo = PlaceMemo();
    memo->SetScrollBars(ssBoth);
    Pump();
    const std::unique_ptr<TBitmap> picture = Render(memo);
    SaveScreenshot(*picture, "memo_ex_scroll_bars", 2);
    const int w = memo->Width(), h = memo->Height();
    // The square is 16 by 16 and ends 3 pixels before the edges, where the frame begins. In a memo
    // of 200 by 80 it covers columns 181 to 196 and rows 61 to 76.
    EXPECT_EQ(CountPixels(*picture, {w - 19, h - 19, w - 3, h - 3}, ColorToRGB(clBtnFace)), 16 * 16);
}

TEST_F(MemoEx, ColoursFollowFocusMouseAndEnabled)
{
    TKvpMemoEx* memo = PlaceMemo();
    UseStateColors(*memo);
    EXPECT_EQ(RingColor(*memo), Normal);

    MouseMove(memo, {50, 30});
    EXPECT_TRUE(memo->MouseOverControl());
    EXPECT_EQ(RingColor(*memo), Hot);

    // The mouse stays over the memo after the click, so it is hot and focused at once, and the
    // colour shows which of the two wins.
    Click(memo, {20, 20});
    ASSERT_TRUE(memo->Focused());
    EXPECT_EQ(RingColor(*memo), Focused) << "focus wins over hot";
    EXPECT_EQ(Render(memo)->Canvas()->Pixels(0, 0), 0x0000FFu) << "the focused border";

    ParkMouse();
    EXPECT_FALSE(memo->MouseOverControl());
    // Parking the mouse ends only the hot state. The focus has to be moved away as well before the
    // normal colour returns.
    form->SetFocus();
    Pump();
    EXPECT_EQ(RingColor(*memo), Normal);

    // Disabling the memo also greys its text and disables the bound label, and hiding it hides the
    // label too.
    memo->SetEnabled(false);
    EXPECT_EQ(RingColor(*memo), Disabled);
    EXPECT_EQ(memo->Font()->Color(), clGrayText);
    EXPECT_FALSE(memo->BoundLabel()->Enabled());
    memo->SetVisible(false);
    EXPECT_FALSE(memo->BoundLabel()->Visible());
}

TEST_F(MemoEx, TheBoundLabelStandsOnItsSide)
{
    TKvpMemoEx* memo = PlaceMemo();
    TKvpControlBoundLabel* label = memo->BoundLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), form);
    // A fixed size of 30 by 15 makes the label's positions below independent of its caption and
    // font.
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 30, 15);
    // The gap is 4 pixels. On the left this gives 100 - 4 - 30 = 66, on the right 300 + 4 = 304,
    // above 50 - 4 - 15 = 31 and below 130 + 4 = 134. At the sides the label is centred: 50 + (80
    // - 15) / 2 = 82.
    const struct
    {
        TBoundLabelPosition position;
        TPoint at;
    } cases[] = {{LabelPositions::lpLeft, {66, 82}},
                 {LabelPositions::lpRight, {304, 82}},
                 {LabelPositions::lpAbove, {100, 31}},
                 {LabelPositions::lpBelow, {100, 134}}};
    for (const auto& c : cases) {
        memo->SetBoundLabelPosition(c.position);
        EXPECT_EQ((TPoint{label->Left(), label->Top()}), c.at) << "position " << c.position;
    }
    label->SetBounds(0, 0, 30, 83);
    memo->SetBoundLabelPosition(LabelPositions::lpRight);
    EXPECT_EQ(label->Top(), 49) << "(80 - 83) div 2 truncates toward zero";
    // The right edge is now 120 + 200 = 320, and the gap of 4 gives 324 without setting the
    // position again.
    memo->SetBounds(120, 50, 200, 80);
    EXPECT_EQ(label->Left(), 324) << "the label follows the memo";
}

TEST_F(MemoEx, AFlashEndsOnTheStoredColoursAndTheMemoKeepsItsFlash)
{
    TManualClock clock;
    auto* memo = new TKvpMemoEx(form);
    // The colours are set between BeginLoading and EndLoading, and the memo must show them once
    // loading has ended.
    memo->BeginLoading();
    memo->SetParent(form);
    memo->SetBounds(10, 10, 200, 80);
    memo->Appearance()->SetNormalBgColor(14677247);
    memo->Appearance()->SetHotBgColor(14677247);
    memo->Appearance()->SetFocusedBgColor(14677247);
    memo->EndLoading();
    EXPECT_EQ(memo->Color(), 14677247u);

    TKvpFlashMemoEx* flash = memo->Flash();
    // Each flash takes two ticks, one for the flash colour and one for the colour to return to.
    // Six ticks are thus three flashes, and the count of 5 set below gives 10.
    EXPECT_EQ(flash->Timer()->RepeatCountLimit(), 6u);
    flash->SetOriginalColor(0x222222); // what starting a flash would set
    flash->Timer()->Start();
    std::vector<TColor> shown;
    for (int tick = 0; tick < 6; ++tick) {
        // Each advance of 150 brings one tick, so the list gets one colour per tick.
        clock.Advance(150);
        shown.push_back(memo->Appearance()->NormalBgColor());
    }
    Pump();
    const TColor flashColor = 0x7878FF, original = 0x222222;
    // The last tick does not return to the original colour given above but to the appearance's
    // stored one. The two differ here so that the end can be told from the ticks in between.
    EXPECT_EQ(shown, (std::vector<TColor>{flashColor, original, flashColor, original, flashColor, 14677247}));
    EXPECT_FALSE(flash->Timer()->Enabled());
    EXPECT_EQ(memo->Flash(), flash) << "the memo's own flash never frees itself";
    EXPECT_EQ(memo->Appearance()->HotBgColor(), 14677247u);
    flash->SetFlashCount(5);
    EXPECT_EQ(flash->Timer()->RepeatCountLimit(), 10u);
}

namespace {

// Reports its own destruction through a flag held by the test, which can still be read once the
// object is gone. The flag must outlive the flash.
class TWatchedFlash : public TKvpFlashBase
{
public:
    explicit TWatchedFlash(bool& freed) : freed_(freed) {}
    ~TWatchedFlash() override { freed_ = true; }

private:
    bool& freed_;
};

} // namespace

TEST(ColorFlash, AFlashThatFreesItselfGoesOnceItsTickHasReturned)
{
    TManualClock clock;
    bool freed = false;
    // The test never deletes this object: it frees itself after its last tick, so it must not be
    // used after the final Pump.
    auto* flash = new TWatchedFlash(freed);
    std::vector<TColor> colors;
    flash->SetOriginalColor(0x111111);
    // One flash is two ticks, so the second advance below is the one that finishes it. With no
    // memo behind it, it ends on the original colour.
    flash->SetFlashCount(1);
    flash->OnFlashColorChanged = [&](TObject*, TColor color) { colors.push_back(color); };
    int finished = 0;
    flash->OnFlashFinished = [&](TObject*) { ++finished; };
    flash->Timer()->Start();
    clock.Advance(150);
    clock.Advance(150);
    EXPECT_EQ(colors, (std::vector<TColor>{0x7878FF, 0x111111}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(freed) << "not inside its own timer's tick";
    // The flash holds the timer whose tick is still running when it finishes, so destroying it
    // there would pull the timer away from under its own call. The release waits for the message
    // loop.
    Pump();
    EXPECT_TRUE(freed);
}
