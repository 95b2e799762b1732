#pragma once

#include <string>

// A FAT file system in an image file, mounted for a test through its FUSE driver, as an old USB stick or a
// camera's card shows: names without case and without the characters ":*?\"<>|", files of at most 2 GiB
// there, and "Operation not permitted" for every write it refuses, at that limit and on a full disk alike.
class TFatImage
{
public:
    // Makes the file system, megabytes large, in an image in folder and mounts it at folder + "/fat". Path()
    // is empty, and Failure() says why, where the machine cannot mount one (not root, no FUSE, no driver).
    TFatImage(const std::string& folder, int megabytes);
    ~TFatImage();
    TFatImage(const TFatImage&) = delete;
    TFatImage& operator=(const TFatImage&) = delete;

    const std::string& Path() const { return FPath; }
    const std::string& Failure() const { return FFailure; }

private:
    std::string FImage;
    std::string FPath; // the mount point, while mounted
    std::string FFailure;
};
