/*
 * Paints a push button with a PNG glyph and a caption in three ways: from the state sets of its
 * appearance, in the platform's own look, and through a style hook. Each way paints the face
 * first, asks PlaceGlyphAndCaption for the two positions, then puts the glyph and the caption on
 * top. The custom and default ways bind a canvas to the draw item's device context and read
 * pressed and focus flags from itemState, while the hook receives its canvas. ContentWidth paints
 * nothing and measures how wide glyph and caption are together.
 */
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/drawing/border_drawing.h"
#include "controls/pack/drawing/glyph_caption_layout.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/graphics/platform_answers.h"
#include "platform/gui/windows/style_services.h"
#include "support/math_routines.h"

#include <algorithm>
#include <vector>

namespace {

// The state set of custom drawing: disabled, hot (not pressed), down, focused, normal, in that order.
TKvpItemStateParams& StateOf(const TKvpButtonAppearance& a, bool enabled, bool over, bool pressed,
                             bool focused)
{
    // The first match wins, so a disabled button never looks hot or pressed, and focus shows only
    // when the button is neither hot nor down. The result refers to a set held by the appearance,
    // not to a copy.
    if (!enabled)
        return *a.Disabled();
    if (over && !pressed)
        return *a.Hot();
    if (pressed)
        return *a.Down();
    return focused ? *a.Focused() : *a.Normal();
}

void DrawStateBackground(TCanvas& canvas, const TRect& r, const TKvpItemStateParams& s)
{
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(s.Color());
    // Transparency skips the gradients as well as the solid fill. Otherwise the solid colour goes
    // down first and stays visible as a rim where the margin keeps the gradients off the edge.
    if (s.TransparentBackground())
        return;
    canvas.FillRect(canvas.ClipRect());
    if (!s.GradientEnabled())
        return;
    const int m = std::max(s.BorderToGradientMargin(), 0);
    const int p = std::min<int>(s.UpperGradientPercent(), 100);
    // The row where the upper gradient ends and the lower begins, counted from y 0, which fits
    // because the caller passes the client rectangle. With height 30, 40 percent and margin 2,
    // split is 12: the upper gradient covers rows 2 to 12 and the lower 12 to 28.
    const int split = static_cast<int>(RoundHalfEven(p * r.Height() / 100.0));
    FillGradient(canvas, {r.Left + m, r.Top + m, r.Right - m, split}, *s.UpperGradient(), true);
    FillGradient(canvas, {r.Left + m, split, r.Right - m, r.Bottom - m}, *s.BottomGradient(), true);
}

// Draws the frame in the pen's style, colour and thickness and shrinks r to the area inside it,
// which is how the focus rectangle in DrawCustom ends up within the border.
void FrameWithPen(TCanvas& canvas, TRect& r, const TPen& pen)
{
    canvas.SetPen(&pen);
    DrawRectFrame(canvas, r, pen.Color(), pen.Width());
}

// Takes r by value, so the inset by Spacing stays local. A focus type other than custom or system
// draws nothing.
void DrawFocusRectangle(TCanvas& canvas, TRect r, const TKvpFocusRectParams& focus)
{
    InflateRect(r, -focus.Spacing(), -focus.Spacing());
    if (focus.FocusType() == frtCustom) {
        canvas.Brush()->SetStyle(bsClear);
        FrameWithPen(canvas, r, *focus.Pen());
    } else if (focus.FocusType() == frtSystem) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clBtnFace);
        canvas.DrawFocusRect(r);
    }
}

} // namespace

void TKvpPngButton::DrawCustom(const TDrawItemStruct& item)
{
    TCanvas canvas;
    TCanvasBinding binding(canvas, item.hDC);
    TRect r = ClientRect();
    // The flag and Focused() are kept apart because they can differ: ODS_FOCUS without real focus
    // is what selects the default button's border below.
    const bool pressed = item.itemState & ODS_SELECTED, focusFlag = item.itemState & ODS_FOCUS;
    const bool focused = Focused();
    const TKvpButtonAppearance& a = *FAppearance;
    const TKvpItemStateParams& s = StateOf(a, Enabled(), bOver, pressed, focused);

    DrawStateBackground(canvas, r, s);
    canvas.Brush()->SetStyle(bsClear);
    // A transparent frame also suppresses the focus rectangle, since both are drawn in this block.
    if (!s.TransparentFrame()) {
        // The default button's border while another control has the focus.
        const bool asDefault = focusFlag && Enabled() && !pressed && !focused;
        FrameWithPen(canvas, r, asDefault ? *a.BorderWhenDefault() : *s.Border());
        if (focused && a.FocusRect()->FocusType() != frtNone)
            DrawFocusRectangle(canvas, r, *a.FocusRect());
    }
    canvas.SetFont(s.Font());
    // A hidden caption is passed on as an empty string, so the layout reserves no room or spacing
    // for it and places the glyph alone.
    const std::string caption = a.ShowCaption() ? Caption() : std::string();
    const TGlyphAndCaptionPlaces places =
        PlaceGlyphAndCaption(canvas, FPngImage.get(), ClientRect(), pressed && a.MoveWhenDown(), false,
                             caption, Layout(), Margin(), Spacing(), DrawTextBiDiModeFlags(0));
    if (!FPngImage->Empty()) {
        // Effects go on copies: painting never changes the stored glyph.
        TPngImage copy;
        copy.Assign(FPngImage.get());
        // Disabled is tested first, so a disabled glyph is greyed and faded even with the mouse
        // over it. The gamma factor is in hundredths: 130 gives a gamma of 1.3.
        if (!Enabled()) {
            PngDesaturate(copy, a.GlyphDisabledGrayscaleFactor());
            PngFadeAlpha(copy, a.GlyphDisabledBlendFactor());
        } else if (bOver || pressed) {
            PngSetGamma(copy, a.GlyphHotGammaFactor() / 100.0f);
        }
        canvas.Draw(places.GlyphPos.X, places.GlyphPos.Y, &copy);
    }
    if (a.ShowCaption() && !Caption().empty()) {
        canvas.Brush()->SetStyle(bsClear);
        // The layout gives only the top-left corner; the text rectangle runs from there to the
        // button's right and bottom edges.
        TRect text{places.TextPos.X, places.TextPos.Y, Width(), Height()};
        DrawText(canvas, Caption(), text, DrawTextBiDiModeFlags(DT_SINGLELINE));
    }
}

// Adds the glyph, the spacing and the text for side-by-side layouts, and takes the wider of glyph
// and text for stacked ones. With a 16 pixel glyph, spacing 4 and a 50 pixel caption that is 70 or
// 50. The margin is not included.
int TKvpPngButton::ContentWidth() const
{
    const TKvpButtonAppearance& a = *FAppearance;
    const bool glyph = !FPngImage->Empty();
    const bool caption = a.ShowCaption() && !Caption().empty();
    int textWidth = 0;
    if (caption) {
        // A tiny bitmap supplies a canvas to measure on, so no paint cycle is needed.
        TBitmap measure(1, 1);
        TCanvas& canvas = *measure.Canvas();
        std::vector<const TFont*> fonts{Font()};
        // Custom drawing may use a different font in each state. Taking the widest result keeps
        // the width the same whatever state the button is in.
        if (!a.DefaultDrawing())
            for (const TKvpItemStateParams* state :
                 {a.Normal(), a.Hot(), a.Down(), a.Focused(), a.Disabled()})
                fonts.push_back(state->Font());
        for (const TFont* font : fonts) {
            canvas.SetFont(font);
            // For a single line DT_CALCRECT moves the right edge to fit the text, so the current
            // Width() does not limit the result.
            TRect r{0, 0, Width(), 0};
            DrawText(canvas, Caption(), r, DrawTextBiDiModeFlags(DT_SINGLELINE | DT_CALCRECT));
            textWidth = std::max(textWidth, r.Width());
        }
    }
    // Automatic spacing is -1 and must not make the sum smaller, so negative values count as 0.
    const int between = glyph && caption ? std::max(Spacing(), 0) : 0;
    const bool horizontal = Layout() == blGlyphLeft || Layout() == blGlyphRight;
    const int glyphWidth = glyph ? FPngImage->Width() : 0;
    return horizontal ? glyphWidth + between + textWidth : std::max(glyphWidth, textWidth);
}

// Shared by DrawDefault and the style hook. An enabled button uses default options, a disabled one
// FPngOptions, and for kinds other than bkCustom no glyph is drawn here.
void TKvpPngButton::DrawGlyphWithOptions(TCanvas& canvas, TPoint at) const
{
    if (FPngImage->Empty() || Kind() != bkCustom)
        return;
    DrawPngWithOptions(*FPngImage, canvas, Bounds(at.X, at.Y, FPngImage->Width(), FPngImage->Height()),
                       Enabled() ? TPngOptions() : FPngOptions);
}

// The platform's push-button face: the theme's element with visual styles, else the classic frame. content
// becomes the area inside it.
void TKvpPngButton::DrawDefaultFace(TCanvas& canvas, const TDrawItemStruct& item, TRect& content)
{
    const bool pressed = item.itemState & ODS_SELECTED, focusFlag = item.itemState & ODS_FOCUS;
    if (PlatformAnswers().VisualStylesEnabled()) {
        // Order decides: disabled beats pressed, pressed beats hot, and hot beats the defaulted
        // look that marks focus.
        const TThemedButton element = !Enabled()               ? tbPushButtonDisabled
                                      : pressed                ? tbPushButtonPressed
                                      : FMouseInControl        ? tbPushButtonHot
                                      : IsFocused || focusFlag ? tbPushButtonDefaulted
                                                               : tbPushButtonNormal;
        TCustomStyleServices& style = StyleServices();
        const TThemedElementDetails details = style.GetElementDetails(element);
        // The parent's background comes first because themed buttons can have transparent corners
        // through which it shows.
        style.DrawParentBackground(Handle(), canvas, &details, true);
        style.DrawElement(canvas, details, item.rcItem);
        style.GetElementContentRect(&canvas, details, item.rcItem, content);
        return;
    }
    canvas.Pen()->SetWidth(1);
    // The focus frame takes the outermost pixel, and content shrinks by one so that the face drawn
    // next does not cover it.
    if (IsFocused || focusFlag) {
        canvas.Pen()->SetColor(clWindowFrame);
        canvas.Brush()->SetStyle(bsClear);
        canvas.Rectangle(content);
        InflateRect(content, -1, -1);
    }
    if (pressed) {
        canvas.Pen()->SetColor(clBtnShadow);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clBtnFace);
        canvas.Rectangle(content);
        InflateRect(content, -1, -1);
    } else {
        // DFCS_ADJUSTRECT makes the call shrink content to the interior, matching what InflateRect
        // does in the pressed branch.
        DrawFrameControl(canvas, content, DFC_BUTTON,
                         DFCS_BUTTONPUSH | DFCS_ADJUSTRECT |
                             (item.itemState & ODS_DISABLED ? DFCS_INACTIVE : 0));
    }
}

void TKvpPngButton::DrawDefault(const TDrawItemStruct& item)
{
    TCanvas& canvas = *FCanvas;
    TCanvasBinding binding(canvas, item.hDC);
    canvas.SetFont(Font());
    const bool pressed = item.itemState & ODS_SELECTED, focusFlag = item.itemState & ODS_FOCUS;
    TRect r = ClientRect();
    DrawDefaultFace(canvas, item, r);
    const TKvpButtonAppearance& a = *FAppearance;
    const std::string caption = a.ShowCaption() ? Caption() : std::string();
    // Placement works from the full client rectangle, not from r, which DrawDefaultFace has
    // already reduced; r is kept for the focus rectangle.
    const TGlyphAndCaptionPlaces places =
        PlaceGlyphAndCaption(canvas, FPngImage.get(), ClientRect(), pressed && a.MoveWhenDown(), false,
                             caption, Layout(), Margin(), Spacing(), DrawTextBiDiModeFlags(0));
    DrawGlyphWithOptions(canvas, places.GlyphPos);
    if (!caption.empty()) {
        TRect text{places.TextPos.X, places.TextPos.Y, Width(), Height()};
        canvas.Brush()->SetStyle(bsClear);
        const unsigned flags = DrawTextBiDiModeFlags(DT_SINGLELINE);
        if (!Enabled()) {
            // Embossed: the highlight one pixel down and right, the shadow over it.
            TRect raised = text;
            OffsetRect(raised, 1, 1);
            canvas.Font()->SetColor(clBtnHighlight);
            DrawText(canvas, caption, raised, flags);
            canvas.Font()->SetColor(clBtnShadow);
        }
        DrawText(canvas, caption, text, flags);
    }
    if (IsFocused && focusFlag) {
        // The classic look replaces the content area with a fixed inset of 3 pixels: a 75 by 25
        // button gets {3, 3, 72, 22}. With visual styles r stays the theme's content area.
        if (!PlatformAnswers().VisualStylesEnabled())
            r = {3, 3, Width() - 3, Height() - 3};
        canvas.Pen()->SetColor(clWindowFrame);
        canvas.Brush()->SetColor(clBtnFace);
        canvas.DrawFocusRect(r);
    }
}

// Handles TKvpPngButton and leaves other controls to the inherited drawing. The style paints the
// face and the text, while the glyph goes through the button's own DrawGlyphWithOptions.
void TKvpPngButtonStyleHook::DrawButton(TCanvas& canvas, bool mouseInControl)
{
    auto* button = dynamic_cast<TKvpPngButton*>(Control());
    if (!button) {
        TBitBtnStyleHook::DrawButton(canvas, mouseInControl);
        return;
    }
    const TThemedButton element = Pressed()                        ? tbPushButtonPressed
                                  : mouseInControl                 ? tbPushButtonHot
                                  : Focused() || button->Default() ? tbPushButtonDefaulted
                                  : button->Enabled()              ? tbPushButtonNormal
                                                                   : tbPushButtonDisabled;
    TCustomStyleServices& style = StyleServices();
    const TThemedElementDetails details = style.GetElementDetails(element);
    const TRect client = button->ClientRect();
    style.DrawElement(canvas, details, client);
    canvas.SetFont(button->Font());
    const unsigned biDi = button->DrawTextBiDiModeFlags(0);
    const TGlyphAndCaptionPlaces places =
        PlaceGlyphAndCaption(canvas, button->PngImage(), client, Pressed(), false, button->Caption(),
                             button->Layout(), button->Margin(), button->Spacing(), biDi);
    button->DrawGlyphWithOptions(canvas, places.GlyphPos);
    canvas.Brush()->SetStyle(bsClear);
    TColor color = canvas.Font()->Color();
    // The button's font colour holds unless the button is disabled or a custom style is in charge
    // of fonts. Even then it is kept if the style has no text colour for this element.
    if (!button->Enabled() || (!style.IsSystemStyle() && button->StyleElements().Contains(seFont))) {
        TColor styled;
        if (style.GetElementColor(details, ecTextColor, styled) && styled != clNone)
            color = styled;
    }
    const unsigned flags =
        biDi | DT_CENTER | DT_VCENTER | DT_NOCLIP | (button->WordWrap() ? DT_WORDBREAK : 0);
    TRect text;
    if (!button->Caption().empty()) {
        // The caption is measured at the origin and then moved to TextPos, so the centring flags
        // act within a box of the text's own size and leave the computed place intact.
        text = {0, 0, client.Width(), 0};
        DrawText(canvas, button->Caption(), text, biDi | DT_CALCRECT);
    }
    OffsetRect(text, places.TextPos.X, places.TextPos.Y);
    style.DrawText(canvas, details, button->Caption(), text, flags, color);
}
