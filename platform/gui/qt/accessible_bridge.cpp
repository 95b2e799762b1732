/*
 * Presents windows and the parts inside them to the toolkit's accessibility layer and passes on
 * their events. The installed factory makes the bridges of windows, while InterfaceOf makes those
 * of parts on demand and records them in a shared map. Readers move between bridges through parent
 * and child, which lead back to InterfaceOf. Each bridge remembers the state and text last
 * reported, so that change events can tell what differs. Part interfaces are removed once their
 * objects turn invalid or their window is forgotten.
 */
#include "platform/gui/qt/accessible_bridge.h"

#include "platform/gui/qt/window_data.h"
#include "platform/gui/qt/window_widget.h"
#include "platform/gui/windows/win_control.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <map>
#include <utility>

namespace {

class TAccessibleBridge;

// The interfaces made for the parts of windows (the windows' own are the toolkit's to keep), by object.
struct TPartInterface
{
    QAccessible::Id id;
    // Lets ForgetAccessibleObjects find a window's parts without asking the objects.
    HWND window;
};
// The keys are bare pointers, but a registered bridge shares ownership of its object, so the
// address cannot be reused while that interface lives.
std::map<const IAccessibleObject*, TPartInterface>& PartInterfaces()
{
    static std::map<const IAccessibleObject*, TPartInterface> parts;
    return parts;
}

// Null when the handle has no control or the control has no widget, so callers have to check.
QWidget* WidgetOf(HWND window)
{
    TWinControl* control = WindowControl(window);
    return control ? control->Window().widget.data() : nullptr;
}

QAccessibleInterface* InterfaceOf(const std::shared_ptr<IAccessibleObject>& object);

// The interface of the window a widget belongs to: the widgets between (a window's client area) are the
// windows' own, which readers have no use for. A top-level window's parent is the application.
QAccessibleInterface* WindowInterfaceAbove(QWidget* widget)
{
    if (!widget || widget->isWindow())
        return QAccessible::queryAccessibleInterface(qApp);
    for (QWidget* above = widget->parentWidget(); above; above = above->parentWidget())
        if (dynamic_cast<TWindowWidget*>(above))
            return QAccessible::queryAccessibleInterface(above);
    return QAccessible::queryAccessibleInterface(qApp);
}

// One of our objects as the toolkit's accessibility sees it: the window's own object stands for the window's
// widget, the others for parts of it. A part with a number in a range reads as the toolkit's sliders and spin
// boxes do, an edit's text as the toolkit's edits' text (read only: a reader types with the keyboard).
class TAccessibleBridge : public QAccessibleInterface,
                          public QAccessibleActionInterface,
                          public QAccessibleValueInterface,
                          public QAccessibleTextInterface
{
public:
    // Parts are given a null widget. A window's widget is held by a QPointer, which turns null by
    // itself when the widget is deleted.
    TAccessibleBridge(std::shared_ptr<IAccessibleObject> object, QWidget* widget)
        : object_(std::move(object)), widget_(widget)
    {}

    const IAccessibleObject* Object() const { return object_.get(); }

    bool isValid() const override { return object_->Valid() && (!ownsWidget() || widget_); }
    QObject* object() const override { return ownsWidget() ? widget_.data() : nullptr; }
    QWindow* window() const override
    {
        // Goes through the object's window handle, since widget_ is null for parts. The native
        // handle is taken from the top-level widget.
        QWidget* widget = WidgetOf(object_->Window());
        return widget && widget->window() ? widget->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return InterfaceOf(object_->FocusedChild()); }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        std::shared_ptr<IAccessibleObject> hit = object_->HitTest({x, y});
        // A hit on the object itself means that no child lies at the point.
        return hit && hit != object_ ? InterfaceOf(hit) : nullptr;
    }
    // Parts climb through their objects; an object without a parent goes on over the widgets to
    // the enclosing window or the application.
    QAccessibleInterface* parent() const override
    {
        if (std::shared_ptr<IAccessibleObject> parent = object_->Parent())
            return InterfaceOf(parent);
        return WindowInterfaceAbove(WidgetOf(object_->Window()));
    }
    // The toolkit counts children from 0, the objects from 1: index 0 asks for Child(1).
    QAccessibleInterface* child(int index) const override { return InterfaceOf(object_->Child(index + 1)); }
    int childCount() const override { return object_->ChildCount(); }
    // Compares the objects behind the interfaces. A match at i = 3 returns 2; a null or foreign
    // interface fails the cast, so the loop never starts and the result is -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* bridge = dynamic_cast<const TAccessibleBridge*>(child);
        for (int i = 1; bridge && i <= object_->ChildCount(); ++i)
            if (object_->Child(i).get() == bridge->Object())
                return i - 1;
        return -1;
    }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return QString::fromStdString(object_->Name());
        case QAccessible::Value:
            return QString::fromStdString(object_->Value());
        case QAccessible::Accelerator:
            return QString::fromStdString(object_->KeyboardShortcut());
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const TRect r = object_->Location();
        return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    }
    // The toolkit's roles carry the desktop's numbers.
    QAccessible::Role role() const override { return static_cast<QAccessible::Role>(object_->Role()); }
    QAccessible::State state() const override;
    // A value interface is offered only while the object has a range, a text interface only for
    // ROLE_SYSTEM_TEXT, and SendChangeEvent picks its event by these answers. The casts are needed
    // because the result is a void pointer and the bases lie at different offsets in the bridge.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        case QAccessible::ValueInterface:
            return object_->Range() ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
        case QAccessible::TextInterface:
            return object_->Role() == ROLE_SYSTEM_TEXT ? static_cast<QAccessibleTextInterface*>(this)
                                                       : nullptr;
        default:
            return nullptr;
        }
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (const std::string action = object_->DefaultAction(); !action.empty())
            names << QString::fromStdString(action);
        if (Adjustable())
            names << increaseAction() << decreaseAction();
        names << setFocusAction();
        return names;
    }
    // The toolkit's fixed names are tested before the object's own action name. Adjustable is
    // asked again because the part may have been disabled since actionNames listed the steps.
    void doAction(const QString& actionName) override
    {
        if (actionName == setFocusAction())
            object_->Select();
        else if ((actionName == increaseAction() || actionName == decreaseAction()) && Adjustable())
            Step(actionName == increaseAction() ? 1 : -1);
        else if (actionName == QString::fromStdString(object_->DefaultAction()))
            object_->DoDefaultAction();
    }
    // The shortcut belongs to the default action; other names get an empty list.
    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        const std::string shortcut = object_->KeyboardShortcut();
        if (shortcut.empty() || actionName != QString::fromStdString(object_->DefaultAction()))
            return {};
        return {QString::fromStdString(shortcut)};
    }

    QVariant currentValue() const override { return RangeOf().Current; }
    void setCurrentValue(const QVariant& value) override { object_->SetRangeValue(value.toDouble()); }
    QVariant maximumValue() const override { return RangeOf().Max; }
    QVariant minimumValue() const override { return RangeOf().Min; }
    QVariant minimumStepSize() const override { return RangeOf().Step; }

    QString text(int startOffset, int endOffset) const override
    {
        // endOffset is exclusive: 2 and 5 give three characters. A reversed pair is clamped to
        // length 0, because a length of -1 would make mid return the rest of the text.
        return Text().mid(startOffset, std::max(0, endOffset - startOffset));
    }
    int characterCount() const override { return static_cast<int>(Text().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        return {};
    }

    // The text readers last heard of, so that a change can be told from it.
    QString TakeTextChange(QString& old)
    {
        // Stores the new text while handing back the previous one, so each call moves the baseline
        // for the next.
        old = std::exchange(textTold_, Text());
        return textTold_;
    }
    // The states that changed since readers last heard of them.
    uint32_t TakeStateChange()
    {
        const uint32_t now = object_->State();
        // XOR leaves the bits that differ: 0x04 told and 0x14 now give 0x10. A bit is set whether
        // its state was switched on or off, and a second call without a change gives 0.
        return now ^ std::exchange(stateTold_, now);
    }

private:
    bool ownsWidget() const { return !object_->Parent() && widget_; }
    TAccessibleRange RangeOf() const { return object_->Range().value_or(TAccessibleRange{}); }
    // A number the user sets a step at a time (a progress bar's is the program's to set).
    bool Adjustable() const
    {
        const int role = object_->Role();
        return (role == ROLE_SYSTEM_SLIDER || role == ROLE_SYSTEM_SPINBUTTON) && object_->Range() &&
               !(object_->State() & STATE_SYSTEM_UNAVAILABLE);
    }
    QString Text() const { return QString::fromStdString(object_->Value()); }
    void Step(int direction)
    {
        // With Current 40 and Step 5, direction -1 asks for 35. Without a range nothing happens.
        if (const std::optional<TAccessibleRange> range = object_->Range())
            object_->SetRangeValue(range->Current + direction * range->Step);
    }

    // Has to stay ahead of stateTold_, whose initialiser reads it: members are initialised in
    // order of declaration.
    std::shared_ptr<IAccessibleObject> object_;
    QPointer<QWidget> widget_;
    QString textTold_;
    uint32_t stateTold_ = object_->State(); // see TakeStateChange
};

// The toolkit's states of our state bits.
QAccessible::State StateOfBits(uint32_t bits)
{
    // Also converts the result of TakeStateChange, where a set flag means that the state changed,
    // not that it holds.
    QAccessible::State state;
    state.disabled = (bits & STATE_SYSTEM_UNAVAILABLE) != 0;
    state.focused = (bits & STATE_SYSTEM_FOCUSED) != 0;
    state.pressed = (bits & STATE_SYSTEM_PRESSED) != 0;
    state.checked = (bits & STATE_SYSTEM_CHECKED) != 0;
    state.hotTracked = (bits & STATE_SYSTEM_HOTTRACKED) != 0;
    state.invisible = (bits & STATE_SYSTEM_INVISIBLE) != 0;
    state.focusable = (bits & STATE_SYSTEM_FOCUSABLE) != 0;
    state.hasPopup = (bits & STATE_SYSTEM_HASPOPUP) != 0;
    state.selected = (bits & STATE_SYSTEM_SELECTED) != 0;
    state.selectable = (bits & STATE_SYSTEM_SELECTABLE) != 0;
    state.checkStateMixed = (bits & STATE_SYSTEM_MIXED) != 0;
    state.readOnly = (bits & STATE_SYSTEM_READONLY) != 0;
    state.expanded = (bits & STATE_SYSTEM_EXPANDED) != 0;
    state.collapsed = (bits & STATE_SYSTEM_COLLAPSED) != 0;
    state.expandable = state.expanded || state.collapsed;
    state.linked = (bits & STATE_SYSTEM_LINKED) != 0;
    state.passwordEdit = (bits & STATE_SYSTEM_PROTECTED) != 0;
    return state;
}

// Adds what the bits alone do not say: a check box is checkable even while unchecked, a text is
// editable unless read only, and a top-level window takes its active state from the widget.
QAccessible::State TAccessibleBridge::state() const
{
    QAccessible::State state = StateOfBits(object_->State());
    const int role = object_->Role();
    state.checkable = state.checked || state.checkStateMixed || role == ROLE_SYSTEM_CHECKBUTTON ||
                      role == ROLE_SYSTEM_RADIOBUTTON;
    state.editable = role == ROLE_SYSTEM_TEXT && !state.readOnly;
    if (ownsWidget() && widget_->isWindow())
        state.active = widget_->isActiveWindow();
    return state;
}

// Interfaces of parts whose objects are gone are of no use to anyone: they go before new ones are made.
void DropStaleParts()
{
    auto& parts = PartInterfaces();
    for (auto it = parts.begin(); it != parts.end();) {
        // The toolkit may have deleted the interface already; then only the map entry goes. erase
        // returns the next entry, so the loop must not advance again.
        QAccessibleInterface* iface = QAccessible::accessibleInterface(it->second.id);
        if (iface && iface->isValid()) {
            ++it;
            continue;
        }
        if (iface)
            QAccessible::deleteAccessibleInterface(it->second.id);
        it = parts.erase(it);
    }
}

// Reuses a part's registered interface, so readers meet the same one on each visit. An object
// without a parent stands for a window, whose bridge the toolkit finds or makes through
// BridgeFactory. A new part bridge belongs to the toolkit once registered. The result is null for
// a missing or invalid object and for a window without a widget.
QAccessibleInterface* InterfaceOf(const std::shared_ptr<IAccessibleObject>& object)
{
    if (!object || !object->Valid())
        return nullptr;
    if (!object->Parent()) {
        QWidget* widget = WidgetOf(object->Window());
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }
    auto& parts = PartInterfaces();
    if (auto it = parts.find(object.get()); it != parts.end())
        if (QAccessibleInterface* iface = QAccessible::accessibleInterface(it->second.id))
            return iface;
    // Done only when a new bridge is needed, so that lookups stay short while dead parts do not
    // pile up.
    DropStaleParts();
    auto* bridge = new TAccessibleBridge(object, nullptr);
    parts[object.get()] = {QAccessible::registerAccessibleInterface(bridge), object->Window()};
    return bridge;
}

// Every window of the layer is served: its control tells what it is when no resolver does.
QAccessibleInterface* BridgeFactory(const QString&, QObject* object)
{
    // Null lets the toolkit try its other factories, so ordinary widgets keep their own
    // interfaces.
    auto* widget = dynamic_cast<TWindowWidget*>(object);
    if (!widget || !widget->Control())
        return nullptr;
    std::shared_ptr<IAccessibleObject> served = AccessibleObjectOfWindow(widget->Control()->Window().handle);
    return served ? new TAccessibleBridge(std::move(served), widget) : nullptr;
}

QAccessible::Event EventType(uint32_t event)
{
    switch (event) {
    case EVENT_SYSTEM_MENUSTART:
        return QAccessible::MenuStart;
    case EVENT_SYSTEM_MENUEND:
        return QAccessible::MenuEnd;
    case EVENT_SYSTEM_MENUPOPUPSTART:
        return QAccessible::PopupMenuStart;
    case EVENT_SYSTEM_MENUPOPUPEND:
        return QAccessible::PopupMenuEnd;
    // Any event without a case goes out as a focus event. State and value changes do not come
    // here, because SendAccessibleEvent diverts them first.
    default:
        return QAccessible::Focus;
    }
}

// A change of states or value, told with what changed, as the toolkit's own controls tell it: a check mark,
// a number in a range, an edit's text, another value.
void SendChangeEvent(uint32_t event, QWidget* widget, int childId)
{
    // childId 0 is the window itself; children count from 1, so 3 asks for child(2).
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (iface && childId > 0)
        iface = iface->child(childId - 1);
    auto* bridge = dynamic_cast<TAccessibleBridge*>(iface);
    if (!bridge)
        return;
    if (event == EVENT_OBJECT_STATECHANGE) {
        const uint32_t changed = bridge->TakeStateChange();
        if (changed == 0)
            return;
        QAccessibleStateChangeEvent stateEvent(bridge, StateOfBits(changed));
        QAccessible::updateAccessibility(&stateEvent);
    } else if (bridge->valueInterface()) {
        // The range is tested before the text, so a part with both is reported as a number.
        QAccessibleValueChangeEvent valueEvent(bridge, bridge->valueInterface()->currentValue());
        QAccessible::updateAccessibility(&valueEvent);
    } else if (bridge->textInterface()) {
        QString old;
        const QString now = bridge->TakeTextChange(old);
        // Told as one replacement at offset 0: the whole old text goes and the whole new text
        // comes.
        QAccessibleTextUpdateEvent textEvent(bridge, 0, old, now);
        QAccessible::updateAccessibility(&textEvent);
    } else {
        QAccessibleValueChangeEvent valueEvent(bridge, bridge->text(QAccessible::Value));
        QAccessible::updateAccessibility(&valueEvent);
    }
}

} // namespace

void InstallAccessibleBridge()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(BridgeFactory);
    installed = true;
}

// Sends nothing without a widget or an active reader, which also avoids making bridges nobody asks
// for. State and value changes need the bridge to tell what changed; other events carry just the
// widget and, for a positive childId, the child's index counted from 0.
void SendAccessibleEvent(uint32_t event, HWND window, int childId)
{
    QWidget* widget = WidgetOf(window);
    if (!widget || !QAccessible::isActive())
        return;
    if (event == EVENT_OBJECT_STATECHANGE || event == EVENT_OBJECT_VALUECHANGE) {
        SendChangeEvent(event, widget, childId);
        return;
    }
    QAccessibleEvent accessibleEvent(widget, EventType(event));
    if (childId > 0)
        accessibleEvent.setChild(childId - 1);
    QAccessible::updateAccessibility(&accessibleEvent);
}

// Deleting a part's interface also gives up the bridge's share in its object. The window's own
// interface is not in this map and stays with the toolkit.
void ForgetAccessibleObjects(HWND window)
{
    auto& parts = PartInterfaces();
    for (auto it = parts.begin(); it != parts.end();) {
        if (it->second.window != window) {
            ++it;
            continue;
        }
        if (QAccessible::accessibleInterface(it->second.id))
            QAccessible::deleteAccessibleInterface(it->second.id);
        it = parts.erase(it);
    }
}
