/*
 * Gives a memo a frame painted by its own code, colours that follow its state and a label standing
 * beside it. Dispatch catches the messages that change the state, lets the base class handle most
 * of them first, then has ApplyAppearance pick the colours and repaint. WM_NCCALCSIZE reserves the
 * three pixels around the client area that PaintFrameOn fills, so the two must agree. Changes to
 * the appearance object arrive through its OnChange and take the same path, except during loading,
 * when Loaded sets the colours at the end.
 */
#include "controls/pack/inputs/memo_ex.h"

#include "controls/grid/paint/window_canvas.h"
#include "platform/gui/windows/message_views.h"

using namespace LabelPositions;

TKvpCustomMemoEx::TKvpCustomMemoEx(TComponent* owner) : TKvpPartsControl(owner)
{
    SetupInternalLabel();
    SetParentFont(true);
    // Must come before the flash, whose constructor reads the backgrounds from this object.
    FAppearance = std::make_unique<TKvpCustomMemoExAppearance>(owner);
    FAppearance->OnChange = [this](TObject*) { AppearanceChanged(); };
    FFlash = std::make_unique<TKvpFlashMemoEx>(this);
    SetParentColor(false);
    SetAutoSize(false);
    SetCtl3D(false);
    SetBorderStyle(bsNone);
    controlStyle_.Exclude(csFramed);
    SetBounds(0, 0, 185, 89);
}

TKvpCustomMemoEx::~TKvpCustomMemoEx() = default;

void TKvpCustomMemoEx::SetupInternalLabel()
{
    if (FBoundLabel)
        return;
    FBoundLabel = new TKvpControlBoundLabel(this);
    // The label can be freed apart from the memo; this request brings the news to Notification,
    // which clears the pointer.
    FBoundLabel->FreeNotification(this);
    FBoundLabel->OnAdjustBounds = [this](TObject*) { PlaceLabel(); };
    FBoundLabel->SetFocusControl(this);
}

void TKvpCustomMemoEx::SetAppearance(const TKvpCustomMemoExAppearance* value)
{
    if (!value)
        return;
    FAppearance->Assign(value);
    // Assign notifies only for colours that differ; this call applies the appearance even when
    // none did.
    AppearanceChanged();
}

void TKvpCustomMemoEx::SetFlash(const TKvpFlashMemoEx* value)
{
    if (value)
        FFlash->Assign(value);
}

void TKvpCustomMemoEx::SetBoundLabelPosition(TBoundLabelPosition value)
{
    if (!FBoundLabel)
        return;
    FBoundLabelPosition = value;
    // Coordinates are the parent's, since the label is the memo's sibling. For a memo at (100, 50)
    // of 185 by 89, a label of 40 by 13 and a spacing of 4: above is (100, 33), below (100, 143),
    // left (56, 88) and right (289, 88).
    const int w = FBoundLabel->Width();
    const int h = FBoundLabel->Height();
    const int s = FBoundLabelSpacing;
    TPoint p;
    switch (value) {
    case LabelPositions::lpAbove:
        p = {Left(), Top() - h - s};
        break;
    case LabelPositions::lpBelow:
        p = {Left(), Top() + Height() + s};
        break;
    case LabelPositions::lpLeft:
        p = {Left() - w - s, Top() + (Height() - h) / 2};
        break;
    case LabelPositions::lpRight:
        p = {Left() + Width() + s, Top() + (Height() - h) / 2};
        break;
    }
    FBoundLabel->SetBounds(p.X, p.Y, w, h);
    // A hidden memo hides its label too.
    FBoundLabel->SetVisible(FShowLabel && Visible());
}

void TKvpCustomMemoEx::SetBoundLabelSpacing(int value)
{
    FBoundLabelSpacing = value;
    PlaceLabel();
}

void TKvpCustomMemoEx::Loaded()
{
    TCustomMemo::Loaded();
    // AppearanceChanged did nothing during loading, so the colours reach the memo here.
    SetColor(FAppearance->NormalBgColor());
    Font()->SetColor(FAppearance->NormalTextColor());
    // The stored colours are in place only now: a flash ends on them.
    FFlash->RecordMemoColors();
}

void TKvpCustomMemoEx::AppearanceChanged()
{
    if (!IsLoading(*this))
        ApplyAppearance();
}

void TKvpCustomMemoEx::Notification(TComponent* component, TOperation operation)
{
    TKvpPartsControl::Notification(component, operation);
    // With the pointer cleared, later moves and messages skip the label instead of touching a
    // deleted object.
    if (operation == opRemove && component == FBoundLabel && !IsDestroying(*this))
        FBoundLabel = nullptr;
}

void TKvpCustomMemoEx::SetParent(TWinControl* parent)
{
    TCustomMemo::SetParent(parent);
    if (!FBoundLabel)
        return;
    // The label stands outside the memo's rectangle, so it needs the same parent rather than the
    // memo as its parent.
    FBoundLabel->SetParent(parent);
    FBoundLabel->SetVisible(true);
}

void TKvpCustomMemoEx::SetBounds(int left, int top, int width, int height)
{
    TCustomMemo::SetBounds(left, top, width, height);
    // Comes after the base call because the label is placed from the memo's new position and size.
    PlaceLabel();
    AnchorsFollow();
}

TKvpCustomMemoEx::TStateColors TKvpCustomMemoEx::StateColors() const
{
    // The order of the tests is the priority: disabled beats focused, and focused beats hot. A
    // focused memo under the mouse keeps its focused colours.
    const TKvpCustomMemoExAppearance& a = *FAppearance;
    if (!Enabled())
        return {a.DisabledBgColor(), a.DisabledTextColor(), a.DisabledBorderColor()};
    if (Focused())
        return {a.FocusedBgColor(), a.FocusedTextColor(), a.FocusedBorderColor()};
    if (FMouseOverControl)
        return {a.HotBgColor(), a.HotTextColor(), a.HotBorderColor()};
    return {a.NormalBgColor(), a.NormalTextColor(), a.NormalBorderColor()};
}

void TKvpCustomMemoEx::ApplyAppearance()
{
    const TStateColors colors = StateColors();
    if (Color() != colors.Background)
        SetColor(colors.Background);
    Font()->SetColor(colors.Text);
    PaintMemoFrame();
}

void TKvpCustomMemoEx::PaintMemoFrame()
{
    const TStateColors colors = StateColors();
    SetColor(colors.Background);
    // Without a window there is no frame to paint, but the background colour has been set already.
    if (!HandleAllocated())
        return;
    const TWindowCanvas window(Handle());
    if (window.Canvas())
        PaintFrameOn(*window.Canvas(), colors);
}

void TKvpCustomMemoEx::PaintFrameOn(TCanvas& canvas, const TStateColors& colors)
{
    canvas.Brush()->SetStyle(bsSolid);
    TRect r{0, 0, Width(), Height()};
    canvas.Brush()->SetColor(colors.Border);
    canvas.FrameRect(r);
    canvas.Brush()->SetColor(colors.Background);
    // With the border this makes three one-pixel rings. For 185 by 89 they lie at (0, 0, 185, 89),
    // (1, 1, 184, 88) and (2, 2, 183, 87).
    for (int ring = 0; ring < 2; ++ring) {
        InflateRect(r, -1, -1);
        canvas.FrameRect(r);
    }
    // The square between the two scroll bars.
    if (ScrollBars() == ssBoth) {
        canvas.Brush()->SetColor(clBtnFace);
        // The rectangle is now the innermost ring, so the fill stops one pixel short of its edge:
        // 16 by 16 pixels, from (166, 70) to (182, 86) in a memo of 185 by 89.
        canvas.FillRect({r.Right - 17, r.Bottom - 17, r.Right - 1, r.Bottom - 1});
    }
}

void TKvpCustomMemoEx::MouseEnterLeave(bool enter)
{
    // A program in the background shows no hot colours.
    if (enter && !GetActiveWindow())
        return;
    // Leaving is accepted even with no active window; otherwise the hot colours would stay after a
    // switch to another program.
    FMouseOverControl = enter;
    ApplyAppearance();
}

void TKvpCustomMemoEx::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The base class goes first so that Focused gives the new state when the colours are
        // picked.
        TCustomMemo::Dispatch(message);
        ApplyAppearance();
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TCustomMemo::Dispatch(message);
        MouseEnterLeave(message.Msg == CM_MOUSEENTER);
        return;
    case CM_ENABLEDCHANGED:
        TCustomMemo::Dispatch(message);
        if (FBoundLabel)
            FBoundLabel->SetEnabled(Enabled());
        ApplyAppearance();
        return;
    case CM_VISIBLECHANGED:
        TCustomMemo::Dispatch(message);
        if (FBoundLabel)
            FBoundLabel->SetVisible(FShowLabel && Visible());
        return;
    case CM_BIDIMODECHANGED:
        TCustomMemo::Dispatch(message);
        if (FBoundLabel)
            FBoundLabel->SetBiDiMode(BiDiMode());
        return;
    case CM_PARENTCOLORCHANGED:
    case CM_SYSCOLORCHANGE:
        // Not passed to the base class: the memo reapplies its own colours instead.
        AppearanceChanged();
        return;
    case WM_NCCALCSIZE:
        TCustomMemo::Dispatch(message);
        // The base class has already worked out the client rectangle; three more pixels a side
        // make room for the rings. Without scroll bars, 185 by 89 leaves 179 by 83.
        InflateRect(TNCCalcSizeView(message).Params->rgrc[0], -3, -3);
        return;
    case WM_NCPAINT:
        TCustomMemo::Dispatch(message);
        // A WParam above 1 is read as a canvas to paint on; with 0 or 1, or a null canvas, the
        // frame goes through the window's own canvas.
        if (HDC frame = message.WParam > 1 ? TPaintView(message).DC : nullptr)
            PaintFrameOn(*frame, StateColors());
        else
            PaintMemoFrame();
        return;
    default:
        TCustomMemo::Dispatch(message);
    }
}
