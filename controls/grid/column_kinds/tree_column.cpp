/*
 * Keeps the settings of a tree column, names the classes that edit, draws and handle its cells,
 * and moves the editor clear of the tree graphics. The image list is borrowed, registered in
 * SetImages and cleared in Notification, while the two button images are copies owned by the
 * column.
 */
#include "controls/grid/column_kinds/tree_column.h"

#include "controls/grid/column_kinds/tree_column_display.h"
#include "controls/grid/column_kinds/tree_column_play.h"
#include "controls/grid/editors/text_cell_edit.h"
#include "platform/gui/graphics/image_list.h"
#include "platform/gui/graphics/png_image.h"

TGxTreeColumn::TGxTreeColumn(TComponent* owner)
    : TGxCustomColumn(owner), FImageExpand(std::make_unique<TPngImage>()),
      FImageCollapse(std::make_unique<TPngImage>())
{}

// Defined here because the header only declares TPngImage, and unique_ptr needs the complete type
// to delete it.
TGxTreeColumn::~TGxTreeColumn() = default;

void TGxTreeColumn::SetImages(TCustomImageList* value)
{
    if (FImages)
        RemoveFreeNotification(FImages);
    FImages = value;
    if (value)
        FreeNotification(value);
    Refresh(gaNone);
}

void TGxTreeColumn::SetImageExpand(const TPngImage* value)
{
    CopyButtonImage(*FImageExpand, value);
}

void TGxTreeColumn::SetImageCollapse(const TPngImage* value)
{
    CopyButtonImage(*FImageCollapse, value);
}

void TGxTreeColumn::CopyButtonImage(TPngImage& image, const TPngImage* value)
{
    const TPngImage empty;
    image.Assign(value ? value : &empty);
    const TPngColorType type = image.Header().ColorType;
    // The gamma chunk is removed only for these three colour types; a grayscale image keeps its
    // own.
    if (!image.Empty() && (type == COLOR_RGB || type == COLOR_PALETTE || type == COLOR_RGBALPHA))
        image.RemoveChunk("gAMA");
}

TColumnEditorClass TGxTreeColumn::GetCellEditorClass() const
{
    return CellEditorClass<TGxEdit>();
}

TColumnDisplayClass TGxTreeColumn::GetDisplayClass() const
{
    return ColumnDisplayClass<TTreeColumnDisplay>();
}

TColumnPlayClass TGxTreeColumn::GetPlayClass() const
{
    return ColumnPlayClass<TTreeColumnPlay>();
}

void TGxTreeColumn::AdjustEditRect(int level, TRect& editRect)
{
    // At level 2, with a padding of 2 and images 16 pixels wide, the left edge moves by 2 * 19 + 2
    // + 16 + 16 = 72 pixels.
    editRect.Left += level * TreeIndent + Padding() + TreeContentOffset;
    if (FImages)
        editRect.Left += FImages->Width();
}

void TGxTreeColumn::Notification(TComponent* component, TOperation operation)
{
    TGxCustomColumn::Notification(component, operation);
    if (operation == opRemove && component == FImages)
        FImages = nullptr;
}
