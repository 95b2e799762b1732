/*
 * Holds the settings of a grid column and tells the collection it is registered with what changed.
 * Simple setters store the value and then report or repaint; those for options, visibility, width
 * and position also have the collection lay out or reorder its columns. FColumns is the link for
 * all of this and is nil before registration, so each use is guarded. SetParentComponent starts
 * the registration, and Loaded completes it for a column being read. MakeElements builds the
 * editor, display and play in one pass.
 */
#include "controls/grid/columns/column.h"

#include "controls/grid/columns/column_parts.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/columns/columns_grid.h"
#include "controls/grid/columns/slide_bounds.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/graphics.h"
#include "support/system_colors.h"

#include <algorithm>

TGxCustomColumn::TGxCustomColumn(TComponent* owner)
    : TComponent(owner), FColor(clWindow), FFont(std::make_unique<TFont>()),
      FFooter(std::make_unique<TColumnFooter>(this)),
      FHeader(std::make_unique<TColumnHeader>(this)), FOptions{coCanClick, coCanInput, coCanSort,
                                                               coPublicUsing},
      FSlideBounds(std::make_unique<TGxSlideBounds>(this))
{
    FFont->OnChange = [this](TObject*) { FontChanged(); };
    FFooter->OnChange = [this](TObject*) { PartChanged(); };
    FHeader->OnChange = [this](TObject*) { PartChanged(); };
    // Runs this class's version even for a derived column, so a derived class with another type
    // has to set it in its own constructor.
    SetColumnType(ctString);
}

TGxCustomColumn::~TGxCustomColumn()
{
    // Unregisters while the column's members still exist; they are destroyed only after this body
    // ends.
    if (FColumns)
        FColumns->Remove(this);
    FreeElements(); // the editor goes with the column's components
}

// --- Parts made from the classes the column class names -----------------------------------------------

void TGxCustomColumn::MakeElements()
{
    if (FElementsMade)
        return;
    // Set before anything is created, so an element that asks for its siblings while being built
    // gets what exists so far instead of starting a second pass. It also means that a class
    // without a Create function is asked for once and its element stays nil.
    FElementsMade = true;
    FEditorClass = GetCellEditorClass();
    if (FEditorClass.Create)
        FEditor = FEditorClass.Create(this);
    FDisplayClass = GetDisplayClass();
    if (FDisplayClass.Create)
        FDisplay = FDisplayClass.Create(this);
    FPlayClass = GetPlayClass();
    if (FPlayClass.Create)
        FPlay = FPlayClass.Create(this);
}

// Frees the display and play with the functions from the same class records that created them.
// FElementsMade stays set, so a later Display() or Play() returns nil rather than building a new
// one.
void TGxCustomColumn::FreeElements()
{
    if (FDisplay && FDisplayClass.Free)
        FDisplayClass.Free(FDisplay);
    if (FPlay && FPlayClass.Free)
        FPlayClass.Free(FPlay);
    FDisplay = nullptr;
    FPlay = nullptr;
}

TGxCustomEdit* TGxCustomColumn::Editor()
{
    MakeElements();
    return FEditor;
}

TColumnDisplay* TGxCustomColumn::Display()
{
    MakeElements();
    return FDisplay;
}

TColumnPlay* TGxCustomColumn::Play()
{
    MakeElements();
    return FPlay;
}

// --- Reports ------------------------------------------------------------------------------------------

void TGxCustomColumn::ReportChange(TColumnChangeKind kind, int param)
{
    if (FColumns)
        FColumns->DoColumnChange(this, kind, param);
}

void TGxCustomColumn::Refresh(TGridArea area)
{
    if (FColumns)
        FColumns->UpdateColumn(this, area);
}

IColumnsGrid* TGxCustomColumn::Grid() const
{
    return FColumns ? FColumns->Grid() : nullptr;
}

TComponent* TGxCustomColumn::GridComponent() const
{
    return FColumns ? FColumns->Owner() : nullptr;
}

bool TGxCustomColumn::Reading() const
{
    return ComponentState().Contains(csReading);
}

bool TGxCustomColumn::GridReading() const
{
    return FColumns && FColumns->GridReading();
}

// --- Settings that report ccUndefined or repaint ------------------------------------------------------

void TGxCustomColumn::SetAlignment(TAlignment value)
{
    // No comparison with the old value is made here or in the setters below that use the same
    // helpers: setting an equal value reports or repaints again.
    SetAndReport(FAlignment, value, ccUndefined);
}

void TGxCustomColumn::SetBiDiMode(TBiDiMode value)
{
    SetAndReport(FBiDiMode, value, ccUndefined);
}

void TGxCustomColumn::SetColor(TColor value)
{
    SetAndReport(FColor, value, ccUndefined);
}

void TGxCustomColumn::SetCursor(TCursor value)
{
    SetAndReport(FCursor, value, ccUndefined);
}

void TGxCustomColumn::SetDrawingOptions(TDrawingOptions value)
{
    SetAndReport(FDrawingOptions, value, ccUndefined);
}

void TGxCustomColumn::SetInputCaption(const std::string& value)
{
    SetAndReport(FInputCaption, value, ccUndefined);
}

void TGxCustomColumn::SetInputValue(const std::string& value)
{
    SetAndReport(FInputValue, value, ccInputChange);
}

void TGxCustomColumn::SetSlideCaptionLocation(TSlideCatpionLocation value)
{
    SetAndReport(FSlideCaptionLocation, value, ccUndefined);
}

void TGxCustomColumn::SetSlideOptions(TSlideOptions value)
{
    SetAndReport(FSlideOptions, value, ccSlideChanged);
}

void TGxCustomColumn::SetVerticalAlignment(TVerticalAlignment value)
{
    SetAndReport(FVerticalAlignment, value, ccUndefined);
}

void TGxCustomColumn::SetPadding(int value)
{
    SetAndRefresh(FPadding, value, gaBody);
}

void TGxCustomColumn::SetParentCellColor(bool value)
{
    SetAndRefresh(FParentCellColor, value, gaBody);
}

void TGxCustomColumn::SetWrapKind(TWrapKind value)
{
    SetAndRefresh(FWrapKind, value, gaBody);
}

void TGxCustomColumn::SetSlideCaption(const std::string& value)
{
    SetAndRefresh(FSlideCaption, value, gaNone);
}

void TGxCustomColumn::SetFooter(const TColumnFooter* value)
{
    if (!value)
        return;
    // The settings are copied into the column's own footer, so the caller keeps the object it
    // passed. The header, slide bounds and font setters work the same way.
    FFooter->Assign(value);
    ReportChange(ccUndefined);
}

void TGxCustomColumn::SetHeader(const TColumnHeader* value)
{
    if (!value)
        return;
    FHeader->Assign(value);
    ReportChange(ccUndefined);
}

void TGxCustomColumn::SetSlideBounds(const TGxSlideBounds* value)
{
    if (!value)
        return;
    FSlideBounds->Assign(value);
    ReportChange(ccUndefined);
}

// --- Font ---------------------------------------------------------------------------------------------

void TGxCustomColumn::SetFont(const TFont* value)
{
    if (!value)
        return;
    FFont->Assign(value);
    ReportChange(ccUndefined);
}

// Runs on any change of the font object, whoever makes it. The flag tells a copy of the grid's
// font from a change of the column's own, which must clear FParentFont.
void TGxCustomColumn::FontChanged()
{
    if (FParentFontUpdating)
        return;
    FParentFont = false;
    ReportChange(ccUndefined);
}

void TGxCustomColumn::SetParentFont(bool value)
{
    FParentFont = value;
    IColumnsGrid* grid = Grid();
    if (!value || !grid || !grid->GridFont())
        return;
    // Without the flag, copying the grid's font would come back through FontChanged and clear the
    // FParentFont just set. It also suppresses the report, so following the grid's font is silent
    // here.
    FParentFontUpdating = true;
    FFont->Assign(grid->GridFont());
    FParentFontUpdating = false;
}

// --- Sorting ------------------------------------------------------------------------------------------

void TGxCustomColumn::SetSorted(bool value)
{
    if (GetColumnStyle().Contains(csDisableSorting))
        return;
    if (value && FColumns) {
        // Goes through the setter so that each column losing its sorting reports ccUnsorted before
        // this one reports ccSorted. The inner call passes false and skips this loop, so the
        // recursion is one level deep. A column already sorted is unsorted and sorted again.
        for (int i = 0; i < FColumns->Count(); ++i)
            if (TGxCustomColumn* column = FColumns->GetItem(i); column->FSorted)
                column->SetSorted(false);
    }
    FSorted = value;
    ReportChange(value ? ccSorted : ccUnsorted);
}

void TGxCustomColumn::SetSortKind(TSortKind value)
{
    SetAndReport(FSortKind, value, ccSortTypeChange);
}

void TGxCustomColumn::SetSortType(TSortType value)
{
    SetAndReport(FSortType, value, ccSortTypeChange);
}

// --- Layout -------------------------------------------------------------------------------------------

void TGxCustomColumn::SetOptions(TColumnOptions value)
{
    // At most one column of a collection is the search column. The option is taken from the others
    // directly in their fields, without a report for them.
    if (value.Contains(coSearchColumn) && FColumns) {
        for (int i = 0; i < FColumns->Count(); ++i)
            if (TGxCustomColumn* column = FColumns->GetItem(i); column != this)
                column->FOptions.Exclude(coSearchColumn);
    }
    // The resize is skipped only if the column had coAutoSize and keeps it. Gaining it, losing it
    // or not having it at all leads to a resize, whichever option was changed.
    const bool autoSizeKept = FOptions.Contains(coAutoSize) && value.Contains(coAutoSize);
    FOptions = value;
    if (!FColumns || GridReading())
        return;
    if (!autoSizeKept)
        FColumns->ResizeColumns(this, true);
    ReportChange(ccUndefined);
}

void TGxCustomColumn::SetEditing(bool value)
{
    TColumnOptions options = FOptions;
    if (value)
        options.Include(coEditing);
    else
        options.Exclude(coEditing);
    // Goes through SetOptions, so toggling editing has the same resize and report as any other
    // option change.
    SetOptions(options);
}

void TGxCustomColumn::SetVisible(bool value)
{
    // Unlike the plain setters this one stops on an equal value, which spares a renumbering and
    // resizing of all columns.
    if (value == FVisible)
        return;
    FVisible = value;
    ReportChange(ccVisible);
    if (FColumns && !Reading()) {
        FColumns->UpdateColumns(false);
        FColumns->ResizeColumns(nullptr, false);
    }
}

void TGxCustomColumn::SetWidth(int value)
{
    ApplyWidth(value);
    if (FColumns)
        FColumns->ResizeColumns(this, false);
}

// Sets the width without starting a resize of the other columns, which SetWidth adds. The report
// carries the difference: with a MinWidth of 8, going from 80 to a requested 5 stores 8 and
// reports -72.
void TGxCustomColumn::ApplyWidth(int value)
{
    FSilentWidth = std::max(value, FMinWidth);
    const int oldWidth = FWidth;
    FWidth = FSilentWidth;
    if (FColumns && !Reading())
        FColumns->UpdateColumns(false);
    ReportChange(ccWidth, FWidth - oldWidth);
}

void TGxCustomColumn::SetPosition(int value)
{
    // The collection reports the move (ccPosition with the old position); an unchanged value reports nothing.
    if (FColumns && !Reading() && !GridReading())
        FColumns->ChangePosition(FPosition, value);
    // Stored last, because ChangePosition needs the old position as its starting point. While the
    // column or grid is being read the value is only stored.
    FPosition = value;
}

int TGxCustomColumn::Index() const
{
    return FColumns ? FColumns->IndexOf(this) : -1;
}

void TGxCustomColumn::SetIndex(int value)
{
    const int index = Index();
    if (FColumns && value != index)
        FColumns->Move(index, value);
}

// --- Registration -------------------------------------------------------------------------------------

void TGxCustomColumn::SetParentComponent(TComponent* grid)
{
    // A cast across to the grid's interface. For nil or a component that isn't a columns grid
    // nothing happens, and an existing registration stays as it is.
    auto* columnsGrid = dynamic_cast<IColumnsGrid*>(grid);
    TGxColumns* columns = columnsGrid ? columnsGrid->Columns() : nullptr;
    if (!columns)
        return;
    if (Reading())
        columns->AddReadColumn(this);
    else
        columns->AddColumn(this);
}

void TGxCustomColumn::Loaded()
{
    TComponent::Loaded();
    if (FColumns)
        FColumns->PlaceReadColumn(this);
}

void TGxCustomColumn::SetInplaceEditComponent(TGxCustomEdit* edit, TComponent* component)
{
    // The notification from the previous editor is dropped first, so only the current one is
    // watched.
    if (FInplaceEditComponent)
        RemoveFreeNotification(FInplaceEditComponent);
    FInplaceEdit = edit;
    FInplaceEditComponent = component;
    if (component)
        FreeNotification(component);
}

void TGxCustomColumn::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // The application owns the editor and may destroy it at any time; both pointers are cleared
    // together so that neither is left dangling.
    if (operation == opRemove && component && component == FInplaceEditComponent) {
        FInplaceEdit = nullptr;
        FInplaceEditComponent = nullptr;
    }
}

// --- Cells and editing --------------------------------------------------------------------------------

TColumnState TGxCustomColumn::GetColumnState() const
{
    TColumnState state;
    // A disabled column has an empty state whatever its options. An application-chosen editor
    // makes a column editable even if its style lacks csCanEdit.
    if (!FEnabled || (!GetColumnStyle().Contains(csCanEdit) && !FInplaceEdit))
        return state;
    if (FOptions.Contains(coEditing))
        state.Include(ceEditable);
    if (FOptions.Contains(coCanInput))
        state.Include(ceCanInput);
    return state;
}

int TGxCustomColumn::GetCellBestFit(const std::string& value)
{
    TColumnDisplay* display = Display();
    const TCanvas* canvas = display && FDisplayClass.Canvas ? FDisplayClass.Canvas(*display) : nullptr;
    // Adds 6 to the text width and returns at least 8: a text 40 wide needs 46, and without a
    // canvas the result is 8.
    return std::max((canvas ? canvas->TextWidth(value) : 0) + 6, 8);
}

std::string TGxCustomColumn::GetDrawText(const TCellInfo& cell)
{
    std::string text = cell.AsString;
    if (OnGetDrawText)
        OnGetDrawText(this, text);
    return text;
}

void TGxCustomColumn::BeginEditing()
{
    // Prepares the column's own editor with the current alignment, creating it if needed; an
    // editor set through SetInplaceEdit isn't touched.
    TGxCustomEdit* editor = Editor();
    if (editor && FEditorClass.Prepare)
        FEditorClass.Prepare(*editor, FAlignment);
}

void TGxCustomColumn::Assign(const TPersistent* source)
{
    const auto* column = dynamic_cast<const TGxCustomColumn*>(source);
    if (!column) {
        TComponent::Assign(source);
        return;
    }
    SetAlignment(column->FAlignment);
    SetAutoEdit(column->FAutoEdit);
    SetColor(column->FColor);
    SetCursor(column->FCursor);
    SetDefaultValue(column->FDefaultValue);
    SetDrawingOptions(column->FDrawingOptions);
    SetFont(column->FFont.get());
    SetHeader(column->FHeader.get());
    SetFooter(column->FFooter.get());
    SetInputCaption(column->FInputCaption);
    SetInputValue(column->FInputValue);
    SetOptions(column->FOptions);
    // Has to follow SetFont, which can clear FParentFont through the font's change handler.
    SetParentFont(column->FParentFont);
    SetPosition(column->FPosition);
    SetSlideBounds(column->FSlideBounds.get());
    // If both columns are in one collection, a sorted source loses its sorting to this column, as
    // SetSorted unsorts the others.
    SetSorted(column->FSorted);
    SetSortKind(column->FSortKind);
    SetVerticalAlignment(column->FVerticalAlignment);
    SetVisible(column->FVisible);
    // The width is still raised to this column's own MinWidth.
    SetWidth(column->FWidth);
    SetWrapKind(column->FWrapKind);
}
