#pragma once

#include <memory>
#include <ostream>
#include <string>

class TUsbStick;
class TSshShare;
class TGvfsShare;
class TRcloneMount;

// The sticks and shares users keep their files on, as the tests mount them.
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

// The place as a test names it: "FuseExFatStick".
std::string PlaceName(TPlace place);
inline void PrintTo(TPlace place, std::ostream* out)
{
    *out << PlaceName(place);
}

// A stick or share of the kind mounted for a test in its folder.
class TStickOrShare
{
public:
    // Path() is empty, and Failure() says why, where the machine cannot mount one.
    TStickOrShare(TPlace place, const std::string& folder);
    // Unmounts it, and stops what served it.
    ~TStickOrShare();
    TStickOrShare(const TStickOrShare&) = delete;
    TStickOrShare& operator=(const TStickOrShare&) = delete;

    const std::string& Path() const { return FPath; }
    const std::string& Failure() const { return FFailure; }

private:
    void Take(const std::string& path, const std::string& failure);

    std::unique_ptr<TUsbStick> FStick;
    std::unique_ptr<TSshShare> FSsh;
    std::unique_ptr<TGvfsShare> FGvfs;
    std::unique_ptr<TRcloneMount> FRclone;
    std::string FPath;
    std::string FFailure;
};
