/*
 * Keeps an INI file as a list of parsed lines and answers lookups and changes on that list.
 * Loading decodes the bytes, cuts them into lines and parses each one, while its raw text is kept
 * for writing back. Single values are read through a key index that is built on demand, whereas
 * changes search the lines directly. Each change must discard the index first, because it stores
 * line positions.
 */
#include "platform/system/ini_document.h"

#include "platform/system/file_io.h"
#include "support/text_file_encoding.h"
#include "support/utf8.h"

#include <algorithm>

namespace {

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view blanks = " \t";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // The backward search always finds something here, since a non-blank character was found
    // above.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The length of the line end at position end: CR LF, a bare CR or LF; 0 at the end of the text.
size_t LineEndLength(std::string_view text, size_t end)
{
    if (end >= text.size()) {
        return 0;
    }
    return text.substr(end, 2) == "\r\n" ? 2 : 1;
}

} // namespace

TIniDocument TIniDocument::FromFileBytes(std::string_view bytes)
{
    TIniDocument document;
    TTextEncoding encoding = TTextEncoding::Default;
    const std::string text = DecodeTextFile(bytes, encoding);
    // A UTF-16 mark counts as well, so such a file is written back as UTF-8 with a mark.
    document.FByteOrderMark = encoding != TTextEncoding::Default;
    const std::string_view view = text;
    size_t start = 0;
    while (start < view.size()) {
        // The last line may have no line end; the search then gives npos, which is cut to the size
        // of the text.
        const size_t end = std::min(view.find_first_of("\r\n", start), view.size());
        const size_t lineEnd = LineEndLength(view, end);
        // Must run before the line is added, as the empty list marks the first line. A text
        // without any line end keeps the default.
        if (document.FLines.empty() && lineEnd > 0) {
            document.FLineEnd = view.substr(end, lineEnd);
        }
        document.FLines.push_back(ParseLine(view.substr(start, end - start)));
        // A line end that closes the text starts no further line: "a=1\n" gives one line.
        start = end + lineEnd;
    }
    return document;
}

TIniDocument TIniDocument::FromFile(const std::string& fileName, size_t maxBytes)
{
    std::string bytes;
    // The error is dropped because the bytes are empty after a failure, which gives an empty
    // document.
    ReadFileBytes(fileName, bytes, maxBytes);
    return FromFileBytes(bytes);
}

std::string TIniDocument::ToFileBytes() const
{
    std::string text;
    for (const TLine& line : FLines) {
        text += line.Text;
        // The last line gets a line end too, and mixed ones become uniform, so the bytes can
        // differ from those read without any change of a value.
        text += FLineEnd;
    }
    return EncodeTextFile(text, FByteOrderMark ? TTextEncoding::UTF8 : TTextEncoding::Default);
}

std::vector<std::string> TIniDocument::LineTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(FLines.size());
    for (const TLine& line : FLines) {
        texts.push_back(line.Text);
    }
    return texts;
}

TIniDocument::TLine TIniDocument::ParseLine(std::string_view text)
{
    TLine line;
    line.Text = text;
    const std::string_view trimmed = Trim(text);
    // Comments and headers are recognized before "=" is looked for, so ";a=b" is no key and
    // "[a=b]" is a section.
    if (trimmed.starts_with(';')) {
        line.Kind = TLineKind::Comment;
    } else if (trimmed.starts_with('[')) {
        line.Kind = TLineKind::Section;
        // Without a "]" the search gives npos, and npos - 1 still covers the whole rest: "[abc"
        // names the section "abc".
        line.Name = Trim(trimmed.substr(1, trimmed.find(']') - 1));
    } else if (const size_t equals = trimmed.find('='); equals != std::string_view::npos) {
        // The first "=" divides the line: "a=b=c" is key "a" with value "b=c".
        line.Name = Trim(trimmed.substr(0, equals));
        line.Value = Trim(trimmed.substr(equals + 1));
        line.Kind = line.Name.empty() ? TLineKind::Other : TLineKind::Key;
    }
    return line;
}

TIniDocument::TLine TIniDocument::KeyLine(std::string_view key, std::string_view valueText)
{
    // Parsing the joined text keeps Name and Value in agreement with Text, as for a line that was
    // read.
    return ParseLine(std::string(key) + "=" + std::string(valueText));
}

std::vector<size_t> TIniDocument::LinesOfSection(std::string_view section) const
{
    std::vector<size_t> result;
    bool inside = false;
    for (size_t i = 0; i < FLines.size(); ++i) {
        if (FLines[i].Kind == TLineKind::Section) {
            // Decided anew at each header, so scattered parts of a section are joined and lines
            // before the first header are left out.
            inside = SameTextIgnoreCase(FLines[i].Name, Trim(section));
        }
        if (inside) {
            result.push_back(i);
        }
    }
    return result;
}

std::optional<size_t> TIniDocument::FindKey(std::string_view section, std::string_view key) const
{
    for (const size_t i : LinesOfSection(section)) {
        if (FLines[i].Kind == TLineKind::Key && SameTextIgnoreCase(FLines[i].Name, Trim(key))) {
            return i;
        }
    }
    return std::nullopt;
}

std::string TIniDocument::IndexName(std::string_view section, std::string_view key)
{
    // The zero byte keeps the two names apart; without it "ab" with "c" and "a" with "bc" would
    // share an entry.
    return Utf8UpperCase(Trim(section)) + '\0' + Utf8UpperCase(Trim(key));
}

std::optional<size_t> TIniDocument::IndexedKey(std::string_view section, std::string_view key) const
{
    // This writes to mutable members, so even a const read can modify the document.
    if (!FKeyIndexBuilt) {
        FKeyIndex.clear();
        std::string_view current;
        bool inSection = false;
        for (size_t i = 0; i < FLines.size(); ++i) {
            if (FLines[i].Kind == TLineKind::Section) {
                current = FLines[i].Name;
                // Keeps keys before the first header out of the index; otherwise they would pass
                // for keys of a section with an empty name.
                inSection = true;
            } else if (FLines[i].Kind == TLineKind::Key && inSection) {
                // emplace leaves an existing entry alone, so the first key of a name wins, as in
                // FindKey.
                FKeyIndex.emplace(IndexName(current, FLines[i].Name), i);
            }
        }
        FKeyIndexBuilt = true;
    }
    const auto found = FKeyIndex.find(IndexName(section, key));
    return found == FKeyIndex.end() ? std::nullopt : std::optional<size_t>(found->second);
}

std::optional<std::string> TIniDocument::Value(std::string_view section, std::string_view key) const
{
    if (const auto i = IndexedKey(section, key)) {
        return FLines[*i].Value;
    }
    return std::nullopt;
}

bool TIniDocument::HasSection(std::string_view section) const
{
    return !LinesOfSection(section).empty();
}

std::vector<std::string> TIniDocument::SectionNames() const
{
    std::vector<std::string> names;
    for (const TLine& line : FLines) {
        const auto same = [&](const std::string& name) { return SameTextIgnoreCase(name, line.Name); };
        if (line.Kind == TLineKind::Section && std::none_of(names.begin(), names.end(), same)) {
            names.push_back(line.Name);
        }
    }
    return names;
}

std::vector<std::string> TIniDocument::KeyNames(std::string_view section) const
{
    std::vector<std::string> names;
    for (const size_t i : LinesOfSection(section)) {
        const auto same = [&](const std::string& name) { return SameTextIgnoreCase(name, FLines[i].Name); };
        if (FLines[i].Kind == TLineKind::Key && std::none_of(names.begin(), names.end(), same)) {
            names.push_back(FLines[i].Name);
        }
    }
    return names;
}

void TIniDocument::SetValue(std::string_view section, std::string_view key, std::string_view valueText)
{
    FKeyIndexBuilt = false;
    if (const auto i = FindKey(section, key)) {
        // The key keeps the spelling it has in the file, but blanks around it are not carried
        // over.
        FLines[*i] = KeyLine(FLines[*i].Name, valueText);
        return;
    }
    const std::vector<size_t> lines = LinesOfSection(section);
    if (!lines.empty()) {
        // Starts at the header, so a section without keys gets the new one directly below it.
        // Comments and blank lines after the last key end up behind the new key.
        size_t insertAfter = lines.front();
        for (const size_t i : lines) {
            if (i != lines.front() && FLines[i].Kind == TLineKind::Section) {
                break; // the end of the section's first part
            }
            if (FLines[i].Kind == TLineKind::Key) {
                insertAfter = i;
            }
        }
        FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(insertAfter) + 1,
                      KeyLine(Trim(key), valueText));
        return;
    }
    // Sets a new section off with a blank line unless the file is empty or already ends in one.
    if (!FLines.empty() && !Trim(FLines.back().Text).empty()) {
        FLines.push_back(ParseLine(""));
    }
    FLines.push_back(ParseLine("[" + std::string(Trim(section)) + "]"));
    FLines.push_back(KeyLine(Trim(key), valueText));
}

void TIniDocument::EraseSection(std::string_view section)
{
    FKeyIndexBuilt = false;
    const std::vector<size_t> lines = LinesOfSection(section);
    // Goes backwards, so that erasing a line does not shift the positions still to come. Comments
    // and blank lines inside the section go with it.
    for (auto i = lines.rbegin(); i != lines.rend(); ++i) {
        FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(*i));
    }
}

void TIniDocument::DeleteKey(std::string_view section, std::string_view key)
{
    FKeyIndexBuilt = false;
    // Repeats until no key of the name is left; otherwise a later duplicate would become the first
    // and bring back an old value.
    while (const auto i = FindKey(section, key)) {
        FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(*i));
    }
}
