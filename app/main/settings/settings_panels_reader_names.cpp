#include "app/main/settings/settings_panels.h"

#include "controls/edits/boxes/combo_box.h"
#include "controls/edits/boxes/group_box.h"
#include "controls/pack/buttons/basic_speed_button.h"
#include "controls/pack/inputs/track_bar.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/stdctrls_buttons.h"
#include "platform/gui/standard/stdctrls_labels.h"

// What names the settings controls to a screen reader where the window shows the name apart from them: a
// panel's menu button by the panel's title, a list or bar by the check box that switches it on, a list by
// the group it is the only choice of, the output folder's button and field by their group.
void TSettingsPanels::NameForReaders()
{
    sbtnVideoSettings->SetAccessibleLabel(lblHeader_Video);
    sbtnAudioSettings->SetAccessibleLabel(lblHeader_Audio);
    sbtnAdvancedSettings->SetAccessibleLabel(lblHeader_Advanced);
    tbAudioVolume->SetAccessibleLabel(lblAudioVolumeInfo);
    cbResolution->SetAccessibleLabel(gbResolution);
    cbConvertColors->SetAccessibleLabel(chConvertColors);
    tbBrightness->SetAccessibleLabel(chBrightness);
    tbSaturation->SetAccessibleLabel(chSaturation);
    cbRotate->SetAccessibleLabel(chRotate);
    rbOutDir->SetAccessibleLabel(gbOutputDir);
    edOutDir->SetAccessibleLabel(gbOutputDir);
}
