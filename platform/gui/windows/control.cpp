/*
 * Implements the behaviour shared by controls with and without a window of their own: geometry,
 * parent-following properties, action and menu links, and input. Property setters store the value
 * and announce it with Perform, which runs the message through WindowProc, WndProc and Dispatch
 * before returning, so the reaction has happened when the setter ends. Size changes meet in
 * SetBounds, which settles the size, repaints and asks the parent to lay out again. Mouse messages
 * become captures, clicks and events, and wheel turns that nobody handles climb the parent chain.
 * The parent's csAligning state keeps changes made during its layout from starting another one.
 */
#include "platform/gui/windows/control.h"

#include "platform/gui/core/exceptions.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/qt/window_data.h"
#include "platform/gui/qt/window_widget.h"
#include "platform/gui/windows/actions.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/parent_form.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>
#include <cstdlib>

// --- TSizeConstraints ------------------------------------------------------------------------------------

// Sets one limit; the other limit of the same dimension gives way when they would cross.
void TSizeConstraints::SetLimit(int& limit, int& partner, int value, bool isMinimum)
{
    if (value == limit)
        return;
    limit = value;
    // A limit of 0 means none. With a maximum of 100, setting the minimum to 150 lifts the maximum
    // to 150; setting the maximum to 0 leaves the minimum alone.
    if (isMinimum ? (partner > 0 && partner < value) : (value > 0 && partner > value))
        partner = value;
    Change();
}

void TSizeConstraints::SetMinWidth(int value)
{
    SetLimit(minWidth_, maxWidth_, value, true);
}

void TSizeConstraints::SetMinHeight(int value)
{
    SetLimit(minHeight_, maxHeight_, value, true);
}

void TSizeConstraints::SetMaxWidth(int value)
{
    SetLimit(maxWidth_, minWidth_, value, false);
}

void TSizeConstraints::SetMaxHeight(int value)
{
    SetLimit(maxHeight_, minHeight_, value, false);
}

void TSizeConstraints::Assign(const TPersistent* source)
{
    if (const auto* other = dynamic_cast<const TSizeConstraints*>(source)) {
        // The four limits are copied directly, not through the setters, so that OnChange runs once
        // with the complete set rather than on half-copied values.
        minWidth_ = other->minWidth_;
        minHeight_ = other->minHeight_;
        maxWidth_ = other->maxWidth_;
        maxHeight_ = other->maxHeight_;
        Change();
        return;
    }
    TPersistent::Assign(source);
}

void TSizeConstraints::Apply(int& width, int& height) const
{
    // The maximum is applied before the minimum. A maximum of 0 is skipped, while a minimum of 0
    // still lifts a negative size to 0.
    if (maxWidth_ > 0 && width > maxWidth_)
        width = maxWidth_;
    if (width < minWidth_)
        width = minWidth_;
    if (maxHeight_ > 0 && height > maxHeight_)
        height = maxHeight_;
    if (height < minHeight_)
        height = minHeight_;
}

void TSizeConstraints::Change()
{
    if (OnChange)
        OnChange(this);
}

// --- TControl --------------------------------------------------------------------------------------------

TControl::TControl(TComponent* owner)
    : TComponent(owner), constraints_(std::make_unique<TSizeConstraints>()),
      margins_(std::make_unique<TMargins>()), font_(std::make_unique<TFont>())
{
    controlStyle_ = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    // Perform calls WindowProc rather than WndProc, so replacing this function intercepts the
    // control's messages.
    WindowProc = [this](TMessage& message) { WndProc(message); };
    font_->OnChange = [this](TObject* sender) { FontChanged(sender); };
    constraints_->OnChange = [this](TObject* sender) { ConstraintsChanged(sender); };
    // Margins affect the layout only while alignWithMargins_ is on, so other edits to them need no
    // realignment.
    margins_->OnChange = [this](TObject*) {
        if (alignWithMargins_)
            RequestAlign();
    };
}

TControl::~TControl()
{
    Destroying();
    ReleaseAccessibleObject();
    // The link's OnChange captures this control, so the link goes while the control's members
    // still exist.
    actionLink_.reset();
    if (parent_)
        parent_->RemoveControl(this);
    ControlDestroyed(this);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_)
        return;
    // Refused before the old parent is left, so a failed call changes nothing.
    if (parent == this)
        throw EInvalidOperation("A control cannot have itself as its parent");
    if (parent_)
        parent_->RemoveControl(this);
    if (parent)
        parent->InsertControl(this);
}

void TControl::StoreBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

// Settles a requested size in a fixed order: auto size proposes, the constraints limit, negatives
// become 0, and CanResize has the last word. A refusal restores both current dimensions, not just
// the one that changed. Loading skips auto size and CanResize but not the constraints. Sizes
// rewritten by OnCanResize are floored at 0 without passing the constraints again.
void TControl::AdjustRequestedSize(int& width, int& height)
{
    if (autoSize_ && !ComponentState().Contains(csLoading)) {
        int wantedWidth = width;
        int wantedHeight = height;
        if (CanAutoSize(wantedWidth, wantedHeight)) {
            width = wantedWidth;
            height = wantedHeight;
        }
    }
    constraints_->Apply(width, height);
    width = std::max(width, 0);
    height = std::max(height, 0);
    if ((width != width_ || height != height_) && !ComponentState().Contains(csLoading)) {
        int newWidth = width;
        int newHeight = height;
        const bool resize = CanResize(newWidth, newHeight);
        width = resize ? std::max(newWidth, 0) : width_;
        height = resize ? std::max(newHeight, 0) : height_;
    }
}

bool TControl::CanResize(int& newWidth, int& newHeight)
{
    bool resize = true;
    if (OnCanResize)
        OnCanResize(this, newWidth, newHeight, resize);
    return resize;
}

void TControl::SetStyleElements(TStyleElements value)
{
    if (value == styleElements_)
        return;
    styleElements_ = value;
    Invalidate();
}

// Accepts the size as it came, so auto size alone alters nothing at this level.
bool TControl::CanAutoSize(int&, int&)
{
    return true;
}

void TControl::AdjustSize()
{
    // Setting the present bounds again is not idle: SetBounds sends them through
    // AdjustRequestedSize, which may arrive at another size.
    if (!ComponentState().Contains(csLoading))
        SetBounds(left_, top_, width_, height_);
}

void TControl::SetAutoSize(bool value)
{
    if (value == autoSize_)
        return;
    autoSize_ = value;
    if (value)
        AdjustSize();
}

void TControl::SetAlignWithMargins(bool value)
{
    if (value == alignWithMargins_)
        return;
    alignWithMargins_ = value;
    RequestAlign();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Adjusting comes before the comparison, so a request that the limits or CanResize turn back
    // into the current bounds ends here without messages or events.
    AdjustRequestedSize(width, height);
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    // This repaints the area being left; the second Invalidate, after the bounds are stored,
    // repaints the new one.
    Invalidate();
    StoreBounds(left, top, width, height);
    UpdateAnchorRules();
    Invalidate();
    Perform(WM_WINDOWPOSCHANGED, 0, 0);
    RequestAlign();
    // Runs for a pure move as well, since the test above covers position and size together.
    if (!ComponentState().Contains(csLoading))
        Resize();
}

TRect TControl::ClientRect() const
{
    return Rect(0, 0, width_, height_);
}

void TControl::SetClientWidth(int value)
{
    SetClientSize({value, ClientHeight()});
}

void TControl::SetClientHeight(int value)
{
    SetClientSize({ClientWidth(), value});
}

void TControl::SetClientSize(TSize size)
{
    const TRect client = ClientRect();
    // Whatever the client area lacks of the full size is kept. With a width of 200, a client width
    // of 184 and 300 requested, the new width is 200 - 184 + 300 = 316.
    SetBounds(left_, top_, width_ - client.Width() + size.cx, height_ - client.Height() + size.cy);
}

// Adds up positions through the parents. A parent origin of (100, 50) and a control at (10, 20)
// give (110, 70); without a parent, left and top already count as screen coordinates.
TPoint TControl::ClientOrigin() const
{
    if (!parent_)
        return {left_, top_};
    const TPoint origin = parent_->ClientOrigin();
    return {origin.X + left_, origin.Y + top_};
}

TPoint TControl::ClientToScreen(TPoint p) const
{
    const TPoint origin = ClientOrigin();
    return {p.X + origin.X, p.Y + origin.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const
{
    const TPoint origin = ClientOrigin();
    return {p.X - origin.X, p.Y - origin.Y};
}

// Converts by way of the screen, so the ancestor need not be the direct parent. A null ancestor
// means the direct parent, and a control without one gets screen coordinates back.
TPoint TControl::ClientToParent(TPoint p, TWinControl* ancestor) const
{
    if (!ancestor)
        ancestor = parent_;
    const TPoint screen = ClientToScreen(p);
    return ancestor ? ancestor->ScreenToClient(screen) : screen;
}

TPoint TControl::ParentToClient(TPoint p, TWinControl* ancestor) const
{
    if (!ancestor)
        ancestor = parent_;
    const TPoint screen = ancestor ? ancestor->ClientToScreen(p) : p;
    return ScreenToClient(screen);
}

void TControl::SetAlign(TAlign align)
{
    if (align == align_)
        return;
    const TAlign old = align_;
    align_ = align;
    // A new alignment discards custom anchors, so SetAnchors has to come after SetAlign to have a
    // lasting effect.
    anchors_ = {akLeft, akTop};
    if (old != alNone || align != alNone)
        RequestAlign();
    // Once free of alignment, the control takes the bounds it was left with as its new anchor
    // reference.
    if (align == alNone)
        UpdateAnchorRules();
}

void TControl::SetAnchors(TAnchors anchors)
{
    if (anchors == anchors_)
        return;
    anchors_ = anchors;
    UpdateAnchorRules();
}

// Records the control's bounds together with the parent's adjusted client size as the reference
// for anchoring. It does nothing while the parent is aligning, because positions set by the layout
// itself would otherwise replace the reference the layout works from.
void TControl::UpdateAnchorRules()
{
    if (!parent_ || parent_->ControlState().Contains(csAligning))
        return;
    anchorBounds_ = BoundsRect();
    TRect client = parent_->ClientRect();
    parent_->AdjustClientRect(client);
    anchorParentSize_ = {client.Width(), client.Height()};
    anchorRulesSet_ = true;
}

void TControl::RequestAlign()
{
    // The parent is already placing its children; asking again from inside that would start a
    // nested layout.
    if (!parent_ || parent_->ControlState().Contains(csAligning))
        return;
    if (align_ != alNone)
        parent_->Realign();
    else {
        // An unaligned control takes no space from its siblings, so the parent only checks its own
        // auto size and hears about this child instead of realigning them.
        if (parent_->AutoSize())
            parent_->AdjustSize();
        parent_->ChildBoundsChanged(this);
    }
}

void TControl::ConstraintsChanged(TObject*)
{
    // Sending the current bounds through SetBounds applies the new limits at once and triggers
    // layout if the size changes.
    SetBounds(left_, top_, width_, height_);
}

void TControl::MoveInZOrder(bool toFront)
{
    if (!parent_)
        return;
    auto& list = parent_->controls_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Windowless controls stay below the windowed ones: each kind moves within its own part of the list.
    auto* self = AsWinControl();
    // Looked up after the erase, which invalidates earlier iterators and may shift the boundary.
    // The list runs from back to front with windowless controls first: in [a, b, W1, W2], bringing
    // a to the front gives [b, a, W1, W2], and sending W2 to the back gives [a, b, W2, W1].
    const auto firstWindowed = parent_->FirstWindowed();
    if (self)
        list.insert(toFront ? list.end() : firstWindowed, this);
    else
        list.insert(toFront ? firstWindowed : list.begin(), this);
    // The native widgets have a stacking order of their own, which must follow the list.
    if (self && self->HandleAllocated()) {
        if (toFront)
            self->Window().widget->raise();
        else
            self->Window().widget->lower();
    }
    Invalidate();
    parent_->Realign();
}

void TControl::BringToFront()
{
    MoveInZOrder(true);
}

void TControl::SendToBack()
{
    MoveInZOrder(false);
}

void TControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    VisibleChanging();
    visible_ = visible;
    Perform(CM_VISIBLECHANGED, visible ? 1 : 0, 0);
    if (parent_ && !parent_->ControlState().Contains(csAligning))
        parent_->Realign();
}

bool TControl::Showing() const
{
    // Visible here means visible all the way up; a control without a parent answers false at this
    // level.
    return visible_ && parent_ && parent_->Showing();
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TControl::EffectiveEnabled() const
{
    // One disabled ancestor is enough to disable the control in effect, although its own enabled_
    // stays as it was.
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->enabled_)
            return false;
    return true;
}

void TControl::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    // A color set from outside ends the following of the parent, while one arriving through
    // ParentColorChanged must not. Setting the color already in use returns earlier and leaves
    // parentColor_ as it is.
    if (!updatingFromParent_)
        parentColor_ = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

// Turning a parent-following flag on takes the parent's value at once.
void TControl::SetParentFlag(bool& flag, bool value, uint32_t parentChanged)
{
    if (value == flag)
        return;
    // The flag is stored before the message goes out, because the handlers for the parent's values
    // return at once when it is off.
    flag = value;
    if (value && parent_)
        Perform(parentChanged, 0, 0);
}

void TControl::SetParentColor(bool value)
{
    SetParentFlag(parentColor_, value, CM_PARENTCOLORCHANGED);
}

void TControl::SetFont(const TFont* font)
{
    font_->Assign(font);
}

// Reached through the font's OnChange, so editing the font object directly also ends the following
// of the parent's font, just as SetFont does.
void TControl::FontChanged(TObject*)
{
    if (!updatingFromParent_)
        parentFont_ = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool value)
{
    SetParentFlag(parentFont_, value, CM_PARENTFONTCHANGED);
}

void TControl::ParentFontChanged()
{
    if (!parentFont_ || !parent_)
        return;
    // Assigning the font leads back into FontChanged, which would clear parentFont_ without this
    // mark.
    updatingFromParent_ = true;
    if (!font_->SameAs(*parent_->Font()))
        font_->Assign(parent_->Font());
    updatingFromParent_ = false;
}

void TControl::ParentColorChanged()
{
    if (!parentColor_ || !parent_)
        return;
    updatingFromParent_ = true;
    SetColor(parent_->Color());
    updatingFromParent_ = false;
}

void TControl::ParentShowHintChanged()
{
    if (!parentShowHint_ || !parent_ || showHint_ == parent_->ShowHint())
        return;
    // Written directly, since SetShowHint would switch parentShowHint_ off.
    showHint_ = parent_->ShowHint();
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor cursor)
{
    if (cursor == cursor_)
        return;
    cursor_ = cursor;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetHint(const std::string& hint)
{
    hint_ = hint;
}

void TControl::SetShowHint(bool value)
{
    // Cleared before the comparison: choosing a value explicitly ends the following of the parent
    // even if the value stays the same.
    parentShowHint_ = false;
    if (value == showHint_)
        return;
    showHint_ = value;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool value)
{
    SetParentFlag(parentShowHint_, value, CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetBiDiMode(TBiDiMode value)
{
    if (!updatingFromParent_)
        parentBiDiMode_ = false;
    if (value == biDiMode_)
        return;
    biDiMode_ = value;
    Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool value)
{
    SetParentFlag(parentBiDiMode_, value, CM_PARENTBIDIMODECHANGED);
}

void TControl::ParentBiDiModeChanged()
{
    if (!parentBiDiMode_ || !parent_)
        return;
    updatingFromParent_ = true;
    SetBiDiMode(parent_->BiDiMode());
    updatingFromParent_ = false;
}

bool TControl::UseRightToLeftAlignment() const
{
    return biDiMode_ == bdRightToLeft;
}

bool TControl::UseRightToLeftReading() const
{
    // Modes other than bdLeftToRight read right to left, but only bdRightToLeft also moves the
    // alignment.
    return biDiMode_ != bdLeftToRight;
}

unsigned TControl::DrawTextBiDiModeFlags(unsigned flags) const
{
    if (UseRightToLeftAlignment()) {
        // DT_LEFT is 0, so left alignment shows as the absence of the center and right bits. Left
        // becomes right, right becomes left, and centered text stays centered.
        if ((flags & (DT_CENTER | DT_RIGHT)) == DT_LEFT)
            flags |= DT_RIGHT;
        else if (flags & DT_RIGHT)
            flags &= ~DT_RIGHT;
    }
    if (UseRightToLeftReading())
        flags |= DT_RTLREADING;
    return flags;
}

void TControl::SetPopupMenu(IPopupMenu* menu)
{
    // The control asks to be told when the menu's component is freed, so that Notification can
    // clear both pointers; the old menu's request is withdrawn first.
    if (popupMenuComponent_)
        popupMenuComponent_->RemoveFreeNotification(this);
    popupMenu_ = menu;
    popupMenuComponent_ = menu ? menu->MenuComponent() : nullptr;
    if (popupMenuComponent_)
        popupMenuComponent_->FreeNotification(this);
}

void TControl::DoContextPopup(TPoint mousePos, bool& handled)
{
    if (OnContextPopup)
        OnContextPopup(this, mousePos, handled);
}

// The context menu for a screen point ((-1, -1) from the keyboard): OnContextPopup may take it, else the
// popup menu opens; what neither takes goes on to the parent.
void TControl::ContextMenu(TMessage& message)
{
    if (message.Result != 0)
        return;
    const TContextMenuView view(message);
    TPoint pos = view.ScreenPos;
    const bool fromKeyboard = view.FromKeyboard();
    bool handled = false;
    // The keyboard's (-1, -1) is a marker, not a position, so it is passed on unconverted.
    DoContextPopup(fromKeyboard ? pos : ScreenToClient(pos), handled);
    if (handled) {
        message.Result = 1;
        return;
    }
    if (popupMenu_ && popupMenu_->AutoPopup()) {
        SendCancelMode();
        // With no mouse position to use, the menu opens at the control's top left corner.
        if (fromKeyboard)
            pos = ClientToScreen({0, 0});
        popupMenu_->PopupFor(this, pos.X, pos.Y);
        message.Result = 1;
        return;
    }
    DefaultHandler(message);
}

void TControl::SetText(const std::string& text)
{
    if (text == GetText())
        return;
    // The text travels as a bare pointer, which is valid because Perform returns only after the
    // message was handled. DefaultHandler stores the text, so CM_TEXTCHANGED follows when the new
    // text is in place.
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Perform(CM_TEXTCHANGED, 0, 0);
}

TBasicAction* TControl::Action() const
{
    return actionLink_ ? actionLink_->Action() : nullptr;
}

void TControl::SetAction(TBasicAction* action)
{
    if (!action) {
        // Removing the action keeps the caption, hint and states taken from it.
        actionLink_.reset();
        return;
    }
    if (!actionLink_)
        actionLink_ = std::make_unique<TControlActionLink>(this);
    actionLink_->SetAction(action);
    actionLink_->OnChange = [this](TObject*) { ActionChange(Action(), false); };
    // Lets Notification drop the link when the action is freed before the control.
    action->FreeNotification(this);
    ActionChange(action, true);
}

void TControl::ActionChange(TBasicAction* sender, bool)
{
    // A plain TBasicAction has no caption or states to copy; it still serves Click through the
    // link.
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action)
        return;
    SetCaption(action->Caption());
    SetEnabled(action->Enabled());
    SetHint(action->Hint());
    SetVisible(action->Visible());
}

void TControl::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (actionLink_ && component == actionLink_->Action())
        actionLink_.reset();
    if (component == popupMenuComponent_) {
        popupMenu_ = nullptr;
        popupMenuComponent_ = nullptr;
    }
    if (component == accessibleLabel_)
        accessibleLabel_ = nullptr;
}

void TControl::Invalidate()
{
    // The area belongs to the parent's window, so it is that window which gets invalidated. A
    // hidden control has nothing to repaint, except while being destroyed; csOpaque spares the
    // background erase.
    if (parent_ && parent_->HandleAllocated() && (visible_ || ComponentState().Contains(csDestroying))) {
        const TRect bounds = BoundsRect();
        InvalidateRect(parent_->Handle(), &bounds, !controlStyle_.Contains(csOpaque));
    }
}

void TControl::Update()
{
    if (parent_)
        parent_->Update();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

LRESULT TControl::Perform(uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    TMessage message{msg, wParam, lParam, 0};
    WindowProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message)
{
    // With automatic dragging the press starts a drag and goes no further, so it leads to no
    // MouseDown and no click. Once Dragging() is true, presses pass normally.
    if (dragMode_ == dmAutomatic && (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) &&
        !Dragging()) {
        BeginDrag(false);
        return;
    }
    // Without csDoubleClicks the second press of a fast pair counts as an ordinary press, so quick
    // clicking on such a control gives one Click per press.
    if (!controlStyle_.Contains(csDoubleClicks)) {
        switch (message.Msg) {
        case WM_LBUTTONDBLCLK:
            message.Msg = WM_LBUTTONDOWN;
            break;
        case WM_RBUTTONDBLCLK:
            message.Msg = WM_RBUTTONDOWN;
            break;
        case WM_MBUTTONDBLCLK:
            message.Msg = WM_MBUTTONDOWN;
            break;
        }
    }
    Dispatch(message);
}

void TControl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
        MouseButtonDown(message, mbLeft, {});
        return;
    case WM_RBUTTONDOWN:
        MouseButtonDown(message, mbRight, {});
        return;
    case WM_MBUTTONDOWN:
        MouseButtonDown(message, mbMiddle, {});
        return;
    case WM_LBUTTONDBLCLK:
        MouseButtonDown(message, mbLeft, ssDouble);
        return;
    case WM_RBUTTONDBLCLK:
        MouseButtonDown(message, mbRight, ssDouble);
        return;
    case WM_MBUTTONDBLCLK:
        MouseButtonDown(message, mbMiddle, ssDouble);
        return;
    case WM_LBUTTONUP:
        MouseButtonUp(message, mbLeft);
        return;
    case WM_RBUTTONUP:
        MouseButtonUp(message, mbRight);
        return;
    case WM_MBUTTONUP:
        MouseButtonUp(message, mbMiddle);
        return;
    case WM_MOUSEMOVE:
        DefaultHandler(message);
        if (!controlStyle_.Contains(csNoStdEvents)) {
            const TMouseView mouse(message);
            MouseMove(mouse.Shift(), mouse.Pos.X, mouse.Pos.Y);
        }
        return;
    case WM_MOUSEWHEEL:
        // Sent again as CM_MOUSEWHEEL, the message that WheelMessage passes from parent to parent.
        message.Result = Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
        return;
    case CM_MOUSEWHEEL:
        WheelMessage(message);
        return;
    case CM_MOUSEENTER:
        MouseEnterLeave(message, true);
        return;
    case CM_MOUSELEAVE:
        MouseEnterLeave(message, false);
        return;
    case WM_CANCELMODE:
    case CM_CANCELMODE:
        // Another control's capture must survive a cancel sent to this one.
        if (GetCaptureControl() == this)
            SetCaptureControl(nullptr);
        return;
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
        Invalidate();
        return;
    case CM_VISIBLECHANGED:
        // Invalidate would skip a control that has just been hidden, so the parent's area is
        // invalidated here directly.
        if (parent_ && parent_->HandleAllocated()) {
            const TRect bounds = BoundsRect();
            InvalidateRect(parent_->Handle(), &bounds, true);
        }
        return;
    case CM_DRAG:
        DragMessage(message);
        return;
    case CM_PARENTFONTCHANGED:
        ParentFontChanged();
        return;
    case CM_PARENTCOLORCHANGED:
        ParentColorChanged();
        return;
    case CM_PARENTSHOWHINTCHANGED:
        ParentShowHintChanged();
        return;
    case CM_PARENTBIDIMODECHANGED:
        ParentBiDiModeChanged();
        return;
    case WM_CONTEXTMENU:
        ContextMenu(message);
        return;
    case CM_HITTEST:
        message.Result = HTCLIENT;
        return;
    default:
        TComponent::Dispatch(message);
    }
}

void TControl::DefaultHandler(TMessage& message)
{
    if (message.Msg == WM_SETTEXT) {
        text_ = TSetTextView(message).Text;
        message.Result = 1;
    }
}

void TControl::MouseButtonDown(TMessage& message, TMouseButton button, TShiftState extra)
{
    SendCancelMode();
    DefaultHandler(message);
    // With the mouse captured, the release reaches this control even when the pointer has left it.
    if (controlStyle_.Contains(csCaptureMouse))
        SetMouseCapture(true);
    if (button == mbLeft && controlStyle_.Contains(csClickEvents)) {
        // A double click does not set csClicked, so its release brings no further Click: press,
        // release (Click), double press (DblClick), release.
        if (extra.Contains(ssDouble))
            DblClick();
        else
            controlState_.Include(csClicked);
    }
    if (!controlStyle_.Contains(csNoStdEvents)) {
        const TMouseView mouse(message);
        MouseDown(button, mouse.Shift() + extra, mouse.Pos.X, mouse.Pos.Y);
    }
}

void TControl::MouseButtonUp(TMessage& message, TMouseButton button)
{
    // Capture ends before Click, so a click handler starts with the mouse free.
    if (controlStyle_.Contains(csCaptureMouse))
        SetMouseCapture(false);
    DefaultHandler(message);
    const TMouseView mouse(message);
    if (button == mbLeft && controlState_.Contains(csClicked)) {
        // Cleared whether or not the click counts; releasing outside the client area abandons it.
        controlState_.Exclude(csClicked);
        if (PtInRect(ClientRect(), mouse.Pos))
            Click();
    }
    if (!controlStyle_.Contains(csNoStdEvents))
        MouseUp(button, mouse.Shift(), mouse.Pos.X, mouse.Pos.Y);
}

void TControl::WheelMessage(TMessage& message)
{
    const TWheelView wheel(message);
    message.Result = 0;
    // Result 1 tells the caller that the wheel was handled; otherwise the parent's answer becomes
    // the answer of the whole chain.
    if (DoMouseWheel(wheel.Shift(), wheel.Delta, wheel.ScreenPos))
        message.Result = 1;
    else if (parent_)
        message.Result = parent_->Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
}

void TControl::MouseEnterLeave(TMessage& message, bool enter)
{
    if (parent_)
        parent_->Perform(message.Msg, 0, reinterpret_cast<LPARAM>(this));
    // A non-zero LParam is the child that forwarded the message, so the events fire just for the
    // control the mouse entered or left itself, while its ancestors pass the news on.
    if (message.LParam != 0)
        return;
    if (enter && OnMouseEnter)
        OnMouseEnter(this);
    if (!enter && OnMouseLeave)
        OnMouseLeave(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    if (handled)
        return true;
    // Fine-grained wheels send parts of a notch, which add up here. With WHEEL_DELTA at 120, three
    // turns of 50 reach 150: one DoMouseWheelUp runs and 30 remain. The result is the answer for
    // the last full notch, and false when none was completed.
    wheelAccumulator_ += wheelDelta;
    while (std::abs(wheelAccumulator_) >= WHEEL_DELTA) {
        const bool down = wheelAccumulator_ < 0;
        wheelAccumulator_ += down ? WHEEL_DELTA : -WHEEL_DELTA;
        handled = down ? DoMouseWheelDown(shift, mousePos) : DoMouseWheelUp(shift, mousePos);
    }
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos)
{
    bool handled = false;
    if (OnMouseWheelDown)
        OnMouseWheelDown(this, shift, mousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos)
{
    bool handled = false;
    if (OnMouseWheelUp)
        OnMouseWheelUp(this, shift, mousePos, handled);
    return handled;
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

void TControl::Click()
{
    // An OnClick handler takes the place of the action, which then runs only if the handler calls
    // it.
    if (OnClick)
        OnClick(this);
    else if (actionLink_)
        actionLink_->Execute(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

bool TControl::MouseCapture() const
{
    return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool value)
{
    if (value)
        SetCaptureControl(this);
    else if (GetCaptureControl() == this)
        SetCaptureControl(nullptr);
}

void TControl::SendCancelMode()
{
    // The walk does not stop at the first form: nested forms and the control itself, if it is one,
    // are told as well.
    for (TControl* c = this; c; c = c->parent_)
        if (auto* form = dynamic_cast<IParentForm*>(c))
            form->SendCancelMode(this);
}

TWinControl* TControl::TopLevelParent() const
{
    TWinControl* top = nullptr;
    for (TWinControl* p = parent_; p; p = p->Parent())
        top = p;
    // A control without a parent is its own top level if it is windowed; a windowless one yields
    // nullptr.
    if (!top)
        top = const_cast<TControl*>(this)->AsWinControl();
    return top;
}

IParentForm* FindParentForm(const TControl* control, bool topForm)
{
    IParentForm* found = nullptr;
    // The search begins with the control itself, so a form finds itself. With topForm the loop
    // runs on and the outermost form wins; a null control gives nullptr.
    for (TControl* c = const_cast<TControl*>(control); c; c = c->Parent()) {
        if (auto* form = dynamic_cast<IParentForm*>(c)) {
            found = form;
            if (!topForm)
                return found;
        }
    }
    return found;
}

TControl* FindDragTarget(TPoint screenPos, bool allowDisabled)
{
    TWinControl* window = TWinControl::FromHandle(WindowFromPoint(screenPos));
    if (!window)
        return nullptr;
    const TPoint client = window->ScreenToClient(screenPos);
    // A child at the point is preferred to the window around it; allowDisabled decides whether
    // disabled children count.
    if (TControl* child = window->ControlAtPos(client, allowDisabled))
        return child;
    return window;
}
