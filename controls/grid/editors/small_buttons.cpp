/*
 * Runs the push buttons that sit inside a grid cell editor. Mouse messages become down and hover
 * flags, whose setters ask for a repaint, and a press and a release are reported through two
 * events. The execute button adds the drawing: it opens a theme handle when its window is created,
 * renews it when the Windows theme changes and closes it on destruction. Without a handle it draws
 * the classic frame.
 */
#include "controls/grid/editors/small_buttons.h"

#include "controls/grid/editors/cell_edit.h"
#include "controls/grid/paint/alpha_drawing.h"
#include "controls/grid/paint/text_drawing.h"
#include "controls/grid/paint/ux_themes.h"
#include "platform/gui/graphics/gdi.h"

// --- the small button --------------------------------------------------------------------------------------

TGxSmallButton::TGxSmallButton(TComponent* owner, TGxCustomEdit* cellEditor)
    : TCustomControl(owner), cellEditor_(cellEditor)
{
    SetTabStop(false);
}

void TGxSmallButton::SetCaption(const std::string& value)
{
    caption_ = value;
    Invalidate();
}

void TGxSmallButton::SetDown(bool value)
{
    down_ = value;
    Invalidate();
}

void TGxSmallButton::SetHover(bool value)
{
    hover_ = value;
    Invalidate();
}

void TGxSmallButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    // The editor is focused before the button goes down, so an OnButtonDown handler runs after the
    // focus change.
    if (cellEditor_ && cellEditor_->Visible() && cellEditor_->CanFocus())
        cellEditor_->SetFocus();
    SetDown(true);
    if (OnButtonDown)
        OnButtonDown(this);
}

void TGxSmallButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    // A release is a click only while the button is still down; a SetDown(false) in between
    // cancels the click.
    if (button != mbLeft || !down_)
        return;
    SetDown(false);
    if (OnButtonClick)
        OnButtonClick(this);
}

void TGxSmallButton::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        // Result 1 tells Windows the background is already erased, which avoids flicker; painting
        // must therefore cover the whole client area.
        message.Result = 1;
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TCustomControl::Dispatch(message);
        // In VCL-style controls a non-zero LParam marks an enter or leave passed up from a child,
        // which must not change this button's hover state.
        if (message.LParam == 0)
            SetHover(message.Msg == CM_MOUSEENTER);
        return;
    default:
        TCustomControl::Dispatch(message);
    }
}

// --- the execute button ------------------------------------------------------------------------------------

TGxExecuteButton::TGxExecuteButton(TComponent* owner, TGxCustomEdit* cellEditor)
    : TGxSmallButton(owner, cellEditor)
{
    // TGxSpinEdit starts its buttonWidth_ at the same 21 without setting the width here, so the
    // two numbers must change together.
    SetWidth(21);
}

TGxExecuteButton::~TGxExecuteButton()
{
    CloseTheme();
}

void TGxExecuteButton::SetGlyph(TBitmap* value)
{
    // Only the pointer is kept: the caller must keep the bitmap alive while it is set here.
    glyph_ = value;
    Invalidate();
}

void TGxExecuteButton::CloseTheme()
{
    CloseThemeData(theme_);
    theme_ = nullptr;
}

void TGxExecuteButton::CreateWnd()
{
    TGxSmallButton::CreateWnd();
    // The handle survives a re-created window, so one that is already open is kept instead of
    // being overwritten and leaked.
    if (!theme_ && UxThemesActive())
        theme_ = OpenThemeData("button");
}

void TGxExecuteButton::Dispatch(TMessage& message)
{
    TGxSmallButton::Dispatch(message);
    if (message.Msg == WM_THEMECHANGED) {
        CloseTheme();
        if (UxThemesActive())
            theme_ = OpenThemeData("button");
        Invalidate();
    }
}

void TGxExecuteButton::PaintFace(TCanvas& canvas)
{
    const TRect client = ClientRect();
    const bool disabled = CellEditor() && !CellEditor()->EffectiveEnabled();
    if (UxThemesActive() && theme_) {
        canvas.FillRect(client);
        const int state = disabled ? PBS_DISABLED : Down() ? PBS_PRESSED : Hover() ? PBS_HOT : PBS_NORMAL;
        DrawThemeBackground(theme_, canvas, BP_PUSHBUTTON, state,
                            {client.Left - 1, client.Top - 1, client.Right + 1, client.Bottom + 1});
        return;
    }
    if (Down()) {
        canvas.Brush()->SetColor(clBtnFace);
        canvas.Pen()->SetColor(clBtnShadow);
        canvas.Rectangle(client);
        return;
    }
    TRect r = client;
    DrawFrameControl(canvas, r, DFC_BUTTON,
                     DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (disabled ? DFCS_INACTIVE : 0));
}

void TGxExecuteButton::Paint()
{
    TCanvas& canvas = *Canvas();
    PaintFace(canvas);
    // Both halves are integer divisions: a 16 pixel glyph in a 21 pixel button starts at 10 - 8 =
    // 2.
    if (glyph_ && !glyph_->Empty())
        ApplyBitmap(canvas, Width() / 2 - glyph_->Width() / 2, Height() / 2 - glyph_->Height() / 2, *glyph_);
    canvas.Font()->Assign(Font());
    DrawTextRectEx(canvas, ClientRect(), taCenter, Caption(), bdLeftToRight);
}
