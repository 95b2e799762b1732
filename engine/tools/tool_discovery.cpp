/*
 * Turns a configured path into the path of a tool that can be used, falling back to ever wider
 * searches until one gives a file. ResolveTool holds the order of the steps, and a TToolKind
 * record supplies what differs between the two tools, so both follow the same route. The version
 * file step reads ini files in the trees around the program folder and takes the tool lying beside
 * a matching one. The public getters write the outcome back into the parameters they were given.
 */
#include "engine/tools/tool_discovery.h"

#include "engine/kit/prepare_lang_str.h"
#include "engine/tools/system_tools.h"
#include "platform/system/mem_ini_file.h"
#include "support/file_search.h"
#include "support/text_routines.h"
#include "support/utf8.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr std::string_view VerFileSection = "MAIN";
constexpr std::string_view MediaInfoLibraryMask = "libmediainfo.so*";

std::string ExpandedPath(const std::string& path)
{
    // An unset path stays empty, which both IsUsable checks turn down, so the search goes on.
    if (path.empty())
        return "";
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // The path is tidied as text only: "/opt/x/../y" becomes "/opt/y" without asking the disk or
    // following links.
    return error ? "" : absolute.lexically_normal().string();
}

std::string FFmpegIn(const std::string& folder)
{
    const std::string candidate = folder + "/" + std::string(FFmpegFileName);
    return IsExecutableFile(candidate) ? candidate : "";
}

// The library under its soname when the folder holds it, else the first other "libmediainfo.so*" by name.
std::string MediaInfoLibraryIn(const std::string& folder)
{
    const std::string preferred = folder + "/" + std::string(MediaInfoLibraryFileName);
    if (IsRegularFile(preferred))
        return preferred;
    std::vector<std::string> found;
    ListFilesInDir(std::string(MediaInfoLibraryMask), folder, found, true);
    // Sorting makes the choice independent of the listing's order. It compares characters, not
    // numbers, so "libmediainfo.so.10" comes before "libmediainfo.so.9".
    std::sort(found.begin(), found.end());
    return found.empty() ? "" : found.front();
}

std::string ToolFileIn(const TToolVersionQuery& query, const std::string& folder)
{
    return query.ToolName == "FFMPEG" ? FFmpegIn(folder) : MediaInfoLibraryIn(folder);
}

bool DescribesWantedBuild(const TToolVersionQuery& query, const std::string& verFile)
{
    const TMemIniFile ini(verFile);
    const std::string section(VerFileSection);
    if (!ini.SectionExists(section))
        return false;
    // The query's fields are upper case already, so raising the file's values makes the comparison
    // ignore case. A missing key reads as empty and does not match a wanted value.
    return Utf8UpperCase(ini.ReadString(section, "tool", "")) == query.ToolName &&
           Utf8UpperCase(ini.ReadString(section, "bits", "")) == query.Bits &&
           Utf8UpperCase(ini.ReadString(section, "ver", "")) == query.Version;
}

std::string ParentFolder(const std::string& folder)
{
    // "/opt/app" gives "/opt", "/app" gives an empty string, and a name without a slash comes back
    // unchanged.
    const size_t slash = folder.rfind('/');
    return slash == std::string::npos ? folder : folder.substr(0, slash);
}

std::string SearchPath()
{
    const char* searchPath = std::getenv("PATH");
    return searchPath ? searchPath : "";
}

std::string FFmpegOnSearchPath()
{
    return FindProgramOnPath(FFmpegFileName, SearchPath());
}

std::string MediaInfoThroughLoader()
{
    return FindLibraryThroughLoader(MediaInfoLibraryFileName);
}

// How one tool is recognised and where it is looked for.
struct TToolKind
{
    // InFolder and InSystem report a miss as an empty string, which is what sends ResolveTool on
    // to its next step.
    std::string_view VerToolName;
    std::string_view PinnedVersion;
    bool (*IsUsable)(const std::string& fileName);
    std::string (*InFolder)(const std::string& folder);
    std::string (*InSystem)();
};

const TToolKind FFmpegTool{"ffmpeg", FFmpegPinnedVersion, IsExecutableFile, FFmpegIn, FFmpegOnSearchPath};
const TToolKind MediaInfoTool{"MediaInfo", MediaInfoPinnedVersion, IsLibraryForThisProgram,
                              MediaInfoLibraryIn, MediaInfoThroughLoader};

std::string ResolveTool(const TToolKind& tool, const std::string& configuredPath, const std::string& toolsDir)
{
    const std::string configured = ExpandedPath(configuredPath);
    if (tool.IsUsable(configured))
        return configured;
    // Each step runs only while path is empty, so a tool in the tools folder wins over a version
    // file, and that over the system's own copy.
    std::string path = tool.InFolder(toolsDir);
    if (path.empty())
        path = FindToolPath(ProgramDir, tool.VerToolName, "64", tool.PinnedVersion);
    if (path.empty())
        path = tool.InSystem();
    return path;
}

} // namespace

std::string GetFFmpegExePath(TAppParams& params)
{
    // The result replaces the configured path, even when it is empty. The next call therefore
    // tries the path found last time first, and searches again if that file has gone.
    params.ffmpeg = ResolveTool(FFmpegTool, params.ffmpeg, params.ToolsDir);
    return params.ffmpeg;
}

std::string GetMediaInfoDllPath(TAppParams& params)
{
    params.MediaInfoDll = ResolveTool(MediaInfoTool, params.MediaInfoDll, params.ToolsDir);
    return params.MediaInfoDll;
}

TEncoderPlaces FFmpegPlaces(const TAppParams& params)
{
    return {params.ToolsDir, AbsoluteSearchFolders(SearchPath())};
}

std::string FFmpegMissingText(std::string_view storedText, const TAppParams& params)
{
    const TEncoderPlaces places = FFmpegPlaces(params);
    std::string searchPath;
    for (const std::string& folder : places.SearchPath)
        searchPath += (searchPath.empty() ? "" : ", ") + folder;
    // A dash fills the second place when PATH is unset or names no absolute folder.
    return PrepareLangStr(storedText, places.ToolsDir, searchPath.empty() ? "-" : searchPath);
}

std::string FindToolPath(const std::string& startDir, std::string_view toolName, std::string_view bits,
                         std::string_view version)
{
    TToolVersionQuery query{Utf8UpperCase(toolName), Utf8UpperCase(bits), Utf8UpperCase(version), ""};
    if (query.ToolName == "FFMPEG")
        query.VersionFileName = "ffmpeg.ver";
    else if (query.ToolName == "MEDIAINFO")
        query.VersionFileName = "MediaInfo.ver";
    else
        return "";

    // The parent of the program folder; a program in "/" searches from "/" itself.
    std::string searchRoot = ParentFolder(ExcludeTrailingDotAndDelimiter(startDir));
    if (searchRoot.empty())
        searchRoot = "/";
    // For the program folder "/opt/app" this looks in "/opt/_common" first, then in "/opt", so a
    // matching build in the common folder is preferred to one elsewhere in the tree.
    std::string result =
        FindToolInVerFiles(query, ExcludeTrailingDotAndDelimiter(searchRoot) + "/_common", 3);
    if (result.empty())
        result = FindToolInVerFiles(query, searchRoot, 3);
    return result;
}

std::string FindToolInVerFiles(const TToolVersionQuery& query, const std::string& dir, int depth)
{
    std::vector<std::string> verFiles;
    SearchFiles(query.VersionFileName, dir, verFiles, depth, true, true);
    for (const std::string& verFile : verFiles) {
        // An empty result from here looks to FindToolPath like no match at all, so after "_common"
        // it still tries the wider tree.
        if (DescribesWantedBuild(query, verFile))
            return ToolFileIn(query, ExcludeTrailingDotAndDelimiter(ParentFolder(verFile)));
    }
    return "";
}
