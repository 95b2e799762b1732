#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A read of the input that failed: a share that dropped, a disk or stick that fails. The encoder says so in
// a line "<input>: <the system's message>" (since 6.1 "[in#0/mpegts @ 0x55d8] Error during demuxing: <the
// system's message>") and goes on as at the input's end: it ends with 0, and what it
// wrote holds the input up to there. That is no verdict on the input, which may be whole: the conversion
// failed.
//
// A share may also drop without the encoder noticing: its driver answers the reads still waiting as at the
// file's end, and the encoder ends with 0 on what it read, as on a cut file. So the input is held open from
// before the encoder starts, and read again at its end once the encoder has ended.
//
// Follows the lines of one encoder pass; the messages are the system's for failed reads (an I/O error, a
// connection lost or timed out, a handle gone stale, a device gone), in the program's language and in
// English.
// The error is one of a device, a disk or a connection to a share that failed or went away, as a read or a
// write of a file that is there meets it.
bool IsDeviceError(int error);
// The error of an open that the process's descriptors, or the system's, ran short for.
bool IsOutOfDescriptors(int error);

class TInputReadWatch
{
public:
    // Holds the input open as it lies now: construct it before the encoder starts.
    explicit TInputReadWatch(std::string input);
    ~TInputReadWatch();
    TInputReadWatch(const TInputReadWatch&) = delete;
    TInputReadWatch& operator=(const TInputReadWatch&) = delete;

    void ReadLine(std::string_view line);
    // The system's message for the failed read: the encoder's, or, where it named none, what reading the
    // input now meets: the file held cannot be read to the end it had (a share that is gone answers every
    // read), or its name leads to another file system than the one it lay on (the share's mount is gone).
    std::optional<std::string> Failure() const;

private:
    std::optional<std::string> HeldFileFailure() const;
    std::optional<std::string> PlaceFailure() const;

    std::string FInput;
    std::string FShownInput;             // as the encoder's lines show a name that is no UTF-8
    std::vector<std::string> FMessages;  // the system's messages for failed reads
    std::optional<std::string> FFailure; // what the encoder said
    int FHeld = -1;                      // the input, where it is a regular file that could be opened
    off_t FSize = 0;                     // its size then
    dev_t FDevice = 0;                   // its file system
    std::optional<dev_t> FFolderDevice;  // the file system of the folder it lay in
};
