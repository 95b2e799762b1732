/*
 * Tracks presses, paints and carries out clicks for push buttons, check boxes and radio buttons.
 * DefaultHandler turns raw mouse and key messages into the pressed state; when a press ends as a
 * click, NotifyClicked performs CN_COMMAND on the control itself, and the Dispatch of the concrete
 * class answers with Click, Toggle or SetChecked(true). The paint methods read the pressed, hot
 * and enabled state through LookOffset. The clicksDisabled_ flag is set around a focus change or a
 * check set by message that must not click.
 */
#include "platform/gui/standard/stdctrls_buttons.h"

#include "platform/gui/graphics/gdi.h"
#include "platform/gui/graphics/theme.h"
#include "platform/gui/windows/message_views.h"

namespace {

constexpr int markSize = 13;
constexpr int markSpacing = 4;

// The right and bottom edges lie outside, as in Win32 rectangles: a control 75 wide holds X from 0
// to 74.
bool Inside(const TRect& r, TPoint p)
{
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

bool ArrowKeyDown()
{
    for (uint16_t key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})
        if (GetKeyState(key) < 0)
            return true;
    return false;
}

} // namespace

// --- TButtonControl ----------------------------------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* owner) : TCustomControl(owner)
{
    controlStyle_ = {csCaptureMouse, csSetCaption, csDoubleClicks, csOpaque};
    SetTabStop(true);
    SetColor(clBtnFace);
}

void TButtonControl::SetWordWrap(bool value)
{
    if (value == wordWrap_)
        return;
    wordWrap_ = value;
    Invalidate();
}

void TButtonControl::NotifyClicked()
{
    Perform(CN_COMMAND, MAKEWPARAM(0, static_cast<int>(BN_CLICKED)), 0);
}

void TButtonControl::SetPressed(bool value)
{
    if (value == pressed_)
        return;
    pressed_ = value;
    Invalidate();
}

// The tests go from strongest to weakest, so a disabled button looks disabled even while pressed.
// The result is added to a theme's normal state and relies on hot, pressed and disabled following
// it in that order.
int TButtonControl::LookOffset() const
{
    if (!EffectiveEnabled())
        return 3;
    if (pressed_)
        return 2;
    return hot_ ? 1 : 0;
}

// With DT_CALCRECT in flags nothing is drawn and rect comes back with the measured size, which is
// why it is taken by reference. The clear brush keeps the text from painting over the face already
// drawn behind it.
void TButtonControl::DrawCaption(TRect& rect, unsigned flags)
{
    Canvas()->SetFont(Font());
    Canvas()->Brush()->SetStyle(bsClear);
    DrawControlText(*Canvas(), Caption(), rect, flags, EffectiveEnabled());
}

// The window's own handling: a press held by the mouse or by Space becomes a click when it ends over the
// control.
void TButtonControl::DefaultHandler(TMessage& message)
{
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!Focused() && CanFocus()) {
            // SetFocus delivers WM_SETFOCUS before it returns, and a radio button may click on
            // that message. The flag holds this back, so a mouse press clicks once, when the
            // button is released.
            clicksDisabled_ = true;
            SetFocus();
            clicksDisabled_ = false;
        }
        SetPressed(true);
        break;
    case WM_MOUSEMOVE:
        // Dragging off the control lifts the button and dragging back presses it again, so
        // pressed_ at release time already tells whether the pointer was inside.
        if (MouseCapture())
            SetPressed(Inside(ClientRect(), TMouseView(message).Pos));
        break;
    case WM_LBUTTONUP:
        // While Space holds the button, releasing the mouse does not click; the click comes with
        // the key's release. The state is cleared before NotifyClicked, so code run by the click
        // sees the button up.
        if (pressed_ && !spacePressed_) {
            SetPressed(false);
            NotifyClicked();
        }
        break;
    case WM_KEYDOWN:
        // Holding Space repeats WM_KEYDOWN; the test of pressed_ ignores the repeats, and also a
        // Space struck while the mouse holds the button.
        if (TKeyView(message).Key() == VK_SPACE && !pressed_) {
            spacePressed_ = true;
            SetPressed(true);
        }
        break;
    case WM_KEYUP:
        if (TKeyView(message).Key() == VK_SPACE && spacePressed_) {
            spacePressed_ = false;
            SetPressed(false);
            NotifyClicked();
        }
        break;
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
        spacePressed_ = false;
        SetPressed(false);
        break;
    }
    TCustomControl::DefaultHandler(message);
}

void TButtonControl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        if (message.LParam == 0) {
            hot_ = message.Msg == CM_MOUSEENTER;
            Invalidate();
        }
        break;
    case CM_TEXTCHANGED:
        Invalidate();
        break;
    case BM_CLICK:
        NotifyClicked();
        return;
    case WM_CANCELMODE:
    case CM_CANCELMODE:
        spacePressed_ = false;
        SetPressed(false);
        break;
    }
    TCustomControl::Dispatch(message);
}

// --- TCustomButton -----------------------------------------------------------------------------------------

TCustomButton::TCustomButton(TComponent* owner) : TButtonControl(owner)
{
    SetBounds(0, 0, 75, 25);
}

void TCustomButton::SetDefault(bool value)
{
    if (value == default_)
        return;
    default_ = value;
    // The active state depends on the focus as well as on default_, so it is worked out again from
    // the form's active control. Without a form it stays as it is until a CM_FOCUSCHANGED arrives.
    if (TCustomForm* form = GetParentForm(this))
        FocusChanged(form->ActiveControl());
}

// With OK as the default, focus on an edit or a check box leaves OK active, and focus on a Cancel
// push button moves the active state there. A null focused fails the cast, so the default button
// is active then too.
void TCustomButton::FocusChanged(TWinControl* focused)
{
    const bool active = focused == this || (default_ && !dynamic_cast<TCustomButton*>(focused));
    if (active != active_)
        SetButtonStyle(active);
}

void TCustomButton::SetButtonStyle(bool isDefault)
{
    active_ = isDefault;
    Invalidate();
}

void TCustomButton::Click()
{
    // The modal result is set before the inherited Click, so whatever runs there can still change
    // it, for example back to mrNone to keep the form open.
    if (TCustomForm* form = GetParentForm(this))
        form->SetModalResult(modalResult_);
    TButtonControl::Click();
}

// ODS_FOCUS follows active_, not the keyboard focus, so a default button reports it while an edit
// has the focus.
unsigned TCustomButton::ItemState() const
{
    unsigned state = 0;
    if (Pressed())
        state |= ODS_SELECTED;
    if (active_)
        state |= ODS_FOCUS;
    if (!EffectiveEnabled())
        state |= ODS_DISABLED;
    return state;
}

void TCustomButton::PaintWindow(HDC dc)
{
    if (!OwnerDrawn()) {
        TButtonControl::PaintWindow(dc);
        return;
    }
    TDrawItemStruct item;
    item.CtlType = ODT_BUTTON;
    item.itemState = ItemState();
    item.hwndItem = Handle();
    item.hDC = dc;
    item.rcItem = ClientRect();
    Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
}

void TCustomButton::Paint()
{
    TCanvas& canvas = *Canvas();
    TRect face = ClientRect();
    TRect focus;
    if (HTHEME theme = OpenThemeData("Button")) {
        int state = PBS_NORMAL + LookOffset();
        if (state == PBS_NORMAL && active_)
            state = PBS_DEFAULTED;
        DrawThemeBackground(theme, canvas, BP_PUSHBUTTON, state, face);
        // The caption belongs inside the theme's borders, so face shrinks from the whole client
        // area to the content area.
        GetThemeBackgroundContentRect(theme, &canvas, BP_PUSHBUTTON, state, ClientRect(), face);
        CloseThemeData(theme);
        focus = Rect(face.Left + 1, face.Top + 1, face.Right - 1, face.Bottom - 1);
    } else {
        if (active_) {
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(clWindowFrame);
            canvas.FrameRect(face);
            face = Rect(face.Left + 1, face.Top + 1, face.Right - 1, face.Bottom - 1);
        }
        if (Pressed()) {
            canvas.Brush()->SetColor(clBtnShadow);
            canvas.FrameRect(face);
            canvas.Brush()->SetColor(clBtnFace);
            canvas.FillRect(Rect(face.Left + 1, face.Top + 1, face.Right - 1, face.Bottom - 1));
            // Moving only the left and top edges by two shifts the centred caption about one pixel
            // right and down, which gives the pushed look.
            face = Rect(face.Left + 2, face.Top + 2, face.Right, face.Bottom);
        } else {
            DrawFrameControl(canvas, face, DFC_BUTTON,
                             DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (EffectiveEnabled() ? 0 : DFCS_INACTIVE));
        }
        const TRect client = ClientRect();
        focus = Rect(client.Left + 4, client.Top + 4, client.Right - 4, client.Bottom - 4);
    }
    unsigned flags = DT_CENTER | (WordWrap() ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
    // DT_VCENTER works only with DT_SINGLELINE, so wrapped text is measured first and moved down
    // by half the space left: in a face 21 high, text 13 high starts 4 lower.
    if (WordWrap()) {
        TRect measured = face;
        DrawCaption(measured, flags | DT_CALCRECT);
        face.Top += (face.Height() - measured.Height()) / 2;
    }
    DrawCaption(face, flags);
    if (Focused())
        canvas.DrawFocusRect(focus);
}

void TCustomButton::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        if (TCommandView(message).NotifyCode == BN_CLICKED)
            Click();
        return;
    case WM_GETDLGCODE:
        message.Result = DLGC_BUTTON | (active_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        return;
    case CM_FOCUSCHANGED:
        FocusChanged(reinterpret_cast<TWinControl*>(message.LParam));
        return;
    case CM_DIALOGKEY: {
        const TKeyView key(message);
        // Enter is matched against active_, not default_, so a focused push button gets it before
        // the default one. A held modifier key rules the key out, and Result 1 tells the sender
        // that it was used.
        if (((key.Key() == VK_RETURN && active_) || (key.Key() == VK_ESCAPE && cancel_)) &&
            key.Shift().Empty() && CanFocus()) {
            Click();
            message.Result = 1;
            return;
        }
        break;
    }
    case CM_DIALOGCHAR:
        if (IsAccel(TCharView(message).Char(), Caption()) && CanFocus()) {
            Click();
            message.Result = 1;
            return;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        break;
    }
    TButtonControl::Dispatch(message);
}

// --- TMarkButton -------------------------------------------------------------------------------------------

TMarkButton::TMarkButton(TComponent* owner) : TButtonControl(owner)
{
    SetParentColor(true);
}

void TMarkButton::SetAlignment(TLeftRight value)
{
    if (value == alignment_)
        return;
    alignment_ = value;
    Invalidate();
}

// A caption measured 40 wide gives 13 + 4 + 40 + 1 = 58; an empty caption leaves just the mark's
// 13.
int TMarkButton::OneLineWidth()
{
    if (Caption().empty())
        return markSize;
    TRect measured{0, 0, 0, 0};
    DrawCaption(measured, DT_SINGLELINE | DT_CALCRECT);
    constexpr int focusFrame = 1;
    return markSize + markSpacing + measured.Width() + focusFrame;
}

void TMarkButton::Paint()
{
    TCanvas& canvas = *Canvas();
    const TRect client = ClientRect();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(client);
    const bool markLeft = alignment_ == taRightJustify;
    const int markLeftEdge = markLeft ? client.Left : client.Right - markSize;
    TRect mark = Rect(markLeftEdge, client.Top, markLeftEdge + markSize, client.Bottom);
    if (HTHEME theme = OpenThemeData("Button")) {
        DrawThemeBackground(theme, canvas, ThemePart(), ThemeBaseState() + LookOffset(), mark);
        CloseThemeData(theme);
    } else {
        // The classic box is centred by hand: in a client area 17 high it covers rows 2 to 14.
        TRect box = Rect(mark.Left, client.Top + (client.Height() - markSize) / 2, mark.Right,
                         client.Top + (client.Height() - markSize) / 2 + markSize);
        DrawFrameControl(canvas, box, DFC_BUTTON,
                         ClassicState() | (Pressed() ? DFCS_PUSHED : 0) |
                             (EffectiveEnabled() ? 0 : DFCS_INACTIVE));
    }
    TRect text = markLeft
                     ? Rect(client.Left + markSize + markSpacing, client.Top, client.Right, client.Bottom)
                     : Rect(client.Left, client.Top, client.Right - markSize - markSpacing, client.Bottom);
    const unsigned flags = (WordWrap() ? DT_WORDBREAK : DT_SINGLELINE) | (markLeft ? DT_LEFT : DT_RIGHT);
    TRect measured = text;
    DrawCaption(measured, flags | DT_CALCRECT);
    const int top = text.Top + (text.Height() - measured.Height()) / 2;
    const int left = markLeft ? text.Left : text.Right - measured.Width();
    TRect caption = Rect(left, top, left + measured.Width(), top + measured.Height());
    DrawCaption(caption, flags);
    if (Focused() && !Caption().empty())
        canvas.DrawFocusRect(Rect(caption.Left - 1, caption.Top - 1, caption.Right + 1, caption.Bottom + 1));
}

void TMarkButton::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_GETDLGCODE:
        message.Result = DLGC_BUTTON;
        return;
    case BM_GETCHECK:
        message.Result = GetChecked() ? BST_CHECKED : BST_UNCHECKED;
        return;
    case BM_SETCHECK:
        SetClicksDisabled(true);
        SetChecked(message.WParam == BST_CHECKED);
        SetClicksDisabled(false);
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(TCharView(message).Char(), Caption()) && CanFocus()) {
            // The click follows only if the focus really arrived, since code run by the focus
            // change may have moved it on. The key counts as used either way.
            SetFocus();
            if (Focused())
                NotifyClicked();
            message.Result = 1;
            return;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        break;
    }
    TButtonControl::Dispatch(message);
}

// --- TCustomCheckBox ---------------------------------------------------------------------------------------

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TMarkButton(owner)
{
    SetBounds(0, 0, 97, 17);
}

void TCustomCheckBox::SetState(TCheckBoxState value)
{
    if (value == state_)
        return;
    state_ = value;
    Invalidate();
    NotifyAccessibleChange(EVENT_OBJECT_STATECHANGE);
    if (!ClicksDisabled())
        Click();
}

uint32_t TCustomCheckBox::AccessibleState() const
{
    // Indexed by TCheckBoxState, so the order must follow unchecked, checked, grayed; the tables
    // in ThemeBaseState and ClassicState depend on it too.
    static constexpr uint32_t states[] = {0, STATE_SYSTEM_CHECKED, STATE_SYSTEM_MIXED};
    return states[state_];
}

void TCustomCheckBox::Toggle()
{
    switch (state_) {
    case cbUnchecked:
        SetState(allowGrayed_ ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

int TCustomCheckBox::ThemePart() const
{
    return BP_CHECKBOX;
}

int TCustomCheckBox::ThemeBaseState() const
{
    static constexpr int bases[] = {CBS_UNCHECKEDNORMAL, CBS_CHECKEDNORMAL, CBS_MIXEDNORMAL};
    return bases[state_];
}

unsigned TCustomCheckBox::ClassicState() const
{
    // A grayed box shows its mark on the dimmed face of a pushed box.
    static constexpr unsigned states[] = {0, DFCS_CHECKED, DFCS_CHECKED | DFCS_PUSHED};
    return DFCS_BUTTONCHECK | states[state_];
}

void TCustomCheckBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        if (TCommandView(message).NotifyCode == BN_CLICKED)
            Toggle();
        return;
    case BM_GETCHECK:
        message.Result = state_ == cbGrayed ? BST_INDETERMINATE : static_cast<unsigned>(state_);
        return;
    case BM_SETCHECK:
        SetClicksDisabled(true);
        SetState(message.WParam == BST_INDETERMINATE ? cbGrayed
                 : message.WParam == BST_CHECKED     ? cbChecked
                                                     : cbUnchecked);
        SetClicksDisabled(false);
        return;
    }
    TMarkButton::Dispatch(message);
}

// --- TRadioButton ------------------------------------------------------------------------------------------

namespace {

// The group is the radio buttons directly on the same parent, the button itself included; those
// inside a nested container form a group of their own. Without a parent the button is a group of
// one.
std::vector<TRadioButton*> RadioGroup(TRadioButton* button)
{
    std::vector<TRadioButton*> group;
    if (!button->Parent())
        return {button};
    for (int i = 0; i < button->Parent()->ControlCount(); ++i)
        if (auto* radio = dynamic_cast<TRadioButton*>(button->Parent()->Controls(i)))
            group.push_back(radio);
    return group;
}

// Tab reaches a group at its checked button, or at every button while none is checked.
void UpdateGroupTabStops(TRadioButton* button)
{
    const std::vector<TRadioButton*> group = RadioGroup(button);
    bool anyChecked = false;
    for (TRadioButton* radio : group)
        anyChecked = anyChecked || radio->Checked();
    for (TRadioButton* radio : group)
        radio->SetTabStop(!anyChecked || radio->Checked());
}

} // namespace

TRadioButton::TRadioButton(TComponent* owner) : TMarkButton(owner)
{
    SetBounds(0, 0, 113, 17);
}

// checked_ is set before the others are cleared, so the group never looks unchecked while each of
// them updates the tab stops. The nested calls pass false, so they neither go through the group
// again to clear it nor click. Click comes last, when the group is settled.
void TRadioButton::SetChecked(bool value)
{
    if (value == checked_)
        return;
    checked_ = value;
    Invalidate();
    NotifyAccessibleChange(EVENT_OBJECT_STATECHANGE);
    if (value)
        for (TRadioButton* radio : RadioGroup(this))
            if (radio != this)
                radio->SetChecked(false);
    UpdateGroupTabStops(this);
    if (value && !ClicksDisabled())
        Click();
}

int TRadioButton::ThemePart() const
{
    return BP_RADIOBUTTON;
}

int TRadioButton::ThemeBaseState() const
{
    // The radio button part numbers its states like the check box part, so the CBS_ values fit
    // both.
    return checked_ ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL;
}

unsigned TRadioButton::ClassicState() const
{
    return DFCS_BUTTONRADIO | (checked_ ? DFCS_CHECKED : 0);
}

void TRadioButton::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        if (TCommandView(message).NotifyCode == BN_CLICKED)
            SetChecked(true);
        return;
    case WM_GETDLGCODE:
        message.Result = DLGC_BUTTON | DLGC_RADIOBUTTON;
        return;
    case WM_SETFOCUS:
        // The inherited handling comes first, so the focus change is dealt with before the click
        // runs. Focus gained by Tab fails the arrow key test, and focus gained by the mouse the
        // ClicksDisabled test.
        TMarkButton::Dispatch(message);
        // Moving through a group with the arrow keys checks the button reached.
        if (!ClicksDisabled() && !checked_ && ArrowKeyDown())
            NotifyClicked();
        return;
    }
    TMarkButton::Dispatch(message);
}
