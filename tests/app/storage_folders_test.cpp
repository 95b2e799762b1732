/*
 * Checks how InitProgramFolders chooses the places for settings, profiles, language files and data
 * lists. Each table row describes a machine, which the test builds below a scratch folder and
 * passes in through a StorageEnvironment. The resulting paths in TAppParams are then compared with
 * the two expectations of the row, one for what is written and one for what is read.
 */
#include "app/kit/storage_folders.h"
#include "support/scratch_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

struct StorageCase
{
    const char* Name;
    const char* ProgramFolder; // below the temporary folder
    // The answer given to the folder check below; the real permissions of the folder are not
    // changed.
    bool ProgramWritable;
    bool ConfigHoldsSettings; // the user's configuration folder has a settings file already
    bool Installed;           // <prefix>/share/quillmark exists
    bool ExpectUserConfig;    // settings and profiles in the user's configuration folder
    bool ExpectShare;         // language files and data lists from the share folder
};

// The rows separate the two decisions. A share folder beside bin sends settings to the user's
// folder even if the program folder is writable, while "usr/bin" without it counts as portable. A
// settings file already in the user's folder also wins over a writable program folder, yet the
// data still comes from the program folder.
const StorageCase StorageCases[] = {
    {"portable", "app", true, false, false, false, false},
    {"read-only program folder", "app", false, false, false, true, false},
    {"settings found in the configuration folder", "app", true, true, false, true, false},
    {"installed", "usr/bin", false, false, true, true, true},
    {"installed in a writable prefix", "usr/bin", true, false, true, true, true},
    {"bin folder without share", "usr/bin", true, false, false, false, false},
};

TEST(StorageFolders, DecideWhereSettingsProfilesAndDataLive)
{
    for (const StorageCase& c : StorageCases) {
        SCOPED_TRACE(c.Name);
        ScratchFolder temp;
        const std::string programDir = temp.MakeDir(c.ProgramFolder);
        const std::string configHome = temp.Path() + "/config";
        if (c.ConfigHoldsSettings)
            std::ofstream(temp.MakeDir("config/quillmark") + "/quillconv.ini") << "[MAIN]\n";
        if (c.Installed)
            temp.MakeDir("usr/share/quillmark");
        const std::string dataHome = temp.Path() + "/data-home";
        // Says yes to the program folder alone, and only if the row allows it. The lambda refers
        // to programDir and c, which outlive the call.
        StorageEnvironment environment{configHome, dataHome, [&](const std::string& folder) {
                                           return folder == programDir && c.ProgramWritable;
                                       }};

        TAppParams params;
        InitProgramFolders(params, programDir + "/quillmark", environment);

        // Settings, profiles and the last profile share this one base, so they move together: for
        // "installed" it is config/quillmark, for "portable" the program folder itself.
        const std::string writable = c.ExpectUserConfig ? configHome + "/quillmark" : programDir;
        EXPECT_EQ(params.IniName, writable + "/quillconv.ini");
        EXPECT_EQ(params.ProfilesDir, writable + "/profiles");
        EXPECT_EQ(params.LastProfileFile, writable + "/profiles/__Last.ini");
        const std::string data = c.ExpectShare ? temp.Path() + "/usr/share/quillmark" : programDir;
        EXPECT_EQ(params.LangDir, data + "/lang");
        EXPECT_EQ(params.DataDir, data + "/data");
        EXPECT_EQ(params.ResolutionTxt, data + "/data/resolutions.txt");
        EXPECT_EQ(params.UserLangDir, dataHome + "/quillmark/lang")
            << "read as well, wherever the program is";
        if (c.ExpectUserConfig) {
            // The folder must exist after the call, because the settings file could not be created
            // in a missing one.
            EXPECT_TRUE(std::filesystem::is_directory(configHome + "/quillmark")) << "made for the settings";
        }
    }
}

} // namespace
