/*
 * Drives the main window's saving and loading of encoder profiles through its actions, its Load
 * button and the dropped-down selector, then compares the whole settings of the form before and
 * after. A test queues the answer of a file dialog first and executes the action that opens the
 * dialog afterwards. Profile files meant to be found at start are written before Start(). Messages
 * to the user collect in Services.Boxes, which the tests clear between steps so that each check
 * sees only its own messages.
 */
#include "app/main/settings/settings_binder.h"
#include "app/main/settings/settings_panels.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/pack/buttons/png_button.h"
#include "engine/fake_file_list.h"
#include "engine/kept/profile_files.h"
#include "engine/kit/app_params.h"
#include "engine/test_media.h"
#include "gui_driver.h"
#include "main_window_fixture.h"
#include "platform/gui/windows/actions.h"
#include "scripted_file_dialogs.h"

#include <filesystem>

// Saving the encoder settings as a profile and loading profiles, from a file dialog and from the selector.

namespace {

// The literal is split after the first byte because a hex escape takes in every hex digit that
// follows, and the E would become part of it. It holds a zero byte, so its length has to come from
// sizeof, not from a search for the terminator.
constexpr char NotAText[] = "\x7f"
                            "ELF\x01\x00\xff\xfe[AUDIO]\nAudioBitrate=320\n";

// The scripted dialogs are a member, so they exist before a test body calls Start() and last until
// the body has ended.
class MainWindowProfiles : public MainWindow
{
protected:
    TVezComboBox& Selector() { return *Form->Panels().cbProfileNew; }
    std::vector<std::string> SelectorItems()
    {
        std::vector<std::string> items;
        for (int i = 0; i < Selector().Items()->Count(); ++i)
            items.push_back(Selector().Items()->Strings(i));
        return items;
    }
    // The user picks an item of the dropped-down selector with the mouse.
    void ChooseInSelector(int index)
    {
        Selector().SetDroppedDown(true);
        Pump();
        TWinControl* list = Selector().ListControl();
        // A failed ASSERT leaves only this helper; the calling test runs on and fails at its own
        // expectations.
        ASSERT_NE(list, nullptr);
        const std::unique_ptr<TBitmap> picture = Render(list);
        SaveScreenshot(*picture, "main_window_profile_selector_list", 2);
        // Each item shows its text on its ground (the colour at its left edge).
        for (int item = 0; item < Selector().Items()->Count(); ++item) {
            // Items are taken to be 26 pixels high: item 2 covers y from 52 up to 78, and its
            // ground is sampled at x 1, y 65.
            const TRect row{0, item * 26, picture->Width(), item * 26 + 26};
            const TColor ground = picture->Canvas()->Pixels(1, row.Top + 13);
            // The area of the row less its ground-coloured pixels is what the text has drawn; an
            // item with invisible text would leave about nothing.
            EXPECT_GT(row.Width() * row.Height() - CountPixels(*picture, row, ground), 40)
                << Selector().Items()->Strings(item);
        }
        // The click goes to the middle of the item's height, y 65 for index 2. This counts from
        // the top of the list, so it holds only while the list is not scrolled.
        Click(list, {40, index * 26 + 13});
        Pump();
    }
    // Queues one file name as the answer to a file dialog; call it before executing the action
    // that asks.
    void AnswerFileDialog(const std::string& fileName)
    {
        dialogs.fileAnswers.push_back(TFileDialogAnswer{{fileName}});
    }

    TScriptedFileDialogs dialogs;
};

TEST_F(MainWindowProfiles, ASavedProfileIsListedAndChoosingItRestoresItsSettings)
{
    // Of these three files only Slow.ini gets an item of its own. The bracketed part of its
    // display name is cut off and the space before it stays, hence "Slow " below. Foreign.ini
    // names another program, and __Last.ini is not listed under its name.
    Temp.Write("program/profiles/Slow.ini",
               "[MAIN]\nAppName=Quillmark\nAppVer=1.10\nDisplayName=Slow [clb=#FF0000]\nSortIndex=5\n");
    Temp.Write("program/profiles/Foreign.ini", "[MAIN]\nAppName=Another\nAppVer=1.10\n");
    Temp.Write("program/profiles/__Last.ini", "[MAIN]\nAppName=Quillmark\nAppVer=1.10\n");
    Start();
    ASSERT_EQ(AppParams.ProfilesDir, ProgramFile("profiles"));
    EXPECT_EQ(SelectorItems(),
              (std::vector<std::string>{"The last session settings", "Encoder default settings", "Slow "}));

    EncoderSettings chosen = Form->CurrentEncoderSettings();
    chosen.Audio.Bitrate = ComboText::Typed("192");
    chosen.Avi.TwoPass = true;
    chosen.Advanced.Rotate = true;
    chosen.Advanced.RotateText = "90";
    Form->SetCurrentEncoderSettings(chosen);
    // Read back from the form instead of reusing chosen, so that the later comparison is with what
    // the form really held when the profile was saved.
    const EncoderSettings saved = Form->CurrentEncoderSettings();
    AnswerFileDialog(AppParams.ProfilesDir + "/Fast.ini");
    Form->Actions.actSaveProfile->Execute();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(dialogs.fileRequests[0].Saving);
    EXPECT_EQ(dialogs.fileRequests[0].InitialDir, AppParams.ProfilesDir);
    // Fast.ini appears as "Fast" ahead of "Slow ", which moves from index 2 to 3.
    EXPECT_EQ(SelectorItems(), (std::vector<std::string>{"The last session settings",
                                                         "Encoder default settings", "Fast", "Slow "}));
    EXPECT_EQ(Selector().ItemIndex(), 2) << "the saved profile is selected";

    EncoderSettings other = saved;
    other.Audio.Bitrate = ComboText::Automatic();
    other.Avi.TwoPass = false;
    other.Advanced.Rotate = false;
    Form->SetCurrentEncoderSettings(other);
    const EncoderSettings changed = Form->CurrentEncoderSettings();
    // Were the two equal, the comparisons below would pass without anything being loaded.
    ASSERT_NE(changed, saved);
    // This also moves the selection off the saved profile, so that picking item 2 with the mouse
    // is a real change.
    Selector().SetItemIndex(3);
    Pump();
    EXPECT_EQ(Form->CurrentEncoderSettings(), changed) << "selecting from code loads nothing";

    ChooseInSelector(2);
    EXPECT_EQ(Selector().ItemIndex(), 2);
    EXPECT_EQ(Form->CurrentEncoderSettings(), saved);
    EXPECT_TRUE(Services.Boxes.empty());
}

TEST_F(MainWindowProfiles, SavingOutsideTheProfilesFolderLeavesTheListAlone)
{
    Start();
    const std::string elsewhere = Temp / "elsewhere.ini";
    AnswerFileDialog(elsewhere);
    Form->Actions.actSaveProfile->Execute();
    EXPECT_TRUE(std::filesystem::exists(elsewhere));
    // Only the two fixed items are there, as this test puts no profile into the program's folder.
    EXPECT_EQ(Selector().Items()->Count(), 2);

    // A file that cannot be written is reported.
    AnswerFileDialog(Temp / "no such folder/profile.ini");
    Form->Actions.actSaveProfile->Execute();
    ASSERT_EQ(Services.Boxes.size(), 1u);
    EXPECT_NE(Services.Boxes[0].find("not saved"), std::string::npos) << Services.Boxes[0];
    Services.Boxes.clear();

    // And it loads back through the open dialog.
    EncoderSettings other = Form->CurrentEncoderSettings();
    // Nothing has changed the settings since elsewhere.ini was saved, so this copy equals what the
    // file holds.
    const EncoderSettings saved = other;
    other.Audio.Bitrate = ComboText::Typed("64");
    Form->SetCurrentEncoderSettings(other);
    AnswerFileDialog(elsewhere);
    Form->Actions.actLoadProfile->Execute();
    EXPECT_EQ(Form->CurrentEncoderSettings(), saved);
    EXPECT_TRUE(Services.Boxes.empty());
}

TEST_F(MainWindowProfiles, AFileThatIsNotAProfileIsReportedAndChangesNothing)
{
    // Each content carries a bitrate of 320, so that a file loaded in part could show as a
    // difference. The content is a std::string because the binary case has a zero byte inside.
    const struct
    {
        const char* name;
        std::string content;
    } cases[] = {
        {"binary.ini", std::string(NotAText, sizeof NotAText - 1)},
        {"another program.ini", "[MAIN]\nAppName=Another\nAppVer=1.10\n[AUDIO]\nAudioBitrate=320\n"},
        {"another version.ini", "[MAIN]\nAppName=Quillmark\nAppVer=0.9\n[AUDIO]\nAudioBitrate=320\n"},
        {"no main section.ini", "[AUDIO]\nAudioBitrate=320\n[ADVANCED]\nRotate=1\n"},
    };
    Start();
    for (const auto& c : cases) {
        const std::string file = Temp.Write(c.name, c.content);
        // Taken anew for each case, as all of them share one window.
        const EncoderSettings before = Form->CurrentEncoderSettings();
        Services.Boxes.clear();
        AnswerFileDialog(file);
        Form->Actions.actLoadProfile->Execute();
        EXPECT_EQ(Form->CurrentEncoderSettings(), before) << c.name;
        ASSERT_EQ(Services.Boxes.size(), 1u) << c.name;
        EXPECT_NE(Services.Boxes[0].find("\"" + file + "\" is not an encoder profile"), std::string::npos)
            << Services.Boxes[0];
    }
}

// The selector's two fixed items, loaded with the Load button or by choosing them in the list: the first
// brings back the settings the program was last closed with, the second the encoder's defaults (with the
// enabled states brought in line and the item kept).
TEST_F(MainWindowProfiles, TheFixedItemsLoadTheLastSessionAndTheDefaults)
{
    Start();
    EncoderSettings lastSession = DefaultEncoderSettings(0);
    lastSession.Audio.Bitrate = ComboText::Typed("160");
    lastSession.Advanced.Negative = true;
    // Written after Start(), so item 0 has to be read from the file when it is loaded, not
    // remembered from the start.
    SaveProfile(AppParams.LastProfileFile, lastSession);
    EncoderSettings changed = DefaultEncoderSettings(0);
    changed.OutputFormat = ofMpg;
    changed.Avi.DontCopy = true;
    changed.Audio.Volume = 40;
    TKvpPngButton* load = Form->Panels().btnLoadProfile;
    const auto clickLoad = [&] {
        Click(load, {load->Width() / 2, load->Height() / 2});
        Pump();
    };
    const struct
    {
        int item;
        bool byLoadButton; // else chosen in the dropped-down list
        EncoderSettings expected;
    } cases[] = {
        {0, true, lastSession},
        {1, true, DefaultEncoderSettings(0)},
        {0, false, lastSession},
        {1, false, DefaultEncoderSettings(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << (c.byLoadButton ? " by Load" : " chosen"));
        Form->SetCurrentEncoderSettings(changed);
        // The codec box must be disabled beforehand, or finding it enabled after the load would
        // show nothing.
        ASSERT_FALSE(Form->Panels().cbAviVideoCodec->Enabled());
        if (c.byLoadButton) {
            // Selecting from code loads nothing, so whatever changes comes from the button.
            Selector().SetItemIndex(c.item);
            clickLoad();
        } else {
            // Selects the other fixed item first, so that the mouse pick changes the selection.
            Selector().SetItemIndex(c.item == 0 ? 1 : 0);
            ChooseInSelector(c.item);
        }
        EXPECT_EQ(Form->CurrentEncoderSettings(), c.expected);
        EXPECT_EQ(Selector().ItemIndex(), c.item);
        EXPECT_TRUE(Form->Panels().cbAviVideoCodec->Enabled()) << "the enabled states follow what was loaded";
    }
    EXPECT_TRUE(Services.Boxes.empty());
}

// A profile handed to the user whose video tag holds more words (options and a file of the user): the tag is
// refused with a message, the rest of the profile loads, and a conversion leaves the named file alone.
// Through the last session's settings at the start and through Encoder > Load encoder settings.
TEST_F(MainWindowProfiles, AVideoTagOfMoreThanOneWordIsRefusedAndTheRestLoads)
{
    const std::string thesis = Temp.Write("Documents/thesis.avi", "the thesis, written over nowhere");
    // The bitrate tells the two profiles apart: 192 for the last session, 160 for the handed one.
    // It also shows that the rest of a profile loads although its tag is refused.
    const auto profile = [&](const char* bitrate) {
        return std::string(
                   "[MAIN]\nAppName=Quillmark\nAppVer=1.10\nOutputFormat=AVI\n[AVI]\nVideoCodec=Xvid\n"
                   "[AUDIO]\nAudioBitrate=") +
               bitrate + "\n[ADVANCED]\nForceVideoTag=1\nVideoTag=XVID -f avi " + thesis + "\n";
    };
    Temp.Write("program/profiles/__Last.ini", profile("192"));
    const std::string handed = Temp.Write("handed.ini", profile("160"));
    const auto convert = [&](const std::string& outDir) {
        RunOptions options = ReadRunOptions(Form->Panels());
        options.OutDirIsInDir = false;
        options.OutDir = Temp.MakeDir(outDir);
        // RunConversion is given only the rows, so the output folder is set through the panels.
        WriteRunOptions(Form->Panels(), options);
        FakeFileList rows;
        rows.Add(test_media::TwoSecondClip());
        Form->RunConversion(rows);
        Pump();
        // Without a finished conversion, the untouched file below would prove nothing.
        EXPECT_EQ(rows.Statuses[0], "Done");
        // Compared inside EXPECT_TRUE, so that a failure does not print the contents of a whole
        // video.
        EXPECT_TRUE(test_media::ReadAll(thesis) == "the thesis, written over nowhere")
            << "the file named in the tag was written over";
    };
    const auto expectRefused = [&](const std::string& file) {
        ASSERT_EQ(Services.Boxes.size(), 1u);
        EXPECT_NE(Services.Boxes[0].find("\"" + file + "\": The video tag \"XVID -f avi " + thesis +
                                         "\" was not loaded"),
                  std::string::npos)
            << Services.Boxes[0];
        // Leaves the list empty for the next call, which again expects exactly one message.
        Services.Boxes.clear();
    };

    Start();
    Pump();
    expectRefused(AppParams.LastProfileFile);
    EncoderSettings loaded = Form->CurrentEncoderSettings();
    EXPECT_EQ(loaded.Audio.Bitrate, ComboText::Typed("192"));
    EXPECT_TRUE(loaded.Advanced.ForceVideoTag);
    EXPECT_EQ(loaded.Advanced.VideoTag, "XVID");
    convert("out of the last session");

    // "XVID" is also the first word of the refused tag. With "DX50" set beforehand, the check
    // after the load can tell a kept value from a tag cut down to its first word.
    loaded.Advanced.VideoTag = "DX50";
    Form->SetCurrentEncoderSettings(loaded);
    AnswerFileDialog(handed);
    Form->Actions.actLoadProfile->Execute();
    expectRefused(handed);
    loaded = Form->CurrentEncoderSettings();
    EXPECT_EQ(loaded.Audio.Bitrate, ComboText::Typed("160"));
    EXPECT_EQ(loaded.Advanced.VideoTag, "DX50") << "the tag keeps its value";
    // The control is checked besides the settings, so the refused text must not be left showing in
    // the box either.
    EXPECT_EQ(Form->Panels().cbVideoTag->Text(), "DX50");
    convert("out of the handed profile");
}

} // namespace
