/*
 * Runs real conversions against a real progress window. SetUp makes a temporary folder, fills the
 * shared AppParams and joins the form to its host; a test then calls Input for each file and Run,
 * which drives the conversion through that host. TearDown removes the window and the folder.
 */
#include "progress_window_fixture.h"

#include "engine/kit/app_params.h"
#include "engine/progress/run_state.h"
#include "engine/test_media.h"
#include "platform/gui/graphics/canvas.h"

#include <cstdlib>
#include <filesystem>
#include <stdlib.h>

namespace fs = std::filesystem;

std::string EightSecondClip()
{
    const std::string path = test_media::Folder() + "/eight_seconds.mkv";
    if (!fs::exists(path)) {
        const std::string command =
            test_media::Quote(test_media::FFmpegPath()) +
            " -nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=8 "
            "-f lavfi -i sine=frequency=440:sample_rate=22050:duration=8 -c:v mpeg4 -c:a mp2 " +
            test_media::Quote(path);
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    return path;
}

int InkIn(TBitmap& bitmap, const TRect& rect)
{
    int ink = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        for (int x = rect.Left; x < rect.Right; ++x) {
            const TColor c = bitmap.Canvas()->Pixels(x, y);
            // The sums bind before the comparison, so a pixel counts when its three channels add
            // up to less than 384: (100, 120, 150) gives 370 and is ink, (128, 128, 128) is not.
            ink += (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128 ? 1 : 0;
        }
    }
    return ink;
}

void ProgressWindow::SetUp()
{
    std::string pattern = (fs::temp_directory_path() / "qm_progress_XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the pattern must be writable and holds the
    // folder's real name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
    fs::create_directories(Dir + "/program");
    InitAppParams(AppParams, Dir + "/program/quillmark");
    AppParams.ffmpeg = test_media::FFmpegPath();
    AppParams.MediaInfoDll = test_media::MediaInfoLibrary();
    AppParams.ScrollProgressToBottom = true;
    Looks.MonospaceFont = {"DejaVu Sans Mono", 9};
    Form = new TFormProgress(nullptr, Looks);
    Host = std::make_unique<ProgressWindowHost>(*Form);
    Settings = DefaultEncoderSettings(0);
    Settings.Advanced.AdditionalParams = "-filter:v realtime=speed=4";
    Options.OutDirIsInDir = true;
    BatchOnlyMode = false;
}

void ProgressWindow::TearDown()
{
    // The host keeps a reference to the form, so it goes first.
    Host.reset();
    Form->Free();
    fs::remove_all(Dir);
}

std::string ProgressWindow::Input(const std::string& name, const std::string& source)
{
    const std::string file = Dir + "/" + name;
    fs::copy_file(source, file, fs::copy_options::overwrite_existing);
    Files.Add(file);
    return file;
}

void ProgressWindow::Run()
{
    TBuilderEnvironment environment = DefaultBuilderEnvironment();
    environment.DefaultThreadCount = 2;
    TConversionRun run(*Host, Files, Settings, Options, environment);
    run.Execute();
    EXPECT_FALSE(ConversionRunning);
}
