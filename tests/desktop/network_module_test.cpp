#include "program_on_desktop.h"

#include <fstream>
#include <sstream>

namespace {

// The files the process has mapped, one mapping per line.
std::string MappedFiles(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::ostringstream text;
    text << maps.rdbuf();
    return text.str();
}

using NetworkModule = ProgramOnDesktop;

} // namespace

// The toolkit's network library and what it needs come with the network module at the first web request,
// not at every start of the program.
TEST_F(NetworkModule, IsNotLoadedAtStart)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const std::string mapped = MappedFiles(Program->Pid());
    ASSERT_NE(mapped.find("libQt6Widgets"), std::string::npos) << mapped;
    EXPECT_EQ(mapped.find("libQt6Network"), std::string::npos) << mapped;
    EXPECT_EQ(mapped.find("quillmark-network.so"), std::string::npos) << mapped;
}
