/*
 * Gives typed access to the values of an INI file, with the parsing left to TIniDocument. Reads
 * fetch a document through Document() and turn stored text back by ReadableValue; writes and
 * deletions go through Update. After HoldInMemory both work on one held copy, and UpdateFile
 * writes it out and ends the hold. Without a hold each read loads the file again, and each change
 * reads, alters and replaces it. A file that exists but could not be read refuses changes, so its
 * contents are not overwritten.
 */
#include "platform/system/ini_file.h"

#include "platform/system/file_io.h"
#include "platform/system/ini_document.h"
#include "platform/system/os_error.h"
#include "support/number_conversion.h"
#include "support/utf8.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

bool IsEnclosedInQuotes(std::string_view value)
{
    // A lone quote is both first and last character, hence the minimum of two.
    return value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A value that is no UTF-8 text on one line (a folder named in another encoding, a name with a line break)
// is stored after this mark with such bytes, control characters, "%" and a blank at its end written as "%"
// and two hex digits; so is a value that starts with the mark itself. The rest of the file stays UTF-8, and
// every value reads back as its bytes.
constexpr std::string_view EscapedValueMark = "%bytes%";

bool NeedsEscaping(std::string_view value)
{
    return HasLineBreak(value) || !IsValidUtf8(value) || value.starts_with(EscapedValueMark);
}

std::string EscapedValue(std::string_view value)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped(EscapedValueMark);
    for (size_t pos = 0; pos < value.size();) {
        const unsigned char byte = static_cast<unsigned char>(value[pos]);
        const size_t sequence = ValidUtf8SequenceLength(value, pos);
        // A blank at the end would be taken for one around the value.
        const bool lastBlank = pos + 1 == value.size() && IsBlank(value[pos]);
        // A valid sequence is copied whole, so the tests on its first byte matter only for
        // single-byte characters. "%" itself is escaped so that reading back is unambiguous: "5%"
        // followed by a line feed becomes "%bytes%5%25%0A".
        if (sequence > 0 && byte >= 0x20 && byte != 0x7F && byte != '%' && !lastBlank) {
            escaped.append(value.substr(pos, sequence));
            pos += sequence;
            continue;
        }
        escaped += '%';
        escaped += Hex[byte >> 4];
        escaped += Hex[byte & 0x0F];
        ++pos;
    }
    return escaped;
}

// The bytes of an escaped value; a "%" not followed by two hex digits stands for itself.
std::string UnescapedValue(std::string_view escaped)
{
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string value;
    for (size_t pos = 0; pos < escaped.size(); ++pos) {
        // Both digits must lie inside the text, so a "%" among the last two characters is copied
        // as it is.
        if (escaped[pos] != '%' || pos + 2 >= escaped.size() || !isHex(escaped[pos + 1]) ||
            !isHex(escaped[pos + 2])) {
            value += escaped[pos];
            continue;
        }
        unsigned byte = 0;
        std::from_chars(escaped.data() + pos + 1, escaped.data() + pos + 3, byte, 16);
        value += static_cast<char>(byte);
        // Skips the two digits; the loop itself steps over the "%".
        pos += 2;
    }
    return value;
}

// The text after "=" that reads back as value under the quote and blank rules.
std::string StoredValue(std::string_view value)
{
    if (NeedsEscaping(value))
        return EscapedValue(value);
    // Parsing trims blanks and ReadableValue strips one pair of quotes, so such values get an
    // extra pair to lose. The value 'x' is stored as "'x'" and comes back with its single quotes.
    const bool protect =
        !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || IsEnclosedInQuotes(value));
    return protect ? "\"" + std::string(value) + "\"" : std::string(value);
}

} // namespace

TCustomIniFile::TCustomIniFile(std::string fileName) : FFileName(std::move(fileName)) {}

TCustomIniFile::~TCustomIniFile() = default;

std::string TCustomIniFile::ReadString(std::string_view section, std::string_view key,
                                       std::string_view defaultValue) const
{
    std::optional<std::string> value = Document()->Value(section, key);
    // The default is returned as given, without unquoting, and only for a missing key; a key with
    // nothing after "=" gives an empty string.
    return value ? ReadableValue(std::move(*value)) : std::string(defaultValue);
}

int TCustomIniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    // The default is put in first and the result of the conversion is not looked at: this relies
    // on a failed conversion leaving value alone. A missing key takes the same path as an empty
    // text.
    int32_t value = defaultValue;
    TryStringToInt(ReadString(section, key, ""), value);
    return value;
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    // Any integer but 0 reads as true; the default goes through the same test as 1 or 0.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double TCustomIniFile::ReadFloat(std::string_view section, std::string_view key, double defaultValue) const
{
    return StrToFloatTolerant(ReadString(section, key, ""), defaultValue);
}

bool TCustomIniFile::SectionExists(std::string_view section) const
{
    return Document()->HasSection(section);
}

bool TCustomIniFile::ValueExists(std::string_view section, std::string_view key) const
{
    return Document()->Value(section, key).has_value();
}

std::vector<std::string> TCustomIniFile::ReadSection(std::string_view section) const
{
    return Document()->KeyNames(section);
}

std::vector<std::string> TCustomIniFile::ReadSections() const
{
    return Document()->SectionNames();
}

std::vector<std::string> TCustomIniFile::ReadSectionValues(std::string_view section) const
{
    // One document serves the whole loop. Calling Document() for each key could read the file
    // again every time and mix two states of it.
    const std::shared_ptr<const TIniDocument> document = Document();
    std::vector<std::string> lines;
    for (const std::string& key : document->KeyNames(section)) {
        lines.push_back(key + "=" + ReadableValue(document->Value(section, key).value_or("")));
    }
    return lines;
}

TIniFile::TIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {}

std::shared_ptr<const TIniDocument> TIniFile::Document() const
{
    if (FHeld) {
        // The held document itself, not a copy, so reads see changes that are not yet on the disk.
        return FHeld->Document;
    }
    return std::make_shared<const TIniDocument>(TIniDocument::FromFile(FileName()));
}

std::string TIniFile::ReadableValue(std::string storedValue) const
{
    if (IsEnclosedInQuotes(storedValue)) {
        // The quotes come off before the mark is looked for, so an escaped value is also
        // recognized inside quotes.
        storedValue = storedValue.substr(1, storedValue.size() - 2);
    }
    if (storedValue.starts_with(EscapedValueMark)) {
        return UnescapedValue(std::string_view(storedValue).substr(EscapedValueMark.size()));
    }
    return storedValue;
}

TIniFile::THeldFile TIniFile::ReadFile(const std::string& fileName)
{
    THeldFile file;
    file.ReadError = ReadFileBytes(fileName, file.Bytes);
    // A missing file counts as an empty one, so that the first write can create it. Other errors
    // are kept, and CheckReadable refuses changes because of them.
    if (file.ReadError == ENOENT) {
        file.ReadError = 0;
    }
    file.Document = std::make_shared<TIniDocument>(TIniDocument::FromFileBytes(file.Bytes));
    return file;
}

// The change is a callable that takes the document. With a hold it alters only the copy in memory;
// otherwise the file is read, changed and replaced within this call, and an exception from the
// check or the change leaves it as it was.
template <typename Change> void TIniFile::Update(Change change)
{
    if (FHeld) {
        CheckReadable(*FHeld);
        change(*FHeld->Document);
        return;
    }
    const THeldFile file = ReadFile(FileName());
    CheckReadable(file);
    change(*file.Document);
    Replace(file);
}

// A file that could not be read is never replaced: what it holds would be lost.
void TIniFile::CheckReadable(const THeldFile& file) const
{
    if (file.ReadError != 0) {
        throw EIniFileError("Cannot read the INI file \"" + FileName() +
                            "\": " + ReadFailureText(file.ReadError));
    }
}

void TIniFile::Replace(const THeldFile& file) const
{
    const std::string changed = file.Document->ToFileBytes();
    // Compares with the bytes read earlier, not with what is on the disk now; a change that alters
    // nothing writes nothing.
    if (changed == file.Bytes) {
        return;
    }
    try {
        ReplaceFileContents(FileName(), changed);
    } catch (const EOSError& e) {
        // A failed write then reaches the caller as the same exception type as a failed read.
        throw EIniFileError(e.what());
    }
}

void TIniFile::HoldInMemory()
{
    // Reads anew even when a hold exists, so changes not yet written by UpdateFile are dropped. A
    // failed read does not throw here: ReadFailure reports it, and the first change throws.
    FHeld = ReadFile(FileName());
}

std::string TIniFile::ReadFailure() const
{
    return FHeld && FHeld->ReadError != 0 ? ReadFailureText(FHeld->ReadError) : std::string();
}

void TIniFile::UpdateFile()
{
    if (!FHeld) {
        return;
    }
    // The hold ends before the write, so it is over even when Replace throws, and the changes are
    // then gone with it. A file held after a failed read has taken no changes, because Update
    // refuses them.
    const THeldFile file = std::move(*FHeld);
    FHeld.reset();
    Replace(file);
}

// Refuses names that would not read back as themselves. A key starting with ";" or "[" would
// become a comment or a header, one with "=" would be split too early, and a "]" would end the
// section name.
void TCustomIniFile::CheckNames(std::string_view section, std::string_view key) const
{
    const size_t keyStart = key.find_first_not_of(" \t");
    // The test for an all-blank key must come first, because key[keyStart] needs a valid position.
    const bool badKey = keyStart == std::string_view::npos || HasLineBreak(key) ||
                        key.find('=') != std::string_view::npos || key[keyStart] == '[' ||
                        key[keyStart] == ';';
    const bool badSection = HasLineBreak(section) || section.find(']') != std::string_view::npos;
    if (badKey || badSection || !IsValidUtf8(section) || !IsValidUtf8(key)) {
        throw EIniFileError("The name \"" + std::string(section) + "\" / \"" + std::string(key) +
                            "\" cannot be stored in the INI file \"" + FileName() + "\"");
    }
}

void TCustomIniFile::CheckWritable(std::string_view section, std::string_view key,
                                   std::string_view value) const
{
    // Stricter than WriteString, which checks only the names: StoredValue escapes the values
    // refused here.
    CheckNames(section, key);
    // Bytes that are not UTF-8 would make the whole file read as Windows-1252 and change every other value.
    if (HasLineBreak(value) || !IsValidUtf8(value)) {
        throw EIniFileError("The value of \"" + std::string(key) +
                            "\" holds a line break or is not UTF-8 text, which the INI file \"" + FileName() +
                            "\" cannot store");
    }
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // Checked before Update, so a bad name fails before the file is read.
    CheckNames(section, key);
    Update([&](TIniDocument& document) { document.SetValue(section, key, StoredValue(value)); });
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteFloat(std::string_view section, std::string_view key, double value)
{
    if (!std::isfinite(value)) {
        throw EIniFileError("The value of \"" + std::string(key) + "\" is not a finite number");
    }
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // with a "." in every locale. Such a text is far shorter than the buffer, so the result needs
    // no check.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    WriteString(section, key, std::string_view(buffer, result.ptr));
}

void TIniFile::EraseSection(std::string_view section)
{
    // All parts of the section go in one read and one replacement; a section that does not exist
    // leaves the lines as they are.
    Update([&](TIniDocument& document) { document.EraseSection(section); });
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    Update([&](TIniDocument& document) { document.DeleteKey(section, key); });
}
