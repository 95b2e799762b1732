/*
 * Keeps the state of a combo box and of the label that sits beside it in the same parent. Dispatch
 * receives the window's messages and hands some of them to handlers that update the focus, hover
 * and colour fields and ask for a repaint. Label changes mostly meet in UpdateLabel, which sets
 * transparency and font and then has PlaceLabel compute the position. Loading fixes the starting
 * values: the colour to return to after the focus, and the unscaled label font height that
 * CreateWnd scales from.
 */
#include "controls/edits/boxes/combo_box.h"

#include "controls/edits/base/component_version.h"
#include "controls/edits/base/property_store.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/graphics/platform_answers.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/system_metrics.h"
#include "platform/gui/windows/window_functions.h"
#include "support/math_routines.h"

TVezCustomCombo::TVezCustomCombo(TComponent* owner)
    : TCustomComboBox(owner), xpOrLater_(PlatformAnswers().XPOrLater()),
      commonControls6_(PlatformAnswers().CommonControlsVersion > 5), labelFont_(std::make_unique<TFont>()),
      buttonWidth_(GetSystemMetrics(SM_CXVSCROLL) + 2)
{
    labelFont_->OnChange = [this](TObject*) { LabelFontChanged(); };
}

TVezCustomCombo::~TVezCustomCombo()
{
    labelFont_.reset();
    FreeAndNil(label_);
}

std::string TVezCustomCombo::Version() const
{
    return VersionText(GetVersionNr());
}

void TVezCustomCombo::Init()
{
    normalColor_ = Color();
}

void TVezCustomCombo::SelectItem(const std::string& item)
{
    const int index = Items()->IndexOf(item);
    if (index < 0)
        return;
    SetItemIndex(index);
    // Raised explicitly, also when the item was already the selected one.
    Change();
}

// --- properties --------------------------------------------------------------------------------------------

void TVezCustomCombo::SetDropWidth(int value)
{
    dropWidth_ = value;
    // Zero or less is stored but not sent, so a list already widened keeps its width.
    if (value > 0)
        Perform(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(value), 0);
}

void TVezCustomCombo::SetBorderColor(TColor value)
{
    // RDW_FRAME makes the frame repaint too, which invalidating the client area alone would not
    // do.
    if (StoreChanged(borderColor_, value) && HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TVezCustomCombo::SetButtonWidth(int value)
{
    if (value <= 13 || value > 32)
        return;
    buttonWidth_ = value;
    Invalidate();
}

void TVezCustomCombo::SetFlat(bool value)
{
    if (!StoreChanged(flat_, value))
        return;
    SetCtl3D(!value);
    // Leaving the flat look brings back the loaded colour; entering it takes the parent's colour
    // when flatParentColor_ is set and there is a parent. The inherited setter is called so that
    // loadedColor_ is not overwritten while loading.
    if (!flatParentColor_ || !value)
        TCustomComboBox::SetColor(loadedColor_);
    else if (Parent())
        TCustomComboBox::SetColor(Parent()->Color());
    Invalidate();
}

void TVezCustomCombo::SetFlatLineColor(TColor value)
{
    flatLineColor_ = value;
    Invalidate();
}

void TVezCustomCombo::SetFlatParentColor(bool value)
{
    flatParentColor_ = value;
    Invalidate();
}

void TVezCustomCombo::SetEtched(bool value)
{
    if (StoreChanged(etched_, value))
        Invalidate();
}

void TVezCustomCombo::SetEmptyText(const std::string& value)
{
    if (StoreChanged(emptyText_, value))
        Invalidate();
}

void TVezCustomCombo::SetEmptyTextStyle(TFontStyles value)
{
    if (StoreChanged(emptyTextStyle_, value))
        Invalidate();
}

void TVezCustomCombo::SetColor(TColor value)
{
    if (ComponentState().Contains(csLoading))
        loadedColor_ = value;
    TCustomComboBox::SetColor(value);
}

void TVezCustomCombo::SetEnabled(bool value)
{
    // Compared before the inherited call, since afterwards Enabled() already has the new value.
    const bool changed = value != Enabled();
    TCustomComboBox::SetEnabled(value);
    if (!changed || ComponentState().Contains(csLoading) || !label_)
        return;
    if (!labelAlwaysEnabled_)
        label_->SetEnabled(value);
    UpdateLabel();
}

// --- the label ---------------------------------------------------------------------------------------------

std::string TVezCustomCombo::LabelCaption() const
{
    return label_ ? label_->Caption() : std::string();
}

void TVezCustomCombo::SetLabelCaption(const std::string& value)
{
    // The label is made at the first caption, even an empty one. It shares the combo's parent,
    // which may still be null here; UpdateLabel then sets its look but does not place it.
    if (!label_) {
        label_ = new TLabel(this);
        label_->SetFocusControl(this);
        label_->SetParent(Parent());
        label_->SetFont(labelFont_.get());
        label_->SetParentFont(ParentFont());
    }
    label_->SetCaption(value);
    UpdateLabel();
}

void TVezCustomCombo::SetLabelPosition(TLabelPosition value)
{
    labelPosition_ = value;
    UpdateLabel();
}

void TVezCustomCombo::SetLabelMargin(int value)
{
    labelMargin_ = value;
    UpdateLabel();
}

void TVezCustomCombo::SetLabelTransparent(bool value)
{
    labelTransparent_ = value;
    UpdateLabel();
}

void TVezCustomCombo::SetLabelAlwaysEnabled(bool value)
{
    labelAlwaysEnabled_ = value;
    UpdateLabel();
}

void TVezCustomCombo::SetLabelFont(const TFont* value)
{
    if (!ParentFont())
        labelFont_->Assign(value);
    UpdateLabel();
}

void TVezCustomCombo::LabelFontChanged()
{
    UpdateLabel();
    // Keeps the height as set from outside, not the one CreateWnd has scaled from it.
    if (!updatingLabelFont_)
        labelFontHeight_ = labelFont_->Height();
}

void TVezCustomCombo::UpdateLabel()
{
    if (!label_)
        return;
    label_->SetTransparent(labelTransparent_);
    // labelFollowsParentFont_ is taken from ParentFont() in Loaded and is true until then.
    label_->SetFont(labelFollowsParentFont_ ? Font() : labelFont_.get());
    // Without a parent window the placement is put off; CreateWnd does it later.
    if (label_->Parent() && label_->Parent()->HandleAllocated())
        PlaceLabel();
}

void TVezCustomCombo::PlaceLabel()
{
    if (!label_)
        return;
    const TLabelMetrics metrics{{label_->Width(), label_->Height()},
                                LabelTextWidth(label_->Caption(), *label_->Font()),
                                labelMargin_,
                                0};
    // Label and combo have the same parent, so BoundsRect() is already in the label's coordinates.
    const TPoint place = LabelPlace(labelPosition_, BoundsRect(), metrics);
    label_->SetBounds(place.X, place.Y, label_->Width(), label_->Height());
    label_->SetVisible(Visible());
}

void TVezCustomCombo::SetLabelBold(bool bold)
{
    if (!focusLabel_ || !label_)
        return;
    // Bold changes the caption's width, so the label is placed again. UpdateLabel sets the font
    // anew, so FocusGained and DoExit call it before this method.
    SetBold(*label_->Font(), bold);
    PlaceLabel();
}

void TVezCustomCombo::SetBounds(int left, int top, int width, int height)
{
    TRect bounds = Bounds(left, top, width, height);
    if (label_)
        bounds = BoundsWithRoomForLabel(bounds, Align(), labelPosition_, {label_->Width(), label_->Height()},
                                        labelMargin_, false);
    TCustomComboBox::SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    // The label follows after the inherited call because PlaceLabel reads the bounds just set.
    if (!ComponentState().Contains(csDestroying))
        UpdateLabel();
}

// --- loading and the window --------------------------------------------------------------------------------

void TVezCustomCombo::Loaded()
{
    TCustomComboBox::Loaded();
    if (dropWidth_ > 0)
        Perform(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(dropWidth_), 0);
    oldColor_ = loadedColor_;
    if (!flatParentColor_ || flat_)
        TCustomComboBox::SetColor(loadedColor_);
    if (label_ && !labelAlwaysEnabled_)
        label_->SetEnabled(Enabled());
    // Must precede UpdateLabel, which picks the label's font by this flag.
    labelFollowsParentFont_ = ParentFont();
    UpdateLabel();
    labelFontHeight_ = labelFont_->Height();
    // Comes after the colour is set, so that the colour to return to after the focus is the one
    // loading has settled on.
    Init();
}

void TVezCustomCombo::CreateWnd()
{
    TCustomComboBox::CreateWnd();
    if (!ParentFont() && !LabelCaption().empty()) {
        updatingLabelFont_ = true;
        // Scaled from the stored height, not the current one, so a recreated window does not scale
        // twice: at a factor of 1.25, -11 gives -13.75, rounded to -14, each time. The flag keeps
        // LabelFontChanged from storing -14 as the new base.
        labelFont_->SetHeight(static_cast<int>(RoundHalfEven(labelFontHeight_ * DpiScaleFactor())));
        updatingLabelFont_ = false;
    }
    PlaceLabel();
}

// --- focus and mouse ---------------------------------------------------------------------------------------

void TVezCustomCombo::Entered()
{
    hasFocus_ = true;
    RedrawBorders();
    if (focusColor_ != clNone)
        SetColor(focusColor_);
    SetLabelBold(true);
}

void TVezCustomCombo::FocusGained()
{
    if (focusBorderColor_ != clNone)
        Invalidate();
    if (focusColor_ != clNone)
        TCustomComboBox::SetColor(focusColor_);
    // The comparison keeps a repeated focus message from saving the focus colour as the normal
    // one. With black text and a red focus colour, the first message saves black; the second finds
    // red and leaves it.
    if (focusFontColor_ != clNone && focusFontColor_ != Font()->Color()) {
        savedFontColor_ = Font()->Color();
        Font()->SetColor(focusFontColor_);
        UpdateLabel();
    }
    SetLabelBold(true);
}

// Goes back to the colour Init took, so a colour set after loading is returned to only once Init
// has been called again.
void TVezCustomCombo::RestoreNormalColor()
{
    if (focusColor_ != clNone && normalColor_ != clNone)
        TCustomComboBox::SetColor(normalColor_);
}

void TVezCustomCombo::Exited()
{
    hasFocus_ = false;
    RedrawBorders();
    RestoreNormalColor();
    SetLabelBold(false);
}

void TVezCustomCombo::DoExit()
{
    TCustomComboBox::DoExit();
    RestoreNormalColor();
    if (focusFontColor_ != clNone && savedFontColor_ != clNone) {
        Font()->SetColor(savedFontColor_);
        // Marks the colour as given back, so a second exit does not overwrite a font colour set in
        // between.
        savedFontColor_ = clNone;
        UpdateLabel();
    }
    SetLabelBold(false);
    Invalidate();
}

void TVezCustomCombo::MouseEntered()
{
    if (mouseInControl_ || !Enabled())
        return;
    mouseInControl_ = true;
    RedrawBorders();
    if (autoFocus_) {
        TCustomForm* form = GetParentForm(this);
        // Inside a form, the focus is taken only while that form is the active window, so passing
        // over a background form does not steal it.
        if ((!form || (form->HandleAllocated() && GetActiveWindow() == form->Handle())) && CanFocus())
            SetFocus();
    }
    if (xpOrLater_)
        Invalidate();
}

void TVezCustomCombo::MouseLeft()
{
    if (Enabled())
        mouseInControl_ = false;
    RedrawBorders();
    buttonHover_ = false;
    if (xpOrLater_)
        Invalidate();
}

void TVezCustomCombo::MouseMove(TShiftState shift, int x, int y)
{
    const int windowX = x + ClientInWindow().X;
    // Both ends are excluded: at width 145 and button width 19, window positions 127 to 144 count
    // as hover. A repaint is asked for when the result flips, not at each move.
    const bool hover = Width() - buttonWidth_ < windowX && windowX < Width();
    if (StoreChanged(buttonHover_, hover))
        Invalidate();
    TCustomComboBox::MouseMove(shift, x, y);
}

// --- messages ----------------------------------------------------------------------------------------------

// In the flat look a disabled combo takes its parent's colour and gets its own back when enabled.
void TVezCustomCombo::EnabledChanging()
{
    // Runs before the inherited handler, with Enabled() already telling the new state.
    if (!flat_ || ComponentState().Contains(csLoading))
        return;
    if (Enabled()) {
        // ParentColor goes first, since switching it on would replace the colour restored next.
        SetParentColor(oldParentColor_);
        TCustomComboBox::SetColor(oldColor_);
    } else {
        // Both values are saved before SetParentColor(true) replaces them.
        oldParentColor_ = ParentColor();
        oldColor_ = Color();
        SetParentColor(true);
    }
}

void TVezCustomCombo::Notified(TMessage& message)
{
    TCustomComboBox::Dispatch(message);
    const unsigned code = TCommandView(message).NotifyCode;
    if (code != CBN_DROPDOWN && code != CBN_CLOSEUP)
        return;
    if (HandleAllocated()) {
        TRect strip = ClientRect();
        // Narrows the repaint to the button: at client width 145 and button width 19, the strip
        // runs from 126 to 145.
        strip.Left = strip.Right - buttonWidth_;
        InvalidateRect(Handle(), &strip, false);
    }
    if (code == CBN_CLOSEUP && OnDropUp)
        OnDropUp(this);
}

void TVezCustomCombo::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_ENTER:
        TCustomComboBox::Dispatch(message);
        Entered();
        return;
    case CM_EXIT:
        TCustomComboBox::Dispatch(message);
        Exited();
        return;
    case WM_SETFOCUS:
        TCustomComboBox::Dispatch(message);
        FocusGained();
        return;
    case CM_MOUSEENTER:
        TCustomComboBox::Dispatch(message);
        MouseEntered();
        return;
    case CM_MOUSELEAVE:
        TCustomComboBox::Dispatch(message);
        MouseLeft();
        return;
    case CM_ENABLEDCHANGED:
        EnabledChanging();
        TCustomComboBox::Dispatch(message);
        return;
    case CM_VISIBLECHANGED:
        TCustomComboBox::Dispatch(message);
        // The label is a sibling, not a child, so it does not hide with the combo by itself.
        if (label_)
            label_->SetVisible(Visible());
        return;
    case CM_FONTCHANGED:
        TCustomComboBox::Dispatch(message);
        if (label_ && ParentFont() && ComponentState().Contains(csLoading))
            label_->SetFont(Font());
        return;
    case CM_PARENTFONTCHANGED:
        TCustomComboBox::Dispatch(message);
        if (label_ && ParentFont()) {
            label_->SetFont(Font());
            UpdateLabel();
        }
        return;
    case CN_COMMAND:
        Notified(message);
        return;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        // The message goes to the painting method and is not passed on from here.
        PaintClient(message);
        return;
    case WM_NCPAINT:
        PaintFrame(message);
        return;
    default:
        TCustomComboBox::Dispatch(message);
    }
}
