#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The desktop's shell: opening documents, folders and web addresses with the programs the user has chosen
// for them, and showing a file in the file manager. Callers go through Shell(), so that tests can install a
// recorder in place of the desktop.

class IShell
{
public:
    virtual ~IShell() = default;
    // Opens a file, a folder or a web address; false when nothing could be started.
    virtual bool Open(const std::string& target) = 0;
    // Shows the file selected in its folder; where the file manager cannot select, opens the folder.
    virtual bool ShowInFolder(const std::string& fileName) = 0;
};

// Opens through the desktop's opener and selects through the file manager's bus interface. What the opener
// could not open goes to the open failure handler.
class TDesktopShell : public IShell
{
public:
    bool Open(const std::string& target) override;
    bool ShowInFolder(const std::string& fileName) override;
};

// An open the desktop could not do.
struct TOpenFailure
{
    std::string Target;  // the file, folder or address to open
    std::string Command; // what was asked to open it: the opener's command line
    std::string Error;   // what went wrong, in one line: the opener's reason, or how it ended
};

// Installs what hears of the desktop shell's failed opens, on the GUI thread: at once when the opener cannot
// be started, else when it ends with an error, which may be some seconds after Open returned. nullptr: the
// failures go unheard. The caller keeps the handler's objects alive while it is installed.
void SetOpenFailureHandler(std::function<void(const TOpenFailure&)> handler);

// Installs the program-wide shell (nullptr goes back to the desktop's); the caller keeps it alive.
void SetShell(IShell* shell);
IShell& Shell();

// Whether a target is an address ("https:...", "mailto:..."): it starts with a scheme. Else it is a file
// or folder name.
bool IsAddress(const std::string& target);

// The address a target is opened under: a web address (anything that starts with a scheme) as it stands,
// a file or folder name as an absolute file address.
std::string ShellUrl(const std::string& target);

// The file names of a dropped URI list (one address a line, "#" lines are comments), in its order. A file
// address's name is its path's bytes, percent-decoded ("file://localhost/" is "file:///"); a path holding a
// zero byte names no file. With withAddresses, another address is named by the local path the desktop shows
// it at (a share's file in its FUSE view), and else stays an address (never a path: a name without a leading
// "/" is an address), decoded where that reads as text, for the user to be told why it was not taken;
// without, only the file addresses are named.
std::vector<std::string> FileNamesFromUriList(const std::string& uriList, bool withAddresses = false);

// A dropped URI list's names before the desktop is asked where it shows its addresses: FileNamesFromUriList
// with withAddresses is NamesWithLocalPaths of them and of DesktopLocalPaths(AddressesToAsk()).
struct TDroppedNames
{
    std::vector<std::string> Names; // in the list's order: each file's name, each other address as it stands
    std::vector<size_t> Elsewhere;  // the places of the addresses the desktop may show at a local path
    std::vector<std::string> AddressesToAsk() const;
};
TDroppedNames DroppedNamesOfUriList(const std::string& uriList);
// The names with the local paths the desktop told (one for each place of Elsewhere, in their order; none
// where it showed none), every other address decoded where that reads as text.
std::vector<std::string> NamesWithLocalPaths(TDroppedNames dropped,
                                             const std::vector<std::optional<std::string>>& paths);

// Whether the URI list holds any address.
bool UriListNamesAny(const std::string& uriList);
