/*
 * Moves keyboard focus between windowed controls and routes key messages through the form and the
 * control. Focus requests go to the parent form when there is one, and WMSetFocus tells the form
 * afterwards where the focus landed. Tab order is a control's position in its parent's tabList_,
 * which GetTabOrderList flattens for FindNextControl and SelectNext. A reflected key (CN_*) is
 * offered to the form and the parents first; the window's own key message then runs the form's
 * preview, the control's handler and, unless the key was swallowed, DefaultHandler.
 */
#include "platform/gui/windows/win_control.h"

#include "platform/gui/core/exceptions.h"
#include "platform/gui/qt/window_data.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/parent_form.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>
#include <map>

// --- focus -------------------------------------------------------------------------------------------------

bool TWinControl::Focused() const
{
    // The handle test comes first because GetFocus can return null, which must not match a control
    // that has no window.
    return HandleAllocated() && GetFocus() == window_->handle;
}

// One hidden or disabled control anywhere from this one up to the form is enough to refuse. The
// loop stops short of the form, which is tested separately; without a form it runs to the topmost
// parent.
bool TWinControl::CanFocus() const
{
    IParentForm* parentForm = FindParentForm(this);
    const TWinControl* form = parentForm ? &parentForm->FormControl() : nullptr;
    for (const TControl* c = this; c && c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    if (form && (!form->Visible() || !form->Enabled()))
        return false;
    return true;
}

void TWinControl::SetFocus()
{
    // Only the form itself, or a control without a form, goes on to take the window focus
    // directly; Handle() then creates the window if it does not exist yet.
    if (IParentForm* form = FindParentForm(this); form && &form->FormControl() != this) {
        form->FocusControl(this);
        return;
    }
    if (!CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    ::SetFocus(Handle());
}

void TWinControl::SetTabStop(bool value)
{
    if (value == tabStop_)
        return;
    tabStop_ = value;
    // The stored style is touched only while a window exists, but CM_TABSTOPCHANGED goes out
    // either way.
    if (HandleAllocated())
        window_->style = value ? (window_->style | WS_TABSTOP) : (window_->style & ~WS_TABSTOP);
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

int TWinControl::TabOrder() const
{
    if (!parent_)
        return -1;
    const auto& list = parent_->tabList_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int value)
{
    if (!parent_)
        return;
    auto& list = parent_->tabList_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The control is already out of the list here, so size() is the last valid place: among four
    // siblings, 9 becomes 3 (last) and -1 becomes 0 (first).
    value = std::clamp(value, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + value, this);
}

void SetTabOrders(std::initializer_list<TWinControl*> controls)
{
    std::map<const TWinControl*, int> next; // the next Tab order in each parent
    // A parent's counter starts at 0 on first use. For A1, B1, A2 with parents A and B, the orders
    // given are 0, 0 and 1.
    for (TWinControl* control : controls)
        control->SetTabOrder(next[control->Parent()]++);
}

// Appends without clearing the list, each child ahead of its own children: A holding A1 and A2,
// followed by B, gives A, A1, A2, B.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const
{
    for (TWinControl* child : tabList_) {
        list.push_back(child);
        child->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty())
        return nullptr;
    const int count = static_cast<int>(list.size());
    int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
    // When current is null or not in the list, the start is chosen so that the first step lands on
    // the first control going forward, or on the last going back.
    if (start == count)
        start = goForward ? count - 1 : 0;
    int i = start;
    do {
        // Adding count before subtracting keeps the index from going negative: with three
        // controls, going back from 0 gives (0 + 3 - 1) % 3 = 2. The start itself is tried last,
        // so current can be returned when nothing else qualifies.
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl* c = list[static_cast<size_t>(i)];
        if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this))
            return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop)
{
    // Without the tab stop test the search is limited to direct children; with it, nested controls
    // count too.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop))
        next->SetFocus();
}

void TWinControl::WMSetFocus(TMessage& message)
{
    DefaultHandler(message);
    // A reader says where the keyboard went.
    NotifyAccessibleEvent(EVENT_OBJECT_FOCUS, Handle(), CHILDID_SELF);
    // While csFocusing is set the form is not told, though the accessibility event has already
    // gone out.
    if (controlState_.Contains(csFocusing))
        return;
    if (IParentForm* form = FindParentForm(this))
        form->SetFocusedControl(this);
}

void TWinControl::WMKillFocus(TMessage& message)
{
    DefaultHandler(message);
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

// --- keyboard ----------------------------------------------------------------------------------------------

void TWinControl::KeyDown(uint16_t& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(uint16_t& key, TShiftState shift)
{
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

// The window's own key messages go to KeyDown, KeyPress and KeyUp (the form's preview first); the reflected
// ones (CN_*) let the form take a key first as a shortcut or a dialog key. False for other messages.
bool TWinControl::KeyMessage(TMessage& message)
{
    // True means the message was dealt with here, not that the key was swallowed.
    switch (message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!DoKeyDown(message))
            DefaultHandler(message);
        return true;
    case WM_CHAR:
        if (!DoKeyPress(message))
            DefaultHandler(message);
        return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (!DoKeyUp(message))
            DefaultHandler(message);
        return true;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        CNKeyDown(message);
        return true;
    case CN_CHAR:
        CNChar(message);
        return true;
    case CN_SYSCHAR:
        CNSysChar(message);
        return true;
    // Climbs parent by parent until an override answers; at the top Result stays as it was.
    case CM_CHILDKEY:
        if (parent_)
            message.Result = parent_->Perform(CM_CHILDKEY, message.WParam, message.LParam);
        return true;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
        DialogKey(message);
        return true;
    default:
        return false;
    }
}

// The form's preview first (KeyPreview), then the control's handler; true when the key was swallowed.
bool TWinControl::DoKey(TMessage& message, void (TWinControl::*handler)(uint16_t&, TShiftState),
                        bool (TWinControl::*preview)(TMessage&))
{
    IParentForm* form = FindParentForm(this);
    // The form's own call of the same function skips this branch, so the preview does not recurse.
    if (form && &form->FormControl() != this && form->KeyPreview() && (form->FormControl().*preview)(message))
        return true;
    // Read after the preview, so the handler gets the key as the form left it. A handler swallows
    // the key by setting it to 0; with csNoStdEvents it is not called.
    TKeyView view(message);
    uint16_t key = view.Key();
    if (!controlStyle_.Contains(csNoStdEvents)) {
        (this->*handler)(key, view.Shift());
        view.SetKey(key);
    }
    return key == 0;
}

bool TWinControl::DoKeyDown(TMessage& message)
{
    return DoKey(message, &TWinControl::KeyDown, &TWinControl::DoKeyDown);
}

bool TWinControl::DoKeyUp(TMessage& message)
{
    return DoKey(message, &TWinControl::KeyUp, &TWinControl::DoKeyUp);
}

bool TWinControl::DoKeyPress(TMessage& message)
{
    IParentForm* form = FindParentForm(this);
    if (form && &form->FormControl() != this && form->KeyPreview() && form->FormControl().DoKeyPress(message))
        return true;
    TCharView view(message);
    char32_t key = view.Char();
    if (!controlStyle_.Contains(csNoStdEvents)) {
        KeyPress(key);
        view.SetChar(key);
    }
    return key == 0;
}

void TWinControl::CNKeyDown(TMessage& message)
{
    // Result 1 reports the key as taken. The early returns below keep it, and only reaching the
    // end resets it to 0.
    message.Result = 1;
    const TKeyView view(message);
    const uint16_t key = view.Key();
    IParentForm* form = FindParentForm(this);
    // A text control's own editing keys (Ctrl+A, the clipboard's keys, Home, End, ...) reach it before any
    // shortcut of the form, its menus, its action lists or the application's hooks can take them.
    const bool editingKey = Perform(CM_WANTEDITINGKEY, ShortCut(key, view.Shift()), 0) != 0;
    if (!editingKey && form && form->IsShortCut(message))
        return;
    if (!editingKey && AppKeyDownHook(message))
        return;
    // Editing keys skip the shortcuts above but are still offered to the parents here.
    if (Perform(CM_CHILDKEY, key, reinterpret_cast<LPARAM>(this)) != 0)
        return;
    unsigned mask = 0;
    switch (key) {
    case VK_TAB:
        mask = DLGC_WANTTAB;
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        mask = DLGC_WANTARROWS;
        break;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL:
        mask = DLGC_WANTALLKEYS;
        break;
    }
    // The form gets a dialog key only if the control claims it neither through CM_WANTSPECIALKEY
    // nor in its dialog code. Tab in a control answering DLGC_WANTTAB therefore stays with the
    // control; keys with mask 0 never get this far.
    if (mask != 0 && Perform(CM_WANTSPECIALKEY, key, message.LParam) == 0 &&
        (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0 && form &&
        form->FormControl().Perform(CM_DIALOGKEY, key, message.LParam) != 0)
        return;
    message.Result = 0;
}

void TWinControl::CNChar(TMessage& message)
{
    message.Result = 1;
    IParentForm* form = FindParentForm(this);
    if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0 && form &&
        form->FormControl().Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0)
        return;
    message.Result = 0;
}

void TWinControl::CNSysChar(TMessage& message)
{
    message.Result = 0;
    // Alt+Space is left to the platform, which opens the window menu with it.
    if (TCharView(message).Char() == U' ')
        return;
    if (IParentForm* form = FindParentForm(this))
        message.Result = form->FormControl().Perform(CM_DIALOGCHAR, message.WParam, message.LParam);
}
