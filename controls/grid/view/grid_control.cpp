// The grid control's creation, properties, update counting, focus and border.

#include "controls/grid/view/grid_control.h"

#include "controls/grid/columns/column.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/editors/cell_edit.h"
#include "controls/grid/paint/color_schemes.h"
#include "controls/grid/paint/ux_themes.h"
#include "controls/grid/view/default_style_display.h"
#include "controls/grid/view/flat_style_display.h"
#include "controls/grid/view/office_style_displays.h"
#include "controls/grid/view/old_style_display.h"
#include "controls/grid/view/outlook_style_display.h"
#include "controls/grid/view/vista_style_display.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/window_functions.h"
#include "support/system_colors.h"

// Builds the column collection, wires its events to the grid and creates one display per header
// style, so that a later change of style only has to switch a pointer.
TGxCustomGridControl::TGxCustomGridControl(TComponent* owner)
    : TGxScrollControl(owner), FGridLinesColor(clBtnFace), FHighlightedTextColor(clHighlightText),
      FInactiveSelectionColor(clBtnFace), FSelectionColor(clHighlight), FSlideSelectionColor(clWindow),
      FSlideCaptionColor(clGrayText), FKV_IndicatorColumnBackground(clBtnFace),
      FKV_IndicatorColumnGrid(clGrayText), FKV_IndicatorColumnGridSelected(clGrayText),
      FKV_FooterAreaSplitter(clBtnFace), FKV_HeaderGrid(clGrayText), FKV_CornerBoxTop(clBtnFace),
      FKV_CornerBoxTopBorder(clGrayText), FKV_CornerBoxBottom(clBtnFace),
      FKV_CornerBoxBottomBorder(clGrayText), FKV_SortDarker(clBtnFace)
{
    // The collection finds this grid as its owner, through IColumnsGrid.
    FColumns = new TGxColumns(this);
    // The three handlers capture this, so the collection must not outlive the grid; the destructor
    // frees it first.
    FColumns->OnRepaint = [this](TObject*, TColumnsOperation operation, int, int) {
        ColumnsRepaint(operation);
    };
    FColumns->OnColumnChange = [this](TObject*, TGxCustomColumn* column, TColumnChangeKind kind, int param) {
        ColumnChanged(column, kind, param);
    };
    FColumns->OnChange = [this](TObject*, TColumnsOperation operation, int value1, int value2) {
        HandleColumnsChange(operation, value1, value2);
    };
    FDefaultStyleDisplay = std::make_unique<TDefaultStyleDisplay>(this);
    // A non-owning pointer into one of the unique_ptr members. Only the current display is given
    // the canvas here; the others get it when SelectStyleDisplay picks them.
    FCurrentStyleDisplay = FDefaultStyleDisplay.get();
    FCurrentStyleDisplay->SetCanvas(Canvas());
    FFlatStyleDisplay = std::make_unique<TFlatStyleDisplay>(this);
    FOffice2007StyleDisplay = std::make_unique<TOffice2007StyleDisplay>(this);
    FOffice2010StyleDisplay = std::make_unique<TOffice2010StyleDisplay>(this);
    FOldStyleDisplay = std::make_unique<TOldStyleDisplay>(this);
    FOutlookStyleDisplay = std::make_unique<TOutlookStyleDisplay>(this);
    FVistaStyleDisplay = std::make_unique<TVistaStyleDisplay>(this);
    // Passes on the field's initial value, since SetHideScrollBar has not run yet.
    VertScrollBar()->SetAutoHide(FHideScrollBar);
    SetTabStop(true);
    SetBounds(Left(), Top(), 250, 150);
}

// The columns are a raw pointer and are freed by hand, while the displays go with their unique_ptr
// members after this body. CloseHeaderTheme still uses the default display, so it has to run here,
// before those members are destroyed. The in-place editor is only let go, not freed.
TGxCustomGridControl::~TGxCustomGridControl()
{
    FColumns->Free();
    FColumns = nullptr;
    FCurrentStyleDisplay = nullptr;
    FInplaceEdit = nullptr;
    CloseHeaderTheme();
}

// --- properties --------------------------------------------------------------------------------------------

void TGxCustomGridControl::SetAppearanceOptions(TAppearanceOptions value)
{
    FAppearanceOptions = value;
    UpdateGridSpace();
    Invalidate();
    // The border lies outside the client area, which Invalidate does not cover, so it is redrawn
    // separately.
    RedrawBorder();
}

void TGxCustomGridControl::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    // The edge style is chosen in CreateParams, so an existing window has to be created again;
    // without one, the later creation picks up the new value.
    if (HandleAllocated())
        RecreateWnd();
}

void TGxCustomGridControl::SetCaption(const std::string& value)
{
    FCaption = value;
    RefreshArea(gaBody);
}

void TGxCustomGridControl::SetEnableVisualStyles(bool value)
{
    FEnableVisualStyles = value;
    Invalidate();
    RedrawBorder();
}

int TGxCustomGridControl::FixedCols() const
{
    return FColumns->FixedCols();
}

void TGxCustomGridControl::SetFixedCols(int value)
{
    FColumns->SetFixedCols(value);
    Invalidate();
}

void TGxCustomGridControl::SetFooterSize(int value)
{
    SetAndRepaint(FFooterSize, value);
}

void TGxCustomGridControl::SetGridLinesColor(TColor value)
{
    SetAndRepaint(FGridLinesColor, value);
}

void TGxCustomGridControl::SetGridLinesStyle(TGridLinesStyle value)
{
    FGridLinesStyle = value;
    UpdateGridSpace();
    Invalidate();
}

void TGxCustomGridControl::SetGridStyle(TGridStyle value)
{
    if (value == FGridStyle)
        return;
    // Called before the field changes, so the hook can still compare the old FGridStyle with the
    // new value.
    GridStyleChanged(value);
    FGridStyle = value;
    if (value == gsSlides) {
        // Needed besides the next call, because SetInputSelected(false) returns early when the
        // input row is not selected and would leave a cell editor open. EndEditing closes without
        // writing the text back.
        EndEditing();
        SetInputSelected(false);
    }
    Invalidate();
    // Has to follow the assignment, because the placement of the editor depends on FGridStyle.
    UpdateEditorBounds();
    UpdateVertScrollBar();
    UpdateHorzScrollBar();
}

void TGxCustomGridControl::SetHeaderSize(int value)
{
    SetAndRepaint(FHeaderSize, value);
    // A different header height moves the body, so an open editor must be placed again.
    UpdateEditorBounds();
}

void TGxCustomGridControl::SetHeaderStyle(THeaderStyle value)
{
    if (value == FHeaderStyle)
        return;
    FHeaderStyle = value;
    SelectStyleDisplay();
}

void TGxCustomGridControl::SetHideScrollBar(bool value)
{
    FHideScrollBar = value;
    VertScrollBar()->SetAutoHide(value);
}

void TGxCustomGridControl::SetHighlightedTextColor(TColor value)
{
    FHighlightedTextColor = value;
    RefreshSelection();
}

void TGxCustomGridControl::SetInactiveSelectionColor(TColor value)
{
    SetAndRepaint(FInactiveSelectionColor, value);
}

void TGxCustomGridControl::SetIndicatorDrawingOptions(TDrawingOptions value)
{
    FIndicatorDrawingOptions = value;
    RefreshArea(gaIndicator);
}

void TGxCustomGridControl::SetInputSize(int value)
{
    SetAndRepaint(FInputSize, value);
}

void TGxCustomGridControl::SetOptions(TGridOptions value)
{
    // Compared before FOptions is overwritten; afterwards both sides would be equal and
    // OnUpdateColumns would never be raised.
    const bool indicatorChanged = value.Contains(goIndicator) != FOptions.Contains(goIndicator);
    FOptions = value;
    if (indicatorChanged)
        Raise(OnUpdateColumns);
    UpdateGridSpace();
    // The steps above keep the stored state right even without a window; those below only matter
    // once there is one to paint.
    if (!HandleAllocated())
        return;
    Invalidate();
    UpdateEditorBounds();
    UpdateHorzScrollBar();
}

void TGxCustomGridControl::SetRowSize(int value)
{
    // Zero and negative heights are ignored and the old size stays.
    if (value <= 0)
        return;
    FRowSize = value;
    // Body, input row and indicator are refreshed for the new row size, and the open editor then
    // follows its cell.
    RefreshArea(gaBody);
    RefreshArea(gaInput);
    RefreshArea(gaIndicator);
    UpdateEditorBounds();
}

void TGxCustomGridControl::SetSlidesOptions(TGridSlideOptions value)
{
    SetAndRepaint(FSlideOptions, value);
}

void TGxCustomGridControl::SetSlideCaptionColor(TColor value)
{
    SetAndRepaint(FSlideCaptionColor, value);
}

void TGxCustomGridControl::SetSlideSelectionColor(TColor value)
{
    SetAndRepaint(FSlideSelectionColor, value);
}

void TGxCustomGridControl::SetSlideSize(int value)
{
    FSlideSize = value;
    UpdateVertScrollBar();
    Invalidate();
}

void TGxCustomGridControl::SetSortedStyle(TSortedStyle value)
{
    SetAndRepaint(FSortedStyle, value);
}

void TGxCustomGridControl::SetKV_BorderColor(TColor value)
{
    if (value == FKV_BorderColor)
        return;
    FKV_BorderColor = value;
    // The colour is kept for later, but without a border PaintGridBorder does not use it, so there
    // is nothing to repaint.
    if (FBorderStyle == bsNone)
        return;
    Invalidate();
    RedrawBorder();
}

void TGxCustomGridControl::SetKV_DontDrawHeaderVertGridOnLastCol(bool value)
{
    SetChangedAndRepaint(FKV_DontDrawHeaderVertGridOnLastCol, value);
}

void TGxCustomGridControl::SetKV_LastColVerticalGridColor(TColor value)
{
    SetChangedAndRepaint(FKV_LastColVerticalGridColor, value);
}

void TGxCustomGridControl::SetKV_LastRowHorizontalGridColor(TColor value)
{
    SetChangedAndRepaint(FKV_LastRowHorizontalGridColor, value);
}

// Grows by adding the shortfall in one call and shrinks by deleting from the end: from 10 rows to
// 15 it adds 5, from 10 to 7 it deletes rows 9, 8 and 7. A negative count is ignored.
void TGxCustomGridControl::SetRowCount(int value)
{
    if (value < 0)
        return;
    if (value > RowCount())
        AddRow(value - RowCount());
    // Ends only if DeleteRow really lowers RowCount(). The base version in this class just closes
    // the editor, so the descendant must remove the row.
    while (RowCount() > value)
        DeleteRow(RowCount() - 1);
}

void TGxCustomGridControl::SetSelectedColumn(int value)
{
    // A column that does not exist is ignored; the selected row stays as it is.
    if (FColumns->Exists(value))
        SelectCell(value, FSelectedRow, {}, true, false);
}

// Asks GetSelected for every row on each call, so the cost grows with the row count.
int TGxCustomGridControl::SelectedCount() const
{
    int count = 0;
    for (int row = 0; row < RowCount(); ++row)
        if (GetSelected(row))
            ++count;
    return count;
}

// The editor is a separate window that takes the focus while a cell is edited. Counting it here
// keeps the grid focused for its callers, such as EditorFocusChange, which repaints only once both
// have lost the focus.
bool TGxCustomGridControl::Focused() const
{
    return TWinControl::Focused() || (FInplaceEdit && FInplaceEdit->Focused());
}

void TGxCustomGridControl::SetInputSelected(bool value)
{
    if (value == FInputSelected)
        return;
    // The input row and the selected row exclude each other: entering the input row deselects
    // FSelectedRow, and leaving it closes the editor without storing its text.
    if (value)
        SetSelected(FSelectedRow, false);
    else
        EndEditing();
    FInputSelected = value;
    RefreshArea(gaInput);
    RefreshArea(gaIndicator);
    RefreshSelection();
}

// --- update counting ---------------------------------------------------------------------------------------

void TGxCustomGridControl::EndUpdate(bool canUpdate)
{
    // Keeps the count from going below zero on a surplus call, which would upset the pairing of
    // later updates.
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount != 0 || !canUpdate)
        return;
    Invalidate();
    UpdateVertScrollBar();
    UpdateHorzScrollBar();
}

// --- hooks with a body here --------------------------------------------------------------------------------

bool TGxCustomGridControl::DoCalculateRow(int index)
{
    // Starts true, so the row is accepted unless a handler clears the flag.
    bool accept = true;
    Raise(OnCalculateRow, index, accept);
    return accept;
}

bool TGxCustomGridControl::DoRowMove(int fromPos, int toPos)
{
    bool accept = true;
    Raise(OnRowMove, fromPos, toPos, accept);
    return accept;
}

void TGxCustomGridControl::SetEditingCellValue(int, int, const std::string& value)
{
    // Writes to FEditingCell and ignores the passed indexes, so it must run before EndEditing,
    // which resets that cell to -1, -1. ApplyAndEndEditing keeps this order.
    SetCells(FEditingCell.X, FEditingCell.Y, value);
}

// The row plays no part here; a descendant can override this to colour single cells. The column
// index is not checked, so the caller must pass an existing one. PrepareColumnEditor also takes
// the editor's colour from here.
TColor TGxCustomGridControl::GetCellColor(int ACol, int)
{
    return FColumns->GetItem(ACol)->Color();
}

std::string TGxCustomGridControl::GetCellHint(int ACol, int ARow)
{
    std::string hint;
    Raise(OnCellHint, ACol, ARow, hint);
    return hint;
}

bool TGxCustomGridControl::IsCellHidden(int ACol, int ARow)
{
    bool showing = true;
    Raise(OnCellShowing, ACol, ARow, showing);
    // The event asks whether the cell shows, the method whether it is hidden, hence the negation;
    // a cell is visible unless a handler says otherwise.
    return !showing;
}

void TGxCustomGridControl::SetRowHeight(int index, int value)
{
    // Nothing is stored here; the height is only reported to the event's handler.
    Raise(OnChangeRowHeight, index, value);
}

int TGxCustomGridControl::GetHorzOverflow() const
{
    // How far the columns and the indicator reach past the client width: 500 + 20 - 400 gives 120,
    // while 300 + 20 - 400 is negative and becomes 0.
    return std::max(0, FColumns->ClientWidth() + IndicatorWidth() - ClientWidth());
}

int TGxCustomGridControl::GetShownRowCount() const
{
    return RowCount() > 0 && FColumns->Count() > 0 ? VisibleRows() : 0;
}

// --- row operations the descendant completes ---------------------------------------------------------------

void TGxCustomGridControl::ClearRows()
{
    FFirstRow = 0;
    FSelectedColumn = 0;
    // No row is selected after clearing, and no anchor is left for a range; the column goes back
    // to the first.
    FSelectedRow = -1;
    FFromSelected = -1;
    EndEditing();
}

void TGxCustomGridControl::DeleteRow(int)
{
    // Row numbers shift after a deletion, so an editor left open could write to a different row.
    // Its text is dropped, not stored.
    EndEditing();
}

void TGxCustomGridControl::InsertRow(int pos, int)
{
    EndEditing();
    // A row inserted before the first visible one becomes the first visible itself: with 3 and an
    // insertion at 1 the field becomes 1.
    if (pos < FFirstVisibleRow)
        FFirstVisibleRow = pos;
    // While scrolled to the very top, the view keeps starting at the first visible row, so the new
    // row comes into sight.
    if (VertScrollBar()->Position() == 0)
        FFirstRow = FFirstVisibleRow;
}

void TGxCustomGridControl::MoveRow(int, int)
{
    Invalidate();
    EndEditing();
}

// --- style displays, theme and border ----------------------------------------------------------------------

void TGxCustomGridControl::SelectStyleDisplay()
{
    // FHeaderStyle is the index into this array, so the order must match the values of
    // THeaderStyle; a new style needs its entry at the same position.
    TStyleDisplay* displays[] = {FDefaultStyleDisplay.get(),    FFlatStyleDisplay.get(),
                                 FOffice2007StyleDisplay.get(), FOffice2010StyleDisplay.get(),
                                 FOldStyleDisplay.get(),        FOutlookStyleDisplay.get(),
                                 FVistaStyleDisplay.get()};
    FCurrentStyleDisplay = displays[FHeaderStyle];
    // The newly chosen display may never have had a canvas, since the constructor gives it to the
    // default one alone.
    FCurrentStyleDisplay->SetCanvas(Canvas());
    Invalidate();
    RedrawBorder();
}

void TGxCustomGridControl::RedrawBorder()
{
    if (HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TGxCustomGridControl::OpenHeaderTheme()
{
    // The second test keeps an open handle from being overwritten, for example when SetBorderStyle
    // recreates the window and CreateWnd comes here again.
    if (!UxThemesActive() || FTheme)
        return;
    FTheme = OpenThemeData("header");
    FDefaultStyleDisplay->SetTheme(FTheme);
}

void TGxCustomGridControl::CloseHeaderTheme()
{
    if (!FTheme)
        return;
    CloseThemeData(FTheme);
    FTheme = nullptr;
    // The default display holds the same handle and must forget it too, or it would go on drawing
    // with a closed theme.
    FDefaultStyleDisplay->SetTheme(nullptr);
}

void TGxCustomGridControl::CreateParams(TCreateParams& params)
{
    TGxScrollControl::CreateParams(params);
    // Both cases are set explicitly, so the edge also goes away when the window is recreated
    // without a border.
    if (FBorderStyle == bsSingle)
        params.ExStyle |= WS_EX_STATICEDGE;
    else
        params.ExStyle &= ~WS_EX_STATICEDGE;
    // Resizing does not repaint everything.
    params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TGxCustomGridControl::CreateWnd()
{
    TGxScrollControl::CreateWnd();
    OpenHeaderTheme();
}

void TGxCustomGridControl::Dispatch(TMessage& message)
{
    // The inherited handling comes first, so that the grid's border is painted over the standard
    // one.
    TGxScrollControl::Dispatch(message);
    switch (message.Msg) {
    case WM_NCPAINT:
        if (HDC dc = message.WParam > 1 ? TPaintView(message).DC : GetWindowDC(Handle()))
            PaintGridBorder(*dc);
        break;
    case WM_THEMECHANGED:
        // Handles opened before a theme change are no longer valid. Closing must come first,
        // because OpenHeaderTheme does nothing while FTheme is set.
        CloseHeaderTheme();
        OpenHeaderTheme();
        break;
    }
}

// One of four outcomes: a scheme-coloured frame, the KV_ frame, the themed list-view border, or none.
void TGxCustomGridControl::PaintGridBorder(TCanvas& windowCanvas)
{
    const bool border = FBorderStyle == bsSingle;
    const TRect window{0, 0, Width(), Height()};
    auto frame = [&](TColor color) {
        windowCanvas.Brush()->SetStyle(bsSolid);
        windowCanvas.Brush()->SetColor(color);
        windowCanvas.FrameRect(window);
    };
    if (border && (FHeaderStyle == hsOffice2007 || FHeaderStyle == hsOffice2010)) {
        frame(GetSchemeColor(2, csDefault));
        return;
    }
    // With clNone as the border colour this case is passed over and the flat style can still get
    // the themed border below.
    if (border && FHeaderStyle == hsFlatBorders && FKV_BorderColor != clNone) {
        frame(FKV_BorderColor);
        return;
    }
    if (BorderWidth() != 0)
        SetBorderWidth(0);
    if (!border || !FEnableVisualStyles || !UxThemesActive())
        return;
    const int saved = SaveDC(windowCanvas);
    // Cuts out the interior so that the list-view background reaches only the outer one-pixel
    // ring: at 250 by 150 the excluded area is {1, 1, 249, 149}. RestoreDC brings the former
    // clipping back.
    ExcludeClipRect(windowCanvas, 1, 1, window.Right - 1, window.Bottom - 1);
    DrawThemedBackground(windowCanvas, window, "listview", 1, 0);
    RestoreDC(windowCanvas, saved);
}

// --- focus -------------------------------------------------------------------------------------------------

void TGxCustomGridControl::DoEnter()
{
    TGxScrollControl::DoEnter();
    RefreshArea(gaIndicator);
}

void TGxCustomGridControl::DoExit()
{
    // Unlike the plain EndEditing used elsewhere, this writes the open editor's value back first,
    // so leaving the grid keeps what was typed unless a handler refuses it.
    ApplyAndEndEditing();
    TGxScrollControl::DoExit();
}
