/*
 * Ties a grid column to an image list and holds the column to integer values with a default of 0
 * and numeric sorting. The list is borrowed: SetImages registers for news of its removal and
 * Notification then clears the pointer, so the two must be changed together.
 */
#include "controls/grid/column_kinds/image_column.h"

#include "controls/grid/column_kinds/image_column_display.h"
#include "platform/gui/graphics/image_list.h"

TGxImageColumn::TGxImageColumn(TComponent* owner) : TGxCustomColumn(owner)
{
    SetColumnType(ctInteger);
    SetDefaultValue("0");
    SetSortType(stNumeric);
}

void TGxImageColumn::SetImages(TCustomImageList* value)
{
    // The old list is released before the new one is registered, so setting the same list again
    // still ends with it registered.
    if (FImages)
        RemoveFreeNotification(FImages);
    FImages = value;
    if (value)
        FreeNotification(value);
}

void TGxImageColumn::SetColumnType(TColumnType)
{
    TGxCustomColumn::SetColumnType(ctInteger);
}

TColumnDisplayClass TGxImageColumn::GetDisplayClass() const
{
    return ColumnDisplayClass<TImageColumnDisplay>();
}

void TGxImageColumn::Assign(const TPersistent* source)
{
    TGxCustomColumn::Assign(source);
    if (const auto* column = dynamic_cast<const TGxImageColumn*>(source))
        SetImages(column->FImages);
}

void TGxImageColumn::Notification(TComponent* component, TOperation operation)
{
    TGxCustomColumn::Notification(component, operation);
    if (operation == opRemove && component == FImages)
        FImages = nullptr;
}
