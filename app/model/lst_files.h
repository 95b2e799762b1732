#pragma once

#include <string>
#include <vector>

// File list files (".lst"): one full file name per line. They are written in UTF-8 with CR LF after every
// line, so that every name survives; they are read with a byte-order mark deciding UTF-8 or UTF-16 and
// UTF-8 otherwise, CR LF, LF or a lone CR ending a line. Lines are used as they stand (no trimming); a
// relative line names a file beside the list file, wherever the program was started.

// A list file's names, and the lines that name no file the list can hold.
struct TLstContents
{
    std::vector<std::string> Names;
    // Lines naming an existing file whose name is not valid UTF-8: the file list holds UTF-8 names only.
    int NotUtf8Names = 0;
};

// The names of a list file in their order, each made absolute; empty lines are left out. Without a
// byte-order mark (and with the UTF-8 one) each line is taken on its own: a line that is not valid UTF-8
// is counted when its bytes name an existing file, and read as Windows-1252 (an older program's list)
// otherwise (as replaced characters after the UTF-8 mark). Throws std::runtime_error, with a message naming
// the file, when it cannot be read.
TLstContents ReadLstContents(const std::string& lstFile);

// What the user is told once after loading the list: how many of its lines were not added, and why;
// empty when every line could be.
std::string LstLinesNotAddedText(const std::string& lstFile, const TLstContents& contents);

// The names of the lines of a list file's text, resolved against listFolder.
std::vector<std::string> LstFileNames(const std::string& text, const std::string& listFolder);

// Whether a list file can hold the name: one holding a line break would be read back as two lines.
bool LstCanHoldName(const std::string& name);

// The bytes of a list file holding the names it can hold (LstCanHoldName); the others are left out.
std::string LstFileBytes(const std::vector<std::string>& names);

// Writes the names as a list file, replacing one that exists, and answers how many names were left out
// because a list file cannot hold them. Throws std::runtime_error, with a message naming the file and the
// cause, when it cannot be written; an old file is then left as it was.
int WriteLstFile(const std::string& lstFile, const std::vector<std::string>& names);

// What the user is told once after saving a list that left names out; empty when none was.
std::string LstNamesLeftOutText(const std::string& lstFile, int leftOut);
