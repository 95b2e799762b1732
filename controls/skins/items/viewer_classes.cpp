/*
 * The view is ignored, so an item gets the same viewer class on a toolbar and in a popup. Classes
 * without an override inherit one: submenus use the general item viewer, and the right-align
 * spacer uses the label's.
 */
#include "controls/skins/items/items.h"
#include "controls/skins/items/label_items.h"
#include "controls/skins/items/system_menu_item.h"
#include "controls/skins/items/viewers.h"

// Which viewer each skinned item is shown with.

TBarItemViewerClass TQvCustomItem::GetItemViewerClass(TBarView*)
{
    return TBarItemViewerClass::Of<TQvItemViewer>();
}

TBarItemViewerClass TQvSeparatorItem::GetItemViewerClass(TBarView*)
{
    return TBarItemViewerClass::Of<TQvSeparatorItemViewer>();
}

TBarItemViewerClass TQvCustomLabelItem::GetItemViewerClass(TBarView*)
{
    return TBarItemViewerClass::Of<TQvLabelItemViewer>();
}

TBarItemViewerClass TQvSystemMenuItem::GetItemViewerClass(TBarView*)
{
    return TBarItemViewerClass::Of<TQvSystemMenuItemViewer>();
}
