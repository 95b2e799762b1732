#pragma once

#include <ostream>
#include <string>

// How a stick's file system is mounted: its FUSE driver, or the kernel's own, as a desktop mounts a stick
// where the kernel has a driver for it.
enum class TStickDriver
{
    FuseExFat,
    FuseFat, // FAT32
    KernelExFat,
    KernelFat
};

// The driver as a test names it: "KernelExFat".
std::string DriverName(TStickDriver driver);
inline void PrintTo(TStickDriver driver, std::ostream* out)
{
    *out << DriverName(driver);
}

// A small exFAT (or FAT) file system, as a USB stick has, mounted for a test on a loop device: names without
// case, no nameless files and no links of either kind, every file shown as the mounting user's and open to
// all, and inode numbers made anew at each mount (through FUSE, for each spelling of a name too).
class TUsbStick
{
public:
    // Makes the file system in an image in folder and mounts it at folder + "/stick". Path() is empty, and
    // Failure() says why, where the machine cannot mount one (not root, no loop device, no FUSE, no driver
    // in the kernel).
    explicit TUsbStick(const std::string& folder, TStickDriver driver = TStickDriver::FuseExFat);
    ~TUsbStick();
    TUsbStick(const TUsbStick&) = delete;
    TUsbStick& operator=(const TUsbStick&) = delete;

    const std::string& Path() const { return FPath; }
    const std::string& Failure() const { return FFailure; }
    // Unmounts the file system and mounts it again, as a stick pulled out and put back in: at mountPoint
    // (made where missing) where one is given, as the desktop mounts a stick at another folder when the
    // first is still taken. False with Failure() when it cannot be mounted again.
    bool PlugInAgain(const std::string& mountPoint = "");
    // Unmounts the file system, as a stick pulled out: its mount point is an empty folder of the local disk.
    // False where something held the file system, which is then unmounted once it is let go.
    bool PullOut();

private:
    bool Mount();

    TStickDriver FDriver;
    std::string FImage;
    std::string FMountPoint;
    std::string FDevice; // the loop device, while attached
    std::string FPath;   // the mount point, while mounted
    std::string FFailure;
};
