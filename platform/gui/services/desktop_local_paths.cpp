#include "platform/gui/services/desktop_local_paths.h"

#include "platform/gui/services/uri_text.h"

#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <map>

namespace {

constexpr qint64 MaxAnswerBytes = 16 * 1024 * 1024;

QStringList ToolArguments(const std::vector<std::string>& addresses)
{
    QStringList arguments{"info", "-a", "standard::type", "--"};
    for (const std::string& address : addresses)
        arguments << QString::fromStdString(address);
    return arguments;
}

// A run of the tool with its output read into the report and its errors left out.
void PrepareTool(QProcess& tool)
{
    tool.setProcessChannelMode(QProcess::SeparateChannels);
    tool.setStandardInputFile(QProcess::nullDevice());
    tool.setStandardErrorFile(QProcess::nullDevice());
}

// The tool's report: a block per address it found, each with its "uri: " and, where the desktop shows
// one, its "local path: "; addresses it could not find are said on its error output. The addresses are
// keyed decoded, as the tool may spell them otherwise.
std::vector<std::optional<std::string>> PathsOfReport(const std::vector<std::string>& addresses,
                                                      const QByteArray& report)
{
    std::map<std::string, std::string> paths;
    std::string address;
    for (const QByteArray& line : report.split('\n')) {
        if (line.startsWith("uri: "))
            address = PercentDecoded(line.mid(5).toStdString());
        else if (line.startsWith("local path: ") && !address.empty())
            paths[address] = line.mid(12).toStdString();
    }
    std::vector<std::optional<std::string>> found(addresses.size());
    for (size_t i = 0; i < addresses.size(); ++i)
        if (const auto path = paths.find(PercentDecoded(addresses[i])); path != paths.end())
            found[i] = path->second;
    return found;
}

} // namespace

std::vector<std::optional<std::string>> DesktopLocalPaths(const std::vector<std::string>& addresses)
{
    if (addresses.empty())
        return {};
    QProcess tool;
    PrepareTool(tool);
    tool.start("gio", ToolArguments(addresses));
    if (!tool.waitForFinished(DesktopToolTimeoutMs)) {
        tool.kill();
        tool.waitForFinished();
        return std::vector<std::optional<std::string>>(addresses.size());
    }
    return PathsOfReport(addresses, tool.read(MaxAnswerBytes));
}

// The tool's run, heard from the message loop: its output read as it comes, as much as a report may hold.
class TDesktopLocalPathsLookup::TTool : public QObject
{
public:
    TTool(const std::vector<std::string>& addresses, TDone done)
        : FAddresses(addresses), FDone(std::move(done))
    {
        PrepareTool(FProcess);
        connect(&FProcess, &QProcess::readyReadStandardOutput, this, [this] { ReadReport(); });
        connect(&FProcess, &QProcess::finished, this, [this] {
            ReadReport();
            Answer(PathsOfReport(FAddresses, FReport));
        });
        connect(&FProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                Answer(std::vector<std::optional<std::string>>(FAddresses.size()));
        });
        FTimeout.setSingleShot(true);
        connect(&FTimeout, &QTimer::timeout, this, [this] {
            FProcess.disconnect(this);
            FProcess.kill();
            Answer(std::vector<std::optional<std::string>>(FAddresses.size()));
        });
        FTimeout.start(DesktopToolTimeoutMs);
        FProcess.start("gio", ToolArguments(FAddresses));
    }
    ~TTool() override
    {
        FProcess.disconnect(this);
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished();
        }
    }

private:
    void ReadReport()
    {
        const QByteArray bytes = FProcess.readAllStandardOutput();
        FReport.append(bytes.left(MaxAnswerBytes - FReport.size()));
    }

    // Once.
    void Answer(std::vector<std::optional<std::string>> paths)
    {
        if (FAnswered)
            return;
        FAnswered = true;
        FTimeout.stop();
        FDone(std::move(paths));
    }

    const std::vector<std::string> FAddresses;
    const TDone FDone;
    QProcess FProcess;
    QTimer FTimeout;        // ends a tool that has not answered in time
    QByteArray FReport;     // what the tool printed, at most MaxAnswerBytes of it
    bool FAnswered = false; // done was called
};

TDesktopLocalPathsLookup::TDesktopLocalPathsLookup(const std::vector<std::string>& addresses, TDone done)
    : FTool(std::make_unique<TTool>(addresses, std::move(done)))
{}

TDesktopLocalPathsLookup::~TDesktopLocalPathsLookup() = default;
