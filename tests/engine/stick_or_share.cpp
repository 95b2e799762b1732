/*
 * Mounts the one stick or share a test's TPlace asks for and tells where it is, or why it could
 * not be mounted. The constructor creates a single owner for the place and passes that owner's
 * path and failure text through Take, so callers read both without knowing which kind serves them.
 * The mount lasts as long as this object holds its owner.
 */
#include "stick_or_share.h"

#include "gvfs_share.h"
#include "rclone_mount.h"
#include "ssh_share.h"
#include "usb_stick.h"

namespace {

TStickDriver StickDriver(TPlace place)
{
    switch (place) {
    case TPlace::FuseFatStick:
        return TStickDriver::FuseFat;
    case TPlace::KernelExFatStick:
        return TStickDriver::KernelExFat;
    case TPlace::KernelFatStick:
        return TStickDriver::KernelFat;
    default:
        // FuseExFatStick lands here, but so would a share, so callers ask only for places that are
        // sticks.
        return TStickDriver::FuseExFat;
    }
}

} // namespace

std::string PlaceName(TPlace place)
{
    switch (place) {
    case TPlace::FuseExFatStick:
    case TPlace::FuseFatStick:
    case TPlace::KernelExFatStick:
    case TPlace::KernelFatStick:
        return DriverName(StickDriver(place)) + "Stick";
    case TPlace::SshfsShare:
        return "SshfsShare";
    case TPlace::GvfsShare:
        return "GvfsShare";
    case TPlace::RcloneMount:
        break;
    }
    return "RcloneMount";
}

TStickOrShare::TStickOrShare(TPlace place, const std::string& folder)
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

// Defined here because the header only declares the owned types, and unique_ptr needs them
// complete to delete them.
TStickOrShare::~TStickOrShare() = default;

void TStickOrShare::Take(const std::string& path, const std::string& failure)
{
    FPath = path;
    FFailure = failure;
}
