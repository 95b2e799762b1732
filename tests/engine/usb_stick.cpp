#include "usb_stick.h"

#include "test_media.h"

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

// Waits, up to ten seconds, until no process has the device open: the driver of an unmounted file system
// writes what it holds and ends after the unmount has returned.
bool WaitUntilClosed(const std::string& device)
{
    namespace fs = std::filesystem;
    // Processes and their descriptors come and go while they are listed.
    const auto isOpen = [&device] {
        std::error_code error;
        for (fs::directory_iterator process("/proc", error), end; !error && process != end;
             process.increment(error)) {
            std::error_code fdError;
            for (fs::directory_iterator fd(process->path() / "fd", fdError); !fdError && fd != end;
                 fd.increment(fdError)) {
                if (fs::read_symlink(fd->path(), fdError) == device)
                    return true;
            }
        }
        return false;
    };
    for (int tries = 0; tries < 200; ++tries) {
        if (!isOpen())
            return true;
        ::usleep(50000);
    }
    return false;
}

} // namespace

TUsbStick::TUsbStick(const std::string& folder)
    : FImage(folder + "/stick.img"), FMountPoint(folder + "/stick")
{
    std::filesystem::create_directories(FMountPoint);
    if (::geteuid() != 0) {
        FFailure = "mounting needs root";
        return;
    }
    std::ofstream(FImage).close();
    std::filesystem::resize_file(FImage, 64 << 20);
    FFailure = Failed("mkfs.exfat -L STICK " + test_media::Quote(FImage));
    if (!FFailure.empty())
        return;
    FDevice = test_media::Capture("losetup -f --show " + test_media::Quote(FImage) + " 2>&1");
    if (!FDevice.starts_with("/dev/loop")) {
        FFailure = "losetup: " + FDevice;
        FDevice.clear();
        return;
    }
    FDevice.pop_back(); // the line's end
    Mount();
}

TUsbStick::~TUsbStick()
{
    Unmount();
    if (!FDevice.empty())
        Failed("losetup -d " + FDevice);
}

bool TUsbStick::Mount()
{
    FFailure = Failed("mount.exfat-fuse " + FDevice + " " + test_media::Quote(FMountPoint));
    if (FFailure.empty())
        FPath = FMountPoint;
    return FFailure.empty();
}

void TUsbStick::Unmount()
{
    if (FPath.empty())
        return;
    Failed("umount " + test_media::Quote(FPath));
    FPath.clear();
    WaitUntilClosed(FDevice);
}

bool TUsbStick::PlugInAgain(const std::string& mountPoint)
{
    Unmount();
    if (!mountPoint.empty()) {
        FMountPoint = mountPoint;
        std::filesystem::create_directories(mountPoint);
    }
    return Mount();
}
