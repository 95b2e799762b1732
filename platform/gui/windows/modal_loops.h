#pragma once

#include <functional>

// The loops that run below their caller until the user answers: the toolkit's file dialogs and message
// boxes, the popup menus and the modal forms of the layer, and the menus of a component library that runs
// loops of its own.
//
// Such a loop lives on its caller's stack, and its window has one of the program's windows for its parent
// or owner: the program must not free that window while the loop runs, as closing the main window does. The
// system's request to end the program (a termination signal) is taken while a loop runs: it ends every open
// loop as if the user had cancelled it, and the request is handed on from the loop below once the last has
// returned (see TApplication::WatchTerminationSignals).

// Made around one loop, with what ends it as if the user had cancelled it (Cancel, Esc).
class TModalLoop
{
public:
    explicit TModalLoop(std::function<void()> end);
    ~TModalLoop();
    TModalLoop(const TModalLoop&) = delete;
    TModalLoop& operator=(const TModalLoop&) = delete;

    // False while the loops are being ended: the loop is not to start, and its caller answers as if it
    // had been cancelled.
    bool MayRun() const;

private:
    std::function<void()> FEnd; // ends the loop; called once at most
    bool FEnded = false;        // FEnd has been called
    friend void EndModalLoops(std::function<void()> then);
};

// Whether a loop is open.
bool ModalLoopsOpen();
// Whether the loops are being ended (from EndModalLoops until its then is called, or for good): a loop that
// returns meanwhile was ended, not answered by the user.
bool ModalLoopsEnding();
// From now on no loop starts, as while they are being ended; those open are left as they are. For the end
// of the program without another turn of the loop (the display gone).
void RefuseModalLoops();

// Ends every open loop, the innermost first, and calls then from the loop below once the last has returned;
// no loop starts meanwhile. With none open, then is called at once.
void EndModalLoops(std::function<void()> then);
