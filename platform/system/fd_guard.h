#pragma once

#include <unistd.h>

// Closes a file descriptor when it leaves scope, unless it was released.
class TFdGuard
{
public:
    explicit TFdGuard(int fd) : FFd(fd) {}
    ~TFdGuard()
    {
        if (FFd >= 0) {
            ::close(FFd);
        }
    }
    TFdGuard(const TFdGuard&) = delete;
    TFdGuard& operator=(const TFdGuard&) = delete;
    int Release()
    {
        const int fd = FFd;
        FFd = -1;
        return fd;
    }

private:
    int FFd;
};
