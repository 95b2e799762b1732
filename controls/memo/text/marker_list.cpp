/*
 * Keeps line markers as collection items and answers questions about a line by scanning them in
 * turn, since nothing sorts them by line number. The list component creates the collection, passes
 * itself in as its owner, and holds the image settings beside it. Line numbers are plain values in
 * the items, so code that inserts or removes lines has to call the adjust methods to keep them in
 * step.
 */
#include "controls/memo/text/marker_list.h"

// --- TVezMarker
// ---------------------------------------------------------------------------------------------

std::string TVezMarker::DisplayName() const
{
    return Text.empty() ? TCollectionItem::DisplayName() : Text;
}

void TVezMarker::Assign(const TPersistent* source)
{
    // The cast also yields null for a null source, so that case goes to the base class as well.
    const auto* other = dynamic_cast<const TVezMarker*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    Text = other->Text;
    ImageIndex = other->ImageIndex;
    LineNumber = other->LineNumber;
}

// --- TVezMarkers
// --------------------------------------------------------------------------------------------

TVezMarkers::TVezMarkers(TVezMarkerList* component)
    : TCollection(TCollection::ItemClass<TVezMarker>()), FComponent(component)
{}

TPersistent* TVezMarkers::GetOwner() const
{
    return FComponent;
}

TVezMarker* TVezMarkers::GetMarkerAtLine(int lineNo) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->LineNumber == lineNo)
            return GetItem(i);
    return nullptr;
}

int TVezMarkers::GetMarkerImageIndex(int lineNo) const
{
    const TVezMarker* marker = GetMarkerAtLine(lineNo);
    return marker ? marker->ImageIndex : -1;
}

bool TVezMarkers::HigherMarkerThanLine(int lineNo) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->LineNumber > lineNo)
            return true;
    return false;
}

void TVezMarkers::AdjustMarkerLinePlus(int startIndex)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItem(i)->LineNumber >= startIndex)
            ++GetItem(i)->LineNumber;
}

void TVezMarkers::AdjustMarkerLineMinus(int startIndex)
{
    // With startIndex 5, markers on 5 and 8 go to 4 and 7, while one already on 4 stays and now
    // shares its line.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->LineNumber >= startIndex)
            --GetItem(i)->LineNumber;
}

void TVezMarkers::RemoveMarker(int lineNo)
{
    // Delete wants the item's position in the collection, not its line number.
    if (TVezMarker* marker = GetMarkerAtLine(lineNo))
        Delete(marker->Index());
}

// --- TVezMarkerList
// -----------------------------------------------------------------------------------------

TVezMarkerList::TVezMarkerList(TComponent* owner)
    : FOwner(owner), markers_(std::make_unique<TVezMarkers>(this)), markerImage_(std::make_unique<TBitmap>())
{
    markerImage_->SetTransparentColor(clWhite);
}

TVezMarkerList::~TVezMarkerList() = default;

void TVezMarkerList::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TVezMarkerList*>(source);
    if (!other)
        return;
    // Only the pointer is copied: both lists then use one image list, which neither deletes.
    markerImageList_ = other->markerImageList_;
    useDefaultMarkerImageIndex_ = other->useDefaultMarkerImageIndex_;
    defaultMarkerImageIndex_ = other->defaultMarkerImageIndex_;
    SetImageTransparentColor(other->ImageTransparentColor());
}
