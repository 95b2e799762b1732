#pragma once

#include <string>
#include <vector>

// The encoders of other releases beside the system's, as users have them: Debian 11's ffmpeg 4.3 and Debian
// 13's 7.1, each unpacked from its release's packages into the build tree by scripts/setup-encoders and
// started through its release's loader. The engine's cases that read the encoder's words or give it options
// run with each of them and the system's (Debian 12's 5.1).
namespace other_encoders {

struct TestEncoder
{
    std::string Version; // "4.3", "5.1", "7.1"
    std::string Path;    // the program to start; empty where it is not there
    std::string Missing; // why it is not there, for the cases that skip
};

// The three, oldest first.
std::vector<TestEncoder> Encoders();
// The versions as names of test cases' parameters: "4_3", "5_1", "7_1".
std::vector<std::string> VersionNames();
// The encoder of the version, as VersionNames names it or as it is ("7.1").
TestEncoder Encoder(std::string version);

} // namespace other_encoders
