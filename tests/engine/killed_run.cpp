/*
 * Forks a child that kills itself with SIGKILL in the middle of its work, so that no destructor
 * runs and what it had made on disk stays there for a test to look at. Each function reports by
 * the way the child ended whether that point was reached: a child that fails on the way, or gets
 * to the end of its work, leaves by _exit(1), which the parent does not take for a kill.
 */
#include "killed_run.h"

#include "engine/media/mediainfo_analysis.h"
#include "engine/run/run_folder.h"
#include "engine/run/unfinished_output.h"
#include "system_call_refusal.h"
#include "test_media.h"

#include <csignal>
#include <filesystem>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool KilledBySigkill(pid_t child)
{
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

bool LeaveWhatAKilledRunLeaves(const std::vector<std::string>& outputs)
{
    const pid_t killed = ::fork();
    if (killed < 0)
        return false;
    if (killed == 0) {
        TRunFolder folder;
        std::vector<TUnfinishedOutput> claims(outputs.size());
        std::string error;
        if (folder.Get(error).empty())
            ::_exit(1);
        for (size_t i = 0; i < outputs.size(); ++i) {
            if (claims[i].Claim(outputs[i]) != TUnfinishedOutput::crClaimed)
                ::_exit(1);
            claims[i].NoteIn(folder);
        }
        ::kill(::getpid(), SIGKILL);
    }
    return KilledBySigkill(killed);
}

bool LeaveWhatAKilledAnalysisLeaves(const std::string& fileName)
{
    const pid_t killed = ::fork();
    if (killed < 0)
        return false;
    if (killed == 0) {
        // Argument 1 of openat is the path. The library opens other files as well, so the kill
        // waits for a name beginning with "file" in a folder beginning with "quillmark-name-": the
        // link, which exists by then.
        const auto killAtTheLink = [](const THeldCall& call) {
            const std::filesystem::path path = call.TextAt(1);
            if (path.filename().string().starts_with("file") &&
                path.parent_path().filename().string().starts_with("quillmark-name-"))
                ::kill(::getpid(), SIGKILL);
        };
        TVideoFileInfo info;
        RunHoldingCalls({SYS_openat}, killAtTheLink,
                        [&] { GetMediaInfoFileInfo(fileName, test_media::MediaInfoLibrary(), info); });
        ::_exit(1);
    }
    return KilledBySigkill(killed);
}
