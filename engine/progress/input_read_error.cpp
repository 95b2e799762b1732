#include "engine/progress/input_read_error.h"

#include "engine/kit/path_parts.h"
#include "engine/progress/encoder_part_names.h"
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
        return IsDeviceError(errno) ? std::optional<int>(errno) : std::nullopt;
    struct stat status
    {
    };
    char byte;
    std::optional<int> error;
    if (::fstat(fd, &status) != 0 || ::pread(fd, &byte, 1, 0) < 0 ||
        (status.st_size > 1 && ::pread(fd, &byte, 1, status.st_size - 1) < 0))
        error = errno;
    ::close(fd);
    return error && IsDeviceError(*error) ? error : std::nullopt;
}

std::optional<dev_t> DeviceOf(const std::string& fileName)
{
    struct stat status
    {
    };
    if (::stat(fileName.c_str(), &status) != 0)
        return std::nullopt;
    return status.st_dev;
}

std::optional<std::string> ReadFailureText(int error)
{
    if (!IsDeviceError(error))
        return std::nullopt;
    return std::string(std::strerror(error));
}

constexpr const char* PlaceGoneText = "the disk or share it lay on is gone";

} // namespace

bool IsDeviceError(int error)
{
    return std::find(ReadErrors.begin(), ReadErrors.end(), error) != ReadErrors.end();
}

bool IsOutOfDescriptors(int error)
{
    return error == EMFILE || error == ENFILE;
}

TInputReadWatch::TInputReadWatch(std::string input)
    : FInput(std::move(input)), FShownInput(SanitizeUtf8(FInput))
{
    for (const int error : ReadErrors) {
        FMessages.push_back(EnglishMessage(error));
        if (const std::string translated = std::strerror(error); translated != FMessages.back())
            FMessages.push_back(translated);
    }
    FHeld = ::open(FInput.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status
    {
    };
    if (FHeld >= 0 && (::fstat(FHeld, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(FHeld);
        FHeld = -1;
    }
    if (FHeld < 0)
        return;
    FSize = status.st_size;
    FDevice = status.st_dev;
    FFolderDevice = DeviceOf(FolderPart(FInput));
}

TInputReadWatch::~TInputReadWatch()
{
    if (FHeld >= 0)
        ::close(FHeld);
}

void TInputReadWatch::ReadLine(std::string_view line)
{
    if (FFailure)
        return;
    line = TrimmedEnd(line);
    const bool inputFileLine = IsInputFileLine(line);
    for (const std::string& message : FMessages) {
        if (EndsWithMessage(line, FInput, message) || EndsWithMessage(line, FShownInput, message) ||
            (inputFileLine && line.ends_with(": " + message))) {
            FFailure = message;
            return;
        }
    }
}

std::optional<std::string> TInputReadWatch::Failure() const
{
    if (FFailure)
        return FFailure;
    if (const std::optional<std::string> failure = HeldFileFailure())
        return failure;
    if (const std::optional<std::string> failure = PlaceFailure())
        return failure;
    if (const std::optional<int> error = ReadErrorNow(FInput))
        return std::string(std::strerror(*error));
    return std::nullopt;
}

// The file the encoder read, whatever became of its name: its last byte as it began is still there.
std::optional<std::string> TInputReadWatch::HeldFileFailure() const
{
    if (FHeld < 0 || FSize == 0)
        return std::nullopt;
    struct stat status
    {
    };
    if (::fstat(FHeld, &status) != 0)
        return ReadFailureText(errno);
    char byte;
    const ssize_t read = ::pread(FHeld, &byte, 1, FSize - 1);
    if (read < 0)
        return ReadFailureText(errno);
    if (read == 0)
        return std::string("it became shorter while it was read");
    return std::nullopt;
}

// The name still leads into the file system the input lay on. A local input removed or replaced meanwhile is
// no failed read: the file held was read whole.
std::optional<std::string> TInputReadWatch::PlaceFailure() const
{
    if (FHeld < 0)
        return std::nullopt;
    struct stat status
    {
    };
    if (::stat(FInput.c_str(), &status) == 0)
        return status.st_dev == FDevice ? std::nullopt : std::optional<std::string>(PlaceGoneText);
    if (errno != ENOENT)
        return ReadFailureText(errno);
    const std::optional<dev_t> folder = DeviceOf(FolderPart(FInput));
    if (FFolderDevice && folder == FFolderDevice)
        return std::nullopt;
    return std::string(PlaceGoneText);
}
