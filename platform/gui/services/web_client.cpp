#include "platform/gui/services/web_client.h"

#include "platform/gui/services/web_transfer.h"
#include "platform/gui/windows/timers.h"
#include "platform/system/dynamic_library.h"
#include "support/files.h"
#include "support/processes.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <filesystem>
#include <optional>

namespace {

// The network module: beside the program (a portable program), or where an installed program keeps its
// libraries (<prefix>/lib/quillmark beside <prefix>/bin; the build places it so too).
std::vector<std::string> WebModuleCandidates()
{
    const std::filesystem::path folder = std::filesystem::path(GetExecutablePath()).parent_path();
    return {(folder / WebModuleFileName).string(),
            (folder / "../lib/quillmark" / WebModuleFileName).string()};
}

struct TWebModule
{
    // Never unloaded, not even at exit: the toolkit holds objects and types of the module until its end.
    TDynamicLibrary* Library = new TDynamicLibrary;
    TStartWebTransfer Start = nullptr;
    std::string Error; // why the module could not be loaded
};

const TWebModule& WebModule()
{
    static const TWebModule module = [] {
        TWebModule loaded;
        for (const std::string& candidate : WebModuleCandidates()) {
            if (!FileExists(candidate))
                continue;
            if (loaded.Library->Load(candidate))
                loaded.Start = loaded.Library->FunctionAddress<TStartWebTransfer>(StartWebTransferName);
            if (!loaded.Start)
                loaded.Error =
                    "The network module " + candidate + " cannot be used: " + loaded.Library->LastError();
            return loaded;
        }
        loaded.Error =
            std::string("The network module (") + WebModuleFileName + ") was not found beside the program";
        return loaded;
    }();
    return module;
}

THttpResponse FailedResponse(const std::string& error)
{
    THttpResponse response;
    response.Error = error;
    return response;
}

// One GET: the module's transfer with the deadline on the layer's timer source.
class TWebRequest : public THttpRequest
{
public:
    TWebRequest(TStartWebTransfer start, const std::string& url, const THttpGetOptions& options,
                THttpDone done)
        : timeoutMs_(options.TimeoutMs), done_(std::move(done)), deadline_([this] { TimeUp(); })
    {
        transfer_.reset(start(url, options, [this](const THttpResponse& response) { Finish(response); }));
        deadline_.Start(options.TimeoutMs);
    }
    ~TWebRequest() override { deadline_.Stop(); }
    TWebRequest(const TWebRequest&) = delete;
    TWebRequest& operator=(const TWebRequest&) = delete;

private:
    void TimeUp()
    {
        timedOut_ = true;
        transfer_->Abort();
    }
    void Finish(const THttpResponse& response)
    {
        deadline_.Stop();
        // The handler may destroy this request: nothing of it is touched afterwards.
        const THttpDone done = std::move(done_);
        if (timedOut_)
            done(FailedResponse("No reply within " + std::to_string(timeoutMs_) + " ms"));
        else
            done(response);
    }

    int timeoutMs_;
    THttpDone done_;
    bool timedOut_ = false;
    TOneShotTimer deadline_;
    std::unique_ptr<TWebTransfer> transfer_;
};

} // namespace

std::unique_ptr<THttpRequest> HttpGetAsync(const std::string& url, const THttpGetOptions& options,
                                           THttpDone done)
{
    if (!QCoreApplication::instance()) {
        done(FailedResponse("No application object to run the request"));
        return nullptr;
    }
    const TWebModule& module = WebModule();
    if (!module.Start) {
        done(FailedResponse(module.Error));
        return nullptr;
    }
    return std::make_unique<TWebRequest>(module.Start, url, options, std::move(done));
}

THttpResponse HttpGet(const std::string& url, const THttpGetOptions& options)
{
    std::optional<THttpResponse> result;
    QEventLoop loop;
    const std::unique_ptr<THttpRequest> request =
        HttpGetAsync(url, options, [&](const THttpResponse& response) {
            result = response;
            loop.quit();
        });
    if (!result)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return *result;
}
