#pragma once

#include <string>

// The folder and the last name of a file's path: "/a/b.avi" gives "/a" and "b.avi", "/b.avi" gives "/"
// and "b.avi", a bare "b.avi" gives "." and "b.avi".
std::string FolderPart(const std::string& fileName);
std::string NamePart(const std::string& fileName);
