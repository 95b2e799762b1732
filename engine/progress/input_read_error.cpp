#include "engine/progress/input_read_error.h"

#include "support/utf8.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The errors of a read that failed although the file is there: the device, the disk or the connection to
// the share failed.
constexpr std::array ReadErrors = {
    EIO,         ENOTCONN, ECONNABORTED, ECONNRESET, ETIMEDOUT, EHOSTDOWN, EHOSTUNREACH, ENETDOWN, ENETRESET,
    ENETUNREACH, ESTALE,   ENXIO,        ENODEV,     ENOMEDIUM, EREMOTEIO, ENOLINK,      EUCLEAN,  ESHUTDOWN,
};

bool IsReadError(int error)
{
    return std::find(ReadErrors.begin(), ReadErrors.end(), error) != ReadErrors.end();
}

// The system's message for the error in English, as the encoder prints it.
std::string EnglishMessage(int error)
{
    static const locale_t english = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return english ? ::strerror_l(error, english) : std::strerror(error);
}

std::string_view TrimmedEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

// The line ends with "<name>: <message>".
bool EndsWithMessage(std::string_view line, std::string_view name, std::string_view message)
{
    const size_t length = name.size() + 2 + message.size();
    return !name.empty() && line.size() >= length && line.ends_with(message) &&
           line.substr(line.size() - length, name.size()) == name &&
           line.substr(line.size() - message.size() - 2, 2) == ": ";
}

// A read error that reading the file's first and last bytes meets now; a file that is not there meets none.
std::optional<int> ReadErrorNow(const std::string& fileName)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return IsReadError(errno) ? std::optional<int>(errno) : std::nullopt;
    struct stat status
    {
    };
    char byte;
    std::optional<int> error;
    if (::fstat(fd, &status) != 0 || ::pread(fd, &byte, 1, 0) < 0 ||
        (status.st_size > 1 && ::pread(fd, &byte, 1, status.st_size - 1) < 0))
        error = errno;
    ::close(fd);
    return error && IsReadError(*error) ? error : std::nullopt;
}

} // namespace

TInputReadWatch::TInputReadWatch(std::string input)
    : FInput(std::move(input)), FShownInput(SanitizeUtf8(FInput))
{
    for (const int error : ReadErrors) {
        FMessages.push_back(EnglishMessage(error));
        if (const std::string translated = std::strerror(error); translated != FMessages.back())
            FMessages.push_back(translated);
    }
}

void TInputReadWatch::ReadLine(std::string_view line)
{
    if (FFailure)
        return;
    line = TrimmedEnd(line);
    for (const std::string& message : FMessages) {
        if (EndsWithMessage(line, FInput, message) || EndsWithMessage(line, FShownInput, message)) {
            FFailure = message;
            return;
        }
    }
}

std::optional<std::string> TInputReadWatch::Failure() const
{
    if (FFailure)
        return FFailure;
    if (const std::optional<int> error = ReadErrorNow(FInput))
        return std::string(std::strerror(*error));
    return std::nullopt;
}
