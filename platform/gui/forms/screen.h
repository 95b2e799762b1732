#pragma once

#include "platform/gui/core/classes.h"
#include "platform/gui/windows/cursors.h"
#include "platform/gui/windows/messages.h"

#include <memory>
#include <vector>

// The screen: its monitors and their work areas (the part not taken by panels and docks), the installed
// fonts, the cursor table with the program-wide cursor, the forms in front-to-back order and which of
// them is active. There is one, Screen.

class TCustomForm;
class TFont;
class TStrings;
class TWinControl;

class TMonitor
{
public:
    int MonitorNum() const { return number_; }
    bool Primary() const { return primary_; }
    TRect BoundsRect() const { return bounds_; }
    // The monitor less the panels and docks of the desktop.
    TRect WorkareaRect() const { return workArea_; }
    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width(); }
    int Height() const { return bounds_.Height(); }

private:
    friend class TScreen;
    int number_ = 0;
    bool primary_ = false;
    TRect bounds_;
    TRect workArea_;
};

// Which monitor answers for a point or rectangle on none: the nearest, none, or the primary one.
enum TMonitorDefaultTo
{
    mdNearest,
    mdNull,
    mdPrimary
};

// The index of the area a rectangle lies on most (the nearest one when it touches none); -1 for no areas.
int NearestAreaIndex(const std::vector<TRect>& areas, const TRect& rect);

// The room the window manager's frame takes around a top-level window's client area; the title bar is in
// Top.
struct TFrameExtents
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// A frame in the server's pixels in the toolkit's on a monitor of the scale: rounded up, since a pixel less
// puts the frame a device pixel past the work area's edge.
TFrameExtents FrameInToolkitPixels(const TFrameExtents& device, double scale);

// Client bounds for a top-level window with this frame, so that the window, frame and title bar included,
// lies wholly on one of the work areas: the one that holds most of it (the nearest when it is on none). Its
// size is first made no larger than that area, whatever minimum the window has; then it is moved onto the
// area. Without areas the bounds stay as they are.
TRect FitOnWorkAreas(const TRect& bounds, const std::vector<TRect>& workAreas, const TFrameExtents& frame);

// The edge of the desktop a panel or dock keeps to.
enum class TScreenEdge
{
    Left,
    Right,
    Top,
    Bottom
};

// A strip a panel or dock reserves along an edge of the desktop, in the X server's pixels: from the
// desktop's edge inwards, as long along the edge as the panel asks.
struct TReservedStrip
{
    TScreenEdge Edge;
    TRect Rect;

    friend bool operator==(const TReservedStrip&, const TReservedStrip&) = default;
};

// What tells of a window manager's own bars that reserve no strip (fluxbox's tool bar, IceWM's task bar), in
// the server's pixels: the work area the manager tells, one rectangle around every monitor of the desktop,
// and the windows on the desktop that no window manager frames, where the bars are among them.
struct TWindowManagerBars
{
    TRect Desktop;
    TRect WorkArea;
    std::vector<TRect> Monitors;
    std::vector<TRect> Unframed; // shown, their borders included
};

// The strips those bars take. Where the manager's work area ends further in than every strip along an edge of
// the desktop, a bar as deep stands along that edge of a monitor: of each monitor along whose edge an
// unframed window stands within that depth, running along at least half of it; without one, of the whole
// desktop. An end further in than a quarter of the desktop is no bar's, and gives none; nor does a work area
// that leaves a monitor out (one monitor's area told as the desktop's), whose ends are that monitor's.
std::vector<TReservedStrip> StripsOfWorkArea(const TWindowManagerBars& bars,
                                             const std::vector<TReservedStrip>& strips);

// A distance in the server's pixels, in the toolkit's on a monitor of the scale, rounded down or up.
int ToToolkitPixels(int distance, double scale, bool roundUp);

// The part of a monitor that the strips leave, in the toolkit's pixels, from the monitor in the server's
// pixels and its scale: the top left corner stays where the server has it, each of the toolkit's pixels is
// scale of the server's. A strip narrows the monitor its inner edge lies on, where it runs along it. Every
// edge is rounded inwards (the monitor's own too, where the scale does not fill it with whole pixels of the
// toolkit's), so that what lies within them lies within the monitor and the strips' edges on the device too.
TRect WorkAreaBesideStrips(const TRect& device, double scale, const std::vector<TReservedStrip>& strips);

// A monitor's work area in the toolkit's pixels: the part of it within both the work area the toolkit tells
// and the one beside the strips. A work area told that leaves the monitor out (a window manager that tells
// another monitor's area as the whole desktop's, which the toolkit takes for this one's) is not the
// monitor's: the one beside the strips is.
TRect MonitorWorkArea(const TRect& monitor, const TRect& told, const TRect& beside);

class TScreen : public TComponent
{
public:
    explicit TScreen(TComponent* owner);
    ~TScreen() override;

    // --- monitors ---
    int MonitorCount() const;
    TMonitor* Monitors(int index) const;
    TMonitor* PrimaryMonitor() const;
    TMonitor* MonitorFromPoint(TPoint point, TMonitorDefaultTo fallback = mdNearest) const;
    TMonitor* MonitorFromRect(const TRect& rect, TMonitorDefaultTo fallback = mdNearest) const;
    TMonitor* MonitorFromWindow(HWND window, TMonitorDefaultTo fallback = mdNearest) const;
    // The primary monitor's size and work area.
    int Width() const;
    int Height() const;
    TRect WorkAreaRect() const;
    int WorkAreaWidth() const { return WorkAreaRect().Width(); }
    // Each monitor's work area, in the monitors' order.
    std::vector<TRect> WorkAreas() const;
    int WorkAreaHeight() const { return WorkAreaRect().Height(); }
    // The rectangle around all monitors.
    TRect DesktopRect() const;
    // Layouts are made for 96 pixels per inch; the desktop's own scaling applies on top.
    int PixelsPerInch() const { return 96; }

    // --- fonts ---
    // The installed font families, sorted by name.
    TStrings* Fonts() const;
    // The desktop's fonts for tooltips and menus, made on first use.
    TFont* HintFont() const;
    TFont* MenuFont() const;

    // --- cursors ---
    // The program-wide cursor that wins over every control's own; crDefault for none.
    TCursor Cursor() const;
    void SetCursor(TCursor cursor);
    HCURSOR Cursors(TCursor index) const;
    void SetCursors(TCursor index, HCURSOR shape);

    // --- forms ---
    // The forms, front to back: the one activated last comes first.
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TCustomForm* Forms(int index) const;
    // The active form (or the one that was active last while the program is in the background), and the
    // control that has the focus in it.
    TCustomForm* ActiveForm() const { return activeForm_; }
    TWinControl* ActiveControl() const;

    // Bookkeeping of the forms, for the forms themselves.
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void FormActivated(TCustomForm* form);

private:
    const std::vector<std::unique_ptr<TMonitor>>& UpdatedMonitors() const;

    mutable std::vector<std::unique_ptr<TMonitor>> monitors_;
    mutable std::unique_ptr<TStrings> fonts_;
    mutable std::unique_ptr<TFont> hintFont_;
    mutable std::unique_ptr<TFont> menuFont_;
    std::vector<TCustomForm*> forms_;
    TCustomForm* activeForm_ = nullptr;
};

extern TScreen* const Screen;
