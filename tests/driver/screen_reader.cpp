/*
 * Reads windows through Qt's accessibility interfaces into plain TReaderNode trees, and acts on a
 * live part through the id kept in its node. ReadPart does the reading for whole windows, for the
 * focused widget and for the parts that events name; searches by name or id run over the flat list
 * that All builds. TReaderEvents records the layer's accessibility events as they come.
 * TReaderCalls runs a second thread that posts one question at a time to the window's thread and
 * sleeps until it is answered; the two share counters under one mutex.
 */
#include "screen_reader.h"

#include "platform/gui/qt/window_data.h"
#include "platform/gui/qt/window_widget.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPointer>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Deeper than any window of the program: a loop in the tree ends here.
constexpr int MaxDepth = 40;

// A null or invalid interface gives a default node, with Id 0. Depth counts from 0 at the part
// first asked for; a part at MaxDepth is still read, but its children are not.
TReaderNode ReadPart(QAccessibleInterface* iface, int depth, bool withChildren)
{
    TReaderNode node;
    if (!iface || !iface->isValid())
        return node;
    // Asking for the id also registers the interface with the toolkit, which is how DoReaderAction
    // and SetReaderValue find the part again later.
    node.Id = QAccessible::uniqueId(iface);
    node.Role = static_cast<int>(iface->role());
    node.Name = iface->text(QAccessible::Name).toStdString();
    // A part with a range reports its number rather than its text: a slider standing at 30 gives
    // "30".
    if (QAccessibleValueInterface* value = iface->valueInterface())
        node.Value = value->currentValue().toString().toStdString();
    else
        node.Value = iface->text(QAccessible::Value).toStdString();
    const QAccessible::State state = iface->state();
    node.Disabled = state.disabled;
    node.Focusable = state.focusable;
    node.Focused = state.focused;
    node.Checked = state.checked;
    node.Mixed = state.checkStateMixed;
    node.Invisible = state.invisible;
    node.ReadOnly = state.readOnly;
    node.Expanded = state.expanded;
    node.Selected = state.selected;
    if (QAccessibleActionInterface* actions = iface->actionInterface())
        for (const QString& action : actions->actionNames())
            if (action != QAccessibleActionInterface::setFocusAction())
                node.Actions.push_back(action.toStdString());
    if (!withChildren || depth >= MaxDepth)
        return node;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i))
            node.Children.push_back(ReadPart(child, depth + 1, true));
    return node;
}

// Collects pointers into the tree itself, parents before their children; they hold only while the
// root node lives and its Children are not changed.
void Collect(const TReaderNode& node, std::vector<const TReaderNode*>& nodes)
{
    nodes.push_back(&node);
    for (const TReaderNode& child : node.Children)
        Collect(child, nodes);
}

const char* KindOf(uint32_t event)
{
    switch (event) {
    case EVENT_OBJECT_FOCUS:
        return "focus";
    case EVENT_OBJECT_STATECHANGE:
        return "state";
    case EVENT_OBJECT_VALUECHANGE:
        return "value";
    default:
        return "other";
    }
}

} // namespace

const TReaderNode* TReaderNode::Find(const std::string& name, int role) const
{
    // The result points into this tree, so keep the tree in a variable: a node found in a
    // temporary from ReadWindow() is gone after the statement.
    for (const TReaderNode* node : All())
        if (node->Name == name && (role == 0 || node->Role == role))
            return node;
    return nullptr;
}

const TReaderNode* TReaderNode::FindId(unsigned id) const
{
    for (const TReaderNode* node : All())
        if (node->Id == id)
            return node;
    return nullptr;
}

std::string TReaderNode::States() const
{
    // The order here is the order of the words: a part both disabled and checked gives "checked
    // disabled".
    const std::pair<bool, const char*> states[] = {{Checked, "checked"},   {Mixed, "mixed"},
                                                   {Disabled, "disabled"}, {Expanded, "expanded"},
                                                   {Selected, "selected"}, {ReadOnly, "read-only"}};
    std::string words;
    for (const auto& [on, word] : states)
        if (on)
            words += (words.empty() ? "" : " ") + std::string(word);
    return words;
}

std::vector<const TReaderNode*> TReaderNode::All() const
{
    std::vector<const TReaderNode*> nodes;
    Collect(*this, nodes);
    return nodes;
}

TReaderNode ReadWindow(TWinControl& window)
{
    return ReadPart(QAccessible::queryAccessibleInterface(window.Window().widget.data()), 0, true);
}

unsigned ReaderId(TControl& control)
{
    if (TWinControl* window = control.AsWinControl())
        return QAccessible::uniqueId(QAccessible::queryAccessibleInterface(window->Window().widget.data()));
    TWinControl* parent = control.Parent();
    QAccessibleInterface* above =
        parent ? QAccessible::queryAccessibleInterface(parent->Window().widget.data()) : nullptr;
    if (!above)
        return 0;
    // The toolkit gives a part's rectangle in screen coordinates, so the control's place is
    // converted first. With the parent's client area at (100, 50), a control at (10, 20) is looked
    // for at (110, 70). Position and size must match exactly, and the first matching part wins.
    const TPoint origin = parent->ClientToScreen({control.Left(), control.Top()});
    const QRect place(origin.X, origin.Y, control.Width(), control.Height());
    for (int i = 0; i < above->childCount(); ++i)
        if (QAccessibleInterface* part = above->child(i); part && part->rect() == place)
            return QAccessible::uniqueId(part);
    return 0;
}

TReaderNode ReadFocus()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? ReadPart(QAccessible::queryAccessibleInterface(focus), 0, false) : TReaderNode{};
}

bool DoReaderAction(const TReaderNode& node, const std::string& action)
{
    QAccessibleInterface* iface = QAccessible::accessibleInterface(node.Id);
    QAccessibleActionInterface* actions = iface && iface->isValid() ? iface->actionInterface() : nullptr;
    const QString name = QString::fromStdString(action);
    // The live part is asked, not node.Actions, so the set-focus action that ReadPart leaves out
    // can still be called here, and a change since the reading counts.
    if (!actions || !actions->actionNames().contains(name))
        return false;
    actions->doAction(name);
    return true;
}

bool SetReaderValue(const TReaderNode& node, double value)
{
    QAccessibleInterface* iface = QAccessible::accessibleInterface(node.Id);
    QAccessibleValueInterface* values = iface && iface->isValid() ? iface->valueInterface() : nullptr;
    if (!values)
        return false;
    values->setCurrentValue(value);
    return true;
}

TReaderEvents::TReaderEvents()
{
    // The listener holds this object's address, so the destructor must remove it before the object
    // goes.
    listener_ = AddAccessibleEventListener([this](uint32_t event, HWND window, int childId) {
        TWindowData* data = WindowDataOf(window);
        QAccessibleInterface* iface =
            data ? QAccessible::queryAccessibleInterface(data->widget.data()) : nullptr;
        // Child ids count from 1 and 0 means the window itself, while the toolkit counts children
        // from 0: id 3 is child(2). If no part is found, the event is still recorded, with an
        // empty node.
        if (iface && childId > 0)
            iface = iface->child(childId - 1);
        events_.push_back({KindOf(event), ReadPart(iface, 0, false)});
    });
}

TReaderEvents::~TReaderEvents()
{
    RemoveAccessibleEventListener(listener_);
}

// The answering side lives on the window's thread; the calling side is a thread of its own.
struct TReaderCalls::Impl
{
    // Qt delivers a posted event on the thread its receiver was made on, so TReaderCalls must be
    // constructed on the window's thread for the answers to come from there.
    class TAnswerer : public QObject
    {
    public:
        explicit TAnswerer(Impl& calls) : calls_(calls) {}

    protected:
        void customEvent(QEvent*) override
        {
            // The name is read before the lock is taken, so the other threads are not held up by
            // it. Once the window is gone the pointer is null and the name empty, which counts as
            // an unnamed answer.
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(calls_.widget.data());
            const QString name = iface ? iface->text(QAccessible::Name) : QString();
            {
                const std::lock_guard lock(calls_.mutex);
                // One unnamed answer makes this false for good.
                calls_.named = calls_.named && !name.isEmpty();
                ++calls_.answered;
            }
            calls_.changed.notify_all();
        }

    private:
        Impl& calls_;
    };

    explicit Impl(TWinControl& window) : widget(window.Window().widget), answerer(*this) {}

    void Call()
    {
        std::unique_lock lock(mutex);
        while (!stop) {
            // One question is open at a time: with 4 answered, the thread waits for the 5th. The
            // wait releases the mutex, which the answerer needs to count its answer, and it also
            // ends on stop, so a question never answered cannot hold up the destructor.
            const int asked = answered + 1;
            QCoreApplication::postEvent(&answerer, new QEvent(QEvent::User));
            changed.wait(lock, [&] { return stop || answered >= asked; });
        }
    }

    QPointer<QWidget> widget;
    TAnswerer answerer;
    mutable std::mutex mutex; // guards the fields below
    mutable std::condition_variable changed;
    int answered = 0;
    bool stop = false;
    bool named = true;  // every answer named the window
    std::thread caller; // last: it starts once the rest is in place
};

TReaderCalls::TReaderCalls(TWinControl& window) : impl_(std::make_unique<Impl>(window))
{
    impl_->caller = std::thread([this] { impl_->Call(); });
}

TReaderCalls::~TReaderCalls()
{
    {
        // Set under the mutex, so the caller cannot miss it between testing its condition and
        // falling asleep.
        const std::lock_guard lock(impl_->mutex);
        impl_->stop = true;
    }
    impl_->changed.notify_all();
    // The thread uses the members of Impl, so it must have ended before they are destroyed.
    impl_->caller.join();
}

int TReaderCalls::Answered() const
{
    const std::lock_guard lock(impl_->mutex);
    return impl_->answered;
}

bool TReaderCalls::EveryAnswerNamed() const
{
    const std::lock_guard lock(impl_->mutex);
    return impl_->named;
}

bool TReaderCalls::WaitForAnswers(int count, std::chrono::seconds limit) const
{
    std::unique_lock lock(impl_->mutex);
    // A count already reached returns at once; when the time runs out, the result is the condition
    // as it stands then.
    return impl_->changed.wait_for(lock, limit, [&] { return impl_->answered >= count; });
}
