/*
 * Translates between an open folder and its place on its file system by parsing the mount table of
 * the process. PlaceOf swaps the mount point at the front of a path for the root mounted there,
 * and WherePlaceIsMounted does the reverse for each fitting mount. The table is read anew at each
 * call, so the answers follow what is mounted at that moment. PlaceWord and PlaceText use the
 * table's octal escapes to carry such texts through blank-separated words.
 */
#include "engine/run/mount_places.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// One line of the mount table.
struct TMount
{
    dev_t Device = 0;
    std::string Root;       // the folder of the file system mounted
    std::string MountPoint; // where
    std::string Type;
    std::string Source;
};

// The table writes a blank, a tab, a line end and a backslash in octal ("\040").
std::string Unescaped(std::string_view text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto isOctal = [&](size_t at) {
            return at < text.size() && text[at] >= '0' && text[at] <= '7';
        };
        // Three octal digits must follow, otherwise the backslash is kept as it is. "\040" gives 0
        // * 64 + 4 * 8 + 0 = 32, a blank.
        const bool octal = text[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3);
        if (octal) {
            plain +=
                static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

std::vector<TMount> MountTable()
{
    std::vector<TMount> mounts;
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;)
            words.push_back(word);
        // A varying number of optional fields stands before the "-", so the type and the source
        // are found from it and not by a fixed index.
        const auto separator = std::find(words.begin(), words.end(), "-");
        unsigned major = 0;
        unsigned minor = 0;
        if (words.size() < 5 || separator == words.end() || words.end() - separator < 3 ||
            std::sscanf(words[2].c_str(), "%u:%u", &major, &minor) != 2)
            continue;
        mounts.push_back({::makedev(major, minor), Unescaped(words[3]), Unescaped(words[4]),
                          Unescaped(*(separator + 1)), Unescaped(*(separator + 2))});
    }
    return mounts;
}

// The path lies in the folder (or is it), counted by whole names.
bool LiesIn(const std::string& path, const std::string& folder)
{
    // The added slash keeps "/mnt/ab" from counting as inside "/mnt/a".
    return folder == "/" || path == folder || path.starts_with(folder + "/");
}

// The path of what lies at path in folder, as seen from the folder: "/" for the folder itself.
std::string PathIn(const std::string& path, const std::string& folder)
{
    // Holds only for a path that LiesIn accepts; "/mnt/a/new" in "/mnt/a" gives "/new".
    const std::string rest = folder == "/" ? path : path.substr(folder.size());
    return rest.empty() ? "/" : rest;
}

std::string Joined(const std::string& folder, const std::string& below)
{
    if (below == "/")
        return folder;
    return (folder == "/" ? "" : folder) + below;
}

} // namespace

std::optional<TFileSystemPlace> PlaceOf(int folderFd)
{
    char target[4096];
    const ssize_t length =
        ::readlink(("/proc/self/fd/" + std::to_string(folderFd)).c_str(), target, sizeof target - 1);
    struct stat status
    {
    };
    if (length <= 0 || target[0] != '/' || ::fstat(folderFd, &status) != 0)
        return std::nullopt;
    const std::string path(target, static_cast<size_t>(length));
    const TMount* best = nullptr;
    // best points into this vector, so it has to outlive the loop.
    const std::vector<TMount> mounts = MountTable();
    // The longest matching mount point wins, since mounts nest: for "/mnt/a/new", one at "/mnt/a"
    // beats one at "/".
    for (const TMount& mount : mounts)
        if (mount.Device == status.st_dev && LiesIn(path, mount.MountPoint) &&
            (!best || mount.MountPoint.size() > best->MountPoint.size()))
            best = &mount;
    if (!best)
        return std::nullopt;
    // With the root "/videos" mounted at "/mnt/a", the path "/mnt/a/new" gives "/videos/new".
    return TFileSystemPlace{best->Type, best->Source, Joined(best->Root, PathIn(path, best->MountPoint))};
}

std::vector<TMountedPlace> WherePlaceIsMounted(const TFileSystemPlace& place)
{
    std::vector<TMountedPlace> places;
    for (const TMount& mount : MountTable()) {
        // A mount that shows only another part of the file system cannot reach the place.
        if (mount.Type != place.Type || !LiesIn(place.Below, mount.Root))
            continue;
        const TMountedPlace mounted{Joined(mount.MountPoint, PathIn(place.Below, mount.Root)),
                                    mount.Source == place.Source};
        const auto same = [&](const TMountedPlace& known) { return known.Folder == mounted.Folder; };
        if (std::none_of(places.begin(), places.end(), same))
            places.push_back(mounted);
    }
    // Stable, so both groups keep the table's order.
    std::stable_partition(places.begin(), places.end(), [](const TMountedPlace& p) { return p.SameSource; });
    return places;
}

std::string PlaceWord(const std::string& text)
{
    // An empty text would vanish between blanks when the words are read back; a zero byte stands
    // for it, and PlaceText turns that into empty again.
    if (text.empty())
        return "\\000";
    std::string word;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
            word += octal;
        } else {
            word += c;
        }
    }
    return word;
}

std::string PlaceText(const std::string& word)
{
    const std::string text = Unescaped(word);
    return text == std::string(1, '\0') ? "" : text;
}
