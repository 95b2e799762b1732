/*
 * Finds out why named files were left out of the list and writes one message about them.
 * WhyNotAdded works by elimination: address, folder, missing file, type not taken, and what passes
 * all of these counts as listed already. FilesNotAddedText takes the names with their reasons,
 * groups them and limits how many are shown.
 */
#include "app/model/files_not_added.h"

#include "app/model/counted_nouns.h"
#include "app/model/listed_files.h"
#include "engine/kit/engine_utils.h"
#include "support/files.h"
#include "support/utf8.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// Enough to see what went wrong; the message box stays on the screen with many more.
constexpr size_t MaxNamesShown = 12;

const char* ReasonHeading(TNotAddedReason reason)
{
    switch (reason) {
    case TNotAddedReason::NotFound:
        return "Not found:";
    case TNotAddedReason::Folder:
        return "Folders (Add folder adds the files in a folder):";
    case TNotAddedReason::TypeNotTaken:
        return "Not of a type Quillmark converts:";
    case TNotAddedReason::InTrash:
        return "In the Trash (restore them to convert them):";
    case TNotAddedReason::NotLocal:
        return "Not on this computer's file system (open the share in the file manager, or copy them here):";
    // Listed lands here, and so would a reason added to the enumeration without a heading of its
    // own.
    default:
        return "Already in the list:";
    }
}

// "smb://...", "trash:///...": an address a drop gave that the desktop shows at no local path.
std::string_view SchemeOfAddress(std::string_view name)
{
    const size_t colon = name.find("://");
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(name[0])))
        return {};
    const std::string_view scheme = name.substr(0, colon);
    const bool word = std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
    return word ? scheme : std::string_view();
}

} // namespace

TNotAddedReason WhyAddressNotAdded(std::string_view address)
{
    const std::string_view scheme = SchemeOfAddress(address);
    if (SameTextIgnoreCase(scheme, "trash"))
        return TNotAddedReason::InTrash;
    // What follows "file://": this computer's path, or its host's name first.
    const std::string_view host = address.substr(std::min(address.size(), scheme.size() + 3));
    if (SameTextIgnoreCase(scheme, "file") &&
        (host.starts_with('/') || AsciiLowerCase(host).starts_with("localhost/")))
        return TNotAddedReason::NotFound;
    return TNotAddedReason::NotLocal;
}

TNotAddedReason WhyNotAdded(const std::string& name)
{
    // A name that looks like an address but does exist as a file goes on to the ordinary tests.
    if (!SchemeOfAddress(name).empty() && !FileExists(name))
        return WhyAddressNotAdded(name);
    const std::string fullName = ExpandListedFileName(name);
    // Folders are asked about before files, so that a folder gets its own reason and is not called
    // missing or of a wrong type.
    if (DirExists(fullName))
        return TNotAddedReason::Folder;
    if (!FileExists(fullName))
        return TNotAddedReason::NotFound;
    // The type comes after existence: a misspelt name with an unknown extension is reported as not
    // found.
    if (!IsSupportedInputFile(name))
        return TNotAddedReason::TypeNotTaken;
    return TNotAddedReason::Listed;
}

std::string FilesNotAddedText(const std::vector<TNotAddedFile>& files)
{
    if (files.empty())
        return "";
    const int count = static_cast<int>(files.size());
    std::string text = CountOf(count, "file") + " " + WasOrWere(count) + " not added:";
    size_t shown = 0;
    // This list sets the order of the groups. A reason left out of it would have its files counted
    // in the first line and the last but never named.
    for (TNotAddedReason reason :
         {TNotAddedReason::NotFound, TNotAddedReason::Folder, TNotAddedReason::TypeNotTaken,
          TNotAddedReason::Listed, TNotAddedReason::InTrash, TNotAddedReason::NotLocal}) {
        const auto ofReason = [reason](const TNotAddedFile& file) { return file.Reason == reason; };
        // The limit is shared by all groups, and once it is reached no further heading is written,
        // so none stands without names. With 10 files not found and 5 folders, 10 and 2 names
        // appear, and the end says 3 more.
        if (shown == MaxNamesShown || std::none_of(files.begin(), files.end(), ofReason))
            continue;
        text += std::string("\n\n") + ReasonHeading(reason);
        for (const TNotAddedFile& file : files)
            if (ofReason(file) && shown < MaxNamesShown) {
                text += "\n    " + file.Name;
                ++shown;
            }
    }
    if (shown < files.size())
        text += "\n\n... and " + std::to_string(files.size() - shown) + " more.";
    return text;
}
