// Docks, the bodies of docked and floating toolbars, and the drag handles of docked windows in the look in
// force.

#include "controls/skins/bars/bar_helpers.h"
#include "controls/skins/bars/bar_painting.h"
#include "controls/skins/bars/skin_dock.h"
#include "controls/skins/model/skin_colors.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/drawing.h"
#include "controls/skins/paint/skin_glyphs.h"
#include "controls/toolbars/docks/dockable_window.h"
#include "platform/gui/graphics/canvas.h"

#include <algorithm>
#include <optional>

namespace {

// The docked close button's glyph: an x of two-pixel strokes, 6 wide and 5 high, in a 7 x 7 square.
constexpr uint8_t CloseGlyphRows[] = {0x00, 0xCC, 0x78, 0x30, 0x78, 0xCC, 0x00};

// The 7 x 7 given here has to match the seven rows of CloseGlyphRows.
void PaintCloseGlyph(TCanvas& canvas, const TRect& r, TColor color)
{
    DrawMonoGlyph(canvas, r, 7, 7, CloseGlyphRows, color);
}

// Where a docked window's grip and close button go, and in which state the button is.
struct TDragHandleLayout
{
    // Room for the grip alone: with a close button, LayOutDragHandle has already taken the
    // button's share off.
    TRect Band;
    std::optional<TRect> CloseButton;
    // True in a vertical dock, where the handle lies across the window's top and the grip runs
    // sideways; otherwise the handle stands at the left and the grip runs downwards.
    bool Vertical = false;
    bool Pressed = false;
    bool Hot = false;
    TBarDragHandleStyle Style = dhNone;
};

// Works out the geometry once, so that the painters for all three looks agree on it. rect is the
// whole window and size the depth of the handle, measured from the window's top in a vertical dock
// and from its left side otherwise.
TDragHandleLayout LayOutDragHandle(const TBarCustomDockableWindow& window, const TRect& rect, int size)
{
    TDragHandleLayout layout;
    layout.Vertical = IsDockVertical(&window);
    layout.Style = window.DragHandleStyle();
    layout.Pressed = window.CloseButtonDown();
    layout.Hot = window.CloseButtonHover();
    TRect& band = layout.Band;
    band = layout.Vertical ? TRect{rect.Left + 2, rect.Top, rect.Right - 2, rect.Top + size}
                           : TRect{rect.Left, rect.Top + 2, rect.Left + size, rect.Bottom - 2};
    // The band gives up size - 1 pixels, which leaves one pixel between grip and button. In a
    // vertical dock, a window 100 wide with size 15 starts with a band from 2 to 98; the button
    // takes 85 to 98 and the band then ends at 84.
    if (window.CloseButtonWhenDocked()) {
        if (layout.Vertical) {
            layout.CloseButton = TRect{rect.Right - size, rect.Top + 2, rect.Right - 2, rect.Top + size};
            band.Right -= size - 1;
        } else {
            layout.CloseButton = TRect{rect.Left + 2, rect.Top + 2, rect.Left + size, rect.Top + size};
            band.Top += size - 1;
        }
    }
    return layout;
}

// One raised grip bar, its corner pixel lit as the platform's rebar grip has it.
void PaintClassicGripBar(TCanvas& canvas, const TRect& bar)
{
    TRect edge = bar;
    DrawEdge(canvas, edge, BDR_RAISEDINNER, BF_RECT);
    canvas.SetPixels(bar.Left, bar.Bottom - 1, ColorToRGB(clBtnHighlight));
}

void PaintClassicDragHandle(TCanvas& canvas, const TDragHandleLayout& layout)
{
    if (layout.Style != dhNone) {
        constexpr int thickness = 3;
        // Distance of the first bar from the handle's outer edge. The bars are 3 thick and touch:
        // a double grip covers 3 to 9, or 4 to 10 with a close button; a single one covers 3 to 6,
        // or 6 to 9 with the button.
        int start = 3;
        if (layout.CloseButton)
            start += layout.Style == dhDouble ? 1 : 3;
        const int bars = layout.Style == dhDouble ? 2 : 1;
        const TRect& band = layout.Band;
        for (int i = 0; i < bars; ++i, start += thickness) {
            PaintClassicGripBar(
                canvas, layout.Vertical
                            ? TRect{band.Left, band.Top + start, band.Right, band.Top + start + thickness}
                            : TRect{band.Left + start, band.Top, band.Left + start + thickness, band.Bottom});
        }
    }
    if (!layout.CloseButton)
        return;
    TRect button = *layout.CloseButton;
    // The button is drawn one pixel up and left of its layout rectangle. edge keeps that place, so
    // pressing moves only the glyph, by one pixel, inside a frame that stays put.
    OffsetRect(button, -1, -1);
    TRect edge = button;
    // Pressed is tested before hot, in case both are set; with neither, the button has no frame
    // and is just the glyph.
    if (layout.Pressed)
        DrawEdge(canvas, edge, BDR_SUNKENOUTER, BF_RECT);
    else if (layout.Hot)
        DrawEdge(canvas, edge, BDR_RAISEDINNER, BF_RECT);
    if (layout.Pressed)
        OffsetRect(button, 1, 1);
    PaintCloseGlyph(canvas, button, clBtnText);
}

TQvSkinStatesType CloseButtonState(const TDragHandleLayout& layout)
{
    return layout.Pressed ? sknsPushed : layout.Hot ? sknsHotTrack : sknsNormal;
}

void PaintSkinnedDragHandle(TQvSkinOptions& skin, TCanvas& canvas, const TDragHandleLayout& layout)
{
    if (layout.Style != dhNone) {
        // The band shortened by 3 at both ends and moved 2 inwards; the dots run in a 4-pixel strip along
        // its middle.
        TRect band = layout.Band;
        if (layout.Vertical) {
            InflateRect(band, -3, 0);
            OffsetRect(band, 0, 2);
            band = CenterRectVertically(band, 4);
        } else {
            InflateRect(band, 0, -3);
            OffsetRect(band, 2, 0);
            band = CenterRectHorizontally(band, 4);
        }
        const TQvSkinOptionEntry& body = skin.Options(skncToolbarGrip).Body;
        DrawGripDots(canvas, band, body.Color1, body.Color2);
    }
    if (!layout.CloseButton)
        return;
    const TQvSkinStatesType state = CloseButtonState(layout);
    TRect button = *layout.CloseButton;
    skin.PaintBackground(canvas, button, skncToolbarItem, state, true, true);
    // Done after the background is painted, so that only the glyph shifts.
    if (layout.Pressed)
        OffsetRect(button, 1, 1);
    PaintCloseGlyph(canvas, button, skin.GetTextColor(skncToolbarItem, state));
}

// The theme's rebar grip, fitted to a whole number of its 4-pixel dots.
TRect ThemedGripRect(const TDragHandleLayout& layout)
{
    TRect band = layout.Band;
    if (layout.Vertical) {
        OffsetRect(band, -1, 0);
        band = CenterRectVertically(band, 6);
        // The width comes out as a multiple of 4 plus 2: 82 stays 82, 83 loses its last pixel, and
        // 80 or 81 start one pixel further left and become 82.
        const int w = band.Width();
        if ((w & 2) == 0)
            band.Left -= 1;
        band.Right = band.Left + (w & ~3) + 2;
    } else {
        OffsetRect(band, 0, -1);
        band = CenterRectHorizontally(band, 6);
        const int h = band.Height();
        // Here the height becomes a multiple of 4 plus 1: 46 or 47 keep their top and end up 45
        // high, while 44 or 45 start one pixel higher and are 45 high too.
        band.Top += (h & 3) / 2 - 1;
        band.Bottom = band.Top + (h & ~3) + 1;
    }
    return band;
}

void PaintThemedDragHandle(TQvSkinOptions& skin, TCanvas& canvas, const TDragHandleLayout& layout)
{
    if (layout.Style != dhNone) {
        skin.PaintThemedElementBackground(canvas, ThemedGripRect(layout),
                                          GetElementDetails(layout.Vertical ? trGripperVert : trGripper));
    }
    if (!layout.CloseButton)
        return;
    TRect button = *layout.CloseButton;
    const TThemedToolBar part = layout.Pressed ? ttbButtonPressed
                                : layout.Hot   ? ttbButtonHot
                                               : ttbButtonNormal;
    skin.PaintThemedElementBackground(canvas, button, GetElementDetails(part));
    if (layout.Pressed)
        OffsetRect(button, 1, 1);
    PaintCloseGlyph(canvas, button, clBtnText);
}

// The dock's background behind a docked window, lined up with the dock: rect's origin is the window's
// top-left (paintOnNCArea) or its client area's.
void PaintDockBehindWindow(TBarCustomDockableWindow& window, IQvSkinnedDockableWindow* owner, TCanvas& canvas,
                           bool paintOnNCArea)
{
    // Needs a docked window, which PaintUnderWindow has made sure of, because the dock's size is
    // read at once.
    TBarDock* dock = window.CurrentDock();
    // The dock's whole client area in the window's coordinates, so that its pattern runs on
    // unbroken behind the window. A window at (30, 26) in a dock of 400 x 52 gets {-30, -26, 370,
    // 26}.
    TRect r{-window.Left(), -window.Top(), dock->ClientWidth() - window.Left(),
            dock->ClientHeight() - window.Top()};
    if (!paintOnNCArea) {
        // Seen from the client area, the dock starts further up and left by the border and the
        // handle. With border 2 and handle 10 in a horizontal dock, {-30, -26, 370, 26} moves by
        // (-12, -2) to {-42, -28, 358, 24}.
        const int border = owner ? owner->DefaultToolbarBorderSize() : 2;
        OffsetRect(r, -border, -border);
        // The client area starts behind the drag handle too.
        const int handle = GetDragHandleSize(&window);
        if (IsDockVertical(&window))
            OffsetRect(r, 0, -handle);
        else
            OffsetRect(r, -handle, 0);
    }
    // Goes through the dock's own painting, so its paint handler runs here as well; behind a
    // window in another kind of dock nothing is painted.
    if (auto* skinnedDock = dynamic_cast<TQvDock*>(dock))
        skinnedDock->DrawBackground(&canvas, r);
}

// Under the window's own body: the dock's background when docked, the parent's when it lies on a form, the
// window's colour when floating.
bool PaintUnderWindow(TBarCustomDockableWindow& window, IQvSkinnedDockableWindow* owner, TCanvas& canvas,
                      const TRect& rect, bool paintOnNCArea)
{
    if (window.Docked()) {
        PaintDockBehindWindow(window, owner, canvas, paintOnNCArea);
        const TBarDock* dock = window.CurrentDock();
        // The result tells whether the window should still paint its own body: false when the
        // dock's background is meant to show on toolbars, since a body would cover it.
        return !(dock->BackgroundOnToolbars() && DockBackgroundInUse(dock));
    }
    if (!window.Floating()) {
        DrawParentBackground(window, canvas, rect);
    } else if (GetSkinManager().GetSkinType() != sknSkin) {
        const TColor color =
            window.Color() == clNone ? GetCurrentSkin()->GetThemedSystemColor(clBtnFace) : window.Color();
        FillRectColors(canvas, rect, color, clNone);
    }
    return true;
}

} // namespace

void IQvSkinnedDockableWindow::DrawBackground(TCanvas& canvas, const TRect& rect, bool paintOnNCArea,
                                              bool paintBorders)
{
    // A cast across to the window class that the same object derives from; an object that is no
    // dockable window paints nothing.
    auto* window = dynamic_cast<TBarCustomDockableWindow*>(this);
    if (window)
        PaintDockableWindowBackground(window, canvas, rect, paintOnNCArea,
                                      paintBorders && window->BorderStyle() == bsSingle, skncToolbar);
}

void PaintDockBackground(TCanvas& canvas, const TRect& rect, bool vertical)
{
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    switch (GetSkinManager().GetSkinType()) {
    case sknNone:
        FillRectColors(canvas, rect, clBtnFace, clNone);
        break;
    case sknWindows: {
        TRect r = rect;
        // In a vertical dock both the fill and the theme's part reach one pixel below rect. The
        // fill comes first because the part is painted over it.
        if (vertical)
            r.Bottom += 1;
        FillRectColors(canvas, r, skin->GetThemedSystemColor(clBtnFace), clNone);
        skin->PaintThemedElementBackground(canvas, r, skncDock, vertical, false, false, false, false, false,
                                           false);
        break;
    }
    case sknSkin:
        skin->PaintBackground(canvas, rect, skncDock, sknsNormal, true, true, vertical);
        break;
    }
}

// Paints from the back forwards: what lies under the window, the owner's pre-paint stage, the
// default body unless that stage cleared paintDefault, and the post-paint stage, which runs either
// way.
void PaintDockableWindowBackground(TBarCustomDockableWindow* window, TCanvas& canvas, const TRect& rect,
                                   bool paintOnNCArea, bool drawBorders, TQvSkinComponentsType component)
{
    if (!window)
        return;
    const bool bodyEmpty = GetCurrentSkin()->Options(component).Body.IsEmpty();
    const bool vertical = IsDockVertical(window);
    auto* owner = dynamic_cast<IQvSkinnedDockableWindow*>(window);
    const bool drawBody = PaintUnderWindow(*window, owner, canvas, rect, paintOnNCArea);

    bool paintDefault = true;
    if (owner)
        owner->DoDrawBackground(canvas, rect, pstPrePaint, paintDefault);
    // A component that has no body in the skin falls back to the toolbar's; a menu bar overrides
    // both.
    TQvSkinComponentsType body = bodyEmpty ? skncToolbar : component;
    if (owner && owner->IsMenuBarBody())
        body = skncMenuBar;
    if (paintDefault) {
        // A colour of the window's own covers the whole rectangle, the dock's background included,
        // and brings no borders.
        if (window->Color() != clNone)
            FillRectColors(canvas, rect, window->Color(), clNone);
        else
            PaintToolbarBody(canvas, rect, window->Docked(), window->Floating(), vertical, drawBody,
                             drawBorders, body);
    }
    paintDefault = true;
    if (owner)
        owner->DoDrawBackground(canvas, rect, pstPostPaint, paintDefault);
}

// In the classic and Windows looks only a border is drawn here, so what PaintUnderWindow laid down
// shows as the body; drawBody, vertical and component count only in a skin.
void PaintToolbarBody(TCanvas& canvas, const TRect& rect, bool docked, bool floating, bool vertical,
                      bool drawBody, bool drawBorders, TQvSkinComponentsType component)
{
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    switch (GetSkinManager().GetSkinType()) {
    case sknNone:
        if (drawBorders && docked) {
            TSavedCanvasState saved(canvas);
            TRect edge = rect;
            DrawEdge(canvas, edge, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        }
        break;
    case sknSkin:
        if (!docked && !floating)
            break;
        // PaintUnderWindow leaves a floating window unpainted in a skin, so when the component has
        // no body the dock's stands in for it, without borders.
        if (floating && skin->Options(component).Body.IsEmpty())
            skin->PaintBackground(canvas, rect, skncDock, sknsNormal, true, false);
        else
            skin->PaintBackground(canvas, rect, component, sknsNormal, drawBody, drawBorders && !floating,
                                  vertical);
        break;
    case sknWindows:
        if (drawBorders && docked) {
            // Resolved to a real RGB value first, because clBtnFace only names a system colour;
            // the frame's two tones are then shifted from it by 24 and -32.
            const TColor face = ColorToRGB(clBtnFace);
            DrawRoundedFrame(canvas, rect, 0, LightenColor(face, 24), LightenColor(face, -32), clNone, clNone,
                             0);
        }
        break;
    }
}

void PaintDragHandle(TBarCustomDockableWindow* window, TCanvas& canvas, const TRect& rect)
{
    const int size = GetDragHandleSize(window);
    if (size < 1)
        return;
    const TDragHandleLayout layout = LayOutDragHandle(*window, rect, size);
    const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
    TSavedCanvasState saved(canvas);
    switch (GetSkinManager().GetSkinType()) {
    case sknNone:
        PaintClassicDragHandle(canvas, layout);
        break;
    case sknSkin:
        PaintSkinnedDragHandle(*skin, canvas, layout);
        break;
    case sknWindows:
        PaintThemedDragHandle(*skin, canvas, layout);
        break;
    }
}
