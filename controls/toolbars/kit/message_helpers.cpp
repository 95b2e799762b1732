/*
 * Helpers around the thread's message queue and window painting: they drop messages, force waiting
 * paints and run a modal loop while a mouse button is held. Loops that take WM_QUIT post it again
 * with its exit code, so the outer message loop still ends.
 */
#include "controls/toolbars/kit/message_helpers.h"

#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/window_enumeration.h"
#include "platform/gui/windows/window_functions.h"

void DiscardMessages(uint32_t first, uint32_t last)
{
    TMsg msg;
    while (PeekMessage(msg, nullptr, first, last, PM_REMOVE | PM_NOYIELD)) {
        // PeekMessage returns WM_QUIT whatever the range. Returning right after the repost
        // matters, as the loop would otherwise fetch the same quit again.
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
    }
}

void DispatchPendingPaints()
{
    // Paints are never queued here: each window paints what waits for a paint.
    EnumWindows(
        [](HWND window, LPARAM) {
            UpdateWindow(window);
            EnumChildWindows(
                window,
                [](HWND child, LPARAM) {
                    UpdateWindow(child);
                    return true;
                },
                0);
            return true;
        },
        0);
}

void RepaintWithoutFlicker(HWND window)
{
    TRect client;
    if (IsWindowVisible(window) && GetClientRect(window, client) && client.Right > 0 && client.Bottom > 0)
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    else
        InvalidateRect(window, nullptr, true);
}

// True only when the left button is released while wnd holds the capture. The caller sets the
// capture beforehand; without it the loop ends before reading a message.
bool RunPressLoop(HWND wnd, const std::function<bool(const TMsg& msg, bool& cancel)>& onMessage)
{
    TMsg msg;
    while (GetCapture() == wnd) {
        const int got = GetMessage(msg, nullptr, 0, 0);
        if (got == -1)
            return false;
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        const uint32_t m = msg.message;
        if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK)
            return false;
        if (m == WM_LBUTTONUP)
            return true;
        // This range spans the right and middle button messages, which are swallowed during the
        // press.
        if (m >= WM_RBUTTONDOWN && m <= WM_MBUTTONDBLCLK)
            continue;
        bool cancel = false;
        const bool taken = onMessage(msg, cancel);
        // Cancel is tested before dispatching, so a message that cancels is not passed on, even
        // when onMessage did not take it.
        if (cancel)
            return false;
        if (!taken) {
            TranslateMessage(msg);
            DispatchMessage(msg);
        }
    }
    return false;
}
