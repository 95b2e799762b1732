#pragma once

#include <string>

// A small exFAT file system, as a USB stick has, mounted for a test through the FUSE driver on a loop device:
// names without case, no nameless files and no links of either kind, every file shown as the mounting user's
// and open to all, and inode numbers made anew at each mount (and for each spelling of a name).
class TUsbStick
{
public:
    // Makes the file system in an image in folder and mounts it at folder + "/stick". Path() is empty, and
    // Failure() says why, where the machine cannot mount one (not root, no loop device, no FUSE).
    explicit TUsbStick(const std::string& folder);
    ~TUsbStick();
    TUsbStick(const TUsbStick&) = delete;
    TUsbStick& operator=(const TUsbStick&) = delete;

    const std::string& Path() const { return FPath; }
    const std::string& Failure() const { return FFailure; }
    // Unmounts the file system and mounts it again, as a stick pulled out and put back in: at mountPoint
    // (made where missing) where one is given, as the desktop mounts a stick at another folder when the
    // first is still taken. False with Failure() when it cannot be mounted again.
    bool PlugInAgain(const std::string& mountPoint = "");

private:
    bool Mount();
    void Unmount();

    std::string FImage;
    std::string FMountPoint;
    std::string FDevice; // the loop device, while attached
    std::string FPath;   // the mount point, while mounted
    std::string FFailure;
};
