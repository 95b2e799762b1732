/*
 * Draws one image of the column's list in a cell, with the cell's integer value as the index.
 * Measuring and painting both get the list through ImagesOf, which gives null for a column of
 * another kind as well as for one with no list.
 */
#include "controls/grid/column_kinds/image_column_display.h"

#include "controls/grid/column_kinds/image_column.h"
#include "controls/grid/paint/geometry.h"
#include "platform/gui/graphics/image_list.h"

namespace {

TCustomImageList* ImagesOf(TGxCustomColumn* column)
{
    auto* imageColumn = dynamic_cast<TGxImageColumn*>(column);
    return imageColumn ? imageColumn->Images() : nullptr;
}

} // namespace

int TImageColumnDisplay::GetContentWidth()
{
    TCustomImageList* images = ImagesOf(Column());
    return images ? images->Width() : 0;
}

void TImageColumnDisplay::Paint()
{
    TCustomImageList* images = ImagesOf(Column());
    // With 5 images, 0 to 4 are drawn, while -1 and 5 leave the cell without an image.
    if (!images || AsInteger() < 0 || AsInteger() >= images->Count())
        return;
    const TGxCustomColumn& column = *Column();
    const TPoint place = PosInRect(images->Width(), images->Height(), 2, ClientRect(), column.Alignment(),
                                   column.VerticalAlignment());
    images->Draw(*Canvas(), place.X, place.Y, AsInteger(), true);
}
