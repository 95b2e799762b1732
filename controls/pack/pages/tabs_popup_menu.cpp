/*
 * Builds and shows the popup list of tabs, one menu item per entry, with the page index kept in
 * the item's Tag.
 */
#include "controls/pack/pages/tabs_popup_menu.h"

#include "platform/gui/forms/menus.h"

TComponent* NewTabsPopupMenu(TComponent* owner)
{
    return new TPopupMenu(owner);
}

void PopupTabsList(TComponent* menu, TCustomImageList* images, const std::vector<TTabsPopupEntry>& entries,
                   TPoint screenPos, std::function<void(int pageIndex)> chosen)
{
    // A component that isn't a TPopupMenu throws std::bad_cast here.
    auto& popup = dynamic_cast<TPopupMenu&>(*menu);
    popup.SetImages(images);
    for (const TTabsPopupEntry& entry : entries) {
        auto* item = new TMenuItem(&popup);
        item->SetCaption(entry.Caption);
        item->SetImageIndex(entry.ImageIndex);
        item->SetTag(entry.PageIndex);
        // Each item holds its own copy of chosen, which therefore outlives this call.
        item->OnClick = [chosen, item](TObject*) { chosen(static_cast<int>(item->Tag())); };
        popup.Items()->Add(item);
    }
    popup.Popup(screenPos.X, screenPos.Y);
}
