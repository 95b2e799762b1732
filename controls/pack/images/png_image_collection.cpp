/*
 * Items that each own one PNG with a name and a background colour, and the collection that hands
 * them out by index. A changed picture or background is reported through Changed to the
 * collection's Update, which has the owning TPngImageList rebuild its stored pictures; a changed
 * name reports nothing. Add and Insert hold that report back until the new item is fully
 * constructed.
 */
#include "controls/pack/images/png_image_list.h"

TPngImageCollectionItem::TPngImageCollectionItem(TCollection* collection)
    : TCollectionItem(collection), FPngImage(std::make_unique<TPngImage>()),
      FName("PngImage" + std::to_string(Index()))
{}

TPngImageCollectionItem::~TPngImageCollectionItem() = default;

void TPngImageCollectionItem::SetPngImage(const TPngImage* value)
{
    FPngImage->Assign(value);
    Changed(false);
}

void TPngImageCollectionItem::SetBackground(TColor value)
{
    if (value == FBackground)
        return;
    FBackground = value;
    Changed(false);
}

std::string TPngImageCollectionItem::DisplayName() const
{
    return FName.empty() ? TCollectionItem::DisplayName() : FName;
}

void TPngImageCollectionItem::Assign(const TPersistent* source)
{
    const auto* item = dynamic_cast<const TPngImageCollectionItem*>(source);
    if (!item) {
        TCollectionItem::Assign(source);
        return;
    }
    FPngImage->Assign(item->FPngImage.get());
    SetBackground(item->FBackground);
    FName = item->FName;
}

TPngImageCollectionItems::TPngImageCollectionItems(TPersistent* owner)
    : TOwnedCollection(owner, ItemClass<TPngImageCollectionItem>())
{}

// An item joins its collection before its own members exist: the update it causes waits until it is made.
TPngImageCollectionItem* TPngImageCollectionItems::Add()
{
    // An update in the middle would have RebuildImages ask for the picture of an item whose
    // FPngImage is not constructed yet.
    BeginUpdate();
    auto* item = static_cast<TPngImageCollectionItem*>(TCollection::Add());
    EndUpdate();
    return item;
}

TPngImageCollectionItem* TPngImageCollectionItems::Insert(int index)
{
    BeginUpdate();
    auto* item = static_cast<TPngImageCollectionItem*>(TCollection::Insert(index));
    EndUpdate();
    return item;
}

TPngImageCollectionItem* TPngImageCollectionItems::Items(int index) const
{
    return static_cast<TPngImageCollectionItem*>(TCollection::Items(index));
}

TPngImageCollectionItem* TPngImageCollectionItems::GetItem(int index) const
{
    // The range is tested here, so callers may pass -1, such as an unused overlay slot, and get
    // nullptr.
    return index >= 0 && index < Count() ? Items(index) : nullptr;
}

void TPngImageCollectionItems::Update(TCollectionItem* item)
{
    TOwnedCollection::Update(item);
    // With an owner of another type, or none, the cast gives nullptr and nothing is rebuilt.
    if (auto* list = dynamic_cast<TPngImageList*>(Owner()))
        list->RebuildImages();
}
