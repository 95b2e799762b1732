#include "engine/kit/shared_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The desktop file the program is installed with, held against what the program does.

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The value of a key of the desktop file's entry; empty when it has none.
std::string EntryValue(const std::string& key)
{
    std::ifstream entry(std::string(QM_SOURCE_DIR) + "/resources/desktop/quillmark.desktop");
    for (std::string line; std::getline(entry, line);)
        if (line.starts_with(key + "="))
            return line.substr(key.size() + 1);
    return {};
}

// The desktop's MIME database: extension (lower case) to the types its glob names.
std::map<std::string, std::vector<std::string>> TypesByExtension(const std::string& globs)
{
    std::map<std::string, std::vector<std::string>> types;
    std::ifstream lines(globs);
    for (std::string line; std::getline(lines, line);) {
        // weight:type:glob[:flags]
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ':');)
            fields.push_back(field);
        if (line.starts_with('#') || fields.size() < 3 || !fields[2].starts_with("*."))
            continue;
        types[Lower(fields[2].substr(2))].push_back(fields[1]);
    }
    return types;
}

// Open With offers the program for every file it adds: each media type the desktop's database knows an
// accepted extension by is listed (a translation file's ".ts" is none).
TEST(DesktopEntry, ListsTheTypeOfEveryExtensionTheProgramAdds)
{
    const std::string globs = "/usr/share/mime/globs2";
    if (!std::filesystem::exists(globs))
        GTEST_SKIP() << "no MIME database at " << globs;
    std::set<std::string> listed;
    std::istringstream types(EntryValue("MimeType"));
    for (std::string type; std::getline(types, type, ';');)
        listed.insert(type);
    const auto known = TypesByExtension(globs);
    ASSERT_TRUE(known.contains("mxf") && known.contains("rmvb")) << "the database knows the types asked for";
    for (std::string_view extension : InputFileExtensions) {
        const auto types = known.find(Lower(std::string(extension)));
        if (types == known.end())
            continue;
        for (const std::string& type : types->second)
            if (!type.starts_with("text/")) {
                EXPECT_TRUE(listed.contains(type)) << type << " of ." << Lower(std::string(extension));
            }
    }
}

} // namespace
