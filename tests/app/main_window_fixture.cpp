#include "main_window_fixture.h"

#include "controls/toolbars/item.h"
#include "gui_driver.h"
#include "platform/gui/forms/screen.h"

#include <algorithm>

TBarCustomItem* MenuEntryOf(TBarCustomItem* menu, TBasicAction* command)
{
    for (int i = 0; i < menu->Count(); ++i)
        if (menu->Items(i)->Action() == command)
            return menu->Items(i);
    return nullptr;
}

int DarkTextPixels(TBitmap& picture, const TRect& part)
{
    int dark = 0;
    for (int y = part.Top; y < part.Bottom; ++y)
        for (int x = part.Left; x < part.Right; ++x) {
            const TColor c = picture.Canvas()->Pixels(x, y);
            dark += (c & 0xFF) < 0x50 && ((c >> 8) & 0xFF) < 0x50 && ((c >> 16) & 0xFF) < 0x50;
        }
    return dark;
}

void MainWindow::SetUp()
{
    ProgramDir = Temp.MakeDir("program");
    ConfigHome = Temp.Path() + "/config";
    SetWindowServices(&Services);
}

void MainWindow::TearDown()
{
    if (Form) {
        Form->Free();
        Form = nullptr;
        Pump();
    }
    SetWindowServices(nullptr);
}

TFormMain* MainWindow::Start(std::vector<std::string> arguments)
{
    TMainStartup startup;
    startup.ExecutablePath = ProgramDir + "/quillmark";
    startup.Storage.ConfigHome = ConfigHome;
    startup.Arguments = std::move(arguments);
    Form = new TFormMain(nullptr, startup);
    Form->Show();
    Pump();
    return Form;
}

void MainWindow::FitToScreen()
{
    Form->SetBounds(0, 0, std::min(Form->Width(), Screen->Width()),
                    std::min(Form->Height(), Screen->Height()));
    Pump();
}

void MainWindow::CloseAndFree()
{
    Form->Close();
    Form->Free();
    Form = nullptr;
    Pump();
}
