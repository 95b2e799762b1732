/*
 * Turns numbered clipboard formats into MIME types and moves their data to and from Qt's
 * clipboard. Puts and clears gather in a pending session, which the outermost Close hands to Qt in
 * one piece; reads take the pending session first and the system clipboard otherwise. Text, bytes
 * and memory blocks all pass through the same Put and AsBytes paths, so the format table decides
 * what is published and found. The list of registered names is shared by the whole program, and a
 * name's position in it is its id. The last part builds and reads the offset header of HTML
 * clipboard text.
 */
#include "platform/gui/services/clipboard.h"

#include "platform/gui/core/exceptions.h"
#include "platform/gui/services/dropped_files.h"
#include "platform/gui/services/shell.h"
#include "support/utf8.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <charconv>
#include <map>
#include <vector>

namespace {

constexpr TClipboardFormat FirstRegisteredFormat = 0xC000;

// An id is a position in this list, so names may only be appended: removing or reordering one
// would change the meaning of ids already given out. The local static is made at first use, so a
// format can be registered even while other globals are being initialized.
std::vector<std::string>& RegisteredNames()
{
    static std::vector<std::string> names;
    return names;
}

std::string RegisteredName(TClipboardFormat format)
{
    const auto& names = RegisteredNames();
    // For a format below the first registered one the subtraction wraps to a huge index; the range
    // test in the next line keeps it from being used. 0xC001 gives index 1, the second name
    // registered.
    const size_t index = format - FirstRegisteredFormat;
    return format >= FirstRegisteredFormat && index < names.size() ? names[index] : std::string();
}

std::vector<QString> MimeTypesOf(TClipboardFormat format)
{
    std::vector<QString> types;
    for (const std::string& type : ClipboardFormatMimeTypes(format))
        types.push_back(QString::fromStdString(type));
    return types;
}

bool IsHtmlFormat(TClipboardFormat format)
{
    return SameTextIgnoreCase(RegisteredName(format), HtmlFormatName);
}

QClipboard& SystemClipboard()
{
    // The cast also refuses a QCoreApplication without a GUI, not just a missing application
    // object.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw EInvalidOperation("The clipboard is not available without the application object");
    return *QGuiApplication::clipboard();
}

} // namespace

std::vector<std::string> ClipboardFormatMimeTypes(TClipboardFormat format)
{
    switch (format) {
    case CF_TEXT:
    case CF_UNICODETEXT:
        return {"text/plain"};
    case CF_HDROP:
        return {"text/uri-list"};
    }
    const std::string name = RegisteredName(format);
    if (name.empty())
        return {};
    if (SameTextIgnoreCase(name, RtfFormatName))
        return {"text/rtf", "application/rtf"};
    if (SameTextIgnoreCase(name, HtmlFormatName))
        return {"text/html"};
    // Any other registered name serves as the MIME type itself, unchanged.
    return {name};
}

TClipboardFormat RegisterClipboardFormat(const std::string& name)
{
    auto& names = RegisteredNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (SameTextIgnoreCase(names[i], name))
            return static_cast<TClipboardFormat>(FirstRegisteredFormat + i);
    names.push_back(name);
    return static_cast<TClipboardFormat>(FirstRegisteredFormat + names.size() - 1);
}

// What the open session has put so far; it replaces the clipboard's content at the last Close.
struct TClipboard::Session
{
    // Never null while a session exists: Clear and Put fill it as soon as they make the session,
    // and Close and the readers use it unchecked.
    std::unique_ptr<QMimeData> data;
};

TClipboard::TClipboard() = default;
TClipboard::~TClipboard()
{
    GlobalFree(handedOut_);
}

void TClipboard::Open()
{
    // A nested Open keeps what was put so far. The session itself is made by the first Put or
    // Clear, so an Open and Close with nothing between them leave the system clipboard as it was.
    if (openCount_++ == 0)
        session_.reset();
}

void TClipboard::Close()
{
    // The zero test comes before the decrement, so a surplus Close is ignored and cannot drive the
    // count negative.
    if (openCount_ == 0 || --openCount_ > 0 || !session_)
        return;
    // The session ends before Qt is called, so an exception from SystemClipboard leaves no stale
    // data behind for later reads.
    std::unique_ptr<QMimeData> data = std::move(session_->data);
    session_.reset();
    if (data->formats().isEmpty())
        SystemClipboard().clear();
    else
        SystemClipboard().setMimeData(data.release());
}

void TClipboard::Clear()
{
    Open();
    // A fresh session throws away whatever the open one had gathered; if nothing is put after it,
    // Close finds no formats and clears the clipboard.
    session_ = std::make_unique<Session>();
    session_->data = std::make_unique<QMimeData>();
    Close();
}

void TClipboard::Put(TClipboardFormat format, const std::string& bytes)
{
    const std::vector<QString> types = MimeTypesOf(format);
    // Checked before Open, so that the exception cannot leave the open count raised.
    if (types.empty())
        throw EInvalidOperation("Unknown clipboard format " + std::to_string(format));
    Open();
    if (!session_) {
        session_ = std::make_unique<Session>();
        session_->data = std::make_unique<QMimeData>();
    }
    // The same bytes go under every type of the format, so rich text is found by readers of either
    // text/rtf or application/rtf.
    for (const QString& type : types)
        session_->data->setData(type, QByteArray::fromStdString(bytes));
    Close();
}

bool TClipboard::HasFormat(TClipboardFormat format) const
{
    const QMimeData* data = session_ ? session_->data.get() : SystemClipboard().mimeData();
    if (!data)
        return false;
    for (const QString& type : MimeTypesOf(format))
        if (data->hasFormat(type))
            return true;
    return false;
}

std::string TClipboard::AsText() const
{
    return AsBytes(CF_UNICODETEXT);
}

void TClipboard::SetAsText(const std::string& text)
{
    Put(CF_UNICODETEXT, text);
}

std::string TClipboard::AsBytes(TClipboardFormat format) const
{
    const QMimeData* data = session_ ? session_->data.get() : SystemClipboard().mimeData();
    if (!data)
        return {};
    if (format == CF_TEXT || format == CF_UNICODETEXT)
        return data->text().toStdString();
    for (const QString& type : MimeTypesOf(format))
        if (data->hasFormat(type))
            return data->data(type).toStdString();
    return {};
}

void TClipboard::SetAsBytes(TClipboardFormat format, const std::string& bytes)
{
    // HTML whose header does not parse, such as a bare document, is put as it came.
    if (IsHtmlFormat(format))
        if (const auto parts = ParseHtmlClipboardText(bytes)) {
            Put(format, parts->Document);
            return;
        }
    Put(format, bytes);
}

int TClipboard::GetTextBuf(char* buffer, int size) const
{
    if (!buffer || size <= 0)
        return 0;
    // One byte is kept for the zero. With size 4, "aé€" (1, 2 and 3 bytes) gives "aé" and the
    // answer 3; with size 3 it gives "a" and 1.
    const std::string text = Utf8PrefixWithin(AsText(), static_cast<size_t>(size - 1));
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = '\0';
    return static_cast<int>(text.size());
}

HGLOBAL TClipboard::GetAsHandle(TClipboardFormat format)
{
    // The earlier block goes first, so its handle is dead even when this call answers nullptr. The
    // caller must not free the block it gets.
    handedOut_ = GlobalFree(handedOut_);
    if (!HasFormat(format))
        return nullptr;
    if (format == CF_HDROP)
        handedOut_ = MakeDropFiles(FileNamesFromUriList(AsBytes(CF_HDROP)));
    else
        handedOut_ = GlobalFromBytes(AsBytes(format), true);
    return handedOut_;
}

void TClipboard::SetAsHandle(TClipboardFormat format, HGLOBAL block)
{
    std::string bytes;
    if (format == CF_HDROP) {
        for (const std::string& name : DropFileNames(block))
            bytes += QUrl::fromLocalFile(QString::fromStdString(name)).toString().toStdString() + "\r\n";
    } else {
        bytes = GlobalBytes(block, true);
    }
    // The bytes have been copied out by now, and freeing before the put means the block is
    // consumed even if the format is unknown and SetAsBytes throws.
    GlobalFree(block);
    SetAsBytes(format, bytes);
}

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}

std::string BuildHtmlClipboardText(const std::string& fragment)
{
    const std::string before = "<!DOCTYPE html>\r\n"
                               "<HTML>\r\n"
                               "<HEAD>\r\n"
                               "<TITLE>The HTML Clipboard</TITLE>\r\n"
                               "<BASE HREF=\"about:blank\">\r\n"
                               "</HEAD>\r\n"
                               "<BODY>\r\n"
                               "<!--StartFragment-->\r\n";
    const std::string after = "\r\n"
                              "<!--EndFragment-->\r\n"
                              "</BODY>\r\n"
                              "</HTML>\r\n";
    // The offsets count the header itself, whose length depends on their digits: grow until it settles.
    std::string header;
    size_t headerLength = 0;
    // A 10-byte fragment takes three passes: assumed length 0 gives a header of 75 bytes, 75 gives
    // 76, and 76 gives 76 again. The offsets are then StartHTML 76, StartFragment 210, EndFragment
    // 220 and EndHTML 260. Larger offsets never have fewer digits, so the length only grows until
    // it settles.
    for (;;) {
        const size_t startFragment = headerLength + before.size();
        const size_t endFragment = startFragment + fragment.size();
        header = "Version:0.9\r\nStartHTML:" + std::to_string(headerLength) +
                 "\r\nEndHTML:" + std::to_string(endFragment + after.size()) +
                 "\r\nStartFragment:" + std::to_string(startFragment) +
                 "\r\nEndFragment:" + std::to_string(endFragment) + "\r\n";
        if (header.size() == headerLength)
            break;
        headerLength = header.size();
    }
    return header + before + fragment + after;
}

std::optional<THtmlClipboardParts> ParseHtmlClipboardText(const std::string& text)
{
    std::map<std::string, size_t> offsets;
    size_t lineStart = 0;
    // The header ends at the first line that starts with '<'.
    while (lineStart < text.size() && text[lineStart] != '<') {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = text.size();
        const std::string line = text.substr(lineStart, lineEnd - lineStart);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            size_t value = 0;
            const char* first = line.data() + colon + 1;
            const char* last = line.data() + line.size() - (line.ends_with('\r') ? 1 : 0);
            const auto [end, error] = std::from_chars(first, last, value);
            // Only a value that is a whole unsigned number counts: "Version:0.9" stops at the
            // point and is skipped, and so is "StartHTML:-1", which then counts as missing. A key
            // given twice keeps its last value.
            if (error == std::errc() && end == last)
                offsets[line.substr(0, colon)] = value;
        }
        lineStart = lineEnd + 1;
    }
    // Listed in the order their offsets must follow; equal neighbours are allowed, so a fragment
    // may be empty. This check keeps the subtractions below from wrapping and substr from starting
    // beyond the text.
    const char* keys[] = {"StartHTML", "StartFragment", "EndFragment", "EndHTML"};
    size_t previous = 0;
    for (const char* key : keys) {
        const auto found = offsets.find(key);
        if (found == offsets.end() || found->second < previous || found->second > text.size())
            return std::nullopt;
        previous = found->second;
    }
    const size_t startHtml = offsets["StartHTML"], endHtml = offsets["EndHTML"];
    const size_t startFragment = offsets["StartFragment"], endFragment = offsets["EndFragment"];
    return THtmlClipboardParts{text.substr(startHtml, endHtml - startHtml),
                               text.substr(startFragment, endFragment - startFragment)};
}
