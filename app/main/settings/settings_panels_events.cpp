/*
 * Connects the settings controls to the code that reacts to them. Most change events end in
 * InitCtrls, which does nothing while UpdatingControls is set and otherwise passes the change to
 * OnSettingsChanged or, without such a callback, to InitSettingsControls. The audio track takes
 * its own path: the choice is kept in FChosenAudioTrack, apart from the list, so it outlasts a
 * refill after another file has been read. The rest is drawing and repainting for the resolution
 * list, the volume caption and the spin edits.
 */
#include "app/main/settings/settings_panels.h"

#include "app/kit/settings_controls.h"
#include "app/kit/updating_controls.h"
#include "app/model/audio_track_list.h"
#include "app/model/resolution_item_colors.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/pack/base/repeat_timer.h"
#include "controls/pack/inputs/track_bar.h"
#include "controls/pack/pages/page_control.h"
#include "controls/skins/controls/spin_edit.h"
#include "engine/forms/shaded_list_items.h"
#include "engine/kit/engine_utils.h"
#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/tools/tool_discovery.h"
#include "platform/gui/graphics/canvas.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Binds the change events of the controls whose changes bear on other controls, or unbinds them (bound
// false) before the panels go while their controls stay.
void TSettingsPanels::BindChangeEvents(bool bound)
{
    // These three stay empty when bound is false, so the same assignments below that install the
    // handlers also clear them.
    TNotifyEvent initCtrls;
    TNotifyEvent chooseTrack;
    TKVGxActiveChangeEvent pageChange;
    if (bound) {
        chooseTrack = [this](TObject*) {
            if (!UpdatingControls)
                FChosenAudioTrack = cbAudioTrackNo->ItemIndex();
        };
        initCtrls = [this](TObject* sender) { InitCtrls(sender); };
        pageChange = [this](TObject* sender, TKVGxNotebookSheet6* sheet) {
            pcVideoFormatActiveChange(sender, sheet);
        };
    }
    for (TCheckBox* check :
         {chBrightness, chSaturation, chRotate, chConvertColors, chVideoFourcc, chAviVideo2Pass,
          chAviVideoDontCopy, chMpgVideo2Pass, chMpgVideoDontCopy, chAudioDontCopy})
        check->OnClick = initCtrls;
    // Checking either radio button clicks it; the other one is unchecked without a click.
    rbOutDirIsInDir->OnClick = initCtrls;
    rbOutDir->OnClick = initCtrls;
    tbBrightness->OnChange = initCtrls;
    tbSaturation->OnChange = initCtrls;
    for (TVezComboBox* combo : {cbMpgVideo, cbAudioCodec, cbAviVideoCodec, cbResolution})
        combo->OnChange = initCtrls;
    // A new track is only remembered; unlike the other controls here it does not go through
    // InitCtrls.
    cbAudioTrackNo->OnChange = chooseTrack;
    pcVideoFormat->OnActiveChange = pageChange;
}

void TSettingsPanels::InitCtrls(TObject*)
{
    if (UpdatingControls)
        return;
    if (OnSettingsChanged)
        OnSettingsChanged();
    else
        InitSettingsControls();
}

void TSettingsPanels::pcVideoFormatActiveChange(TObject* sender, TKVGxNotebookSheet6*)
{
    // A page change must never fail halfway through switching the pages.
    try {
        InitCtrls(sender);
    } catch (...) {
    }
}

void TSettingsPanels::cbResolutionDrawItem(TWinControl* control, int index, const TRect& rect,
                                           TOwnerDrawState state)
{
    auto* combo = static_cast<TVezComboBox*>(control);
    // An index outside the list draws nothing, so Strings below is never asked for a missing item.
    if (index < 0 || index >= combo->Items()->Count())
        return;
    const std::string text = combo->Items()->Strings(index);
    const TResolutionItemColors colors = ResolutionItemColors(text, index);
    DrawShadedListItem(*combo, text, rect, state, {colors.Background, colors.Text, index <= 1});
}

void TSettingsPanels::tbAudioVolumeChange(TObject*)
{
    // Rounds to the nearest whole number instead of cutting off, so 99.6 would give 100.
    const auto percent = static_cast<int32_t>(std::lrint(tbAudioVolume->Position()));
    lblAudioVolume->SetCaption(VolumeToStr(percent) + "x");
    lblAudioVolume->Repaint();
}

void TSettingsPanels::sboxAdvancedVScroll(TObject*)
{
    // Scrolling only starts the timer; the repainting of every spin edit is left to
    // tmRefreshSpinEditsTimer.
    tmRefreshSpinEdits->Start();
}

void TSettingsPanels::tmRefreshSpinEditsTimer(TObject*)
{
    for (TQvSpinEdit* edit : SpinEdits())
        RefreshSpinEdit(edit);
}

// Scrolling leaves the skinned frames of the spin edits half painted; switching the border off and on
// paints them whole again.
void TSettingsPanels::RefreshSpinEdit(TQvSpinEdit* edit)
{
    edit->SetBorderStyle(bsNone);
    edit->Repaint();
    edit->SetBorderStyle(bsSingle);
}

// Reads the file's information, then fills the track list from it. An empty name leaves the list
// as it is.
void TSettingsPanels::UpdateCbAudioTrackNo(const std::string& selectedFile)
{
    if (selectedFile.empty())
        return;
    // Both callbacks hold this pointer, so the result outlives this method: the first fills it,
    // the second reads it.
    const auto info = std::make_shared<TVideoFileInfo>();
    const std::string encoder = GetFFmpegExePath(AppParams);
    // The updating scope covers both the refill and the selection, so that neither is taken for a
    // choice by the user and overwrites FChosenAudioTrack.
    const auto show = [this, info] {
        TUpdatingControlsScope updating;
        SetComboItems(*cbAudioTrackNo, AudioTrackItems(*info, Texts()));
        ShowChosenAudioTrack();
    };
    // The reading callback captures copies and the shared result but not the panels; only show
    // touches controls.
    FAudioTrackRead.Start([info, selectedFile, encoder] { *info = GetFFmpegFileInfo(selectedFile, encoder); },
                          show);
}

void TSettingsPanels::ChooseAudioTrack(int32_t track)
{
    // A negative track counts as the first one.
    FChosenAudioTrack = std::max(track, 0);
    ShowChosenAudioTrack();
}

void TSettingsPanels::ShowChosenAudioTrack()
{
    // The field is left unchanged when the list is too short. With track 3 chosen, a list of two
    // items shows item 0, and a later list of five shows item 3 again.
    const bool listed = FChosenAudioTrack < cbAudioTrackNo->Items()->Count();
    cbAudioTrackNo->SetItemIndex(listed ? FChosenAudioTrack : 0);
}
