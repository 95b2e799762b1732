/*
 * Connects the objects an item owns to the item's own notification, and copies items onto one
 * another. Each constructor creates the pen, font or gradient and routes its changes to Notify, so
 * editing a pen in place is reported like a call to a setter. The Assign methods copy into those
 * owned objects instead of replacing them, which keeps the routes alive.
 */
#include "controls/pack/panels/panel_decorations.h"

namespace {

// Routes the changes of an item's own pen, font or gradient to the item's notification.
template <typename TOwned> void Route(TOwned& owned, std::function<void()> notify)
{
    // The sender is dropped here, because Notify passes the item itself.
    owned.OnChange = [notify = std::move(notify)](TObject*) { notify(); };
}

} // namespace

TKvpPanelVerticalLine::TKvpPanelVerticalLine(TCollection* collection)
    : TKvpDecorationItem(collection), FPen(std::make_unique<TPen>())
{
    Route(*FPen, [this] { Notify(); });
}

void TKvpPanelVerticalLine::Assign(const TPersistent* source)
{
    const auto* line = dynamic_cast<const TKvpPanelVerticalLine*>(source);
    // A null source ends up here too, as the cast then gives null.
    if (!line) {
        TKvpDecorationItem::Assign(source);
        return;
    }
    FPen->Assign(line->FPen.get());
    // Written directly instead of through Store, so these fields share the single Notify at the
    // end.
    FTopMargin = line->FTopMargin;
    FBottomMargin = line->FBottomMargin;
    FVisible = line->FVisible;
    // The handler is copied as well, so the closing Notify calls the source's handler with this
    // item as sender.
    OnChange = line->OnChange;
    FPosX = line->FPosX;
    FLinePosition = line->FLinePosition;
    Notify();
}

TKvpPanelHorizontalLine::TKvpPanelHorizontalLine(TCollection* collection)
    : TKvpDecorationItem(collection), FPen(std::make_unique<TPen>())
{
    Route(*FPen, [this] { Notify(); });
}

void TKvpPanelHorizontalLine::Assign(const TPersistent* source)
{
    const auto* line = dynamic_cast<const TKvpPanelHorizontalLine*>(source);
    if (!line) {
        TKvpDecorationItem::Assign(source);
        return;
    }
    FPen->Assign(line->FPen.get());
    FLeftMargin = line->FLeftMargin;
    FRightMargin = line->FRightMargin;
    FVisible = line->FVisible;
    OnChange = line->OnChange;
    FPosY = line->FPosY;
    FLinePosition = line->FLinePosition;
    Notify();
}

TKvpPanelCaption::TKvpPanelCaption(TCollection* collection)
    : TKvpDecorationItem(collection), FFont(std::make_unique<TFont>())
{
    Route(*FFont, [this] { Notify(); });
}

void TKvpPanelCaption::Assign(const TPersistent* source)
{
    const auto* caption = dynamic_cast<const TKvpPanelCaption*>(source);
    if (!caption) {
        TKvpDecorationItem::Assign(source);
        return;
    }
    const TNotifyEvent notify = std::move(OnChange); // the copy itself is not reported
    // A font change would reach Notify through its route, which is why the handler is set aside
    // for this call and put back right after.
    FFont->Assign(caption->FFont.get());
    OnChange = notify;
    FPosX = caption->FPosX;
    FPosY = caption->FPosY;
    FMarginX = caption->FMarginX;
    FMarginY = caption->FMarginY;
    FVerticalPosition = caption->FVerticalPosition;
    FHorizontalPosition = caption->FHorizontalPosition;
}

TKvpPanelHorizontalBar::TKvpPanelHorizontalBar(TCollection* collection)
    : TKvpDecorationItem(collection), FBorder(std::make_unique<TPen>()),
      FGradient(std::make_unique<TKvpGradientEx>())
{
    Route(*FBorder, [this] { Notify(); });
    Route(*FGradient, [this] { Notify(); });
}
