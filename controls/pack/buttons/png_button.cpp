/*
 * Connects a bitmap button to its PNG glyph, its appearance and the window messages that drive its
 * drawing. Setters, focus changes and pointer moves update the fields and ask for a repaint; the
 * drawing itself starts when CN_DRAWITEM arrives in Dispatch, which picks the default or custom
 * routine.
 */
#include "controls/pack/buttons/png_button.h"

#include "controls/pack/buttons/button_color_maps.h"
#include "controls/pack/images/png_image_list.h"
#include "platform/gui/graphics/platform_answers.h"
#include "platform/gui/windows/style_manager.h"

namespace {

// The PNG buttons' style hook, registered for the whole run of the program.
const bool hookRegistered = [] {
    // Runs during static initialisation; the constant exists only to trigger it.
    TStyleManager::RegisterStyleHook<TKvpPngButton, TKvpPngButtonStyleHook>();
    return true;
}();

} // namespace

TKvpPngButton::TKvpPngButton(TComponent* owner)
    : TBitBtn(owner), TKvpControlParts(this), FPngImage(std::make_unique<TPngImage>()),
      FCanvas(std::make_unique<TCanvas>()), FAppearance(std::make_unique<TKvpButtonAppearance>(this)),
      FColorMapType(cmtCustom)
{
    // SetOnChange calls the handler at once, so it already runs inside this constructor, when
    // FAppearance exists.
    FAppearance->SetOnChange([this](TObject*) {
        if (!IsLoading(*this))
            Invalidate();
    });
}

TKvpPngButton::~TKvpPngButton() = default;

void TKvpPngButton::SetPngImage(const TPngImage* value)
{
    if (value)
        FPngImage->Assign(value);
    else
        FPngImage = std::make_unique<TPngImage>();
    const TPngColorType type = FPngImage->Header().ColorType;
    if (!FPngImage->Empty() && (type == COLOR_RGB || type == COLOR_PALETTE || type == COLOR_RGBALPHA))
        FPngImage->RemoveChunk("gAMA");
    // Marks the glyph as set by hand, so a later action change leaves it alone unless it is empty.
    FImageFromAction = false;
    Repaint();
}

void TKvpPngButton::SetPngOptions(TPngOptions value)
{
    if (value == FPngOptions)
        return;
    FPngOptions = value;
    Repaint();
}

void TKvpPngButton::SetBounds(int left, int top, int width, int height)
{
    TBitBtn::SetBounds(left, top, width, height);
    AnchorsFollow();
}

void TKvpPngButton::Notification(TComponent* component, TOperation operation)
{
    TBitBtn::Notification(component, operation);
    AnchorsNotification(component, operation);
}

void TKvpPngButton::SetButtonStyle(bool isDefault)
{
    TBitBtn::SetButtonStyle(isDefault);
    // Repaints only when the active state really flips, not on repeated calls with the same value.
    if (isDefault == IsFocused)
        return;
    IsFocused = isDefault;
    Repaint();
}

void TKvpPngButton::ActionChange(TBasicAction* sender, bool checkDefaults)
{
    TBitBtn::ActionChange(sender, checkDefaults);
    // An action may fill an empty glyph or replace one taken from an action earlier, but never one
    // set through SetPngImage that holds an image.
    if (TakeActionImage(sender, *FPngImage, FPngImage->Empty() || FImageFromAction))
        FImageFromAction = true;
}

void TKvpPngButton::MouseEnterLeave(bool enter)
{
    bOver = enter;
    if (PlatformAnswers().VisualStylesEnabled())
        FMouseInControl = enter;
    Repaint();
}

void TKvpPngButton::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_DRAWITEM: {
        const auto& item = *reinterpret_cast<const TDrawItemStruct*>(message.LParam);
        if (FAppearance->DefaultDrawing())
            DrawDefault(item);
        else
            DrawCustom(item);
        // The item is fully drawn here, so the message is reported as handled and the base class
        // does not see it.
        message.Result = 1;
        return;
    }
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TBitBtn::Dispatch(message);
        // The base class gets the message in either case, but only one with a zero LParam changes
        // the button's own hot state.
        if (message.LParam == 0)
            MouseEnterLeave(message.Msg == CM_MOUSEENTER);
        return;
    }
    TBitBtn::Dispatch(message);
}

void SetPngButtonFonts(TKvpPngButton& button, const std::string& fontName, int fontSize)
{
    TKvpButtonAppearance& a = *button.Appearance();
    // The state fonts are separate objects, so setting the button's font alone would leave the
    // appearance's fonts unchanged.
    for (TFont* font : {button.Font(), a.Normal()->Font(), a.Hot()->Font(), a.Down()->Font(),
                        a.Focused()->Font(), a.Disabled()->Font()}) {
        font->SetName(fontName);
        font->SetSize(fontSize);
    }
}
