#include "usb_stick.h"

#include "test_media.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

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

// The command that makes the file system in the image.
std::string MakeCommand(TStickDriver driver, const std::string& image)
{
    switch (driver) {
    case TStickDriver::KernelFat:
        return "mkfs.vfat -n STICK " + test_media::Quote(image);
    case TStickDriver::FuseFat:
        // Without a label, which that driver would show as a file.
        return "mkfs.vfat -F 32 " + test_media::Quote(image);
    case TStickDriver::FuseExFat:
    case TStickDriver::KernelExFat:
        break;
    }
    return "mkfs.exfat -L STICK " + test_media::Quote(image);
}

// The command that mounts the device, with the options a desktop gives the kernel's drivers.
std::string MountCommand(TStickDriver driver, const std::string& device, const std::string& mountPoint)
{
    const std::string owner = "uid=" + std::to_string(::getuid()) + ",gid=" + std::to_string(::getgid());
    const std::string where = device + " " + test_media::Quote(mountPoint);
    switch (driver) {
    case TStickDriver::KernelExFat:
        return "mount -t exfat -o " + owner + ",iocharset=utf8,errors=remount-ro " + where;
    case TStickDriver::KernelFat:
        return "mount -t vfat -o " + owner + ",shortname=mixed,utf8=1,flush " + where;
    case TStickDriver::FuseFat:
        return "fusefat -o rw+ " + where + " >/dev/null";
    case TStickDriver::FuseExFat:
        break;
    }
    return "mount.exfat-fuse " + where;
}

} // namespace

std::string DriverName(TStickDriver driver)
{
    switch (driver) {
    case TStickDriver::KernelExFat:
        return "KernelExFat";
    case TStickDriver::KernelFat:
        return "KernelFat";
    case TStickDriver::FuseFat:
        return "FuseFat";
    case TStickDriver::FuseExFat:
        break;
    }
    return "FuseExFat";
}

TUsbStick::TUsbStick(const std::string& folder, TStickDriver driver)
    : FDriver(driver), FImage(folder + "/stick.img"), FMountPoint(folder + "/stick")
{
    std::filesystem::create_directories(FMountPoint);
    if (::geteuid() != 0) {
        FFailure = "mounting needs root";
        return;
    }
    std::ofstream(FImage).close();
    std::filesystem::resize_file(FImage, 64 << 20);
    FFailure = test_media::CommandFailure(MakeCommand(driver, FImage));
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
    PullOut();
    if (!FDevice.empty())
        test_media::CommandFailure("losetup -d " + FDevice);
}

bool TUsbStick::Mount()
{
    FFailure = test_media::CommandFailure(MountCommand(FDriver, FDevice, FMountPoint));
    if (FFailure.empty())
        FPath = FMountPoint;
    return FFailure.empty();
}

bool TUsbStick::PullOut()
{
    if (FPath.empty())
        return true;
    // Where something holds the file system, it is detached from its mount point, and goes once let go.
    const bool unmounted = test_media::CommandFailure("umount " + test_media::Quote(FPath)).empty();
    if (!unmounted)
        test_media::CommandFailure("umount -l " + test_media::Quote(FPath));
    FPath.clear();
    WaitUntilClosed(FDevice);
    return unmounted;
}

bool TUsbStick::PlugInAgain(const std::string& mountPoint)
{
    PullOut();
    if (!mountPoint.empty()) {
        FMountPoint = mountPoint;
        std::filesystem::create_directories(mountPoint);
    }
    return Mount();
}
