#include "app/main/settings/settings_panels.h"

#include "app/kit/settings_controls.h"
#include "controls/edits/boxes/combo_box.h"
#include "controls/edits/boxes/group_box.h"
#include "controls/edits/boxes/scroll_box.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/inputs/track_bar.h"
#include "controls/pack/pages/page_sheet.h"
#include "controls/pack/panels/panel.h"
#include "controls/skins/controls/spin_edit.h"
#include "engine/forms/text_room.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

// Room for a language whose texts are longer than the English ones the panels are laid out for: the lists
// move right of their labels, the check boxes, buttons and lists widen to their captions and items, and the
// panels widen with them.

namespace {

constexpr int LabelGap = 6;       // between a label and the list it names
constexpr int CheckGap = 6;       // between two check boxes on a line
constexpr int GroupGap = 10;      // between the output lists and the output folder's group
constexpr int AdvancedMargin = 0; // the advanced settings' blocks reach to the edge
constexpr int BlockMargin = 10;   // right of an advanced settings block's controls

} // namespace

int TSettingsPanels::MakeRoomForTexts()
{
    // The columns are fitted again once the window has its new width.
    FFitting = true;
    FAdvancedWrap.GiveBack();
    FLeftWrap.GiveBack();
    FTextRoom.GiveBack();
    // Placed by what stands beside them, the output folder's buttons come back beside the field once the
    // room has given the buttons back their widths.
    PlaceOutputFolderButtons(false);
    FTextRoom.WidenColumn({lblAviVideoCodec, lblAviVideoBitrate, lblAviVideoFPS, lblAviVideoAspect},
                          cbAviVideoCodec->Left(), LabelGap);
    FTextRoom.WidenColumn({lblAviVideoThreads}, cbAviVideoThreads->Left(), LabelGap);
    FTextRoom.WidenColumn({chAviVideo2Pass}, chAviVideoDontCopy->Left(), CheckGap);
    FTextRoom.FitCaptionWidth(*chAviVideoDontCopy);
    FTextRoom.WidenColumn({lblMpgVideo, lblMpegVersion, lblMpgVideoBitrate, lblMpgVideoFPS},
                          cbMpgVideo->Left(), LabelGap);
    FTextRoom.WidenColumn({chMpgVideo2Pass}, chMpgVideoDontCopy->Left(), CheckGap);
    FTextRoom.FitCaptionWidth(*chMpgVideoDontCopy);
    // The lists show every item whole ("Auto" in a longer language), and what stands right of them moves.
    for (const std::vector<TControl*>& lists :
         {std::vector<TControl*>{cbAviVideoBitrate, cbAviVideoFPS, cbAviVideoAspect},
          {cbAviVideoCodec},
          {cbAviVideoThreads},
          {cbMpgVideoBitrate, cbMpgVideoFPS},
          {cbMpgVideo},
          {cbMpegVersion}})
        FTextRoom.FitWidth(lists);
    const int videoLacking =
        std::max(WidthLacking(*tsAvi, SettingsPanelMargin), WidthLacking(*tsMpg, SettingsPanelMargin));

    // The volume bar's track begins a little right of its edge, under the lists' left edge.
    const int volumeInset = cbAudioCodec->Left() - tbAudioVolume->Left();
    FTextRoom.WidenColumn(
        {lblAudioCodec, lblAudioBitrate, lblAudioSampling, lblAudioChannels, lblAudioVolumeInfo},
        tbAudioVolume->Left(), LabelGap - volumeInset);
    FTextRoom.FitCaptionWidth(*chAudioDontCopy);
    for (const std::vector<TControl*>& lists :
         {std::vector<TControl*>{cbAudioBitrate, cbAudioSampling}, {cbAudioChannels}})
        FTextRoom.FitWidth(lists);
    // Its codecs' names are the program's own.
    FTextRoom.FitListWidth({cbAudioCodec}, {Texts().Auto, Texts().cbAudioCodec_Copy});
    const int audioLacking = WidthLacking(*pnAudio, SettingsPanelMargin);

    FTextRoom.Widen(*pnVideo, videoLacking);
    FTextRoom.Widen(*pnAudio, audioLacking);
    FTextRoom.Widen(*pnLeft, videoLacking + audioLacking);

    FTextRoom.WidenColumn({lblAudioTrackNo, lblInterlacing}, cbAudioTrackNo->Left(), LabelGap);
    for (TControl* list : {cbInterlacing, cbConvertColors})
        FTextRoom.FitWidth({list});
    FTextRoom.WidenColumn({lblResWidth}, spedResWidth->Left(), LabelGap);
    FTextRoom.WidenColumn({lblResHeight}, spedResHeight->Left(), LabelGap);
    FTextRoom.WidenColumn({lblCropTop, lblCropLeft}, spedCropTop->Left(), LabelGap);
    FTextRoom.WidenColumn({lblCropBottom, lblCropRight}, spedCropBottom->Left(), LabelGap);

    FTextRoom.WidenColumn({lblProfile}, cbProfileNew->Left(), LabelGap);
    FTextRoom.FitWidth({btnLoadProfile});
    FTextRoom.WidenColumn({lblIfOutputExists, lblAfterConversion}, cbOutputExists->Left(), LabelGap);
    // The output folder's buttons widen to the left; the folder's box narrows.
    FTextRoom.FitWidth({btnExplore});
    FTextRoom.FitWidth({btnBrowseOutDir});
    FTextRoom.WidenColumn({chKeepDates, cbOutputExists, cbAfterConversion}, gbOutputDir->Left(), GroupGap);
    // The video filters' check boxes widen to their captions, and what stands right of them moves over.
    FTextRoom.WidenColumn({chConvertColors, chBrightness, chSaturation, chFlipHorizontal, chNegative},
                          tbBrightness->Left(), CheckGap);
    FTextRoom.FitCaptionWidth(*chFlipVertical);
    FTextRoom.WidenColumn({chRotate}, cbRotate->Left(), CheckGap);
    for (TWinControl* block :
         std::initializer_list<TWinControl*>{gbResolution, gbCropping, gbVideoTag, pnVideoFilters})
        FTextRoom.Widen(*block, WidthLacking(*block, BlockMargin));
    FFitting = false;
    FitOutputFolderLine();
    // The advanced settings, beside the left part, keep the width their blocks need.
    return WidthLacking(*sboxAdvanced, AdvancedMargin);
}
