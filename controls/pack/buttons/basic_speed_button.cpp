/*
 * Draws a focusable button with a glyph and caption and turns mouse, keyboard and action events
 * into its state and clicks. The state selects the set of colours that Paint uses, so state
 * changes only need a repaint. Changes to content or appearance go through Changed, which may also
 * resize the button to fit its caption. New bounds and component notifications are handed on to
 * the anchored controls as well.
 */
#include "controls/pack/buttons/basic_speed_button.h"

#include "controls/pack/drawing/border_drawing.h"
#include "controls/pack/drawing/glyph_caption_layout.h"
#include "controls/pack/images/png_image_list.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/message_views.h"

TKvpBasicSpeedButton::TKvpBasicSpeedButton(TComponent* owner)
    : TCustomControl(owner), TKvpControlParts(this),
      FAppearance(std::make_unique<TKvpBasicSpeedButtonAppearance>()),
      FPngImage(std::make_unique<TPngImage>())
{
    // No click events from the platform: MouseUp clicks.
    SetControlStyle({csCaptureMouse, csDoubleClicks});
    SetParentBackground(true);
    SetTabStop(true);
    // Edits made inside the appearance object fit the width and repaint just as the button's own
    // setters do.
    FAppearance->OnChange = [this](TObject*) { Changed(); };
    SetBounds(Left(), Top(), 75, 25);
}

TKvpBasicSpeedButton::~TKvpBasicSpeedButton() = default;

void TKvpBasicSpeedButton::Changed()
{
    AdjustAutoWidth();
    Invalidate();
}

void TKvpBasicSpeedButton::SetAppearance(const TKvpBasicSpeedButtonAppearance* value)
{
    FAppearance->Assign(value, false);
    Changed();
}

void TKvpBasicSpeedButton::SetPngImage(const TPngImage* value)
{
    // nullptr leaves an empty image rather than a null pointer, so the other methods can use
    // FPngImage without checking it.
    if (value)
        FPngImage->Assign(value);
    else
        FPngImage = std::make_unique<TPngImage>();
    const TPngColorType type = FPngImage->Header().ColorType;
    if (!FPngImage->Empty() && (type == COLOR_RGB || type == COLOR_PALETTE || type == COLOR_RGBALPHA))
        FPngImage->RemoveChunk("gAMA");
    // An image set here belongs to the caller: ActionChange replaces it only if it is empty.
    FImageFromAction = false;
    Changed();
}

void TKvpBasicSpeedButton::SetPngOptions(TPngOptions value)
{
    if (value == FPngOptions)
        return;
    FPngOptions = value;
    Changed();
}

void TKvpBasicSpeedButton::SetLayout(TButtonLayout value)
{
    FLayout = value;
    Changed();
}

void TKvpBasicSpeedButton::SetMargin(int value)
{
    FMargin = value;
    Changed();
}

void TKvpBasicSpeedButton::SetSpacing(int value)
{
    FSpacing = value;
    Changed();
}

void TKvpBasicSpeedButton::SetAutoWidth(bool value)
{
    if (value == FAutoWidth)
        return;
    FAutoWidth = value;
    Changed();
}

void TKvpBasicSpeedButton::SetAutoWidthMargin(int8_t value)
{
    if (value == FAutoWidthMargin)
        return;
    FAutoWidthMargin = value;
    Changed();
}

void TKvpBasicSpeedButton::SetAutoWidthRightJustify(bool value)
{
    if (value == FAutoWidthRightJustify)
        return;
    FAutoWidthRightJustify = value;
    Changed();
}

// Fits the width to glyph, spacing, caption and margins. A 16 pixel glyph, spacing 4, a 40 pixel
// caption, an auto-width margin of 8 and Margin -1 give 16 + 4 + 40 + 16 + 0 = 76. Nothing happens
// without a visible caption, or with an alignment that stretches the button across its parent.
void TKvpBasicSpeedButton::AdjustAutoWidth()
{
    if (!FAutoWidth || Align() == alClient || Align() == alTop || Align() == alBottom ||
        !FAppearance->ShowCaption() || Caption().empty())
        return;
    // A tiny bitmap is enough, since only its canvas is needed to measure text; the button itself
    // needs no window for this.
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(Font());
    int width = (FPngImage->Empty() ? 0 : FPngImage->Width()) + FSpacing +
                measure.Canvas()->TextWidth(Caption()) + 2 * FAutoWidthMargin + (FMargin > 0 ? FMargin : 0);
    width = std::max(width, 16);
    if (width == Width())
        return;
    // Moving the left edge by the growth keeps the right edge still: at left 100, going from 75 to
    // 85 wide moves it to 90, and the right edge stays at 175.
    const int left = FAutoWidthRightJustify ? Left() - (width - Width()) : Left();
    SetBounds(left, Top(), width, Height());
}

void TKvpBasicSpeedButton::SetBounds(int left, int top, int width, int height)
{
    TCustomControl::SetBounds(left, top, width, height);
    AnchorsFollow();
}

void TKvpBasicSpeedButton::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    AnchorsNotification(component, operation);
}

void TKvpBasicSpeedButton::Loaded()
{
    TCustomControl::Loaded();
    FButtonState = RestingState();
    // The caption, font and glyph have all been read by now, so the width is worked out from the
    // complete set.
    AdjustAutoWidth();
}

void TKvpBasicSpeedButton::SetState(TKvpBasicSpeedButtonState state)
{
    FButtonState = state;
    Invalidate();
}

void TKvpBasicSpeedButton::Dispatch(TMessage& message)
{
    // Keyboard and focus messages are dealt with first; true means the message is finished and
    // must not be dispatched a second time.
    if (KeyboardMessage(message))
        return;
    switch (message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // The control's own OnMouseEnter and OnMouseLeave fire on the way (a disabled one gets neither).
        TCustomControl::Dispatch(message);
        // A message with a nonzero LParam still reaches the base class but leaves the state alone.
        if (message.LParam == 0)
            SetState(!Enabled() ? bssDisabled : message.Msg == CM_MOUSEENTER ? bssOver : bssNormal);
        return;
    case CM_ENABLEDCHANGED:
        TCustomControl::Dispatch(message);
        SetState(RestingState());
        return;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(message);
        Changed();
        return;
    }
    TCustomControl::Dispatch(message);
}

bool TKvpBasicSpeedButton::KeyboardMessage(TMessage& message)
{
    switch (message.Msg) {
    case WM_GETDLGCODE:
        message.Result = DLGC_BUTTON;
        return true;
    case CM_WANTSPECIALKEY:
        // Claiming Return brings the key to KeyDown, where it clicks this button, instead of
        // leaving it to the form's default button.
        message.Result = TKeyView(message).Key() == VK_RETURN;
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TCustomControl::Dispatch(message);
        // Once the focus is gone the release of Space goes elsewhere, so the press is dropped here
        // without a click. Otherwise the button would stay down.
        if (FSpacePressed && message.Msg == WM_KILLFOCUS) {
            FSpacePressed = false;
            SetState(RestingState());
        }
        Invalidate(); // the focus mark
        return true;
    default:
        return false;
    }
}

void TKvpBasicSpeedButton::KeyDown(uint16_t& key, TShiftState shift)
{
    TCustomControl::KeyDown(key, shift);
    if (!Enabled())
        return;
    // A held key repeats its key-down message; the flag lets only the first one press the button.
    // Space clicks on release, Return at once.
    if (key == VK_SPACE && !FSpacePressed) {
        FSpacePressed = true;
        SetState(bssDown);
    } else if (key == VK_RETURN) {
        Click();
    }
}

void TKvpBasicSpeedButton::KeyUp(uint16_t& key, TShiftState shift)
{
    TCustomControl::KeyUp(key, shift);
    if (key != VK_SPACE || !FSpacePressed)
        return;
    // The press is cleared before the click, so the click handler finds the button already
    // released.
    FSpacePressed = false;
    SetState(RestingState());
    Click();
}

void TKvpBasicSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button == mbLeft && Enabled() && FButtonState != bssDown)
        SetState(bssDown);
}

void TKvpBasicSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    if (!Enabled())
        return;
    // Any button released counts, the right one too.
    FButtonState = bssOver;
    // With the mouse captured, a release outside the button arrives here too, with coordinates
    // beyond the client area. Only one inside clicks: for a 75 x 25 client area, x from 0 to 74
    // and y from 0 to 24.
    if (x >= 0 && x < ClientWidth() && y >= 0 && y < ClientHeight())
        Click();
    Invalidate();
}

void TKvpBasicSpeedButton::Click()
{
    TCustomControl::Click();
}

void TKvpBasicSpeedButton::ActionChange(TBasicAction* sender, bool checkDefaults)
{
    TCustomControl::ActionChange(sender, checkDefaults);
    // The action's image may fill an empty glyph or replace one that came from an action, but not
    // one set through SetPngImage.
    if (TakeActionImage(sender, *FPngImage, FPngImage->Empty() || FImageFromAction))
        FImageFromAction = true;
    Changed();
}

const TKvpBasicSpeedButtonStateParams& TKvpBasicSpeedButton::StateParams() const
{
    switch (FButtonState) {
    case bssOver:
        return *FAppearance->Hot();
    case bssDown:
        return *FAppearance->Down();
    case bssDisabled:
        return *FAppearance->Disabled();
    default:
        return *FAppearance->Normal();
    }
}

void TKvpBasicSpeedButton::Paint()
{
    TCanvas& canvas = *Canvas();
    TRect r = ClientRect();
    canvas.SetFont(Font());
    const TKvpBasicSpeedButtonStateParams& s = StateParams();
    // When the background is transparent nothing is filled, and what lies behind the button shows
    // through.
    if (!s.TransparentBackground()) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(s.Color());
        canvas.FillRect(r);
    }
    if (!s.TransparentBorder()) {
        canvas.Brush()->SetStyle(bsClear);
        canvas.Pen()->SetStyle(psSolid);
        DrawRectFrame(canvas, r, s.BorderColor(), s.BorderWidth());
    }
    const bool hot = FButtonState == bssOver, down = FButtonState == bssDown;
    const TKvpBasicSpeedButtonAppearance& a = *FAppearance;
    // A hidden caption counts as empty, so the glyph is placed as if there were no text.
    const std::string caption = a.ShowCaption() ? Caption() : std::string();
    const TGlyphAndCaptionPlaces places =
        PlaceGlyphAndCaption(canvas, FPngImage.get(), ClientRect(), down && a.MoveWhenDown(), false, caption,
                             FLayout, FMargin, FSpacing, DrawTextBiDiModeFlags(0));
    if (!FPngImage->Empty()) {
        // The effects change pixels, so they work on a copy; applied to FPngImage itself they
        // would add up with each repaint. Being disabled takes precedence over hot and down.
        TPngImage copy;
        copy.Assign(FPngImage.get());
        if (!Enabled())
            PngApplyIntensities(copy, a.GlyphDisabledBlendIntensity(), a.GlyphDisabledGrayscaleIntensity(),
                                FPngOptions.Contains(pngBlendOnDisabled),
                                FPngOptions.Contains(pngGrayscaleOnDisabled));
        else if (hot || down)
            PngSetGamma(copy, a.GlyphHotGammaFactor() / 100.0f);
        canvas.Draw(places.GlyphPos.X, places.GlyphPos.Y, &copy);
    }
    if (!caption.empty()) {
        canvas.Brush()->SetStyle(bsClear);
        canvas.Font()->SetColor(s.FontColor());
        TRect text{places.TextPos.X, places.TextPos.Y, Width(), Height()};
        DrawText(canvas, caption, text, DrawTextBiDiModeFlags(DT_SINGLELINE));
    }
    if (Focused()) {
        TRect mark = ClientRect();
        InflateRect(mark, -2, -2);
        canvas.DrawFocusRect(mark);
    }
}
