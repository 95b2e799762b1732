/*
 * Exercises a skinned combo box whose entries are drawn by a handler: its hover look, the order of
 * the drawing stages, the size of its list and its pictures in several skins. SetUp fills the box
 * with three entries and installs a handler that logs each call and paints a coloured mark and the
 * name. Tests clear the log before a rendering to see that painting alone, and move the manual
 * clock by hand to let the hover timer run. The list control is used only while the box is dropped
 * down.
 */
#include "controls/skins/built_in/built_in_skins.h"
#include "controls/skins/controls/skin_combo_box.h"
#include "controls/skins/paint/text_output.h"
#include "drop_down_checks.h"
#include "gui_driver.h"
#include "manual_clock.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/theme.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/windows/system_metrics.h"
#include "skin_form_fixture.h"
#include "skin_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The skinned combo box as the main window's profile list: hover, entries drawn by their owner, sizes and
// pictures.

namespace {

class ProfileCombo : public SkinFormFixture
{
protected:
    void SetUp() override
    {
        SkinFormFixture::SetUp();
        ShowForm(260, 200);
        // Keeps the pointer away from where the box will appear, so that it does not start out
        // hot.
        MouseMove(form, {250, 190});
        combo = new TQvComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(10, 10, 180, 30);
        combo->SetStyle(csOwnerDrawVariable);
        // Automatic height is switched off before the height is set, so that the entries keep 26
        // pixels whatever the font.
        combo->SetAutoItemHeight(false);
        combo->SetItemHeight(26);
        combo->SetDropDownCount(14);
        for (const char* profile : {"DivX 720p", "XviD 480p", "MPEG-2 DVD"})
            combo->Items()->Add(profile);
        combo->SetItemIndex(0);
        // The main window's handler: a coloured mark before the name, drawn in the pre-paint stage.
        combo->OnDrawItem = [this](TObject*, TCanvas& canvas, TRect& rect, int index, TOwnerDrawState state,
                                   TQvPaintStage stage, bool& paintDefault) {
            // Logged before the early return so that the post-paint calls are recorded too. The
            // odComboBoxEdit state tells the entry shown in the box itself from the entries in the
            // list.
            drawn.push_back({index, state.Contains(odComboBoxEdit), stage});
            if (stage != pstPrePaint)
                return;
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(index == 1 ? 0x0000A000 : 0x00C05000);
            // In a 26-pixel entry the mark is 12 by 12, or 144 pixels, which is why the picture
            // test can ask for more than 100 per mark in the list.
            canvas.FillRect({rect.Left + 3, rect.Top + 7, rect.Left + 15, rect.Bottom - 7});
            TRect text{rect.Left + 20, rect.Top, rect.Right, rect.Bottom};
            canvas.Brush()->SetStyle(bsClear);
            DrawSkinText(canvas, combo->Items()->Strings(index), text, DT_SINGLELINE | DT_VCENTER, gldNone,
                         clNone, tra0);
            // Tells the box that the entry is done; otherwise it would draw its own version as
            // well.
            paintDefault = false;
        };
        Pump();
    }
    struct TDrawn
    {
        int index;
        bool face;
        TQvPaintStage stage;
        // Lets a test compare a whole record at once and thus check index, place and stage
        // together.
        friend bool operator==(const TDrawn&, const TDrawn&) = default;
    };

    TManualClock clock; // made before the form: the box's hover timer may start as it is shown
    TQvComboBox* combo = nullptr;
    std::vector<TDrawn> drawn;
};

TEST_F(ProfileCombo, TheHotLookGoesWhenTheTimerFindsThePointerOutside)
{
    // The focus elsewhere: a focused box counts as hot whatever the pointer does.
    auto* other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(10, 100, 80, 22);
    other->SetFocus();
    // Lets a full interval pass first, so that the hot look is known to be off before the pointer
    // enters.
    clock.Advance(125);
    EXPECT_FALSE(combo->MouseInControl());
    MouseMove(combo, {20, 10});
    EXPECT_TRUE(combo->MouseInControl());
    MouseMove(form, {230, 180});
    // Leaving the box does not end the hot look by itself; the timer does when it looks at 125 ms,
    // and 124 + 1 pins that moment. In the last step the pointer is still inside when the timer
    // looks, so the look stays.
    clock.Advance(124);
    EXPECT_TRUE(combo->MouseInControl()) << "until the next look after 125 ms";
    clock.Advance(1);
    EXPECT_FALSE(combo->MouseInControl());
    MouseMove(combo, {20, 10});
    EXPECT_TRUE(combo->MouseInControl()) << "the timer starts again on the next entry";
    clock.Advance(125);
    EXPECT_TRUE(combo->MouseInControl());
}

TEST_F(ProfileCombo, EntriesAreDrawnByTheirOwnerAroundTheirStagesAndKeepTheirHeight)
{
    EXPECT_EQ(combo->ItemHeight(), 26);
    // Each drawing of an entry: its pre-paint stage, then its post-paint stage.
    const auto expectPairs = [&](bool face) {
        // An empty log would pass the loop without checking anything, and an odd one would make
        // the loop read past its end.
        ASSERT_FALSE(drawn.empty());
        ASSERT_EQ(drawn.size() % 2, 0u);
        for (size_t i = 0; i < drawn.size(); i += 2) {
            EXPECT_EQ(drawn[i].stage, pstPrePaint);
            // The second record of a pair must repeat the index and place of the first, so the
            // stages of two entries cannot be interleaved.
            EXPECT_EQ(drawn[i + 1], (TDrawn{drawn[i].index, drawn[i].face, pstPostPaint}));
            EXPECT_EQ(drawn[i].face, face);
        }
    };
    Render(combo);
    expectPairs(true);
    drawn.clear();
    combo->SetDroppedDown(true);
    Pump();
    ASSERT_NE(combo->ListControl(), nullptr);
    // Opening the list may already have painted it. Clearing here leaves the six calls of the one
    // rendering that follows.
    drawn.clear();
    Render(combo->ListControl());
    expectPairs(false);
    EXPECT_EQ(drawn.size(), 6u) << "three entries, each with two stages";
    EXPECT_EQ(combo->ListControl()->ClientHeight(), 3 * 26);
    combo->SetDroppedDown(false);
}

TEST_F(ProfileCombo, AnEditableComboStillDrawsItsEntriesItselfAndSizesThemToItsFont)
{
    auto* plain = new TQvComboBox(form);
    plain->SetParent(form);
    plain->SetBounds(10, 60, 100, 24);
    plain->Items()->Add("one");
    plain->Items()->Add("two");
    int entries = 0;
    // Counts the pre-paint stage alone, so that an entry adds one per drawing and not two.
    plain->OnDrawItemBackground = [&](TObject*, TCanvas&, TRect&, int, TOwnerDrawState, TQvPaintStage stage,
                                      bool&) { entries += stage == pstPrePaint ? 1 : 0; };
    Pump();
    EXPECT_EQ(plain->ItemHeight(), GetFontTextHeight(plain, *plain->Font()));
    plain->SetDroppedDown(true);
    Pump();
    entries = 0;
    Render(plain->ListControl());
    EXPECT_GE(entries, 2);
    plain->SetDroppedDown(false);
}

TEST_F(ProfileCombo, AutoDropDownWidthWidensTheListToItsWidestEntry)
{
    combo->Items()->Add("MPEG-4 AVC for portable players, two passes");
    combo->SetAutoDropDownWidth(true);
    const int widest = GetTextSize(*combo->Canvas(), combo->Items()->Strings(3), false).cx;
    // The list is as wide as the longest text, the one just added at index 3, plus room for a
    // vertical scroll bar and 8 pixels more.
    EXPECT_EQ(combo->Perform(CB_GETDROPPEDWIDTH, 0, 0), widest + GetSystemMetrics(SM_CXVSCROLL) + 8);

    // The counter-case: the box is already wider than its short entry needs, so the option may
    // widen the list but must not shrink it.
    auto* wide = new TQvComboBox(form);
    wide->SetParent(form);
    wide->SetBounds(10, 60, 240, 24);
    wide->Items()->Add("short");
    const LRESULT before = wide->Perform(CB_GETDROPPEDWIDTH, 0, 0);
    wide->SetAutoDropDownWidth(true);
    EXPECT_EQ(wide->Perform(CB_GETDROPPEDWIDTH, 0, 0), before) << "a box wide enough keeps its list";
}

// A list widened to its widest entry opens wholly on the work area beside a box in its bottom right corner,
// and its last entry can be clicked.
TEST_F(ProfileCombo, TheWidenedListOpensOnTheWorkAreaInItsBottomRightCorner)
{
    combo->Items()->Add("MPEG-4 AVC for portable players, two passes");
    combo->SetAutoDropDownWidth(true);
    ASSERT_TRUE(OpensAboveInTheBottomRightCorner(combo));
    TWinControl* list = combo->ListControl();
    EXPECT_EQ(list->Width(), combo->Perform(CB_GETDROPPEDWIDTH, 0, 0));
    // 13 is half the entry height of 26, so the click lands in the middle of the last of four
    // entries, which has index 3.
    Click(list, {30, list->ClientHeight() - 13});
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 3);
}

TEST_F(ProfileCombo, PicturesInTheDefaultSkinThemedAndClassicAndInBuiltInSkins)
{
    // The marks the owner draws before each name: blue for the first and third entries, green for the second.
    const TColor blue = 0x00C05000, green = 0x0000A000;
    const auto marks = [](TBitmap& picture, TColor colour) {
        return CountPixels(picture, {0, 0, picture.Width(), picture.Height()}, colour);
    };
    ForEachPictureLook([&](const TSkinLook& look) {
        SCOPED_TRACE(look.name);
        MouseMove(form, {230, 180});
        // A focused box stays hot even with the pointer elsewhere, so it is told that the focus
        // has left before the closed picture is taken.
        combo->Perform(CM_EXIT, 0, 0);
        Pump();
        const auto closed = Render(combo);
        SaveScreenshot(*closed, "skin_combo_" + look.name, 2);
        EXPECT_GT(marks(*closed, blue), 50) << "the chosen entry in the edit part";
        // The first entry is chosen, so the box shows a blue mark; a green one would mean that the
        // second entry was drawn.
        EXPECT_EQ(marks(*closed, green), 0);
        MouseMove(combo, {combo->Width() - 5, 10});
        Pump();
        const auto hot = Render(combo);
        SaveScreenshot(*hot, "skin_combo_" + look.name + "_hot", 2);
        EXPECT_EQ(marks(*hot, blue), marks(*closed, blue)) << "the pointer changes only the frame";
        combo->SetDroppedDown(true);
        Pump();
        const auto list = Render(combo->ListControl());
        SaveScreenshot(*list, "skin_combo_" + look.name + "_list", 2);
        EXPECT_GT(marks(*list, green), 100) << "every entry in the list";
        // Two of the three entries have a blue mark, hence twice the count asked for green.
        EXPECT_GT(marks(*list, blue), 2 * 100);
        combo->SetDroppedDown(false);
    });
}

} // namespace
