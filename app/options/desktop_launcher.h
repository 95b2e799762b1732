#pragma once

#include <string>

// The program's launcher in the user's desktop folder, made on request: the entry the program installs
// (resources/desktop/quillmark.desktop, compiled into the program) with its command starting this program
// file.

enum class TLauncherResult
{
    Created, // written now
    Exists,  // a file of that name was there already and is left as it is
    Failed,  // no launcher: the desktop folder is unknown or cannot be written
};

struct TDesktopLauncher
{
    TLauncherResult Result = TLauncherResult::Failed;
    std::string FileName; // the launcher's full name; the bare name when the desktop folder is unknown
};

// The installed desktop entry with its Exec line starting programFile (made absolute, quoted as the key
// needs); the field codes after the program ("%F") stay.
std::string ProgramDesktopEntry(const std::string& programFile);

// Writes the program's entry as a launcher named launcherName into the desktop folder, unless a file of that
// name is there already; the folder is made when missing. The launcher is executable, and where gio is
// found it is also marked trusted (metadata::trusted), as file managers ask before they start a launcher.
TDesktopLauncher CreateDesktopLauncher(const std::string& programFile, const std::string& launcherName);
