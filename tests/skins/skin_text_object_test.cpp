/*
 * Puts a TQvTextObject on a shown form, works it by mouse, messages and property changes, and
 * checks what it gives back: shell calls, rendered pixels, hint info, the order of its paint
 * events. The fixture builds a new control for each test and pumps the messages, so that a test
 * starts from a settled control. Later changes that are to be seen through painting need another
 * Pump or a Render before the check.
 */
#include "controls/skins/bars/unit_resources.h"
#include "controls/skins/built_in/built_in_skins.h"
#include "controls/skins/controls/text_object.h"
#include "controls/skins/items/bitmap_hint.h"
#include "gui_driver.h"
#include "platform/gui/forms/hints.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/colors.h"
#include "platform/gui/graphics/image_list.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/cursors.h"
#include "recording_shell.h"
#include "skin_form_fixture.h"
#include "skin_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The skinned caption control: its link, its size, its hint, its owner-draw events and its skin changes.

namespace {

// The form is passed to the control as its owner, so the tests leave the control to it; the one
// test about freeing calls Free itself.
class SkinTextObject : public SkinFormFixture
{
protected:
    void SetUp() override
    {
        SkinFormFixture::SetUp();
        ShowForm(300, 120);
        text = new TQvTextObject(form);
        text->SetParent(form);
        text->SetBounds(10, 10, 100, 20);
        text->SetCaption("Quillmark");
        // Runs the messages that showing and placing the control left behind, so that they don't
        // mix with those a test causes.
        Pump();
    }
    // Plays the platform's part when a hint is due: it fills in the control and the short part of
    // the hint, then sends CM_HINTSHOW with the address of the info. Perform returns only after
    // the control has handled the message, so the local info holds the control's changes when it
    // is returned. A bitmap in HintData is read by the tests but not freed by them.
    THintInfo AskHint()
    {
        THintInfo info;
        info.HintControl = text;
        info.HintStr = GetShortHint(text->Hint());
        text->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
        return info;
    }

    TQvTextObject* text = nullptr;
};

TEST_F(SkinTextObject, AClickOpensAWebOrMailAddressAndNothingElse)
{
    // Covers a web address, a mail address, a file path, a bare file name and no link at all; the
    // first two alone may reach the shell.
    struct TCase
    {
        std::string link;
        bool opened;
    };
    const TCase cases[] = {{"https://example.org/quillmark", true},
                           {"mailto:someone@example.org", true},
                           {"/usr/bin/env", false},
                           {"quillconv.ini", false},
                           {"", false}};
    // Counts on through all cases. OnClick is expected for every link, opened or not, so after the
    // case at index 2 the count must be 3.
    int clicks = 0;
    text->OnClick = [&](TObject*) { ++clicks; };
    for (const TCase& c : cases) {
        // A new recorder for each case, so that Calls holds nothing from the case before.
        TRecordingShell shell;
        text->SetLinkText(c.link);
        Click(text, {5, 5});
        EXPECT_EQ(clicks, &c - cases + 1);
        const std::vector<std::string> expected =
            c.opened ? std::vector<std::string>{"open " + c.link} : std::vector<std::string>{};
        EXPECT_EQ(shell.Calls, expected) << c.link;
    }
}

TEST_F(SkinTextObject, AHoveredLinkIsDrawnBlueAndUnderlined)
{
    text->SetLinkText("https://example.org");
    text->Font()->SetColor(clBlack);
    // The control covers 10 to 110 across and 10 to 30 down, so this point lies outside it and the
    // first count is taken without hovering.
    MouseMove(form, {250, 100});
    const auto blueInside = [&] {
        auto picture = Render(text);
        // Colours are stored as 0x00BBGGRR, so this value is pure blue. The font is black, so blue
        // can come from the hover look alone.
        return CountPixels(*picture, {0, 0, picture->Width(), picture->Height()}, 0x00FF0000);
    };
    EXPECT_EQ(blueInside(), 0);
    MouseMove(text, {5, 5});
    ASSERT_TRUE(text->MouseInControl());
    EXPECT_GT(blueInside(), 10);
    // Asks for the cursor as Windows does: the window in WParam, the hit-test code and the mouse
    // message packed in LParam.
    text->Perform(WM_SETCURSOR, reinterpret_cast<WPARAM>(text->Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), CursorShape(crSkinHandPoint)) << "the skinned controls' hand";
    SaveScreenshot(*Render(text), "skin_text_object_hovered_link", 3);
}

TEST_F(SkinTextObject, WithoutWrappingItSizesBothWaysAndWrappingSizesOnlyTheHeight)
{
    struct TCase
    {
        TTextWrapping wrapping;
        bool widthFollows;
    };
    const TCase cases[] = {{twNone, true}, {twEndEllipsis, false}, {twPathEllipsis, false}, {twWrap, false}};
    for (const TCase& c : cases) {
        text->SetWrapping(c.wrapping);
        // Starts larger than the caption needs in both directions, so that a side that follows the
        // text is seen to shrink and a side that doesn't stays at 300.
        text->SetBounds(10, 10, 300, 50);
        text->SetCaption("Quillmark converts");
        EXPECT_LT(text->Height(), 30) << c.wrapping << ": the height follows the caption";
        EXPECT_GT(text->Height(), 5) << c.wrapping;
        if (c.widthFollows)
            EXPECT_LT(text->Width(), 200) << c.wrapping;
        else
            EXPECT_EQ(text->Width(), 300) << c.wrapping;
    }
}

TEST_F(SkinTextObject, TheHintShowsTheShortPartInABitmap)
{
    struct TCase
    {
        std::string hint;
        std::string shown;
    };
    const TCase cases[] = {{"Video settings|Opens the video settings menu", "Video settings"},
                           {"Audio settings", "Audio settings"}};
    for (const TCase& c : cases) {
        text->SetHint(c.hint);
        const THintInfo info = AskHint();
        EXPECT_EQ(info.HintStr, c.shown);
        EXPECT_TRUE(info.HintWindowClass == THintWindowClass::Of<TBitmapHint>());
        EXPECT_EQ(info.HideTimeout, 60000);
        ASSERT_NE(info.HintData, nullptr);
        auto* bitmap = static_cast<TBitmap*>(info.HintData);
        EXPECT_GT(bitmap->Width(), 8) << "the text's width and 8 pixels of border";
        EXPECT_EQ(info.CursorRect, text->ClientRect());
        // The text's dark ink spans the bitmap but for its border.
        int first = -1, last = -1;
        // The inner loop stops at the first dark pixel of a column, so first ends as the leftmost
        // column with ink and last as the rightmost. Both stay -1 when nothing dark is found.
        for (int x = 0; x < bitmap->Width(); ++x)
            for (int y = 0; y < bitmap->Height(); ++y)
                if (GetRValue(bitmap->Canvas()->Pixels(x, y)) < 0x80) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
        EXPECT_GE(first, 0) << c.shown;
        // In a bitmap 100 pixels wide the ink must span more than 84 columns, so a clipped or
        // half-drawn text fails.
        EXPECT_GT(last - first, bitmap->Width() - 16) << c.shown;
    }
    SaveScreenshot(*static_cast<TBitmap*>(AskHint().HintData), "skin_text_object_hint", 3);
}

TEST_F(SkinTextObject, AHintHandlerThatPaintsItselfLeavesThePlatformsHintAlone)
{
    text->SetHint("Short|Long");
    // With paintDefault cleared, the control must add neither its bitmap nor its hint window
    // class.
    text->OnDrawHint = [](TObject*, TBitmap*, std::string&, bool& paintDefault) { paintDefault = false; };
    const THintInfo info = AskHint();
    EXPECT_EQ(info.HintStr, "Short") << "as the platform prepared it";
    EXPECT_EQ(info.HintData, nullptr);
    EXPECT_FALSE(info.HintWindowClass == THintWindowClass::Of<TBitmapHint>());

    // This handler leaves paintDefault as it came and changes only the text, which must reach
    // HintStr as well as the bitmap.
    text->OnDrawHint = [](TObject*, TBitmap*, std::string& hint, bool&) { hint = "A much longer hint text"; };
    const THintInfo changed = AskHint();
    EXPECT_EQ(changed.HintStr, "A much longer hint text");
    text->OnDrawHint = nullptr;
    // Taken with no handler set, so it is the width for "Short" and the measure for the longer
    // text below.
    const int shortWidth = static_cast<TBitmap*>(AskHint().HintData)->Width();
    text->OnDrawHint = [](TObject*, TBitmap*, std::string& hint, bool&) { hint = "A much longer hint text"; };
    EXPECT_GT(static_cast<TBitmap*>(AskHint().HintData)->Width(), shortWidth)
        << "the bitmap is sized again for a changed text";
}

TEST_F(SkinTextObject, TheDrawEventsComeAroundTheBackgroundAndTheCaptionInOrder)
{
    std::vector<std::string> order;
    text->OnDraw = [&](TObject*, TCanvas&, const TRect&, TQvPaintStage stage, bool&) {
        order.push_back(stage == pstPrePaint ? "background pre" : "background post");
    };
    text->OnDrawCaption = [&](TObject*, TCanvas&, const TRect&, TQvSkinStatesType, std::string& caption,
                              TRect&, uint32_t&, bool, TQvPaintStage stage, bool& paintDefault) {
        // The caption's default painting is turned off in both stages, yet the post call is still
        // expected: a handler that paints for itself hears of both.
        order.push_back(stage == pstPrePaint ? "caption pre " + caption : "caption post");
        paintDefault = false;
    };
    Render(text);
    const std::vector<std::string> expected = {"background pre", "caption pre Quillmark", "caption post",
                                               "background post"};
    EXPECT_EQ(order, expected);
}

TEST_F(SkinTextObject, ItRepaintsWhenTheSkinChangesAndIsForgottenWhenFreed)
{
    // Needed first, since SetSkin below asks for one of the built-in skins by name.
    RegisterBuiltInSkins();
    int paints = 0;
    text->OnDraw = [&](TObject*, TCanvas&, const TRect&, TQvPaintStage stage, bool&) {
        paints += stage == pstPrePaint ? 1 : 0;
    };
    Pump();
    // Paints still pending from the set-up have run by now, so whatever is counted from here comes
    // from the skin change.
    paints = 0;
    Manager().SetSkin("Aluminum");
    Pump();
    EXPECT_GE(paints, 1);
    // Freed before the skin changes back: a control still on the manager's list would be told of
    // the change after its end. Nothing is asserted after this; getting through the last Pump is
    // the check.
    text->Free();
    Manager().SetSkin("Default");
    Pump();
}

TEST_F(SkinTextObject, ItTakesCheckedAndImageIndexFromItsActionAndFollowsThem)
{
    auto* action = new TAction(form);
    action->SetCaption("Two passes");
    action->SetChecked(true);
    action->SetImageIndex(3);
    text->SetAction(action);
    EXPECT_EQ(text->Caption(), "Two passes");
    EXPECT_TRUE(text->Checked());
    EXPECT_EQ(text->ImageIndex(), 3);
    // The action is changed after it was assigned, so a control that only copied the values once
    // would fail here.
    action->SetChecked(false);
    action->SetImageIndex(5);
    EXPECT_FALSE(text->Checked());
    EXPECT_EQ(text->ImageIndex(), 5);
}

TEST_F(SkinTextObject, AFreedImageListIsLetGoAndTheCaptionStays)
{
    auto* images = new TImageList(form);
    images->SetSize(16, 16);
    TBitmap picture(16, 16);
    images->Add(&picture, nullptr);
    text->SetImages(images);
    text->SetImageIndex(0);
    EXPECT_TRUE(text->HasImage());
    // The control still refers to the list at this point and must drop its pointer when the list
    // goes, or the Render below would use a freed object.
    images->Free();
    EXPECT_EQ(text->Images(), nullptr);
    EXPECT_FALSE(text->HasImage());
    Render(text);
    EXPECT_EQ(text->Caption(), "Quillmark");
}

} // namespace
