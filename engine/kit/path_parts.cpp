/*
 * Splits a path at its last slash by its text alone, without asking the file system.
 */
#include "engine/kit/path_parts.h"

std::string FolderPart(const std::string& fileName)
{
    const size_t slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

std::string NamePart(const std::string& fileName)
{
    // Without a slash, npos + 1 wraps to 0 and the whole name is returned.
    return fileName.substr(fileName.rfind('/') + 1);
}
