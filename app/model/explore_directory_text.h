#pragma once

#include <string>

// The caption of the command that opens the selected row's folder, from its string-table text
// ("Open directory \"%s\""): the folder in place of "%s"; without a folder the placeholder goes with the
// quotes round it and the blank before it ("Open directory"), so that the menu shows no empty quotes.
std::string ExploreDirectoryText(const std::string& text, const std::string& folder);
