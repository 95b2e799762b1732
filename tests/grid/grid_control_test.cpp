/*
 * Checks the grid control as a whole: its defaults, which setters repaint, when the columns are
 * told of a change, how nested update brackets hold back the scroll bars, and which frame is
 * drawn. Tests change a property, let Pump or Update carry out pending work, and then read paint
 * counts, bar ranges or rendered pixels. Paints left over from earlier steps must be flushed
 * before counting, or they would be taken for the effect of the change.
 */
#include "controls/grid/paint/color_schemes.h"
#include "grid_fixture.h"
#include "support/system_colors.h"
#include "theme_switch.h"

#include <functional>

namespace {

using GridControl = GridFixture;

} // namespace

TEST_F(GridControl, DefaultsAreTheGridsOwn)
{
    EXPECT_EQ(grid->Options(), TGridOptions{goHeader});
    EXPECT_EQ(grid->AppearanceOptions(), (TAppearanceOptions{aoHideSelection, aoHighlightSlideCells}));
    EXPECT_EQ(grid->HeaderSize(), 18);
    EXPECT_EQ(grid->FooterSize(), 18);
    EXPECT_EQ(grid->RowSize(), 16);
    EXPECT_EQ(grid->InputSize(), 16);
    EXPECT_EQ(grid->SlideSize(), 80);
    EXPECT_EQ(grid->SelectedRow(), -1);
    EXPECT_EQ(grid->SelectedColumn(), 0);
    EXPECT_EQ(grid->GridLinesColor(), clBtnFace);
    EXPECT_EQ(grid->SelectionColor(), clHighlight);
    EXPECT_EQ(grid->InactiveSelectionColor(), clBtnFace);
    EXPECT_EQ(grid->HighlightedTextColor(), clHighlightText);
    EXPECT_EQ(grid->Color(), clWindow);
    EXPECT_EQ(grid->KV_IndicatorHotBackground(), 0x333333u);
    EXPECT_EQ(grid->KV_BorderColor(), 0x808080u);
    EXPECT_EQ(grid->KV_LastRowHorizontalGridColor(), clNone);
    EXPECT_TRUE(grid->KV_CustomizationEnabled());
    EXPECT_TRUE(grid->TabStop());
    EXPECT_TRUE(grid->TabLeaveControl());
    EXPECT_EQ(grid->CurrentStyleDisplay()->Owner(), grid);

    // Setting a version has no effect on the one reported.
    grid->SetVersion("1.0");
    EXPECT_EQ(grid->Version(), "5.9.85");
    // Sizes of zero or less are ignored, so the row size stays at 16.
    grid->SetRowSize(0);
    grid->SetRowSize(-3);
    EXPECT_EQ(grid->RowSize(), 16);
}

TEST_F(GridControl, SettersRepaintOnlyWhatTheyChange)
{
    AddColumn("A");
    Pump();
    // The cases share one grid and run in order. Those marked unchanged set the default value, so
    // they must come before a case that changes the same property, as with HeaderStyle.
    const struct
    {
        const char* what;
        std::function<void()> change;
        bool repaints;
    } cases[] = {
        {"SelectionColor", [&] { grid->SetSelectionColor(clRed); }, false},
        {"HeaderStyle unchanged", [&] { grid->SetHeaderStyle(hsAuto); }, false},
        {"KV_BorderColor unchanged", [&] { grid->SetKV_BorderColor(0x808080); }, false},
        {"KV_LastColVerticalGridColor unchanged", [&] { grid->SetKV_LastColVerticalGridColor(clNone); },
         false},
        {"AutoScroll", [&] { grid->SetAutoScroll(true); }, false},
        {"HeaderStyle", [&] { grid->SetHeaderStyle(hsFlatBorders); }, true},
        {"GridLinesColor", [&] { grid->SetGridLinesColor(clRed); }, true},
        {"KV_HeaderGrid", [&] { grid->SetKV_HeaderGrid(clRed); }, true},
        {"Options",
         [&] {
             grid->SetOptions({goHeader, goGrid});
         },
         true},
    };
    for (const auto& c : cases) {
        Pump();
        grid->PaintCount = 0;
        c.change();
        // Update paints at once if something is invalid and does nothing otherwise, so the count
        // stays at 0 for a setter that invalidated nothing.
        grid->Update();
        EXPECT_EQ(grid->PaintCount > 0, c.repaints) << c.what;
    }
}

TEST_F(GridControl, TogglingTheIndicatorTellsTheColumnsOnce)
{
    TGxCustomColumn* a = AddColumn("A");
    int told = 0;
    TNotifyEvent columnsHandler = grid->OnUpdateColumns;
    // The wrapper must pass the call on to the handler it replaces; that handler lays the columns
    // out, and the checks of Left depend on it.
    grid->OnUpdateColumns = [&](TObject* sender) {
        ++told;
        columnsHandler(sender);
    };
    grid->SetOptions({goHeader, goGrid, goFooter});
    EXPECT_EQ(told, 0);
    grid->SetOptions({goHeader, goGrid, goFooter, goIndicator});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(a->Left(), 12); // the collection laid the columns out again
    // Three options go at once, yet only the indicator's removal counts, so there is one more call
    // and not three.
    grid->SetOptions({goHeader});
    EXPECT_EQ(told, 2);
    EXPECT_EQ(a->Left(), 0);
}

TEST_F(GridControl, NestedUpdatesPaintNothingAndRecomputeTheBarsOnceAtTheEnd)
{
    // At 600 pixels the column is wider than the 400 pixel grid, so the horizontal bar has to
    // appear once the bars are computed.
    AddColumn("A", 600);
    Pump();
    grid->BeginUpdate();
    grid->BeginUpdate();
    for (int i = 0; i < 100; ++i)
        grid->AddRow(1);
    EXPECT_EQ(grid->VertScrollBar()->Max(), 0);
    grid->EndUpdate(true);
    EXPECT_EQ(grid->VertScrollBar()->Max(), 0); // still inside the outer bracket
    grid->EndUpdate(true);
    EXPECT_EQ(grid->VertScrollBar()->Max(), 100);
    EXPECT_TRUE(grid->HorzScrollBar()->Visible());
    grid->EndUpdate(true); // below zero: nothing
    EXPECT_EQ(grid->UpdateCount(), 0);
}

TEST_F(GridControl, TheBorderIsOneOfFourOutcomes)
{
    AddColumn("A");
    const TColor classicEdge = ColorToRGB(clBtnShadow);
    // The office style takes its scheme colour although a KV_ colour is set, and the flat style
    // takes the KV_ colour. Without one, or with the automatic style, the classic edge shows when
    // themes are off.
    const struct
    {
        const char* what;
        THeaderStyle style;
        TColor kvBorder;
        bool themes;
        TColor expected;
    } cases[] = {
        {"office scheme frame", hsOffice2007, 0x808080, true, GetSchemeColor(2, csDefault)},
        {"flat KV_ frame", hsFlatBorders, 0x0000FF, true, 0x0000FF},
        {"flat without colour, classic", hsFlatBorders, clNone, false, classicEdge},
        {"automatic, classic", hsAuto, 0x0000FF, false, classicEdge},
    };
    for (const auto& c : cases) {
        TThemeSwitch themes(c.themes);
        grid->SetHeaderStyle(c.style);
        grid->SetKV_BorderColor(c.kvBorder);
        Pump();
        auto picture = Render(grid);
        // Column 0 of the picture is the window's left edge, so this pixel belongs to the frame.
        EXPECT_EQ(ColorToRGB(picture->Canvas()->Pixels(0, 10)), c.expected) << c.what;
    }
    TThemeSwitch themes(true);
    grid->SetHeaderStyle(hsFlatBorders);
    grid->SetKV_BorderColor(clNone);
    Pump();
    auto themed = Render(grid);
    EXPECT_NE(themed->Canvas()->Pixels(0, 10), classicEdge); // the list-view border of the theme
    grid->SetBorderStyle(bsNone);
    Pump();
    EXPECT_EQ(grid->ClientWidth(), grid->Width()); // no border at all
}
