/*
 * Formats numeric cells as text and, for the spin-edited column, hands the column's settings to
 * the cell editor. GetDrawText sends the cell's number through FormattedNumber and then lets a
 * handler change the result. The editor is set up in BeginEditing after the base has run, and its
 * precision separately in UpdateEdit.
 */
#include "controls/grid/column_kinds/number_column.h"

#include "controls/grid/column_kinds/text_column_display.h"
#include "controls/grid/editors/local_settings.h"
#include "controls/grid/editors/spin_cell_edit.h"
#include "platform/system/float_text.h"
#include "support/utf8.h"

TGxCustomNumberColumn::TGxCustomNumberColumn(TComponent* owner) : TGxCustomColumn(owner)
{
    SetColumnType(ctFloat);
    SetDefaultValue("0");
    SetSortType(stNumeric);
}

void TGxCustomNumberColumn::SetColumnType(TColumnType)
{
    // The argument is ignored, so the column stays ctFloat whatever type is asked for.
    TGxCustomColumn::SetColumnType(ctFloat);
}

TColumnDisplayClass TGxCustomNumberColumn::GetDisplayClass() const
{
    return ColumnDisplayClass<TNumberColumnDisplay>();
}

std::string TGxCustomNumberColumn::FormattedNumber(double value) const
{
    // The comparison is exact: with an EmptyValue of 0, a cell of 0.001 is still formatted. The
    // caption is returned bare, without TextBefore or TextAfter.
    if (FHideWhenEmpty && value == FEmptyValue)
        return FEmptyCaption;
    const std::string number = FFormatMask.empty() ? FloatToStr(value) : FormatFloat(FFormatMask, value);
    return FTextBefore + number + FTextAfter;
}

std::string TGxCustomNumberColumn::GetDrawText(const TCellInfo& cell)
{
    std::string text = FormattedNumber(cell.AsFloat);
    // The handler also runs for a cell that shows the empty caption, since both results of
    // FormattedNumber pass through here.
    if (OnGetDrawText)
        OnGetDrawText(this, text);
    return text;
}

bool TGxCustomNumberColumn::IsKeyValid(char32_t key) const
{
    if (key >= U'0' && key <= U'9')
        return true;
    // This comes before the separator test, so a decimal separator with a code above 255 is not
    // accepted.
    if (key > 255)
        return false;
    if (FEditOptions.Contains(eoAllowSigns) && (key == U'+' || key == U'-'))
        return true;
    // The separator is a string, so the key is encoded as UTF-8 before the two are compared; a
    // separator of several characters matches no key.
    return FEditOptions.Contains(eoAllowFloat) && CodePointToUtf8(key) == LocalSettings().DecimalSeparator();
}

void TGxCustomNumberColumn::Assign(const TPersistent* source)
{
    TGxCustomColumn::Assign(source);
    if (const auto* column = dynamic_cast<const TGxCustomNumberColumn*>(source)) {
        SetEmptyCaption(column->FEmptyCaption);
        SetEmptyValue(column->FEmptyValue);
        SetFormatMask(column->FFormatMask);
        SetHideWhenEmpty(column->FHideWhenEmpty);
        SetMax(column->FMax);
        SetMin(column->FMin);
        SetTextAfter(column->FTextAfter);
        SetTextBefore(column->FTextBefore);
    }
}

TGxNumberColumn::TGxNumberColumn(TComponent* owner) : TGxCustomNumberColumn(owner)
{
    SetAlignment(taRightJustify);
}

void TGxNumberColumn::DoButtonClick()
{
    if (OnButtonClick)
        OnButtonClick(this);
}

TColumnEditorClass TGxNumberColumn::GetCellEditorClass() const
{
    return CellEditorClass<TGxSpinEdit>();
}

void TGxNumberColumn::BeginEditing()
{
    TGxCustomNumberColumn::BeginEditing();
    // Editor() is dereferenced, so an editor must exist once the base has begun editing. One that
    // is not a TGxSpinEdit makes the reference cast throw std::bad_cast, so this must agree with
    // GetCellEditorClass.
    auto& spin = dynamic_cast<TGxSpinEdit&>(*Editor());
    spin.SetButtonCaption(FButtonCaption);
    spin.SetOptions(EditOptions());
    spin.SetIncrement(FIncrement);
    spin.SetMax(Max());
    spin.SetMin(Min());
    spin.SetShowButton(FShowButton);
    spin.SetSpinButtons(FSpinButtons);
    // The handler keeps a bare pointer to this column, so the editor must not call it after the
    // column is gone.
    spin.OnButtonClick = [this](TObject*) { DoButtonClick(); };
}

void TGxNumberColumn::UpdateEdit()
{
    dynamic_cast<TGxSpinEdit&>(*Editor()).SetPrecision(FPrecision);
}

void TGxNumberColumn::Assign(const TPersistent* source)
{
    TGxCustomNumberColumn::Assign(source);
    if (const auto* column = dynamic_cast<const TGxNumberColumn*>(source)) {
        FIncrement = column->FIncrement;
        FSpinButtons = column->FSpinButtons;
    }
}
