/*
 * Drives the options window with key presses and clicks, and checks what reaches the file list,
 * the program-wide values, a launcher file on the desktop and the texts of the windows. One
 * fixture puts the window over a bare file list, and a second adds to it a scratch home folder and
 * recorded message boxes. A third opens the window from a complete main window, with language
 * files written before the start. The bare and the complete fixture each hold a copy of the global
 * values, which goes back after TearDown, so a test may leave them changed. Tests of what is kept
 * change values in the window, close the main window and start it again in the same process.
 */
#include "combo_items.h"
#include "errors_window_fixture.h"
#include "main_window_fixture.h"

#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/options_link.h"
#include "app/options/form_options.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/column_kinds/number_column.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/grid/edits6/font_combo_box6.h"
#include "controls/grid/edits6/spin_edit6.h"
#include "controls/pack/buttons/png_button.h"
#include "engine/kept/encoder_settings.h"
#include "engine/kit/app_params.h"
#include "engine/test_media.h"
#include "engine/texts/app_strings.h"
#include "engine/texts/language_files.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/actions.h"
#include "support/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Gives the bytes of the file as they are. A file that cannot be opened gives an empty string, so
// a missing file shows as a failed comparison and not as an exception.
std::string ReadText(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The user steps a spin edit with the arrow keys until it shows the value.
void SpinTo(TGxSpinEdit6* spin, int value)
{
    spin->SetFocus();
    // The direction is chosen anew before each press, so it works from either side of the value.
    // The limit of 100 presses ends the loop when the edit cannot reach the value, for instance
    // because its range stops earlier.
    for (int step = 0; step < 100 && spin->AsInteger() != value; ++step)
        Press(spin, spin->AsInteger() < value ? "Up" : "Down");
    // A failed ASSERT leaves only this helper; the test that called it records the failure and
    // runs on.
    ASSERT_EQ(spin->AsInteger(), value);
}

// The user picks a list's entry with the keyboard.
void Choose(TVezComboBox* combo, const std::string& item)
{
    const int index = combo->Items()->IndexOf(item);
    // An entry that is not in the list has the index -1. It has to stop here, since the loop below
    // would press nothing and leave the first entry chosen.
    ASSERT_GE(index, 0) << item;
    combo->SetFocus();
    // Home makes the count start at entry 0 whatever was chosen before: an entry with index 2
    // takes Home and then Down twice, passing entry 1 on the way.
    Press(combo, "Home");
    for (int i = 0; i < index; ++i)
        Press(combo, "Down");
    ASSERT_EQ(combo->ItemIndex(), index);
}

// The program-wide values the window changes, put back after each test.
class TSavedProgramValues
{
public:
    // The copies are taken when the fixture is constructed, before its SetUp changes anything, and
    // are written back by the destructor, which runs after TearDown.
    TSavedProgramValues() : params_(AppParams), codec_(DefaultVideoCodecIndex), shortcut_(ShortcutFileName)
    {
        ShortcutFileName = "Quillmark.desktop"; // as the main window names it
    }
    ~TSavedProgramValues()
    {
        AppParams = params_;
        DefaultVideoCodecIndex = codec_;
        ShortcutFileName = shortcut_;
        // The list of language files is dropped and not restored, because it was read from the
        // language folder of the test that ends here.
        LangIniList.reset();
    }
    // A copy would write the same values back a second time, at the end of its own life.
    TSavedProgramValues(const TSavedProgramValues&) = delete;
    TSavedProgramValues& operator=(const TSavedProgramValues&) = delete;

private:
    TAppParams params_;
    int32_t codec_;
    std::string shortcut_;
};

// The window over a file list on a window of its own, as the main window hands its file list over.
class OptionsWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // The file list has to exist before the options window, which is handed the options of its
        // grid. Two rows are listed from the start, so that a test can see a change arrive in rows
        // that are already there; their files are never created.
        View = std::make_unique<TFileListView>(Templates.Owner, Templates.Owner);
        for (const char* name : {"a.mkv", "b.mkv"})
            View->AppendFileRow({Temp / name, Temp / name, true, "", 0, std::nullopt});
        Form = new TFormOptions(Templates.Owner, Templates.Looks,
                                {OptionsFileListOf(*View->Grid()), ShortCut(VK_F12, {}), ProgramFile,
                                 "Quillmark.desktop", ListedLanguageFiles, [](const std::string& fileName) {
                                     // English is set first and the file is laid over it, so a key
                                     // the file leaves out shows in English. Without this step it
                                     // would keep the text of the language chosen before.
                                     AppStrings->SetEN();
                                     AppStrings->LoadFromFile(fileName);
                                 }});
        Form->Show();
        Pump();
    }
    void TearDown() override
    {
        // The options window goes before the file list, because it works on the grid that the list
        // owns.
        Form->Free();
        View.reset();
    }
    TDataGrid& Grid() const { return *View->Grid(); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    TSavedProgramValues Saved;
    ScratchFolder Temp;
    // Built from Temp and therefore declared below it. No file is made at this path; the launcher
    // test expects to find it in the Exec line.
    const std::string ProgramFile = Temp / "program/quillmark";
    TTemplateLooks Templates;
    std::unique_ptr<TFileListView> View;
    TFormOptions* Form = nullptr;
};

// Each box is compared with its grid option three times: as found, after one click and after a
// second click, which also brings the option back to where it was.
TEST_F(OptionsWindow, CheckBoxesSwitchTheFileListAtOnce)
{
    struct Case
    {
        TCheckBox* TFormOptions::*Check;
        TGridOption Option;
        // False where the option forbids what the box allows. With goDisableColumnMoving set,
        // Contains gives true, true == false is false, and the box has to be unchecked.
        bool OptionMeansChecked;
    };
    const Case cases[] = {{&TFormOptions::chFileListGridLines, goGrid, true},
                          {&TFormOptions::chFileListFooter, goFooter, true},
                          {&TFormOptions::chFileListRowIndicator, goIndicator, true},
                          {&TFormOptions::chFileListAllowRowMoving, goRowMoving, true},
                          {&TFormOptions::chFileListAllowColumnMoving, goDisableColumnMoving, false}};
    for (const Case& c : cases) {
        TCheckBox* check = Form->*c.Check;
        const auto shown = [&] { return Grid().Options().Contains(c.Option) == c.OptionMeansChecked; };
        EXPECT_EQ(check->Checked(), shown()) << check->Caption();
        const bool before = check->Checked();
        for (bool expected : {!before, before}) {
            Click(check, {6, check->Height() / 2});
            EXPECT_EQ(check->Checked(), expected) << check->Caption();
            EXPECT_EQ(shown(), expected) << check->Caption();
        }
    }
    // This box stands apart from the table because it switches a program-wide value and no grid
    // option. One click is enough here, as the fixture puts the value back.
    const bool opens = AppParams.OpenFileAfterIconClick;
    Click(Form->chFileListIconClickOpen, {6, 8});
    EXPECT_EQ(AppParams.OpenFileAfterIconClick, !opens);
}

// The header grows with large fonts; the rows already listed and the rows added later take the height.
TEST_F(OptionsWindow, FontAndRowHeightReachTheHeaderAndTheRows)
{
    // Pairs of font size and expected header height. The step lies between 13 and 14, and the last
    // pair goes back down to 6 to show that the header shrinks again from 34 to 22.
    const std::pair<int, int> headerOfFontSize[] = {{13, 22}, {14, 34}, {20, 34}, {6, 22}};
    for (const auto& [size, header] : headerOfFontSize) {
        SpinTo(Form->edFileListFontSize, size);
        EXPECT_EQ(Grid().GetHeaderRect().Height(), header) << size;
        EXPECT_EQ(Grid().Font()->Size(), size);
        TGxCustomColumn& column = *Grid().Columns()->Items(2);
        EXPECT_EQ(column.Font()->Size(), size);
        EXPECT_EQ(column.Header()->Font()->Size(), size);
    }

    // A row's rectangle holds its grid line below the row height.
    const int gridLine = Grid().GetRowRect(0).Height() - Grid().RowSize();
    // The height changes while two rows are listed and the third is added afterwards, so the loop
    // below covers both the old rows and a new one.
    SpinTo(Form->edFileListRowHeight, 31);
    View->AppendFileRow({Temp / "c.mkv", Temp / "c.mkv", true, "", 0, std::nullopt});
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Grid().GetRowRect(row).Height(), 31 + gridLine) << row;

    // Kept for the last check: the font's size goes to the cells and the column header alike,
    // while its name goes to the cells only and the header stays with the font it had.
    const std::string headerFont = Grid().Columns()->Items(2)->Header()->Font()->Name();
    TGxFontComboBox6& fonts = *Form->cbFileListFont;
    const int mono = fonts.Items()->IndexOf("DejaVu Sans Mono");
    // The test needs this font in the list and stops here on a machine where the list lacks it.
    ASSERT_GE(mono, 0);
    fonts.SelectItem(mono, true);
    EXPECT_EQ(Grid().Font()->Name(), "DejaVu Sans Mono");
    EXPECT_EQ(Grid().Columns()->Items(2)->Font()->Name(), "DejaVu Sans Mono");
    EXPECT_EQ(Grid().Columns()->Items(2)->Header()->Font()->Name(), headerFont);
}

// Each choice has to take effect as soon as the keys have picked it, with the window still open:
// the codec in DefaultVideoCodecIndex, the analysis in AppParams.
TEST_F(OptionsWindow, ListsSetTheEncoderAndTheAnalysis)
{
    const std::pair<const char*, int32_t> codecs[] = {{"Xvid", ItemIndex::AviCodecXvid},
                                                      {"H.264", ItemIndex::AviCodecH264}};
    for (const auto& [item, codec] : codecs) {
        Choose(Form->cbDefaultVideoCodec, item);
        EXPECT_EQ(DefaultVideoCodecIndex, codec) << item;
    }
    const std::pair<const char*, TFileAnalysis> modes[] = {
        {"None", faNone}, {"Quick", faQuick}, {"Full", faFull}};
    for (const auto& [item, mode] : modes) {
        Choose(Form->cbFileListFileAnalysis, item);
        EXPECT_EQ(AppParams.FileAnalysis, mode) << item;
    }
}

// The controls show the values afresh each time the window becomes active (the user comes back from the
// main window, or shows the window again), and showing them changes nothing; Esc and the main window's
// Options key close the window.
TEST_F(OptionsWindow, ShowsTheCurrentValuesWhenActivatedAndClosesByKey)
{
    struct Values
    {
        bool Footer, ColumnMoving;
        int RowHeight;
        TFileAnalysis Analysis;
        int32_t Codec;
    };
    const auto setValues = [this](const Values& v) {
        // The focus leaves the options window before the values change, so that coming back to it
        // is a fresh activation. If the window stayed active, nothing would make it read the new
        // values.
        Templates.Owner->SetFocus();
        Pump();
        // Both options are taken out and then added back as the values ask, which leaves the other
        // grid options alone. Column moving is the reverse of its option: false adds
        // goDisableColumnMoving.
        TGridOptions options = Grid().Options() - goFooter - goDisableColumnMoving;
        Grid().SetOptions(options + (v.Footer ? TGridOptions{goFooter} : TGridOptions{}) +
                          (v.ColumnMoving ? TGridOptions{} : TGridOptions{goDisableColumnMoving}));
        Grid().SetRowSize(v.RowHeight);
        AppParams.FileAnalysis = v.Analysis;
        DefaultVideoCodecIndex = v.Codec;
    };
    const auto expectShown = [this](const Values& v, const std::string& when) {
        ASSERT_TRUE(Form->Active()) << when;
        EXPECT_EQ(Form->chFileListFooter->Checked(), v.Footer) << when;
        EXPECT_EQ(Form->chFileListAllowColumnMoving->Checked(), v.ColumnMoving) << when;
        EXPECT_EQ(Form->edFileListRowHeight->AsInteger(), v.RowHeight) << when;
        // Only two modes occur in the values below: quick analysis is entry 1 of the list and no
        // analysis is entry 2.
        EXPECT_EQ(Form->cbFileListFileAnalysis->ItemIndex(), v.Analysis == faQuick ? 1 : 2) << when;
        EXPECT_EQ(Form->cbDefaultVideoCodec->Text(), v.Codec == ItemIndex::AviCodecXvid ? "Xvid" : "H.264")
            << when;
        // The controls have been filled by now. These two checks catch a control that writes a
        // value back while it is being filled.
        EXPECT_EQ(AppParams.FileAnalysis, v.Analysis) << when;
        EXPECT_EQ(Grid().RowSize(), v.RowHeight) << when;
    };
    // The two sets differ in every field, so a control that still shows the earlier set fails
    // whichever field it stands for.
    const Values first{false, false, 27, faQuick, ItemIndex::AviCodecXvid};
    const Values second{true, true, 33, faNone, ItemIndex::AviCodecH264};
    for (const char* key : {"Esc", "F12"}) {
        setValues(first);
        // The whole set is kept and compared after the activation, which also covers the grid
        // options that expectShown does not look at.
        const TGridOptions options = Grid().Options();
        Form->SetFocus();
        Pump();
        expectShown(first, "back from the main window");
        EXPECT_EQ(Grid().Options(), options);

        // The key is pressed in a check box and not in the window itself, so it has to work while
        // a control has the focus.
        Press(Form->chFileListFooter, key);
        EXPECT_FALSE(Form->Visible()) << key;
        // This time the values change while the window is hidden, so that showing it has to read
        // them too. The next round starts from this second set, which makes the first set a change
        // again.
        setValues(second);
        Form->Show();
        Pump();
        expectShown(second, "shown again");
    }
}

// Esc in an open list closes only the list, both the settings list and the font list; the next Esc hides the
// window.
TEST_F(OptionsWindow, EscInAnOpenListClosesOnlyTheList)
{
    const struct
    {
        const char* Name;
        TWinControl* Box;
        // Asks each box through its own type, since the two boxes share only the TWinControl
        // pointer in this table.
        std::function<bool()> Open;
    } lists[] = {
        {"codec", Form->cbDefaultVideoCodec, [this] { return Form->cbDefaultVideoCodec->DroppedDown(); }},
        {"font", Form->cbFileListFont, [this] { return Form->cbFileListFont->DroppedDown(); }},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.Name);
        // The round before ended with the window hidden, so it is shown again here.
        Form->Show();
        list.Box->SetFocus();
        Pump();
        const std::string before = list.Box->Text();
        Press(list.Box, "A-Down");
        // Has to hold before Esc is pressed: with the list closed, the first Esc would hide the
        // window and the checks below would mean nothing.
        ASSERT_TRUE(list.Open());
        Press(list.Box, "Esc");
        Pump();
        EXPECT_FALSE(list.Open());
        // Esc gives up the list without choosing, so the text has to be the one from before it
        // opened.
        EXPECT_EQ(list.Box->Text(), before);
        EXPECT_TRUE(Form->Visible());
        Press(list.Box, "Esc");
        EXPECT_FALSE(Form->Visible());
    }
}

// Draws the window into a bitmap, checks its exact size and then counts dark pixels inside the
// bounds of each captioned control, so that a caption that is missing or covered is noticed.
TEST_F(OptionsWindow, PictureShowsEveryControlWithItsText)
{
    Pump();
    const std::unique_ptr<TBitmap> picture = Render(Form);
    SaveScreenshot(*picture, "options_window");
    ASSERT_EQ(picture->Width(), 518);
    ASSERT_EQ(picture->Height(), 371);
    EXPECT_EQ(Form->cbLanguage->Text(), "English") << "no language files: the built-in language";
    // Each caption is written in dark text where its control stands.
    const TControl* captioned[] = {Form->chFileListGridLines,         Form->chFileListFooter,
                                   Form->chFileListRowIndicator,      Form->chFileListAllowRowMoving,
                                   Form->chFileListAllowColumnMoving, Form->chFileListIconClickOpen,
                                   Form->lblFileListFontName,         Form->lblFileListFontSize,
                                   Form->lblFileListRowHeight,        Form->lblFileListAnalysis,
                                   Form->lblDefaultVideoCodec};
    for (const TControl* control : captioned) {
        const TRect r = control->BoundsRect();
        int dark = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const TColor c = picture->Canvas()->Pixels(x, y);
                // A pixel counts as dark when each of its three colour bytes is below 100:
                // 0x202020 has 32 in each and adds 1, while 0x0000FF has 255 in the lowest byte
                // and adds 0.
                dark += (c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100;
            }
        // The loop variable is a reference into the array, so the difference of the addresses is
        // the control's index, which the message names.
        EXPECT_GT(dark, 20) << "control " << (&control - captioned);
    }
}

// --- the desktop launcher, in a home folder of the test's own ---

class OptionsLauncher : public OptionsWindow
{
protected:
    // Writes the desktop's folder settings into the folder that XDG_CONFIG_HOME names. A test
    // calls it before it presses the button.
    void UseDesktop(const std::string& userDirsLine)
    {
        Home.Write("cfg/user-dirs.dirs", userDirsLine + "\n");
    }
    void PressButton() { Click(Form->btnCreateShortcutOnDesktop, {20, 10}); }
    void SetUp() override
    {
        OptionsWindow::SetUp();
        // From here on message boxes are recorded in Boxes, where the tests read their texts.
        SetWindowServices(&Boxes);
    }
    void TearDown() override
    {
        // The recorder is a member of this fixture, so it is taken out before the fixture is
        // destroyed; otherwise the pointer would outlive it.
        SetWindowServices(nullptr);
        OptionsWindow::TearDown();
    }

    // Declared before the two variables because both take their value from its path. As members
    // they are set before SetUp runs, so the window is created with them in place.
    ScratchFolder Home;
    ScopedEnvironment HomeVariable{"HOME", Home.Path()};
    ScopedEnvironment ConfigVariable{"XDG_CONFIG_HOME", Home / "cfg"};
    TRecordingWindowServices Boxes;
};

// The launcher is the entry the program installs, starting this program file with the files it is given;
// it is executable, valid for the desktop's own checker, and marked trusted through gio where gio is found.
TEST_F(OptionsLauncher, IsTheInstalledEntryMadeOnceNeverReplacedAndReported)
{
    // The file holds $HOME literally, while the path expected below has the scratch folder in its
    // place. The desktop folder does not exist yet, so the button has to make it, with its
    // non-ASCII name.
    UseDesktop("XDG_DESKTOP_DIR=\"$HOME/Arbeitsfl\u00e4che\"");
    const std::string launcher = Home / "Arbeitsfl\u00e4che/Quillmark.desktop";
    // A gio that writes down what it is asked, first on the search path.
    Home.Write("bin/gio", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$HOME/gio-arguments\"\n");
    // Without the execute bits a search along PATH would pass this script over.
    fs::permissions(Home / "bin/gio", fs::perms(0755));
    // The rest of the search path stays behind the added folder, because desktop-file-validate is
    // still looked up in it below.
    const ScopedEnvironment path("PATH", Home / "bin" + ":" + std::getenv("PATH"));
    PressButton();
    ASSERT_TRUE(fs::is_regular_file(launcher));
    struct stat status
    {
    };
    ASSERT_EQ(stat(launcher.c_str(), &status), 0);
    // The mask drops the bits for the file type and keeps the permissions with the set-id and
    // sticky bits, so a launcher with one of those set fails too.
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    std::string installed = ReadText(std::string(QM_SOURCE_DIR) + "/resources/desktop/quillmark.desktop");
    const size_t exec = installed.find("Exec=quillmark %F\n");
    ASSERT_NE(exec, std::string::npos) << installed;
    // Only the 14 characters of "Exec=quillmark" are replaced, so the line becomes the quoted
    // program path followed by the " %F" that was already there.
    installed.replace(exec, std::string("Exec=quillmark").size(), "Exec=\"" + ProgramFile + "\"");
    EXPECT_EQ(ReadText(launcher), installed) << "name, icon, MIME types: the installed entry";
    EXPECT_EQ(std::system(("desktop-file-validate '" + launcher + "' >&2").c_str()), 0);
    // The script writes one argument per line, so this compares the number and the order of the
    // arguments as well as their text.
    EXPECT_EQ(ReadText(Home / "gio-arguments"), "set\n" + launcher + "\nmetadata::trusted\ntrue\n");
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0], "The shortcut was created:\n" + launcher);

    // Different content is put in place of the launcher, so that a second press that rewrote the
    // file would be seen.
    std::ofstream(launcher, std::ios::trunc) << "the user's own launcher";
    PressButton();
    EXPECT_EQ(ReadText(launcher), "the user's own launcher");
    ASSERT_EQ(Boxes.Boxes.size(), 2u);
    EXPECT_EQ(Boxes.Boxes[1], "The shortcut is there already:\n" + launcher);

    fs::remove(launcher);
    // With this search path no gio is found by name. The launcher has to be written all the same,
    // and the box has to report it as created.
    const ScopedEnvironment noGio("PATH", "/nonexistent");
    PressButton();
    EXPECT_EQ(ReadText(launcher), installed) << "made without gio too";
    ASSERT_EQ(Boxes.Boxes.size(), 3u);
    EXPECT_EQ(Boxes.Boxes[2], "The shortcut was created:\n" + launcher);
}

// The parent of the desktop folder is a regular file, so making the folder fails whoever runs the
// test, which missing permissions would not ensure for root. One box names the launcher that could
// not be written.
TEST_F(OptionsLauncher, FolderThatCannotBeMadeIsReportedAsAFailure)
{
    Home.Write("blocker", "a file where the desktop folder should go");
    UseDesktop("XDG_DESKTOP_DIR=\"$HOME/blocker/Desktop\"");
    PressButton();
    EXPECT_FALSE(fs::exists(Home / "blocker/Desktop"));
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0],
              "The shortcut could not be created:\n" + Home / "blocker/Desktop/Quillmark.desktop");
}

// --- the language switch, with the main window ---

class OptionsWithMainWindow : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        const std::string lang = ProgramFile("lang");
        fs::create_directories(lang);
        std::ofstream(lang + "/English.ini")
            << "[INFO]\nLangName_InEnglish=English\nLangName_Native=English\n";
        std::ofstream(lang + "/German.ini")
            << "[INFO]\nLangName_InEnglish=German\nLangName_Native=Deutsch\n"
               "[Options]\nCaption=Optionen\nchFileListFooter=Tabellenfuß zeigen\n"
               "FileAnalysis_Quick=Schnell\n"
               "[MAIN]\ncolSize=Größe\nClose=Schließen\n";
        // A language that leaves keys out: they show in English, not in the language chosen before.
        std::ofstream(lang + "/Second.ini") << "[INFO]\nLangName_InEnglish=Second\nLangName_Native=Zweite\n"
                                               "[Options]\nCaption=Einstellungen\n";
        // A language without a name of its own: listed by its file's name.
        std::ofstream(lang + "/Unnamed.ini") << "[INFO]\nLangName_InEnglish=Unnamed\n"
                                                "[Options]\nCaption=Ohne Namen\n";
        // The language files are written before the start and before the list below reads the
        // folder.
        Start();
        LangIniList = std::make_unique<TLangIniList>();
        // The section and the key for the names are set before the files are added.
        LangIniList->SetSectionWithDisplayName("INFO");
        LangIniList->SetDisplayNameID("LangName_InEnglish");
        LangIniList->AddIniFilesFromDir(AppParams.LangDir, "ini");
        AppParams.LanguageIni = "English.ini";
        // Quick is the mode whose name German.ini translates, so the analysis list shows a text
        // that changes with the language.
        AppParams.FileAnalysis = faQuick;
        Options = new TFormOptions(Form, Form->WindowLooks(), Form->OptionsWindowHost());
        Options->SetOwnerForm(Form);
        TSecondaryWindows windows;
        windows.Options = Options;
        // Tells the main window about the options window, which the tests that press F12 in the
        // main window rely on.
        Form->SetSecondaryWindows(windows);
        Options->Show();
        Pump();
    }
    std::string SizeHeader() const { return Form->FileListView().Columns().colSize->Header()->Caption(); }

    TSavedProgramValues Saved;
    TFormOptions* Options = nullptr;
};

// Goes from English to German and then to two files with few keys, so that a German text that
// stays behind is noticed.
TEST_F(OptionsWithMainWindow, SwitchRenamesTheWindowsAndStartsFromEnglish)
{
    ASSERT_EQ(AppParams.LangDir, ProgramFile("lang"));
    EXPECT_EQ(Options->cbLanguage->Text(), "English");
    EXPECT_EQ(SizeHeader(), "Size");

    Choose(Options->cbLanguage, "Deutsch");
    EXPECT_EQ(AppParams.LanguageIni, "German.ini");
    EXPECT_EQ(Options->Caption(), "Optionen");
    EXPECT_EQ(Options->chFileListFooter->Caption(), "Tabellenfuß zeigen");
    // German.ini has no key for this box, so it keeps its English caption next to the translated
    // ones.
    EXPECT_EQ(Options->chFileListGridLines->Caption(), "Show grid lines");
    // This caption comes from the Close key in the MAIN section and not from the Options section.
    EXPECT_EQ(Options->btnOK->Caption(), "Schließen");
    EXPECT_EQ(Options->cbFileListFileAnalysis->Text(), "Schnell");
    EXPECT_EQ(SizeHeader(), "Größe");

    // The entries show the native names but stand in the order of the file names: English, German,
    // Second, Unnamed.
    EXPECT_EQ(ComboItems(*Options->cbLanguage),
              (std::vector<std::string>{"English", "Deutsch", "Zweite", "Unnamed.ini"}));
    Choose(Options->cbLanguage, "Unnamed.ini");
    EXPECT_EQ(AppParams.LanguageIni, "Unnamed.ini");
    EXPECT_EQ(Options->Caption(), "Ohne Namen");

    Choose(Options->cbLanguage, "Zweite");
    EXPECT_EQ(AppParams.LanguageIni, "Second.ini");
    EXPECT_EQ(Options->Caption(), "Einstellungen");
    EXPECT_EQ(Options->chFileListFooter->Caption(), "Show table footer");
    EXPECT_EQ(Options->cbFileListFileAnalysis->Text(), "Quick");
    EXPECT_EQ(SizeHeader(), "Size");
    // Filling the analysis list with texts of another language must not count as a choice: the
    // mode is still the one from SetUp after three switches.
    EXPECT_EQ(AppParams.FileAnalysis, faQuick);
}

// The main window's Options key shows the window, whose same key closes it again.
TEST_F(OptionsWithMainWindow, OptionsKeyShowsAndClosesTheWindow)
{
    Options->Hide();
    // SetUp left the options window open, so it is hidden and the main window gets the focus
    // before the key is pressed there.
    Form->SetFocus();
    Pump();
    Press(Form, "F12");
    Pump();
    EXPECT_TRUE(Options->Visible());
    Press(Options->chFileListFooter, "F12");
    EXPECT_FALSE(Options->Visible());
}

// A language the user adds to their own folder while the program runs shows when the window opens next; a
// user's file takes the place of the program's file of its name, also at the next start.
TEST_F(OptionsWithMainWindow, ListsTheUsersOwnLanguagesAfreshWhenItOpens)
{
    // The window is hidden while the files are written, because it is the next opening that has to
    // find them.
    Options->Hide();
    const std::string ownFolder = DataHome + "/quillmark/lang";
    fs::create_directories(ownFolder);
    std::ofstream(ownFolder + "/Own.ini") << "[INFO]\nLangName_InEnglish=Own\nLangName_Native=Eigene\n";
    std::ofstream(ownFolder + "/German.ini")
        << "[INFO]\nLangName_InEnglish=German\nLangName_Native=Deutsch (meins)\n"
           "[Options]\nCaption=Meine Optionen\n";
    Form->SetFocus();
    Pump();
    Press(Form, "F12");
    Pump();
    ASSERT_TRUE(Options->Visible());
    // Own.ini comes between German.ini and Second.ini, and the two files named German.ini give one
    // entry, with the name from the user's file.
    EXPECT_EQ(ComboItems(*Options->cbLanguage),
              (std::vector<std::string>{"English", "Deutsch (meins)", "Eigene", "Zweite", "Unnamed.ini"}));

    Choose(Options->cbLanguage, "Deutsch (meins)");
    EXPECT_EQ(AppParams.LanguageIni, "German.ini");
    EXPECT_EQ(Options->Caption(), "Meine Optionen");
    EXPECT_EQ(Options->chFileListFooter->Caption(), "Show table footer") << "nothing of the program's file";

    CloseAndFree();
    Start();
    EXPECT_EQ(AppParams.LanguageIni, "German.ini");
    // After the restart the check reads the loaded texts directly, as the options window made in
    // SetUp belonged to the main window that was closed.
    EXPECT_EQ(AppStrings->Options.Caption, "Meine Optionen");
}

// What the window changed is kept in the settings file when the main window closes, and the next start shows
// it again.
TEST_F(OptionsWithMainWindow, ChangesOutliveARestart)
{
    // Size 14 is the smallest size in these tests with the tall header, so the restart can also be
    // checked by the header's height of 34.
    SpinTo(Options->edFileListFontSize, 14);
    SpinTo(Options->edFileListRowHeight, 30);
    Click(Options->chFileListGridLines, {6, 8});
    Choose(Options->cbDefaultVideoCodec, "H.264");
    // Makes sure that the click switched the grid lines off; otherwise the check after the restart
    // would say nothing about the settings.
    ASSERT_FALSE(Form->FileListView().Grid()->Options().Contains(goGrid));
    CloseAndFree();

    // The global would survive the restart within this process. Set to the other codec, it can be
    // H.264 again only if the start reads it back.
    DefaultVideoCodecIndex = ItemIndex::AviCodecXvid;
    Start();
    const TDataGrid& grid = *Form->FileListView().Grid();
    EXPECT_EQ(grid.Font()->Size(), 14);
    EXPECT_EQ(grid.GetHeaderRect().Height(), 34);
    EXPECT_EQ(grid.RowSize(), 30);
    EXPECT_FALSE(grid.Options().Contains(goGrid));
    // The footer was not touched, so it shows that restoring one option leaves the others as they
    // were.
    EXPECT_TRUE(grid.Options().Contains(goFooter));
    EXPECT_EQ(DefaultVideoCodecIndex, ItemIndex::AviCodecH264);
}

// The main window names the launcher after the program, as the desktop shows its name.
TEST_F(OptionsWithMainWindow, DesktopButtonWritesTheProgramsLauncher)
{
    ScratchFolder home;
    const ScopedEnvironment homeVariable("HOME", home.Path());
    // No folder settings are written here, so the launcher is expected in the plain Desktop folder
    // under the home folder.
    const ScopedEnvironment configVariable("XDG_CONFIG_HOME", home / "cfg");
    Click(Options->btnCreateShortcutOnDesktop, {20, 10});
    EXPECT_TRUE(fs::is_regular_file(home / "Desktop/Quillmark.desktop"));
    ASSERT_EQ(Services.Boxes.size(), 1u);
    EXPECT_EQ(Services.Boxes[0], "The shortcut was created:\n" + home / "Desktop/Quillmark.desktop");
}

// The file list's cells follow the switch too, also in the rows listed and converted before it: the status
// of each row, the channels of the audio summary and the scan type.
TEST_F(OptionsWithMainWindow, FileListCellsTakeTheNewLanguage)
{
    // Replaces the German file from SetUp with one that has the texts of the cells. It is written
    // before German is chosen, so these are the texts that get loaded.
    std::ofstream(ProgramFile("lang/German.ini"))
        << "[INFO]\nLangName_InEnglish=German\nLangName_Native=Deutsch\n"
           "[MAIN]\nReady=Bereit\nDone=Fertig\nError=Fehler\n"
           "[FileInfo]\nlblChannels=Kan\xC3\xA4le:\nScanType_Interlaced=Zeilensprung\n";
    const std::string video = Temp.MakeDir("in") + "/video.mkv";
    fs::copy_file(test_media::VideoWithThreeAudio(), video);
    const std::string interlaced = Temp.Path() + "/in/interlaced.ts";
    fs::copy_file(test_media::Interlaced(), interlaced);
    TFileAdding& adding = Form->FileAdding();
    // The three rows end in three statuses: the video is converted, the text file named .mp4
    // fails, and the last row is added unchecked and stays ready.
    ASSERT_TRUE(adding.AddToList(video, true));
    ASSERT_TRUE(adding.AddToList(Temp.Write("in/not a video.mp4", "only text"), true));
    ASSERT_TRUE(adding.AddToList(interlaced, false));
    Form->InitControls();
    Press(Form->FileListView().Grid(), "C-e"); // converts the two checked rows
    Pump();
    // The status, the channels of the audio summary (its last part) and the scan type of every row.
    const auto cells = [this] {
        const TFileListView& list = Form->FileListView();
        const TFileListColumns& c = list.Columns();
        const auto text = [&](TGxCustomColumn* column, int row) {
            return list.Grid()->Cell(column->Index(), row)->AsString();
        };
        std::vector<std::string> rows;
        for (int row = 0; row < list.RowCount(); ++row) {
            const std::string audio = text(c.colAudio, row);
            // Takes what follows the last ", " of the summary: "a, b, Channels: 1" gives
            // "Channels: 1". Without a separator the whole text is taken, which for the failed row
            // is empty.
            const size_t last = audio.rfind(", ");
            rows.push_back(text(c.colStatus, row) + " | " +
                           audio.substr(last == std::string::npos ? 0 : last + 2) + " | " +
                           text(c.colVideoScanType, row));
        }
        return rows;
    };
    const std::vector<std::string> english = cells();
    // Stops the test if the English cells are wrong, since they are the baseline for the way back.
    // The failed row has empty audio and scan type, hence the bare separators.
    ASSERT_EQ(english, (std::vector<std::string>{"Done | Channels: 1 | progressive", "Error (1) |  | ",
                                                 "Ready | Channels: 1 | interlaced"}));

    Choose(Options->cbLanguage, "Deutsch");
    // The number in "Error (1)" is kept and only the word changes. "progressive" stays English
    // because the file translates just the interlaced scan type.
    EXPECT_EQ(cells(),
              (std::vector<std::string>{"Fertig | Kan\xC3\xA4le: 1 | progressive", "Fehler (1) |  | ",
                                        "Bereit | Kan\xC3\xA4le: 1 | Zeilensprung"}));
    Choose(Options->cbLanguage, "English");
    EXPECT_EQ(cells(), english) << "and back";
}

} // namespace
