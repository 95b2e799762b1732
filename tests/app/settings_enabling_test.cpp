/*
 * Checks that the settings panels grey, show and label their controls as the engine's
 * GetSettingsEnabling says. Most tests write an EncoderSettings into the panels through Show, then
 * compare the controls with the state worked out from the settings read back. Others change
 * controls as a user does and expect the change events alone to update the states. Two tests
 * render the panels and measure the darkness of the texts, and one runs the whole main window to
 * see its commands and captions follow.
 */
#include "app/kit/updating_controls.h"
#include "app/main/file_list/file_list_view.h"
#include "app/main/settings/settings_binder.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/edits/boxes/group_box.h"
#include "controls/edits/boxes/scroll_box.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/pack/inputs/track_bar.h"
#include "controls/pack/pages/page_control.h"
#include "controls/pack/pages/page_sheet.h"
#include "controls/pack/panels/panel.h"
#include "controls/skins/controls/spin_edit.h"
#include "engine/forms/text_room.h"
#include "engine/kept/enabling_rules.h"
#include "engine/progress/run_host.h"
#include "main_window_fixture.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/colors.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "platform/gui/windows/actions.h"
#include "settings_panels_fixture.h"
#include "support/color_routines.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A control of the panels and the engine's state it must show.
struct TControlRule
{
    // Printed when a check fails, since the control's pointer would tell nothing.
    const char* Name;
    TControl* Control;
    // A pointer to one of the bool members of SettingsEnabling. It names the flag without holding
    // a value, so one table serves any result: expected.*(rule.State) reads that flag from the
    // state at hand.
    bool SettingsEnabling::*State;
};

// Every control the enabling rules touch. The labels follow the control they name; the audio labels go
// with the audio as a whole (cbAudioCodec), not with the lists that a codec greys.
std::vector<TControlRule> ControlRules(const TSettingsPanels& p)
{
    using E = SettingsEnabling;
    // Several rows may share a flag: lblMpgVideo, cbMpgVideo and lblMpgInfo all follow cbMpgVideo.
    // A control is compared only if it has a row here, so a new control with an enabling rule
    // needs one too.
    return {
        {"lblMpgVideo", p.lblMpgVideo, &E::cbMpgVideo},
        {"cbMpgVideo", p.cbMpgVideo, &E::cbMpgVideo},
        {"lblMpgInfo", p.lblMpgInfo, &E::cbMpgVideo},
        {"lblMpgVideoBitrate", p.lblMpgVideoBitrate, &E::cbMpgVideoBitrate},
        {"cbMpgVideoBitrate", p.cbMpgVideoBitrate, &E::cbMpgVideoBitrate},
        {"lblMpgVideoKbps", p.lblMpgVideoKbps, &E::cbMpgVideoBitrate},
        {"lblMpgVideoFPS", p.lblMpgVideoFPS, &E::cbMpgVideoFPS},
        {"cbMpgVideoFPS", p.cbMpgVideoFPS, &E::cbMpgVideoFPS},
        {"lblMpegVersion", p.lblMpegVersion, &E::cbMpegVersion},
        {"cbMpegVersion", p.cbMpegVersion, &E::cbMpegVersion},
        {"chMpgVideo2Pass", p.chMpgVideo2Pass, &E::chMpgVideo2Pass},
        {"lblAviVideoCodec", p.lblAviVideoCodec, &E::cbAviVideoCodec},
        {"cbAviVideoCodec", p.cbAviVideoCodec, &E::cbAviVideoCodec},
        {"lblAviVideoBitrate", p.lblAviVideoBitrate, &E::cbAviVideoBitrate},
        {"cbAviVideoBitrate", p.cbAviVideoBitrate, &E::cbAviVideoBitrate},
        {"lblAviVideoKbps", p.lblAviVideoKbps, &E::cbAviVideoBitrate},
        {"lblAviVideoFPS", p.lblAviVideoFPS, &E::cbAviVideoFPS},
        {"cbAviVideoFPS", p.cbAviVideoFPS, &E::cbAviVideoFPS},
        {"lblAviVideoAspect", p.lblAviVideoAspect, &E::cbAviVideoAspect},
        {"cbAviVideoAspect", p.cbAviVideoAspect, &E::cbAviVideoAspect},
        {"chAviVideo2Pass", p.chAviVideo2Pass, &E::chAviVideo2Pass},
        {"lblAviVideoThreads", p.lblAviVideoThreads, &E::cbAviVideoThreads},
        {"cbAviVideoThreads", p.cbAviVideoThreads, &E::cbAviVideoThreads},
        {"chAudioDontCopy", p.chAudioDontCopy, &E::chAudioDontCopy},
        {"lblAudioCodec", p.lblAudioCodec, &E::cbAudioCodec},
        {"cbAudioCodec", p.cbAudioCodec, &E::cbAudioCodec},
        {"lblAudioBitrate", p.lblAudioBitrate, &E::cbAudioCodec},
        {"lblAudioKbps", p.lblAudioKbps, &E::cbAudioCodec},
        {"cbAudioBitrate", p.cbAudioBitrate, &E::cbAudioBitrate},
        {"lblAudioSampling", p.lblAudioSampling, &E::cbAudioCodec},
        {"lblAudioHz", p.lblAudioHz, &E::cbAudioCodec},
        {"cbAudioSampling", p.cbAudioSampling, &E::cbAudioSampling},
        {"lblAudioChannels", p.lblAudioChannels, &E::cbAudioCodec},
        {"cbAudioChannels", p.cbAudioChannels, &E::cbAudioChannels},
        {"lblAudioVolumeInfo", p.lblAudioVolumeInfo, &E::tbAudioVolume},
        {"tbAudioVolume", p.tbAudioVolume, &E::tbAudioVolume},
        {"lblAudioVolume", p.lblAudioVolume, &E::tbAudioVolume},
        {"lblAudioTrackNo", p.lblAudioTrackNo, &E::cbAudioTrackNo},
        {"cbAudioTrackNo", p.cbAudioTrackNo, &E::cbAudioTrackNo},
        {"lblInterlacing", p.lblInterlacing, &E::cbInterlacing},
        {"cbInterlacing", p.cbInterlacing, &E::cbInterlacing},
        {"chVideoFourcc", p.chVideoFourcc, &E::chVideoFourcc},
        {"lblVideoFourcc", p.lblVideoFourcc, &E::chVideoFourcc},
        {"cbVideoTag", p.cbVideoTag, &E::cbVideoTag},
        {"cbResolution", p.cbResolution, &E::cbResolution},
        {"lblResWidth", p.lblResWidth, &E::spedResSize},
        {"spedResWidth", p.spedResWidth, &E::spedResSize},
        {"lblResX", p.lblResX, &E::spedResSize},
        {"lblResHeight", p.lblResHeight, &E::spedResSize},
        {"spedResHeight", p.spedResHeight, &E::spedResSize},
        {"lblCropTop", p.lblCropTop, &E::spedCrop},
        {"spedCropTop", p.spedCropTop, &E::spedCrop},
        {"lblCropBottom", p.lblCropBottom, &E::spedCrop},
        {"spedCropBottom", p.spedCropBottom, &E::spedCrop},
        {"lblCropLeft", p.lblCropLeft, &E::spedCrop},
        {"spedCropLeft", p.spedCropLeft, &E::spedCrop},
        {"lblCropRight", p.lblCropRight, &E::spedCrop},
        {"spedCropRight", p.spedCropRight, &E::spedCrop},
        {"chConvertColors", p.chConvertColors, &E::chConvertColors},
        {"cbConvertColors", p.cbConvertColors, &E::cbConvertColors},
        {"chBrightness", p.chBrightness, &E::chBrightness},
        {"tbBrightness", p.tbBrightness, &E::tbBrightness},
        {"lblBrightnessValue", p.lblBrightnessValue, &E::tbBrightness},
        {"chSaturation", p.chSaturation, &E::chSaturation},
        {"tbSaturation", p.tbSaturation, &E::tbSaturation},
        {"lblSaturationValue", p.lblSaturationValue, &E::tbSaturation},
        {"chFlipHorizontal", p.chFlipHorizontal, &E::chFlipHorizontal},
        {"chFlipVertical", p.chFlipVertical, &E::chFlipVertical},
        {"chNegative", p.chNegative, &E::chNegative},
        {"chRotate", p.chRotate, &E::chRotate},
        {"cbRotate", p.cbRotate, &E::cbRotate},
    };
}

// Adds to the panels fixture the two steps the tests repeat: putting settings into the controls,
// and comparing the controls with the engine's rules.
class SettingsEnablingPanels : public SettingsPanelsFixture
{
protected:
    // Writes the settings as a profile load does, then brings the controls up to date.
    void Show(TSettingsPanels& p, const EncoderSettings& settings)
    {
        {
            // While this scope lives, the change events raised by the writing leave the states
            // alone, so they are not worked out from half-written settings. The inner braces end
            // it before the update below.
            TUpdatingControlsScope updating;
            WriteEncoderSettings(p, settings);
        }
        // Needed because the events were held back: without this call the controls would keep the
        // states of the settings shown before.
        p.InitSettingsControls();
    }

    // Every control's state is the engine's for the settings the controls hold; reports which differ.
    static void ExpectControlsFollowTheEngine(const TSettingsPanels& p, const std::string& caseName)
    {
        // The settings come from the controls and not from the caller, so the check works just as
        // well after a user's changes, when no EncoderSettings was written.
        const SettingsEnabling expected = GetSettingsEnabling(ReadEncoderSettings(p));
        for (const TControlRule& rule : ControlRules(p))
            EXPECT_EQ(rule.Control->Enabled(), expected.*(rule.State)) << caseName << ": " << rule.Name;
        // The threads list is hidden as well as greyed, so the list and its label are checked for
        // a second flag that the table does not carry.
        EXPECT_EQ(p.cbAviVideoThreads->Visible(), expected.cbAviVideoThreadsVisible) << caseName;
        EXPECT_EQ(p.lblAviVideoThreads->Visible(), expected.cbAviVideoThreadsVisible) << caseName;
    }
};

// Starts from the Xvid defaults and switches the output to MPG, so cases built with it differ from
// the AVI ones in the format and the preset only.
EncoderSettings Mpg(int32_t preset)
{
    EncoderSettings s = DefaultEncoderSettings(ItemIndex::AviCodecXvid);
    s.OutputFormat = ofMpg;
    s.Mpg.Preset = preset;
    return s;
}

// Every picture filter switched on, with a custom size.
EncoderSettings WithFilters(EncoderSettings s)
{
    // The parameter is a copy, so the caller's settings stay as they were and calls can be nested
    // around avi() or Mpg().
    AdvancedSettings& a = s.Advanced;
    a.Resolution = ItemIndex::ResolutionCustom;
    a.ForceVideoTag = a.ConvertColors = a.Brightness = a.Saturation = a.Rotate = true;
    // The captions show tenths: -15 here reads "-1.5" and the 25 below reads "2.5", which
    // DependentTextsFollowTheSettings checks.
    a.BrightnessValue = -15;
    a.SaturationValue = 25;
    return s;
}

} // namespace

// Runs a table of formats, codecs, presets and left-out streams through the same two checks: the
// settings come back unchanged, and each control in the table has the engine's state.
TEST_F(SettingsEnablingPanels, EveryControlShowsTheEnginesStateForTheSettings)
{
    TSettingsPanels& p = Build();
    // Each call begins with fresh defaults and applies one change, so nothing carries over from
    // one case to the next in the settings themselves.
    const auto avi = [](const std::function<void(EncoderSettings&)>& change) {
        EncoderSettings s = DefaultEncoderSettings(ItemIndex::AviCodecXvid);
        change(s);
        return s;
    };
    const struct
    {
        const char* name;
        EncoderSettings settings;
    } cases[] = {
        {"AVI defaults", avi([](EncoderSettings&) {})},
        {"AVI H.264, two passes", avi([](EncoderSettings& s) {
             s.Avi.Codec = ItemIndex::AviCodecH264;
             s.Avi.TwoPass = true;
         })},
        {"AVI HuffYUV", avi([](EncoderSettings& s) { s.Avi.Codec = ItemIndex::AviCodecHuffYUV; })},
        {"AVI copy video with filters",
         WithFilters(avi([](EncoderSettings& s) { s.Avi.Codec = ItemIndex::AviCodecCopy; }))},
        {"AVI no video, H.264", avi([](EncoderSettings& s) {
             s.Avi.Codec = ItemIndex::AviCodecH264;
             s.Avi.DontCopy = true;
         })},
        {"AVI filters and custom size", WithFilters(avi([](EncoderSettings&) {}))},
        {"AVI PCM audio", avi([](EncoderSettings& s) { s.Audio.Codec = ItemIndex::AudioCodecPcm; })},
        {"AVI copy audio", avi([](EncoderSettings& s) { s.Audio.Codec = ItemIndex::AudioCodecCopy; })},
        {"AVI no audio", avi([](EncoderSettings& s) { s.Audio.DontCopy = true; })},
        {"AVI with the MPG video left out", avi([](EncoderSettings& s) { s.Mpg.DontCopy = true; })},
        {"MPG custom", Mpg(ItemIndex::MpgPresetCustom)},
        {"MPG custom with filters", WithFilters(Mpg(ItemIndex::MpgPresetCustom))},
        {"MPG PAL DVD with filters", WithFilters(Mpg(ItemIndex::MpgPresetPalDvd))},
        {"MPG NTSC DVD", Mpg(ItemIndex::MpgPresetNtscDvd)},
        {"MPG custom, no video, custom size",
         [] {
             // A lambda called on the spot, as this case needs two steps: the filters and custom
             // size stay chosen while the video they would apply to is left out.
             EncoderSettings s = WithFilters(Mpg(ItemIndex::MpgPresetCustom));
             s.Mpg.DontCopy = true;
             return s;
         }()},
        {"MPG custom, no audio, copy audio",
         [] {
             EncoderSettings s = Mpg(ItemIndex::MpgPresetCustom);
             // Leaving the audio out and choosing the copy codec are two settings that both bear
             // on the audio controls, so this case tries them together.
             s.Audio.DontCopy = true;
             s.Audio.Codec = ItemIndex::AudioCodecCopy;
             return s;
         }()},
    };
    // The cases share one set of panels, so each also starts from the states the previous one
    // left. A control that is greyed but never enabled again fails in a later case.
    for (const auto& c : cases) {
        Show(p, c.settings);
        // Greying must not clear a value. The PAL DVD case with filters, for example, has to give
        // back its custom size although the size boxes are greyed.
        EXPECT_EQ(ReadEncoderSettings(p), c.settings) << c.name << ": the states change no setting";
        ExpectControlsFollowTheEngine(p, c.name);
    }
}

// The states the engine's rules give on purpose where a bare reading of the window's rules would differ.
TEST_F(SettingsEnablingPanels, DeinterlacingGoesWithTheVideoAndTheCustomSizeWithTheResolutionList)
{
    TSettingsPanels& p = Build();
    EncoderSettings noAudio = DefaultEncoderSettings(ItemIndex::AviCodecXvid);
    // Only the audio is left out here, which parts the two lists: the track list greys while the
    // interlacing list stays enabled.
    noAudio.Audio.DontCopy = true;
    Show(p, noAudio);
    EXPECT_FALSE(p.cbAudioTrackNo->Enabled());
    EXPECT_TRUE(p.cbInterlacing->Enabled()) << "the video is still filtered";

    // The opposite case: the audio is encoded and the video copied, so the two lists swap their
    // states.
    EncoderSettings copiedVideo = DefaultEncoderSettings(ItemIndex::AviCodecCopy);
    Show(p, copiedVideo);
    EXPECT_TRUE(p.cbAudioTrackNo->Enabled());
    EXPECT_FALSE(p.cbInterlacing->Enabled()) << "a copied stream is not filtered";

    // WithFilters picks the custom resolution, which would enable the size boxes, so leaving out
    // the video is what greys them.
    EncoderSettings mpgNoVideo = WithFilters(Mpg(ItemIndex::MpgPresetCustom));
    mpgNoVideo.Mpg.DontCopy = true;
    Show(p, mpgNoVideo);
    EXPECT_FALSE(p.spedResWidth->Enabled()) << "no size without a video stream";
}

// Covers the labels whose words depend on the settings: the summary line of the MPG preset and the
// values beside the two sliders.
TEST_F(SettingsEnablingPanels, DependentTextsFollowTheSettings)
{
    TSettingsPanels& p = Build();
    const struct
    {
        int32_t preset;
        const char* info;
    } presets[] = {{ItemIndex::MpgPresetPalDvd, "MPEG-2 / 720 x 576 / 25 fps / AC3"},
                   {ItemIndex::MpgPresetNtscDvd, "MPEG-2 / 720 x 480 / 29.970 fps / AC3"},
                   {ItemIndex::MpgPresetCustom, "User settings"}};
    for (const auto& preset : presets) {
        // Show ends with InitSettingsControls, which has to refresh the caption, since the write
        // itself runs with the updates held back.
        Show(p, Mpg(preset.preset));
        EXPECT_EQ(p.lblMpgInfo->Caption(), preset.info);
    }
    Show(p, WithFilters(Mpg(ItemIndex::MpgPresetCustom)));
    // The slider's -15 is shown divided by ten, as -1.5, and 25 as 2.5.
    EXPECT_EQ(p.lblBrightnessValue->Caption(), "-1.5");
    EXPECT_EQ(p.lblSaturationValue->Caption(), "2.5");
}

// The change events bring the states up to date at once, the way a user changes the settings; while
// UpdatingControls is set, a writer's changes leave them to the writer.
TEST_F(SettingsEnablingPanels, UsersChangesUpdateTheStatesAtOnce)
{
    TSettingsPanels& p = Build();
    // Sets the states for the starting settings once. From here on the test makes no such call, so
    // each later state must come from a change event.
    p.InitSettingsControls();
    // Goes through the list's own key handling, so the selection changes with the event a user
    // would cause, which setting the index from code might not show.
    Press(p.cbAviVideoCodec, "End"); // the last item: copy the video stream
    EXPECT_EQ(p.cbAviVideoCodec->ItemIndex(), ItemIndex::AviCodecCopy);
    EXPECT_FALSE(p.cbAviVideoBitrate->Enabled());
    EXPECT_FALSE(p.chBrightness->Enabled());

    // The box stays checked through the next steps; what changes later is whether it can be used,
    // not its value.
    p.chAudioDontCopy->SetChecked(true);
    EXPECT_FALSE(p.cbAudioCodec->Enabled());

    // Changing the page changes the output format. The copy codec is still chosen on the AVI page,
    // but it no longer counts, so the brightness box comes back.
    p.pcVideoFormat->SetActivePage(p.tsMpg);
    EXPECT_TRUE(p.chBrightness->Enabled()) << "the MPG page filters its video";
    EXPECT_TRUE(p.chAudioDontCopy->Enabled()) << "custom MPG settings take audio";

    // The first item of the list. A DVD preset fixes the bitrate and the audio, so both controls
    // grey and the summary line changes with them.
    Press(p.cbMpgVideo, "Home"); // PAL DVD
    EXPECT_FALSE(p.cbMpgVideoBitrate->Enabled());
    EXPECT_FALSE(p.chAudioDontCopy->Enabled());
    EXPECT_EQ(p.lblMpgInfo->Caption(), "MPEG-2 / 720 x 576 / 25 fps / AC3");

    p.chBrightness->SetChecked(true);
    EXPECT_TRUE(p.tbBrightness->Enabled());
    // A whole number of tenths loses its decimal: -20 reads "-2", where -15 reads "-1.5".
    p.tbBrightness->SetPosition(-20);
    EXPECT_EQ(p.lblBrightnessValue->Caption(), "-2");
    // Compares the rest of the table too, in case a change updated only the controls named above.
    ExpectControlsFollowTheEngine(p, "after the user's changes");

    {
        // Stands in for a writer. The box gets checked, but its slider must stay greyed even after
        // the scope has ended, because nothing here asks for an update.
        TUpdatingControlsScope updating;
        p.chSaturation->SetChecked(true);
    }
    EXPECT_FALSE(p.tbSaturation->Enabled()) << "left to the writer";
}

// Switches between the two radio buttons and back again, so both the enabling and the greying of
// the folder edit are seen to happen on a change.
TEST_F(SettingsEnablingPanels, OutputFolderEditOnlyForAFolderOfItsOwn)
{
    TSettingsPanels& p = Build();
    p.rbOutDirIsInDir->SetChecked(true);
    EXPECT_FALSE(p.edOutDir->Enabled());
    p.rbOutDir->SetChecked(true);
    EXPECT_TRUE(p.edOutDir->Enabled());
    p.rbOutDirIsInDir->SetChecked(true);
    EXPECT_FALSE(p.edOutDir->Enabled());
}

namespace {

// How light the darkest pixel of the part of the picture is (the sum of its parts): the ink of the text
// there.
int InkLightness(TBitmap& picture, const TRect& part)
{
    // The sum for white, 765, is the lightest value possible, so any pixel can lower it. A part
    // with no pixels returns 765.
    int darkest = 3 * 255;
    for (int y = part.Top; y < part.Bottom; ++y)
        for (int x = part.Left; x < part.Right; ++x) {
            const TColor color = picture.Canvas()->Pixels(x, y);
            // Takes the three low bytes of the colour and adds them: a mid grey of 128, 128, 128
            // gives 384 and black gives 0. The order of the bytes does not matter to the sum.
            darkest = std::min(darkest, int(color & 0xFF) + int(color >> 8 & 0xFF) + int(color >> 16 & 0xFF));
        }
    return darkest;
}

} // namespace

// The custom size reads in the order it is typed, each label before its box: "Width: [854] X Height: [480]";
// for a DVD preset, every text of it greys with its boxes.
TEST_F(SettingsEnablingPanels, TheCustomSizeReadsInOrderAndGreysWhole)
{
    TSettingsPanels& p = Build();
    // Listed from left to right as the line is read; the loop below compares each control with its
    // left neighbour, so the order here is what is being tested.
    const std::vector<TControl*> line = {p.lblResWidth, p.spedResWidth, p.lblResX, p.lblResHeight,
                                         p.spedResHeight};
    for (size_t i = 1; i < line.size(); ++i)
        EXPECT_LE(ContentRight(*line[i - 1]), line[i]->Left())
            << "control " << i << " stands after the one before";
    // The label has to name its own box, so that its shortcut would lead to the height and not to
    // the width.
    EXPECT_EQ(p.lblResHeight->FocusControl(), p.spedResHeight);

    // Draws the group box and returns the ink lightness of the three labels, in the order width,
    // X, height. The bounds are used directly as places in the picture, which relies on the labels
    // lying directly in gbResolution.
    const auto inks = [&](const char* name) {
        // The repaint is asked for and pumped through before rendering, so the picture shows the
        // states Show has just set.
        p.gbResolution->Invalidate();
        Pump();
        const std::unique_ptr<TBitmap> picture = Render(p.gbResolution);
        SaveScreenshot(*picture, std::string("settings_resolution_") + name, 3);
        std::vector<int> found;
        for (TControl* label : {p.lblResWidth, p.lblResX, p.lblResHeight})
            found.push_back(InkLightness(*picture, label->BoundsRect()));
        return found;
    };
    // Both pictures use the same custom size and filters and differ in the preset, so the change
    // in ink comes from the greying.
    Show(p, WithFilters(Mpg(ItemIndex::MpgPresetCustom)));
    ASSERT_TRUE(p.spedResWidth->Enabled());
    const std::vector<int> enabled = inks("custom");
    Show(p, WithFilters(Mpg(ItemIndex::MpgPresetPalDvd)));
    ASSERT_FALSE(p.spedResWidth->Enabled());
    const std::vector<int> greyed = inks("dvd");
    // Compares each label with itself, so the check does not depend on the theme's exact colours.
    // If the enabled text has an ink of 0, the greyed one must be above 100 out of 765.
    for (size_t i = 0; i < greyed.size(); ++i)
        EXPECT_GT(greyed[i], enabled[i] + 100) << "text " << i << " greys";
}

// In the window, a change of a setting runs the window's InitControls: the commands that hang on the
// settings follow too, and the texts that hang on the file list.
TEST_F(MainWindow, SettingsAndFileListChangesUpdateTheCommandsAndTexts)
{
    // The window has to be started before its panels, actions and file list are used below.
    Start();
    TSettingsPanels& p = Form->Panels();
    TMainActions& actions = Form->Actions;
    // Browsing to and opening the output folder make sense only for a folder of its own, so both
    // commands follow the radio buttons, with no InitControls call from the test.
    p.rbOutDirIsInDir->SetChecked(true);
    EXPECT_FALSE(actions.actBrowseOutDir->Enabled());
    EXPECT_FALSE(actions.actExploreOutDir->Enabled());
    p.rbOutDir->SetChecked(true);
    EXPECT_TRUE(p.edOutDir->Enabled());
    EXPECT_TRUE(actions.actBrowseOutDir->Enabled());
    EXPECT_TRUE(actions.actExploreOutDir->Enabled());

    p.chAviVideoDontCopy->SetChecked(true);
    EXPECT_FALSE(p.cbAviVideoCodec->Enabled()) << "the panels' states come with the window's";

    // Puts a run's progress into the caption by hand. With no files listed, InitControls must
    // replace it with the plain title.
    Form->SetApplicationTitle("42% - Quillmark");
    Form->InitControls();
    EXPECT_EQ(Form->Caption(), AppTitle) << "an empty list shows the product again";
    EXPECT_EQ(actions.actExploreDirectory->Caption(), "Open directory");
    EXPECT_FALSE(actions.actExploreDirectory->Enabled());
    EXPECT_EQ(actions.actShowHideMainWindow->Caption(), "Minimize to system tray");

    TFileListView& files = Form->FileListView();
    TNewFileRow row;
    // The row is built directly and no clip is written at this path in the test; the folder part
    // of the name is what the command's caption should show.
    row.FileName = Temp.Path() + "/clips/a.avi";
    row.Identity = row.FileName;
    files.AppendFileRow(row);
    // The directory command takes its folder from the file list, so a row is selected before the
    // update.
    files.Grid()->SetSelectedRow(0);
    // Set again because the InitControls call above put the plain title back. This time a file is
    // listed, so the same call must leave the progress text alone.
    Form->SetApplicationTitle("42% - Quillmark");
    Form->InitControls();
    EXPECT_EQ(Form->Caption(), "42% - Quillmark") << "a listed file keeps the run's caption";
    EXPECT_EQ(actions.actExploreDirectory->Caption(), "Open directory \"" + Temp.Path() + "/clips\"");
    // The hint repeats the caption, so the two have to be updated together.
    EXPECT_EQ(actions.actExploreDirectory->Hint(), actions.actExploreDirectory->Caption());
    EXPECT_TRUE(actions.actExploreDirectory->Enabled());
    EXPECT_TRUE(actions.actConvert->Enabled());
}

namespace {

// Pairs a label with the name to print when its check fails.
struct TNamedControl
{
    const char* Name;
    const TControl* Control;
};

// Pixels of near-black text in the control's area of a picture of host.
int DarkTextPixels(TBitmap& picture, TWinControl* host, const TControl* control)
{
    // Both corners are taken in screen coordinates and subtracted, so it does not matter how
    // deeply the control is nested or how far its page is scrolled. A control at 130, 90 in a host
    // at 100, 50 starts at 30, 40 in the picture.
    const TPoint origin = control->ClientToScreen({0, 0});
    const TPoint hostOrigin = host->ClientToScreen({0, 0});
    const int left = origin.X - hostOrigin.X;
    const int top = origin.Y - hostOrigin.Y;
    int dark = 0;
    for (int y = top; y < top + control->Height(); ++y)
        for (int x = left; x < left + control->Width(); ++x) {
            const TColor c = picture.Canvas()->Pixels(x, y);
            // The comparison yields 0 or 1 and is added to the count. The limit is a sum of 210,
            // so a pixel of 69, 69, 69 counts and one of 70, 70, 70 does not.
            dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 70;
        }
    return dark;
}

} // namespace

// Looks at the drawn picture and not at Enabled(): an enabled label must have near-black pixels,
// and a greyed one must have none at all.
TEST_F(SettingsEnablingPanels, GreyedControlsLookGreyedOnBothPages)
{
    TSettingsPanels& p = Build();
    EncoderSettings avi = DefaultEncoderSettings(ItemIndex::AviCodecCopy);
    // PCM greys the bitrate list, but its label follows the audio as a whole and should stay dark,
    // which is checked below.
    avi.Audio.Codec = ItemIndex::AudioCodecPcm;
    avi.Advanced.Brightness = true;
    Show(p, avi);
    Pump();
    std::unique_ptr<TBitmap> picture = Render(settingsHost);
    SaveScreenshot(*picture, "settings_enabling_avi");
    // These labels must show dark pixels first. Otherwise an empty or wrongly placed picture would
    // pass the zero checks that follow.
    EXPECT_GT(DarkTextPixels(*picture, settingsHost, p.lblAviVideoCodec), 0) << "an enabled label";
    EXPECT_GT(DarkTextPixels(*picture, settingsHost, p.lblAudioBitrate), 0) << "the audio goes on";
    const TNamedControl aviGreyed[] = {{"lblAviVideoBitrate", p.lblAviVideoBitrate},
                                       {"lblAviVideoFPS", p.lblAviVideoFPS},
                                       {"lblAviVideoAspect", p.lblAviVideoAspect},
                                       {"lblInterlacing", p.lblInterlacing},
                                       {"lblCropTop", p.lblCropTop}};
    for (const TNamedControl& greyed : aviGreyed)
        EXPECT_EQ(DarkTextPixels(*picture, settingsHost, greyed.Control), 0) << greyed.Name;

    // A DVD preset turns the picture round: the video is encoded, so the interlacing label that
    // was grey for the copied AVI stream must now be dark.
    Show(p, WithFilters(Mpg(ItemIndex::MpgPresetPalDvd)));
    Pump();
    // The new picture replaces the AVI one, so the checks from here on look at the MPG page.
    picture = Render(settingsHost);
    SaveScreenshot(*picture, "settings_enabling_mpg");
    EXPECT_GT(DarkTextPixels(*picture, settingsHost, p.lblMpgVideo), 0);
    EXPECT_GT(DarkTextPixels(*picture, settingsHost, p.lblInterlacing), 0) << "the video is filtered";
    const TNamedControl mpgGreyed[] = {{"lblMpgVideoBitrate", p.lblMpgVideoBitrate},
                                       {"lblMpegVersion", p.lblMpegVersion},
                                       {"lblAudioCodec", p.lblAudioCodec},
                                       {"lblAudioTrackNo", p.lblAudioTrackNo},
                                       {"lblResWidth", p.lblResWidth}};
    // These are the labels a DVD preset takes over: the video's own settings, the audio and the
    // custom size.
    for (const TNamedControl& greyed : mpgGreyed)
        EXPECT_EQ(DarkTextPixels(*picture, settingsHost, greyed.Control), 0) << greyed.Name;

    // The filters further down the advanced page.
    p.sboxAdvanced->VertScrollBar()->SetPosition(p.pnVideoFilters->Top());
    // Lets the scrolling take effect before the picture is drawn. The label has to be inside the
    // rendered area, as DarkTextPixels reads the pixels at its present place.
    Pump();
    picture = Render(settingsHost);
    SaveScreenshot(*picture, "settings_enabling_mpg_filters");
    EXPECT_GT(DarkTextPixels(*picture, settingsHost, p.lblSaturationValue), 0) << "the filters stay";
    // The preset greys the size but not the filters, so the value written by WithFilters is still
    // shown.
    EXPECT_EQ(p.lblSaturationValue->Caption(), "2.5");
}
