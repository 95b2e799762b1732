#pragma once

// The keyboard and mouse state the input translation records for GetKeyState; for the layer's own sources.

// A key went down or up, at the window system's time of its event (0 where it is not known).
void NoteKeyState(int virtualKey, bool down, unsigned long long time = 0);
// Whether a press of the key at the window system's time given is the keyboard repeating the key held down,
// though the toolkit does not mark it so: by the program's record the key went up at that very moment. The X
// server repeats a held key as a release and a press of one moment, and the toolkit marks them a repeat only
// when both have reached it together, which a busy machine breaks. An unknown moment (0) is never a repeat.
bool RepeatsHeldKey(int virtualKey, unsigned long long time);
void NoteModifierState(bool shift, bool ctrl, bool alt);
void NoteMouseButtonState(bool left, bool right, bool middle);
// The window manager moved or sized a window, as it does while the user drags one with Alt held: the button
// that drags goes to the window manager, so the Alt held for it is no lone Alt.
void NoteWindowManagerDrag();

// Whether the last key or button pressed was a key (the UI state's initialisation follows it).
bool LastInputFromKeyboard();
// The Alt key's key-down reached a window's default handling (no loop took it for itself).
void NoteAltDownDelivered();
// True once when the Alt key was just released with no other key or button pressed since it went down, and
// its key-down reached a window.
bool TakeAltTappedAlone();
// A window lost activation: an Alt pressed before (its release may come from another window) counts no more.
void ForgetAltPress();
