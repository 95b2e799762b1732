/*
 * Keeps registers of resolvers, which answer a window's accessible object, and of event listeners,
 * and calls both from copies, so a callback may add or remove entries while it runs.
 */
#include "platform/gui/windows/accessibility.h"

#include "platform/gui/qt/accessible_bridge.h"
#include "platform/gui/windows/win_control.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, TAccessibleResolver>>& Resolvers()
{
    static std::vector<std::pair<int, TAccessibleResolver>> resolvers;
    return resolvers;
}

std::vector<std::pair<int, TAccessibleEventListener>>& Listeners()
{
    static std::vector<std::pair<int, TAccessibleEventListener>> listeners;
    return listeners;
}

// Both registers draw from this one counter, so a resolver and a listener do not share a token,
// and a token passed to the other kind's remove function erases nothing.
int nextToken = 1;

} // namespace

int AddAccessibleResolver(TAccessibleResolver resolver)
{
    Resolvers().emplace_back(nextToken, std::move(resolver));
    return nextToken++;
}

void RemoveAccessibleResolver(int token)
{
    std::erase_if(Resolvers(), [token](const auto& entry) { return entry.first == token; });
}

std::shared_ptr<IAccessibleObject> AccessibleObjectOfWindow(HWND window)
{
    if (!window)
        return nullptr;
    const auto resolvers = Resolvers();
    // Order of registration decides: the first resolver with an object wins and later ones are not
    // asked.
    for (const auto& [token, resolver] : resolvers)
        if (std::shared_ptr<IAccessibleObject> object = resolver(window))
            return object;
    // Every other window is a control's, which tells what it is itself.
    TWinControl* control = FindControl(window);
    return control ? control->AccessibleObject() : nullptr;
}

void NotifyAccessibleEvent(uint32_t event, HWND window, int childId)
{
    // A listener removed by an earlier one still hears this event; one added now hears only the
    // next.
    const auto listeners = Listeners();
    for (const auto& [token, listener] : listeners)
        listener(event, window, childId);
    SendAccessibleEvent(event, window, childId);
}

int AddAccessibleEventListener(TAccessibleEventListener listener)
{
    Listeners().emplace_back(nextToken, std::move(listener));
    return nextToken++;
}

void RemoveAccessibleEventListener(int token)
{
    std::erase_if(Listeners(), [token](const auto& entry) { return entry.first == token; });
}
