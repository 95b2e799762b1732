#pragma once

// A window read as a screen reader reads it: through the toolkit's accessibility interfaces, which the
// desktop's accessibility bus serves to readers, walked down from the window's own. Nodes are plain values;
// a node's Id lets a test act on its part as a reader does.

#include "platform/gui/windows/win_control.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

struct TReaderNode
{
    unsigned Id = 0; // the toolkit's id of the part's interface
    int Role = 0;    // the toolkit's roles carry the numbers of accessibility.h
    std::string Name;
    std::string Value; // the text, or the number of a part with a range
    bool Disabled = false;
    bool Focusable = false;
    bool Focused = false;
    bool Checked = false;
    bool Mixed = false;
    bool Invisible = false;
    bool ReadOnly = false;
    bool Expanded = false;
    bool Selected = false;
    std::vector<std::string> Actions; // what a reader can ask the part to do, SetFocus left out
    std::vector<TReaderNode> Children;

    // The first node of the tree under this one, itself included, with that name (and that role, unless 0);
    // nullptr for none.
    const TReaderNode* Find(const std::string& name, int role = 0) const;
    // The node of the tree with that id; nullptr for none.
    const TReaderNode* FindId(unsigned id) const;
    // The states a test compares, in words: "checked", "mixed", "disabled", "expanded", "selected",
    // "read-only", apart by blanks.
    std::string States() const;
    // Every node of the tree under this one, itself included, depth first.
    std::vector<const TReaderNode*> All() const;
};

// The tree a reader reads from the control's window.
TReaderNode ReadWindow(TWinControl& window);
// The id of the part a reader reads for the control: its window's, or for a windowless control the part of
// its parent's window that lies where the control does; 0 for none.
unsigned ReaderId(TControl& control);
// The tree a reader reads from the part that has the keyboard focus in the application, alone (no
// children); an empty node when none has.
TReaderNode ReadFocus();
// A reader's call of an action on a part; false when the part is gone or does not offer it.
bool DoReaderAction(const TReaderNode& node, const std::string& action);
// A reader's call setting the number of a part with a range; false when it has none.
bool SetReaderValue(const TReaderNode& node, double value);

// What a reader hears while this lives: the events the windows tell the toolkit's accessibility, each with
// the part it names read at the time through the toolkit's interfaces. (The offscreen platform has no
// accessibility of its own to hear them from.)
class TReaderEvents
{
public:
    struct TEvent
    {
        std::string Kind; // "focus", "state", "value", "text" or "other"
        TReaderNode Part;
    };
    TReaderEvents();
    ~TReaderEvents();
    TReaderEvents(const TReaderEvents&) = delete;
    TReaderEvents& operator=(const TReaderEvents&) = delete;

    const std::vector<TEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<TEvent> events_;
    int listener_ = 0;
};

// A reader on a thread of its own that asks the window's thread for the window's name, call after call, each
// waiting for its answer, as a reader's calls over the desktop's accessibility bus reach the program: they
// are answered where the window's thread takes its events.
class TReaderCalls
{
public:
    explicit TReaderCalls(TWinControl& window);
    ~TReaderCalls();
    TReaderCalls(const TReaderCalls&) = delete;
    TReaderCalls& operator=(const TReaderCalls&) = delete;

    int Answered() const;
    // Every answer named the window.
    bool EveryAnswerNamed() const;
    // Waits, on any thread but the window's, until so many calls have been answered or the time is up;
    // whether they were.
    bool WaitForAnswers(int count, std::chrono::seconds limit) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
