#include "conversion_run_fixture.h"
#include "stick_or_share.h"

#include <memory>

// A camera's files on the sticks and shares users keep them on: "MVI_0001.AVI", whose output is spelled
// "MVI_0001.avi". Where names have no case that is the input's own name, and the input stays whatever inode
// number the file system gives each spelling: the output takes the next free name, in the run and in the
// saved script alike, also where the batch overwrites existing files.

namespace conversion_run_test {

namespace {

struct TPlaceCase
{
    TPlace Place;
    bool NamesWithoutCase;
};
inline void PrintTo(const TPlaceCase& place, std::ostream* out)
{
    *out << PlaceName(place.Place);
}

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
        Place = std::make_unique<TStickOrShare>(GetParam().Place, Dir);
        if (Place->Path().empty())
            GTEST_SKIP() << "this machine cannot mount " << PlaceName(GetParam().Place) << ": "
                         << Place->Failure();
        Camera = CameraClip();
    }
    void TearDown() override
    {
        Place.reset();
        ConversionRun::TearDown();
    }

    std::unique_ptr<TStickOrShare> Place;
    std::string Camera;
};

const TPlaceCase Places[] = {
    {TPlace::FuseExFatStick, true}, {TPlace::FuseFatStick, true}, {TPlace::KernelExFatStick, true},
    {TPlace::KernelFatStick, true}, {TPlace::SshfsShare, false},  {TPlace::GvfsShare, true},
    {TPlace::RcloneMount, false},
};

INSTANTIATE_TEST_SUITE_P(Places, CameraNames, ::testing::ValuesIn(Places),
                         [](const ::testing::TestParamInfo<TPlaceCase>& info) {
                             return PlaceName(info.param.Place);
                         });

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
