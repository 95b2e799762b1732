#include "fat_image.h"

#include "test_media.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Runs the command; its output where it failed, else empty.
std::string Failed(const std::string& command)
{
    const std::string output = test_media::Capture(command + " 2>&1; echo \"exit $?\"");
    return output.ends_with("exit 0\n") ? "" : command + ": " + output;
}

// Clusters of 64 KiB from 1 GiB on, where FAT16 then holds the image whole; the driver writes a large file
// through them several times faster than through the smallest.
std::string ClusterOption(int megabytes)
{
    return megabytes >= 1024 ? "-F 16 -s 128" : "-F 16";
}

} // namespace

TFatImage::TFatImage(const std::string& folder, int megabytes) : FImage(folder + "/fat.img")
{
    const std::string mountPoint = folder + "/fat";
    std::filesystem::create_directories(mountPoint);
    if (::geteuid() != 0) {
        FFailure = "mounting needs root";
        return;
    }
    std::ofstream(FImage).close();
    std::filesystem::resize_file(FImage, static_cast<uintmax_t>(megabytes) << 20);
    FFailure = Failed("mkfs.vfat " + ClusterOption(megabytes) + " " + test_media::Quote(FImage));
    if (FFailure.empty())
        FFailure = Failed("fusefat -o rw+,big_writes " + test_media::Quote(FImage) + " " +
                          test_media::Quote(mountPoint));
    if (FFailure.empty())
        FPath = mountPoint;
}

TFatImage::~TFatImage()
{
    if (!FPath.empty())
        Failed("umount " + test_media::Quote(FPath));
}
