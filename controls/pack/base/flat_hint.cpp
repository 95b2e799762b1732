/*
 * Makes hint windows flat, coloured boxes with an arrow towards the pointer. Creating a TFlatHint
 * installs the window class and the application's hint event. When a hint is activated, the window
 * looks up a TFlatHint on the open forms, measures the text with its font, and places itself
 * diagonally off the pointer. Painting then reads the colours from that component and the arrow's
 * corner from the stored quarter, so activation has to come first.
 */
#include "controls/pack/base/flat_hint.h"

#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>
#include <vector>

namespace {

// The TFlatHint components alive, the last made last; the one that holds the show-hint event.
std::vector<TFlatHint*>& LiveHints()
{
    static std::vector<TFlatHint*> hints;
    return hints;
}
TFlatHint* showHintOwner = nullptr;

// Names the quarter of the monitor that holds p. The middle lines belong to the right and lower
// quarters, because PtInRect leaves out a rectangle's right and bottom edges.
TArrowPos QuarterOf(TPoint p)
{
    const TMonitor* monitor = Screen->MonitorFromPoint(p, mdNull);
    if (!monitor)
        return SE; // off every screen
    const TRect b = monitor->BoundsRect();
    const int midX = b.Left + b.Width() / 2, midY = b.Top + b.Height() / 2;
    if (PtInRect({b.Left, b.Top, midX, midY}, p))
        return NW;
    if (PtInRect({midX, b.Top, b.Right, midY}, p))
        return NE;
    if (PtInRect({b.Left, midY, midX, b.Bottom}, p))
        return SW;
    return SE;
}

} // namespace

// --- TFlatHint ---------------------------------------------------------------------------------------------

TFlatHint::TFlatHint(TComponent* owner) : TComponent(owner), FHintFont(std::make_unique<TFont>())
{
    LiveHints().push_back(this);
    // The class has to be in place before hints are switched on again below, or the new hint
    // window would still be of the old class.
    HintWindowClass = THintWindowClass::Of<TFlatHintWindow>();
    // Switching hints off and on makes the application's next hint window of the new class.
    Application->SetShowHint(false);
    Application->SetShowHint(true);
    Application->OnShowHint = [this](std::string& hintStr, bool& canShow, THintInfo& hintInfo) {
        ShowHint(hintStr, canShow, hintInfo);
    };
    // The component made last holds the event; the destructor checks this so that an older one
    // going away doesn't cut off a newer one.
    showHintOwner = this;
    Application->SetHintShortPause(25);
    Application->SetHintPause(500);
    Application->SetHintHidePause(5000);
}

TFlatHint::~TFlatHint()
{
    std::erase(LiveHints(), this);
    if (showHintOwner == this) {
        Application->OnShowHint = nullptr;
        showHintOwner = nullptr;
    }
    // The class is reset only while it is still ours, so a class installed by other code since
    // then stays.
    if (LiveHints().empty() && HintWindowClass == THintWindowClass::Of<TFlatHintWindow>())
        HintWindowClass = THintWindowClass::Of<THintWindow>();
}

void TFlatHint::ShowHint(std::string& hintStr, bool& canShow, THintInfo& hintInfo)
{
    if (OnShowHint)
        OnShowHint(hintStr, canShow, hintInfo);
}

TFlatHint* LocateHintComponent()
{
    TFlatHint* found = nullptr;
    for (int i = Screen->FormCount() - 1; i >= 0; --i) {
        const TCustomForm* form = Screen->Forms(i);
        for (int c = 0; c < form->ComponentCount(); ++c)
            if (auto* hint = dynamic_cast<TFlatHint*>(form->Components(c))) {
                // This break ends only the inner loop. Lower form indexes are visited later and
                // overwrite the result, so the form with the lowest index wins, and within a form
                // its first TFlatHint.
                found = hint;
                break;
            }
    }
    return found;
}

// --- TFlatHintWindow ---------------------------------------------------------------------------------------

void TFlatHintWindow::CreateParams(TCreateParams& params)
{
    THintWindow::CreateParams(params);
    params.Style &= ~WS_BORDER;
}

void TFlatHintWindow::ActivateHint(TRect rect, const std::string& text)
{
    SetCaption(text);
    FHint = LocateHintComponent();
    if (!FHint)
        return;
    TCanvas& canvas = *Canvas();
    canvas.Font()->Assign(FHint->Font());
    // The 22 pixels are what Paint takes from the width: 15 for border and strip, 1 for the far
    // border and 3 on each side of the text. With a limit of 200 the text wraps at 178.
    rect.Right = rect.Left + FHint->MaxHintWidth() - 22;
    // DT_CALCRECT only measures: it sets the rectangle to the wrapped text's size and draws
    // nothing. Paint must use the same font and wrapping flags for the text to fit.
    DrawText(canvas, text, rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    rect.Right += 22;
    rect.Bottom += 6;
    const int w = rect.Width(), h = rect.Height();
    TPoint p;
    GetCursorPos(p);
    FArrowPos = QuarterOf(p);
    // The gap is wider when the window goes to the lower right of the pointer, where the body of a
    // standard arrow pointer lies. For a pointer at (100, 100) and a 200 x 20 window the result is
    // (112, 112, 312, 132).
    const int d = FArrowPos == NW ? 12 : 5;
    switch (FArrowPos) {
    case NE:
        rect = {p.X - w - d, p.Y + d, p.X - d, p.Y + h + d};
        break;
    case NW:
        rect = {p.X + d, p.Y + d, p.X + w + d, p.Y + h + d};
        break;
    case SE:
        rect = {p.X - w - d, p.Y - h - d, p.X - d, p.Y - d};
        break;
    case SW:
        rect = {p.X + d, p.Y - h - d, p.X + w + d, p.Y - d};
        break;
    }
    // Never moved back onto the screen: a hint larger than half the screen runs off its edge.
    SetBoundsRect(rect);
    // The size is already set, so SWP_NOSIZE ignores the zeros, and SWP_NOACTIVATE keeps the focus
    // where it is.
    SetWindowPos(Handle(), HWND_TOPMOST, rect.Left, rect.Top, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
}

void TFlatHintWindow::Paint()
{
    if (!FHint)
        return;
    TCanvas& canvas = *Canvas();
    const TRect c = ClientRect();
    const bool left = FArrowPos == NW || FArrowPos == SW;
    const TRect a = left ? TRect{c.Left + 1, c.Top + 1, c.Left + 15, c.Bottom - 1}
                         : TRect{c.Right - 15, c.Top + 1, c.Right - 1, c.Bottom - 1};
    TRect t = left ? TRect{c.Left + 15, c.Top + 1, c.Right - 1, c.Bottom - 1}
                   : TRect{c.Left + 1, c.Top + 1, c.Right - 15, c.Bottom - 1};
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(FHint->ColorArrowBackground());
    canvas.FillRect(a);
    canvas.Brush()->SetColor(FHint->ColorBackground());
    canvas.FillRect(t);
    canvas.Brush()->SetColor(FHint->ColorBorder());
    canvas.FrameRect(c);

    const bool top = FArrowPos == NE || FArrowPos == NW;
    // The tip lies two pixels inside the strip's corner on either side. Right and bottom edges are
    // exclusive, hence 3 there against 2 at the left and top.
    FArrowPoint = {left ? a.Left + 2 : a.Right - 3, top ? a.Top + 2 : a.Bottom - 3};
    static constexpr TPoint Offsets[18] = {{0, 0}, {0, 6}, {1, 6}, {1, 0}, {6, 0}, {6, 1},
                                           {2, 1}, {2, 4}, {5, 7}, {6, 7}, {3, 4}, {3, 3},
                                           {6, 6}, {7, 6}, {3, 2}, {4, 2}, {7, 5}, {7, 6}};
    // The offsets describe an arrow with its tip at the upper left; the signs mirror it for the
    // other corners. In SE the offset (6, 1) becomes (-6, -1).
    const int sx = left ? 1 : -1, sy = top ? 1 : -1;
    std::vector<TPoint> arrow;
    for (const TPoint& offset : Offsets)
        arrow.push_back({FArrowPoint.X + sx * offset.X, FArrowPoint.Y + sy * offset.Y});
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetColor(FHint->ColorArrow());
    canvas.Polyline(arrow);

    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->Assign(FHint->Font());
    t = {t.Left + 3, t.Top + 1, t.Right - 3, t.Bottom - 1};
    DrawText(canvas, Caption(), t, DT_WORDBREAK | DT_NOPREFIX);
}
