#pragma once

// Drop-down lists in the tests: boxes put near the edges of the screen's work area, whether a list opened
// wholly on it beside its box, and an Esc command of the form that counts how often it ran.

#include "gui_driver.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/standard/combo_box.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/window_functions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

inline TRect ScreenRectOf(TWinControl* control)
{
    TRect rect;
    GetWindowRect(control->Handle(), rect);
    return rect;
}

inline TRect WorkAreaOf(const TRect& rect)
{
    return Screen->MonitorFromRect(rect)->WorkareaRect();
}

inline TRect WorkAreaOf(TWinControl* control)
{
    return WorkAreaOf(ScreenRectOf(control));
}

// Moves the control's form by as much as puts the control's window at the screen point.
inline void MoveControlTo(TWinControl* control, TPoint screenTopLeft)
{
    TCustomForm* form = GetParentForm(control);
    const TRect now = ScreenRectOf(control);
    form->SetBounds(form->Left() + screenTopLeft.X - now.Left, form->Top() + screenTopLeft.Y - now.Top,
                    form->Width(), form->Height());
    Pump();
}

inline std::string DescribeRect(const TRect& r)
{
    return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) +
           "," + std::to_string(r.Bottom) + ")";
}

// The list lies wholly on the work area of the box it dropped from (both on the screen), right below the
// box or right above it.
inline testing::AssertionResult OpensBeside(TWinControl* list, const TRect& box)
{
    const TRect placed = ScreenRectOf(list);
    const TRect area = WorkAreaOf(box);
    const bool onTheArea = placed.Left >= area.Left && placed.Top >= area.Top && placed.Right <= area.Right &&
                           placed.Bottom <= area.Bottom;
    const bool beside = placed.Top == box.Bottom || placed.Bottom == box.Top;
    if (onTheArea && beside)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the list at " << DescribeRect(placed) << " for the box at "
                                       << DescribeRect(box) << " on the work area " << DescribeRect(area);
}

// A click on a combo box's arrow, at the right end of its face.
inline void ClickArrow(TWinControl* combo)
{
    Click(combo, {combo->ClientWidth() - 5, combo->ClientHeight() / 2});
}

// Puts the combo box at the screen point and opens its list with a click on its arrow; the list, nullptr
// when none opened.
inline TWinControl* OpenListAt(TCustomComboBox* combo, TPoint screenTopLeft)
{
    MoveControlTo(combo, screenTopLeft);
    ClickArrow(combo);
    return combo->DroppedDown() ? combo->ListControl() : nullptr;
}

// The combo box put in the bottom right corner of its work area, its list opened with a click: the list
// opens above the box, its right edge on the area's.
inline testing::AssertionResult OpensAboveInTheBottomRightCorner(TCustomComboBox* combo)
{
    const TRect area = WorkAreaOf(combo);
    TWinControl* list = OpenListAt(combo, {area.Right - combo->Width(), area.Bottom - combo->Height()});
    if (!list)
        return testing::AssertionFailure() << "no list opened";
    const TRect face = ScreenRectOf(combo);
    const TRect placed = ScreenRectOf(list);
    if (testing::AssertionResult beside = OpensBeside(list, face); !beside)
        return beside;
    if (placed.Bottom != face.Top || placed.Right != area.Right)
        return testing::AssertionFailure()
               << "the list at " << DescribeRect(placed) << " for the box at " << DescribeRect(face)
               << " on the work area " << DescribeRect(area);
    return testing::AssertionSuccess();
}

// The form's Esc command, as the program's windows have one: an action with the Esc shortcut.
class TFormEscCommand
{
public:
    explicit TFormEscCommand(TCustomForm* form)
    {
        auto* action = new TAction(form);
        action->SetActionList(new TActionList(form));
        action->SetShortCut(ShortCut(VK_ESCAPE, {}));
        action->OnExecute = [runs = runs_](TObject*) { ++*runs; };
    }
    int Runs() const { return *runs_; }

private:
    std::shared_ptr<int> runs_ = std::make_shared<int>(0);
};
