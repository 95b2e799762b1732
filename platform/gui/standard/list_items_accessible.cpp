/*
 * Presents the rows of a self-drawn list to a screen reader as separate parts. A part holds no
 * copy of its row: it asks the list's TListItems functions at each query, so text, selection and
 * position are those of the moment. DoPartAction turns a press on a part into the list's Click.
 */
#include "platform/gui/standard/list_items_accessible.h"

#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/control.h"

namespace {

class TListItemAccObject : public TControlPartAccObject
{
public:
    using TControlPartAccObject::TControlPartAccObject;

    std::string Name() override { return Items() ? Items()->Text(Index()) : std::string(); }
    std::string Value() override { return {}; }
    int Role() override { return ROLE_SYSTEM_LISTITEM; }
    uint32_t State() override
    {
        if (!Items())
            return 0;
        uint32_t state = STATE_SYSTEM_SELECTABLE;
        if (Items()->Selected(Index()))
            state |= STATE_SYSTEM_SELECTED;
        if (!Control()->EffectiveEnabled())
            state |= STATE_SYSTEM_UNAVAILABLE;
        return state;
    }
    std::string DefaultAction() override
    {
        return Items() && Control()->EffectiveEnabled() ? AccessiblePress : "";
    }
    TRect Location() override
    {
        if (!Items())
            return {};
        TRect r = Items()->Rect(Index());
        // Rect gives client coordinates but a reader needs screen ones: a row at top 32 in a
        // client area starting at y 300 reports top 332.
        const TPoint origin = Control()->ClientToScreen({0, 0});
        OffsetRect(r, origin.X, origin.Y);
        return r;
    }

private:
    // The list's items while the part is still one of them.
    const TListItems* Items() const
    {
        // Looked up at each call because a reader may keep a part after its control or row has
        // gone; the null result then yields empty answers.
        auto* list = Control() ? dynamic_cast<TListAccObject*>(Control()->AccessibleObject().get()) : nullptr;
        return list && Index() < list->Items().Count() ? &list->Items() : nullptr;
    }
};

} // namespace

std::vector<std::shared_ptr<IAccessibleObject>> TListAccObject::Parts()
{
    return KeptParts(FItems.Count(), [this](int index) {
        return std::make_shared<TListItemAccObject>(
            std::static_pointer_cast<TControlAccObject>(shared_from_this()), index);
    });
}

void TListAccObject::DoPartAction(int index)
{
    // The list may have shrunk since the reader got the part, so a stale index does nothing.
    if (index < FItems.Count())
        FItems.Click(index);
}
