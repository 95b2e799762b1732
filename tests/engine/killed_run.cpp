#include "killed_run.h"

#include "engine/run/run_folder.h"
#include "engine/run/unfinished_output.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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
    int status = 0;
    return ::waitpid(killed, &status, 0) == killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
