#include "app/main/frame/form_main.h"

#include "platform/gui/services/shell.h"

// What the main window says when the desktop could not open something for the program: the Info buttons'
// files, Open directory, a file opened by a click on its icon, the links of every window.

namespace {

std::string OpenFailureText(const TOpenFailure& failure)
{
    return "\"" + failure.Target + "\" could not be opened.\n" + failure.Command + ": " + failure.Error;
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
