#include "app/main/file_list/file_list_view.h"
#include "app/main/settings/settings_panels.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/pack/pages/page_control.h"
#include "controls/skins/bars/skin_popup_menu.h"
#include "controls/skins/items/items.h"
#include "engine/kit/app_params.h"
#include "engine/texts/app_strings.h"
#include "gui_driver.h"
#include "loop_script.h"
#include "main_window_fixture.h"
#include "main_window_input.h"
#include "platform/gui/windows/actions.h"
#include "toolbars/menu_test_support.h"

// Copy, paste and default of the four settings groups through the window's commands: the Encoder menu's
// entries, the drop-down menus of the panels' header buttons, and the defaults of every group at once.

namespace {

// Every group away from its defaults: what the tests copy.
EncoderSettings SettingsToCopy()
{
    EncoderSettings s = DefaultEncoderSettings(0);
    s.Avi.Codec = ItemIndex::AviCodecMotionJpeg;
    s.Avi.Bitrate = ComboText::Typed("1234");
    s.Avi.FPS = ComboText::Typed("23.976");
    s.Avi.Aspect = ComboText::Typed("16:9");
    s.Avi.TwoPass = true;
    s.Mpg.Preset = ItemIndex::MpgPresetCustom;
    s.Mpg.MpegVersion = 1;
    s.Mpg.Bitrate = ComboText::Typed("5000");
    s.Mpg.DontCopy = true;
    s.Audio.Codec = ItemIndex::AudioCodecAc3;
    s.Audio.Sampling = ComboText::Typed("48000");
    s.Audio.Channels = 2;
    s.Audio.Volume = 150;
    s.Advanced.AudioTrackNo = 3;
    s.Advanced.Interlacing = ItemIndex::InterlacingDeinterlace;
    s.Advanced.Resolution = ItemIndex::ResolutionCustom;
    s.Advanced.ResWidth = 640;
    s.Advanced.CropTop = 8;
    s.Advanced.Brightness = true;
    s.Advanced.BrightnessValue = 5;
    s.Advanced.Rotate = true;
    s.Advanced.RotateText = "90";
    s.Advanced.AdditionalParams = "-map_metadata -1";
    return s;
}

// Other values in every group, changed after the copy.
EncoderSettings SettingsChangedAfterCopy()
{
    EncoderSettings s = DefaultEncoderSettings(0);
    s.Avi.Codec = ItemIndex::AviCodecH264;
    s.Avi.Bitrate = ComboText::Typed("800");
    s.Mpg.Bitrate = ComboText::Typed("3000");
    s.Audio.Codec = ItemIndex::AudioCodecMp3;
    s.Audio.Volume = 50;
    s.Advanced.CropLeft = 16;
    s.Advanced.Negative = true;
    return s;
}

class MainWindowSettingsGroups : public MainWindow
{
protected:
    void TearDown() override
    {
        DefaultVideoCodecIndex = ItemIndex::AviCodecXvid; // as the options left it
        MainWindow::TearDown();
    }
    // The audio track list as a file with trackCount audio streams fills it.
    void SetAudioTracks(int trackCount)
    {
        TStrings& items = *Form->Panels().cbAudioTrackNo->Items();
        items.Clear();
        items.Add(AppStrings->Main.Auto);
        for (int i = 1; i <= trackCount; ++i)
            items.Add(std::to_string(i) + ": MP2 - 64 kbit/s");
    }
    // The entries of a menu, by the commands they are bound to (nullptr for a line).
    static std::vector<TBasicAction*> EntryCommands(TBarCustomItem* menu)
    {
        std::vector<TBasicAction*> commands;
        for (int i = 0; i < menu->Count(); ++i)
            commands.push_back(menu->Items(i)->Action());
        return commands;
    }
    // Clicks the panel header's button as the user does; once its menu is open, inMenu runs with the menu's
    // window and must close it.
    void WithHeaderMenu(TKvpBasicSpeedButton* button, const std::function<void(TBarPopupWindow*)>& inMenu)
    {
        TLoopScript script({{[&] {
            ASSERT_EQ(OpenPopups().size(), 1u) << button->Name() << " opened no menu";
            inMenu(OpenPopups().front());
        }}});
        ClickControl(button);
        Pump(); // a chosen entry runs its command once the menu has closed
        EXPECT_EQ(script.StepsTaken(), 1);
        EXPECT_TRUE(OpenPopups().empty());
    }
    // Chooses the command's entry of the open menu with the mouse.
    static void Choose(TBarPopupWindow* popup, TBarCustomItem* menu, TBasicAction* command)
    {
        TBarCustomItem* entry = MenuEntryOf(menu, command);
        ASSERT_NE(entry, nullptr) << command->Name();
        const TPoint centre = EntryCentre(popup, entry);
        MouseMove(popup, centre);
        Click(popup, centre);
    }
};

TEST_F(MainWindowSettingsGroups, PasteBringsBackItsGroupOnly)
{
    struct Case
    {
        const char* what;
        TAction* TMainActions::*copy;
        TAction* TMainActions::*paste;
        void (*take)(EncoderSettings& into, const EncoderSettings& copied);
        int tracksAtPaste = 3;
    };
    using A = TMainActions;
    const Case cases[] = {
        {"AVI video", &A::actCopyVideoSettings_Avi, &A::actPasteVideoSettings_Avi,
         [](EncoderSettings& i, const EncoderSettings& c) {
             i.Avi = c.Avi;
             i.OutputFormat = ofAvi; // the page comes to the front
         }},
        {"MPG video", &A::actCopyVideoSettings_Mpg, &A::actPasteVideoSettings_Mpg,
         [](EncoderSettings& i, const EncoderSettings& c) {
             i.Mpg = c.Mpg;
             i.OutputFormat = ofMpg;
         }},
        {"audio", &A::actCopyAudioSettings, &A::actPasteAudioSettings,
         [](EncoderSettings& i, const EncoderSettings& c) { i.Audio = c.Audio; }},
        {"advanced", &A::actCopyAdvancedSettings, &A::actPasteAdvancedSettings,
         [](EncoderSettings& i, const EncoderSettings& c) { i.Advanced = c.Advanced; }},
        // The track pasted stays chosen for the files that have it, though the file selected has one.
        {"advanced, the file now selected has one audio track", &A::actCopyAdvancedSettings,
         &A::actPasteAdvancedSettings,
         [](EncoderSettings& i, const EncoderSettings& c) { i.Advanced = c.Advanced; }, 1},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetAudioTracks(3);
        Form->SetCurrentEncoderSettings(SettingsToCopy());
        ASSERT_EQ(Form->CurrentEncoderSettings(), SettingsToCopy());
        (Form->Actions.*c.copy)->Execute();
        EXPECT_TRUE((Form->Actions.*c.paste)->Enabled());

        for (TOutputFormat page : {ofAvi, ofMpg}) {
            EncoderSettings changed = SettingsChangedAfterCopy();
            changed.OutputFormat = page;
            SetAudioTracks(c.tracksAtPaste);
            Form->SetCurrentEncoderSettings(changed);
            (Form->Actions.*c.paste)->Execute();
            EncoderSettings expected = changed;
            c.take(expected, SettingsToCopy());
            EXPECT_EQ(Form->CurrentEncoderSettings(), expected) << "on page " << page;
        }
    }
}

// A run greys every command and EnableAll brings them back: a paste whose group was never copied stays
// disabled and pastes nothing (it once wrote a whole group of zeros).
TEST_F(MainWindowSettingsGroups, EmptyCopyStaysUnpastableAfterARun)
{
    Start();
    Form->SetCurrentEncoderSettings(SettingsChangedAfterCopy());
    Form->Actions.actCopyAudioSettings->Execute();
    Form->DisableAll();
    Form->EnableAll();

    EXPECT_TRUE(Form->Actions.actPasteAudioSettings->Enabled());
    for (TAction* paste : {Form->Actions.actPasteVideoSettings_Avi, Form->Actions.actPasteVideoSettings_Mpg,
                           Form->Actions.actPasteAdvancedSettings}) {
        SCOPED_TRACE(paste->Name());
        EXPECT_FALSE(paste->Enabled());
        paste->Execute();
        EXPECT_EQ(Form->CurrentEncoderSettings(), SettingsChangedAfterCopy());
    }
    for (TSettingsGroup group :
         {TSettingsGroup::AviVideo, TSettingsGroup::MpgVideo, TSettingsGroup::Advanced})
        Form->PasteSettingsGroup(group);
    EXPECT_EQ(Form->CurrentEncoderSettings(), SettingsChangedAfterCopy());
}

TEST_F(MainWindowSettingsGroups, DefaultResetsItsGroupAndShowsAVideoGroupsPage)
{
    struct Case
    {
        TAction* TMainActions::*command;
        void (*take)(EncoderSettings& into);
    };
    using A = TMainActions;
    const Case cases[] = {
        {&A::actDefaultVideoSettings_Avi,
         [](EncoderSettings& i) {
             i.Avi = DefaultAviVideoSettings(0);
             i.OutputFormat = ofAvi;
         }},
        {&A::actDefaultVideoSettings_Mpg,
         [](EncoderSettings& i) {
             i.Mpg = DefaultMpgVideoSettings();
             i.OutputFormat = ofMpg;
         }},
        {&A::actDefaultAudioSettings, [](EncoderSettings& i) { i.Audio = DefaultAudioSettings(); }},
        {&A::actDefaultAdvancedSettings, [](EncoderSettings& i) { i.Advanced = DefaultAdvancedSettings(); }},
    };
    Start();
    SetAudioTracks(3);
    for (const Case& c : cases) {
        SCOPED_TRACE((Form->Actions.*c.command)->Name());
        for (TOutputFormat page : {ofAvi, ofMpg}) {
            EncoderSettings copied = SettingsToCopy();
            copied.OutputFormat = page;
            Form->SetCurrentEncoderSettings(copied);
            (Form->Actions.*c.command)->Execute();
            EncoderSettings expected = copied;
            c.take(expected);
            EXPECT_EQ(Form->CurrentEncoderSettings(), expected) << "on page " << page;
        }
    }
}

// Each panel header's "..." button drops its group's menu below itself. Copy, change, Paste and Default
// chosen there do to the group what the Encoder menu's entries do; Paste shows greyed until the first copy.
TEST_F(MainWindowSettingsGroups, HeaderButtonsMenusCopyPasteAndResetTheirGroups)
{
    struct Case
    {
        const char* group;
        TKvpBasicSpeedButton* TSettingsPanels::*button;
        TQvPopupMenu* TFormMain::*menu;
        TAction* TMainActions::*copy;
        TAction* TMainActions::*paste;
        TAction* TMainActions::*reset;
        void (*takeCopy)(EncoderSettings& into, const EncoderSettings& copied);
        void (*takeDefaults)(EncoderSettings& into);
    };
    using A = TMainActions;
    using P = TSettingsPanels;
    const Case cases[] = {
        {"AVI video", &P::sbtnVideoSettings, &TFormMain::popVideoSettings, &A::actCopyVideoSettings_Avi,
         &A::actPasteVideoSettings_Avi, &A::actDefaultVideoSettings_Avi,
         [](EncoderSettings& i, const EncoderSettings& c) {
             i.Avi = c.Avi;
             i.OutputFormat = ofAvi;
         },
         [](EncoderSettings& i) {
             i.Avi = DefaultAviVideoSettings(0);
             i.OutputFormat = ofAvi;
         }},
        {"MPG video", &P::sbtnVideoSettings, &TFormMain::popVideoSettings, &A::actCopyVideoSettings_Mpg,
         &A::actPasteVideoSettings_Mpg, &A::actDefaultVideoSettings_Mpg,
         [](EncoderSettings& i, const EncoderSettings& c) {
             i.Mpg = c.Mpg;
             i.OutputFormat = ofMpg;
         },
         [](EncoderSettings& i) {
             i.Mpg = DefaultMpgVideoSettings();
             i.OutputFormat = ofMpg;
         }},
        {"audio", &P::sbtnAudioSettings, &TFormMain::popAudioSettings, &A::actCopyAudioSettings,
         &A::actPasteAudioSettings, &A::actDefaultAudioSettings,
         [](EncoderSettings& i, const EncoderSettings& c) { i.Audio = c.Audio; },
         [](EncoderSettings& i) { i.Audio = DefaultAudioSettings(); }},
        {"advanced", &P::sbtnAdvancedSettings, &TFormMain::popAdvancedSettings, &A::actCopyAdvancedSettings,
         &A::actPasteAdvancedSettings, &A::actDefaultAdvancedSettings,
         [](EncoderSettings& i, const EncoderSettings& c) { i.Advanced = c.Advanced; },
         [](EncoderSettings& i) { i.Advanced = DefaultAdvancedSettings(); }},
    };
    Start();
    FitToScreen();
    SetAudioTracks(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        TKvpBasicSpeedButton* button = Form->Panels().*c.button;
        TBarCustomItem* menu = (Form->*c.menu)->Items();
        TAction* copy = Form->Actions.*c.copy;
        TAction* paste = Form->Actions.*c.paste;
        TAction* reset = Form->Actions.*c.reset;
        EncoderSettings copied = SettingsToCopy();
        copied.OutputFormat = ofMpg;
        Form->SetCurrentEncoderSettings(copied);
        WithHeaderMenu(button, [&](TBarPopupWindow* popup) {
            const TPoint below =
                button->Parent()->ClientToScreen({button->Left(), button->Top() + button->Height()});
            EXPECT_EQ(popup->Top(), below.Y) << "the menu drops down below its button";
            EXPECT_LE(popup->Left(), below.X + button->Width());
            EXPECT_GE(popup->Left() + popup->Width(), below.X);
            Choose(popup, menu, copy);
        });
        EXPECT_TRUE(paste->Enabled());

        EncoderSettings changed = SettingsChangedAfterCopy();
        Form->SetCurrentEncoderSettings(changed);
        WithHeaderMenu(button, [&](TBarPopupWindow* popup) { Choose(popup, menu, paste); });
        EncoderSettings expected = changed;
        c.takeCopy(expected, copied);
        EXPECT_EQ(Form->CurrentEncoderSettings(), expected) << "pasted";

        Form->SetCurrentEncoderSettings(copied);
        WithHeaderMenu(button, [&](TBarPopupWindow* popup) { Choose(popup, menu, reset); });
        expected = copied;
        c.takeDefaults(expected);
        EXPECT_EQ(Form->CurrentEncoderSettings(), expected) << "reset to the defaults";
    }
}

// The three menus hold their groups' commands in the Encoder menu's order, and show them as that does: a
// paste entry greyed while its group has no copy, the others in the menu's text colour.
TEST_F(MainWindowSettingsGroups, HeaderButtonsMenusShowTheirGroupsCommands)
{
    Start();
    const TMainActions& a = Form->Actions;
    const struct
    {
        TKvpBasicSpeedButton* button;
        TQvPopupMenu* menu;
        std::vector<TBasicAction*> entries;
    } menus[] = {
        {Form->Panels().sbtnVideoSettings,
         Form->popVideoSettings,
         {a.actCopyVideoSettings_Avi, a.actPasteVideoSettings_Avi, a.actDefaultVideoSettings_Avi, nullptr,
          a.actCopyVideoSettings_Mpg, a.actPasteVideoSettings_Mpg, a.actDefaultVideoSettings_Mpg}},
        {Form->Panels().sbtnAudioSettings,
         Form->popAudioSettings,
         {a.actCopyAudioSettings, a.actPasteAudioSettings, a.actDefaultAudioSettings}},
        {Form->Panels().sbtnAdvancedSettings,
         Form->popAdvancedSettings,
         {a.actCopyAdvancedSettings, a.actPasteAdvancedSettings, a.actDefaultAdvancedSettings}},
    };
    FitToScreen();
    Form->Actions.actCopyAudioSettings->Execute(); // the audio paste has something to paste
    for (const auto& m : menus) {
        SCOPED_TRACE(m.menu->Name());
        EXPECT_EQ(EntryCommands(m.menu->Items()), m.entries);
        WithHeaderMenu(m.button, [&](TBarPopupWindow* popup) {
            std::unique_ptr<TBitmap> picture = RenderPopups();
            SaveScreenshot(*picture, "main_window_" + m.menu->Name(), 2);
            for (TBasicAction* command : m.entries) {
                if (!command)
                    continue;
                const auto* action = static_cast<TAction*>(command);
                const TRect entry = EntryInPicture(popup, MenuEntryOf(m.menu->Items(), command));
                const bool greyed =
                    action->Name().starts_with("actPaste") && action != a.actPasteAudioSettings;
                EXPECT_EQ(action->Enabled(), !greyed) << action->Name();
                if (greyed)
                    EXPECT_EQ(DarkTextPixels(*picture, entry), 0) << action->Name() << " shows greyed";
                else
                    EXPECT_GT(DarkTextPixels(*picture, entry), 30) << action->Name() << " shows its caption";
            }
            Press(popup, "Esc");
        });
    }
}

// Default encoder settings from the Encoder menu: every group back to its defaults (the AVI codec the
// options chose), the AVI page in front, the selector on its encoder defaults item, and the controls'
// enabled states brought in line with the new values.
TEST_F(MainWindowSettingsGroups, DefaultEncoderSettingsFromTheEncoderMenuResetsEveryGroup)
{
    Start();
    SetAudioTracks(3);
    auto* encoderMenu = dynamic_cast<TBarCustomItem*>(Form->FindComponent("mnuEncoder"));
    ASSERT_NE(encoderMenu, nullptr);
    for (const int codecChosenInOptions : {ItemIndex::AviCodecXvid, ItemIndex::AviCodecH264}) {
        DefaultVideoCodecIndex = codecChosenInOptions;
        EncoderSettings changed = SettingsToCopy();
        changed.OutputFormat = ofMpg;
        changed.Avi.DontCopy = true;
        Form->SetCurrentEncoderSettings(changed);
        ASSERT_FALSE(Form->Panels().cbAviVideoCodec->Enabled());
        ASSERT_EQ(Form->Panels().cbProfileNew->ItemIndex(), 0);

        TWinControl* focused = Form->FileListView().Grid();
        TLoopScript script({{[&] {
            ASSERT_EQ(OpenPopups().size(), 1u);
            Choose(OpenPopups().front(), encoderMenu, Form->Actions.actSetDefaultEncoderSettings);
        }}});
        Press(focused, "A-e");
        Pump();
        EXPECT_EQ(script.StepsTaken(), 1);

        EXPECT_EQ(Form->CurrentEncoderSettings(), DefaultEncoderSettings(codecChosenInOptions));
        EXPECT_EQ(Form->Panels().pcVideoFormat->ActivePage(), Form->Panels().tsAvi);
        EXPECT_EQ(Form->Panels().cbProfileNew->ItemIndex(), 1) << "the encoder defaults item";
        EXPECT_TRUE(Form->Panels().cbAviVideoCodec->Enabled()) << "the enabled states follow the defaults";
        Form->Panels().cbProfileNew->SetItemIndex(0);
    }
}

} // namespace
