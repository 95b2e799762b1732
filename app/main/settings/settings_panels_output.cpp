/*
 * Lays out the output options and keeps the output folder's row usable as the width changes.
 * FitOutputFolderLine compares the room left of the Browse button with the width a typical path
 * needs, and PlaceOutputFolderButtons moves both buttons under the field or back, with
 * FOutputFolderButtonsUnder recording where they stand. The second half builds a hidden set of
 * template controls and copies their looks to the visible ones. CopyTemplateLooks reaches into the
 * video, audio, profile, advanced and output controls, so all of them must have been built before
 * it runs.
 */
#include "app/main/settings/settings_panels.h"

#include "app/kit/settings_controls.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/edits/boxes/group_box.h"
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/inputs/track_bar.h"
#include "controls/pack/panels/panel.h"
#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/memo.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "support/color_routines.h"

#include <algorithm>

// The output options of pnMid and the hidden templates whose looks the panels and the secondary windows
// copy.

namespace {

constexpr int FolderButtonGap = 4;       // between the output folder's field and its Browse button
constexpr int FolderButtonLineGap = 4;   // above the folder's buttons where they go under the field
constexpr int FolderPathCharacters = 28; // a path the field shows whole, in average characters of its font

int RightOf(const TControl& control)
{
    return control.Left() + control.Width();
}

} // namespace

void TSettingsPanels::BuildOutput(TWinControl* parent)
{
    constexpr int listLeft = 150;
    PlaceLabelledCombos(FOwner, parent,
                        {
                            {lblIfOutputExists, cbOutputExists, Texts().lblIfOutputExists, csDropDownList,
                             Bounds(listLeft, 6, 170, 22)},
                            {lblAfterConversion, cbAfterConversion, Texts().lblAfterConversion,
                             csDropDownList, Bounds(listLeft, 32, 170, 22)},
                        });
    chKeepDates = PlaceSettingsCheck(FOwner, parent, Texts().chKeepDates, Bounds(8, 57, 312, 20));
    chKeepDates->SetHint(Texts().KeepDates);

    // The group begins at 330, 10 pixels right of the lists, which end at 150 + 170 = 320.
    const int groupLeft = listLeft + 180;
    // The group fills the parent up to 6 pixels from its right edge but is never built narrower
    // than 300: a parent 800 wide gives 800 - 330 - 6 = 464.
    gbOutputDir = PlaceSettingsControl<TVezGroupBox>(
        FOwner, parent, Bounds(groupLeft, 0, std::max(parent->ClientWidth() - groupLeft - 6, 300), 78));
    gbOutputDir->SetAnchors({akLeft, akTop, akRight});
    gbOutputDir->SetCaption(Texts().OutputDir);
    gbOutputDir->SetTransparent(true);
    TWinControl* group = gbOutputDir;
    const int width = gbOutputDir->Width();
    rbOutDirIsInDir = PlaceSettingsControl<TRadioButton>(FOwner, group, Bounds(10, 20, width - 20, 20));
    rbOutDirIsInDir->SetCaption(Texts().rbOutDirIsInDir);
    rbOutDirIsInDir->SetAnchors({akLeft, akTop, akRight});
    // This radio button has no caption and is just wide enough for its circle, since the folder
    // field stands where the text would be.
    rbOutDir = PlaceSettingsControl<TRadioButton>(FOwner, group, Bounds(10, 48, 18, 20));
    // In a group 464 wide, Explore begins at 368 and Browse at 276, each 88 wide with 4 pixels
    // between them.
    btnExplore = PlaceSettingsButton(FOwner, group, Texts().actExploreOutDir, Bounds(width - 96, 46, 88, 24));
    btnExplore->SetAnchors({akTop, akRight});
    btnBrowseOutDir =
        PlaceSettingsButton(FOwner, group, Texts().actBrowseOutDir, Bounds(width - 188, 46, 88, 24));
    btnBrowseOutDir->SetAnchors({akTop, akRight});
    constexpr int fieldLeft = 30;
    // The field runs from 30 to FolderButtonGap before Browse, 242 pixels in a group 464 wide. It
    // is anchored on both sides and the buttons on the right only, so the gap stays the same when
    // the group is resized.
    edOutDir = PlaceSettingsControl<TEdit>(
        FOwner, group, Bounds(fieldLeft, 47, width - 188 - FolderButtonGap - fieldLeft, 22));
    edOutDir->SetAnchors({akLeft, akTop, akRight});
}

// The field's outer width for FolderPathCharacters average characters. With an average of 6
// pixels, margins of 1 on each side and a frame of 4, that is 168 + 2 + 4 + 1 = 175.
int TSettingsPanels::OutputFolderWidthNeeded() const
{
    // The bitmap is never drawn on; it only supplies a canvas on which the field's font can be
    // measured.
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(edOutDir->Font());
    const int text = FolderPathCharacters * measure.Canvas()->TextMetrics().tmAveCharWidth;
    // EM_GETMARGINS returns the left margin in the low word and the right margin in the high word.
    const auto margins = static_cast<uintptr_t>(edOutDir->Perform(EM_GETMARGINS, 0, 0));
    const int frame = edOutDir->Width() - edOutDir->ClientWidth();
    return text + LOWORD(margins) + HIWORD(margins) + frame + 1; // and the caret's pixel
}

// The narrowest client width of the group's parent at which the folder row still fits with the
// buttons under the field.
int TSettingsPanels::OutputOptionsWidthNeeded() const
{
    // Under the field, the buttons keep the radio buttons' margin at the left.
    const int buttonsLeft = rbOutDir->Left();
    // Spans both buttons and the gap between them, so it follows their widths when texts widen
    // them; as built it is 88 + 4 + 88 = 180.
    const int buttons = btnExplore->Left() + btnExplore->Width() - btnBrowseOutDir->Left();
    const int groupRightMargin = gbOutputDir->Width() - RightOf(*btnExplore);
    // The wider of the two lines decides. With buttons of 180 and a field needing 175, it is
    // max(10 + 180, 30 + 175) = 205, plus the margin of 8 right of Explore.
    const int groupWidth =
        std::max(buttonsLeft + buttons, edOutDir->Left() + OutputFolderWidthNeeded()) + groupRightMargin;
    // Adds what lies outside the group: its left edge and the space between its right edge and the
    // parent's.
    return gbOutputDir->Left() + groupWidth + gbOutputDir->Parent()->ClientWidth() - RightOf(*gbOutputDir);
}

void TSettingsPanels::FitOutputFolderLine()
{
    // While the columns or texts are being fitted the positions are in flux; MakeRoomForTexts
    // calls this again once it has cleared the flag.
    if (FFitting)
        return;
    // The buttons keep their places across the group whether they stand beside the field or under it.
    const int widthBeside = btnBrowseOutDir->Left() - FolderButtonGap - edOutDir->Left();
    // The test uses the Browse button's left edge and not the field's present width, which grows
    // when the buttons go below. The answer is thus the same in both states, and the layout does
    // not flip back and forth.
    PlaceOutputFolderButtons(widthBeside < OutputFolderWidthNeeded());
}

void TSettingsPanels::PlaceOutputFolderButtons(bool underTheField)
{
    // The moves below are relative to the present positions, so repeating the same state would
    // shift everything by another line.
    if (underTheField == FOutputFolderButtonsUnder)
        return;
    FOutputFolderButtonsUnder = underTheField;
    // Both directions must use the same amount to cancel out: with a button 24 high it is 24 + 4 =
    // 28, and a group of 78 grows to 106.
    const int line = btnBrowseOutDir->Height() + FolderButtonLineGap;
    TWinControl& options = *gbOutputDir->Parent();
    if (underTheField) {
        options.SetHeight(options.Height() + line);
        gbOutputDir->SetHeight(gbOutputDir->Height() + line);
        for (TControl* button : {btnBrowseOutDir, btnExplore})
            button->SetTop(button->Top() + line);
        // With its line to itself, the field reaches as far right as Explore does.
        edOutDir->SetWidth(RightOf(*btnExplore) - edOutDir->Left());
    } else {
        // Shortens the field first, so the buttons do not rise onto it; the heights are then given
        // back in the reverse order.
        edOutDir->SetWidth(btnBrowseOutDir->Left() - FolderButtonGap - edOutDir->Left());
        for (TControl* button : {btnBrowseOutDir, btnExplore})
            button->SetTop(button->Top() - line);
        gbOutputDir->SetHeight(gbOutputDir->Height() - line);
        options.SetHeight(options.Height() - line);
    }
}

void TSettingsPanels::BuildTemplates(TWinControl* parent)
{
    pnTemplates = PlaceSettingsPanel(FOwner, parent, alNone, Bounds(0, 0, 300, 60), SettingsPanelBackground);
    // Hiding the parent hides every template in it, while their appearances can still be read.
    pnTemplates->SetVisible(false);
    pnT = PlaceSettingsPanel(FOwner, pnTemplates, alNone, Bounds(4, 4, 60, 24), SettingsPanelBackground);
    SetLightPanelLooks(*pnT);
    pnT_Dark = PlaceSettingsPanel(FOwner, pnTemplates, alNone, Bounds(70, 4, 60, 41), RGBToColor(60, 63, 70));
    SetDarkPanelLooks(*pnT_Dark);
    btnT = PlaceSettingsButton(FOwner, pnTemplates, "btnT", Bounds(136, 4, 90, 27));
    SetFlatButtonLooks(*btnT);
    sbtnSpeedT = PlaceSettingsSpeedButton(FOwner, pnTemplates, Texts().btnInfo, Bounds(232, 4, 40, 20));
    SetFlatSpeedButtonLooks(*sbtnSpeedT);
}

void TSettingsPanels::CopyTemplateLooks()
{
    for (TKvpPanel* header : {pnHeader_Video, pnHeader_Audio, pnHeader_Advanced, pnProfile})
        header->Appearance()->Assign(pnT->Appearance());
    for (TKvpPngButton* button : {btnLoadProfile, btnBrowseOutDir, btnExplore})
        button->Appearance()->Assign(btnT->Appearance());
    for (TKvpBasicSpeedButton* button : {btnInfoAudioBitrates, btnInfoFourcc, btnFFParams, sbtnVideoSettings,
                                         sbtnAudioSettings, sbtnAdvancedSettings})
        button->SetAppearance(sbtnSpeedT->Appearance());
    // The owner need not be a visual control; if it is not, the Browse button keeps the font it
    // has.
    if (const auto* window = dynamic_cast<const TControl*>(FOwner))
        btnBrowseOutDir->SetFont(window->Font());

    // These two bars copy the volume bar's colors but take their background from the panel they
    // are shown on.
    for (TKVGxTrackBar6* trackBar : {tbBrightness, tbSaturation}) {
        CopyTrackBarColors(*trackBar, *tbAudioVolume);
        trackBar->SetColor(pnVideoFilters->Appearance()->BackgroundColor());
    }
    gbCropping->SetBorderColor(gbResolution->BorderColor());
    gbVideoTag->SetBorderColor(gbResolution->BorderColor());
    gbOutputDir->SetBorderStyle(TVezCustomGroupBox::bsNone);
    lblBrightnessValue->SetCaption("0");
    lblSaturationValue->SetCaption("0");
    meParams->SetAlign(alClient);
    // The same sum as in BuildLeft, taken from the panels' current widths; the 5 is the left
    // margin of pnAudio.
    pnLeft->SetWidth(pnVideo->Width() + pnAudio->Width() + 5);
}
