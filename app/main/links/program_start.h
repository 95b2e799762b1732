#pragma once

#include "app/main/frame/form_main.h"

// The program as its entry routine starts it: the toolkit from the command line, the main window (with every
// argument that names a file) as CreateMainWindow makes it; from then on the system's requests to end
// (SIGTERM, SIGINT, SIGHUP) close the main window as the user would. Returns the main window, not yet shown:
// the message loop shows it.
TFormMain& StartProgram(int& argc, char** argv);

// The main window as the program makes it, not yet shown, with what killed runs left swept. The eight
// secondary windows, which its first showing does not need, come once it has painted (made at once by a
// command that shows one before then).
TFormMain& CreateMainWindow(TComponent* owner, TMainStartup startup);

// Removes what runs of programs killed or lost with the machine left (run_folder.h), and tells the user, in a
// message of its own once the main window shows, of each file left that nothing tells from another program's;
// and the folders their analyses of files whose names are not UTF-8 left (mediainfo_library.h).
void SweepRunLeftovers(TFormMain& formMain);
