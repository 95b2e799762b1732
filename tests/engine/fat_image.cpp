#include "fat_image.h"

#include "test_media.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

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
    FFailure =
        test_media::CommandFailure("mkfs.vfat " + ClusterOption(megabytes) + " " + test_media::Quote(FImage));
    if (FFailure.empty())
        FFailure = test_media::CommandFailure("fusefat -o rw+,big_writes " + test_media::Quote(FImage) + " " +
                                              test_media::Quote(mountPoint));
    if (FFailure.empty())
        FPath = mountPoint;
}

TFatImage::~TFatImage()
{
    if (!FPath.empty())
        test_media::CommandFailure("umount " + test_media::Quote(FPath));
}
