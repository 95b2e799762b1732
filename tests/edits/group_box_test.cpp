/*
 * Checks a group box with a caption, a frame and an optional check box, by its layout, its pixels
 * and its effect on the controls inside it, and also the table of theme functions it paints with.
 * The box tests change properties, then measure an aligned child, render the box or click into its
 * caption, whose place they ask the box for. The binding tests need no window: they feed a table
 * of named entries to a binding and look at its slots. Themes and platform answers are shared by
 * the whole program and have to be restored by whoever changes them.
 */
#include "controls/edits/base/theme_binding.h"
#include "controls/edits/boxes/group_box.h"
#include "gui_driver.h"
#include "platform/gui/graphics/colors.h"
#include "platform/gui/graphics/platform_answers.h"
#include "platform/gui/standard/panels.h"
#include "platform/gui/standard/stdctrls_labels.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The box is 200 by 100, so its last column is 199 and its last row 99; the tests use these
// numbers directly. The form is white, so other colours in a rendering come from the box.
class GroupBoxes : public testing::Test
{
protected:
    void SetUp() override
    {
        form = ShowTestForm(400, 300);
        form->SetColor(clWhite);
        form->Font()->SetName("DejaVu Sans");
        form->Font()->SetSize(9);
        box = NewBox(10, 10, 200, 100);
    }
    // The form owns the boxes and their children, so freeing it ends them all. The switches are
    // reset even when a test left them changed.
    void TearDown() override
    {
        form->Free();
        SetThemesEnabled(true);
        SetPlatformAnswers(std::nullopt);
    }
    // The form is both owner and parent; a test that wants the box elsewhere sets another parent
    // afterwards.
    TVezGroupBox* NewBox(int left, int top, int width, int height)
    {
        auto* b = new TVezGroupBox(form);
        b->SetBounds(left, top, width, height);
        b->SetParent(form);
        return b;
    }
    // The area the box leaves its aligned children.
    TRect ChildArea()
    {
        // A panel aligned to the client area takes exactly what the box leaves free, so its bounds
        // are the answer.
        auto* child = new TPanel(form);
        child->SetAlign(alClient);
        child->SetParent(box);
        const TRect area = child->BoundsRect();
        // Freed at once, so that the next measurement finds the box empty.
        child->Free();
        return area;
    }
    std::unique_ptr<TBitmap> Shot()
    {
        Pump();
        return Render(box);
    }
    // Two pixels inside the caption's left edge at half its height, asked from the layout at each
    // call because the caption moves with its text and position.
    TPoint InCaption() const
    {
        const TRect area = box->CaptionLayout().Area;
        return {area.Left + 2, area.Top + area.Height() / 2};
    }

    TForm* form = nullptr;
    TVezGroupBox* box = nullptr;
};

TEST_F(GroupBoxes, ClientAreaByCaptionPlaceAndFrameWidth)
{
    using G = TVezGroupBox;
    box->SetCaption("Cropping");
    // Taken while the caption is set, because some of the cases clear it.
    const int h = box->CaptionLayout().Area.Height();
    const struct
    {
        G::TBorderStyle style;
        bool ctl3D;
        G::TCaptionPosition position;
        bool caption;
        // The sides leave the frame and one more pixel. A plain single frame gives 1 + 1 = 2, a 3D
        // one 2 + 1 = 3 and a 3D double one 4 + 1 = 5; on the right that is 198, 197 and 195. A
        // caption adds its height at its own edge only, so the one at the bottom leaves the top at
        // 2.
        TRect area;
    } cases[] = {
        {G::bsSingle, false, G::cpTopLeft, false, {2, 3, 198, 98}}, // no caption: max(bw, 2) + 1 at the top
        {G::bsSingle, false, G::cpTopLeft, true, {2, h + 1, 198, 98}},
        {G::bsSingle, true, G::cpTopRight, true, {3, h + 1, 197, 97}},
        {G::bsDouble, true, G::cpTopCenter, true, {5, std::max(4, h) + 1, 195, 95}},
        {G::bsNone, false, G::cpBottomLeft, true, {2, 2, 198, 100 - h - 1}},
        {G::bsDouble, false, G::cpBottomRight, false, {3, 3, 197, 97}},
    };
    // All four properties are set for each case, since the box keeps the values of the case
    // before.
    for (const auto& c : cases) {
        box->SetBorderStyle(c.style);
        box->SetCtl3D(c.ctl3D);
        box->SetCaptionPosition(c.position);
        box->SetCaption(c.caption ? "Cropping" : "");
        EXPECT_EQ(ChildArea(), c.area) << c.style << c.ctl3D << c.position << c.caption;
    }
    EXPECT_EQ(box->Version(), "1.1.1.1");
}

TEST_F(GroupBoxes, TheFrameStopsUnderTheCaption)
{
    box->SetBorderColor(clRed);
    box->SetCaption("Cropping");
    auto shot = Shot();
    const TRect area = box->CaptionLayout().Area;
    // The frame's top line runs through the middle of the caption: for a caption 14 high it is row
    // 7.
    const int frameTop = area.Height() / 2;
    EXPECT_EQ(shot->Canvas()->Pixels(0, frameTop), clRed);
    EXPECT_EQ(shot->Canvas()->Pixels(area.Left - 2, frameTop), clRed);
    // The gap is one pixel wider than the caption on either side, so the line is still red at Left
    // - 2 and red again at Right + 1.
    EXPECT_EQ(CountPixels(*shot, {area.Left - 1, frameTop, area.Right + 1, frameTop + 1}, clRed), 0);
    EXPECT_EQ(shot->Canvas()->Pixels(area.Right + 1, frameTop), clRed);
    EXPECT_EQ(shot->Canvas()->Pixels(199, frameTop + 10), clRed);
    EXPECT_EQ(shot->Canvas()->Pixels(100, 99), clRed);
    // The caption's text sits in the gap.
    EXPECT_LT(CountPixels(*shot, area, clWhite), area.Width() * area.Height());
}

TEST_F(GroupBoxes, ACentredCaptionPutsTheOddPixelOnTheRight)
{
    box->SetCaptionPosition(TVezGroupBox::cpTopCenter);
    box->SetCaption("Cropping");
    for (int width : {200, 201}) {
        box->SetWidth(width);
        const TRect area = box->CaptionLayout().Area;
        // The right margin minus the left one has to be the remainder. For a caption 61 wide, a
        // box of 200 leaves 139, split into 69 and 70, and one of 201 leaves 140, split evenly.
        // The two neighbouring widths cover both the odd and the even case, whatever the font.
        EXPECT_EQ(width - area.Right - area.Left, (width - area.Width()) % 2) << width;
    }
}

TEST_F(GroupBoxes, ClicksOnTheCaptionCycleThroughGrayedAndAReleaseOutsideChangesNothing)
{
    box->SetCaption("Cropping");
    // With no action the clicks change only the check box's own state.
    box->CheckBox()->SetAction(TGroupBoxCheck::caNone);
    box->CheckBox()->SetVisible(true);
    box->CheckBox()->SetAllowGrayed(true);
    std::vector<TCheckBoxState> states;
    box->OnCheckBoxClick = [&](TObject*) { states.push_back(box->CheckBox()->State()); };
    for (int i = 0; i < 3; ++i)
        Click(box, InCaption());
    // From unchecked, the order is grayed, checked and unchecked again. The handler reads the
    // state after the change.
    EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
    MouseDown(box, InCaption());
    EXPECT_TRUE(box->CheckBox()->Down());
    // Dragging out with the button held lifts the check box, so the release there is no click and
    // the list stays at three states.
    MouseMove(box, {150, 60}, {ssLeft});
    EXPECT_FALSE(box->CheckBox()->Down());
    MouseUp(box, {150, 60});
    EXPECT_EQ(states.size(), 3u);
    // Without grayed, a click inverts.
    box->CheckBox()->SetAllowGrayed(false);
    Click(box, InCaption());
    EXPECT_EQ(box->CheckBox()->State(), cbChecked);
}

TEST_F(GroupBoxes, TheCheckBoxEnablesAndChecksTheControlsInTheBox)
{
    auto* edit = new TPanel(form);
    edit->SetParent(box);
    auto* option = new TCheckBox(form);
    option->SetParent(box);
    // Hidden check box, default action: disabling the box disables its children and unchecks the box.
    box->CheckBox()->SetChecked(true);
    // The box remembers that it was checked: enabling it again brings back both the children and
    // the check mark.
    box->SetEnabled(false);
    EXPECT_FALSE(edit->Enabled());
    EXPECT_FALSE(option->Enabled());
    EXPECT_FALSE(box->CheckBox()->Checked());
    box->SetEnabled(true);
    EXPECT_TRUE(edit->Enabled());
    EXPECT_TRUE(box->CheckBox()->Checked());
    // A shown check box: its state enables them.
    box->CheckBox()->SetVisible(true);
    box->CheckBox()->SetChecked(false);
    EXPECT_FALSE(edit->Enabled());
    box->CheckBox()->SetChecked(true);
    EXPECT_TRUE(edit->Enabled());
    // caCheckAll checks the check boxes.
    box->CheckBox()->SetAction(TGroupBoxCheck::caCheckAll);
    // Under this action the state is copied to the check box inside, instead of enabling or
    // disabling it.
    box->CheckBox()->SetChecked(false);
    EXPECT_FALSE(option->Checked());
    box->CheckBox()->SetChecked(true);
    EXPECT_TRUE(option->Checked());
    // A disabling parent does not reach the box's own handling: the children keep their own flags.
    auto* outer = new TPanel(form);
    outer->SetParent(form);
    box->SetParent(outer);
    // Only the outer panel's flag changes. The panel and the check mark in the box keep their own,
    // unlike when the box itself is disabled.
    outer->SetEnabled(false);
    EXPECT_TRUE(edit->Enabled());
    EXPECT_TRUE(box->CheckBox()->Checked());
}

TEST_F(GroupBoxes, TheCheckBoxIsThemedOrOneOfOurBitmaps)
{
    box->SetCaption("Cropping");
    box->CheckBox()->SetVisible(true);
    // Looks for one colour inside the check box's rectangle; the colour appears only when the box
    // draws its own bitmaps, which tells them from the themed drawing.
    const auto faceShown = [&](TColor face) {
        auto shot = Shot();
        const TRect check = box->CaptionLayout().Box;
        return CountPixels(*shot, check, face) > 0;
    };
    // The rectangle also tells the two apart: 16 wide when themed, 14 with the bitmaps.
    EXPECT_EQ(box->CaptionLayout().Box.Width(), 16);
    EXPECT_FALSE(faceShown(0xF4F4F4));
    SetThemesEnabled(false);
    EXPECT_FALSE(GroupBoxThemeBinding().IsThemeActive());
    EXPECT_TRUE(faceShown(0xF4F4F4));
    SetThemesEnabled(true);
    box->CheckBox()->SetThemed(false);
    EXPECT_EQ(box->CaptionLayout().Box.Width(), 14);
    EXPECT_TRUE(faceShown(0xF4F4F4));
    // The hot and pressed bitmaps, and the common controls of an older platform.
    box->CheckBox()->SetHot(true);
    EXPECT_TRUE(faceShown(0xFAF9DE));
    box->CheckBox()->SetThemed(true);
    TPlatformAnswers old;
    // Themes are on and the check box asks for them, yet the older controls version still leads to
    // the bitmaps. It is still hot, so the hot colour is the one to find.
    old.CommonControlsVersion = 5;
    SetPlatformAnswers(old);
    EXPECT_TRUE(faceShown(0xFAF9DE));
}

TEST_F(GroupBoxes, AnEtchedFrameOnOlderPlatformsForTheDefaultColour)
{
    box->SetCtl3D(true);
    const auto whiteRing = [&] {
        // The etched frame has a white line one pixel inside the outer one. Row 50 is half way
        // down the box, away from its corners.
        return Shot()->Canvas()->Pixels(1, 50) == clWhite && Render(box)->Canvas()->Pixels(0, 50) != clWhite;
    };
    // On a white form the background could pass for the white line, so the form gets another
    // colour first.
    form->SetColor(clBtnFace);
    EXPECT_FALSE(whiteRing());
    TPlatformAnswers old;
    old.MajorVersion = 6;
    old.MinorVersion = 1;
    SetPlatformAnswers(old);
    EXPECT_TRUE(whiteRing());
    // A colour chosen for the border wins over the etched look, even on the older platform.
    box->SetBorderColor(clRed);
    EXPECT_FALSE(whiteRing());
}

// A theme library made of a map, so a test can take away single entries. An unknown name gives
// null, as a missing export would. The transparent comparison lets a string_view be looked up
// without making a string.
class TTableLibrary : public IThemeLibrary
{
public:
    std::map<std::string, FARPROC, std::less<>> entries;
    FARPROC GetProcAddress(std::string_view name) const override
    {
        const auto found = entries.find(name);
        return found == entries.end() ? nullptr : found->second;
    }
};

// Only its address matters: the tests compare it with the slots.
void Entry() {}

TEST(ThemeBinding, EveryEntryBoundOrAnAssertionNamingTheMissingOne)
{
    TTableLibrary library;
    for (std::string_view name : TThemeBinding::EntryNames)
        library.entries[std::string(name)] = &Entry;
    // The name and the number given here come back in the assertion's message when an entry is
    // missing.
    TThemeBinding complete("vezgbxpvs", 1533);
    complete.Bind(&library);
    EXPECT_TRUE(complete.Loaded());
    for (size_t k = 0; k < TThemeBinding::EntryCount; ++k)
        EXPECT_EQ(complete.Slot(k), &Entry) << k;

    library.entries.erase("GetThemeColor"); // entry 14
    TThemeBinding broken("vezgbxpvs", 1533);
    try {
        broken.Bind(&library);
        FAIL() << "no assertion";
    } catch (const EAssertionFailed& error) {
        // 1575 is 42 above the 1533 given to the binding, which is three for each of the 14
        // entries before the missing one.
        EXPECT_EQ(error.Message(), "Assertion failure (vezgbxpvs, line 1575)");
    }
    // Slots are filled in order and binding stops at the first missing name, so 13 is the last one
    // bound and nothing after it is.
    EXPECT_EQ(broken.Slot(13), &Entry);
    for (size_t k = 14; k < TThemeBinding::EntryCount; ++k)
        EXPECT_EQ(broken.Slot(k), nullptr) << k;
    broken.Bind(&library); // once loaded, binding does nothing
    // Even the half-bound table counts as loaded until it is released; releasing empties the slots
    // that were bound as well.
    broken.Release();
    EXPECT_FALSE(broken.Loaded());
    EXPECT_EQ(broken.Slot(0), nullptr);

    TThemeBinding missingLibrary("vezgbxpvs", 1533);
    // Without a library the binding stays unloaded and its calls answer false or null, so callers
    // can fall back to the classic drawing.
    missingLibrary.Bind(nullptr);
    EXPECT_FALSE(missingLibrary.Loaded());
    EXPECT_FALSE(missingLibrary.IsThemeActive());
    EXPECT_EQ(missingLibrary.OpenThemeData("button"), nullptr);
}

TEST(ThemeBinding, TheProgramsLibraryFollowsTheThemeSwitch)
{
    const TThemeBinding& binding = GroupBoxThemeBinding();
    EXPECT_TRUE(binding.Loaded());
    for (size_t k = 0; k < TThemeBinding::EntryCount; ++k)
        EXPECT_NE(binding.Slot(k), nullptr) << k;
    EXPECT_TRUE(binding.IsThemeActive());
    HTHEME theme = binding.OpenThemeData("button");
    EXPECT_NE(theme, nullptr);
    binding.CloseThemeData(theme);
    // The entries stay bound when themes are switched off; only the answers of the functions
    // change.
    SetThemesEnabled(false);
    EXPECT_FALSE(binding.IsThemeActive());
    EXPECT_EQ(binding.OpenThemeData("button"), nullptr);
    // This test has no fixture to reset the switch, so it does so itself.
    SetThemesEnabled(true);
}

TEST_F(GroupBoxes, Looks)
{
    // The fixture's box would overlap the first one drawn here. From now on its pointer must not
    // be used.
    box->Free();
    form->SetBounds(10, 10, 460, 330);
    form->SetColor(clBtnFace);
    struct
    {
        std::string caption;
        TVezGroupBox::TBorderStyle style;
        TVezGroupBox::TCaptionPosition position;
        bool check;
        bool round;
        bool themed;
        TCheckBoxState state;
    } boxes[] = {
        {"Output folder", TVezGroupBox::bsSingle, TVezGroupBox::cpTopLeft, false, false, true, cbUnchecked},
        {"Cropping", TVezGroupBox::bsSingle, TVezGroupBox::cpTopLeft, true, false, true, cbChecked},
        {"Resolution", TVezGroupBox::bsDouble, TVezGroupBox::cpTopCenter, true, true, false, cbChecked},
        {"Video tag", TVezGroupBox::bsSingle, TVezGroupBox::cpBottomRight, true, true, false, cbGrayed},
        {"Classic, unchecked", TVezGroupBox::bsSingle, TVezGroupBox::cpTopRight, true, false, false,
         cbUnchecked},
        {"", TVezGroupBox::bsDouble, TVezGroupBox::cpTopLeft, false, false, true, cbUnchecked},
    };
    for (int i = 0; i < 6; ++i) {
        // A grid of two columns and three rows: number 3 lies in column 1 and row 1, at 235, 115.
        auto* b = NewBox(10 + (i % 2) * 225, 10 + (i / 2) * 105, 215, 95);
        b->SetCaption(boxes[i].caption);
        b->SetBorderStyle(boxes[i].style);
        b->SetCaptionPosition(boxes[i].position);
        b->SetRoundEdges(boxes[i].round);
        b->SetBorderColor(i % 2 ? 0xB0B0B0 : clSilver);
        // Otherwise the shown, unchecked check box of number 4 would disable the label inside it.
        b->CheckBox()->SetAction(TGroupBoxCheck::caNone);
        b->CheckBox()->SetThemed(boxes[i].themed);
        b->CheckBox()->SetAllowGrayed(true);
        b->CheckBox()->SetState(boxes[i].state);
        b->CheckBox()->SetVisible(boxes[i].check);
        auto* inside = new TLabel(form);
        inside->SetCaption(boxes[i].themed ? "themed check box" : "our own check box bitmaps");
        inside->SetAlign(alClient);
        inside->SetParent(b);
    }
    Pump();
    const auto themed = Render(form);
    SaveScreenshot(*themed, "group_boxes", 2);
    // Must repeat the arithmetic of the loop above, because all the checks below find their box
    // through it.
    const auto place = [](int i) { return Bounds(10 + (i % 2) * 225, 10 + (i / 2) * 105, 215, 95); };
    // The dark columns of a band of rows: the captions' ink and their check boxes.
    const auto inkColumns = [&](TBitmap& picture, int left, int right, int top, int bottom) {
        // Stays at -1, -1 when no dark pixel is found. The inner loop stops at a column's first
        // dark pixel, so the pair ends as the first and the last dark column, in coordinates of
        // the whole picture.
        std::pair<int, int> found{-1, -1};
        for (int x = left; x < right; ++x)
            for (int y = top; y < bottom; ++y)
                if (GetRValue(picture.Canvas()->Pixels(x, y)) < 0x80) {
                    found = {found.first < 0 ? x : found.first, x};
                    break;
                }
        return found;
    };
    const TRect resolution = place(2), videoTag = place(3);
    const auto [centredLeft, centredRight] =
        inkColumns(*themed, resolution.Left, resolution.Right, resolution.Top, resolution.Top + 8);
    // Check box and caption are centred as one group, so the middle of their ink is compared with
    // the middle of the box, give or take 3 pixels.
    EXPECT_NEAR((centredLeft + centredRight) / 2, (resolution.Left + resolution.Right) / 2, 3)
        << "the caption with its check box in the middle of the top";
    EXPECT_GT(inkColumns(*themed, videoTag.Left, videoTag.Right, videoTag.Bottom - 8, videoTag.Bottom).second,
              videoTag.Right - 12)
        << "the caption at the bottom right";
    EXPECT_EQ(themed->Canvas()->Pixels(place(0).Left, place(0).Top + 50), ColorToRGB(clSilver))
        << "its colour";
    const TRect cropping = place(1);
    const TRect croppingCaption{cropping.Left, cropping.Top, cropping.Right, cropping.Top + 12};
    EXPECT_GT(CountPixels(*themed, croppingCaption, 0xD77800), 5) << "the themed check mark";
    // Without visual styles, on a platform of the etched frames.
    SetThemesEnabled(false);
    TPlatformAnswers old;
    old.MajorVersion = 6;
    old.MinorVersion = 1;
    SetPlatformAnswers(old);
    // Goes through the form's direct children; the cast passes over those that are not group
    // boxes.
    for (int i = 0; i < form->ControlCount(); ++i)
        if (auto* b = dynamic_cast<TVezGroupBox*>(form->Controls(i)))
            b->SetCtl3D(true);
    form->Invalidate();
    Pump();
    const auto classic = Render(form);
    SaveScreenshot(*classic, "group_boxes_classic", 2);
    EXPECT_NE(classic->Canvas()->Pixels(place(0).Left, place(0).Top + 50), ColorToRGB(clSilver))
        << "an etched frame";
    EXPECT_EQ(CountPixels(*classic, croppingCaption, 0xD77800), 0) << "the classic check mark";
    // The box starts at column 235, so any ink found gives a large number, and only the -1 for no
    // ink fails.
    EXPECT_GT(inkColumns(*classic, cropping.Left, cropping.Left + 20, cropping.Top, cropping.Top + 12).first,
              0);
}

} // namespace
