/*
 * Readies a picture's path and reports failed pictures on standard error.
 */
#include "screen_pictures.h"

#include <filesystem>
#include <iostream>

std::string PicturePath(const std::string& name)
{
    const std::string folder = QM_SCREENSHOT_DIR;
    // Keeps both calls from throwing on file system errors; the path is returned regardless.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string picture = folder + "/" + name + ".png";
    // A stale picture could otherwise pass for this run's.
    std::filesystem::remove(picture, ignored);
    return picture;
}

void ReportPictureNotSaved(const std::string& name, const std::string& why)
{
    std::cerr << "The picture " << name << " was not saved: " << why << " (the test goes on without it)\n";
}
