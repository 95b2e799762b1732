#include "app/file_info/form_file_info.h"

#include "app/model/media_report.h"
#include "platform/gui/core/stream_bytes.h"
#include "platform/gui/services/clipboard.h"
#include "platform/gui/services/dialogs.h"
#include "support/text_file_encoding.h"

// The media information window's commands: the text report, copied or saved beside the media file, and
// closing.

std::string TFormFileInfo::GetInfoAsText()
{
    const std::string fileName = ShownFileName();
    return MediaInfoReport(AnalyseShownFile(), fileName, MediaReportCrc32(fileName), AppStrings->FileInfo);
}

void TFormFileInfo::actCopyToClipboardExecute(TObject*)
{
    Clipboard()->SetAsText(GetInfoAsText());
}

// Offers "<media file>_info.txt" (the media file's extension stays) and writes the report there as UTF-8
// with a byte-order mark; a file that cannot be written raises EFCreateError with the reason, and a report
// that stood under the name stays whole.
void TFormFileInfo::actSaveExecute(TObject*)
{
    dlgSave->SetFileName(ShownFileName() + "_info.txt");
    if (!dlgSave->Execute())
        return;
    SaveFileBytes(dlgSave->FileName(), EncodeTextFile(GetInfoAsText(), TTextEncoding::UTF8));
}

void TFormFileInfo::actCloseExecute(TObject*)
{
    Close();
}

void TFormFileInfo::actEscExecute(TObject*)
{
    Close();
}
