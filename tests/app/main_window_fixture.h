#pragma once

// The main window in a program folder of its own (a temporary folder, with the user's configuration folder
// beside it), with the message boxes recorded and answered as the test says.

#include "app/main/frame/form_main.h"
#include "support/scratch_folder.h"
#include "support/window_services.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

class TBarCustomItem;
class TBasicAction;
class TBitmap;
class TPngImageList;
struct TFolderBrowseRequest;
struct TRect;

// The entry of a menu bound to the command; nullptr when it has none.
TBarCustomItem* MenuEntryOf(const TBarCustomItem* menu, const TBasicAction* command);
// The colour that most opaque pixels of a picture of the list have: what shows where the picture is drawn.
TColor ActionPictureColour(TPngImageList& images, int index);
// How many pixels of a part of a picture are dark enough to be text in the menus' and windows' text colour.
int DarkTextPixels(TBitmap& picture, const TRect& part);

// That many copies of an MPEG-TS clip (MPEG-2 video, MP2 sound) in a folder of the scratch folder: files
// a launcher names on the command line.
std::vector<std::string> TransportStreamsNamed(const ScratchFolder& temp, int count);

class TRecordingWindowServices : public IWindowServices
{
public:
    int ShowMsgBox(const std::string& text, const std::string&, TWindowHandle, unsigned flags) override
    {
        Boxes.push_back(text);
        if (OnBox)
            OnBox(text);
        return (flags & MB_TYPEMASK) == MB_YESNO ? YesNoAnswer : DefaultMsgBoxAnswer(flags);
    }
    bool SetWindowTopmost(TWindowHandle, bool) override { return true; }

    std::vector<std::string> Boxes;
    int YesNoAnswer = IDYES;
    std::function<void(const std::string& text)> OnBox;
};

class MainWindow : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program: the main window created as the entry routine creates it, shown.
    TFormMain* Start(std::vector<std::string> arguments = {});
    // The main window created as the entry routine creates it, not shown yet.
    TFormMain* Create(std::vector<std::string> arguments = {});
    // The main window as the program makes it, not shown yet, with what killed runs left swept: the
    // secondary windows come once it has painted.
    TFormMain* CreateAsTheProgramDoes(std::vector<std::string> arguments = {});
    // What the program is started with: its folder, the user's folders and the arguments.
    TMainStartup Startup(std::vector<std::string> arguments) const;
    // Puts the window inside the test screen, which is smaller than the window's first size, so that what
    // the user clicks near its right and bottom edges, and the menus that open there, lie on the screen.
    void FitToScreen();
    // Closes the window as the user does and frees it.
    void CloseAndFree();
    // A file of the program folder.
    std::string ProgramFile(const std::string& relative) const { return ProgramDir + "/" + relative; }
    // The real encoder in the program's tools folder, behind a script that notes the arguments of each start
    // in the file starts, a start a line; the script's path.
    std::string NotingEncoder(const std::string& starts);
    // Add folder, then the output folder's Browse, each folder dialog cancelled: the requests the two
    // dialogs were shown with.
    std::vector<TFolderBrowseRequest> FolderDialogsShown();
    // Every window of the program with a name for its pictures: the main window and the secondary ones.
    std::vector<std::pair<std::string, TForm*>> EveryWindow(const TSecondaryWindows& windows) const;

    ScratchFolder Temp;
    std::string ProgramDir;
    std::string ConfigHome;
    std::string DataHome; // the user's data folder, which holds the user's own language files
    TRecordingWindowServices Services;
    TFormMain* Form = nullptr;
};
