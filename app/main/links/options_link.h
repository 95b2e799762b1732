#pragma once

#include "app/options/form_options.h"

class TDataGrid;
class TLangIniList;

// The file list's grid as the options window reaches it: the looks it shows, each changed as the file list
// takes it.
TOptionsFileList OptionsFileListOf(TDataGrid& grid);
// The language files listed afresh, as the options window asks for them each time it shows.
TLangIniList& ListedLanguageFiles();
