#include "engine/kit/file_identity.h"

#include <sys/stat.h>

std::optional<TFileIdentity> GetFileIdentity(const std::string& fileName)
{
    struct stat status
    {
    };
    if (::stat(fileName.c_str(), &status) != 0)
        return std::nullopt;
    return TFileIdentity{status.st_dev, status.st_ino};
}
