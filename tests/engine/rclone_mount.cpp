/*
 * Mounts a served folder through an rclone process that keeps running, and records either the
 * mount point or a reason for failure; on destruction the mount is detached first and the process
 * stopped after it.
 */
#include "rclone_mount.h"

#include "share_processes.h"
#include "test_media.h"

#include <filesystem>
#include <sys/mount.h>

namespace fs = std::filesystem;

TRcloneMount::TRcloneMount(const std::string& folder, TRcloneCache cache) : FServed(folder + "/served")
{
    const std::string mountPoint = folder + "/rclone";
    fs::create_directories(FServed);
    fs::create_directories(mountPoint);
    const std::string rclone = FirstProgram({"/usr/bin/rclone", "/usr/local/bin/rclone"});
    if (rclone.empty()) {
        FFailure = "no rclone";
        return;
    }
    const std::string log = folder + "/rclone.log";
    FRclone = StartProcess({rclone, "mount", FServed, mountPoint, "--config", "/dev/null", "--cache-dir",
                            folder + "/rclone-cache", "--vfs-cache-mode",
                            cache == TRcloneCache::Writes ? "writes" : "off"},
                           log);
    if (Awaited(FRclone, [&mountPoint] { return IsFuseMount(mountPoint); }))
        FPath = mountPoint;
    else
        FFailure = "rclone did not mount the folder: " + test_media::ReadAll(log);
}

TRcloneMount::~TRcloneMount()
{
    // umount2 needs privileges a plain user lacks, so fusermount3 is the fallback. Both detach
    // lazily, so a file still open does not block the unmount.
    if (!FPath.empty() && ::umount2(FPath.c_str(), MNT_DETACH) != 0)
        test_media::CommandFailure("fusermount3 -u -z " + test_media::Quote(FPath));
    if (FRclone > 0)
        StopProcess(FRclone);
}
