/*
 * Prepares the capture window, mouse capture and cursor for a modal menu, announces its start and
 * end to accessibility clients, and undoes the setup on destruction.
 */
#include "controls/toolbars/items/modal_handler.h"

#include "controls/toolbars/items/popup_window.h"
#include "controls/toolbars/kit/accessibility.h"
#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/core/exception_reporting.h"
#include "platform/gui/windows/cursors.h"
#include "platform/gui/windows/message_window.h"
#include "platform/gui/windows/window_functions.h"

TPoint TBarModalHandler::LastPos;

TBarModalHandler::TBarModalHandler(HWND existingWnd)
{
    LastPos = GetMessagePoint();
    if (existingWnd) {
        FWnd = existingWnd;
    } else {
        FWnd = AllocateHWnd([this](TMessage& message) { WndProc(message); });
        FCreatedWnd = true;
    }
    SetCapture(FWnd);
    SetCursor(CursorShape(crArrow));
    CallNotifyWinEvent(EVENT_SYSTEM_MENUSTART, FWnd, OBJID_CLIENT, CHILDID_SELF);
    FInited = true;
}

TBarModalHandler::~TBarModalHandler()
{
    if (!FWnd)
        return;
    // Another window may have taken the capture meanwhile, and it keeps it. A window passed in by
    // the caller is not destroyed below.
    if (GetCapture() == FWnd)
        ReleaseCapture();
    if (FInited)
        CallNotifyWinEvent(EVENT_SYSTEM_MENUEND, FWnd, OBJID_CLIENT, CHILDID_SELF);
    if (FCreatedWnd)
        DeallocateHWnd(FWnd);
}

// Serves just the window allocated here, as an existing one keeps its own procedure. Without a
// RootPopup a cancel does nothing.
void TBarModalHandler::WndProc(TMessage& message)
{
    if (message.Msg == WM_CANCELMODE && RootPopup)
        GuardedCall(RootPopup, [this] { RootPopup->View()->CancelMode(); });
}
