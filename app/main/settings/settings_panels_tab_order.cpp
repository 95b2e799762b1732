#include "app/main/settings/settings_panels.h"

#include "controls/edits/boxes/combo_box.h"
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/panels/panel.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/stdctrls_buttons.h"

// The order Tab takes through the panels, as a user reads them: the left half (the video settings, the audio
// settings, then the profile row under both) before the advanced settings, the audio bitrate's Info button
// on its row, and the output folder's row from left to right. The panels are built in the order their
// alignment needs, the lists before the buttons beside them.
void TSettingsPanels::OrderTabStops()
{
    SetTabOrders({pnVideo, pnAudio, pnProfile});
    SetTabOrders({pnHeader_Audio, cbAudioCodec, cbAudioBitrate, btnInfoAudioBitrates, cbAudioSampling});
    SetTabOrders({rbOutDirIsInDir, rbOutDir, edOutDir, btnBrowseOutDir, btnExplore});
}
