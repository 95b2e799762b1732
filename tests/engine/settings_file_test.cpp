/*
 * Saves and loads the program's settings through a real ini file in a scratch folder and checks
 * both the text on disk and the values that come back. SaveSettingsToIni writes the [MAIN] and
 * [PROGRESS] sections together, while LoadSettingsFromIni and LoadProgressSettings each read their
 * own. Helpers build one set of values to save and a differing one to load over, so that a key
 * left out on either side shows. Further tests feed hand-written files with malformed values, tool
 * paths and odd folder names.
 */
#include "engine/kept/settings_file.h"

#include "../support/scratch_folder.h"
#include "engine/tools/system_tools.h"
#include "engine/tools/tool_discovery.h"
#include "file_events.h"
#include "platform/system/ini_file.h"
#include "support/utf8.h"
#include "test_media.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {

// Every value the file holds, away from its default.
ProgramSettings ChangedSettings(const std::string& existingFolder)
{
    ProgramSettings s;
    s.OutputFormat = ofMpg;
    s.DefaultVideoCodecIndex = ItemIndex::AviCodecH264;
    // These aggregates are filled by position, so a field added or moved in the struct shifts the
    // meaning of the values here.
    s.Run = {false, "/srv/videos/out", oeSkip, acCloseProgram, true};
    // The last field becomes LastDir, which a load takes over only if the folder exists; a round
    // trip therefore needs a real one.
    s.Layout.Main = {{10, 20, 800, 600}, false, false, existingFolder};
    GridLayout& grid = s.Layout.Grid;
    grid.FontName = "DejaVu Sans";
    grid.FontSize = 12;
    grid.RowHeight = 30;
    grid.GridLines = grid.RowIndicator = grid.Footer = grid.RowMoving = grid.ColumnMoving = false;
    for (ColumnLayout& column : grid.Columns) {
        column.Width += 7;
        // Mirroring the order keeps the positions distinct: with 29 columns, position 0 becomes 28
        // and 28 becomes 0.
        column.Position = FileListColumnCount - 1 - column.Position;
        // Columns that cannot be hidden stay visible, since a load would show them again and the
        // round trip would differ; the others are flipped.
        column.Visible = IsAlwaysVisibleColumn(column.Name) || !column.Visible;
    }
    s.Layout.Progress = ProgressWindowLayout{WindowPlace{5, 6}, 700, 500, true, false};
    return s;
}

// Pairs with StartParams: the three fields set in both differ, so a load that skips one of them
// leaves a visible trace.
TAppParams ChangedParams()
{
    TAppParams params;
    params.LanguageIni = "Deutsch.ini";
    params.FileAnalysis = faQuick;
    params.OpenFileAfterIconClick = false;
    params.DragAcceptDirectories = false;
    params.ScrollProgressToBottom = true;
    return params;
}

// The state before a load, with values opposite to those ChangedParams saves.
TAppParams StartParams()
{
    TAppParams params;
    params.FileAnalysis = faFull;
    params.OpenFileAfterIconClick = true;
    params.DragAcceptDirectories = true;
    return params;
}

// Reads the keys back without the settings loader, so that a key misnamed alike in saving and
// loading is still caught.
std::map<std::string, std::string> ReadSectionValues(const std::string& file, const std::string& section)
{
    const TIniFile ini(file);
    std::map<std::string, std::string> values;
    for (const std::string& key : ini.ReadSection(section))
        values[key] = ini.ReadString(section, key, "");
    return values;
}

class SettingsFile : public testing::Test
{
protected:
    // Relative tool paths in the ini file, such as bin/ffmpeg, are resolved against ProgramDir,
    // which therefore has to be the scratch folder.
    void SetUp() override { ProgramDir = Folder.Path(); }

    // Folder has to stay declared before Ini: members are initialised in that order, and Ini's
    // path is built from it.
    ScratchFolder Folder;
    std::string Ini = (Folder / "quillconv.ini");
};

} // namespace

// First compares the written keys with fixed texts, then loads them and compares the structures.
// The fixed texts pin the format, which a round trip alone would not.
TEST_F(SettingsFile, EveryKeyIsWrittenAndReadBack)
{
    const ProgramSettings saved = ChangedSettings(Folder.Path());
    ASSERT_TRUE(SaveSettingsToIni(Ini, ChangedParams(), saved));

    std::map<std::string, std::string> main = ReadSectionValues(Ini, "MAIN");
    // Choices are kept in different ways: what to do with an existing output and after the run as
    // numbers (oeSkip is 2), the codec, output format and analysis by name. Of the column keys a
    // few samples stand for the rest.
    const std::map<std::string, std::string> expectedMain = {
        {"LanguageIni", "Deutsch.ini"},
        {"Maximized", "0"},
        {"Left", "10"},
        {"Top", "20"},
        {"Width", "800"},
        {"Height", "600"},
        {"cbOutputExists", "2"},
        {"cbAfterConversion", "1"},
        {"OutIn", "0"},
        {"OutDir", "/srv/videos/out"},
        {"KeepFileDates", "1"},
        {"GridLines", "0"},
        {"RowIndicator", "0"},
        {"GridFooter", "0"},
        {"RowHeight", "30"},
        {"AllowRowMoving", "0"},
        {"AllowColumnMoving", "0"},
        {"ListFontName", "DejaVu Sans"},
        {"ListFontSize", "12"},
        {"FileAnalysis", "Quick"},
        {"pnConversionSettingsExpanded", "0"},
        {"OpenFileAfterIconClick", "0"},
        {"DefaultVideoCodec", "H.264"},
        {"OutputFormat", "MPG"},
        {"LastDir", Folder.Path()},
        {"DragAcceptDirectories", "0"},
        {"colNo_Width", "47"},
        {"colStatus_Position", "0"},
        {"colVideoBpp_Position", "11"},
        {"colAudio_Visible", "0"},
        {"colVideoCodec_Visible", "1"},
    };
    // operator[] adds a missing key with an empty value, which is why the map is not const; the
    // comparison then fails and names the key.
    for (const auto& [key, value] : expectedMain)
        EXPECT_EQ(main[key], value) << key;
    // 26 keys that belong to no column, a width and a position for each of 29 columns, and a
    // visibility for the 27 that can be hidden. A new setting or column changes this sum.
    EXPECT_EQ(main.size(), 26u + 29 + 29 + 27);
    // The two columns that cannot be hidden get no visibility key. EscExit is honoured by a load
    // but not written by a save.
    EXPECT_EQ(main.count("colActive_Visible") + main.count("colFileName_Visible") + main.count("EscExit"),
              0u);
    // Comparing whole maps also catches an unexpected key. AutoScrollMemoToBottom comes from the
    // parameters, the other values from the progress layout.
    EXPECT_EQ(ReadSectionValues(Ini, "PROGRESS"),
              (std::map<std::string, std::string>{{"DontShowEncoderOutput", "1"},
                                                  {"Left", "5"},
                                                  {"Top", "6"},
                                                  {"Width", "700"},
                                                  {"Height", "500"},
                                                  {"CloseAfterConversion", "0"},
                                                  {"AutoScrollMemoToBottom", "1"}}));

    TAppParams params = StartParams();
    ProgramSettings loaded;
    ASSERT_TRUE(LoadSettingsFromIni(Ini, params, loaded));
    loaded.Layout.Progress = saved.Layout.Progress; // the progress window reads its own section
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(params.LanguageIni, "Deutsch.ini");
    EXPECT_EQ(params.FileAnalysis, faQuick);
    EXPECT_FALSE(params.OpenFileAfterIconClick);
    EXPECT_FALSE(params.DragAcceptDirectories);

    // One call fills two objects: the window's layout and, in the parameters,
    // ScrollProgressToBottom, which the main load is not asked for here.
    ProgressWindowLayout progress;
    ASSERT_TRUE(LoadProgressSettings(Ini, progress, params));
    EXPECT_EQ(progress, saved.Layout.Progress);
    EXPECT_TRUE(params.ScrollProgressToBottom);
}

// The progress window's place is kept once it has one: a window never shown has none, and shows centred
// on its owner next time; a place whose coordinates are not both numbers is none either, nor the corner at
// 0, 0 that earlier versions kept for a window never shown.
TEST_F(SettingsFile, TheProgressWindowsPlaceIsKeptOnceItHasOne)
{
    ProgramSettings settings = ChangedSettings(Folder.Path());
    settings.Layout.Progress->Place.reset();
    ASSERT_TRUE(SaveSettingsToIni(Ini, StartParams(), settings));
    EXPECT_FALSE(ReadSectionValues(Ini, "PROGRESS").contains("Left"));
    TAppParams params = StartParams();
    ProgressWindowLayout progress;
    ASSERT_TRUE(LoadProgressSettings(Ini, progress, params));
    EXPECT_EQ(progress, settings.Layout.Progress);

    // A number out of range differs from no number: Left=40000 turns into 0 and the place survives
    // as 0, 7, whereas a missing Top or "high" drops the place altogether.
    const struct
    {
        const char* section;
        std::optional<WindowPlace> expected;
    } files[] = {
        {"[PROGRESS]\nLeft=-300\nTop=2000\n", WindowPlace{-300, 2000}},
        {"[PROGRESS]\nLeft=40000\nTop=7\n", WindowPlace{0, 7}},
        {"[PROGRESS]\nLeft=12\n", std::nullopt},
        {"[PROGRESS]\nLeft=0\nTop=0\n", std::nullopt}, // as earlier versions kept a window never shown
        {"[PROGRESS]\nLeft=12\nTop=high\n", std::nullopt},
    };
    for (const auto& file : files) {
        Folder.Write("quillconv.ini", file.section);
        // Made anew for each text, so that a place read from the one before cannot pass for this
        // one's.
        ProgressWindowLayout read;
        ASSERT_TRUE(LoadProgressSettings(Ini, read, params));
        EXPECT_EQ(read.Place, file.expected) << file.section;
    }
}

// The window gives the bounds of its normal state while it is maximized: the place the user moved it to in
// this session, not the one an earlier session saved.
TEST_F(SettingsFile, AMaximisedWindowSavesItsNormalBounds)
{
    ProgramSettings settings = ChangedSettings(Folder.Path());
    // Plays the earlier session: it leaves 10, 20, 800, 600 in the file, which the second save has
    // to replace although the window is then maximized.
    ASSERT_TRUE(SaveSettingsToIni(Ini, StartParams(), settings));
    settings.Layout.Main.Maximized = true;
    settings.Layout.Main.Bounds = {350, 141, 801, 561};
    settings.Layout.Progress.reset();
    ASSERT_TRUE(SaveSettingsToIni(Ini, StartParams(), settings));

    TAppParams params = StartParams();
    ProgramSettings loaded;
    ASSERT_TRUE(LoadSettingsFromIni(Ini, params, loaded));
    EXPECT_TRUE(loaded.Layout.Main.Maximized);
    EXPECT_EQ(loaded.Layout.Main.Bounds, (WindowBounds{350, 141, 801, 561}));
}

// Loads one small [MAIN] section per case over settings preset away from the defaults. Depending
// on the key, a bad value leaves the preset, is pulled to a limit or gives a fixed default; the
// neighbouring keys still have to be read.
TEST_F(SettingsFile, MalformedValuesKeepOrRepairAndLoseNothingElse)
{
    using Check = std::function<void(const TAppParams&, const ProgramSettings&)>;
    const struct
    {
        const char* Keys;
        Check Expect;
    } cases[] = {
        // A place on a monitor right of or below the first, or left of or above it, is kept whatever the
        // first monitor's size: the window settles a place that lies on no monitor.
        {"Left=5000\nTop=-5\nWidth=99999999999\nHeight=abc\n",
         [](const TAppParams&, const ProgramSettings& s) {
             // The rectangle is judged side by side: the overflowing width and the height that is
             // no number end at 998 and 712, while Left and Top are kept.
             EXPECT_EQ(s.Layout.Main.Bounds, (WindowBounds{5000, -5, 998, 712}));
         }},
        {"Left=1801\nTop=201\n",
         [](const TAppParams&, const ProgramSettings& s) {
             EXPECT_EQ(s.Layout.Main.Bounds.Left, 1801);
             EXPECT_EQ(s.Layout.Main.Bounds.Top, 201);
         }},
        {"Left=-1921\nTop=-1081\n",
         [](const TAppParams&, const ProgramSettings& s) {
             EXPECT_EQ(s.Layout.Main.Bounds.Left, -1921);
             EXPECT_EQ(s.Layout.Main.Bounds.Top, -1081);
         }},
        // Beyond what a desktop's coordinates can hold.
        {"Left=32768\nTop=-2147483648\n",
         [](const TAppParams&, const ProgramSettings& s) {
             // 32768 is one more than a signed 16-bit number holds. Such a coordinate goes to 0,
             // not to the nearest limit.
             EXPECT_EQ(s.Layout.Main.Bounds.Left, 0);
             EXPECT_EQ(s.Layout.Main.Bounds.Top, 0);
         }},
        {"RowHeight=100\nListFontSize=3\n",
         [](const TAppParams&, const ProgramSettings& s) {
             // Sizes, unlike coordinates, are pulled to the nearest limit: 100 comes back as 50
             // and 3 as 6.
             EXPECT_EQ(s.Layout.Grid.RowHeight, 50);
             EXPECT_EQ(s.Layout.Grid.FontSize, 6);
         }},
        {"FileAnalysis=qUiCk\n",
         [](const TAppParams& p, const ProgramSettings&) { EXPECT_EQ(p.FileAnalysis, faQuick); }},
        {"FileAnalysis=none\n",
         [](const TAppParams& p, const ProgramSettings&) { EXPECT_EQ(p.FileAnalysis, faNone); }},
        {"FileAnalysis=slow\n",
         [](const TAppParams& p, const ProgramSettings&) { EXPECT_EQ(p.FileAnalysis, faFull); }},
        {"DefaultVideoCodec=  h.264  \n",
         [](const TAppParams&, const ProgramSettings& s) { EXPECT_EQ(s.DefaultVideoCodecIndex, 2); }},
        {"DefaultVideoCodec=x264\n",
         [](const TAppParams&, const ProgramSettings& s) { EXPECT_EQ(s.DefaultVideoCodecIndex, 0); }},
        {"EscExit=7\n", [](const TAppParams& p, const ProgramSettings&) { EXPECT_TRUE(p.EscExit); }},
        // Keys with fixed defaults: grid lines on, panel expanded, AVI page, Esc does not close.
        {"",
         [](const TAppParams& p, const ProgramSettings& s) {
             // The presets below are the opposite for grid lines, panel, format, Esc and codec, so
             // these values show that an absent key sets the default and does not keep what was
             // there.
             EXPECT_TRUE(s.Layout.Grid.GridLines);
             EXPECT_TRUE(s.Layout.Main.ConversionSettingsExpanded);
             EXPECT_EQ(s.OutputFormat, ofAvi);
             EXPECT_FALSE(p.EscExit);
             EXPECT_EQ(p.FileAnalysis, faFull);
             EXPECT_EQ(s.DefaultVideoCodecIndex, 0);
         }},
        // Everything else keeps what it was.
        {"cbOutputExists=9\ncbAfterConversion=-1\nOutIn=maybe\nMaximized=\nRowIndicator=yes\n"
         "colNo_Width=1e3\ncolNo_Visible=x\nLastDir=/no/such/folder\nListFontName=\n",
         [](const TAppParams&, const ProgramSettings& s) {
             EXPECT_EQ(s.Run.OutputExists, oeSkip);
             EXPECT_EQ(s.Run.AfterConversion, acCloseProgram);
             EXPECT_FALSE(s.Run.OutDirIsInDir);
             EXPECT_TRUE(s.Layout.Main.Maximized);
             EXPECT_TRUE(s.Layout.Grid.RowIndicator);
             // "1e3" is read neither as 1000 nor as its leading 1; the column keeps the width of
             // 40 it started with.
             EXPECT_EQ(s.Layout.Grid.Columns[0].Width, 40);
             EXPECT_TRUE(s.Layout.Grid.Columns[0].Visible);
             EXPECT_EQ(s.Layout.Main.LastDir, "/keep");
             EXPECT_EQ(s.Layout.Grid.FontName, "Keep Sans");
         }},
        // A width beyond any screen would leave no room for the columns after it; the name of a language
        // is a file name in the language folders.
        {"colNo_Width=2147483647\nLanguageIni=../../../../proc/self/pagemap\n",
         [](const TAppParams& p, const ProgramSettings& s) {
             EXPECT_EQ(s.Layout.Grid.Columns[0].Width, MaxFileListColumnWidth);
             // A value with folder parts is refused whole: its last part, pagemap, is not taken as
             // the name either.
             EXPECT_EQ(p.LanguageIni, "");
         }},
        {"colNo_Position=99\ncolActive_Position=-3\ncolActive_Visible=0\n",
         [](const TAppParams&, const ProgramSettings& s) {
             // Positions are pulled into 0 to FileListColumnCount - 1, so 99 becomes the last
             // place and -3 the first.
             EXPECT_EQ(s.Layout.Grid.Columns[0].Position, FileListColumnCount - 1);
             EXPECT_EQ(s.Layout.Grid.Columns[1].Position, 0);
             EXPECT_TRUE(s.Layout.Grid.Columns[1].Visible); // the check box column is always shown
         }},
    };
    for (const auto& c : cases) {
        // The junk ahead of [MAIN] must not stop the reading, and Left=77 in [OTHER] must not be
        // taken for the window's. Keys has to end with a line break, or [OTHER] would run into the
        // last value.
        Folder.Write("quillconv.ini", std::string("junk\x01\n=\n[MAIN]\n") + c.Keys + "[OTHER]\nLeft=77\n");
        TAppParams params = StartParams();
        // Presets for telling the outcomes apart: a test for a kept value needs a start that
        // differs from the default, and so does a test for a default.
        params.EscExit = true;
        ProgramSettings settings;
        settings.OutputFormat = ofMpg;
        settings.DefaultVideoCodecIndex = 2;
        settings.Run.OutputExists = oeSkip;
        settings.Run.AfterConversion = acCloseProgram;
        settings.Run.OutDirIsInDir = false;
        settings.Layout.Main.Maximized = true;
        settings.Layout.Main.LastDir = "/keep";
        settings.Layout.Main.ConversionSettingsExpanded = false;
        settings.Layout.Grid.GridLines = false;
        settings.Layout.Grid.FontName = "Keep Sans";
        ASSERT_TRUE(LoadSettingsFromIni(Ini, params, settings)) << c.Keys;
        // The checks run inside a lambda, so the trace is what tells which case a failure belongs
        // to.
        SCOPED_TRACE(c.Keys);
        c.Expect(params, settings);
    }
}

TEST_F(SettingsFile, ToolPathsAreTakenAgainstTheProgramFolderOrResolvedAgain)
{
    Folder.Write("mytools/readme", "");
    Folder.Write("bin/ffmpeg", "#!/bin/sh\n");
    Folder.MakeDir("lib");
    // A real library is copied because a load checks the configured file: one that is no library
    // is passed over, as the end of this test shows.
    const std::string library = FindLibraryThroughLoader(test_media::MediaInfoLibrary());
    ASSERT_FALSE(library.empty());
    std::filesystem::copy_file(library, Folder / "lib/libmediainfo.so.0");
    Folder.Write("quillconv.ini",
                 "[MAIN]\nToolsDir=mytools/.\nffmpeg=bin/ffmpeg\nMediaInfoDll=lib/libmediainfo.so.0\n");
    TAppParams params = StartParams();
    params.ToolsDir = "/start/tools";
    ProgramSettings settings;
    ASSERT_TRUE(LoadSettingsFromIni(Ini, params, settings));
    // The trailing "/." is gone: the path is kept in normalised form.
    EXPECT_EQ(params.ToolsDir, (Folder / "mytools"));
    EXPECT_EQ(params.ffmpeg, (Folder / "bin/ffmpeg"));
    EXPECT_EQ(params.MediaInfoDll, (Folder / "lib/libmediainfo.so.0"));

    Folder.Write("quillconv.ini", "[MAIN]\nToolsDir=nowhere\nffmpeg=/no/ffmpeg\nMediaInfoDll=/no/lib.so\n");
    // Copied after the first load, so that the lookups below start from the same tools folder as
    // the load they are compared with.
    TAppParams expected = params;
    expected.ffmpeg = "/no/ffmpeg";
    expected.MediaInfoDll = "/no/lib.so";
    // What the lookup finds depends on the machine, so the expected paths are computed with the
    // program's own functions instead of being written down.
    GetFFmpegExePath(expected);
    GetMediaInfoDllPath(expected);
    ASSERT_TRUE(LoadSettingsFromIni(Ini, params, settings));
    // A tools folder that does not exist leaves the earlier one in place, whereas the two file
    // paths are looked up again.
    EXPECT_EQ(params.ToolsDir, (Folder / "mytools"));
    EXPECT_EQ(params.ffmpeg, expected.ffmpeg);
    EXPECT_EQ(params.MediaInfoDll, expected.MediaInfoDll);

    // A file that is no library is not kept: the library is looked for as if none were configured.
    for (const std::string& notALibrary : {Folder.Write("lib/passwd", "root:x:0:0::/root:/bin/sh\n"),
                                           Folder.Write("lib/libmediainfo.so.1", "")}) {
        SCOPED_TRACE(notALibrary);
        Folder.Write("quillconv.ini", "[MAIN]\nMediaInfoDll=" + notALibrary + "\n");
        // Differs from both the configured file and the expected result, so that a load which
        // leaves the field alone fails.
        params.MediaInfoDll = "/start/lib.so";
        ASSERT_TRUE(LoadSettingsFromIni(Ini, params, settings));
        EXPECT_EQ(params.MediaInfoDll, expected.MediaInfoDll);
        // Without this, the comparison above would also hold if neither lookup had found anything.
        EXPECT_FALSE(expected.MediaInfoDll.empty()) << "the system's library is found";
    }
}

TEST_F(SettingsFile, AMissingFileChangesNothingAndAFailedSaveReportsIt)
{
    TAppParams params = ChangedParams();
    // The folder need not exist here, as no load gets far enough to check it.
    ProgramSettings settings = ChangedSettings("/x");
    EXPECT_FALSE(LoadSettingsFromIni(Ini, params, settings));
    ProgressWindowLayout progress{WindowPlace{1, 2}, 3, 4, true, false};
    EXPECT_FALSE(LoadProgressSettings(Ini, progress, params));
    EXPECT_EQ(settings, ChangedSettings("/x"));
    EXPECT_EQ(progress, (ProgressWindowLayout{WindowPlace{1, 2}, 3, 4, true, false}));
    EXPECT_EQ(params.LanguageIni, "Deutsch.ini");

    // A plain file stands where the folder should be, so the save fails whatever rights the user
    // has; a write-protected folder would not stop root.
    EXPECT_FALSE(SaveSettingsToIni(Folder.Write("plain", "") + "/quillconv.ini", params, settings));
}

// A save reads the file once and replaces it once, with every key; a load reads it once.
TEST_F(SettingsFile, SavedAndLoadedInOneGo)
{
    const ProgramSettings saved = ChangedSettings(Folder.Path());
    // Has to be watching before the save, or its events would be missed.
    FileEvents events(Folder.Path());
    ASSERT_TRUE(SaveSettingsToIni(Ini, ChangedParams(), saved));
    // One move onto the name means that the new content is written elsewhere and then renamed into
    // place, so a reader meets the old file or the new one, not half of one.
    EXPECT_EQ(events.MovedIn("quillconv.ini"), 1);
    // An upper bound, since there is no file to read before the first save.
    EXPECT_LE(events.Opened("quillconv.ini"), 1);

    // Drops the save's events, so that the count of 2 below is one opening for each of the two
    // loads.
    events.Reset();
    TAppParams params = StartParams();
    ProgramSettings loaded;
    ASSERT_TRUE(LoadSettingsFromIni(Ini, params, loaded));
    ProgressWindowLayout progress;
    ASSERT_TRUE(LoadProgressSettings(Ini, progress, params));
    EXPECT_EQ(events.Opened("quillconv.ini"), 2);
}

// Folders named in another encoding than UTF-8, or with a line break, are saved with every other setting
// and read back as the same bytes; the file stays UTF-8, so that the other texts read as they were.
TEST_F(SettingsFile, FoldersOfAnyNameAreSavedWithTheRest)
{
    // In UTF-8 the byte E9 opens a three-byte sequence, so ending the name with it makes the text
    // invalid. The folder is really made because LastDir is dropped on load otherwise.
    const std::string latin1 = Folder.MakeDir("caf\xE9");
    ASSERT_FALSE(IsValidUtf8(latin1));
    ProgramSettings saved = ChangedSettings(latin1);
    // Not created on disk: OutDir, unlike LastDir, comes back whether or not the folder exists.
    saved.Run.OutDir = Folder / "two\nlines \xE9t\xE9";
    // The literal is split because a hex escape takes in all hex digits that follow, and the b and
    // e of "ber" are such digits.
    saved.Layout.Grid.FontName = "Noto Sans \xC3\x9C" "ber";
    ASSERT_TRUE(SaveSettingsToIni(Ini, ChangedParams(), saved));
    EXPECT_TRUE(IsValidUtf8(test_media::ReadAll(Ini)));

    TAppParams params = StartParams();
    ProgramSettings loaded;
    ASSERT_TRUE(LoadSettingsFromIni(Ini, params, loaded));
    EXPECT_EQ(loaded.Layout.Main.LastDir, latin1);
    EXPECT_EQ(loaded.Run.OutDir, saved.Run.OutDir);
    EXPECT_EQ(loaded.Layout.Grid.FontName, saved.Layout.Grid.FontName);
    EXPECT_EQ(loaded.Layout.Main.Bounds, saved.Layout.Main.Bounds);
}
