// The main window's language: the first language file of a first start, and every text of the window from
// the string table, with the settings lists keeping their selection and the numbers the user typed.

#include "app/about/form_about.h"
#include "app/check_update/form_check_update.h"
#include "app/errors/form_errors.h"
#include "app/file_info/form_file_info.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/links/secondary_windows.h"
#include "app/main/settings/settings_panels.h"
#include "app/model/first_language.h"
#include "app/options/form_options.h"
#include "app/text_windows/form_cmd_line.h"
#include "app/text_windows/form_tools_info.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/column_kinds/number_column.h"
#include "controls/grid/column_kinds/text_column.h"
#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/toolbars/items/item.h"
#include "dialog_keys.h"
#include "engine/forms/form_progress.h"
#include "engine/kept/run_options.h"
#include "engine/kit/app_params.h"
#include "engine/texts/app_strings.h"
#include "engine/texts/language_files.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/services/dialogs.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/windows/actions.h"
#include "platform/system/ini_file.h"
#include "support/files.h"
#include "support/scratch_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The file is taken from the source tree, so the tests work with the texts that are kept there.
std::string EnglishIniPath()
{
    return std::string(QM_SOURCE_DIR) + "/resources/lang/English.ini";
}

// A language file like English.ini whose every text is its own key in «»: whatever the window shows of
// it names the key it came from.
void WriteKeysLanguage(const std::string& fileName)
{
    // ASSERT leaves only this function, which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE: without it they would go on with no file written.
    ASSERT_TRUE(FileExists(EnglishIniPath())) << EnglishIniPath();
    const TIniFile english(EnglishIniPath());
    // Binary, so that the line ends are written exactly as given below.
    std::ofstream out(fileName, std::ios::binary);
    for (const std::string& section : english.ReadSections()) {
        // The key btnAdd becomes the line "btnAdd=«btnAdd»". In the section that describes the
        // language all the values become "Keys", and that is the name under which the options
        // window's list shows it.
        out << "[" << section << "]\r\n";
        for (const std::string& key : english.ReadSection(section))
            out << key << "=" << (section == LangInfoSection ? "Keys" : "«" + key + "»") << "\r\n";
    }
}

TEST(FirstLanguage, FileFollowsTheSystemLanguage)
{
    // Letter case and territory do not matter: "DE_at" gives the same file as "de". Some languages
    // take a related file, as "sr@latin" takes the Croatian one, and an unknown or empty language
    // ends at English.
    const struct
    {
        const char* language;
        const char* file;
    } cases[] = {
        {"de", "German.ini"},
        {"DE_at", "German.ini"},
        {"pt", "Portuguese_BR.ini"},
        {"pt_PT", "Portuguese_BR.ini"},
        {"sr@latin", "Croatian.ini"},
        {"hr", "Croatian.ini"},
        {"zh_TW", "Chinese_Simplified.ini"},
        {"nb_NO", "Norwegian.ini"},
        {"en_GB", "English.ini"},
        {"eo", "English.ini"},
        {"", "English.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstLanguageFileName(c.language), c.file) << c.language;
}

// The locale whose toolkit translation a language file takes: by the file's name, else by the language's
// English name in the file.
TEST(FirstLanguage, LocaleOfALanguageFile)
{
    // "Portuguese_BR.ini" is known by its file name and gives pt_BR, although its English name
    // says only "Portuguese". "Deutsch.ini" is not known by its file name, so "German" decides. An
    // empty locale is the result for English and for a language with no translation.
    const struct
    {
        const char* file;
        const char* nameInEnglish;
        const char* locale;
    } cases[] = {
        {"German.ini", "German", "de"},          {"GERMAN.INI", "", "de"},
        {"Deutsch.ini", "German", "de"},         {"Portuguese_BR.ini", "Portuguese", "pt_BR"},
        {"Chinese_Simplified.ini", "", "zh_CN"}, {"Croatian.ini", "", "hr"},
        {"English.ini", "English", ""},          {"Mine.ini", "Klingon", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFileLocale(c.file, c.nameInEnglish), c.locale) << c.file;
}

// Adds the program's lang folder and a switch of language without the options window, for tests
// that look at the main window alone.
class MainWindowLanguage : public MainWindow
{
protected:
    // Only builds the path; the lang folder has to be created by the test that needs it.
    std::string LangFile(const std::string& name) const { return ProgramFile("lang/" + name); }

    // What the options window does when the user picks a language.
    void SwitchLanguage(const std::string& name)
    {
        AppParams.LanguageIni = name;
        // The English texts are put back first, so that a key missing from the new file, or a
        // missing file, shows English and not the text of the language before. Loading before
        // SetEN would wipe out what was loaded.
        AppStrings->SetEN();
        AppStrings->LoadFromFile(LangFile(name));
        // The string table alone changes nothing on the screen; SetLang carries its texts to the
        // window's controls.
        Form->SetLang();
        Pump();
    }
};

TEST_F(MainWindowLanguage, FirstStartTakesTheSystemLanguageWhenItsFileExists)
{
    // LC_ALL outranks LANG and the other LC_ variables, so the machine's own language does not
    // matter; the guard keeps it set for the whole test.
    const ScopedEnvironment german("LC_ALL", "de_DE.UTF-8");
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "German.ini present" : "German.ini absent");
        // Both passes begin without the folder, so the second one does not find the German file of
        // the first.
        std::filesystem::remove_all(ProgramFile("lang"));
        if (present) {
            std::filesystem::create_directories(ProgramFile("lang"));
            std::ofstream(LangFile("German.ini")) << "[INFO]\nLangName_InEnglish=German\n"
                                                     "[MAIN]\nactConvert=Konvertieren\nmnuFile=Datei\n";
        }
        // An empty name is what makes the next Start a first start. Without clearing it, the
        // second pass would begin with "German.ini" chosen by the first.
        AppParams.LanguageIni.clear();
        Start();

        // With no file the name stays empty and is not set to English, so the choice is still
        // open.
        EXPECT_EQ(AppParams.LanguageIni, present ? "German.ini" : "");
        EXPECT_EQ(Form->Actions.actConvert->Caption(), present ? "Konvertieren" : "Convert checked files");
        auto* fileMenu = dynamic_cast<TBarCustomItem*>(Form->FindComponent("mnuFile"));
        ASSERT_NE(fileMenu, nullptr);
        EXPECT_EQ(fileMenu->Caption(), present ? "Datei" : "&File");
        // The list of languages follows the files found in the folder: one in the first pass, none
        // in the second.
        EXPECT_EQ(LangIniList->Count(), present ? 1 : 0);
        // The window is freed so that the next pass can start another one, and Form is cleared so
        // that nothing uses the old pointer.
        Form->Free();
        Form = nullptr;
        Pump();
    }
}

// The English texts of the string table that the main window may show.
std::set<std::string> EnglishWindowTexts()
{
    // The Donation text belongs to the About section, but the main window's donation command shows
    // it too, so it is added to those of MAIN.
    std::set<std::string> texts;
    for (const TAppStringField& field : AppStringFields())
        if (field.Section == "MAIN" || (field.Section == "About" && field.Key == "Donation"))
            texts.insert(std::string(field.English));
    return texts;
}

// Every English text of the string table.
std::set<std::string> EnglishTexts()
{
    // The wider set is for walks over all windows, whose texts come from other sections as well.
    std::set<std::string> texts;
    for (const TAppStringField& field : AppStringFields())
        texts.insert(std::string(field.English));
    return texts;
}

// The descriptions of a dialog filter ("Text|*.txt|Other|*.x"): its pieces at even places.
std::vector<std::string> FilterDescriptions(const std::string& filter)
{
    // For "Text|*.txt|Other|*.x", 20 characters long, start goes 0, 5, 11, 17 and then 21, which
    // ends the loop; the pieces at 0 and 11 are kept. The min puts the end of the last piece at
    // the text's length when no bar follows. An empty filter gives one empty description.
    std::vector<std::string> descriptions;
    size_t start = 0;
    for (bool description = true; start <= filter.size(); description = !description) {
        const size_t end = std::min(filter.find('|', start), filter.size());
        if (description)
            descriptions.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    return descriptions;
}

// A shown text stripped of what the window adds to a string-table text: the accelerator mark, the blank
// before the name columns' headers and the units after the rate columns'.
std::string Undecorated(std::string text)
{
    // All ampersands go, so "&File" is compared as "File".
    std::erase(text, '&');
    // "Rate [kbit/s]" becomes "Rate". A text that is nothing but the unit is left as it is,
    // because it has to be longer than the unit to be cut.
    for (const std::string unit : {" [kbit/s]", " [Hz]"})
        if (text.size() > unit.size() && text.ends_with(unit))
            text.resize(text.size() - unit.size());
    while (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

// Calls check(component, what, text) for every text of the components that owner owns, and of theirs in
// turn; a window is a walk of its own.
void ForEachText(TComponent& owner,
                 const std::function<void(TComponent*, const std::string&, const std::string&)>& check)
{
    // Ownership is followed, not the nesting of controls on the screen, so actions, columns and
    // dialogs, which are not child controls, are reached too.
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TComponent* component = owner.Components(i);
        // Windows owned by this one are skipped with everything below them; otherwise their texts
        // would be reported under the wrong window.
        if (dynamic_cast<TForm*>(component))
            continue;
        // The first kind that fits decides which texts are read, so the special kinds stand before
        // the general TControl: a combo box has to be asked for its items and not just for a
        // caption.
        if (auto* action = dynamic_cast<TCustomAction*>(component)) {
            check(component, "caption", action->Caption());
            check(component, "hint", action->Hint());
        } else if (auto* item = dynamic_cast<TBarCustomItem*>(component)) {
            check(component, "caption", item->Caption());
            check(component, "hint", item->Hint());
        } else if (auto* column = dynamic_cast<TGxCustomColumn*>(component)) {
            check(component, "header", column->Header()->Caption());
        } else if (auto* dialog = dynamic_cast<TOpenDialog*>(component)) {
            // Only the descriptions are texts to translate; patterns such as "*.txt" are the same
            // in any language.
            for (const std::string& description : FilterDescriptions(dialog->Filter()))
                check(component, "filter", description);
        } else if (auto* combo = dynamic_cast<TCustomComboBox*>(component)) {
            for (int index = 0; index < combo->Items()->Count(); ++index)
                check(component, "item", combo->Items()->Strings(index));
            // The shown text is checked besides the items, because it can differ from all of them
            // when it was typed or left over from before a switch.
            check(component, "text", combo->Text());
        } else if (auto* control = dynamic_cast<TControl*>(component)) {
            check(component, "caption", control->Caption());
            check(component, "hint", control->Hint());
        }
        // A component that matched no kind is still searched, since it may own others that carry
        // texts.
        ForEachText(*component, check);
    }
}

// "what: text" for every text of the form and its components that is still one of the English texts.
std::vector<std::string> TextsLeftInEnglish(TForm& form,
                                            const std::set<std::string>& english = EnglishWindowTexts())
{
    std::vector<std::string> left;
    const auto check = [&](const TComponent* component, const std::string& what, const std::string& text) {
        // Empty texts are no finding. The comparison uses the stripped text, but the report gives
        // it as shown, with class and name to locate the control.
        if (!text.empty() && english.contains(Undecorated(text)))
            left.push_back(component->ClassName() + " " + component->Name() + " " + what + ": " + text);
    };
    // ForEachText begins with the owned components, so the form's own caption needs a check here.
    check(&form, "caption", form.Caption());
    ForEachText(form, check);
    return left;
}

TEST_F(MainWindowLanguage, EveryTextTakesItsKey)
{
    std::filesystem::create_directories(ProgramFile("lang"));
    ASSERT_NO_FATAL_FAILURE(WriteKeysLanguage(LangFile("Keys.ini")));
    Start();
    const std::unique_ptr<TBitmap> english = Render(Form);
    SaveScreenshot(*english, "main_window_language_english");
    // An empty result after the switch means something only if the same walk finds English texts
    // before it.
    EXPECT_FALSE(TextsLeftInEnglish(*Form).empty()) << "the walk sees the English texts";

    SwitchLanguage("Keys.ini");
    const std::unique_ptr<TBitmap> keys = Render(Form);
    SaveScreenshot(*keys, "main_window_language_keys");
    // The walk reads properties; the pictures show that the new texts were painted as well.
    EXPECT_GT(PixelsThatDiffer(*english, *keys), 5000) << "the window shows the new texts";
    for (const std::string& left : TextsLeftInEnglish(*Form))
        ADD_FAILURE() << "left in English: " << left;

    // The folder dialog's headline, which says what the folder is for.
    const std::vector<TFolderBrowseRequest> folderDialogs = FolderDialogsShown();
    // Asserted, because both entries are read by index in the table below: first the folder to
    // add, then the output folder.
    ASSERT_EQ(folderDialogs.size(), 2u);

    // The texts a rule builds from a key.
    const TFileListColumns& columns = Form->FileListView().Columns();
    const TSettingsPanels& panels = Form->Panels();
    const TMainActions& actions = Form->Actions;
    auto* stayOnTop = dynamic_cast<TBarCustomItem*>(Form->FindComponent("btnStayOnTop"));
    auto* addButton = dynamic_cast<TBarCustomItem*>(Form->FindComponent("btnAdd"));
    ASSERT_TRUE(stayOnTop && addButton);
    // The left side is what a control shows, the right side the key it should have come from. Keys
    // do not always match the control's name: the hint of actSaveBat comes from actSaveBAT and the
    // caption of actHelp from mnuHelp. The pin button's caption stays empty, hence the text
    // starting with "/", and the window's title does not depend on the language.
    const std::pair<std::string, std::string> shown[] = {
        {columns.colFileName->Header()->Caption(), " «colFile»"},
        {columns.colDirectory->Header()->Caption(), " «colDirectory»"},
        {columns.colVideoBitrate->Header()->Caption(), "«colVideoBitrate» [kbit/s]"},
        {columns.colAudioSampling->Header()->Caption(), "«colAudioSampling» [Hz]"},
        {actions.actColIconVisible->Caption(), "«colIcon»"},
        {actions.actSaveBat->Hint(), "«actSaveBAT»"},
        {actions.actHelp->Caption(), "«mnuHelp»"},
        {actions.actGoToDonation->Hint(), "«Donation»"},
        {actions.actCopyAudioSettings->Caption(), "«CopyAudioSettings»"},
        {addButton->Caption() + "/" + addButton->Hint(), "«btnAdd»/«actAddFiles»"},
        {stayOnTop->Caption() + "/" + stayOnTop->Hint(), "/«actStayOnTop»"},
        {panels.chKeepDates->Hint(), "«KeepFileDates»"},
        {panels.cbAudioTrackNo->Items()->Strings(0), "«Auto» «FirstAudioTrack»"},
        {panels.btnInfoAudioBitrates->Caption() + "/" + panels.btnFFParams->Caption(), "«btnInfo»/«btnInfo»"},
        {Form->dlgOpenProfile->Filter(), "«dlgOpenProfile_Filter»|*.ini"},
        {Form->Caption(), "Quillmark 1.10 [64-bit]"},
        {folderDialogs[0].Headline, "«dlgFolder_FolderToAdd»"},
        {folderDialogs[1].Headline, "«dlgFolder_OutputDir»"},
    };
    for (const auto& [actual, expected] : shown)
        EXPECT_EQ(actual, expected);
}

TEST_F(MainWindowLanguage, TheOptionsWindowsSwitchRenamesEveryWindow)
{
    std::filesystem::create_directories(ProgramFile("lang"));
    // With both files in the folder the list offers a language besides the present one, so there
    // is something to switch from.
    std::filesystem::copy_file(EnglishIniPath(), LangFile("English.ini"));
    ASSERT_NO_FATAL_FAILURE(WriteKeysLanguage(LangFile("Keys.ini")));
    Start();
    // The windows have to exist before the switch, as the test is about renaming windows that are
    // already there, not about creating them in the new language.
    const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
    const std::vector<TForm*> forms = {
        Form,           windows.About,   windows.Progress,  windows.Options,    windows.FileInfo,
        windows.Errors, windows.CmdLine, windows.ToolsInfo, windows.CheckUpdate};
    const std::set<std::string> english = EnglishTexts();
    // Done for each window separately: one whose English texts the walk cannot see would pass the
    // later check without having been tested.
    for (TForm* form : forms)
        EXPECT_FALSE(TextsLeftInEnglish(*form, english).empty()) << form->Name() << ": the walk sees English";

    windows.Options->Show();
    Pump();
    const std::unique_ptr<TBitmap> optionsInEnglish = Render(windows.Options);
    TVezComboBox* languages = windows.Options->cbLanguage;
    // "Keys" is the language name that WriteKeysLanguage puts into the file, not the file's name.
    // Its place depends on the list's order, so it is looked up.
    const int keys = languages->Items()->IndexOf("Keys");
    ASSERT_GE(keys, 0);
    languages->SetFocus();
    // Home goes to the first entry, so the number of Down presses equals the index: two for index
    // 2. On the way the entries in between are chosen as well.
    Press(languages, "Home");
    for (int i = 0; i < keys; ++i)
        Press(languages, "Down");
    Pump();
    // The choice takes effect from the list itself, with no button pressed. If it did not, the
    // checks below would only repeat this failure for every window.
    ASSERT_EQ(AppParams.LanguageIni, "Keys.ini");

    for (TForm* form : forms) {
        for (const std::string& left : TextsLeftInEnglish(*form, english))
            ADD_FAILURE() << form->Name() << " left in English: " << left;
    }
    const std::unique_ptr<TBitmap> optionsInKeys = Render(windows.Options);
    SaveScreenshot(*optionsInKeys, "options_window_language_keys");
    EXPECT_GT(PixelsThatDiffer(*optionsInEnglish, *optionsInKeys), 2000) << "the window shows the new texts";
}

TEST_F(MainWindowLanguage, ListsKeepTheirSelectionAndTypedNumbers)
{
    std::filesystem::create_directories(ProgramFile("lang"));
    ASSERT_NO_FATAL_FAILURE(WriteKeysLanguage(LangFile("Keys.ini")));
    Start();
    TSettingsPanels& p = Form->Panels();
    // The number of items is taken before the switch and compared again after it.
    ASSERT_EQ(p.cbAfterConversion->Items()->Count(), 3);
    EXPECT_EQ(p.cbAfterConversion->ItemIndex(), acDoNothing);

    // Values other than the one at the start, so a list that falls back to its first choice while
    // being refilled is noticed.
    p.cbAfterConversion->SetItemIndex(acCloseProgram);
    p.cbOutputExists->SetItemIndex(oeSkip);
    p.cbInterlacing->SetItemIndex(ItemIndex::InterlacingKeep);
    // The box is emptied first so that the typed digits are its whole text, "1234". They go in as
    // key presses, the way a user enters them, while the next boxes are set directly.
    p.cbAviVideoBitrate->SetText("");
    PressAll(p.cbAviVideoBitrate->EditControl(), {"1", "2", "3", "4"});
    p.cbMpgVideoFPS->SetText("29.97");
    p.cbAviVideoFPS->SetText("fast"); // not a number: the list shows "Auto" again
    p.cbAviVideoAspect->SetText("16:10");
    // These hold before the switch, so that the comparison afterwards speaks of the switch and not
    // of a box that was wrong already.
    ASSERT_EQ(p.cbAviVideoBitrate->Text(), "1234");
    ASSERT_EQ(p.cbAudioBitrate->Text(), "Auto");
    ASSERT_EQ(p.cbAviVideoThreads->Text(), "Auto");

    SwitchLanguage("Keys.ini");

    // An index of -1 marks a box for which only the text is compared, mostly a typed value that is
    // no item of its list. The others must keep the same item and show it under its new name.
    const struct
    {
        TVezComboBox* combo;
        int index;
        std::string text;
    } expected[] = {
        {p.cbAfterConversion, acCloseProgram, "«cbAfterConversion_CloseApplication»"},
        {p.cbOutputExists, oeSkip, "«cbOutputExists_Skip»"},
        {p.cbInterlacing, ItemIndex::InterlacingKeep, "«cbInterlacing_KeepOriginal»"},
        {p.cbAviVideoBitrate, -1, "1234"},
        {p.cbMpgVideoFPS, -1, "29.97"},
        {p.cbAviVideoFPS, -1, "«Auto»"},
        {p.cbAviVideoAspect, -1, "16:10"},
        {p.cbAudioBitrate, 0, "«Auto»"},
        {p.cbAviVideoThreads, 0, "«Auto»"},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(e.combo->Text(), e.text);
        if (e.index >= 0) {
            EXPECT_EQ(e.combo->ItemIndex(), e.index) << e.text;
        }
    }
    // Still three: refilling the list must replace the items and not add the new ones after the
    // old.
    EXPECT_EQ(p.cbAfterConversion->Items()->Count(), 3);

    SwitchLanguage("English.ini"); // absent: the English texts
    // The second switch goes back, so typed text has to survive two refills, and "Auto" must
    // return in place of its key.
    EXPECT_EQ(p.cbAviVideoBitrate->Text(), "1234");
    EXPECT_EQ(p.cbAudioBitrate->Text(), "Auto");
    EXPECT_EQ(p.cbAfterConversion->Text(), "Close application");
}

// The toolkit's own dialogs speak the chosen language where the toolkit has a translation for it: the save
// dialog of the error log in German, then in English again, and in English for a language the toolkit does
// not know.
TEST_F(MainWindowLanguage, TheToolkitsDialogsSpeakTheChosenLanguage)
{
    // The German file lies in the user's own folder and the Klingon one in the program's, so files
    // from both places are used.
    const std::string ownFolder = DataHome + "/quillmark/lang";
    std::filesystem::create_directories(ownFolder);
    std::filesystem::copy_file(std::string(QM_SOURCE_DIR) + "/tests/app/lang/German.ini",
                               ownFolder + "/German.ini");
    std::filesystem::create_directories(ProgramFile("lang"));
    std::ofstream(LangFile("Klingon.ini")) << "[INFO]\nLangName_InEnglish=Klingon\n[Errors]\nCaption=Qagh\n";
    Start();
    const TSecondaryWindows windows = CreateSecondaryWindows(*Form);
    // The keys are prepared before the command runs, since the dialog has to be answered while it
    // is open, and Esc closes it without saving. If no dialog appeared, an empty record is
    // returned, and the comparisons fail instead of reading the front of an empty list.
    const auto saveDialog = [&] {
        TDialogKeys keys({{"Esc"}});
        windows.Errors->actSaveLogExecute(nullptr);
        Pump();
        return keys.Shown().empty() ? TDialogKeys::TShown() : keys.Shown().front();
    };
    // The order matters: English after German shows that the toolkit's translation is taken back,
    // and Klingon comes last because the check after the loop reads the caption that its file
    // sets.
    const struct
    {
        std::string File;
        std::string Title;
        std::vector<std::string> Captions;
    } cases[] = {
        {ownFolder + "/German.ini", "Speichern unter", {"Dateiname:", "Speichern", "Abbrechen"}},
        {EnglishIniPath(), "Save As", {"File name:", "Save", "Cancel"}},
        {LangFile("Klingon.ini"), "Save As", {"File name:", "Save", "Cancel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        // SwitchLanguage gets the whole path here, because the three files lie in different
        // folders.
        Form->SwitchLanguage(c.File);
        const TDialogKeys::TShown shown = saveDialog();
        EXPECT_EQ(shown.Title, c.Title);
        // The dialog may show more captions than these; only the listed ones have to be among
        // them.
        for (const std::string& caption : c.Captions)
            EXPECT_NE(std::ranges::find(shown.Captions, caption), shown.Captions.end()) << caption;
    }
    EXPECT_EQ(windows.Errors->Caption(), "Qagh") << "the program's own texts come from the language file";
}

// A language file in the user's folder whose Add button text runs on for 2 MB: the text is refused, the
// button says Add, and the file's other texts show; one message in the file's language names the file, once,
// at start (where the file is read twice) and when it is chosen again.
TEST_F(MainWindowLanguage, ATextRunOnForMegabytesIsRefusedAndItsFileNamedOnce)
{
    const std::string ownFolder = DataHome + "/quillmark/lang";
    std::filesystem::create_directories(ownFolder);
    const std::string runaway = ownFolder + "/Runaway.ini";
    {
        // The file is a copy of the German one with a single line changed, so the other texts are
        // good and can be expected to show.
        std::ifstream german(std::string(QM_SOURCE_DIR) + "/tests/app/lang/German.ini", std::ios::binary);
        std::ofstream out(runaway, std::ios::binary);
        // Only the line that starts with "btnAdd=" is replaced, by the key and 2,097,152 letters.
        // The block closes both streams, so the file is complete before the program reads it.
        for (std::string line; std::getline(german, line);)
            out << (line.starts_with("btnAdd=") ? "btnAdd=" + std::string(2 * 1024 * 1024, 'H') : line)
                << "\n";
    }
    // Written before Start, so the program finds the language already chosen in its settings and
    // loads the file while starting.
    TIniFile(ProgramFile("quillconv.ini")).WriteString("MAIN", "LanguageIni", "Runaway.ini");
    Start();
    Pump();
    // Just the file name is given, and the program finds the file in the user's folder.
    ASSERT_EQ(AppParams.LanguageIni, "Runaway.ini");
    auto* addButton = dynamic_cast<TBarCustomItem*>(Form->FindComponent("btnAdd"));
    ASSERT_NE(addButton, nullptr);
    EXPECT_EQ(addButton->Caption(), "Add");
    // A German text beside the English "Add" shows that one refused entry does not discard the
    // file.
    EXPECT_EQ(Form->Actions.actConvert->Caption(), "Markierte Dateien konvertieren");
    // Asserted, because the checks below read the box. One box after the start is itself part of
    // the test.
    ASSERT_EQ(Services.Boxes.size(), 1u);
    // The message has to name the full path and the entry as section and key, so that the user can
    // find the line.
    EXPECT_NE(Services.Boxes.front().find(runaway), std::string::npos) << Services.Boxes.front();
    EXPECT_NE(Services.Boxes.front().find("MAIN/btnAdd"), std::string::npos) << Services.Boxes.front();
    EXPECT_TRUE(Services.Boxes.front().starts_with("Die Sprachdatei")) << "in the file's language";

    Form->SwitchLanguage(runaway);
    Pump();
    // The list still holds only the box from the start, so choosing the file again added none.
    EXPECT_EQ(Services.Boxes.size(), 1u) << "named once";
    EXPECT_EQ(addButton->Caption(), "Add");
}

} // namespace
