#include "conversion_run_fixture.h"
#include "gvfs_share.h"
#include "rclone_mount.h"
#include "ssh_share.h"
#include "usb_stick.h"

#include <memory>

// A camera's files on the sticks and shares users keep them on: "MVI_0001.AVI", whose output is spelled
// "MVI_0001.avi". Where names have no case that is the input's own name, and the input stays whatever inode
// number the file system gives each spelling: the output takes the next free name, in the run and in the
// saved script alike, also where the batch overwrites existing files.

namespace conversion_run_test {

namespace {

enum class TPlace
{
    FuseExFatStick,
    FuseFatStick,
    KernelExFatStick,
    KernelFatStick,
    SshfsShare,
    GvfsShare,
    RcloneMount
};

struct TPlaceCase
{
    const char* Name;
    TPlace Place;
    bool NamesWithoutCase;
};
inline void PrintTo(const TPlaceCase& place, std::ostream* out)
{
    *out << place.Name;
}

// A stick or share mounted for a test in its folder.
class TMountedPlace
{
public:
    TMountedPlace(TPlace place, const std::string& folder)
    {
        switch (place) {
        case TPlace::FuseExFatStick:
        case TPlace::FuseFatStick:
        case TPlace::KernelExFatStick:
        case TPlace::KernelFatStick:
            FStick = std::make_unique<TUsbStick>(folder, StickDriver(place));
            Take(FStick->Path(), FStick->Failure());
            break;
        case TPlace::SshfsShare:
            FSsh = std::make_unique<TSshShare>(folder);
            Take(FSsh->Path(), FSsh->Failure());
            break;
        case TPlace::GvfsShare:
            FGvfs = std::make_unique<TGvfsShare>(folder);
            Take(FGvfs->Path(), FGvfs->Failure());
            break;
        case TPlace::RcloneMount:
            FRclone = std::make_unique<TRcloneMount>(folder, TRcloneCache::Writes);
            Take(FRclone->Path(), FRclone->Failure());
            break;
        }
    }
    const std::string& Path() const { return FPath; }
    const std::string& Failure() const { return FFailure; }

private:
    static TStickDriver StickDriver(TPlace place)
    {
        switch (place) {
        case TPlace::FuseFatStick:
            return TStickDriver::FuseFat;
        case TPlace::KernelExFatStick:
            return TStickDriver::KernelExFat;
        case TPlace::KernelFatStick:
            return TStickDriver::KernelFat;
        default:
            return TStickDriver::FuseExFat;
        }
    }
    void Take(const std::string& path, const std::string& failure)
    {
        FPath = path;
        FFailure = failure;
    }

    std::unique_ptr<TUsbStick> FStick;
    std::unique_ptr<TSshShare> FSsh;
    std::unique_ptr<TGvfsShare> FGvfs;
    std::unique_ptr<TRcloneMount> FRclone;
    std::string FPath;
    std::string FFailure;
};

// 2 s of the clip a camera writes: MPEG-4 pictures and PCM sound in AVI.
std::string CameraClip()
{
    return test_media::Generated("camera.avi",
                                 "-i " + Quote(test_media::TwoSecondClip()) + " -c:v copy -c:a pcm_s16le");
}

class CameraNames : public ConversionRun, public ::testing::WithParamInterface<TPlaceCase>
{
protected:
    void SetUp() override
    {
        ConversionRun::SetUp();
        Place = std::make_unique<TMountedPlace>(GetParam().Place, Dir);
        if (Place->Path().empty())
            GTEST_SKIP() << "this machine cannot mount " << GetParam().Name << ": " << Place->Failure();
        Camera = CameraClip();
    }
    void TearDown() override
    {
        Place.reset();
        ConversionRun::TearDown();
    }

    std::unique_ptr<TMountedPlace> Place;
    std::string Camera;
};

const TPlaceCase Places[] = {
    {"FuseExFatStick", TPlace::FuseExFatStick, true},
    {"FuseFatStick", TPlace::FuseFatStick, true},
    {"KernelExFatStick", TPlace::KernelExFatStick, true},
    {"KernelFatStick", TPlace::KernelFatStick, true},
    {"SshfsShare", TPlace::SshfsShare, false},
    {"GvfsShare", TPlace::GvfsShare, true},
    {"RcloneMount", TPlace::RcloneMount, false},
};

INSTANTIATE_TEST_SUITE_P(Places, CameraNames, ::testing::ValuesIn(Places),
                         [](const ::testing::TestParamInfo<TPlaceCase>& info) { return info.param.Name; });

} // namespace

// "Overwrite it", the output beside its input, converted by the run and then by the saved script: the
// camera's file stays as it was, and the output, whole, stands under the next free name where names have no
// case, else under its own.
TEST_P(CameraNames, TheCamerasFileIsNeverReplacedByItsOwnOutput)
{
    const std::string input = Place->Path() + "/MVI_0001.AVI";
    // Written plainly: a FAT driver and gvfs refuse what a copy of the file system library asks.
    std::ofstream(input, std::ios::binary) << ReadAll(Camera);
    Files.Add(input);
    Options.OutputExists = oeOverwrite;
    const bool noCase = GetParam().NamesWithoutCase;
    const std::string output = noCase ? "MVI_0001_001.avi" : "MVI_0001.avi";
    for (const bool script : {false, true}) {
        SCOPED_TRACE(script ? "the saved script" : "the run");
        if (script) {
            fs::remove(Place->Path() + "/" + output);
            SaveScript();
            EXPECT_EQ(RunScript(Dir), 0) << ReadAll(Printed());
        } else {
            Run();
            EXPECT_EQ(Files.Statuses[0], noCase ? "OK - Renamed" : "Done")
                << ::testing::PrintToString(Host.LogLines);
        }
        EXPECT_EQ(Listing(Place->Path()), Sorted({"MVI_0001.AVI", output}));
        EXPECT_TRUE(ReadAll(input) == ReadAll(Camera)) << "the camera's file was changed";
        EXPECT_EQ(Streams(Place->Path() + "/" + output), "mpeg4,video,160,120\nmp3,audio\n");
    }
}

} // namespace conversion_run_test
