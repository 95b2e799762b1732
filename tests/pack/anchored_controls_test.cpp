/*
 * Checks where a control anchored to one side of an owner is placed. AnchoredPosition is tested
 * alone as plain arithmetic, then TKvpAnchoredControls with two labels on a form. A side places
 * its control when the control is set, when the side is enabled again and when the owner's bounds
 * are reported. The tests report bounds and removals themselves through OwnerBoundsChanged and
 * OwnerNotification.
 */
#include "controls/pack/base/anchored_controls.h"

#include "gui_driver.h"
#include "platform/gui/standard/stdctrls_labels.h"

#include <gtest/gtest.h>

TEST(AnchoredPosition, EveryPositionOfTheTable)
{
    // Owner at (100, 50), 40 x 20; control 10 x 6; spacing 3.
    const TRect owner = Bounds(100, 50, 40, 20);
    // The entries follow the numbers of TKvpControlPos, as the loop casts its index. On the top
    // side Y is 50 - 6 - 3 = 41, and X runs from 100 - 10 = 90 over the centre at 100 + 20 - 5 =
    // 115 to 140 at the owner's right edge. On the left side X is 100 - 10 - 3 = 87.
    const TPoint expected[20] = {{90, 41},  {100, 41}, {115, 41}, {130, 41}, {140, 41},  // top
                                 {90, 73},  {100, 73}, {115, 73}, {130, 73}, {140, 73},  // bottom
                                 {87, 44},  {87, 50},  {87, 57},  {87, 64},  {87, 70},   // left
                                 {143, 44}, {143, 50}, {143, 57}, {143, 64}, {143, 70}}; // right
    for (int p = 0; p < 20; ++p)
        EXPECT_EQ(AnchoredPosition(TKvpControlPos(p), owner, 10, 6, 3), expected[p]) << "position " << p;
    // Centred on an odd width: 11 div 2 - 4 div 2 = 3.
    EXPECT_EQ(AnchoredPosition(cpTopCenter, Bounds(0, 20, 11, 5), 4, 4, 3).X, 3);
}

class AnchoredControls : public testing::Test
{
protected:
    AnchoredControls() : form(ShowTestForm(400, 300))
    {
        owner = new TLabel(form);
        owner->SetParent(form);
        owner->SetAutoSize(false);
        owner->SetBounds(66, 40, 50, 20);
        value = new TLabel(form);
        value->SetParent(form);
        value->SetAutoSize(false);
        value->SetBounds(0, 0, 30, 10);
        anchors = std::make_unique<TKvpAnchoredControls>(owner);
    }
    ~AnchoredControls() override
    {
        // The anchors go first, while the labels they refer to still exist; freeing the form takes
        // the labels with it.
        anchors.reset();
        form->Free();
    }

    TForm* form;
    TLabel* owner;
    TLabel* value;
    std::unique_ptr<TKvpAnchoredControls> anchors;
};

TEST_F(AnchoredControls, ARightSideFollowsItsOwner)
{
    anchors->Right()->SetSpacing(12);
    anchors->Right()->SetControl(value);
    // The left edge is the owner's right edge plus the spacing, 66 + 50 + 12 = 128. Ten more
    // pixels of owner width below move it to 138.
    EXPECT_EQ(value->Left(), 128);
    EXPECT_EQ(value->Top(), 40);

    owner->SetBounds(66, 40, 60, 20);
    anchors->OwnerBoundsChanged();
    EXPECT_EQ(value->Left(), 138);
    EXPECT_EQ(value->Width(), 30); // the size never changes
}

TEST_F(AnchoredControls, ADisabledSideStaysUntilEnabledAgain)
{
    anchors->Right()->SetControl(value);
    anchors->Right()->SetEnabled(false);
    owner->SetBounds(0, 0, 50, 20);
    anchors->OwnerBoundsChanged();
    // The control still stands where the old owner bounds put it, with the default spacing of 3.
    // Enabling the side places it at once, at 0 + 50 + 3 = 53.
    EXPECT_EQ(value->Left(), 66 + 50 + 3);
    anchors->Right()->SetEnabled(true);
    EXPECT_EQ(value->Left(), 53);
}

TEST_F(AnchoredControls, CustomPositionAndOffsets)
{
    anchors->Top()->SetControlPositionMode(cpmCustom);
    // A custom position may leave the side it is set on: this control of the top side lands below
    // the owner, with the right edges aligned before the offset of 2.
    anchors->Top()->SetCustomPosition(cpBottomRight);
    anchors->Top()->SetDeltaPosX(2);
    anchors->Top()->SetControl(value);
    EXPECT_EQ(value->Left(), 66 + 50 - 30 + 2);
    EXPECT_EQ(value->Top(), 40 + 20 + 3);
}

TEST_F(AnchoredControls, AFreedControlLeavesItsSideAndTheOwnerIsRefused)
{
    anchors->Left()->SetControl(value);
    anchors->OwnerNotification(value, opRemove);
    EXPECT_EQ(anchors->Left()->Control(), nullptr);

    anchors->Bottom()->SetControl(owner);
    EXPECT_EQ(anchors->Bottom()->Control(), nullptr);
}
