#pragma once

#include <string>

// The pictures of the screen the desktop tests leave under the tree's screenshot folder: evidence for a
// reader beside a test's verdict, never part of it. A picture that cannot be made (its tool did not end in
// its time on a loaded machine) is reported, and the test goes on.

// Where the picture of that name goes; its folder is made, and an older picture of the name removed.
std::string PicturePath(const std::string& name);

// Says on the test's output that the picture was not saved, and why.
void ReportPictureNotSaved(const std::string& name, const std::string& why);
