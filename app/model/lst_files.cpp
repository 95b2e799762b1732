/*
 * Turns the bytes of a list file into absolute names, and names back into bytes. Reading decodes
 * the whole text first to learn its encoding; with UTF-8 or no mark the raw bytes are then split
 * again, so that one badly encoded line does not affect its neighbours. Writing drops the names a
 * line cannot hold and returns their number. The counts from both directions go to the two message
 * functions, which answer an empty text for 0.
 */
#include "app/model/lst_files.h"

#include "app/model/counted_nouns.h"
#include "platform/system/file_io.h"
#include "support/files.h"
#include "support/text_file_encoding.h"
#include "support/text_routines.h"
#include "support/utf8.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// A line end closes a line and opens none: "a\r\n\r\nb\r\n" gives "a", "" and "b", with no empty
// line at the end.
std::vector<std::string> SplitLstLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // CR LF is stepped over as one line end, otherwise each such pair would add an empty line.
        // compare stops at the text's end, so a CR as the last character counts as one.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// The line's folder without a trailing "." of its own and without the trailing "/", and its name.
std::string LstLineFileName(const std::string& line, const std::string& listFolder)
{
    const size_t slash = line.rfind('/');
    const std::string name = slash == std::string::npos ? line : line.substr(slash + 1);
    std::string folder = slash == std::string::npos ? std::string() : line.substr(0, slash + 1);
    folder = ExcludeTrailingDotAndDelimiter(folder);
    // A slash at position 0 means a name in the root folder; without this it would be taken as
    // relative to listFolder.
    if (folder.empty() && slash == 0)
        folder = "/";
    // Joining with an absolute folder discards listFolder, so one expression serves both kinds: in
    // "/lists", "sub/a.avi" becomes "/lists/sub/a.avi" while "/v/a.avi" stays as it is.
    const fs::path base = folder.empty() ? fs::path(listFolder) : fs::path(listFolder) / folder;
    return (base / name).lexically_normal().string();
}

} // namespace

std::vector<std::string> LstFileNames(const std::string& text, const std::string& listFolder)
{
    std::vector<std::string> names;
    for (const std::string& line : SplitLstLines(text)) {
        if (!line.empty())
            names.push_back(LstLineFileName(line, listFolder));
    }
    return names;
}

TLstContents ReadLstContents(const std::string& lstFile)
{
    std::string bytes;
    if (const int error = ReadFileBytes(lstFile, bytes); error != 0)
        throw std::runtime_error("Cannot open file \"" + lstFile + "\". " + ReadFailureText(error));
    TTextEncoding encoding = TTextEncoding::Default;
    const std::string text = DecodeTextFile(bytes, encoding);
    // Made absolute before the parent is taken, because a bare "a.lst" has an empty parent path.
    const std::string folder = fs::absolute(fs::path(lstFile)).parent_path().string();
    TLstContents contents;
    if (encoding != TTextEncoding::Default && encoding != TTextEncoding::UTF8) {
        contents.Names = LstFileNames(text, folder);
        return contents;
    }
    // Skips the three bytes of the UTF-8 mark, which would otherwise become part of the first
    // name.
    const std::string_view body = std::string_view(bytes).substr(encoding == TTextEncoding::UTF8 ? 3 : 0);
    for (const std::string& line : SplitLstLines(std::string(body))) {
        if (line.empty())
            continue;
        if (IsValidUtf8(line)) {
            contents.Names.push_back(LstLineFileName(line, folder));
        } else if (FileExists(LstLineFileName(line, folder))) {
            // The bytes as they stand name a real file, so decoding them would list a different
            // name; the line is only counted.
            ++contents.NotUtf8Names;
        } else {
            const std::string decoded =
                encoding == TTextEncoding::UTF8 ? SanitizeUtf8(line) : Windows1252ToUtf8(line);
            contents.Names.push_back(LstLineFileName(decoded, folder));
        }
    }
    return contents;
}

std::string LstLinesNotAddedText(const std::string& lstFile, const TLstContents& contents)
{
    const int count = contents.NotUtf8Names;
    if (count == 0)
        return "";
    return CountOf(count, "line") + " of the file list \"" + lstFile + "\" " + WasOrWere(count) +
           " not added: " +
           (count == 1 ? "it names a file whose name is" : "they name files whose names are") +
           " not valid UTF-8 text, which the file list cannot hold.";
}

bool LstCanHoldName(const std::string& name)
{
    return name.find_first_of("\r\n") == std::string::npos;
}

std::string LstFileBytes(const std::vector<std::string>& names)
{
    std::string bytes;
    for (const std::string& name : names)
        if (LstCanHoldName(name))
            bytes += name + "\r\n";
    return bytes;
}

int WriteLstFile(const std::string& lstFile, const std::vector<std::string>& names)
{
    try {
        ReplaceFileContents(lstFile, LstFileBytes(names));
    } catch (const std::exception& error) {
        throw std::runtime_error("Cannot create file \"" + lstFile + "\". " + error.what());
    }
    // Counts with the same test LstFileBytes filters by, so the number matches the names missing
    // from the file.
    return static_cast<int>(std::count_if(names.begin(), names.end(),
                                          [](const std::string& name) { return !LstCanHoldName(name); }));
}

std::string LstNamesLeftOutText(const std::string& lstFile, int leftOut)
{
    if (leftOut == 0)
        return "";
    return CountOf(leftOut, "file") + " " + WasOrWere(leftOut) + " left out of the file list \"" + lstFile +
           "\": " + (leftOut == 1 ? "its name holds" : "their names hold") +
           " a line break, which a line of the file list cannot hold.";
}
