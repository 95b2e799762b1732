#pragma once

#include <chrono>
#include <functional>

// A long work of the windows' thread that takes turns of the message loop as it goes (a conversion run) is
// done on a stack of its own. Each of its turns hands back to the loop that runs then (the application's, or
// that of a dialog the user opened meanwhile), which handles what is queued and resumes the work: a dialog
// opened during the work does not hold the work below it, and the work goes on beside it.
//
// The work's own dialogs (a message box it shows) run their loops on its stack as usual; inside them, a
// turn handles the messages there and hands nothing back.

// Does the work on its own stack, handling the windows' messages until it has ended; rethrows what it threw.
// Inside another such work, or without a stack to be had, the work is done here, on the caller's stack.
void DoOnOwnStack(const std::function<void()>& work);

// For the message loop's functions: true on a work's own stack outside its own dialogs, where a turn hands
// back to the windows' loop.
bool HandsBackItsTurns();
// Hands the turn back to the windows' loop; returns once the loop has handled what was queued. False, having
// done nothing, where turns are not handed back (see HandsBackItsTurns).
bool HandBackTurn();
// Hands the turns back until done() holds or the time is up; done() is looked at again at each
// WakeOwnStack. False, having waited for nothing, where turns are not handed back.
bool HandBackUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
// From any thread: a work waiting in HandBackUntil looks at what it waits for again.
void WakeOwnStack();

// Counts, for as long as it lives, a loop that handles messages on the work's stack itself.
class TMessagesOnOwnStack
{
public:
    TMessagesOnOwnStack();
    ~TMessagesOnOwnStack();
    TMessagesOnOwnStack(const TMessagesOnOwnStack&) = delete;
    TMessagesOnOwnStack& operator=(const TMessagesOnOwnStack&) = delete;

private:
    bool FCounted = false;
};
