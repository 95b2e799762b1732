/*
 * Answers an accessibility reader's questions about a control by asking the control afresh at each
 * call. A control makes its object on first request and cuts it off when it goes, so an object
 * that a reader still holds answers with nulls and empty values. Windowed children are reached
 * through their window handles and windowless ones directly, and child numbers are positions, from
 * 1, in the list that Children() builds. Default actions are not run inside the reader's call:
 * they are posted to the window, and RunPostedAction checks the control again before acting.
 */
#include "platform/gui/windows/control_accessible.h"

#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/win_control.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>

namespace {

HWND HandleOf(TWinControl* window)
{
    // Handle() is asked only once a handle exists; a null window and one without a handle both
    // give null.
    return window && window->HandleAllocated() ? window->Handle() : nullptr;
}

std::string ShortHint(const std::string& hint)
{
    // Without a '|' find gives npos and the whole hint is kept: "Open|Opens a file" gives "Open",
    // and "Open" stays "Open".
    return hint.substr(0, hint.find('|'));
}

bool Inside(const TRect& r, TPoint p)
{
    // The right and bottom edges are outside, so neighbouring rectangles never both claim a point:
    // Left 10 and Right 20 take X from 10 to 19. An empty rectangle holds no point.
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

} // namespace

// --- what TControl tells ----------------------------------------------------------------------------------

std::shared_ptr<IAccessibleObject> TControl::AccessibleObject()
{
    // Made on demand and then kept, so that a control has one identity: Navigate and
    // NotifyAccessibleChange find a control among its parent's children by comparing pointers.
    if (!accessibleObject_)
        accessibleObject_ = CreateAccessibleObject();
    return accessibleObject_;
}

std::shared_ptr<TControlAccObject> TControl::CreateAccessibleObject()
{
    return std::make_shared<TControlAccObject>(this);
}

void TControl::ReleaseAccessibleObject()
{
    // Readers may hold their own references, so dropping ours need not destroy the object. It must
    // forget the control first, or it would keep a pointer to a control that is gone.
    if (accessibleObject_)
        accessibleObject_->ControlGoes();
    accessibleObject_.reset();
}

int TControl::AccessibleRole() const
{
    return ROLE_SYSTEM_CLIENT;
}

void TControl::SetAccessibleLabel(TControl* label)
{
    // The old label's registration is withdrawn before the new one is made, so setting the same
    // label again leaves one registration, and null just clears the link.
    if (accessibleLabel_)
        accessibleLabel_->RemoveFreeNotification(this);
    accessibleLabel_ = label;
    if (label)
        label->FreeNotification(this);
}

std::string TControl::AccessibleName() const
{
    // An assigned label wins over the control's own caption, even when the label's text is empty.
    if (accessibleLabel_)
        return StripHotkey(accessibleLabel_->Caption());
    const std::string caption = StripHotkey(Caption());
    return caption.empty() ? AccessibleLabelOrHint() : caption;
}

std::string TControl::AccessibleLabelOrHint() const
{
    if (accessibleLabel_)
        return StripHotkey(accessibleLabel_->Caption());
    // The label may lie anywhere in the window.
    const std::function<const TControl*(const TWinControl&)> labelUnder =
        [this, &labelUnder](const TWinControl& window) -> const TControl* {
        // Depth first, in child order, each child before its own children. The first label that
        // points at this control ends the search; if its caption is empty the hint is used, and no
        // second label is looked for.
        for (int i = 0; i < window.ControlCount(); ++i) {
            TControl* child = window.Controls(i);
            if (child->AccessibleLabelFor() == this)
                return child;
            if (const TWinControl* inner = child->AsWinControl())
                if (const TControl* label = labelUnder(*inner))
                    return label;
        }
        return nullptr;
    };
    if (const TWinControl* window = TopLevelParent())
        if (const TControl* label = labelUnder(*window))
            if (std::string name = StripHotkey(label->Caption()); !name.empty())
                return name;
    return ShortHint(Hint());
}

void TControl::NotifyAccessibleChange(uint32_t event)
{
    if (TWinControl* window = AsWinControl()) {
        // A window without a handle cannot be named in an event, so its change goes unreported.
        if (const HWND handle = HandleOf(window))
            NotifyAccessibleEvent(event, handle, CHILDID_SELF);
        return;
    }
    // A part no reader has asked for is no part any reader knows.
    if (!accessibleObject_ || !parent_ || !HandleOf(parent_))
        return;
    const std::shared_ptr<IAccessibleObject> parent = AccessibleObjectOfWindow(parent_->Handle());
    // A windowless control is told as a child number of its parent's window. Where the parent
    // draws two parts and this is its first listed child control, the number is 3. A control
    // missing from the list, such as a hidden one, raises no event.
    for (int i = 1; parent && i <= parent->ChildCount(); ++i)
        if (parent->Child(i) == accessibleObject_) {
            NotifyAccessibleEvent(event, parent_->Handle(), i);
            return;
        }
}

// --- the object --------------------------------------------------------------------------------------------

HWND TControlAccObject::Window() const
{
    if (!FControl)
        return nullptr;
    // A windowless control has no handle of its own and answers with its parent's, which is also
    // where PostAction sends its message.
    if (TWinControl* window = FControl->AsWinControl())
        return HandleOf(window);
    return HandleOf(FControl->Parent());
}

std::shared_ptr<IAccessibleObject> TControlAccObject::Parent()
{
    // Null for a windowed control, whose parent is found by way of the windows; Navigate makes up
    // for that itself.
    if (!FControl || FControl->AsWinControl() || !FControl->Parent())
        return nullptr;
    return AccessibleObjectOfWindow(HandleOf(FControl->Parent()));
}

std::vector<std::shared_ptr<IAccessibleObject>> TControlAccObject::Children()
{
    // The order is a contract: parts first, then child controls in Controls order. Child numbers,
    // hit testing and navigation all count on it.
    std::vector<std::shared_ptr<IAccessibleObject>> children = Parts();
    TWinControl* window = FControl ? FControl->AsWinControl() : nullptr;
    for (int i = 0; window && i < window->ControlCount(); ++i) {
        TControl* child = window->Controls(i);
        if (!child->Visible() || child->AccessibleHidden())
            continue;
        if (TWinControl* childWindow = child->AsWinControl()) {
            // A child window without a handle is left out, so the numbers of those after it move
            // up until it gets one.
            if (const HWND handle = HandleOf(childWindow))
                if (std::shared_ptr<IAccessibleObject> object = AccessibleObjectOfWindow(handle))
                    children.push_back(std::move(object));
        } else {
            children.push_back(child->AccessibleObject());
        }
    }
    return children;
}

std::vector<std::shared_ptr<IAccessibleObject>>
TControlAccObject::KeptParts(int count,
                             const std::function<std::shared_ptr<TControlPartAccObject>(int)>& make)
{
    // Only the number is compared. With three parts before and three now, the same objects are
    // returned even if the control's content differs, so a part must read what it tells from the
    // control and not store it.
    if (static_cast<int>(FParts.size()) != count) {
        // Readers may still hold the old parts, so each is marked as gone before the list lets go
        // of it.
        for (const auto& part : FParts)
            part->PartGoes();
        FParts.clear();
        for (int i = 0; i < count; ++i)
            FParts.push_back(make(i));
    }
    return {FParts.begin(), FParts.end()};
}

int TControlAccObject::ChildCount()
{
    return static_cast<int>(Children().size());
}

std::shared_ptr<IAccessibleObject> TControlAccObject::Child(int index)
{
    if (!FControl)
        return nullptr;
    if (index == CHILDID_SELF)
        return shared_from_this();
    const std::vector<std::shared_ptr<IAccessibleObject>> children = Children();
    // Numbers start at 1, so child 1 is children[0]. Negative numbers and those past the end give
    // null.
    return index >= 1 && index <= static_cast<int>(children.size()) ? children[static_cast<size_t>(index - 1)]
                                                                    : nullptr;
}

std::string TControlAccObject::Name()
{
    return FControl ? FControl->AccessibleName() : std::string();
}

std::string TControlAccObject::Value()
{
    return FControl ? FControl->AccessibleValue() : std::string();
}

int TControlAccObject::Role()
{
    return FControl ? FControl->AccessibleRole() : 0;
}

uint32_t TControlAccObject::State()
{
    if (!FControl)
        return 0;
    // The control's own state bits come first and the common ones are added to them, so an
    // override of AccessibleState need not repeat these.
    uint32_t state = FControl->AccessibleState();
    if (!FControl->EffectiveEnabled())
        state |= STATE_SYSTEM_UNAVAILABLE;
    if (!FControl->Showing())
        state |= STATE_SYSTEM_INVISIBLE;
    if (TWinControl* window = FControl->AsWinControl()) {
        if (window->TabStop())
            state |= STATE_SYSTEM_FOCUSABLE;
        if (window->HandleAllocated() && window->Focused())
            state |= STATE_SYSTEM_FOCUSED;
    }
    return state;
}

bool TControlAccObject::Available() const
{
    return FControl && FControl->EffectiveEnabled() && FControl->Showing();
}

std::string TControlAccObject::DefaultAction()
{
    // Empty while the control is disabled or not showing; DoDefaultAction relies on that to
    // refuse.
    return Available() ? FControl->AccessibleAction() : std::string();
}

bool TControlAccObject::DoDefaultAction()
{
    // A non-empty action from the method above also means that FControl is set, which PostAction
    // needs. True means the request was queued, not that it has been carried out.
    return !DefaultAction().empty() && PostAction(0);
}

bool TControlAccObject::PostPartAction(int index)
{
    // Moved up by one because 0 stands for the control's own action: part 0 travels as 1.
    return Available() && PostAction(static_cast<WPARAM>(index) + 1);
}

// WParam: 0 for the control's own action, else 1 + the part's index.
bool TControlAccObject::PostAction(WPARAM part)
{
    // The pointer serves as an identity only: the receiver compares it with the window's present
    // children and does not follow it before a match.
    const LPARAM windowless = FControl->AsWinControl() ? 0 : reinterpret_cast<LPARAM>(FControl);
    return PostMessage(Window(), CM_ACCESSIBLEACTION, part, windowless);
}

void TControlAccObject::RunPostedAction(TWinControl& window, TMessage& message)
{
    TControl* control = &window;
    if (message.LParam) {
        // A windowless control is found among the window's children, which it may have left meanwhile.
        control = nullptr;
        for (int i = 0; i < window.ControlCount() && !control; ++i)
            if (reinterpret_cast<LPARAM>(window.Controls(i)) == message.LParam)
                control = window.Controls(i);
    }
    // What was asked is done only while the control still offers it: a click on a control greyed since
    // does nothing either.
    if (!control || !control->EffectiveEnabled() || !control->Showing())
        return;
    if (message.WParam == 0) {
        if (!control->AccessibleAction().empty())
            control->DoAccessibleAction();
    } else if (auto* object = dynamic_cast<TControlAccObject*>(control->AccessibleObject().get())) {
        // WParam 3 means part 2. The index is handed on as posted, so an override has to check it
        // against the parts it has by now.
        object->DoPartAction(static_cast<int>(message.WParam) - 1);
    }
}

bool TControlAccObject::Select()
{
    TWinControl* window = FControl ? FControl->AsWinControl() : nullptr;
    // Only a windowed control can take the focus; a windowless one always answers false.
    if (!window || !window->CanFocus())
        return false;
    window->SetFocus();
    return true;
}

TRect TControlAccObject::Location()
{
    TRect r;
    if (!FControl)
        return r;
    if (TWinControl* window = FControl->AsWinControl()) {
        if (window->HandleAllocated())
            GetWindowRect(window->Handle(), r);
        return r;
    }
    if (!FControl->Parent())
        return r;
    // Left and Top count from the parent's client area: with that area at (100, 50) on the screen,
    // a control at (8, 4) starts at (108, 54).
    const TPoint origin = FControl->Parent()->ClientToScreen({FControl->Left(), FControl->Top()});
    return Bounds(origin.X, origin.Y, FControl->Width(), FControl->Height());
}

std::shared_ptr<IAccessibleObject> TControlAccObject::HitTest(TPoint screenPos)
{
    if (!FControl || !Inside(Location(), screenPos))
        return nullptr;
    const std::vector<std::shared_ptr<IAccessibleObject>> children = Children();
    // Searched from the end, so where children overlap the later one wins, and child controls win
    // over parts. Only direct children are looked at; a point that hits none of them belongs to
    // the control itself.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!((*it)->State() & STATE_SYSTEM_INVISIBLE) && Inside((*it)->Location(), screenPos))
            return *it;
    return shared_from_this();
}

std::shared_ptr<IAccessibleObject> TControlAccObject::FocusedChild()
{
    const HWND window = FControl && FControl->AsWinControl() ? Window() : nullptr;
    const HWND focus = GetFocus();
    if (!window || !focus)
        return nullptr;
    if (focus == window)
        return shared_from_this();
    // IsChild accepts deeper descendants too, so the object returned may be that of a window
    // several levels down.
    return IsChild(window, focus) ? AccessibleObjectOfWindow(focus) : nullptr;
}

std::shared_ptr<IAccessibleObject> TControlAccObject::Navigate(int direction)
{
    if (!FControl)
        return nullptr;
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
        const std::vector<std::shared_ptr<IAccessibleObject>> children = Children();
        if (children.empty())
            return nullptr;
        return direction == NAVDIR_FIRSTCHILD ? children.front() : children.back();
    }
    // Among the parent's children: the window's parent holds a windowed control's object.
    std::shared_ptr<IAccessibleObject> parent = Parent();
    // Parent() is null for a windowed control, so the parent window's object is fetched here;
    // without it such a control would have no siblings.
    if (!parent && FControl->AsWinControl() && FControl->Parent())
        parent = AccessibleObjectOfWindow(HandleOf(FControl->Parent()));
    if (!parent)
        return nullptr;
    const int count = parent->ChildCount();
    for (int i = 1; i <= count; ++i) {
        if (parent->Child(i).get() != this)
            continue;
        // Every direction not listed here counts as forward. From child 3 of 3, forward gives 4,
        // which is out of range and yields null.
        const bool back = direction == NAVDIR_UP || direction == NAVDIR_LEFT || direction == NAVDIR_PREVIOUS;
        const int next = back ? i - 1 : i + 1;
        return next >= 1 && next <= count ? parent->Child(next) : nullptr;
    }
    return nullptr;
}

std::optional<TAccessibleRange> TControlAccObject::Range()
{
    return FControl ? FControl->AccessibleRange() : std::nullopt;
}

bool TControlAccObject::SetRangeValue(double value)
{
    const std::optional<TAccessibleRange> range = Range();
    if (!range || !Available())
        return false;
    // The value is brought into the range first: 140 in a range of 0 to 100 sets 100. clamp
    // requires Min not to exceed Max. Unlike a default action, this is done at once.
    return FControl->SetAccessibleValue(std::clamp(value, range->Min, range->Max));
}

// --- a part ------------------------------------------------------------------------------------------------

bool TControlPartAccObject::Valid() const
{
    return Control() != nullptr;
}

TControl* TControlPartAccObject::Control() const
{
    // The lock keeps the owner alive during the call. Null comes back when the owner is destroyed,
    // when its control has gone, or when this part was replaced.
    const std::shared_ptr<TControlAccObject> owner = FOwner.lock();
    return !FGone && owner ? owner->Control() : nullptr;
}

HWND TControlPartAccObject::Window() const
{
    const std::shared_ptr<TControlAccObject> owner = FOwner.lock();
    return owner && !FGone ? owner->Window() : nullptr;
}

std::shared_ptr<IAccessibleObject> TControlPartAccObject::Child(int index)
{
    // A part has no children, so the only number it answers is its own.
    return index == CHILDID_SELF && Valid() ? shared_from_this() : nullptr;
}

bool TControlPartAccObject::DoDefaultAction()
{
    // Locked before Valid() is asked: if the part is then valid, this owner cannot be null when it
    // is used.
    const std::shared_ptr<TControlAccObject> owner = FOwner.lock();
    return Valid() && !DefaultAction().empty() && owner->PostPartAction(FIndex);
}

std::shared_ptr<IAccessibleObject> TControlPartAccObject::HitTest(TPoint screenPos)
{
    return Valid() && Inside(Location(), screenPos) ? shared_from_this() : nullptr;
}
