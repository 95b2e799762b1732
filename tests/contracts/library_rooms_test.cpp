// The engine, the component libraries and the windows are built in rooms, as the GUI layer is: every source
// lies in a room, and a room includes only itself and the rooms before it, so that each room can be read
// knowing only the rooms beneath it. The windows' rooms hold each secondary window beneath the main window,
// which reaches them (and they it) through its links; the main window's own rooms are a library of their own.

#include "source_rooms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TLibraryRooms
{
    std::string folder;              // from the project's root
    std::vector<std::string> rooms;  // lowest first
    std::vector<std::string> above = {}; // sources outside the rooms that stand on all of them
};

const std::vector<TLibraryRooms> kLibraries = {
    {"engine", {"kit", "texts", "tools", "media", "kept", "encoder", "progress", "run", "forms"}},
    {"controls/grid",
     {"paint", "columns", "model", "editors", "column_kinds", "header", "view", "data_grid", "edits6"}},
    {"controls/pack", {"base", "drawing", "images", "buttons", "labels", "panels", "pages", "inputs"}},
    {"controls/edits", {"base", "typed_edit", "boxes", "markup"}},
    {"controls/memo", {"text", "parts", "control", "editing", "view", "aids", "exports", "ready"}},
    {"controls/toolbars", {"kit", "items", "docks", "bars"}},
    {"controls/skins", {"model", "paint", "built_in", "items", "bars", "controls", "compound"}},
    {"app",
     {"kit", "model", "errors", "file_info", "options", "check_update", "about", "text_windows", "main"},
     {"main.cpp"}},
    {"app/main", {"file_list", "settings", "frame", "language", "links"}},
};

// A room that is a library of its own, with rooms inside it.
bool HasRoomsInside(const TLibraryRooms& library, const std::string& room)
{
    return std::any_of(kLibraries.begin(), kLibraries.end(), [&](const TLibraryRooms& inner) {
        return inner.folder == library.folder + "/" + room;
    });
}

int RoomRank(const TLibraryRooms& library, const std::string& room)
{
    auto it = std::find(library.rooms.begin(), library.rooms.end(), room);
    return it == library.rooms.end() ? -1 : static_cast<int>(it - library.rooms.begin());
}

// Every breach in one library as "file -> room/header: why", so a failure lists them all at once.
std::vector<std::string> Breaches(const TLibraryRooms& library)
{
    const fs::path root = fs::path(QM_SOURCE_DIR) / library.folder;
    std::vector<std::string> breaches;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& file = entry.path();
        if (!IsSourceFile(file))
            continue;
        const fs::path relative = fs::relative(file, root);
        const std::string name = library.folder + "/" + relative.string();
        const auto depth = std::distance(relative.begin(), relative.end());
        if (depth == 1 && std::ranges::count(library.above, relative.string()) == 1)
            continue;
        if (depth == 1) {
            breaches.push_back(name + ": source outside every room");
            continue;
        }
        if (depth > 2 && !HasRoomsInside(library, relative.begin()->string())) {
            breaches.push_back(name + ": a folder inside a room");
            continue;
        }
        const std::string room = relative.begin()->string();
        const int rank = RoomRank(library, room);
        if (rank < 0) {
            breaches.push_back(name + ": unknown room");
            continue;
        }
        for (const TRoomInclude& include : RoomIncludes(file, library.folder)) {
            const int targetRank = RoomRank(library, include.room);
            const std::string target = include.room + "/" + include.header;
            if (targetRank < 0)
                breaches.push_back(name + " -> " + target + ": unknown room");
            else if (targetRank > rank)
                breaches.push_back(name + " -> " + target + ": a later room");
        }
    }
    std::sort(breaches.begin(), breaches.end());
    return breaches;
}

} // namespace

TEST(LibraryRooms, EachRoomIncludesOnlyItselfAndTheRoomsBefore)
{
    for (const TLibraryRooms& library : kLibraries) {
        SCOPED_TRACE(library.folder);
        ASSERT_TRUE(fs::is_directory(fs::path(QM_SOURCE_DIR) / library.folder));
        std::string report;
        for (const std::string& breach : Breaches(library))
            report += breach + "\n";
        EXPECT_TRUE(report.empty()) << report;
    }
}
