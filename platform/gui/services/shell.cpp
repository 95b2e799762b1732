/*
 * Hands targets to the desktop and turns dropped URI lists into names. Open runs the command-line
 * opener on the address ToQUrl makes; ShowInFolder tries the session bus first and falls back to
 * opening the folder. A list is split by UriListAddresses, and LocalFileOf picks out the local
 * files. DroppedNamesOfUriList also notes which other addresses the desktop may map, and
 * NamesWithLocalPaths puts the answers back by position. The installed shell and the failure
 * handler are shared by the whole program.
 */
#include "platform/gui/services/shell.h"

#include "platform/gui/services/desktop_local_paths.h"
#include "platform/gui/services/desktop_opener.h"
#include "platform/gui/services/uri_text.h"
#include "support/utf8.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace {

// While this is nullptr, Shell() answers with its own desktop shell.
IShell* installedShell = nullptr;
std::function<void(const TOpenFailure&)> openFailureHandler;

// Limits the wait in ShowItemOnBus; a file manager silent for five seconds counts as unable, and
// the folder is opened instead.
constexpr int FileManagerTimeoutMs = 5000;

QUrl ToQUrl(const std::string& target)
{
    if (IsAddress(target))
        return QUrl(QString::fromStdString(target));
    // A relative name is resolved against the current directory: "a b.txt" in "/home/x" stands for
    // "/home/x/a b.txt".
    return QUrl::fromLocalFile(QFileInfo(QString::fromStdString(target)).absoluteFilePath());
}

// Asks the file manager over the session bus to show the item selected.
bool ShowItemOnBus(const QUrl& item)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                       "org.freedesktop.FileManager1", "ShowItems");
    // ShowItems takes a list of addresses and a startup id, so both arguments must be sent.
    call << QStringList{item.toString(QUrl::FullyEncoded)} << QString();
    // The event loop keeps running during the wait, so other GUI code can run before this returns.
    // An error reply or a timeout is no ReplyMessage and gives false.
    return bus.call(call, QDBus::BlockWithGui, FileManagerTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

// The desktop's command-line opener, which the toolkit would start too, run so that its failures are heard.
bool OpenUrl(const QUrl& url, const std::string& target)
{
    // The target is captured by value, as the failure may be reported after Open has returned.
    return StartDesktopOpener(url.toString(QUrl::FullyEncoded).toStdString(),
                              [target](const std::string& command, const std::string& error) {
                                  // The handler is looked up when the failure comes, so the one
                                  // installed at that moment hears it.
                                  if (openFailureHandler)
                                      openFailureHandler({target, command, error});
                              });
}

// The addresses of a URI list: one a line, "#" lines are comments. Taken as bytes: a careless source may
// send a name's bytes unencoded.
std::vector<std::string> UriListAddresses(std::string_view uriList)
{
    std::vector<std::string> addresses;
    while (!uriList.empty()) {
        // A last line without a newline ends at the list's end. For "a\nb" the first pass removes
        // two bytes; in the second, end + 1 is 2 and is held to the one byte left.
        const size_t end = std::min(uriList.find('\n'), uriList.size());
        std::string_view line = uriList.substr(0, end);
        uriList.remove_prefix(std::min(end + 1, uriList.size()));
        // Trimming also takes the "\r" of a CRLF line end. The cast matters because isspace is
        // undefined for negative char values.
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.remove_suffix(1);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
            line.remove_prefix(1);
        if (!line.empty() && !line.starts_with('#'))
            addresses.emplace_back(line);
    }
    return addresses;
}

// Case aside, for ASCII words such as schemes and host names.
bool SameWord(std::string_view text, std::string_view lowerCaseWord)
{
    // Only the text is lowered, so the word must come in lower case. Giving both ends makes words
    // of different length unequal.
    return std::equal(text.begin(), text.end(), lowerCaseWord.begin(), lowerCaseWord.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool HasScheme(std::string_view address, std::string_view scheme)
{
    // The size test comes first so that the index is valid. Asking for the colon right after the
    // scheme keeps "https:" from passing as "http".
    return address.size() > scheme.size() && address[scheme.size()] == ':' &&
           SameWord(address.substr(0, scheme.size()), scheme);
}

bool IsWebAddress(std::string_view address)
{
    return HasScheme(address, "http") || HasScheme(address, "https");
}

// The file a "file:" address names on this computer (no host, or "localhost"): its path's bytes, whatever
// they make. Nothing for another address.
std::optional<std::string> LocalFileOf(std::string_view address)
{
    if (!HasScheme(address, "file"))
        return std::nullopt;
    // Skips the five characters of "file:".
    std::string_view rest = address.substr(5);
    // Query and fragment are cut before decoding, so an encoded "#" in a name survives: "/a%23b#c"
    // gives "/a#b".
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        // The search starts past the leading "//": in "//localhost/a" the slash is at 11, and the
        // host is the 9 characters from 2.
        const size_t slash = rest.find('/', 2);
        const std::string_view host = rest.substr(2, slash == std::string_view::npos ? slash : slash - 2);
        if (slash == std::string_view::npos || !(host.empty() || SameWord(host, "localhost")))
            return std::nullopt;
        rest = rest.substr(slash);
    }
    // A path straight after the colon, with no host part, is accepted too; a relative one is not.
    if (!rest.starts_with('/'))
        return std::nullopt;
    return PercentDecoded(rest);
}

// An address as the user is told of it: decoded where that makes readable text.
std::string ShownAddress(const std::string& address)
{
    const std::string decoded = PercentDecoded(address);
    // Control characters such as a decoded line break would spoil the message, so such an address
    // stays encoded.
    const bool readable = IsValidUtf8(decoded) && std::none_of(decoded.begin(), decoded.end(), [](char c) {
                              return static_cast<unsigned char>(c) < 0x20;
                          });
    return readable ? decoded : address;
}

// A zero byte ends a name wherever names are handed on: such a name is no file's, and its address is named as
// it stands.
bool IsNameOfAFile(const std::string& path)
{
    return path.find('\0') == std::string::npos;
}

} // namespace

bool TDesktopShell::Open(const std::string& target)
{
    return OpenUrl(ToQUrl(target), target);
}

bool TDesktopShell::ShowInFolder(const std::string& fileName)
{
    const QUrl item = ToQUrl(fileName);
    if (ShowItemOnBus(item))
        return true;
    // For "/home/a/b.txt" this leaves "/home/a".
    const QUrl folder = item.adjusted(QUrl::RemoveFilename | QUrl::StripTrailingSlash);
    // The folder is passed as the target, so a failure names what was really being opened.
    return OpenUrl(folder, folder.toLocalFile().toStdString());
}

void SetOpenFailureHandler(std::function<void(const TOpenFailure&)> handler)
{
    openFailureHandler = std::move(handler);
}

void SetShell(IShell* shell)
{
    installedShell = shell;
}

IShell& Shell()
{
    static TDesktopShell desktop;
    return installedShell ? *installedShell : desktop;
}

// A single letter before the colon is not taken for a scheme: "C:".
bool IsAddress(const std::string& target)
{
    // Whatever stands before the first colon must look like a scheme: a letter, then letters,
    // digits, "+", "-" or ".". "my file:1" is a file name because of its space.
    const size_t colon = target.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(target[0])))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        const char c = target[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

std::string ShellUrl(const std::string& target)
{
    return ToQUrl(target).toString(QUrl::FullyEncoded).toStdString();
}

std::vector<std::string> FileNamesFromUriList(const std::string& uriList, bool withAddresses)
{
    if (withAddresses) {
        TDroppedNames dropped = DroppedNamesOfUriList(uriList);
        const std::vector<std::optional<std::string>> paths = DesktopLocalPaths(dropped.AddressesToAsk());
        return NamesWithLocalPaths(std::move(dropped), paths);
    }
    std::vector<std::string> names;
    // Addresses that give no usable local name are left out, so the result may be shorter than the
    // list.
    for (const std::string& address : UriListAddresses(uriList))
        if (const std::optional<std::string> file = LocalFileOf(address); file && IsNameOfAFile(*file))
            names.push_back(*file);
    return names;
}

std::vector<std::string> TDroppedNames::AddressesToAsk() const
{
    std::vector<std::string> asked;
    // Keeps the order of Elsewhere, by which NamesWithLocalPaths matches the answers.
    for (size_t index : Elsewhere)
        asked.push_back(Names[index]);
    return asked;
}

TDroppedNames DroppedNamesOfUriList(const std::string& uriList)
{
    TDroppedNames dropped;
    for (const std::string& address : UriListAddresses(uriList)) {
        if (const std::optional<std::string> file = LocalFileOf(address)) {
            // Keeping the address holds the entry's place in the list; without a leading "/" it is
            // later treated as an address.
            dropped.Names.push_back(IsNameOfAFile(*file) ? *file : address);
            continue;
        }
        dropped.Names.push_back(address);
        // File addresses on another host get here too and are asked about; web addresses are not.
        // A local file, a web address and a share's address give three names and Elsewhere {2}.
        if (!IsWebAddress(address))
            dropped.Elsewhere.push_back(dropped.Names.size() - 1);
    }
    return dropped;
}

std::vector<std::string> NamesWithLocalPaths(TDroppedNames dropped,
                                             const std::vector<std::optional<std::string>>& paths)
{
    std::vector<std::string>& names = dropped.Names;
    // With fewer answers than places, the remaining names stay addresses.
    for (size_t i = 0; i < dropped.Elsewhere.size() && i < paths.size(); ++i)
        if (paths[i])
            names[dropped.Elsewhere[i]] = *paths[i];
    // Runs after the local paths are in place: these start with "/" and are skipped, so a "%" in a
    // file's name is not decoded a second time.
    for (std::string& name : names)
        if (!name.starts_with('/'))
            name = ShownAddress(name);
    // The name is a reference into the parameter, so without the move the whole list would be
    // copied.
    return std::move(names);
}

bool UriListNamesAny(const std::string& uriList)
{
    return !UriListAddresses(uriList).empty();
}
