/*
 * Builds the left part of the settings and fills it with controls. BuildLeft creates the panels
 * and the two format pages first, then calls the four other builders, which find their parents in
 * the members it has just set. Rows are placed by SettingsRowTop, so a control's position follows
 * from its row number, plus small offsets that line up labels and check boxes with the lists. The
 * positions are those for the built-in texts; MakeRoomForTexts widens and moves the controls
 * afterwards. FitProfilePanel is a separate step, to be run when the profile list has its final
 * height.
 */
#include "app/main/settings/settings_panels.h"

#include "app/kit/settings_controls.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/inputs/track_bar.h"
#include "controls/pack/pages/page_control.h"
#include "controls/pack/pages/page_sheet.h"
#include "controls/pack/pages/tab_borders.h"
#include "controls/pack/panels/panel.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "support/color_routines.h"

// The left half of the conversion settings: the video format pages, the audio settings and the profile
// selector below them.

namespace {

constexpr int VideoPanelWidth = 330;
constexpr int AudioPanelWidth = 300;
constexpr int ProfilePanelHeight = 34;
constexpr int ProfilePanelMargin = 4;
// One row holds a list of SettingsComboHeight and leaves 5 pixels before the next.
constexpr int SettingsRowHeight = 27;
constexpr int VideoComboLeft = 92; // where the lists begin, right of their labels
constexpr int SettingsComboHeight = 22;

// The row's top for the row number, the first row at first.
int SettingsRowTop(int first, int row)
{
    // With first at 8, row 0 begins at 8, row 1 at 35 and row 2 at 62.
    return first + row * SettingsRowHeight;
}

} // namespace

void TSettingsPanels::BuildLeft(TWinControl* parent)
{
    // The profile panel takes the bottom of this height and the two columns the rest: of 400
    // pixels, 34 go to the profile and 366 to the columns.
    const int height = parent->ClientHeight();
    // The width is 330 + 300 + 5 = 635, the last 5 being the gap before the audio panel.
    pnLeft = PlaceSettingsPanel(FOwner, parent, alLeft,
                                Bounds(0, 0, VideoPanelWidth + AudioPanelWidth + 5, height),
                                SettingsPanelBackground);
    pnProfile = PlaceSettingsPanel(
        FOwner, pnLeft, alBottom, Bounds(0, height - ProfilePanelHeight, pnLeft->Width(), ProfilePanelHeight),
        SettingsPanelBackground);
    pnVideo =
        PlaceSettingsPanel(FOwner, pnLeft, alLeft, Bounds(0, 0, VideoPanelWidth, height - ProfilePanelHeight),
                           SettingsPanelBackground);
    pnAudio = PlaceSettingsPanel(FOwner, pnLeft, alLeft,
                                 Bounds(VideoPanelWidth + 5, 0, AudioPanelWidth, height - ProfilePanelHeight),
                                 SettingsPanelBackground);
    // An aligned panel is placed by its alignment and not by its bounds, so the gap between the
    // columns has to be given as a margin too.
    SetAlignMargins(*pnAudio, {5, 0, 0, 0});

    pnHeader_Video = PlaceSettingsHeader(FOwner, pnVideo, Texts().lblOutputFormatVideoSettings,
                                         lblHeader_Video, sbtnVideoSettings);
    pnVideo->SetCaption(Texts().lblOutputFormatVideoSettings);
    // The height of 200 is provisional, as the client alignment below makes the control fill what
    // the header leaves.
    pcVideoFormat = PlaceSettingsControl<TKVGxPageControl6>(
        FOwner, pnVideo, Bounds(0, SettingsHeaderHeight, VideoPanelWidth, 200));
    pcVideoFormat->SetAlign(alClient);
    pcVideoFormat->SetVisibleButtons({});
    pcVideoFormat->SetTabMoving(false); // the pages keep their order
    pcVideoFormat->SetInactiveTabsHeightDelta(-2);
    pcVideoFormat->SetTabsBackgroundColor(SettingsPanelBackground);
    // The loop runs over the addresses of the members, so that it can set tsAvi and tsMpg
    // themselves and tell by address which caption a page gets. AVI is created first and so comes
    // first among the tabs.
    for (TKVGxPageSheet6** page : {&tsAvi, &tsMpg}) {
        *page = new TKVGxPageSheet6(FOwner);
        (*page)->SetParent(pcVideoFormat);
        (*page)->SetCaption(page == &tsAvi ? "AVI" : "MPG");
        (*page)->SetTabInactiveBgColor(RGBToColor(232, 235, 239));
        (*page)->SetTabActiveBgColor(RGBToColor(64, 118, 186));
        (*page)->SetTabActiveTextColor(RGBToColor(255, 255, 255));
        (*page)->SetTabInactiveTextColor(RGBToColor(60, 64, 72));
        (*page)->SetColor(RGBToColor(255, 255, 255));
        for (TKVGxTabBorder* side : (*page)->TabInactiveBorders()->Sides())
            side->SetColor(RGBToColor(190, 196, 204));
    }
    // From here on the parents exist: the pages for the first two calls, pnAudio and pnProfile for
    // the others. Calling any of them earlier would hand a null or unset parent to the new
    // controls.
    BuildAviPage();
    BuildMpgPage();
    BuildAudio();
    BuildProfile();
}

void TSettingsPanels::BuildAviPage()
{
    TWinControl* page = tsAvi;
    // The page holds no header, so its rows begin 8 pixels from the top.
    const auto row = [](int number) { return SettingsRowTop(8, number); };
    // The codec list takes only its own items, while the csDropDown lists also accept a typed
    // value. The threads list shares row 2 with the frame rate: that list ends at 92 + 80 = 172,
    // the threads label stands at 190 and its list at 250.
    PlaceLabelledCombos(FOwner, page,
                        {
                            {lblAviVideoCodec, cbAviVideoCodec, Texts().lblAviVideoCodec, csDropDownList,
                             Bounds(VideoComboLeft, row(0), 220, SettingsComboHeight)},
                            {lblAviVideoBitrate, cbAviVideoBitrate, Texts().lblAviVideoBitrate, csDropDown,
                             Bounds(VideoComboLeft, row(1), 80, SettingsComboHeight)},
                            {lblAviVideoFPS, cbAviVideoFPS, Texts().lblAviVideoFPS, csDropDown,
                             Bounds(VideoComboLeft, row(2), 80, SettingsComboHeight)},
                            {lblAviVideoThreads, cbAviVideoThreads, Texts().lblAviVideoThreads, csDropDown,
                             Bounds(250, row(2), 62, SettingsComboHeight), 190},
                            {lblAviVideoAspect, cbAviVideoAspect, Texts().lblAviVideoAspect, csDropDown,
                             Bounds(VideoComboLeft, row(3), 80, SettingsComboHeight)},
                        });
    // The unit stands at 178, 6 pixels right of the bitrate list, and 3 pixels lower than the
    // list's top to line up with its text.
    lblAviVideoKbps = PlaceSettingsLabel(FOwner, page, "kbit/s", VideoComboLeft + 86, row(1) + 3);
    // The two check boxes share row 4. This one ends at 8 + 120 = 128, and the next begins 6
    // pixels further on, the distance MakeRoomForTexts keeps when a longer caption widens it.
    chAviVideo2Pass =
        PlaceSettingsCheck(FOwner, page, Texts().chAviVideo2Pass, Bounds(8, row(4) + 2, 120, 20));
    chAviVideoDontCopy =
        PlaceSettingsCheck(FOwner, page, Texts().chAviVideoDontCopy, Bounds(134, row(4) + 2, 180, 20));
}

void TSettingsPanels::BuildMpgPage()
{
    TWinControl* page = tsMpg;
    // The information line under the preset takes less than a row.
    const auto row = [](int number) { return SettingsRowTop(8, number) - (number >= 2 ? 6 : 0); };
    // Row 1 is skipped here, because lblMpgInfo takes it.
    PlaceLabelledCombos(FOwner, page,
                        {
                            {lblMpgVideo, cbMpgVideo, Texts().lblMpgVideo, csDropDownList,
                             Bounds(VideoComboLeft, row(0), 130, SettingsComboHeight)},
                            {lblMpegVersion, cbMpegVersion, Texts().lblMpegVersion, csDropDownList,
                             Bounds(VideoComboLeft, row(2), 90, SettingsComboHeight)},
                            {lblMpgVideoBitrate, cbMpgVideoBitrate, Texts().lblMpgVideoBitrate, csDropDown,
                             Bounds(VideoComboLeft, row(3), 80, SettingsComboHeight)},
                            {lblMpgVideoFPS, cbMpgVideoFPS, Texts().lblMpgVideoFPS, csDropDown,
                             Bounds(VideoComboLeft, row(4), 80, SettingsComboHeight)},
                        });
    // Created empty, so the line stays blank until a text is set; it begins at the lists' left
    // edge.
    lblMpgInfo = PlaceSettingsLabel(FOwner, page, "", VideoComboLeft, row(1) + 2);
    lblMpgInfo->Font()->SetColor(RGBToColor(90, 96, 110));
    // The bitrate is in row 3 on this page, not in row 1 as on the AVI page, and the unit has to
    // follow it.
    lblMpgVideoKbps = PlaceSettingsLabel(FOwner, page, "kbit/s", VideoComboLeft + 86, row(3) + 3);
    chMpgVideo2Pass =
        PlaceSettingsCheck(FOwner, page, Texts().chMpgVideo2Pass, Bounds(8, row(5) + 2, 120, 20));
    chMpgVideoDontCopy =
        PlaceSettingsCheck(FOwner, page, Texts().chMpgVideoDontCopy, Bounds(134, row(5) + 2, 180, 20));
}

void TSettingsPanels::BuildAudio()
{
    TWinControl* panel = pnAudio;
    pnHeader_Audio =
        PlaceSettingsHeader(FOwner, panel, Texts().lblAudioSettings, lblHeader_Audio, sbtnAudioSettings);
    pnAudio->SetCaption(Texts().lblAudioSettings);
    // The header lies in the same panel as the rows, so they must begin below it, with 10 pixels
    // between.
    const auto row = [](int number) { return SettingsRowTop(SettingsHeaderHeight + 10, number); };
    // The lists begin at 100 here, not at VideoComboLeft. The units, the Info button and the
    // volume bar are all placed from this value, so changing it moves them together.
    const int left = 100;
    PlaceLabelledCombos(FOwner, panel,
                        {
                            {lblAudioCodec, cbAudioCodec, Texts().lblAudioCodec, csDropDownList,
                             Bounds(left, row(0), 190, SettingsComboHeight)},
                            {lblAudioBitrate, cbAudioBitrate, Texts().lblAudioBitrate, csDropDown,
                             Bounds(left, row(1), 80, SettingsComboHeight)},
                            {lblAudioSampling, cbAudioSampling, Texts().lblAudioSampling, csDropDown,
                             Bounds(left, row(2), 80, SettingsComboHeight)},
                            {lblAudioChannels, cbAudioChannels, Texts().lblAudioChannels, csDropDownList,
                             Bounds(left, row(3), 110, SettingsComboHeight)},
                        });
    lblAudioKbps = PlaceSettingsLabel(FOwner, panel, "kbit/s", left + 86, row(1) + 3);
    // Stands at 230, beyond the unit label that begins at 186. It is created after the lists, so
    // OrderTabStops has to put it behind the bitrate list.
    btnInfoAudioBitrates =
        PlaceSettingsSpeedButton(FOwner, panel, Texts().btnInfo, Bounds(left + 130, row(1) + 1, 40, 20));
    lblAudioHz = PlaceSettingsLabel(FOwner, panel, "Hz", left + 86, row(2) + 3);
    // The bar begins 4 pixels left of the lists, because its track starts a little inside its
    // edge; MakeRoomForTexts takes the same difference off the label gap. It runs from 1 to 300
    // and starts at 100.
    tbAudioVolume = PlaceSettingsTrackBar(FOwner, panel, Bounds(left - 4, row(4), 150, 24), 1, 300, 100);
    SetTrackBarLooks(*tbAudioVolume);
    lblAudioVolumeInfo = PlaceSettingsLabel(FOwner, panel, Texts().lblAudioVolume, 8, row(4) + 4);
    // The caption is written here to match the starting position of 100, since tbAudioVolumeChange
    // sets it only when the bar changes. It stands at 252, 6 pixels after the bar's end at 246.
    lblAudioVolume = PlaceSettingsLabel(FOwner, panel, "1.00x", left + 152, row(4) + 4);
    chAudioDontCopy =
        PlaceSettingsCheck(FOwner, panel, Texts().chAudioDontCopy, Bounds(8, row(5) + 2, 280, 20));
}

void TSettingsPanels::BuildProfile()
{
    TWinControl* panel = pnProfile;
    SetLightPanelLooks(*pnProfile);
    // The list is created before its label, which is given the list it names. It ends at 80 + 420
    // = 500, leaving 8 pixels before the button.
    cbProfileNew = PlaceSettingsCombo(FOwner, panel, csDropDownList, Bounds(80, 6, 420, SettingsComboHeight));
    lblProfile = PlaceSettingsLabel(FOwner, panel, Texts().lblProfile, 8, 9, cbProfileNew);
    btnLoadProfile =
        PlaceSettingsButton(FOwner, panel, Texts().actLoadSelectedProfile, Bounds(508, 5, 110, 24));
}

// Fits the panel to the height the list really has, which may differ from SettingsComboHeight, and
// centers the label and the button on it. Call it again if the list's height changes.
void TSettingsPanels::FitProfilePanel()
{
    // Only the list decides the height. A list 22 high gives 22 + 2 * 4 = 30; a label 15 high then
    // goes to (30 - 15) / 2 = 7, the half pixel being dropped, and a button 24 high to 3.
    const int height = cbProfileNew->Height() + 2 * ProfilePanelMargin;
    pnProfile->SetHeight(height);
    cbProfileNew->SetTop(ProfilePanelMargin);
    lblProfile->SetTop((height - lblProfile->Height()) / 2);
    btnLoadProfile->SetTop((height - btnLoadProfile->Height()) / 2);
}
