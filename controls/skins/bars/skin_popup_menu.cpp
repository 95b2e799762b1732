/*
 * Runs a popup menu of skinned items and reports its close to the control that opened it. Popup
 * and PopupEx both end in RunPopup, which works out the position, blocks in the root item's menu
 * loop and leaves the chosen entry in FClickedItem for PopupEx to return. FReturnClickedItemOnly
 * carries PopupEx's choice into that loop. The popup events are stored in the root item, to which
 * the accessors forward.
 */
#include "controls/skins/bars/skin_popup_menu.h"

#include "controls/skins/items/items.h"
#include "controls/skins/model/skin_types.h"
#include "platform/gui/core/free_watch.h"
#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/win_control.h"

namespace {

TBarPopupAlignment BarAlignment(TPopupAlignment alignment)
{
    // Indexed by the enumeration's value, so the entries must stay in the order of
    // TPopupAlignment.
    static constexpr TBarPopupAlignment alignments[] = {tbpaLeft, tbpaRight, tbpaCenter};
    return alignments[alignment];
}

// Where the menu opens: below popupControl's bottom-left corner when it sits on a parent, else at the point.
TPoint PopupOrigin(int x, int y, const TControl* popupControl)
{
    if (!popupControl || !popupControl->Parent())
        return {x, y};
    const TRect bounds = popupControl->BoundsRect();
    // BoundsRect is in the parent's coordinates, hence the parent does the conversion. A button
    // with left 10 and bottom 27 on a parent at screen 100,200 opens its menu at 110,227, whatever
    // x and y are.
    return popupControl->Parent()->ClientToScreen({bounds.Left, bounds.Bottom});
}

} // namespace

TQvPopupMenu::TQvPopupMenu(TComponent* owner) : TBarPopupMenu(owner, TBarRootItemClass::Of<TQvRootItem>()) {}

TQvRootItem* TQvPopupMenu::Items() const
{
    // The cast holds because the constructor names TQvRootItem as the root's class.
    return static_cast<TQvRootItem*>(TBarPopupMenu::Items());
}

void TQvPopupMenu::Popup(int x, int y)
{
    PopupEx(x, y);
}

TBarCustomItem* TQvPopupMenu::PopupEx(int x, int y, TControl* popupControl, bool returnClickedItemOnly)
{
    // RunPopup has no parameter for this, so it travels in a field. It is cleared on both ways
    // out; otherwise a later direct RunPopup would return its entry without clicking it.
    FReturnClickedItemOnly = returnClickedItemOnly;
    try {
        RunPopup(x, y, false, popupControl);
    } catch (...) {
        FReturnClickedItemOnly = false;
        throw;
    }
    FReturnClickedItemOnly = false;
    return FClickedItem;
}

bool TQvPopupMenu::RunPopup(int x, int y, bool /*forceFocus*/, TControl* popupControl)
{
    // Cleared first, so that a run that raises does not leave the entry of the previous one.
    FClickedItem = nullptr;
    SetPopupPoint({x, y});
    const TPoint origin = PopupOrigin(x, y, popupControl);
    TWinControl* target = NotificationTarget(popupControl);
    // The opener may go while the menu runs (a handler may free it); then nobody is told.
    TFreeWatch watch;
    watch.Watch(target);
    Items()->SetToolBoxPopup(FToolBoxPopup);
    // The opener hears of the close even when the menu loop raised: a drop-down button would otherwise stay
    // down for good.
    try {
        FClickedItem = Items()->Popup(origin.X, origin.Y, TrackButton() == tbRightButton,
                                      BarAlignment(Alignment()), FReturnClickedItemOnly);
    } catch (...) {
        if (watch.Alive(target))
            NotifyPopupClosed(target);
        throw;
    }
    if (watch.Alive(target))
        NotifyPopupClosed(target);
    return true;
}

TWinControl* TQvPopupMenu::NotificationTarget(TControl* popupControl)
{
    // A control without a parent did not position the menu, and one that is not windowed has no
    // handle to post to; neither is told.
    return popupControl && popupControl->Parent() ? dynamic_cast<TWinControl*>(popupControl) : nullptr;
}

void TQvPopupMenu::NotifyPopupClosed(TWinControl* target)
{
    if (!target)
        return;
    // This class has two bases, so the pointer is converted to TObject before it becomes a number.
    // A receiver must cast it back to TObject first.
    const auto menu = reinterpret_cast<WPARAM>(static_cast<TObject*>(this));
    // The opener gets its message from the queue, after the running handler has returned, while
    // the broadcast reaches its children at once.
    PostMessage(target->Handle(), CM_POPUPCLOSED, menu, 0);
    TMessage message{};
    message.Msg = CM_POPUPCLOSED;
    message.WParam = menu;
    target->Broadcast(message);
}

const TQvPopupEvent& TQvPopupMenu::OnInitPopup() const
{
    return Items()->OnInitPopup;
}

void TQvPopupMenu::SetOnInitPopup(TQvPopupEvent handler)
{
    Items()->OnInitPopup = std::move(handler);
}

const TNotifyEvent& TQvPopupMenu::OnClosePopup() const
{
    return Items()->OnClosePopup;
}

void TQvPopupMenu::SetOnClosePopup(TNotifyEvent handler)
{
    Items()->OnClosePopup = std::move(handler);
}
