/*
 * Pins down what a column does when its settings change: which notification reaches the grid,
 * which settings only one column can hold, and what Assign copies. A reported change ends as a
 * text entry in the fake grid's log, either a change kind such as ccSlideChanged with a number, or
 * a refresh with the area to repaint. TakeLog returns the entries and empties the log, so an
 * expectation covers just what happened since the previous call.
 */
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/columns/slide_bounds.h"
#include "fake_columns_grid.h"
#include "support/errors.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Log = std::vector<std::string>;

// A column class whose style forbids sorting, as tree columns do.
class TUnsortableColumn : public TGxCustomColumn
{
public:
    using TGxCustomColumn::TGxCustomColumn;
    // csDisableSorting is what the sorting test needs, csCanEdit what the editing test needs.
    TColumnStyle GetColumnStyle() const override { return {csDisableSorting, csCanEdit}; }
};

class ColumnSettings : public testing::Test
{
protected:
    ColumnSettings() : grid(new FakeColumnsGrid(&form))
    {
        a = grid->Add("A");
        b = grid->Add("B");
        // Adding the columns is reported too; that is dropped, so the tests start with an empty
        // log.
        grid->TakeLog();
    }

    // Must be declared before the grid: members are initialised in this order, and the grid's
    // constructor is handed this form.
    TComponent form{nullptr};
    FakeColumnsGrid* grid;
    TGxCustomColumn* a;
    TGxCustomColumn* b;
};

} // namespace

TEST_F(ColumnSettings, EachSettingReportsItsKindOrRepaintsItsArea)
{
    TFont font;
    font.SetName("DejaVu Sans Mono");
    TColumnHeader header(nullptr);
    TColumnFooter footer(nullptr);
    TGxSlideBounds bounds(nullptr);
    // The rows run from top to bottom on the same column and build on each other. "Visible
    // unchanged" repeats the false set just before it, and "header font object" reports only
    // because "header ParentFont" turned following off two rows earlier. Moving or inserting a row
    // can therefore alter what later ones report.
    const struct
    {
        const char* what;
        // Deferred in a function, so that nothing changes while the table is being built.
        std::function<void()> change;
        Log reported;
    } cases[] = {
        {"Alignment", [&] { a->SetAlignment(taCenter); }, {"A ccUndefined -1"}},
        {"BiDiMode", [&] { a->SetBiDiMode(bdRightToLeft); }, {"A ccUndefined -1"}},
        {"Color", [&] { a->SetColor(clRed); }, {"A ccUndefined -1"}},
        {"Cursor", [&] { a->SetCursor(-2); }, {"A ccUndefined -1"}},
        {"DrawingOptions", [&] { a->SetDrawingOptions(doCustom); }, {"A ccUndefined -1"}},
        {"InputCaption", [&] { a->SetInputCaption("type here"); }, {"A ccUndefined -1"}},
        {"VerticalAlignment", [&] { a->SetVerticalAlignment(taAlignTop); }, {"A ccUndefined -1"}},
        {"SlideCaptionLocation", [&] { a->SetSlideCaptionLocation(clLeft); }, {"A ccUndefined -1"}},
        {"Header", [&] { a->SetHeader(&header); }, {"A ccUndefined -1"}},
        {"Footer", [&] { a->SetFooter(&footer); }, {"A ccUndefined -1"}},
        {"SlideBounds", [&] { a->SetSlideBounds(&bounds); }, {"A ccUndefined -1"}},
        {"Font", [&] { a->SetFont(&font); }, {"A ccUndefined -1", "A ccUndefined -1"}},
        {"InputValue", [&] { a->SetInputValue("12"); }, {"A ccInputChange -1"}},
        {"SortType", [&] { a->SetSortType(stNumeric); }, {"A ccSortTypeChange -1"}},
        {"SortKind", [&] { a->SetSortKind(skDescending); }, {"A ccSortTypeChange -1"}},
        {"SlideOptions", [&] { a->SetSlideOptions(soAutoSize); }, {"A ccSlideChanged -1"}},
        {"slide Left", [&] { a->SlideBounds()->SetLeft(8); }, {"A ccSlideChanged -1"}},
        {"slide Width changed", [&] { a->SlideBounds()->SetWidth(90); }, {"A ccSlideChanged -1"}},
        {"slide Height unchanged", [&] { a->SlideBounds()->SetHeight(16); }, {}},
        {"Visible", [&] { a->SetVisible(false); }, {"A ccVisible -1"}},
        {"Visible unchanged", [&] { a->SetVisible(false); }, {}},
        {"WrapKind", [&] { a->SetWrapKind(wkWordWrap); }, {"A refresh gaBody"}},
        {"Padding", [&] { a->SetPadding(3); }, {"A refresh gaBody"}},
        {"ParentCellColor", [&] { a->SetParentCellColor(true); }, {"A refresh gaBody"}},
        {"SlideCaption", [&] { a->SetSlideCaption("Name"); }, {"A refresh gaNone"}},
        {"header Caption", [&] { a->Header()->SetCaption("Name"); }, {"A refresh gaNone"}},
        {"header Color", [&] { a->Header()->SetColor(clYellow); }, {"A refresh gaNone"}},
        {"header Alignment", [&] { a->Header()->SetAlignment(taRightJustify); }, {"A refresh gaHeader"}},
        {"header MultiLine", [&] { a->Header()->SetMultiLine(true); }, {"A refresh gaHeader"}},
        {"header Orientation", [&] { a->Header()->SetOrientation(hoVertical); }, {"A refresh gaHeader"}},
        {"header HideArrow", [&] { a->Header()->SetHideArrow(false); }, {"A refresh gaHeader"}},
        {"footer Alignment", [&] { a->Footer()->SetAlignment(taCenter); }, {"A refresh gaFooter"}},
        {"footer Caption", [&] { a->Footer()->SetCaption("12"); }, {"A refresh gaNone"}},
        {"header DisplayMode", [&] { a->Header()->SetDisplayMode(dmImageOnly); }, {"A ccUndefined -1"}},
        {"footer DrawingOptions", [&] { a->Footer()->SetDrawingOptions(doCustom); }, {"A ccUndefined -1"}},
        {"footer FormulaKind", [&] { a->Footer()->SetFormulaKind(fkSum); }, {"A ccUndefined -1"}},
        {"footer FormulaValue", [&] { a->Footer()->SetFormulaValue(2); }, {"A ccUndefined -1"}},
        {"footer FormatMask", [&] { a->Footer()->SetFormatMask("0.00"); }, {"A ccUndefined -1"}},
        {"footer FormatMaskKind", [&] { a->Footer()->SetFormatMaskKind(mkFloat); }, {"A ccUndefined -1"}},
        {"footer TextBefore", [&] { a->Footer()->SetTextBefore("("); }, {"A ccUndefined -1"}},
        {"footer TextAfter", [&] { a->Footer()->SetTextAfter(")"); }, {"A ccUndefined -1"}},
        {"header ParentFont", [&] { a->Header()->SetParentFont(false); }, {"A ccUndefined -1"}},
        {"header ParentFont unchanged", [&] { a->Header()->SetParentFont(false); }, {}},
        {"header font object", [&] { a->Header()->Font()->SetSize(12); }, {"A ccUndefined -1"}},
        {"header Font", [&] { a->Header()->SetFont(&font); }, {"A ccUndefined -1"}},
        {"plain fields",
         [&] {
             // These are stored without any notice to the grid, neither a change nor a repaint.
             a->SetAutoEdit(true);
             a->SetDefaultValue("0");
             a->SetEnabled(true);
             a->SetMinWidth(10);
             a->SetTagString("t");
             a->Header()->SetHint("hint");
         },
         {}},
    };
    for (const auto& c : cases) {
        c.change();
        // Compares the whole list, so a surplus report fails as well as a missing one.
        EXPECT_EQ(grid->TakeLog(), c.reported) << c.what;
    }
    // While the header follows the grid's font, changes of its font object report nothing.
    b->Header()->Font()->SetSize(12);
    // B is used because the table has already detached the header of A from the grid's font.
    EXPECT_EQ(grid->TakeLog(), Log());
}

TEST_F(ColumnSettings, OneSortedColumn)
{
    a->SetSorted(true);
    EXPECT_EQ(grid->TakeLog(), Log({"A ccSorted -1"}));
    // The outgoing column reports first, so a reader of the reports never counts two sorted
    // columns.
    b->SetSorted(true);
    EXPECT_EQ(grid->TakeLog(), Log({"A ccUnsorted -1", "B ccSorted -1"}));
    EXPECT_FALSE(a->Sorted());
    EXPECT_TRUE(b->Sorted());

    auto* unsortable = new TUnsortableColumn(&form);
    unsortable->SetName("T");
    grid->Columns()->AddColumn(unsortable);
    grid->TakeLog();
    // Refused before B is touched: B stays sorted and the log stays empty.
    unsortable->SetSorted(true);
    EXPECT_FALSE(unsortable->Sorted());
    EXPECT_TRUE(b->Sorted());
    EXPECT_EQ(grid->TakeLog(), Log());
}

TEST_F(ColumnSettings, OneSearchColumn)
{
    // Adding to the current options keeps the others set; setting coSearchColumn on B then takes
    // it away from A.
    a->SetOptions(a->Options() + coSearchColumn);
    b->SetOptions(b->Options() + coSearchColumn);
    EXPECT_FALSE(a->Options().Contains(coSearchColumn));
    EXPECT_TRUE(b->Options().Contains(coSearchColumn));
}

TEST_F(ColumnSettings, ADirectFontChangeEndsFollowingTheGridsFont)
{
    grid->Font.SetName("DejaVu Serif");
    // Following takes over the grid's font without a report.
    a->SetParentFont(true);
    EXPECT_EQ(a->Font()->Name(), "DejaVu Serif");
    EXPECT_EQ(grid->TakeLog(), Log());

    // Changing the font object itself detaches the column and gives one report, whereas a header
    // that follows the grid's font reports nothing for the same step.
    a->Font()->SetSize(14);
    EXPECT_FALSE(a->ParentFont());
    EXPECT_EQ(grid->TakeLog(), Log({"A ccUndefined -1"}));
}

TEST_F(ColumnSettings, EditingStateFollowsStyleOptionsAndEnabled)
{
    auto* editable = new TUnsortableColumn(&form); // its style allows editing
    // The base style doesn't allow editing, so the state is empty.
    EXPECT_EQ(a->ColumnState(), TColumnState());
    EXPECT_EQ(editable->ColumnState(), TColumnState(ceCanInput));
    // ceCanInput comes from the style alone; SetEditing adds ceEditable to it.
    editable->SetEditing(true);
    EXPECT_TRUE(editable->Editing());
    EXPECT_EQ(editable->ColumnState(), (TColumnState{ceEditable, ceCanInput}));
    // Disabling empties the state although editing was not switched off.
    editable->SetEnabled(false);
    EXPECT_EQ(editable->ColumnState(), TColumnState());
}

TEST_F(ColumnSettings, AssignCopiesTheSettings)
{
    auto* source = new TGxCustomColumn(&form);
    source->SetAlignment(taRightJustify);
    source->SetWidth(120);
    source->SetColor(clAqua);
    source->SetDefaultValue("x");
    source->SetSortKind(skDescending);
    // The source is in no grid, so the position is just a number here; assigned to A, it moves A
    // from place 0 to 1 and gives the order BA.
    source->SetPosition(1);
    source->Header()->SetCaption("Size");
    source->Footer()->SetTextBefore("Sum ");
    source->SlideBounds()->SetTop(30);
    a->Assign(source);
    EXPECT_EQ(a->Alignment(), taRightJustify);
    EXPECT_EQ(a->Width(), 120);
    EXPECT_EQ(a->Color(), clAqua);
    EXPECT_EQ(a->DefaultValue(), "x");
    EXPECT_EQ(a->SortKind(), skDescending);
    EXPECT_EQ(a->Header()->Caption(), "Size");
    EXPECT_EQ(a->Footer()->TextBefore(), "Sum ");
    EXPECT_EQ(a->SlideBounds()->Top(), 30);
    EXPECT_EQ(grid->ScreenOrder(), "BA");
    // A font isn't a column, and Assign must refuse it by throwing rather than ignore it.
    EXPECT_THROW(a->Assign(&grid->Font), EConvertError);
}
