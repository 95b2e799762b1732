#include "platform/gui/services/desktop_local_paths.h"

#include "platform/gui/services/uri_text.h"

#include <QProcess>
#include <QStringList>

#include <map>

namespace {

constexpr int ToolTimeoutMs = 10000;
constexpr qint64 MaxAnswerBytes = 16 * 1024 * 1024;

// The tool's report: a block per address it found, each with its "uri: " and, where the desktop shows
// one, its "local path: "; addresses it could not find are said on its error output. The addresses are
// keyed decoded, as the tool may spell them otherwise.
std::map<std::string, std::string> LocalPathsOfReport(const QByteArray& report)
{
    std::map<std::string, std::string> paths;
    std::string address;
    for (const QByteArray& line : report.split('\n')) {
        if (line.startsWith("uri: "))
            address = PercentDecoded(line.mid(5).toStdString());
        else if (line.startsWith("local path: ") && !address.empty())
            paths[address] = line.mid(12).toStdString();
    }
    return paths;
}

} // namespace

std::vector<std::optional<std::string>> DesktopLocalPaths(const std::vector<std::string>& addresses)
{
    std::vector<std::optional<std::string>> found(addresses.size());
    if (addresses.empty())
        return found;
    QStringList arguments{"info", "-a", "standard::type", "--"};
    for (const std::string& address : addresses)
        arguments << QString::fromStdString(address);
    QProcess tool;
    tool.setProcessChannelMode(QProcess::SeparateChannels);
    tool.setStandardInputFile(QProcess::nullDevice());
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start("gio", arguments);
    if (!tool.waitForFinished(ToolTimeoutMs)) {
        tool.kill();
        tool.waitForFinished();
        return found;
    }
    const std::map<std::string, std::string> paths = LocalPathsOfReport(tool.read(MaxAnswerBytes));
    for (size_t i = 0; i < addresses.size(); ++i)
        if (const auto path = paths.find(PercentDecoded(addresses[i])); path != paths.end())
            found[i] = path->second;
    return found;
}
