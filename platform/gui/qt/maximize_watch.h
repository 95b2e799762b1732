#pragma once

// A top-level window maximized, as the window manager takes the state away. The toolkit takes a window it
// asked to maximize for maximized at once, and learns its states from its _NET_WM_STATE property as the
// manager's notices of it come, reading the property as it stands by then. A busy program that reads it
// only after the manager has maximized and then restored the window finds it as it was before it asked,
// and is told no change: it goes on taking the window for maximized. So does a toolkit that hears nothing
// when the manager deletes the property, which some managers do as they restore a window (fluxbox). The
// program follows such a restore by where the manager puts the window (see TCustomForm::
// FollowMaximizedState), which a busy program may never see: the toolkit merges the manager's placings it
// has not got to yet, the maximized one with the restored one. A window the manager has answered the
// program about, whose states it then sets or deletes and does not hold maximized after, is restored; the
// toolkit is told so. For the layer's own sources.

#include <cstdint>

class QWidget;

// The program asks the window manager for a top-level window's state: maximized, or anything else.
void NoteMaximizeRequest(const QWidget& window, bool maximize);
// A window's _NET_WM_STATE was set or deleted, as the server's notice arrives; the toolkit handles the
// notice after.
void NoteWindowStatesChanged(uint32_t window, bool deleted);
