#include "controls/pack/inputs/browse_dialog.h"
#include "controls/pack/inputs/special_folder_ids.h"

#include "platform/gui/forms/application.h"
#include "scripted_file_dialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Step = TScriptedFileDialogs::TBrowseStep;

class BrowseDialog : public testing::Test
{
protected:
    // The process number in the directory name keeps test processes that run at the same time out
    // of each other's folders.
    BrowseDialog()
        : dialog(nullptr), top(fs::temp_directory_path() / ("qm_browse_" + std::to_string(getpid())))
    {
        fs::create_directories(top / "out");
        fs::create_directories(top / "in");
        dialog.SetHeadline("Output directory:");
        dialog.SetOptions({boContextHelp, boDirsOnly, boNewDlgStyle, boEditBox});
    }
    ~BrowseDialog() override { fs::remove_all(top); }
    std::string Folder(const char* name) const { return (top / name).string(); }

    // Declared ahead of the dialog, so it is in place before the dialog is made and is destroyed
    // after it.
    TScriptedFileDialogs script;
    TRQBrowseDialog dialog;
    fs::path top;
};

} // namespace

TEST_F(BrowseDialog, TheMainWindowsOptionsAndAChosenFolder)
{
    std::vector<std::string> log;
    dialog.OnInitialise = [&](TObject*) { log.push_back("initialise"); };
    dialog.OnSelChange = [&](TObject*, const std::string&, const std::string& name, std::string& status,
                             bool&) {
        log.push_back("select " + name);
        status = "ignored in the new style";
    };
    dialog.OnClose = [&](TObject*) { log.push_back("close"); };
    dialog.SetFolderName(Folder("in"));
    script.browseScripts.push_back({{Step::Select, Folder("out")}, {Step::Ok, ""}});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FolderName(), Folder("out"));
    EXPECT_EQ(dialog.DisplayName(), "out");
    // The preset folder reports a selection of its own right after the start, so "select in" comes
    // before the first scripted step.
    EXPECT_EQ(log, (std::vector<std::string>{"initialise", "select in", "select out", "close"}));

    const TFolderBrowseRequest& request = script.browseRequests.front();
    // Without a root number the dialog starts at the top of the file system.
    EXPECT_EQ(request.Root, "/");
    EXPECT_EQ(request.Headline, "Output directory:");
    EXPECT_EQ(request.Selected, Folder("in"));
    EXPECT_TRUE(request.EditBox);
    EXPECT_FALSE(request.HelpKey) << "context help keeps F1 to the dialog";
    EXPECT_FALSE(request.HelpButton);
    EXPECT_FALSE(request.StatusText) << "no status line in the new style";
    EXPECT_TRUE(request.MakeFolderButton);

    script.browseScripts.push_back({{Step::Cancel, ""}});
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FolderName(), Folder("out")) << "a cancelled dialog changes nothing";
}

TEST_F(BrowseDialog, RootsAreSpecialFolderNumbersThisDesktopHas)
{
    // A refused number throws in the setter and leaves the root at 0. A number that is accepted
    // but has no folder here, such as 0x0014 below, fails only in Execute.
    EXPECT_THROW(dialog.SetRootFolderID(0x8000), ERQShellFolders);
    EXPECT_THROW(dialog.SetRootFolderID(0x0F), ERQShellFolders);
    EXPECT_EQ(dialog.RootFolderID(), 0);

    // The value is copied into a string because the pointer from getenv may no longer hold after
    // setenv. The environment belongs to the whole process, so the tests that follow would
    // otherwise see the temporary home.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", top.c_str(), 1);
    setenv("XDG_CACHE_HOME", Folder("in").c_str(), 1);
    EXPECT_EQ(SpecialFolderPath(CSIDL_PROFILE), top.string());
    EXPECT_EQ(SpecialFolderPath(CSIDL_INTERNET_CACHE), Folder("in"));
    EXPECT_EQ(SpecialFolderPath(CSIDL_APPDATA), std::nullopt) << "no such folder under this home";
    dialog.SetRootFolderID(CSIDL_PROFILE);
    // The script picks a folder outside the root; the choice is not taken, and the root itself is
    // the result.
    script.browseScripts.push_back({{Step::Select, "/etc"}, {Step::Ok, ""}});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FolderName(), top.string()) << "nothing above the root";

    dialog.SetRootFolderID(0x0014); // the fonts folder: none here
    // Caught by hand and not with EXPECT_THROW, as the message is checked too; ADD_FAILURE covers
    // the case that nothing is thrown.
    try {
        dialog.Execute();
        ADD_FAILURE() << "no root";
    } catch (const ERQShellFolders& error) {
        EXPECT_EQ(error.Message(), "Root folder not supported on this system");
    }
    EXPECT_EQ(script.browseRequests.size(), 1u) << "no window for a root this desktop lacks";
    unsetenv("XDG_CACHE_HOME");
    setenv("HOME", home.c_str(), 1);
}

TEST_F(BrowseDialog, TheOwnerMayDisableOkAndKeepTheDialogOpen)
{
    // The handler's last argument switches the OK button, which this one turns off for the folder
    // "in" alone.
    dialog.OnSelChange = [&](TObject*, const std::string&, const std::string& name, std::string&, bool& ok) {
        ok = name != "in";
    };
    // The first OK falls on the disabled folder and leaves the dialog open, so the script can go
    // on to "out" and confirm that.
    script.browseScripts.push_back(
        {{Step::Select, Folder("in")}, {Step::Ok, ""}, {Step::Select, Folder("out")}, {Step::Ok, ""}});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(script.okRefused, 1) << "OK did nothing for the disabled folder";
    EXPECT_FALSE(script.browseStates[1].OkEnabled);
    EXPECT_EQ(dialog.FolderName(), Folder("out"));

    // A typed name that is no folder: without a handler the dialog closes without a choice.
    script.browseScripts.push_back({{Step::Type, "missing"}, {Step::Ok, ""}});
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FolderName(), Folder("out"));

    std::vector<std::string> typed;
    // With canClose set to false the dialog stays open after the bad name, which lets the script
    // type an existing folder and confirm again.
    dialog.OnValidationFailed = [&](TObject*, const std::string& text, bool& canClose) {
        typed.push_back(text);
        canClose = false;
    };
    script.browseScripts.push_back(
        {{Step::Type, "missing"}, {Step::Ok, ""}, {Step::Type, Folder("in")}, {Step::Ok, ""}});
    // The handler from above would keep OK disabled for "in", the folder this script ends on.
    dialog.OnSelChange = nullptr;
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(typed, std::vector<std::string>{"missing"});
    EXPECT_EQ(dialog.FolderName(), Folder("in"));
}

TEST_F(BrowseDialog, HelpComesFromTheButtonOrFOneAsTheOptionsSay)
{
    std::vector<uint16_t> commands;
    // The handler refers to a local vector while Application outlives the test, so it has to be
    // taken off again at the end.
    Application->OnHelp = [&](uint16_t command, intptr_t, bool&) {
        commands.push_back(command);
        return true;
    };
    bool cancel = false;
    // Reads the local flag at each call, so the test can turn cancelling on and off without
    // setting a new handler.
    dialog.OnHelp = [&](TObject*, bool& c) { c = cancel; };
    dialog.SetHelpContext(42);

    // Without boContextHelp both the button and F1 reach the application's help, one command each.
    dialog.SetOptions({boDirsOnly, boShowHelp});
    script.browseScripts.push_back({{Step::HelpButton, ""}, {Step::F1, ""}, {Step::Cancel, ""}});
    dialog.Execute();
    EXPECT_EQ(commands, (std::vector<uint16_t>{HELP_CONTEXT, HELP_CONTEXT}));

    dialog.SetOptions({boContextHelp, boShowHelp, boNewDlgStyle});
    script.browseScripts.push_back({{Step::HelpButton, ""}, {Step::F1, ""}, {Step::Cancel, ""}});
    dialog.Execute();
    EXPECT_EQ(commands.size(), 2u) << "no Help button in the new style, F1 left to the dialog";

    dialog.SetOptions({boDirsOnly});
    dialog.SetHelpType(htKeyword);
    dialog.SetHelpKeyword("folders");
    cancel = true;
    // The same F1 is played twice: cancelled by OnHelp it adds no command, and allowed it sends
    // HELP_KEY, because the help type is now a keyword.
    script.browseScripts.push_back({{Step::F1, ""}, {Step::Cancel, ""}});
    dialog.Execute();
    EXPECT_EQ(commands.size(), 2u) << "OnHelp cancelled";
    cancel = false;
    script.browseScripts.push_back({{Step::F1, ""}, {Step::Cancel, ""}});
    dialog.Execute();
    EXPECT_EQ(commands.back(), HELP_KEY);
    Application->OnHelp = nullptr;
}
