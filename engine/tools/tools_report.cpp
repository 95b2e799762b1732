/*
 * Builds the text report on the two external tools, one block for each, closed by a dashed line.
 * The encoder's version comes from running it, the library's from the module loaded into this
 * process, so making the report may load that library for good. Details that cannot be obtained
 * come back as empty strings, and GetBinaryFileInfoStr leaves their lines out.
 */
#include "engine/tools/tools_report.h"

#include "engine/tools/mediainfo_library.h"
#include "engine/tools/tool_discovery.h"
#include "engine/tools/tool_output.h"
#include "support/crc32.h"
#include "support/elf_file.h"
#include "support/files.h"
#include "support/text_routines.h"

#include <cstdio>
#include <filesystem>

namespace {

std::string Label(const std::string& label, int width)
{
    return PadLeft(label, width, U' ') + " ";
}

// "$CBF43926"; empty when the file cannot be read (no permission), which leaves out the line.
std::string Crc32Text(const std::string& fileName)
{
    try {
        char hex[16];
        // Eight digits with leading zeros keep the width fixed: 0x1A2B prints as "$00001A2B". With
        // the "$" and the closing zero that takes 10 of the 16 bytes.
        std::snprintf(hex, sizeof hex, "$%08X", FileCrc32(fileName));
        return hex;
    } catch (const std::exception&) {
        return {};
    }
}

// "64-bit ELF shared object x86-64"; empty for a file that is no ELF file or cannot be read.
std::string BinaryTypeText(const std::string& fileName)
{
    try {
        TElfFile elf;
        elf.SetFileName(fileName);
        elf.ReadFileInfo();
        return elf.IsValidElfFile() ? std::to_string(elf.Bits()) + "-bit " + elf.InfoStr() : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

std::string MediaInfoLibraryVersionFor(const std::string& libraryFile)
{
    // The version belongs to the loaded module, so it is given only when the reported file is that
    // module's; another file gets no version line.
    return libraryFile == LoadedMediaInfoLibraryFile() ? GetMediaInfoLibraryVersion() : std::string();
}

// The file of the library module the analyses use, loading it if needed.
std::string MediaInfoLibraryInUse(const std::string& mediaInfoLibrary)
{
    // A module loaded earlier stays in use whatever path is passed now, so the file returned can
    // differ from mediaInfoLibrary.
    if (MediaInfoLibraryExists(mediaInfoLibrary) && LoadMediaInfoLibrary(mediaInfoLibrary)) {
        return LoadedMediaInfoLibraryFile();
    }
    // A path that did not load is still reported with its file details. A bare name is dropped,
    // since the file test would look for it in the current folder.
    return mediaInfoLibrary.find('/') != std::string::npos ? mediaInfoLibrary : std::string();
}

// "Not found: ffmpeg", then the places looked in, one a line under the first.
std::string FFmpegNotFoundText(int labelWidth, const TEncoderPlaces& places)
{
    std::string text = Label("Not found:", labelWidth) + FFmpegFileName + ReportLineBreak +
                       Label("Looked in:", labelWidth) + places.ToolsDir;
    // The indent is labelWidth plus the one space that Label adds, which puts these folders under
    // the first.
    for (const std::string& folder : places.SearchPath)
        text += ReportLineBreak + std::string(static_cast<size_t>(labelWidth) + 1, ' ') + folder;
    return text;
}

} // namespace

std::string GetBinaryFileInfoStr(const std::string& fileName, int labelWidth, const std::string& versionText)
{
    std::error_code error;
    // The overload with an error code reports a failed lookup as false instead of throwing.
    if (fileName.empty() || !std::filesystem::is_regular_file(fileName, error)) {
        return {};
    }
    const int64_t size = GetFileSizeSafe(fileName);
    std::string text = Label("File name:", labelWidth) + fileName + ReportLineBreak +
                       Label("File size:", labelWidth) + Int64ToStrSep(size, U' ') + " bytes (" +
                       FileSizeToStr(size, " bytes") + ")";
    // A file that cannot be read (no permission) still gets its name and size.
    if (const std::string crc = Crc32Text(fileName); !crc.empty()) {
        text += ReportLineBreak + Label("File CRC32:", labelWidth) + crc;
    }
    if (const std::string binaryType = BinaryTypeText(fileName); !binaryType.empty()) {
        text += ReportLineBreak + Label("Binary type:", labelWidth) + binaryType;
    }
    if (!versionText.empty()) {
        text += ReportLineBreak + Label("Product version:", labelWidth) + versionText;
    }
    return text;
}

std::string GetFFmpegVersion(const std::string& ffmpegPath)
{
    const std::vector<std::string> lines = ReadToolOutput(ffmpegPath, {"-version"});
    // Only the first line counts; a program that could not be started gives no lines and so an
    // empty version.
    return lines.empty() ? std::string() : Trim(lines.front());
}

std::string GetToolsInfoStr(int labelWidth, const std::string& ffmpegPath,
                            const std::string& mediaInfoLibrary, const TEncoderPlaces& ffmpegPlaces)
{
    // The separator begins with a line break because the blocks end without one.
    const std::string separator = ReportLineBreak + std::string(83, '-');
    std::error_code error;
    const bool haveFFmpeg = !ffmpegPath.empty() && std::filesystem::is_regular_file(ffmpegPath, error);
    const std::string ffmpegBlock =
        haveFFmpeg ? GetBinaryFileInfoStr(ffmpegPath, labelWidth, GetFFmpegVersion(ffmpegPath))
                   : FFmpegNotFoundText(labelWidth, ffmpegPlaces);
    // This must run before the library's block is built: it may load the module, and
    // MediaInfoLibraryVersionFor compares against the loaded file.
    const std::string libraryFile = MediaInfoLibraryInUse(mediaInfoLibrary);

    return "FFmpeg" + std::string(ReportLineBreak) + ffmpegBlock + separator + ReportLineBreak + "MediaInfo" +
           ReportLineBreak +
           GetBinaryFileInfoStr(libraryFile, labelWidth, MediaInfoLibraryVersionFor(libraryFile)) + separator;
}

std::string GetToolsInfoStr(int labelWidth)
{
    // C++ leaves the order of these arguments open. It does not matter here: the two getters store
    // into different fields, and FFmpegPlaces reads neither of them.
    return GetToolsInfoStr(labelWidth, GetFFmpegExePath(AppParams), GetMediaInfoDllPath(AppParams),
                           FFmpegPlaces(AppParams));
}
