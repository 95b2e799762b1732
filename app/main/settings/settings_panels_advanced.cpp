/*
 * Lays out the column of advanced settings from top to bottom. BuildAdvanced creates the panel,
 * its header and the scroll box, then passes a running top coordinate by reference through four
 * block builders; each places its controls there and moves top past its own height and a gap, so
 * the order of the calls is the order on screen. Blocks use the coordinates of the scroll box, and
 * controls inside a group or panel use those of that parent. The timer, scroll, drawing and resize
 * handlers bound here are the ones the destructor has to clear.
 */
#include "app/main/settings/settings_panels.h"

#include "app/kit/settings_controls.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/edits/boxes/group_box.h"
#include "controls/edits/boxes/scroll_box.h"
#include "controls/pack/base/repeat_timer.h"
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/pack/inputs/track_bar.h"
#include "controls/pack/panels/panel.h"
#include "controls/skins/controls/spin_edit.h"
#include "platform/gui/standard/memo.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "support/color_routines.h"

// The right half of the conversion settings: the advanced settings in a scroll box, one block under
// another.

namespace {

// Shared by the group boxes, the filter panel and the parameters memo. Starting at left 6 they end
// at 336, which is also where the audio track list ends (110 + 226); a change here has to keep
// those edges together.
constexpr int AdvancedContentWidth = 330;
constexpr int AdvancedComboHeight = 22;
constexpr int AdvancedSpinWidth = 64;
constexpr int AdvancedSpinHeight = 22;

// Places one framed block at left 6. The height given does not move the caller's running top: the
// caller adds the height and the gap itself, so the two numbers have to be changed together.
TVezGroupBox* PlaceSettingsGroup(TComponent* owner, TWinControl* parent, const std::string& caption, int top,
                                 int height)
{
    auto* group =
        PlaceSettingsControl<TVezGroupBox>(owner, parent, Bounds(6, top, AdvancedContentWidth, height));
    group->SetCaption(caption);
    group->SetBorderColor(RGBToColor(200, 204, 212));
    group->SetRoundEdges(true);
    group->SetTransparent(true);
    return group;
}

} // namespace

// OnResize is bound as the last step, so that the sizing caused by alignment during building does
// not reach FitToColumns while part of the column is still missing.
void TSettingsPanels::BuildAdvanced(TWinControl* parent)
{
    // With alClient the panel takes the room left in its parent, so these bounds are only a
    // starting size.
    pnAdvancedSettings =
        PlaceSettingsPanel(FOwner, parent, alClient, Bounds(pnLeft->Width(), 0, 360, parent->ClientHeight()),
                           SettingsPanelBackground);
    SetAlignMargins(*pnAdvancedSettings, {5, 0, 0, 0});
    pnAdvancedSettings->SetCaption(Texts().lblAdvancedSettings);
    pnHeader_Advanced = PlaceSettingsHeader(FOwner, pnAdvancedSettings, Texts().lblAdvancedSettings,
                                            lblHeader_Advanced, sbtnAdvancedSettings);
    sboxAdvanced = PlaceSettingsControl<TVezScrollBox>(
        FOwner, pnAdvancedSettings, Bounds(0, SettingsHeaderHeight, 360, pnAdvancedSettings->ClientHeight()));
    sboxAdvanced->SetAlign(alClient);
    sboxAdvanced->SetColor(SettingsPanelBackground);
    sboxAdvanced->SetBorderColor(RGBToColor(205, 209, 215));
    sboxAdvanced->OnVScroll = [this](TObject* sender) { sboxAdvancedVScroll(sender); };

    TWinControl* box = sboxAdvanced;
    int top = 6;
    PlaceLabelledCombos(FOwner, box,
                        {
                            {lblAudioTrackNo, cbAudioTrackNo, Texts().gbAudioTrackNo, csDropDownList,
                             Bounds(110, top, 226, AdvancedComboHeight)},
                            {lblInterlacing, cbInterlacing, Texts().gbInterlacing, csDropDownList,
                             Bounds(110, top + 27, 150, AdvancedComboHeight)},
                        });
    // The two steps are the two rows of lists: from 6 they stand at 6 and 33, and the first group
    // box starts at 63. The row offset of 27 is also written in the table above, so both have to
    // change together.
    top += 27;
    top += 30;
    BuildResolutionAndCropping(box, top);
    BuildVideoTag(box, top);
    BuildVideoFilters(box, top);
    BuildParams(box, top);

    tmRefreshSpinEdits = new TKvpTimer(FOwner);
    // Created idle; whoever needs a refresh enables it. The limit of 1 makes each start good for a
    // single tick after 1000 ms, and clearing the counter on start lets that limit apply anew to
    // the next one.
    tmRefreshSpinEdits->SetEnabled(false);
    tmRefreshSpinEdits->SetInterval(1000);
    tmRefreshSpinEdits->SetRepeatCountLimit(1);
    tmRefreshSpinEdits->SetClearCounterOnStart(true);
    tmRefreshSpinEdits->OnTimer = [this](TObject* sender) { tmRefreshSpinEditsTimer(sender); };
    // The column's lines wrap anew as the window is sized.
    pnAdvancedSettings->OnResize = [this](TObject*) { FitToColumns(); };
}

// Takes top as the first free position and leaves it 172 lower: two groups of 80, each followed by
// a gap of 6. From 63 the cropping group stands at 149 and the next block at 235.
void TSettingsPanels::BuildResolutionAndCropping(TWinControl* parent, int& top)
{
    gbResolution = PlaceSettingsGroup(FOwner, parent, Texts().gbResolution, top, 80);
    // An owner-drawn list shows its items through the handler bound below, and the fixed style
    // gives them all the one height of 18.
    cbResolution =
        PlaceSettingsCombo(FOwner, gbResolution, csOwnerDrawFixed, Bounds(10, 20, 310, AdvancedComboHeight));
    cbResolution->SetItemHeight(18);
    cbResolution->OnDrawItem = [this](TWinControl* control, int index, const TRect& rect,
                                      TOwnerDrawState state) {
        cbResolutionDrawItem(control, index, rect, state);
    };
    // In the order it is read and typed, each label before its box: "Width: [854] X Height: [480]".
    constexpr int sizeTop = 50;
    lblResWidth = PlaceSettingsLabel(FOwner, gbResolution, Texts().edResWidth, 10, sizeTop + 3);
    spedResWidth = PlaceSettingsSpin(FOwner, gbResolution,
                                     Bounds(60, sizeTop, AdvancedSpinWidth, AdvancedSpinHeight), 2, 30000, 1);
    // The link is made only now because the spin edit has to exist first. For the height the edit
    // is created before its label instead, since the label helper takes it as an argument.
    lblResWidth->SetFocusControl(spedResWidth);
    lblResX = PlaceSettingsLabel(FOwner, gbResolution, "X", 130, sizeTop + 3);
    spedResHeight = PlaceSettingsSpin(
        FOwner, gbResolution, Bounds(192, sizeTop, AdvancedSpinWidth, AdvancedSpinHeight), 2, 30000, 1);
    // The row is spaced by hand: the width box ends at 60 + 64 = 124, the X stands at 130, and
    // this label has the 46 units from 146 to its box at 192.
    lblResHeight =
        PlaceSettingsLabel(FOwner, gbResolution, Texts().edResHeight, 146, sizeTop + 3, spedResHeight);
    top += 86;

    gbCropping = PlaceSettingsGroup(FOwner, parent, Texts().gbCropping, top, 80);
    // The label and edit fields are references to the member pointers, so the loop's assignments
    // reach the class itself; plain pointers here would leave the members null. Each edit stands
    // 80 right of its label, so the right column runs from 250 to 314, inside the group's 330.
    const struct
    {
        TLabel*& label;
        TQvSpinEdit*& edit;
        const std::string& caption;
        int left, top;
    } crops[] = {
        {lblCropTop, spedCropTop, Texts().edCropTop, 10, 20},
        {lblCropBottom, spedCropBottom, Texts().edCropBottom, 170, 20},
        {lblCropLeft, spedCropLeft, Texts().edCropLeft, 10, 48},
        {lblCropRight, spedCropRight, Texts().edCropRight, 170, 48},
    };
    for (const auto& crop : crops) {
        crop.edit = PlaceSettingsSpin(FOwner, gbCropping,
                                      Bounds(crop.left + 80, crop.top, AdvancedSpinWidth, AdvancedSpinHeight),
                                      0, 5000, 8);
        crop.label = PlaceSettingsLabel(FOwner, gbCropping, crop.caption, crop.left, crop.top + 3, crop.edit);
    }
    top += 86;
}

void TSettingsPanels::BuildVideoTag(TWinControl* parent, int& top)
{
    // The single row starts at 6 to 8 in a group of 34, where the resolution and cropping groups
    // keep their first row at 20, below the caption.
    gbVideoTag = PlaceSettingsGroup(FOwner, parent, "", top, 34);
    chVideoFourcc = PlaceSettingsCheck(FOwner, gbVideoTag, Texts().chVideoFourcc, Bounds(10, 8, 130, 20));
    lblVideoFourcc = PlaceSettingsLabel(FOwner, gbVideoTag, "(fourcc):", 144, 11);
    cbVideoTag = PlaceSettingsCombo(FOwner, gbVideoTag, csDropDown, Bounds(204, 6, 70, AdvancedComboHeight));
    // A fourcc is four characters long. The csDropDown style also lets the user type a tag that
    // the list does not hold, so the limit is needed on the text itself.
    cbVideoTag->SetMaxLength(4);
    lblVideoFourcc->SetFocusControl(cbVideoTag);
    btnInfoFourcc = PlaceSettingsSpeedButton(FOwner, gbVideoTag, Texts().btnInfo, Bounds(280, 7, 40, 20));
    top += 40;
}

void TSettingsPanels::BuildVideoFilters(TWinControl* parent, int& top)
{
    pnVideoFilters = PlaceSettingsPanel(FOwner, parent, alNone, Bounds(6, top, AdvancedContentWidth, 140),
                                        RGBToColor(246, 247, 249));
    TKvpPanelAppearance& looks = *pnVideoFilters->Appearance();
    looks.SetDrawBorder(true);
    const TColor border = RGBToColor(205, 209, 215);
    // The border is made of four separate sides, each with its own pen, so a side left out of this
    // list would keep its default look.
    for (TKvpBasicPanelBorder* side : {looks.Borders()->Top(), looks.Borders()->Left(),
                                       looks.Borders()->Right(), looks.Borders()->Bottom()}) {
        side->Pen()->SetColor(border);
        side->SetBorder3D(false);
    }
    TWinControl* panel = pnVideoFilters;
    // Rows follow every 26 units from 6 to 110, and the last ends at 130 in a panel 140 high.
    // Another row needs a higher panel and a larger step of top at the end.
    chConvertColors = PlaceSettingsCheck(FOwner, panel, Texts().chConvertColors, Bounds(8, 6, 150, 20));
    cbConvertColors =
        PlaceSettingsCombo(FOwner, panel, csDropDownList, Bounds(166, 5, 110, AdvancedComboHeight));
    chBrightness = PlaceSettingsCheck(FOwner, panel, Texts().chBrightness, Bounds(8, 32, 150, 20));
    tbBrightness = PlaceSettingsTrackBar(FOwner, panel, Bounds(162, 30, 120, 24), -20, 20, 0);
    // This text and that of the saturation label hold until InitSettingsControls calls
    // UpdateFilterValueLabels.
    lblBrightnessValue = PlaceSettingsLabel(FOwner, panel, "0", 288, 35);
    chSaturation = PlaceSettingsCheck(FOwner, panel, Texts().chSaturation, Bounds(8, 58, 150, 20));
    tbSaturation = PlaceSettingsTrackBar(FOwner, panel, Bounds(162, 56, 120, 24), 1, 30, 10);
    lblSaturationValue = PlaceSettingsLabel(FOwner, panel, "0", 288, 61);
    chFlipHorizontal = PlaceSettingsCheck(FOwner, panel, Texts().chFlipHorizontal, Bounds(8, 84, 150, 20));
    chFlipVertical = PlaceSettingsCheck(FOwner, panel, Texts().chFlipVertical, Bounds(166, 84, 150, 20));
    chNegative = PlaceSettingsCheck(FOwner, panel, Texts().chNegative, Bounds(8, 110, 150, 20));
    chRotate = PlaceSettingsCheck(FOwner, panel, Texts().chRotate, Bounds(166, 110, 90, 20));
    // Unlike the colour list, this one accepts typed text, so a reader cannot count on an item
    // index.
    cbRotate = PlaceSettingsCombo(FOwner, panel, csDropDown, Bounds(258, 109, 60, AdvancedComboHeight));
    top += 146;
}

void TSettingsPanels::BuildParams(TWinControl* parent, int& top)
{
    lblFFmpegParams = PlaceSettingsLabel(FOwner, parent, Texts().gbFFmpegParams, 8, top + 3);
    // The left edge is 330 - 34 = 296, so a button 40 wide ends at 336, level with the panel below
    // (6 + 330).
    btnFFParams = PlaceSettingsSpeedButton(FOwner, parent, Texts().btnInfo,
                                           Bounds(AdvancedContentWidth - 34, top, 40, 20));
    btnFFParams->SetAutoWidthRightJustify(true); // a longer caption keeps it at the memo's right edge
    top += 24;
    pnParams = PlaceSettingsPanel(FOwner, parent, alNone, Bounds(6, top, AdvancedContentWidth, 60),
                                  SettingsPanelBackground);
    meParams = PlaceSettingsControl<TMemo>(FOwner, pnParams, Bounds(0, 0, AdvancedContentWidth, 60));
    lblFFmpegParams->SetFocusControl(meParams);
    // Memo height 60 and a gap of 6, so a block added after this one would start clear of it.
    top += 66;
}
