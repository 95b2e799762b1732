#include "engine/tools/mediainfo_library.h"

#include "engine/kit/held_folder.h"
#include "platform/system/dynamic_library.h"
#include "platform/system/fd_guard.h"
#include "support/library_owned_allocations.h"
#include "support/text_routines.h"
#include "support/utf8.h"

#include <array>
#include <fcntl.h>
#include <filesystem>
#include <locale.h>
#include <mutex>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(sizeof(wchar_t) == sizeof(char32_t), "the library's wide texts are UTF-32 here");

namespace {

// The library's interface names, in binding order; the "MediaInfoA_" set follows the wide one.
constexpr std::array<const char*, 10> EntryPointNames = {
    "New", "Delete", "Open", "Close", "Inform", "GetI", "Get", "Option", "State_Get", "Count_Get"};

enum TEntryPoint : size_t
{
    epNew,
    epDelete,
    epOpen,
    epClose,
    epInform,
    epGetI,
    epGet,
    epOption,
    epStateGet,
    epCountGet,
};

using TNewFunc = void* (*)();
using THandleFunc = void (*)(void*);
using TOpenFunc = size_t (*)(void*, const wchar_t*);
using TInformFunc = const wchar_t* (*)(void*, size_t);
using TGetFunc = const wchar_t* (*)(void*, int, size_t, const wchar_t*, int, int);
using TOptionFunc = const wchar_t* (*)(void*, const wchar_t*, const wchar_t*);

constexpr int InfoText = 1;     // the kind of information: the value's text
constexpr int SearchByName = 0; // the kind of search: by parameter name

// Loaded once and never unloaded: analyses may run at any time, and the library keeps static data (its
// option texts) that must stay valid until the program ends.
TDynamicLibrary& Module = *new TDynamicLibrary;
std::array<void*, EntryPointNames.size() * 2> EntryPoints{}; // wide set, then the "A" set

template <typename Func> Func Bound(TEntryPoint entryPoint)
{
    return reinterpret_cast<Func>(EntryPoints[entryPoint]);
}

bool AnalysisEntryPointsBound()
{
    for (TEntryPoint needed : {epNew, epDelete, epOpen, epClose, epInform, epGet, epOption}) {
        if (EntryPoints[needed] == nullptr) {
            return false;
        }
    }
    return true;
}

std::wstring ToWide(const std::string& text)
{
    const std::u32string wide = Utf8ToUtf32(text);
    return std::wstring(wide.begin(), wide.end());
}

std::string FromWide(const wchar_t* text)
{
    if (text == nullptr) {
        return {};
    }
    return Utf32ToUtf8(std::u32string_view(reinterpret_cast<const char32_t*>(text)));
}

// The library turns wide file names into bytes through the calling thread's character locale; file
// names here are UTF-8 whatever the user's locale is, so the conversion runs under a UTF-8 locale.
class TUtf8FileNameLocale
{
public:
    TUtf8FileNameLocale()
    {
        Utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (Utf8 != static_cast<locale_t>(0)) {
            Previous = uselocale(Utf8);
        }
    }
    ~TUtf8FileNameLocale()
    {
        if (Utf8 != static_cast<locale_t>(0)) {
            uselocale(Previous);
            freelocale(Utf8);
        }
    }
    TUtf8FileNameLocale(const TUtf8FileNameLocale&) = delete;
    TUtf8FileNameLocale& operator=(const TUtf8FileNameLocale&) = delete;

private:
    locale_t Utf8;
    locale_t Previous = static_cast<locale_t>(0);
};

// The private folder of a link to a file whose name is not UTF-8; nothing where it cannot be made.
constexpr std::string_view NameFolderPrefix = "quillmark-name-";

std::string MakeNameFolder(std::string& errorText)
{
    return MakeTempFolder(std::string(NameFolderPrefix) + "XXXXXX", errorText);
}

} // namespace

bool MediaInfoLibraryExists(const std::string& libraryPath)
{
    if (libraryPath.empty()) {
        return false;
    }
    if (libraryPath.find('/') == std::string::npos) {
        return true; // a bare name goes through the system search, never the current folder
    }
    std::error_code error;
    return std::filesystem::is_regular_file(libraryPath, error);
}

bool LoadMediaInfoLibrary(const std::string& libraryPath)
{
    // Files are analysed on several threads at once: one of them loads the module and binds it, once.
    static std::mutex loading;
    const std::lock_guard lock(loading);
    if (Module.Loaded()) {
        return true;
    }
    if (!libraryPath.empty()) {
        Module.Load(libraryPath);
    }
    if (!Module.Loaded()) {
        return false;
    }
    for (size_t i = 0; i < EntryPointNames.size(); ++i) {
        EntryPoints[i] = Module.Symbol(std::string("MediaInfo_") + EntryPointNames[i]);
        EntryPoints[i + EntryPointNames.size()] =
            Module.Symbol(std::string("MediaInfoA_") + EntryPointNames[i]);
    }
    return true;
}

std::string LoadedMediaInfoLibraryFile()
{
    return Module.LoadedFileName();
}

std::string GetMediaInfoLibraryVersion()
{
    if (!Module.Loaded() || EntryPoints[epOption] == nullptr) {
        return {};
    }
    // The library keeps the object behind its static options until the process ends and never frees it.
    const TLibraryOwnedAllocations libraryOwned;
    return FromWide(Bound<TOptionFunc>(epOption)(nullptr, L"Info_Version", L""));
}

TMediaInfoFile::TMediaInfoFile()
{
    if (Module.Loaded() && AnalysisEntryPointsBound()) {
        Handle = Bound<TNewFunc>(epNew)();
    }
    // The file opened alone: the library would read files numbered like it ("clip 1.ts", "clip 2.ts") as
    // pieces of one recording, with the pictures of them all.
    SetOption("File_TestContinuousFileNames", "0");
}

TMediaInfoFile::~TMediaInfoFile()
{
    if (Handle != nullptr) {
        Bound<THandleFunc>(epClose)(Handle);
        Bound<THandleFunc>(epDelete)(Handle);
    }
}

bool TMediaInfoFile::Open(const std::string& fileName)
{
    if (Handle == nullptr) {
        return false;
    }
    // The library opens files by a wide name it turns back into UTF-8 bytes: other bytes would not survive.
    if (!IsValidUtf8(fileName)) {
        return OpenByLink(fileName);
    }
    const TUtf8FileNameLocale utf8;
    return Bound<TOpenFunc>(epOpen)(Handle, ToWide(fileName).c_str()) != 0;
}

// The file opened here by its own bytes, and the library given a UTF-8 name that reaches it: a link in a
// private folder to the descriptor's entry, named with the file's extension, which the library also looks
// at. It reads the file as it reads any other. Its report names the file as well as the bytes allow. Where
// no such folder can be made (the temporary folder missing), the library does not read the file.
bool TMediaInfoFile::OpenByLink(const std::string& fileName)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    const TFdGuard guard(fd);
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    THeldFolder folder;
    std::string error;
    if (!folder.Make(MakeNameFolder, error)) {
        return false;
    }
    const std::string extension = GetFileExtension(fileName, false);
    const std::string link = "file" + (IsValidUtf8(extension) ? extension : std::string());
    LinkName = folder.Path() + "/" + link;
    ShownName = SanitizeUtf8(fileName);
    bool opened = false;
    if (::symlinkat(("/proc/self/fd/" + std::to_string(fd)).c_str(), folder.Fd(), link.c_str()) == 0) {
        const TUtf8FileNameLocale utf8;
        opened = Bound<TOpenFunc>(epOpen)(Handle, ToWide(LinkName).c_str()) != 0;
    }
    folder.Remove();
    return opened;
}

void RemoveAbandonedNameFolders()
{
    RemoveAbandonedFolders(
        NameFolderPrefix, [](const std::string&) { return true; },
        [](int folderFd) { RemoveFilesIn(folderFd, {}); });
}

void TMediaInfoFile::SetLibraryOption(const std::string& option, const std::string& value)
{
    if (Module.Loaded() && EntryPoints[epOption] != nullptr) {
        Bound<TOptionFunc>(epOption)(nullptr, ToWide(option).c_str(), ToWide(value).c_str());
    }
}

void TMediaInfoFile::SetOption(const std::string& option, const std::string& value)
{
    if (Handle != nullptr) {
        Bound<TOptionFunc>(epOption)(Handle, ToWide(option).c_str(), ToWide(value).c_str());
    }
}

std::string TMediaInfoFile::Inform()
{
    if (Handle == nullptr) {
        return {};
    }
    std::string report = FromWide(Bound<TInformFunc>(epInform)(Handle, 0));
    const size_t named = LinkName.empty() ? std::string::npos : report.find(LinkName);
    if (named != std::string::npos) {
        report.replace(named, LinkName.size(), ShownName);
    }
    return report;
}

std::string TMediaInfoFile::Get(TMediaInfoStreamKind kind, size_t streamNumber, const std::string& parameter)
{
    if (Handle == nullptr) {
        return {};
    }
    return FromWide(Bound<TGetFunc>(epGet)(Handle, kind, streamNumber, ToWide(parameter).c_str(), InfoText,
                                           SearchByName));
}
