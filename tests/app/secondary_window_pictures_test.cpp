#include "app/errors/form_errors.h"
#include "app/file_info/form_file_info.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/images/png_image_list.h"
#include "engine/texts/app_strings.h"
#include "gui_driver.h"
#include "main_window_fixture.h"

#include <map>

// The buttons of the error log and media information windows show the pictures of their commands, taken
// from the main window's pictures as its own commands take them.

namespace {

// The push buttons among the window's controls, by caption.
void CollectButtons(TWinControl* parent, std::map<std::string, TKvpPngButton*>& buttons)
{
    for (int i = 0; i < parent->ControlCount(); ++i) {
        if (auto* button = dynamic_cast<TKvpPngButton*>(parent->Controls(i)))
            buttons[button->Caption()] = button;
        else if (auto* child = dynamic_cast<TWinControl*>(parent->Controls(i)))
            CollectButtons(child, buttons);
    }
}

// Whether two pictures hold the same pixels.
bool SamePicture(const TPngImage& a, const TPngImage& b)
{
    TBitmap first;
    TBitmap second;
    a.ToBitmap(first);
    b.ToBitmap(second);
    return first.Width() == second.Width() && first.Height() == second.Height() &&
           PixelsThatDiffer(first, second) == 0;
}

TEST_F(MainWindow, SaveAndCopyButtonsOfTheLogAndMediaWindowsShowTheirPictures)
{
    Start();
    const TWindowLooks looks = Form->WindowLooks();
    auto* errors = new TFormErrors(Form, looks);
    auto* fileInfo = new TFormFileInfo(Form, looks);
    errors->Show();
    Pump();
    const struct
    {
        TForm* window;
        std::string caption;
        const char* picture;
        bool drawnInFull; // enabled now: the picture shows in its own colours
    } cases[] = {
        {errors, AppStrings->Errors.actSaveLog, "IMG_SAVE", true},
        {fileInfo, AppStrings->FileInfo.actSave, "IMG_SAVE", false},
        {fileInfo, AppStrings->FileInfo.btnCopy, "IMG_COPY", false},
    };
    TPngImageList& pictures = *Form->ilActions;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        std::map<std::string, TKvpPngButton*> buttons;
        CollectButtons(c.window, buttons);
        TKvpPngButton* button = buttons[c.caption];
        ASSERT_NE(button, nullptr);
        const int index = pictures.FindIndexByName(c.picture);
        ASSERT_GE(index, 0);
        EXPECT_TRUE(SamePicture(*button->PngImage(), *pictures.PngImages()->Items(index)->PngImage()))
            << "the button carries " << c.picture;
        if (c.drawnInFull) {
            std::unique_ptr<TBitmap> drawn = Render(button);
            SaveScreenshot(*drawn, "errors_window_save_button", 3);
            EXPECT_GE(CountPixels(*drawn, {0, 0, drawn->Width(), drawn->Height()},
                                  ActionPictureColour(pictures, index)),
                      8);
        }
    }
}

} // namespace
