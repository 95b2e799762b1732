#pragma once

// Reading a library's rooms from its sources: which room a file lies in and which rooms of the same library
// its include lines name. The rooms tests check the order of the rooms with these.

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

struct TRoomInclude
{
    std::string room;
    std::string header;
};

// The includes of `file` that name a file in a room of `library` ("controls/grid"), in the order written;
// the header is named by its path inside the room ("frame/form_main.h" in the room "main" of "app").
inline std::vector<TRoomInclude> RoomIncludes(const std::filesystem::path& file, const std::string& library)
{
    const std::regex include("^\\s*#\\s*include\\s*\"" + library +
                             "/([a-z0-9_]+)/((?:[a-z0-9_]+/)*[a-z0-9_]+\\.(h|cpp))\"");
    std::vector<TRoomInclude> found;
    std::ifstream in(file);
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_search(line, match, include))
            found.push_back({match[1], match[2]});
    return found;
}

inline bool IsSourceFile(const std::filesystem::path& file)
{
    return file.extension() == ".h" || file.extension() == ".cpp";
}
