#pragma once

#include <string>
#include <string_view>
#include <vector>

// Files the user named (on the command line, dropped, chosen in the open dialog, listed in a file list)
// that the file list did not take, and the one message that says so after the adding.

enum class TNotAddedReason
{
    NotFound,     // no file of that name
    Folder,       // a folder named where files are
    TypeNotTaken, // a file of a type the program does not convert
    Listed,       // a file the list holds already (under this name or another)
    InTrash,      // an address in the desktop's Trash, which shows its files at no path
    NotLocal,     // an address of another computer or service the desktop shows at no local path
};

struct TNotAddedFile
{
    std::string Name; // as the user named it
    TNotAddedReason Reason;
};

// Why the list did not take a named file: a file that exists and is of a type the list takes was turned away
// because the list holds it already.
TNotAddedReason WhyNotAdded(const std::string& name);
// Why a dropped address that the desktop shows at no local path was not taken: a file address of this
// computer names no file (its path holds a zero byte); the Trash; else another computer or service.
TNotAddedReason WhyAddressNotAdded(std::string_view address);

// The message naming the files and why, grouped by reason, in the order named; a long list shows its first
// names and how many more there are. Empty for none.
std::string FilesNotAddedText(const std::vector<TNotAddedFile>& files);
