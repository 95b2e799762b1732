#pragma once

#include <string>

// The check after each test of the windows' suites, pass or fail: what the test left behind (a window still
// shown, an open menu, the mouse capture or a toolkit grab, timers pending on a manual clock) fails that
// test, named, and is put away, so that the tests after it start as the first one did.
void CheckEachTestForLeftovers();

// What is left now, one line each (empty when nothing is), put away as it is found.
std::string TakeLeftovers();
