// Real clips added with the MediaInfo library and the encoder's report, and the list as the user sees it.

#include "controls/grid/column_kinds/check_box_column.h"
#include "controls/grid/column_kinds/number_column.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/columns/column_parts.h"
#include "engine/kit/app_params.h"
#include "engine/test_media.h"
#include "file_list_fixture.h"
#include "scripted_file_dialogs.h"
#include "support/system_colors.h"

namespace {

class FileListMedia : public FileListFixture
{
protected:
    void SetUp() override
    {
        FileListFixture::SetUp();
        saved = AppParams;
        AppParams.MediaInfoDll = test_media::MediaInfoLibrary();
        AppParams.ffmpeg = test_media::FFmpegPath();
    }
    void TearDown() override
    {
        AppParams = saved;
        FileListFixture::TearDown();
    }
    TAppParams saved;
    TScriptedFileDialogs dialogs;
};

TEST_F(FileListMedia, AnalysedCellsByMode)
{
    const TFileListColumns& c = view->Columns();
    mode = faQuick;
    ASSERT_TRUE(adding->AddToList(test_media::VideoWithThreeAudio(), true));
    EXPECT_EQ(CellText(c.colDuration, 0), "00:00:01");
    EXPECT_EQ(CellText(c.colVideoResolution, 0), "64 x 48");
    EXPECT_EQ(CellText(c.colVideoWidth, 0), "64");
    EXPECT_NE(CellText(c.colVideo, 0).find("64 x 48"), std::string::npos) << CellText(c.colVideo, 0);
    EXPECT_NE(CellText(c.colAudio, 0).find("Channels: 1"), std::string::npos) << CellText(c.colAudio, 0);
    EXPECT_EQ(CellText(c.colAudioChannels, 0), "1");

    ASSERT_TRUE(adding->AddToList(test_media::AudioOnly(), true));
    EXPECT_EQ(CellText(c.colVideo, 1), "");
    EXPECT_NE(CellText(c.colAudioCodec, 1), "");

    mode = faFull;
    ASSERT_TRUE(adding->AddToList(test_media::Interlaced(), true));
    EXPECT_EQ(CellText(c.colVideoFPS, 2), "25.00");
    EXPECT_EQ(CellText(c.colVideoScanType, 2), "interlaced");

    mode = faNone;
    ASSERT_TRUE(adding->AddToList(test_media::OddDimensions(), true));
    EXPECT_EQ(CellText(c.colDuration, 3), "");
    EXPECT_EQ(CellText(c.colVideoResolution, 3), "");
}

// A phone clip stored 64x36 and shown turned a quarter: the list gives the size and shape of the picture
// shown.
TEST_F(FileListMedia, AClipShownTurnedHasTheSizeItShows)
{
    const TFileListColumns& c = view->Columns();
    mode = faQuick;
    ASSERT_TRUE(adding->AddToList(test_media::Rotated(), true));
    EXPECT_EQ(CellText(c.colVideoWidth, 0), "36");
    EXPECT_EQ(CellText(c.colVideoHeight, 0), "64");
    EXPECT_EQ(CellText(c.colVideoResolution, 0), "36 x 64");
    EXPECT_EQ(CellText(c.colVideoDisplayAspect, 0), "9:16");
    EXPECT_NE(CellText(c.colVideo, 0).find("36 x 64"), std::string::npos) << CellText(c.colVideo, 0);
}

// A name whose bytes are not UTF-8 (Latin-1): the row has the file's facts, and the footer counts it.
TEST_F(FileListMedia, ANameThatIsNotUtf8HasItsFacts)
{
    const std::string latin1 = test_media::Folder() + "/caf\xE9 cr\xE8me.mp4";
    std::filesystem::copy_file(test_media::TwoSecondClip(), latin1,
                               std::filesystem::copy_options::overwrite_existing);
    const TFileListColumns& c = view->Columns();
    mode = faQuick;
    ASSERT_TRUE(adding->AddToList(test_media::OddDimensions(), true));
    ASSERT_TRUE(adding->AddToList(latin1, true));
    view->CalcFooter();
    EXPECT_EQ(CellText(c.colDuration, 1), "00:00:02");
    EXPECT_EQ(CellText(c.colVideoResolution, 1), "160 x 120");
    EXPECT_NE(CellText(c.colAudio, 1).find("Channels: 1"), std::string::npos) << CellText(c.colAudio, 1);
    EXPECT_EQ(c.colDuration->Footer()->Caption(), "00:00:03");
}

// A clip without sound shows its duration, and the footer's total counts it.
TEST_F(FileListMedia, ASilentClipHasItsDurationInTheListAndTheTotal)
{
    const TFileListColumns& c = view->Columns();
    mode = faQuick;
    ASSERT_TRUE(adding->AddToList(test_media::OddDimensions(), true));
    ASSERT_TRUE(adding->AddToList(test_media::TwoSecondClip(), true));
    view->CalcFooter();
    EXPECT_EQ(CellText(c.colDuration, 0), "00:00:01");
    EXPECT_EQ(CellText(c.colDuration, 1), "00:00:02");
    EXPECT_EQ(c.colDuration->Footer()->Caption(), "00:00:03");
}

// An MP4 cut before its index ("moov atom not found") says so when it is added, whichever analysis finds
// nothing in it; without an analysis nothing is known of it yet.
TEST_F(FileListMedia, AFileThatCannotBeReadSaysSoWhenAdded)
{
    const std::string whole = test_media::ReadAll(test_media::TwoSecondClip());
    const std::string cut = Path("cut before its index.mp4");
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    ASSERT_NE(whole.find("moov"), std::string::npos);
    ASSERT_GT(whole.find("moov"), whole.size() / 2) << "the index stands at the end";
    const struct
    {
        TFileAnalysis Mode;
        const char* Status;
    } cases[] = {{faQuick, "Cannot be read: no picture or sound found"},
                 {faFull, "Cannot be read: no picture or sound found"},
                 {faNone, "Ready"}};
    for (const auto& c : cases) {
        view->ClearFileList();
        mode = c.Mode;
        ASSERT_TRUE(adding->AddToList(cut, true));
        ASSERT_TRUE(adding->AddToList(test_media::TwoSecondClip(), true));
        EXPECT_EQ(CellText(view->Columns().colStatus, 0), c.Status) << c.Mode;
        EXPECT_EQ(CellText(view->Columns().colStatus, 1), "Ready") << c.Mode;
    }
}

// The list with real clips: checked rows on white, the unchecked one greyed, the selected one in the
// selection colour of an unfocused grid, the footer counting the rows.
TEST_F(FileListMedia, Picture)
{
    mode = faFull;
    dialogs.fileAnswers.push_back(
        TFileDialogAnswer{{test_media::VideoWithThreeAudio(), test_media::AudioOnly(),
                           test_media::Interlaced(), test_media::OddDimensions(), test_media::AwkwardName()},
                          2});
    adding->AddFiles();
    ASSERT_EQ(view->RowCount(), 5);
    view->Columns().colDirectory->SetVisible(false);
    Grid().Cell(view->Columns().colActive->Index(), 1)->SetAsBoolean(false);
    view->CalcFooter();
    Grid().SetSelectedRow(3);
    form->SetFocus();
    Pump();
    const std::unique_ptr<TBitmap> picture = Render(form);
    SaveScreenshot(*picture, "file_list_real_clips");
    const TRect body{0, 22, picture->Width(), 22 + 5 * 20};
    EXPECT_GT(CountPixels(*picture, body, ColorToRGB(clBtnFace)), 1000) << "the unchecked row";
    EXPECT_GT(CountPixels(*picture, body, Grid().InactiveSelectionColor()), 1000) << "the selected row";
    EXPECT_EQ(view->Columns().colNo->Footer()->Caption(), "5");
    EXPECT_EQ(view->Columns().colActive->Footer()->Caption(), "4");
}

} // namespace
