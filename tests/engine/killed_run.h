#pragma once

#include <string>
#include <vector>

// What a run killed as it began its outputs leaves: in a process of its own, a run folder in the temporary
// folder notes the claims of the outputs' names and the files made beside them to be written into, and the
// process is killed then. False where it could not claim every output, or was not killed.
bool LeaveWhatAKilledRunLeaves(const std::vector<std::string>& outputs);

// What an analysis killed as the MediaInfo library opens a file whose name is not UTF-8 leaves: in a process
// of its own, the library's opening of the link the program made to the file waits until the process is
// killed. False where the library never opened such a link, or the process was not killed.
bool LeaveWhatAKilledAnalysisLeaves(const std::string& fileName);
