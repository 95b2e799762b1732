/*
 * Keeps the parsed text in one shared document that both reads and writes work on; the typed
 * writes all go through WriteString and its check.
 */
#include "platform/system/mem_ini_file.h"

#include "platform/system/ini_document.h"

// The base is built first, so FileName() is already set when the document is loaded, while
// fileName has been moved from.
TMemIniFile::TMemIniFile(std::string fileName, size_t maxBytes)
    : TCustomIniFile(std::move(fileName)),
      FDocument(std::make_shared<TIniDocument>(TIniDocument::FromFile(FileName(), maxBytes)))
{}

void TMemIniFile::SetStrings(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    // A new document is put in place, so a pointer handed out earlier by Document() still sees the
    // old text.
    FDocument = std::make_shared<TIniDocument>(TIniDocument::FromFileBytes(text));
}

std::vector<std::string> TMemIniFile::GetStrings() const
{
    return FDocument->LineTexts();
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    CheckWritable(section, key, value);
    FDocument->SetValue(section, key, value);
}

void TMemIniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void TMemIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}
