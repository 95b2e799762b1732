/*
 * Drives a labelled combo box on a real form and checks what a user would see: rendered pixels,
 * the place of its label, the focus, the text and the events raised. Each test starts from one
 * loaded combo with four sizes in its list and adds a second control when the focus needs
 * somewhere to go or a rendering needs a rival. Input goes to the inner edit control or the open
 * list, and results are read from the combo itself. Themes and platform answers are program-wide
 * switches, so they are put back after each test.
 */
#include "controls/edits/boxes/combo_box.h"
#include "drop_down_checks.h"
#include "gui_driver.h"
#include "platform/gui/graphics/platform_answers.h"
#include "platform/gui/graphics/theme.h"
#include "platform/gui/standard/panels.h"
#include "platform/gui/windows/window_functions.h"

#include <gtest/gtest.h>

namespace {

// Holds the form and the combo under test. Further controls take the form as their owner, so a
// test creates them with new and does not delete them.
class ComboBoxes : public testing::Test
{
protected:
    void SetUp() override
    {
        form = ShowTestForm(420, 260);
        form->SetColor(clBtnFace);
        form->Font()->SetName("DejaVu Sans");
        form->Font()->SetSize(9);
        combo = NewCombo(120, 40);
        Pump();
    }
    // Freeing the form is the only cleanup the controls get. The two switches are reset here and
    // not in the tests, because a test may end with themes off, as the comparison with the layer's
    // combo does.
    void TearDown() override
    {
        form->Free();
        SetThemesEnabled(true);
        SetPlatformAnswers(std::nullopt);
    }
    // Sets the properties between BeginLoading and EndLoading, as if they were read from a form
    // file, so the values given here count as the loaded ones. The items have the indexes 0 to 3,
    // and the tests rely on that order: 1 is 640x480, 2 is 720x576 and 3 is 1280x720.
    TVezComboBox* NewCombo(int left, int top, TComboBoxStyle style = csDropDown)
    {
        auto* c = new TVezComboBox(form);
        c->BeginLoading();
        c->SetBounds(left, top, 150, 24);
        c->SetStyle(style);
        c->Items()->SetCommaText("320x240,640x480,720x576,1280x720");
        c->SetParent(form);
        c->EndLoading();
        return c;
    }
    // Pumps before rendering, so that work queued by the last property change is done before the
    // picture is taken.
    std::unique_ptr<TBitmap> Shot(TWinControl* control)
    {
        Pump();
        return Render(control);
    }
    void Focus(TWinControl* control)
    {
        control->SetFocus();
        Pump();
    }
    // The label's place relative to the combo's top-left corner.
    TPoint LabelOffset() const
    {
        const TLabel* label = combo->ComboLabel();
        return {label->Left() - combo->Left(), label->Top() - combo->Top()};
    }

    // Created anew in SetUp for each test; the combo is owned by the form and ends with it.
    TForm* form = nullptr;
    TVezComboBox* combo = nullptr;
};

TEST_F(ComboBoxes, WithItsDefaultsTheComboPaintsAsTheLayersComboBox)
{
    auto* plain = new TComboBox(form);
    plain->SetBounds(120, 80, 150, 24);
    plain->Items()->SetCommaText("320x240,640x480,720x576,1280x720");
    plain->SetParent(form);
    // Two looks, two styles and two enabled states give eight comparisons, each asking for no
    // differing pixel at all. Both combos get the same size, items and index, so a difference can
    // come only from the painting.
    for (const bool themed : {true, false}) {
        SetThemesEnabled(themed);
        for (const TComboBoxStyle style : {csDropDown, csDropDownList}) {
            combo->SetStyle(style);
            plain->SetStyle(style);
            combo->SetItemIndex(1);
            plain->SetItemIndex(1);
            for (const bool enabled : {true, false}) {
                combo->SetEnabled(enabled);
                plain->SetEnabled(enabled);
                auto ours = Shot(combo);
                auto theirs = Shot(plain);
                EXPECT_EQ(PixelsThatDiffer(*ours, *theirs), 0) << themed << style << enabled;
                // One of the eight pairs is enough for a picture: two combos 150 wide with a gap
                // of 10 make 310, and the second starts at 160.
                if (themed && style == csDropDown && enabled) {
                    TBitmap pair(310, 24);
                    pair.Canvas()->Draw(0, 0, ours.get());
                    pair.Canvas()->Draw(160, 0, theirs.get());
                    SaveScreenshot(pair, "combo_default_beside_layer_combo", 2);
                }
            }
        }
    }
    // Focused alike.
    combo->SetEnabled(true);
    plain->SetEnabled(true);
    // The loop above ended with themes off, so the focused comparison is made in the classic look.
    // The combos are shot one after the other, since only one of them can hold the focus.
    Focus(combo);
    auto ours = Shot(combo);
    Focus(plain);
    auto theirs = Shot(plain);
    EXPECT_EQ(PixelsThatDiffer(*ours, *theirs), 0);
    EXPECT_EQ(combo->Version(), "1.8.0.1");
}

TEST_F(ComboBoxes, ButtonWidthTakesFourteenToThirtyTwo)
{
    // Values outside 14 to 32 are ignored and not clamped: 13 leaves the initial width where a
    // clamp would give 14. The rejected values must come first, because after 14 has been accepted
    // a 33 would leave 14 and no longer the initial width.
    const int initial = combo->ButtonWidth();
    for (const auto& [value, expected] :
         std::initializer_list<std::pair<int, int>>{{13, initial}, {33, initial}, {14, 14}, {32, 32}}) {
        combo->SetButtonWidth(value);
        EXPECT_EQ(combo->ButtonWidth(), expected) << value;
    }
}

TEST_F(ComboBoxes, TheLabelStandsAtEachOfItsPlaces)
{
    combo->SetLabelCaption("Size");
    const TLabel* label = combo->ComboLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), form);
    EXPECT_EQ(combo->LabelCaption(), "Size");
    const int m = combo->LabelMargin();
    const int lw = label->Width();
    const int lh = label->Height();
    // Two widths are in play. The places left of the combo step back by the width of the text, w,
    // while the centred and right-aligned ones use the label's own width, lw. Exchanging them goes
    // unnoticed only as long as the two are equal.
    const int w = LabelTextWidth("Size", *label->Font());
    const int cw = combo->Width();
    const int ch = combo->Height();
    const struct
    {
        // Offsets are taken from the combo's top-left corner, so a label above or left of it has
        // negative ones. With a combo 24 high and a label 15 high, the vertically centred places
        // give (24 - 15) / 2 = 4. The three places with a second Left start just the margin before
        // the combo's edge, without stepping back by the text.
        TLabelPosition position;
        TPoint offset;
    } cases[] = {
        {lpLeftTop, {-w - m, 0}},
        {lpLeftCenter, {-w - m, (ch - lh) / 2}},
        {lpLeftBottom, {-w - m, ch - lh}},
        {lpTopLeft, {0, -lh - m}},
        {lpBottomLeft, {0, ch + m}},
        {lpLeftTopLeft, {-m, 0}},
        {lpLeftCenterLeft, {-m, (ch - lh) / 2}},
        {lpLeftBottomLeft, {-m, ch - lh}},
        {lpTopCenter, {(cw - lw) / 2, -lh - m}},
        {lpBottomCenter, {(cw - lw) / 2, ch + m}},
        {lpRightTop, {cw + m, 0}},
        {lpRightCenter, {cw + m, (ch - lh) / 2}},
        {lpRighBottom, {cw + m, ch - lh}},
        {lpTopRight, {cw - lw, -lh - m}},
        {lpBottomRight, {cw - lw, ch + m}},
    };
    // The same label moves through all the places in turn, so each case also shows that nothing of
    // the previous place is left over.
    for (const auto& c : cases) {
        combo->SetLabelPosition(c.position);
        EXPECT_EQ(LabelOffset(), c.offset) << c.position;
    }
    // A 40-pixel text with margin 4 stands 44 pixels left of the combo, whatever the label's own width.
    combo->SetLabelPosition(lpLeftTop);
    // The margin stays at 4 for the last check, which therefore expects -w - 4 and no longer uses
    // m. LabelPlace is called with a label 60 wide and a text 40 wide: 100 - 40 - 4 = 56.
    combo->SetLabelMargin(4);
    EXPECT_EQ(LabelPlace(lpLeftTop, Bounds(100, 10, 150, 24), {{60, 15}, 40, 4, 0}), (TPoint{56, 10}));
    // Moving the combo moves the label.
    combo->SetLeft(200);
    // The combo went from 120 to 200, so an unchanged offset means the label moved by the same 80
    // pixels.
    EXPECT_EQ(LabelOffset(), (TPoint{-w - 4, 0}));
}

TEST_F(ComboBoxes, TheLabelFollowsEnabledAndVisible)
{
    combo->SetLabelCaption("Size");
    TLabel* label = combo->ComboLabel();
    combo->SetEnabled(false);
    EXPECT_FALSE(label->Enabled());
    combo->SetEnabled(true);
    EXPECT_TRUE(label->Enabled());
    // This setting cuts only the enabled state loose: the label stays enabled beside a disabled
    // combo, but still hides and shows with it.
    combo->SetLabelAlwaysEnabled(true);
    combo->SetEnabled(false);
    EXPECT_TRUE(label->Enabled());
    combo->SetVisible(false);
    EXPECT_FALSE(label->Visible());
    combo->SetVisible(true);
    EXPECT_TRUE(label->Visible());
    // The parent's font reaches the label through the combo.
    form->Font()->SetSize(12);
    EXPECT_EQ(label->Font()->Size(), 12);
}

TEST_F(ComboBoxes, AnAlignedComboMakesRoomForItsLabel)
{
    auto* panel = new TPanel(form);
    panel->SetBounds(0, 120, 400, 100);
    panel->SetBevelOuter(bvNone);
    panel->SetParent(form);
    auto* aligned = new TVezComboBox(form);
    aligned->SetParent(panel);
    aligned->SetLabelCaption("Output");
    aligned->SetAlign(alTop);
    const TLabel* label = aligned->ComboLabel();
    const TRect inside = panel->ClientRect();
    // The combo gives up the label's width and 4 pixels on its left side, and its right edge still
    // reaches the panel's. The label then stands in the freed strip.
    EXPECT_EQ(aligned->Left(), inside.Left + label->Width() + 4);
    EXPECT_EQ(aligned->Left() + aligned->Width(), inside.Right);
    EXPECT_EQ(label->Left(), aligned->Left() - LabelTextWidth("Output", *label->Font()) - 4);
}

TEST_F(ComboBoxes, TabInAnOpenListKeepsTheHighlightedItemAndMovesOn)
{
    // Made after the first combo, so it follows it in the tab order and is where Tab should lead.
    auto* next = NewCombo(120, 90);
    Focus(combo);
    TCustomEdit* edit = combo->EditControl();
    Press(edit, "A-Down");
    ASSERT_TRUE(combo->DroppedDown());
    Press(edit, "Down");
    Press(edit, "Down");
    // Read before Tab is pressed, so the test asks only that Tab keeps the item and does not
    // depend on which index two presses of Down reach.
    const int highlighted = combo->ItemIndex();
    Press(edit, "Tab");
    Pump();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), highlighted);
    EXPECT_EQ(combo->Text(), combo->Items()->Strings(highlighted));
    EXPECT_TRUE(next->Focused());
}

// Esc in the open list of a combo that acts on Enter and Tab itself closes the list back to its item and
// goes no further: the form's own Esc command runs only for an Esc pressed while no list is open.
TEST_F(ComboBoxes, EscClosesTheOpenListBeforeTheFormsEscCommand)
{
    const TFormEscCommand formEscape(form);
    combo->SetReturnIsTab(true);
    combo->SetItemIndex(1);
    Focus(combo);
    TCustomEdit* edit = combo->EditControl();
    Press(edit, "A-Down");
    ASSERT_TRUE(combo->DroppedDown());
    // Moves the highlight from item 1 to another one. The text has to be 640x480 again after Esc,
    // which shows that the move was undone and not merely that the list closed.
    Press(edit, "Down");
    Press(edit, "Esc");
    Pump();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), "640x480");
    EXPECT_TRUE(combo->Focused());
    EXPECT_EQ(formEscape.Runs(), 0);
    // The list is closed by now, so this Esc passes through the combo and the count goes from 0 to
    // 1.
    Press(edit, "Esc");
    EXPECT_EQ(formEscape.Runs(), 1);
}

// The list, as wide as DropWidth, opens wholly on the work area beside a combo in its bottom right corner,
// and the last item it shows can be clicked.
TEST_F(ComboBoxes, TheWideListOpensOnTheWorkAreaInItsBottomRightCorner)
{
    constexpr int DropWidth = 260;
    combo->SetDropWidth(DropWidth);
    combo->SetItemIndex(0);
    ASSERT_TRUE(OpensAboveInTheBottomRightCorner(combo));
    TWinControl* list = combo->ListControl();
    EXPECT_EQ(list->Width(), DropWidth);
    // Half a row above the list's bottom edge is the middle of the last row shown: with rows 16
    // high the click lands 8 pixels above the edge. The four items all fit, so that row is
    // 1280x720.
    const int row = static_cast<int>(combo->Perform(CB_GETITEMHEIGHT, 0, 0));
    Click(list, {10, list->ClientHeight() - row / 2});
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), "1280x720");
}

TEST_F(ComboBoxes, ReturnIsTabMovesOnWhenEnterIsReleased)
{
    auto* next = NewCombo(120, 90);
    std::u32string typed;
    combo->OnKeyPress = [&](TObject*, char32_t& ch) { typed += ch; };
    combo->SetReturnIsTab(true);
    Focus(combo);
    TCustomEdit* edit = combo->EditControl();
    // Press and release are sent apart because the focus may move only at the release. If it moved
    // at the press, the release would arrive in the next combo.
    KeyDown(edit, "Enter");
    Pump();
    EXPECT_TRUE(combo->Focused());
    KeyUp(edit, "Enter");
    Pump();
    EXPECT_TRUE(next->Focused());
    // The key press event must not see the carriage return either, since Enter stands for Tab
    // here.
    EXPECT_EQ(typed.find(U'\r'), std::u32string::npos);
    // Without it Enter stays in the combo.
    next->SetReturnIsTab(false);
    Press(next->EditControl(), "Enter");
    Pump();
    EXPECT_TRUE(next->Focused());
}

TEST_F(ComboBoxes, TheEmptyTextShowsOnlyWithoutTheFocus)
{
    combo->SetEmptyText("Choose a size");
    TCustomEdit* edit = combo->EditControl();
    // The pixels of the edit part that are not its background.
    const auto greyInEdit = [&] {
        // On a white background each pixel that is not white belongs to some text, so an empty
        // edit counts 0. The limit of 20 used below only tells text from no text and does not
        // depend on the exact glyphs.
        auto shot = Shot(edit);
        const TRect r = edit->ClientRect();
        return r.Width() * r.Height() - CountPixels(*shot, r, clWhite);
    };
    EXPECT_GT(greyInEdit(), 20);
    SaveScreenshot(*Shot(combo), "combo_empty_text", 2);
    Focus(combo);
    EXPECT_EQ(greyInEdit(), 0);
    combo->SetEmptyTextFocused(true);
    edit->Invalidate();
    EXPECT_GT(greyInEdit(), 20);
    combo->SetEmptyTextFocused(false);
    // The new combo serves only to take the focus away.
    Focus(NewCombo(120, 90));
    EXPECT_GT(greyInEdit(), 20);
    // Over a text nothing is added.
    combo->SetText("720x576");
    // Counted without the focus, when the empty text would be allowed to show. Clearing it must
    // leave the count alone, which proves that it was not drawn over the real text.
    const int text = greyInEdit();
    combo->SetEmptyText("");
    EXPECT_EQ(greyInEdit(), text);
}

TEST_F(ComboBoxes, TheFlatLookDrawsItsRingsAndABottomLineBeforeTheButton)
{
    combo->SetFlat(true);
    EXPECT_FALSE(combo->Ctl3D());
    EXPECT_EQ(combo->Color(), form->Color()); // the parent's colour
    auto shot = Shot(combo);
    const int w = combo->Width();
    const int h = combo->Height();
    // The bottom line ends 3 pixels before the button. For a combo 150 wide with a button of 20 it
    // is 127 long: columns 0 to 126 are black, and column 128 is checked not to be.
    const int line = w - combo->ButtonWidth() - 3;
    EXPECT_EQ(CountPixels(*shot, {0, h - 1, line, h}, clBlack), line);
    EXPECT_NE(shot->Canvas()->Pixels(line + 1, h - 1), clBlack);
    EXPECT_EQ(shot->Canvas()->Pixels(w / 2, 0), ColorToRGB(form->Color()));
    SaveScreenshot(*shot, "combo_flat", 2);

    // The classic look draws the flat button's own edge.
    SetThemesEnabled(false);
    const auto classic = Shot(combo);
    SaveScreenshot(*classic, "combo_flat_classic", 2);
    // Themes go back on before the colour of the line is changed, so that the next shot differs
    // from the first only in that colour.
    SetThemesEnabled(true);
    EXPECT_GT(PixelsThatDiffer(*shot, *classic), 5);
    EXPECT_EQ(CountPixels(*classic, {0, h - 1, line, h}, clBlack), line) << "the same bottom line";

    combo->SetFlatLineColor(clNone);
    shot = Shot(combo);
    EXPECT_EQ(CountPixels(*shot, {0, h - 1, line, h}, clBlack), 0);
    // Off again: the colour it was loaded with.
    combo->SetFlat(false);
    EXPECT_EQ(combo->Color(), clWindow);
    EXPECT_TRUE(combo->Ctl3D());
}

TEST_F(ComboBoxes, BorderAndButtonColoursArePaintedOverTheWindow)
{
    combo->SetBorderColor(clRed);
    auto shot = Shot(combo);
    const int w = combo->Width();
    const int h = combo->Height();
    EXPECT_EQ(CountPixels(*shot, {0, 0, w, 1}, clRed), w);
    EXPECT_EQ(CountPixels(*shot, {0, h - 1, w, h}, clRed), w);

    // The border colour is taken away first, so the button's colours are checked on their own.
    combo->SetBorderColor(clNone);
    combo->SetButtonColor(clNavy);
    combo->SetButtonTextColor(clWhite);
    combo->SetButtonBorderColor(clYellow);
    shot = Shot(combo);
    // Two pixels inside the button's left edge, where its own border is expected. The counts are
    // lower limits, since border, arrow and fill share this area.
    const int left = w - combo->ButtonWidth() + 2;
    EXPECT_GT(CountPixels(*shot, {left, 2, w - 2, h - 2}, clNavy), 100);
    EXPECT_GT(CountPixels(*shot, {left, 2, w - 2, h - 2}, clWhite), 5); // the arrow
    // A single column from row 2 to h - 2: at a height of 24 it has 20 pixels, and more than half
    // of them must be yellow.
    EXPECT_GT(CountPixels(*shot, {left, 2, left + 1, h - 2}, clYellow), 10);
    SaveScreenshot(*shot, "combo_button_colours", 2);
}

TEST_F(ComboBoxes, ADisabledComboMayFrameItselfAndAutoFocusTakesThePointer)
{
    combo->SetDisabledBorder(false);
    combo->SetEnabled(false);
    auto shot = Shot(combo);
    const int w = combo->Width();
    EXPECT_EQ(CountPixels(*shot, {0, 0, w, 1}, 0xB99D7F), w);
    // A disabled control cannot take the focus, so the combo is enabled again before the pointer
    // test.
    combo->SetEnabled(true);

    auto* other = NewCombo(120, 90);
    Focus(other);
    combo->SetAutoFocus(true);
    // No button is pressed: moving over the edit part is enough to draw the focus from the other
    // combo.
    MouseMove(combo->EditControl(), {5, 5});
    Pump();
    EXPECT_TRUE(combo->Focused());
}

TEST_F(ComboBoxes, FocusColoursComeAndGo)
{
    combo->SetFocusColor(clYellow);
    combo->SetFocusFontColor(clBlue);
    combo->SetFocusLabel(true);
    combo->SetLabelCaption("Size");
    auto* other = NewCombo(120, 90);
    Focus(combo);
    EXPECT_EQ(combo->Color(), clYellow);
    EXPECT_EQ(combo->Font()->Color(), clBlue);
    EXPECT_TRUE(combo->ComboLabel()->Font()->Style().Contains(fsBold));
    Focus(other);
    EXPECT_EQ(combo->Color(), clWindow);
    EXPECT_EQ(combo->Font()->Color(), clWindowText);
    EXPECT_FALSE(combo->ComboLabel()->Font()->Style().Contains(fsBold));
}

TEST_F(ComboBoxes, ClicksInTheEditPartAreTheCombosMouseEvents)
{
    std::vector<std::string> events;
    combo->OnMouseDown = [&](TObject* sender, TMouseButton, TShiftState shift, int x, int y) {
        // The coordinates are those of the edit control, passed on without its offset in the
        // combo. A sender other than the combo would add " ?" and fail the comparison.
        events.push_back("down " + std::to_string(x) + "," + std::to_string(y) +
                         (shift.Contains(ssShift) ? " shift" : "") + (sender == combo ? "" : " ?"));
    };
    combo->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        events.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    Click(combo->EditControl(), {7, 5}, mbLeft, {ssShift});
    EXPECT_EQ(events, (std::vector<std::string>{"down 7,5 shift", "up 7,5"}));
}

TEST_F(ComboBoxes, SelectItemAndTheDropEvents)
{
    int changes = 0;
    int dropUps = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    combo->OnDropUp = [&](TObject*) { ++dropUps; };
    combo->SelectItem("720x576");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(changes, 1);
    // A text that is not in the list leaves the index at 2 and raises no second change event.
    combo->SelectItem("4K");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(changes, 1);
    Focus(combo);
    combo->SetDroppedDown(true);
    combo->SetDroppedDown(false);
    EXPECT_EQ(dropUps, 1);
    // Read back through the window message, which shows that the width reached the list and not
    // just the property.
    combo->SetDropWidth(300);
    EXPECT_EQ(combo->Perform(CB_GETDROPPEDWIDTH, 0, 0), 300);
}

TEST_F(ComboBoxes, AnOwnerDrawnComboDrawsItsItemsThroughTheCallback)
{
    auto* drawn = NewCombo(120, 90, csOwnerDrawFixed);
    std::vector<int> painted;
    drawn->OnDrawItem = [&](TWinControl*, int index, const TRect& rect, TOwnerDrawState) {
        painted.push_back(index);
        drawn->Canvas()->Brush()->SetColor(clLime);
        drawn->Canvas()->FillRect(rect);
    };
    drawn->SetItemIndex(3);
    auto shot = Shot(drawn);
    // Needed before the count below, which would hold for an empty list too, as 0 equals 0. The
    // closed combo may ask only for its selected item, 3.
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(std::count(painted.begin(), painted.end(), 3), painted.size());
    EXPECT_GT(CountPixels(*shot, drawn->ClientRect(), clLime), 100);
}

TEST_F(ComboBoxes, LabelPicturesInAFewPlaces)
{
    auto* panel = new TPanel(form);
    panel->SetBounds(0, 0, 400, 100);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clWhite);
    panel->SetParent(form);
    auto* flat = new TVezComboBox(form);
    flat->SetParent(panel);
    flat->SetBounds(120, 38, 150, 24);
    flat->SetFlat(true);
    flat->SetLabelCaption("Resolution");
    flat->SetText("720x576");
    const TLabelPosition places[] = {lpLeftCenter, lpTopLeft, lpRightCenter, lpBottomRight};
    // Four panel pictures of 400 by 100 are stacked, so place number 2 starts at row 200.
    TBitmap picture(400, 100 * 4);
    for (int i = 0; i < 4; ++i) {
        flat->SetLabelPosition(places[i]);
        auto shot = Shot(panel);
        picture.Canvas()->CopyRect(Bounds(0, i * 100, 400, 100), *shot->Canvas(), Bounds(0, 0, 400, 100));
        const TRect label = flat->ComboLabel()->BoundsRect();
        // The panel is white, so a label area with fewer white pixels than its size has text in
        // it.
        EXPECT_LT(CountPixels(*shot, label, clWhite), label.Width() * label.Height()) << places[i];
    }
    SaveScreenshot(picture, "combo_flat_label_places", 2);
}

} // namespace
