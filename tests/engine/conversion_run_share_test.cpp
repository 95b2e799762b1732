#include "conversion_run_fixture.h"
#include "failing_share.h"

#include <cerrno>
#include <cstring>
#include <memory>

// Runs whose inputs or outputs are on a network share that drops or fails in the middle: a read that failed
// is no verdict on the input, and nothing is written where the share was.

namespace conversion_run_test {

namespace {

class ConversionRunOnAShare : public ConversionRun
{
protected:
    void SetUp() override
    {
        ConversionRun::SetUp();
        Served = Dir + "/server";
        fs::create_directories(Served);
    }
    void TearDown() override
    {
        Share.reset();
        ConversionRun::TearDown();
    }

    // Mounts the served folder at Dir/share; false, with Share->Failure() saying why, where the machine
    // cannot.
    bool Mount(std::optional<TFailingShare::TReadFailure> readFailure = std::nullopt)
    {
        Share.reset();
        Share = std::make_unique<TFailingShare>(Served, Dir + "/share", std::move(readFailure));
        return !Share->Path().empty();
    }

    std::string Served; // the server's folder
    std::unique_ptr<TFailingShare> Share;
};

} // namespace

// An input on a share that fails as the encoder reads it, a third of the way in: the share drops, or the
// server's disk fails. The encoder ends as at the input's end, with 0 and a third of the pictures; the row
// fails saying that the input could not be read, rather than judging the file, and leaves no output.
TEST_F(ConversionRunOnAShare, AnInputThatCannotBeReadToItsEndFailsItsRow)
{
    fs::copy_file(FourSecondClip(), Served + "/clip.mkv");
    const off_t third = static_cast<off_t>(fs::file_size(Served + "/clip.mkv") / 3);
    Options.OutDirIsInDir = false;
    Options.OutDir = Dir + "/out";
    for (const int error : {ENOTCONN, EIO}) {
        SCOPED_TRACE(std::strerror(error));
        if (!Mount(TFailingShare::TReadFailure{"/clip.mkv", third, error}))
            GTEST_SKIP() << "this machine cannot mount a FUSE file system: " << Share->Failure();
        fs::remove_all(Options.OutDir);
        Files = {};
        Host = {};
        Files.Add(Share->Path() + "/clip.mkv");
        Run();
        EXPECT_EQ(Files.Statuses[0], "Error - the input could not be read");
        EXPECT_TRUE(LogHolds(Host, std::string("the input could not be read: ") + std::strerror(error)))
            << ::testing::PrintToString(Host.LogLines);
        EXPECT_EQ(Listing(Dir + "/out"), "");
    }
}

} // namespace conversion_run_test
