/*
 * Checks where clip rectangles and a parent's picture land when drawn through a canvas. Drawing
 * goes into off-screen bitmaps that start white, and the results are read back pixel by pixel. The
 * second test also builds a live form with nested panels, whose two colours show which part of the
 * parent was copied.
 */
#include "controls/grid/header/hint_calls.h"
#include "controls/grid/paint/clipping.h"
#include "paint_test_support.h"

#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/win_control.h"

#include <gtest/gtest.h>

namespace {

// Red left of x = 50, blue from there on.
class TTwoColourPanel : public TCustomControl
{
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override
    {
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect({0, 0, 50, ClientHeight()});
        Canvas()->Brush()->SetColor(clBlue);
        Canvas()->FillRect({50, 0, ClientWidth(), ClientHeight()});
    }
};

} // namespace

TEST(Clipping, ClipToRectCorrectsForTheWindowOriginAndSelectClipRectDoesNot)
{
    auto bitmap = FilledBitmap(40, 40, clWhite);
    TCanvas& canvas = *bitmap->Canvas();
    SetWindowOrgEx(canvas, -10, -10); // logical (0, 0) at device (10, 10)
    ClipToRect(canvas, {0, 0, 5, 5});
    canvas.Brush()->SetColor(clRed);
    // The fill reaches well past the clip, so the red count is the area of the clip region alone:
    // 5 x 5 = 25.
    canvas.FillRect({-20, -20, 40, 40});
    SetWindowOrgEx(canvas, 0, 0);
    EXPECT_EQ(CountPixels(*bitmap, {0, 0, 40, 40}, clRed), 25);
    EXPECT_EQ(PixelAt(*bitmap, 10, 10), clRed); // where logical (0, 0) was drawn

    auto plain = FilledBitmap(40, 40, clWhite);
    TCanvas& other = *plain->Canvas();
    SetWindowOrgEx(other, -10, -10);
    SelectClipRect(other, {0, 0, 5, 5});
    other.Brush()->SetColor(clRed);
    other.FillRect({-20, -20, 40, 40});
    SetWindowOrgEx(other, 0, 0);
    EXPECT_EQ(PixelAt(*plain, 0, 0), clRed); // the region stood in device pixels
    EXPECT_EQ(CountPixels(*plain, {0, 0, 40, 40}, clRed), 25);
}

TEST(Clipping, ParentImageShowsThroughAtTheControlsPlace)
{
    TForm* form = ShowTestForm(200, 100);
    auto* panel = new TTwoColourPanel(form);
    panel->SetBounds(0, 0, 120, 60);
    panel->SetParent(form);
    auto* child = new TTwoColourPanel(form);
    // The child covers x = 40 to 70 of the panel, so the panel's colour edge at 50 falls at x = 10
    // of the child's picture.
    child->SetBounds(40, 10, 30, 20);
    child->SetParent(panel);
    Pump();

    auto bitmap = FilledBitmap(30, 20, clWhite);
    PaintParentImage(*child, *bitmap->Canvas());
    EXPECT_EQ(PixelAt(*bitmap, 5, 5), clRed);   // the panel's x = 45
    EXPECT_EQ(PixelAt(*bitmap, 15, 5), clBlue); // the panel's x = 55
    EXPECT_TRUE(IsParentFormActive(child));

    // This panel is never given a parent, so there is nothing to copy and all 10 x 10 pixels must
    // stay white.
    TTwoColourPanel orphan(nullptr);
    auto untouched = FilledBitmap(10, 10, clWhite);
    PaintParentImage(orphan, *untouched->Canvas());
    EXPECT_EQ(CountPixels(*untouched, {0, 0, 10, 10}, clWhite), 100);
    EXPECT_FALSE(IsParentFormActive(&orphan));
    form->Free();
}
