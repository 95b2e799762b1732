/*
 * Finds the item below a root that carries a shortcut and clicks it, after updating the items on
 * the way down as if their menus had opened. IsShortCut turns a key message into a shortcut and
 * hands it to RunShortCut, which searches, prepares one level and searches again until the match
 * is a direct child. Popup handlers may change the tree at each level, so the item is looked up
 * anew after they ran.
 */
#include "controls/toolbars/items/item.h"

#include "platform/gui/core/exception_reporting.h"
#include "platform/gui/windows/message_views.h"

namespace {

// How many LinkSubitems a shortcut search follows on one branch.
constexpr int MaxLinksFollowed = 25;

// Searches depth first, testing each child before its own children. A topmostParent left untouched
// means that the match is a direct child of root.
TBarCustomItem* FindBelow(TBarCustomItem* root, TShortCut shortCut, TBarCustomItem*& topmostParent,
                          int& linksFollowed)
{
    TBarCustomItem* shown = root;
    while (shown->LinkSubitems()) {
        // Counting the links ends the search even when items link to each other in a circle.
        if (++linksFollowed > MaxLinksFollowed)
            return nullptr;
        shown = shown->LinkSubitems();
    }
    for (int i = 0; i < shown->Count(); ++i) {
        TBarCustomItem* child = shown->Items(i);
        if (child->ShortCut() == shortCut)
            return child;
        TBarCustomItem* ignored = nullptr;
        if (TBarCustomItem* found = FindBelow(child, shortCut, ignored, linksFollowed)) {
            // Only this call's own child is reported: for File > Recent > Clear searched from the
            // root, the result is File, not Recent.
            topmostParent = child;
            return found;
        }
    }
    return nullptr;
}

} // namespace

TBarCustomItem* TBarCustomItem::FindItemWithShortCut(TBarCustomItem* root, TShortCut shortCut,
                                                     TBarCustomItem*& topmostParent)
{
    topmostParent = nullptr;
    int linksFollowed = 0;
    return FindBelow(root, shortCut, topmostParent, linksFollowed);
}

void TBarCustomItem::UpdateChildActions()
{
    TBarCustomItem* shown = LinkedOrSelf(this);
    for (int i = 0; i < shown->Count(); ++i)
        shown->Items(i)->InitiateAction();
}

TBarCustomItem::TShortCutRun TBarCustomItem::RunShortCut(TShortCut shortCut)
{
    TBarCustomItem* topmost = nullptr;
    // A first search without side effects, so that a key belonging to no item here runs no popup
    // handler.
    if (!FindItemWithShortCut(this, shortCut, topmost))
        return TShortCutRun::NotFound;
    TBarCustomItem* current = this;
    for (;;) {
        if (!current->FEnabled)
            return TShortCutRun::Refused;
        current->UpdateChildActions();
        // The submenus on the way fill themselves as if they opened.
        if (!current->FItemStyle.Contains(tbisEmbeddedGroup)) {
            if (TBarCustomItem* linked = LinkedOrSelf(current); linked != current)
                GuardedCall(linked, [&] { linked->DoPopup(current, true); });
            GuardedCall(current, [&] { current->DoPopup(current, false); });
        }
        // The handlers just run may have added, moved or removed the item, so the earlier result
        // is not reused.
        TBarCustomItem* found = FindItemWithShortCut(current, shortCut, topmost);
        if (!found)
            return TShortCutRun::Lost;
        // The match lies deeper, so the child that leads to it is checked and prepared next.
        if (topmost) {
            current = topmost;
            continue;
        }
        if (!found->FEnabled)
            return TShortCutRun::Refused;
        GuardedCall(found, [&] { found->Click(); });
        return TShortCutRun::Ran;
    }
}

bool TBarCustomItem::IsShortCut(const TMessage& message)
{
    const TKeyView key(message);
    const TShortCut shortCut = ::ShortCut(key.Key(), key.Shift());
    // Popup handlers that move the command away make the search start over, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        switch (RunShortCut(shortCut)) {
        case TShortCutRun::Ran:
            return true;
        case TShortCutRun::Lost:
            // Only Lost is tried again; a disabled item on the way ends the search and leaves the
            // key unhandled.
            continue;
        default:
            return false;
        }
    }
    return false;
}
