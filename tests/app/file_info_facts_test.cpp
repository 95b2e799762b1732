// The media information window shows a file's pictures as the file holds them, through the main window's
// command, on clips made by the real encoder and read by the real MediaInfo library: a rate the library
// calls variable where the pictures' times are steady, a count of pictures where the file holds none, and
// a shape that is no standard one, whether the file states it or not, in one form.

#include "app/file_info/form_file_info.h"
#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "controls/grid/data_grid/data_grid.h"
#include "engine/kit/app_params.h"
#include "engine/test_media.h"
#include "main_window_fixture.h"
#include "manual_clock.h"
#include "platform/gui/windows/actions.h"
#include "reads_beside_windows.h"

#include <string>

namespace {

using S = TFileInfoModuleStrings;

class MediaWindowFacts : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        Start();
        AppParams.ffmpeg = test_media::FFmpegPath();
        AppParams.MediaInfoDll = test_media::MediaInfoLibrary();
        Window = new TFormFileInfo(Form, Form->WindowLooks());
        Form->LinkFileInfoWindow(*Window);
    }

    TFormFileInfo* Window = nullptr;
};

} // namespace

TEST_F(MediaWindowFacts, ThePicturesShowAsTheFileHoldsThem)
{
    const std::string lively = "-i " + test_media::Quote(test_media::LivelyClip(160, 120, "30", 9));
    const std::string h264 = " -c:v libx264 -preset ultrafast";
    const auto shape = [](const char* size, const char* pixels) {
        return "-f lavfi -i testsrc2=size=" + std::string(size) +
               ":rate=5:duration=0.2 -vf setsar=" + pixels + " -c:v libx264 -preset ultrafast";
    };
    struct Case
    {
        std::string Clip;
        const char* FPS;
        const char* Frames;
        const char* Shape;
    };
    const Case cases[] = {
        // The library: "15.00 (variable)".
        {test_media::Generated("steady 15 fps.ts", lively + " -r 15 -frames:v 134" + h264), "15.00", "~ 134",
         "4:3"},
        // The library: 120 pictures, a constant 60 fps.
        {test_media::Generated("two pictures.flv",
                               lively + " -frames:v 2 -vf setpts=N/TB -fps_mode passthrough -r 60" + h264),
         "1.00", "~ 2", "4:3"},
        // The library: "16:9"; the report states no shape.
        {test_media::Generated("84x48 unstated.mp4", shape("84x48", "0")), "5.00", "~ 1", "7:4"},
        // The library: "4:3"; the report states 26:19.
        {test_media::Generated("52x38 square.mp4", shape("52x38", "1")), "5.00", "~ 1", "26:19"},
    };
    TManualClock clock;
    for (const Case& c : cases)
        ASSERT_TRUE(Form->FileAdding().AddToList(c.Clip, true));
    Form->FileListView().Grid()->SetSelectedRow(0);
    Form->InitControls();
    Form->Actions.actShowHideFileInfo->Execute();
    ASSERT_TRUE(Window->Visible());
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(c.Clip);
        Form->FileListView().Grid()->SetSelectedRow(row);
        clock.Advance(200);
        ASSERT_EQ(Window->ShownFileName(), c.Clip);
        ASSERT_TRUE(WaitForFileInfoRead(*Window, &clock));
        EXPECT_EQ(Window->ShownValue(&S::lblFPS), c.FPS);
        EXPECT_EQ(Window->ShownValue(&S::lblVideoFrames), c.Frames);
        EXPECT_EQ(Window->ShownValue(&S::lblDisplayAspectRatio), c.Shape);
    }
}
