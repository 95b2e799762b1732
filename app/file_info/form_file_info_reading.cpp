#include "app/file_info/form_file_info.h"

#include "app/kit/updating_controls.h"
#include "controls/edits/boxes/combo_box.h"
#include "engine/kit/app_params.h"
#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/tools/tool_discovery.h"
#include "platform/gui/windows/actions.h"

#include <filesystem>
#include <memory>

// The media information window's reads of its file, beside the windows' thread: the encoder may take
// seconds over a file on a slow share, and the window paints and answers meanwhile. A read asked later (the
// next row, another stream) supersedes one under way, and hiding the window ends it: its encoder is ended at
// once, and what it gives is never shown.

// The values of the file shown before go at once, and the stream choosers with them.
void TFormFileInfo::ShowFile(const std::string& fileName)
{
    ClearAll();
    // The title names the file at once, as the window shows; its size follows with its facts.
    SetCaptionFile(std::filesystem::path(fileName).filename().string(), std::nullopt);
    {
        TUpdatingControlsScope updating;
        FillStreamChooser(*cbAudioStreamNo, 0, 0);
        FillStreamChooser(*cbVideoStreamNo, 0, 0);
    }
    ShowFileName(fileName);
    // The report that Copy and Save give is made from the file named, read afresh: it need not wait.
    actCopyToClipboard->SetEnabled(true);
    actSave->SetEnabled(true);
    StartRead(fileName, 1, 1);
}

void TFormFileInfo::StartRead(const std::string& fileName, int AudioStreamNo, int VideoStreamNo)
{
    const auto info = std::make_shared<TVideoFileInfo>();
    const std::string encoder = GetFFmpegExePath(AppParams);
    const auto show = [this, info, AudioStreamNo, VideoStreamNo] {
        SetCaptionFile(std::filesystem::path(info->FileName).filename().string(), info->FileSize);
        UpdateList(*info, AudioStreamNo, VideoStreamNo);
    };
    FRead.Start([info, fileName, encoder] { *info = GetShownFileInfo(fileName, encoder); }, show);
}

void TFormFileInfo::DoHide()
{
    FRead.Drop();
    TForm::DoHide();
}
