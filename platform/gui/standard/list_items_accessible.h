#pragma once

#include "platform/gui/windows/control_accessible.h"

#include <functional>
#include <string>

// What a reader sees of a list whose items the list draws itself (a list box, a combo box's dropped-down
// list): each item a part with its text and its selected state, which a reader presses as a user clicks it.

// What the list tells of its items.
struct TListItems
{
    std::function<int()> Count;
    std::function<std::string(int index)> Text;
    std::function<bool(int index)> Selected;
    // The item's row in the list's client coordinates.
    std::function<TRect(int index)> Rect;
    // What a click on the item does.
    std::function<void(int index)> Click;
};

class TListAccObject : public TControlAccObject
{
public:
    TListAccObject(TControl* control, TListItems items) : TControlAccObject(control), FItems(std::move(items))
    {}
    const TListItems& Items() const { return FItems; }

protected:
    std::vector<std::shared_ptr<IAccessibleObject>> Parts() override;
    void DoPartAction(int index) override;

private:
    TListItems FItems;
};
