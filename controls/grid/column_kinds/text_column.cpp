/*
 * Builds the text that a text column shows and prepares the editor that changes it. GetDrawText
 * wraps the base's text in the prefix and suffix, then masks the whole if a password character is
 * set. BeginEditing hands that character and the length limit to the editor once the base has
 * begun editing.
 */
#include "controls/grid/column_kinds/text_column.h"

#include "controls/grid/column_kinds/text_column_display.h"
#include "controls/grid/editors/text_cell_edit.h"
#include "controls/grid/paint/text_measuring.h"
#include "support/utf8.h"

TGxTextColumn::TGxTextColumn(TComponent* owner) : TGxCustomColumn(owner)
{
    SetDefaultValue("");
    SetOptions(Options() + coShowTextFitHint);
}

TColumnEditorClass TGxTextColumn::GetCellEditorClass() const
{
    return CellEditorClass<TGxEdit>();
}

TColumnDisplayClass TGxTextColumn::GetDisplayClass() const
{
    return ColumnDisplayClass<TTextColumnDisplay>();
}

TDisplayOptions TGxTextColumn::GetDisplayOptions() const
{
    return FMultiLine ? TDisplayOptions{doMultiLine} : TDisplayOptions{};
}

int TGxTextColumn::GetCellBestFit(const std::string& value)
{
    TColumnDisplay* display = Display();
    TCanvas* canvas = display ? display->Canvas() : nullptr;
    // A value 40 pixels wide gives 45, and without a display or canvas the result is 5. Only value
    // is measured, so the prefix and suffix count only if the caller has put them in.
    return (canvas ? WideTextWidth(*canvas, value) : 0) + 5;
}

std::string TGxTextColumn::GetDrawText(const TCellInfo& cell)
{
    const std::string text = FTextBefore + TGxCustomColumn::GetDrawText(cell) + FTextAfter;
    if (FPasswordChar == 0)
        return text;
    std::string hidden;
    const std::string mark = CodePointToUtf8(FPasswordChar);
    // The prefix and suffix are masked too: "#" before "abc" gives four marks, not three.
    for (size_t i = Utf8Length(text); i > 0; --i)
        hidden += mark;
    return hidden;
}

void TGxTextColumn::BeginEditing()
{
    TGxCustomColumn::BeginEditing();
    // The pointer is used unchecked, so the base call above must leave an editor in place.
    TGxCustomEdit* editor = Editor();
    editor->SetInplaceEditor(true);
    editor->SetMaxLength(FMaxLength);
    editor->SetPasswordChar(FPasswordChar);
}

void TGxTextColumn::Assign(const TPersistent* source)
{
    TGxCustomColumn::Assign(source);
    if (const auto* column = dynamic_cast<const TGxTextColumn*>(source)) {
        FMaxLength = column->FMaxLength;
        FMultiLine = column->FMultiLine;
        FPasswordChar = column->FPasswordChar;
        FTextAfter = column->FTextAfter;
        FTextBefore = column->FTextBefore;
    }
}
