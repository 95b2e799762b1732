#pragma once

class TComponent;
class TPanel;
class TWinControl;

// A part of a window that keeps its designed size when the window is made smaller than that (a small
// screen, a window sized down by the user): a borderless scroll box fills parent, and its one child, the
// content panel, takes the box's client area but never less than the size the box has when it is made
// (less spareWidth, the width by which the content may be narrower and keep its layout). In a smaller box
// the box shows scroll bars and scrolls the content; the focus moving to a control of it scrolls that
// control into view, but the first focus the window takes leaves the view at its top. Both belong to owner;
// build the scrolled controls on the panel answered.
TPanel* AddScrolledContent(TComponent* owner, TWinControl* parent, int spareWidth = 0);

// Fits the content made by AddScrolledContent to its box again: for a box resized before its window shows,
// which tells of no resize.
void RefitScrolledContent(TPanel& content);

// Scrolls the content made by AddScrolledContent back to its top left corner.
void ScrollToTop(TPanel& content);

// Whether the content made by AddScrolledContent is wider than its box shows, so that the box has a
// horizontal scroll bar under it.
bool ScrollsSideways(const TPanel& content);
