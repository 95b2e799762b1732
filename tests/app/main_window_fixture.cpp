/*
 * Builds a main window around scratch folders for each test and offers helpers that read menus and
 * pictures. SetUp picks the folders and installs the recording message-box services, so it has to
 * run before a window is created: Startup hands those folders on. Start, Create and
 * CreateAsTheProgramDoes put the new window in Form, which the other helpers use. CloseAndFree or
 * TearDown ends it, and one of them must come before another start, because Form is simply
 * overwritten.
 */
#include "main_window_fixture.h"

#include "app/about/form_about.h"
#include "app/check_update/form_check_update.h"
#include "app/errors/form_errors.h"
#include "app/file_info/form_file_info.h"
#include "app/main/links/program_start.h"
#include "app/options/form_options.h"
#include "app/text_windows/form_cmd_line.h"
#include "app/text_windows/form_tools_info.h"
#include "controls/pack/images/png_image_list.h"
#include "controls/toolbars/items/item.h"
#include "engine/forms/form_progress.h"
#include "engine/test_media.h"
#include "gui_driver.h"
#include "platform/gui/forms/screen.h"
#include "platform/gui/services/dialogs.h"
#include "platform/gui/windows/actions.h"
#include "scripted_file_dialogs.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>

TBarCustomItem* MenuEntryOf(const TBarCustomItem* menu, const TBasicAction* command)
{
    // Only the menu's direct entries are compared, not those of submenus, and the first match
    // wins.
    for (int i = 0; i < menu->Count(); ++i)
        if (menu->Items(i)->Action() == command)
            return menu->Items(i);
    return nullptr;
}

TColor ActionPictureColour(TPngImageList& images, int index)
{
    TBitmap bitmap;
    images.PngImages()->Items(index)->PngImage()->ToBitmap(bitmap);
    std::map<TColor, int> counts;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto* row = static_cast<const uint8_t*>(bitmap.ScanLine(y));
        for (int x = 0; x < bitmap.Width(); ++x) {
            const uint8_t* p = row + 4 * x; // B, G, R, A
            // Only fully opaque pixels count. TColor keeps red in the low byte, so the bytes 10 20
            // 30 FF (hex) become 0x102030.
            if (p[3] == 255)
                ++counts[static_cast<TColor>(p[2] | p[1] << 8 | p[0] << 16)];
        }
    }
    TColor best = clNone;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        // A tie keeps the colour met first, the lowest value in the map's order; without an opaque
        // pixel the result stays clNone.
        if (count > most)
            best = colour, most = count;
    }
    return best;
}

int DarkTextPixels(TBitmap& picture, const TRect& part)
{
    int dark = 0;
    for (int y = part.Top; y < part.Bottom; ++y)
        for (int x = part.Left; x < part.Right; ++x) {
            const TColor c = picture.Canvas()->Pixels(x, y);
            // All three channels must be below 0x50, so pure red (0x0000FF) doesn't count as text.
            dark += (c & 0xFF) < 0x50 && ((c >> 8) & 0xFF) < 0x50 && ((c >> 16) & 0xFF) < 0x50;
        }
    return dark;
}

void MainWindow::SetUp()
{
    ProgramDir = Temp.MakeDir("program");
    ConfigHome = Temp.Path() + "/config";
    DataHome = Temp.Path() + "/data-home";
    SetWindowServices(&Services);
}

void MainWindow::TearDown()
{
    // Form is null here if the test created no window or CloseAndFree already ran. The window goes
    // while Services is still installed; the pointer is cleared afterwards because Services dies
    // with the fixture.
    if (Form) {
        Form->Free();
        Form = nullptr;
        Pump();
    }
    SetWindowServices(nullptr);
}

TFormMain* MainWindow::Start(std::vector<std::string> arguments)
{
    Create(std::move(arguments));
    Form->Show();
    Pump();
    return Form;
}

TMainStartup MainWindow::Startup(std::vector<std::string> arguments) const
{
    TMainStartup startup;
    startup.ExecutablePath = ProgramDir + "/quillmark";
    startup.Storage.ConfigHome = ConfigHome;
    startup.Storage.DataHome = DataHome;
    startup.Arguments = std::move(arguments);
    return startup;
}

TFormMain* MainWindow::Create(std::vector<std::string> arguments)
{
    Form = new TFormMain(nullptr, Startup(std::move(arguments)));
    return Form;
}

TFormMain* MainWindow::CreateAsTheProgramDoes(std::vector<std::string> arguments)
{
    Form = &CreateMainWindow(nullptr, Startup(std::move(arguments)));
    return Form;
}

void MainWindow::FitToScreen()
{
    // Each side shrinks on its own: 998 x 712 on an 800 x 900 screen becomes 800 x 712.
    Form->SetBounds(0, 0, std::min(Form->Width(), Screen->Width()),
                    std::min(Form->Height(), Screen->Height()));
    Pump();
}

std::string MainWindow::NotingEncoder(const std::string& starts)
{
    using test_media::Quote;
    Temp.MakeDir("program/tools");
    // "$*" joins the arguments into one line and >> keeps earlier starts, while "$@" passes each
    // argument on intact, spaces included. With exec the encoder replaces the shell, so its exit
    // status reaches the caller.
    const std::string encoder =
        Temp.Write("program/tools/ffmpeg", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> " + Quote(starts) +
                                               "\nexec " + Quote(test_media::FFmpegPath()) + " \"$@\"\n");
    std::filesystem::permissions(encoder, std::filesystem::perms::owner_all);
    return encoder;
}

std::vector<TFolderBrowseRequest> MainWindow::FolderDialogsShown()
{
    TScriptedFileDialogs dialogs;
    using Step = TScriptedFileDialogs::TBrowseStep;
    // One script per dialog, in the order the two commands below open them.
    dialogs.browseScripts = {{{Step::Cancel, ""}}, {{Step::Cancel, ""}}};
    Form->Actions.actAddFolder->Execute();
    Form->actBrowseOutDirExecute(nullptr);
    return dialogs.browseRequests;
}

std::vector<std::pair<std::string, TForm*>> MainWindow::EveryWindow(const TSecondaryWindows& windows) const
{
    return {{"main", Form},
            {"media", windows.FileInfo},
            {"error_log", windows.Errors},
            {"options", windows.Options},
            {"command_line", windows.CmdLine},
            {"tools_info", windows.ToolsInfo},
            {"about", windows.About},
            {"update_check", windows.CheckUpdate},
            {"progress", windows.Progress}};
}

void MainWindow::CloseAndFree()
{
    // Close comes before Free because closing writes the settings, which tests read afterwards.
    Form->Close();
    Form->Free();
    Form = nullptr;
    Pump();
}

std::vector<std::string> TransportStreamsNamed(const ScratchFolder& temp, int count)
{
    const std::string clip = test_media::Generated(
        "mpeg2 mp2.ts", "-f lavfi -i testsrc=size=64x48:rate=25:duration=1 -f lavfi -i "
                        "sine=frequency=440:sample_rate=44100:duration=1 -c:v mpeg2video -c:a mp2");
    std::filesystem::create_directories(temp / "named");
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        names.push_back(temp / ("named/clip_" + std::to_string(i) + ".ts"));
        // copy_file throws if the target exists, so a scratch folder serves only one call.
        std::filesystem::copy_file(clip, names.back());
    }
    return names;
}
