/*
 * Checks the text that describes the program's external tools, comparing it character by
 * character, CRLF line ends and label padding included. The first tests feed small files with
 * known contents to GetBinaryFileInfoStr, which describes one file. The later ones call
 * GetToolsInfoStr, which joins an FFmpeg and a MediaInfo block with rules of dashes, first with
 * explicit paths and then with the width alone. In that short form the paths come from the global
 * AppParams, and the encoder search also reads PATH, so those tests change shared state and put it
 * back after the call.
 */
#include "engine/tools/tools_report.h"

#include "engine/kit/app_params.h"

#include "test_media.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

std::string WriteFile(const std::string& name, const std::string& content)
{
    const std::string path = test_media::Folder() + "/" + name;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the caller gets the path.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// Parentheses matter here: braces would choose the character list and give the two characters
// "S-".
const std::string Dashes(83, '-');

TEST(ToolsReport, BlockOfAPlainFile)
{
    // These nine digits are the customary CRC-32 check input, whose checksum is CBF43926. Width 18
    // counts the colon: "File name:" has 10 characters and gets 8 spaces before it, "File CRC32:"
    // has 11 and gets 7.
    const std::string file = WriteFile("check.bin", "123456789");
    EXPECT_EQ(GetBinaryFileInfoStr(file, 18), "        File name: " + file + "\r\n" +
                                                  "        File size: 9 bytes ( 9 bytes)\r\n"
                                                  "       File CRC32: $CBF43926");
    // A label longer than the width is not cut; width 0 puts every label at the start of its line.
    EXPECT_EQ(GetBinaryFileInfoStr(file, 0, "v1.2"), "File name: " + file + "\r\n" +
                                                         "File size: 9 bytes ( 9 bytes)\r\n"
                                                         "File CRC32: $CBF43926\r\n"
                                                         "Product version: v1.2");
}

TEST(ToolsReport, SizesAndChecksums)
{
    // At 1023 bytes, one below 1024, the figure in parentheses still counts bytes; only the first
    // figure groups its thousands.
    const std::string large = GetBinaryFileInfoStr(WriteFile("large.bin", std::string(1023, 'x')), 0);
    EXPECT_NE(large.find("\r\nFile size: 1 023 bytes (1023 bytes)\r\n"), std::string::npos) << large;
    // An empty file still gets a block, with checksum zero, while a missing file or an empty name
    // gives an empty string.
    const std::string empty = GetBinaryFileInfoStr(WriteFile("empty.bin", ""), 0);
    EXPECT_NE(empty.find("\r\nFile CRC32: $00000000"), std::string::npos) << empty;
    EXPECT_EQ(GetBinaryFileInfoStr(test_media::Folder() + "/missing.bin", 18), "");
    EXPECT_EQ(GetBinaryFileInfoStr("", 18), "");
}

TEST(ToolsReport, ExecutablesShowTheirElfType)
{
    const std::string block = GetBinaryFileInfoStr(test_media::FFmpegPath(), 18);
    EXPECT_NE(block.find("\r\n      Binary type: 64-bit ELF "), std::string::npos) << block;
    // The magic number alone, without the rest of a header, earns no type line. The literal is
    // split because E is a hex digit and would otherwise join the \x7F escape.
    EXPECT_EQ(GetBinaryFileInfoStr(WriteFile("fake.elf", "\x7F"
                                                         "ELF"),
                                   18)
                  .find("Binary type"),
              std::string::npos);
}

TEST(ToolsReport, ReportOfBothTools)
{
    const std::string report =
        GetToolsInfoStr(18, test_media::FFmpegPath(), test_media::MediaInfoLibrary(), {"/nowhere", {}});
    EXPECT_TRUE(report.starts_with("FFmpeg\r\n        File name: " + test_media::FFmpegPath() + "\r\n"))
        << report;
    EXPECT_NE(report.find("  Product version: ffmpeg version "), std::string::npos) << report;
    // Only the leading slash is fixed, as the library's folder differs between systems.
    EXPECT_NE(report.find("\r\n" + Dashes + "\r\nMediaInfo\r\n        File name: /"), std::string::npos);
    EXPECT_NE(report.find("libmediainfo.so"), std::string::npos);
    EXPECT_NE(report.find("  Product version: MediaInfoLib"), std::string::npos);
    EXPECT_TRUE(report.ends_with("\r\n" + Dashes));
}

// A missing encoder is reported with the places it was looked for in; a missing library leaves its block
// empty.
TEST(ToolsReport, ToolsNotFound)
{
    const TEncoderPlaces places{"/opt/quillmark/tools", {"/usr/local/bin", "/usr/bin"}};
    // Further places line up under the first: 18 columns of label and one space make 19 spaces.
    const std::string notFound = "FFmpeg\r\n"
                                 "        Not found: ffmpeg\r\n"
                                 "        Looked in: /opt/quillmark/tools\r\n"
                                 "                   /usr/local/bin\r\n"
                                 "                   /usr/bin\r\n" +
                                 Dashes + "\r\nMediaInfo\r\n\r\n" + Dashes;
    EXPECT_EQ(GetToolsInfoStr(18, "", "", places), notFound);
    // Paths to files that do not exist must read the same as empty paths.
    EXPECT_EQ(
        GetToolsInfoStr(18, test_media::Folder() + "/no_ffmpeg", test_media::Folder() + "/no_lib.so", places),
        notFound);
}

} // namespace

namespace {

TEST(ToolsReport, ResolvesTheProgramsToolsAgain)
{
    const TAppParams saved = AppParams;
    AppParams.ffmpeg = test_media::FFmpegPath();
    AppParams.MediaInfoDll = test_media::Folder() + "/gone/libmediainfo.so.0";
    AppParams.ToolsDir = test_media::Folder();
    const std::string report = GetToolsInfoStr(18);
    AppParams = saved;
    EXPECT_NE(report.find("File name: " + test_media::FFmpegPath() + "\r\n"), std::string::npos) << report;
    // The configured library is gone: the system's library is found in its place.
    EXPECT_NE(report.find("MediaInfo\r\n        File name: /"), std::string::npos) << report;
}

// Without an encoder in the tools folder or on the search path, the report names those places.
TEST(ToolsReport, AMissingEncoderNamesTheToolsFolderAndTheSearchPath)
{
    const TAppParams saved = AppParams;
    const char* const savedPath = std::getenv("PATH");
    const std::string pathFolder = test_media::MakeTempFolder("qm_path");
    // The new folder is empty, so no encoder turns up there.
    setenv("PATH", ("relative/bin:" + pathFolder).c_str(), 1);
    AppParams.ffmpeg.clear();
    AppParams.ToolsDir = test_media::Folder() + "/no_tools";
    const std::string report = GetToolsInfoStr(18);
    AppParams = saved;
    setenv("PATH", savedPath ? savedPath : "", 1);
    // The match runs from the tools folder straight to pathFolder and on to the dashes, so it
    // fails if the relative entry of PATH is listed.
    EXPECT_NE(report.find("FFmpeg\r\n        Not found: ffmpeg\r\n        Looked in: " +
                          test_media::Folder() + "/no_tools\r\n                   " + pathFolder + "\r\n---"),
              std::string::npos)
        << report;
}

} // namespace
