/*
 * Builds the about window's markup in two steps: AboutTemplate joins the fixed lines and puts in
 * the font names, and FillAboutTemplate then replaces the other placeholders line by line. Values
 * are escaped or turned into links before they reach a line, so FillLine can insert the ready
 * markup unchanged. The result depends only on the arguments, as nothing is kept between calls.
 */
#include "app/model/about_text.h"

#include "platform/gui/services/link_opener.h"
#include "support/markup_escape.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// The lines of the template, "%...%" the placeholders.
constexpr std::string_view TemplateLines[] = {
    "<bbc:#FDF4B7><fc:clBlack><fn:%TEXT_FONT%>",
    "<c><fn:%TITLE_FONT%><fs:14><b>%APP_NAME%</b></fs></fn></c>",
    "",
    "<c><fs:11>%VERSION_TITLE% %APP_VERSION%</fs></c>",
    "<c><fs:10>%APP_DATE%</fs></c>",
    "<c><fs:10>%APP_LICENSE%</fs></c>",
    "<c><fs:10>%APP_AUTHOR%</fs></c>",
    "",
    "<c><fs:10>%APP_URL%</fs></c>",
    "<c><fs:10>%DONATION%</fs></c>",
    "",
    "<bbc:#C8E9FD><ln:#9ED9FC><c><fn:%TITLE_FONT%><fs:13><b>FFmpeg</b></fs></fn></c>",
    "<c><fn:%VERSION_FONT%><fs:11>%FFMPEG_VERSION%</fs></fn></c>",
    "<c>%FFMPEG_URL%</c>",
    "",
    "<bbc:#EEDBEE><ln:#DDB9DD><c><fn:%TITLE_FONT%><fs:13><b>MediaInfo</b></fs></fn></c>",
    "<c><fn:%VERSION_FONT%><fs:11>%MEDIAINFO_VERSION%</fs></fn></c>",
    "<c>%MEDIAINFO_URL%</c>",
    "",
    "<bbc:#D2E8DA><ln:#A9D3BA><c><fs:10><b>%OTHER_PROJECTS%</b></fs></c>",
    "",
    "%LIBRARIES%",
};

// Whether the address can stand in a link tag as it is: a web or mail address without blanks, control
// characters or angle brackets (a tag's parameter is read up to its ">" and never decoded).
bool IsLinkableAddress(std::string_view address)
{
    // The cast keeps bytes from 0x80 up out of the first test; as negative chars they would
    // compare below the blank and be turned down here.
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == '<' || c == '>' || c == 0x7F)
            return false;
    return IsWebOrMailAddress(std::string(address));
}

// Gives one "<li>" entry per library, with CR LF between entries, so one template line can grow
// into several. A library "X" under "MIT" without a usable address becomes "<li>X (MIT)</li>". An
// empty list gives an empty string, which makes FillLine drop the line.
std::string LibraryItems(const std::vector<TAboutLibrary>& libraries)
{
    std::string items;
    for (const TAboutLibrary& library : libraries) {
        if (!items.empty())
            items += "\r\n";
        items += "<li>" + EscapeTagText(library.Name);
        if (!library.Licence.empty())
            items += " (" + EscapeTagText(library.Licence) + ")";
        // The address serves as its own link text. The blank before it is added only with a link,
        // so an entry without one has no stray blank at its end.
        if (const std::string link = AboutLink(library.Address, library.Address); !link.empty())
            items += " " + link;
        items += "</li>";
    }
    return items;
}

// Each placeholder with its markup; empty markup for a value that is not there.
std::vector<std::pair<std::string_view, std::string>> PlaceholderMarkup(const TAboutValues& values)
{
    // Each name ends with its own "%", so none is the beginning of another and the order of the
    // entries does not affect the search.
    return {
        {"%APP_NAME%", EscapeTagText(values.AppName)},
        {"%VERSION_TITLE%", EscapeTagText(values.VersionTitle)},
        {"%APP_VERSION%", EscapeTagText(values.AppVersion)},
        {"%APP_DATE%", EscapeTagText(values.AppDate)},
        {"%APP_LICENSE%", EscapeTagText(values.AppLicence)},
        {"%APP_AUTHOR%", EscapeTagText(values.AppAuthor)},
        {"%FFMPEG_VERSION%", EscapeTagText(values.FFmpegVersion)},
        {"%MEDIAINFO_VERSION%", EscapeTagText(values.MediaInfoVersion)},
        {"%APP_URL%", AboutLink(values.AppUrl, values.AppUrl)},
        {"%DONATION%", AboutLink(values.DonationUrl, values.Donation, true)},
        {"%FFMPEG_URL%", AboutLink(values.FFmpegUrl, values.FFmpegUrl)},
        {"%MEDIAINFO_URL%", AboutLink(values.MediaInfoUrl, values.MediaInfoUrl)},
        {"%OTHER_PROJECTS%", EscapeTagText(values.OtherProjects)},
        {"%LIBRARIES%", LibraryItems(values.Libraries)},
    };
}

bool StartsWithIgnoringCase(std::string_view text, size_t at, std::string_view name)
{
    // The position must not lie past the end of the text, or the unsigned subtraction would wrap
    // around; FillLine passes only positions inside the line.
    if (text.size() - at < name.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[at + i])) !=
            std::toupper(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// Fills the placeholders of one line in a single pass, so that a value holding a placeholder's name stays
// as it is. False when the line had placeholders and every one of them was empty: the line is left out.
bool FillLine(std::string_view line, const std::vector<std::pair<std::string_view, std::string>>& markup,
              std::string& filled)
{
    // Two flags, because one filled placeholder is enough to keep a line: "%VERSION_TITLE%
    // %APP_VERSION%" stays when only the version is known.
    bool hadPlaceholder = false, hadValue = false;
    for (size_t at = 0; at < line.size();) {
        const auto found = std::find_if(markup.begin(), markup.end(), [&](const auto& entry) {
            return line[at] == '%' && StartsWithIgnoringCase(line, at, entry.first);
        });
        // A "%" that starts no known name is copied like any other character.
        if (found == markup.end()) {
            filled += line[at++];
            continue;
        }
        filled += found->second;
        hadPlaceholder = true;
        hadValue = hadValue || !found->second.empty();
        at += found->first.size();
    }
    // A line without placeholders, such as an empty spacer line, is kept.
    return !hadPlaceholder || hadValue;
}

} // namespace

std::string AboutLink(std::string_view address, std::string_view shownText, bool bold)
{
    // The address goes into the tag below without escaping, so this check has to come first.
    if (!IsLinkableAddress(address) || shownText.empty())
        return {};
    const std::string text = bold ? "<b>" + EscapeTagText(shownText) + "</b>" : EscapeTagText(shownText);
    return "<a:" + std::string(address) + ">" + text + "</a>";
}

std::string AboutTemplate(const TAboutFonts& fonts)
{
    std::string text;
    for (const std::string_view line : TemplateLines) {
        // An empty text marks the first line only because the first template line is not empty
        // itself.
        if (!text.empty())
            text += "\r\n";
        text += line;
    }
    const std::pair<std::string_view, const std::string&> faces[] = {
        {"%TEXT_FONT%", fonts.Text}, {"%TITLE_FONT%", fonts.Title}, {"%VERSION_FONT%", fonts.Versions}};
    // The search goes on behind the inserted face, so a face containing the placeholder's name
    // cannot make the loop endless. Unlike FillLine, this search is case-sensitive.
    for (const auto& [name, face] : faces)
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + face.size()))
            text.replace(at, name.size(), face);
    return text;
}

std::string FillAboutTemplate(std::string_view aboutTemplate, const TAboutValues& values)
{
    const auto markup = PlaceholderMarkup(values);
    std::string filled;
    size_t start = 0;
    bool first = true;
    // "<=" lets the last line through even when it is empty, as after a final CR LF or for an
    // empty template. Behind the last line start becomes size + 2, which ends the loop.
    while (start <= aboutTemplate.size()) {
        size_t end = aboutTemplate.find("\r\n", start);
        if (end == std::string_view::npos)
            end = aboutTemplate.size();
        std::string line;
        if (FillLine(aboutTemplate.substr(start, end - start), markup, line)) {
            // A flag is needed because the first kept line may be empty, and filled would then
            // still look untouched.
            if (!first)
                filled += "\r\n";
            filled += line;
            first = false;
        }
        start = end + 2;
    }
    return filled;
}
