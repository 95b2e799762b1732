// Start-up to the first painted main window, as a user meets it: a new process each time, from its start
// until its main window has painted. The program (started exactly as its entry routine starts it, from a
// portable program folder with its language files and data lists, with user folders of its own) against a
// bare toolkit program showing a main window with a table of 29 columns. Both end at their first paint.
// Prints our time / the toolkit's at the end; the goal is at most 2.
// Then the program started as a file manager starts it for 300 files the user opened with it (each a short
// clip), against the same for one of them: the window shows before the files are analysed, so the first
// showing with 300 files takes at most 1.5 times as long as with one.

#include "ratio_reporter.h"
#include "tests/support/scratch_folder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The probes' own environment: offscreen, and home and user folders inside the benchmark's folder.
std::vector<std::string> ProbeEnvironment(const std::string& folder)
{
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("HOME=", 0) != 0 && variable.rfind("XDG_", 0) != 0 &&
            variable.rfind("QT_QPA_", 0) != 0)
            env.push_back(variable);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("HOME=" + folder + "/home");
    env.push_back("XDG_CONFIG_HOME=" + folder + "/home/.config");
    env.push_back("XDG_RUNTIME_DIR=" + folder + "/runtime");
    return env;
}

// Runs the probe, with the arguments, to its end; false unless it painted and ended well.
bool RunProbe(const std::string& program, const std::vector<std::string>& env,
              const std::vector<std::string>& arguments = {})
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : env)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void MeasureStartUp(benchmark::State& state, const std::string& program, const std::string& folder,
                    const std::vector<std::string>& arguments = {})
{
    fs::create_directories(folder + "/home/.config");
    fs::create_directories(folder + "/runtime");
    fs::permissions(folder + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
    const std::vector<std::string> env = ProbeEnvironment(folder);
    for (auto _ : state)
        if (!RunProbe(program, env, arguments)) {
            state.SkipWithError("the probe did not paint its window");
            break;
        }
}

// The program folder as a portable program unpacks: the program, its language files and data lists. The
// program's path.
std::string UnpackProgram(const std::string& folder)
{
    const fs::path programFolder = fs::path(folder) / "program";
    fs::create_directories(programFolder);
    fs::copy_file(QM_PROGRAM_PROBE, programFolder / "quillmark");
    const fs::path shipped = QM_PROGRAM_FOLDER;
    fs::copy(shipped / "lang", programFolder / "lang", fs::copy_options::recursive);
    fs::copy(shipped / "data", programFolder / "data", fs::copy_options::recursive);
    return (programFolder / "quillmark").string();
}

void BM_ProgramStartUp(benchmark::State& state)
{
    ScratchFolder folder;
    MeasureStartUp(state, UnpackProgram(folder.Path()), folder.Path());
}

// count copies of a two-second clip with sound in the folder, the files a user opened with the program.
std::vector<std::string> ClipsToOpen(const std::string& folder, int64_t count)
{
    const std::string clip = folder + "/clip.mp4";
    const std::string make = "ffmpeg -v error -y -f lavfi -i mandelbrot=size=320x240:rate=25 -f lavfi -i "
                             "sine=frequency=440 -t 2 -c:v libx264 -preset veryfast -c:a aac '" +
                             clip + "'";
    if (std::system(make.c_str()) != 0)
        return {};
    std::vector<std::string> clips;
    for (int64_t i = 1; i <= count; ++i) {
        clips.push_back(folder + "/clip " + std::to_string(i) + ".mp4");
        fs::copy_file(clip, clips.back());
    }
    return clips;
}

// The program started with state.range(0) files on its command line, as the file manager starts it.
void BM_ProgramStartUpWithFiles(benchmark::State& state)
{
    ScratchFolder folder;
    fs::create_directories(folder.Path() + "/clips");
    const std::vector<std::string> clips = ClipsToOpen(folder.Path() + "/clips", state.range(0));
    if (clips.empty()) {
        state.SkipWithError("the encoder could not make the clips");
        return;
    }
    MeasureStartUp(state, UnpackProgram(folder.Path()), folder.Path(), clips);
}

void BM_ToolkitProgramStartUp(benchmark::State& state)
{
    ScratchFolder folder;
    MeasureStartUp(state, QM_TOOLKIT_PROBE, folder.Path());
}

// A start-up is a few tens of milliseconds of a whole machine's attention: repetitions, compared by median.
BENCHMARK(BM_ProgramStartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_ToolkitProgramStartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_ProgramStartUpWithFiles)
    ->Arg(300)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithRatios(
        argc, argv,
        {{"Start-up to the first painted main window", "BM_ProgramStartUp", "ours",
          "BM_ToolkitProgramStartUp", "toolkit's", AtMost(2)},
         {"First showing with 300 files named on the command line", "BM_ProgramStartUpWithFiles/300",
          "300 files", "BM_ProgramStartUpWithFiles/1", "one file", AtMost(1.5)}});
}
