#include "app/main/frame/form_main.h"

#include "platform/gui/services/shell.h"
#include "support/files.h"

#include <string>

// What the main window says when the desktop could not open something for the program: the Info buttons'
// files, Open directory, a file opened by a click on its icon, the links of every window. Three lines: what
// could not be opened, the desktop opener's reason, and what the user can do instead.

namespace {

std::string OpenFailureText(const TOpenFailure& failure)
{
    const bool address = IsAddress(failure.Target);
    const std::string what = address ? "The web page" : DirExists(failure.Target) ? "The folder" : "The file";
    const std::string instead =
        address ? "You can open it in your web browser." : "You can open it from your file manager.";
    return what + " \"" + failure.Target + "\" could not be opened.\n" + failure.Error + "\n" + instead;
}

} // namespace

void TFormMain::ReportOpenFailures()
{
    SetOpenFailureHandler([this](const TOpenFailure& failure) { ShowError(OpenFailureText(failure)); });
}

void TFormMain::StopReportingOpenFailures()
{
    SetOpenFailureHandler(nullptr);
}
