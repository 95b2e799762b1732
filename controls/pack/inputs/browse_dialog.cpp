/*
 * Runs the toolkit's folder dialog on behalf of a component and turns its callbacks into the
 * component's events. Execute resolves the root number to a path, packs the properties into a
 * request and blocks in BrowseForFolder, which gets the component itself as the receiver of
 * events. The chosen folder is stored only after the dialog returns one.
 */
#include "controls/pack/inputs/browse_dialog.h"

#include "controls/pack/inputs/special_folder_ids.h"
#include "platform/gui/forms/application.h"

#include <filesystem>

TRQBrowseDialog::TRQBrowseDialog(TComponent* owner) : TComponent(owner) {}

void TRQBrowseDialog::SetRootFolderID(int value)
{
    if (value == fRootFolderID)
        return;
    // Only the number is checked here; whether it has a folder on this desktop shows in Execute.
    // 0x0F raises and leaves the old root in place.
    if (!IsSpecialFolderID(value))
        throw ERQShellFolders("Invalid special folder ID");
    fRootFolderID = value;
}

std::string FolderDisplayName(const std::string& folder)
{
    // The filename of "/srv/music" is "music"; that of "/" is empty, so the path itself is shown.
    const std::string name = std::filesystem::path(folder).filename().string();
    return name.empty() ? folder : name;
}

bool TRQBrowseDialog::HelpAvailable() const
{
    // Only the field that matches the help type counts: a keyword is ignored while the type is
    // htContext.
    return fHelpType == htKeyword ? !fHelpKeyword.empty() : fHelpContext != 0;
}

TFolderBrowseRequest TRQBrowseDialog::Request(const std::string& root) const
{
    // The default options give an old-style dialog with a make-folder button, no status line, no
    // Help button and HelpKey off. boDirsOnly is not part of the request: SelectionChanged
    // enforces it.
    const bool newStyle = fOptions.Contains(boNewDlgStyle);
    TFolderBrowseRequest request;
    request.Title = fTitle;
    request.Headline = fHeadline;
    request.Root = root;
    request.Selected = fFolderName;
    request.EditBox = fOptions.Contains(boEditBox);
    request.StatusText = !newStyle && fOptions.Contains(boStatusText);
    request.HelpButton = !newStyle && fOptions.Contains(boShowHelp);
    request.HelpEnabled = HelpAvailable();
    request.HelpKey = !fOptions.Contains(boContextHelp);
    request.MakeFolderButton = !(newStyle && fOptions.Contains(boHideMakeFolderBtn));
    request.UsageHint = newStyle && fOptions.Contains(boHint) && !fOptions.Contains(boEditBox);
    return request;
}

bool TRQBrowseDialog::Execute()
{
    const std::optional<std::string> root = SpecialFolderPath(fRootFolderID);
    if (!root)
        throw ERQShellFolders("Root folder not supported on this system");
    fShowing = true;
    const std::optional<std::string> chosen = FileDialogs().BrowseForFolder(Request(*root), *this);
    fShowing = false;
    // A cancelled dialog leaves the preselected folder and the display name as they were.
    if (!chosen)
        return false;
    fFolderName = *chosen;
    fDisplayName = FolderDisplayName(*chosen);
    return true;
}

void TRQBrowseDialog::Initialised()
{
    if (OnInitialise)
        OnInitialise(this);
}

void TRQBrowseDialog::SelectionChanged(const std::string& folder, std::string& statusText, bool& okEnabled)
{
    // An item without a folder switches OK off under boDirsOnly. Both handlers run after this and
    // may override it, OnSelChangeEx last, seeing what OnSelChange left.
    okEnabled = okEnabled && (!fOptions.Contains(boDirsOnly) || !folder.empty());
    statusText.clear();
    if (OnSelChange)
        OnSelChange(this, folder, FolderDisplayName(folder), statusText, okEnabled);
    if (OnSelChangeEx)
        OnSelChangeEx(this, folder, statusText, okEnabled);
}

bool TRQBrowseDialog::ValidationFailed(const std::string& typedName)
{
    bool canClose = true;
    if (OnValidationFailed)
        OnValidationFailed(this, typedName, canClose);
    return canClose;
}

void TRQBrowseDialog::HelpRequested()
{
    if (!HelpAvailable())
        return;
    // An exception from the handler or the help call ends here and goes to the application, not
    // back into the dialog that asked for help.
    try {
        bool cancel = false;
        if (OnHelp)
            OnHelp(this, cancel);
        if (cancel)
            return;
        if (fHelpType == htKeyword)
            Application->HelpKeyword(fHelpKeyword);
        else
            Application->HelpContext(fHelpContext);
    } catch (...) {
        Application->HandleException(this);
    }
}

void TRQBrowseDialog::Closing()
{
    if (OnClose)
        OnClose(this);
}
