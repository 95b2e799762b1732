/*
 * Turns a fixed table of releases into encoders a test can start, or into the reason it cannot.
 * The disk is looked at anew on each call, and a lookup by name searches that same list, so both
 * give the same path or reason.
 */
#include "other_encoders.h"

#include "test_media.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace other_encoders {

namespace {

// The version and the Debian release each is taken from; the system's is the one on the search path.
constexpr std::pair<const char*, const char*> Releases[] = {
    {"4.3", "bullseye"}, {"5.1", ""}, {"7.1", "trixie"}};

TestEncoder Fetched(const std::string& version, const std::string& release)
{
    const fs::path folder = QM_ENCODERS_DIR;
    const fs::path program = folder / release / "ffmpeg";
    // With an error code given, a folder that cannot be looked into counts as a missing program
    // instead of throwing.
    std::error_code error;
    if (fs::is_regular_file(program, error))
        return {version, program.string(), ""};
    std::ostringstream why;
    // Where the note is absent or empty nothing is put in, the text stays empty, and the general
    // advice below stands in.
    why << std::ifstream(folder / (release + ".unavailable")).rdbuf();
    std::string missing = why.str();
    if (missing.empty())
        missing = "the ffmpeg of Debian " + release + " is not in " + folder.string() +
                  ": run scripts/setup-encoders " + folder.string();
    return {version, "", missing};
}

} // namespace

std::vector<TestEncoder> Encoders()
{
    std::vector<TestEncoder> encoders;
    // An empty release marks the system's encoder, which is listed without a check that it exists.
    for (const auto& [version, release] : Releases)
        encoders.push_back(*release ? Fetched(version, release)
                                    : TestEncoder{version, test_media::FFmpegPath(), ""});
    return encoders;
}

std::vector<std::string> VersionNames()
{
    std::vector<std::string> names;
    for (const auto& [version, release] : Releases) {
        std::string name = version;
        std::replace(name.begin(), name.end(), '.', '_');
        names.push_back(name);
    }
    return names;
}

TestEncoder Encoder(std::string version)
{
    // Both spellings meet here: "7_1" becomes "7.1", and "7.1" stays as it is.
    std::replace(version.begin(), version.end(), '_', '.');
    for (const TestEncoder& encoder : Encoders())
        if (encoder.Version == version)
            return encoder;
    return {version, "", "no encoder of version " + version + " among the tests' encoders"};
}

} // namespace other_encoders
