/*
 * Keeps an image list in step with its companion lists and with the bitmap its images are cut
 * from. A change in a companion reaches this list through a change link and is passed on by
 * Change; a change in the bitmap rebuilds the images. DrawState then chooses the list to draw
 * from.
 */
#include "controls/toolbars/kit/bar_image_list.h"

TBarCustomImageList::TBarCustomImageList(TComponent* owner)
    : TImageList(owner), FCheckedImagesChangeLink(std::make_unique<TChangeLink>()),
      FDisabledImagesChangeLink(std::make_unique<TChangeLink>()),
      FHotImagesChangeLink(std::make_unique<TChangeLink>()), FImagesBitmap(std::make_unique<TBitmap>())
{
    // A companion list that changes changes how this list's entries look.
    for (TChangeLink* link :
         {FCheckedImagesChangeLink.get(), FDisabledImagesChangeLink.get(), FHotImagesChangeLink.get()})
        link->OnChange = [this](TObject*) { Change(); };
    FImagesBitmap->OnChange = [this](TObject*) { ImagesBitmapChanged(); };
}

TBarCustomImageList::~TBarCustomImageList()
{
    // Announced first, so that SetImageList detaches each companion without calling Change on a
    // list that is going away. The links must still exist while they are unregistered.
    Destroying();
    SetCheckedImages(nullptr);
    SetDisabledImages(nullptr);
    SetHotImages(nullptr);
    FImagesBitmap.reset();
}

void TBarCustomImageList::SetImageList(TCustomImageList*& field, TCustomImageList* value, TChangeLink& link)
{
    // A list linked to itself would answer its own change with another one.
    if (value == this)
        value = nullptr;
    if (value == field)
        return;
    if (field)
        field->UnRegisterChanges(&link);
    field = value;
    if (value) {
        value->RegisterChanges(&link);
        // Makes Notification run when the companion is freed, so the field doesn't keep a dangling
        // pointer.
        value->FreeNotification(this);
    }
    if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying))
        Change();
}

void TBarCustomImageList::Notification(TComponent* component, TOperation operation)
{
    TImageList::Notification(component, operation);
    if (operation != opRemove)
        return;
    // A companion list that goes has already let go of this list's change link: it is forgotten without
    // being asked anything more.
    for (TCustomImageList** field : {&FCheckedImages, &FDisabledImages, &FHotImages})
        if (component == *field) {
            *field = nullptr;
            if (!ComponentState().Contains(csDestroying))
                Change();
        }
}

void TBarCustomImageList::ImagesBitmapChanged()
{
    // An emptied bitmap leaves the present images in place.
    if (FImagesBitmap->Empty())
        return;
    Clear();
    // The mask colour is read only here, so it has to be set before the bitmap.
    AddMasked(FImagesBitmap.get(), FImagesBitmapMaskColor);
}

void TBarCustomImageList::DrawState(TCanvas& canvas, int x, int y, int index, bool enabled, bool selected,
                                    bool checked)
{
    // Disabled beats checked, and checked beats selected. A disabled, checked entry without
    // DisabledImages is drawn from CheckedImages with enabled false.
    if (!enabled && FDisabledImages)
        FDisabledImages->Draw(canvas, x, y, index, true);
    else if (checked && FCheckedImages)
        FCheckedImages->Draw(canvas, x, y, index, enabled);
    else if (selected && FHotImages)
        FHotImages->Draw(canvas, x, y, index, enabled);
    else
        Draw(canvas, x, y, index, enabled);
}
