/*
 * Holds the program-wide parameters and gives them their starting values. All default paths derive
 * from the folder of the executable, so InitAppParams has to run before ProgramDir or those paths
 * are used, and before a settings file is loaded over them.
 */
#include "engine/kit/app_params.h"

#include "support/processes.h"
#include "support/text_routines.h"

TAppParams AppParams;
std::string ProgramDir;
int32_t DefaultVideoCodecIndex = 0;

namespace {

std::string FolderOfFile(const std::string& fileName)
{
    // "/opt/app/quill" gives "/opt/app". A name without a slash and a file directly in the root
    // both give an empty text.
    const size_t slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return "";
    return fileName.substr(0, slash);
}

} // namespace

void InitAppParams(TAppParams& params)
{
    InitAppParams(params, GetExecutablePath());
}

void InitAppParams(TAppParams& params, const std::string& executablePath)
{
    ProgramDir = ExcludeTrailingDotAndDelimiter(FolderOfFile(executablePath));

    // Clears the whole record first, so a repeated call keeps nothing from earlier and fields not
    // set below have their declared defaults.
    params = TAppParams();
    params.ToolsDir = ProgramDir + "/tools";
    params.LangDir = ProgramDir + "/lang";
    params.DataDir = ProgramDir + "/data";
    params.ffmpeg = params.ToolsDir + "/" + FFmpegFileName;
    params.MediaInfoDll = params.ToolsDir + "/" + MediaInfoLibraryFileName;
    params.DirListFile = ProgramDir + "/directories.txt";
    params.LastDir = ProgramDir;
    params.LanguageIni.clear();
    params.OverwritePrompt = true;
    params.IniName = ProgramDir + "/quillconv.ini";
    params.FourccTagsFile = params.DataDir + "/fourcc_video_tags.txt";
    params.AudioBitratesTxt = params.DataDir + "/audio_bitrates.txt";
    params.ResolutionTxt = params.DataDir + "/resolutions.txt";
    params.ProfilesDir = ProgramDir + "/profiles";
    params.LastProfileFile = params.ProfilesDir + "/__Last.ini";
    params.ColorProgressDark = 0x683F2D;
    params.ColorProgressLight = 0xFF0000;
    params.ColorOK = 0xE06C1F;
    params.ColorError = 0x1D35E2;
    params.DragAcceptDirectories = true;
    params.OpenFileAfterIconClick = true;
    params.FileAnalysis = faFull;
}
