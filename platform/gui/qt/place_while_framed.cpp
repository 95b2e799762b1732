/*
 * One flag carries the state: Told sets or clears it, Exposed clears it once heardOf agrees.
 */
#include "platform/gui/qt/place_while_framed.h"

bool TPlaceWhileFramed::Told(bool shownByTheServer)
{
    heldBack_ = !shownByTheServer;
    return shownByTheServer;
}

bool TPlaceWhileFramed::Exposed(const std::function<bool()>& heardOf)
{
    if (!heldBack_ || !heardOf())
        return false;
    heldBack_ = false;
    return true;
}
