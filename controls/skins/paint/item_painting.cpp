// The paint state of a viewer, read off its view and item before painting.

#include "controls/skins/paint/item_painting.h"

#include "controls/skins/model/skin_manager.h"
#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/items/view.h"
#include "platform/gui/graphics/image_list.h"
#include "platform/gui/windows/win_control.h"

#include <memory>

namespace {

// A split item's arrow part: pushed while its popup is open, else hot where the main part is pushed or hot,
// never checked.
TQvSkinStatesType SplitArrowState(TQvSkinStatesType state, bool arrowPushed)
{
    // Tested first, so an open popup wins even over a disabled main state.
    if (arrowPushed) {
        return sknsPushed;
    }
    switch (state) {
    case sknsPushed:
    case sknsCheckedAndHotTrack:
        return sknsHotTrack;
    case sknsChecked:
        return sknsNormal;
    default:
        return state;
    }
}

struct TViewerImages
{
    bool ImageShown = false;
    TSize ImageSize;
    TSize RightImageSize;
};

TViewerImages ViewerImages(IQvSkinnedItemViewer* skinned)
{
    TViewerImages images;
    if (!skinned) {
        return images;
    }
    // Without a shown image ImageSize keeps its default, while the right image's size is read in
    // either case.
    if (skinned->GetImageShown()) {
        images.ImageSize = skinned->GetImageSize();
        // A viewer may report an image and still have no image list; its size of (0, 0) then
        // counts as no image.
        images.ImageShown = images.ImageSize.cx > 0 && images.ImageSize.cy > 0;
    }
    images.RightImageSize = skinned->GetRightImageSize();
    return images;
}

} // namespace

int MenuMarginsImageWidth(const TBarView& view, int imageWidth)
{
    // A view without a window is fine here: the cast of a null pointer gives null, and imageWidth
    // is used.
    if (const auto* column = dynamic_cast<const IQvMenuImageColumn*>(view.Window())) {
        return column->MaximumImageSize().cx;
    }
    return imageWidth;
}

void FillMenuItemInfo(TCanvas& canvas, TBarItemViewer& viewer, TQvMenuItemInfo& itemInfo)
{
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    TBarView& view = *viewer.View();
    const TBarCustomItem& item = *viewer.Item();
    // Null for a viewer that does not implement the interface, so each use below needs its own
    // fallback.
    auto* skinned = dynamic_cast<IQvSkinnedItemViewer*>(&viewer);

    const bool toolbarStyle = skinned ? skinned->IsToolbarStyle() : viewer.IsToolbarStyle();
    const bool isOpen = view.OpenViewer() == &viewer;
    const bool hotTrack = view.Selected() == &viewer;
    // Only the selected viewer can be pushed: either its popup is open, or the button is held down
    // over it, which counts for the toolbar style alone.
    bool pushed = hotTrack && (isOpen || (view.MouseOverSelected() && view.Capture() && toolbarStyle));
    const bool isSplit = item.ItemStyle().Contains(tbisCombo);
    // An open split item without the button held down shows its arrow part pushed, not its main part.
    const bool arrowPushed = isSplit && pushed && !view.Capture();
    // With the popup open and no capture, the main part falls back to hot and the arrow becomes
    // pushed. While the mouse is captured it is the reverse: the main part stays pushed and
    // SplitArrowState makes the arrow hot.
    if (arrowPushed) {
        pushed = false;
    }
    const TViewerImages images = ViewerImages(skinned);

    // Clears what an earlier call left, so fields not set below hold their defaults. ComboRect is
    // among them: a caller painting a split button has to set it after this call.
    itemInfo = TQvMenuItemInfo{};
    // Customizing shows disabled items as enabled, and the state computed below follows this
    // value.
    itemInfo.Enabled = item.Enabled() || view.Customizing();
    itemInfo.Pushed = pushed;
    itemInfo.Checked = item.Checked();
    itemInfo.HotTrack = hotTrack;
    itemInfo.ImageShown = images.ImageShown;
    // A check mark takes the image's place only in a menu entry; a checked toolbar button shows
    // its state through its face.
    itemInfo.ImageOrCheckShown = images.ImageShown || (!toolbarStyle && itemInfo.Checked);
    itemInfo.ImageSize = images.ImageSize;
    itemInfo.RightImageSize = images.RightImageSize;
    itemInfo.IsDesigning = view.ComponentState().Contains(csDesigning);
    itemInfo.IsOnMenuBar = view.Style().Contains(vsMenuBar);
    itemInfo.IsVertical = view.Orientation() == tbvoVertical && !isSplit;
    itemInfo.IsOnToolbox = skinned && skinned->IsOnToolbox();
    itemInfo.IsOpen = isOpen;
    itemInfo.IsSplit = isSplit;
    itemInfo.HasArrow = item.Options().Contains(tboDropdownArrow) ||
                        (item.ItemStyle().Contains(tbisSubmenu) && item.ItemStyle().Contains(tbisCombo));
    itemInfo.ToolbarStyle = toolbarStyle;

    if (toolbarStyle) {
        if (itemInfo.HasArrow) {
            itemInfo.ComboPart = isSplit ? cpSplitLeft : cpCombo;
        }
    } else {
        // Only menu entries have margins computed; for the toolbar style they stay at their
        // defaults.
        skin->GetMenuItemMargins(canvas, MenuMarginsImageWidth(view, itemInfo.ImageSize.cx),
                                 itemInfo.MenuMargins);
    }

    // An item that lets clicks through shows no push, hot or check state, only enabled or
    // disabled.
    itemInfo.State = item.ItemStyle().Contains(tbisClicksTransparent)
                         ? TQvSkinOptions::GetState(itemInfo.Enabled, false, false, false)
                         : TQvSkinOptions::GetState(itemInfo.Enabled, pushed, hotTrack, itemInfo.Checked);
    if (isSplit) {
        // Derived from the finished State, so this has to come after it.
        itemInfo.ComboState = SplitArrowState(itemInfo.State, arrowPushed);
    }

    itemInfo.SkinType = GetSkinManager().GetSkinType();
    if (toolbarStyle && (pushed || itemInfo.Checked)) {
        itemInfo.IsSunkenCaption =
            itemInfo.SkinType == sknNone || (itemInfo.SkinType == sknWindows && !itemInfo.IsOnMenuBar);
    }
}

TCustomImageList* GlyphImageList()
{
    // Only compared against, never drawn from; it lives as long as the program.
    static const std::unique_ptr<TCustomImageList> list = std::make_unique<TCustomImageList>(nullptr);
    // The static keeps ownership; callers must not delete the pointer.
    return list.get();
}
