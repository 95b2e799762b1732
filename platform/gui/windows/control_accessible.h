#pragma once

#include "platform/gui/windows/accessibility.h"

#include <functional>
#include <vector>

// The object a reader sees of a control: what the control answers through its Accessible* operations
// (control.h), with what every control has added: the unavailable, invisible, focusable and focused states,
// the place on the screen, and the children: the parts the control draws itself, then the child controls it
// shows. A windowed control's object is its window's own, whose parent is the parent window's; a windowless
// control's object is a part of its parent's. A control that draws parts of its own (tabs, links) gives an
// object derived from this one.

class TControl;
class TControlPartAccObject;
class TWinControl;

class TControlAccObject : public IAccessibleObject, public std::enable_shared_from_this<TControlAccObject>
{
public:
    explicit TControlAccObject(TControl* control) : FControl(control) {}
    // The control goes; the object answers nothing more.
    void ControlGoes() { FControl = nullptr; }
    TControl* Control() const { return FControl; }
    // A default action posted for a control of window (CM_ACCESSIBLEACTION) comes from the message loop.
    static void RunPostedAction(TWinControl& window, TMessage& message);

    bool Valid() const override { return FControl != nullptr; }
    HWND Window() const override;
    std::shared_ptr<IAccessibleObject> Parent() override;
    int ChildCount() override;
    std::shared_ptr<IAccessibleObject> Child(int index) override;
    std::string Name() override;
    std::string Value() override;
    int Role() override;
    uint32_t State() override;
    std::string KeyboardShortcut() override { return {}; }
    std::string DefaultAction() override;
    bool DoDefaultAction() override;
    bool Select() override;
    TRect Location() override;
    std::shared_ptr<IAccessibleObject> HitTest(TPoint screenPos) override;
    std::shared_ptr<IAccessibleObject> FocusedChild() override;
    std::shared_ptr<IAccessibleObject> Navigate(int direction) override;
    std::optional<TAccessibleRange> Range() override;
    bool SetRangeValue(double value) override;

    // Asks for the default action of the index-th part, done from the message loop as the control's own.
    bool PostPartAction(int index);

protected:
    // The parts the control draws itself, which come before its child controls among the children.
    virtual std::vector<std::shared_ptr<IAccessibleObject>> Parts() { return {}; }
    // Does what a click on the index-th part does, once the control has been found still there.
    virtual void DoPartAction(int) {}
    // The objects of count parts, made by make(index): those made before while their number stays the same
    // (a reader keeps them), new ones once it changed.
    std::vector<std::shared_ptr<IAccessibleObject>>
    KeptParts(int count, const std::function<std::shared_ptr<TControlPartAccObject>(int index)>& make);
    // The control shows and takes input.
    bool Available() const;

private:
    std::vector<std::shared_ptr<IAccessibleObject>> Children();
    bool PostAction(WPARAM part);

    TControl* FControl;                                         // null once the control has gone
    std::vector<std::shared_ptr<TControlPartAccObject>> FParts; // see KeptParts
};

// A part a control draws itself (a tab, a link), the index-th of its control's parts; what it answers beyond
// this comes from the control.
class TControlPartAccObject : public IAccessibleObject,
                              public std::enable_shared_from_this<TControlPartAccObject>
{
public:
    TControlPartAccObject(std::weak_ptr<TControlAccObject> owner, int index)
        : FOwner(std::move(owner)), FIndex(index)
    {}
    int Index() const { return FIndex; }
    // The control's parts changed: this one answers nothing more.
    void PartGoes() { FGone = true; }

    bool Valid() const override;
    HWND Window() const override;
    std::shared_ptr<IAccessibleObject> Parent() override { return FOwner.lock(); }
    int ChildCount() override { return 0; }
    std::shared_ptr<IAccessibleObject> Child(int index) override;
    std::string KeyboardShortcut() override { return {}; }
    bool DoDefaultAction() override;
    bool Select() override { return false; }
    std::shared_ptr<IAccessibleObject> HitTest(TPoint screenPos) override;
    std::shared_ptr<IAccessibleObject> FocusedChild() override { return nullptr; }
    std::shared_ptr<IAccessibleObject> Navigate(int) override { return nullptr; }

protected:
    // The control while it lives and the part is still one of its parts.
    TControl* Control() const;

private:
    std::weak_ptr<TControlAccObject> FOwner;
    int FIndex;         // the part's place among its control's parts
    bool FGone = false; // see PartGoes
};
