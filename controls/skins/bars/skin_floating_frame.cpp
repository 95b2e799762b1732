/*
 * Paints the non-client area of a floating skinned window and keeps it in step with the skin and
 * the pointer. DrawNCArea is the painting entry: it fills the border, then hands the top of the
 * window to the caption strip, its text and its close button. UpdateSkin gives the window the
 * style and frame size that suit the skin; it runs when the window handle is created and on
 * WM_SKINCHANGED. Non-client mouse messages maintain FCloseButtonHover, which the close button's
 * painting reads, and a change of it repaints through RedrawFrame. The skin manager holds the
 * frame from constructor to destructor.
 */
#include "controls/skins/bars/skin_floating_frame.h"

#include "controls/skins/bars/bar_helpers.h"
#include "controls/skins/bars/bar_painting.h"
#include "controls/skins/bars/unit_resources.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/skins/paint/skin_glyphs.h"
#include "controls/skins/paint/text_output.h"
#include "controls/toolbars/docks/dock_types.h"
#include "controls/toolbars/docks/dockable_window.h"
#include "controls/toolbars/kit/system_queries.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/graphics/theme.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/system_metrics.h"
#include "platform/gui/windows/window_functions.h"

namespace {

constexpr unsigned TrackLeave = 0x00000002;     // leave reports
constexpr unsigned TrackNonClient = 0x00000010; // for the frame rather than the client area

// RedrawFrame passes the whole set, so background, text and button are renewed together.
const TBarFrameParts AllParts{fpFrame, fpCaption, fpCloseButton};

// The look of the themed close button: normal, hot, pressed.
int ThemedCloseState(bool down, bool hover)
{
    // Pressed wins over hot: with down and hover both true the answer is 3, with hover alone 2.
    return down ? 3 : hover ? 2 : 1;
}

} // namespace

TQvFloatingWindowParent::TQvFloatingWindowParent(TComponent* owner) : TBarFloatingWindowParent(owner)
{
    SetScreenSnap(true);
    GetSkinManager().AddSkinNotification(this);
}

TQvFloatingWindowParent::~TQvFloatingWindowParent()
{
    // Pairs with the registration in the constructor; left out, the manager would keep a pointer
    // to a destroyed frame.
    GetSkinManager().RemoveSkinNotification(this);
}

void TQvFloatingWindowParent::CreateWnd()
{
    // The framework creates the handle first, as UpdateSkin returns at once without one. A window
    // that is created anew gets its frame style again this way.
    TBarFloatingWindowParent::CreateWnd();
    UpdateSkin();
}

void TQvFloatingWindowParent::UpdateSkin()
{
    // A skin change that comes before the window exists needs no work here, since CreateWnd
    // applies the skin in force at that time.
    if (!HandleAllocated())
        return;
    const TQvSkinType skinType = GetSkinManager().GetSkinType();
    TBarCustomDockableWindow* window = DockableWindow();
    // Only the compositor's frame is sized by the window system; every other look paints a frame of its own.
    const bool thickFrame =
        window && window->Resizable() && skinType == sknWindows && IsDwmCompositionEnabled();
    const intptr_t style = GetWindowLong(Handle(), GWL_STYLE);
    // Only the WS_THICKFRAME bit is touched and the other style bits are written back as read. A
    // resizable toolbar gains the bit under sknWindows with composition on and loses it when the
    // skin changes to sknSkin.
    SetWindowLong(Handle(), GWL_STYLE, thickFrame ? style | WS_THICKFRAME : style & ~intptr_t{WS_THICKFRAME});
    // Windows does not act on a changed frame style until the frame is calculated again, so this
    // comes before the layout and the repaint that depend on the client size.
    RecalcFrame(this);
    if (window)
        window->Arrange();
    // RDW_FRAME includes the border and caption, RDW_ALLCHILDREN the framed window inside.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    SetDwmNonClientRendering(this, skinType == sknWindows);
}

void TQvFloatingWindowParent::RedrawFrame()
{
    if (HandleAllocated() && IsWindowVisible(Handle()) && GetSkinManager().GetSkinType() != sknNone)
        DrawNCArea(false, nullptr, AllParts);
}

void TQvFloatingWindowParent::VisibleChanging()
{
    // The caption is cleared after the framework's own handling, so a text set there does not stay
    // on the form.
    TBarFloatingWindowParent::VisibleChanging();
    SetCaption("");
}

// --- painting ----------------------------------------------------------------------------------------------

void TQvFloatingWindowParent::DrawNCArea(bool drawToDC, HDC dc, TBarFrameParts redrawWhat)
{
    TBarCustomDockableWindow* window = DockableWindow();
    // Without a framed window there is no border size, caption or active state to paint from.
    if (!HandleAllocated() || !window)
        return;
    // The caller's DC is used when drawToDC is set, otherwise one for the entire window, whose
    // origin is the window's top-left corner and not the client's. Only the latter is released at
    // the end.
    TCanvas& canvas = *(drawToDC ? dc : GetWindowDC(Handle()));
    // The clip region set below, and what the painting helpers select, must not leak into a DC
    // that belongs to the caller; RestoreDC undoes it.
    const int saved = SaveDC(canvas);
    TRect r{0, 0, Width(), Height()};
    IntersectClipRect(canvas, r.Left, r.Top, r.Right, r.Bottom);
    canvas.Brush()->SetColor(Color());
    const TPoint border = window->GetFloatingBorderSize();
    const bool active = !window->InactiveCaption();
    // The border is painted before the caption strip, which draws on top of it at the upper edge.
    if (redrawWhat.Contains(fpFrame))
        PaintSkinnedWindowFrame(canvas, r, active, border, false);
    if (window->ShowCaption())
        PaintCaptionStrip(canvas, r, border, active, redrawWhat);
    RestoreDC(canvas, saved);
    if (!drawToDC)
        ReleaseDC(Handle(), &canvas);
}

// strip: the window's rectangle; it becomes the caption strip inside the border.
void TQvFloatingWindowParent::PaintCaptionStrip(TCanvas& canvas, TRect& strip, TPoint border, bool active,
                                                TBarFrameParts parts)
{
    // With a border of 4 and a small caption height of 18, a window 200 wide first gets a strip
    // from 0,0 to 200,22. The inset below turns it into 4,4 to 196,22, which is the area that the
    // text and the button are placed in.
    strip.Bottom = strip.Top + border.Y + GetSystemMetrics(SM_CYSMCAPTION);
    const TQvSkinType skinType = GetSkinManager().GetSkinType();
    // The theme's caption runs under the side borders; the classic and skinned ones lie between them.
    const bool fullWidthBar = skinType == sknWindows;
    // The title bar background belongs to the fpFrame part. A call with only fpCaption or
    // fpCloseButton draws on the background already there.
    if (parts.Contains(fpFrame) && fullWidthBar)
        PaintTitleBarBackground(canvas, strip, active, true);
    strip = {strip.Left + border.X, strip.Top + border.Y, strip.Right - border.X, strip.Bottom};
    if (parts.Contains(fpFrame) && !fullWidthBar)
        PaintTitleBarBackground(canvas, strip, active, true);
    if (parts.Contains(fpCaption))
        PaintCaptionText(canvas, strip, active);
    // PaintCaptionText tests the same CloseButton condition when it shortens the text, so both
    // have to change together.
    if (parts.Contains(fpCloseButton) && DockableWindow()->CloseButton())
        PaintCloseButton(canvas, strip);
}

void TQvFloatingWindowParent::PaintCaptionText(TCanvas& canvas, const TRect& strip, bool active)
{
    TBarCustomDockableWindow* window = DockableWindow();
    TRect text{strip.Left + 2, strip.Top, strip.Right, strip.Bottom};
    // Keeps the text clear of the button. For a strip from 4 to 196 and a caption height of 18 the
    // text ends at 176, while the button starts at 181.
    if (window->CloseButton())
        text.Right -= GetSystemMetrics(SM_CYSMCAPTION) + 2;
    // Only the skinned toolbars and tool windows show their caption here.
    const bool skinned = dynamic_cast<IQvSkinnedDockableWindow*>(window) != nullptr;
    // A clear brush lets the title bar show between the letters. The solid style is put back
    // afterwards for the painting that follows on the same canvas.
    canvas.Brush()->SetStyle(bsClear);
    canvas.SetFont(SmallCaptionFont());
    canvas.Font()->SetColor(
        GetCurrentSkin()->GetTextColor(skncWindowTitleBar, active ? sknsNormal : sknsDisabled));
    // Text too long for the strip ends in an ellipsis, and DT_HIDEPREFIX drops the underline of an
    // accelerator letter. A window that is not skinned gets an empty text.
    DrawSkinText(canvas, skinned ? window->Caption() : std::string(), text,
                 DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX, gldNone, clNone, tra0);
    canvas.Brush()->SetStyle(bsSolid);
}

void TQvFloatingWindowParent::PaintCloseButton(TCanvas& canvas, const TRect& strip)
{
    // The button is a square, 5 less than the strip's height. In a strip from 4,4 to 196,22 the
    // side is 13 and the button spans 181,6 to 194,19: 2 free above and at the right, 3 below.
    const int side = strip.Height() - 5;
    TRect button{strip.Right - side - 2, strip.Top + 2, strip.Right - 2, strip.Top + 2 + side};
    const bool down = CloseButtonDown();
    switch (GetSkinManager().GetSkinType()) {
    case sknNone:
        // The classic button has a pressed look but no hot one, in line with RedrawFrame doing
        // nothing under sknNone.
        DrawFrameControl(canvas, button, DFC_CAPTION, DFCS_CAPTIONCLOSE | (down ? DFCS_PUSHED : 0));
        break;
    case sknSkin: {
        const std::shared_ptr<TQvSkinOptions> skin = GetCurrentSkin();
        const TQvSkinStatesType state = TQvSkinOptions::GetState(true, down, FCloseButtonHover, false);
        TColor glyph = skin->GetTextColor(skncWindowTitleBar, state);
        // A skin may define no title bar text colour for this state; the toolbar item's colour
        // then serves for the glyph.
        if (glyph == clNone)
            glyph = skin->GetTextColor(skncToolbarItem, state);
        skin->PaintBackground(canvas, button, skncToolbarItem, state, true, true);
        DrawCaptionButtonGlyph(canvas, button, cbgClose, glyph);
        break;
    }
    case sknWindows:
        // OpenThemeData answers null when no theme data is available; no button is drawn then, and
        // there is no handle to close.
        if (HTHEME theme = OpenThemeData("window")) {
            DrawThemeBackground(theme, canvas, WP_CLOSEBUTTON, ThemedCloseState(down, FCloseButtonHover),
                                button, nullptr);
            CloseThemeData(theme);
        }
        break;
    }
}

// --- messages ----------------------------------------------------------------------------------------------

void TQvFloatingWindowParent::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        // The framed window covers the client area.
        message.Result = 1;
        return;
    case WM_CLOSE:
        // The message ends here when the framed window takes the close. With the option off or no
        // framed window it goes on to the framework.
        if (FCloseOnAltF4 && DockableWindow()) {
            DockableWindow()->Close();
            return;
        }
        break;
    case WM_NCMOUSEMOVE:
        NCMouseMove(message);
        return;
    case WM_NCMOUSELEAVE:
        // While a window has the mouse capture the highlight is kept, although the pointer has
        // left the frame.
        if (!GetCapture())
            MouseLeft();
        break;
    case CM_MOUSELEAVE:
        MouseLeft();
        break;
    case WM_ACTIVATEAPP:
        // The framework handles the activation first, and the client area and its children are
        // then repainted in the resulting state. A window that hides when inactive is left out.
        TBarFloatingWindowParent::Dispatch(message);
        if (DockableWindow() && !DockableWindow()->HideWhenInactive() && HandleAllocated())
            RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return;
    case WM_SKINCHANGED:
        UpdateSkin();
        break;
    }
    TBarFloatingWindowParent::Dispatch(message);
}

void TQvFloatingWindowParent::NCMouseMove(TMessage& message)
{
    TBarFloatingWindowParent::Dispatch(message);
    // Windows ends a leave request once the leave has been reported, so it is made again with each
    // move. Without it no WM_NCMOUSELEAVE would arrive and the button could stay lit.
    CallTrackMouseEvent(Handle(), TrackLeave | TrackNonClient);
    const bool hover = TNCMouseView(message).HitTest == HTBARCLOSE;
    // Moves arrive in quick succession; repainting only on a change spares the frame needless
    // drawing and flicker.
    if (hover != FCloseButtonHover) {
        FCloseButtonHover = hover;
        RedrawFrame();
    }
}

void TQvFloatingWindowParent::MouseLeft()
{
    // Both leave messages can arrive for one exit, and the second finds the flag cleared and
    // paints nothing.
    if (!FCloseButtonHover)
        return;
    FCloseButtonHover = false;
    RedrawFrame();
}
