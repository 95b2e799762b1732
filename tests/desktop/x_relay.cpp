#include "x_relay.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <X11/Xlib.h>

namespace {

constexpr uint8_t GetPropertyCode = 20;
constexpr uint8_t SendEventCode = 25;
constexpr uint8_t ClientMessageCode = 33;

int Connect(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

int Listen(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::listen(fd, 8) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        // A peer that has gone ends the connection, not the test program.
        const ssize_t written = ::send(fd, data, size, MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Locks a display number as an X server does: the file holds the locking process's id, ten wide.
bool LockDisplay(const std::string& lock)
{
    const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    if (fd < 0)
        return false;
    char pid[16];
    const int size = std::snprintf(pid, sizeof(pid), "%10d\n", static_cast<int>(::getpid()));
    const bool written = ::write(fd, pid, static_cast<size_t>(size)) == size;
    ::close(fd);
    if (!written)
        ::unlink(lock.c_str());
    return written;
}

size_t Padded(size_t size)
{
    return (size + 3) / 4 * 4;
}

// One client's connection, relayed: the server's bytes pass as they come, the client's request by request.
struct Connection
{
    int Client = -1;
    int Server = -1;
    bool SetUp = false;
    bool BigEndian = false;
    bool Held = false;
    std::vector<uint8_t> Asked; // the client's bytes not relayed yet

    uint32_t Card(size_t at, size_t size) const
    {
        uint32_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value |= static_cast<uint32_t>(Asked[at + (BigEndian ? size - 1 - i : i)]) << (8 * i);
        return value;
    }
    // The size of the setup or request at the front, once enough of it has come to tell; 0 before.
    size_t FrontSize() const
    {
        if (!SetUp) {
            if (Asked.size() < 12)
                return 0;
            return 12 + Padded(Card(6, 2)) + Padded(Card(8, 2));
        }
        if (Asked.size() < 4)
            return 0;
        const uint32_t length = Card(2, 2);
        if (length != 0)
            return length * 4u;
        return Asked.size() < 8 ? 0 : Card(4, 4) * 4u; // a big request
    }
};

} // namespace

struct XRelay::Relay
{
    std::string ServerPath;
    std::string Path;
    std::string LockPath;
    int Listening = -1;
    int Wake[2] = {-1, -1};
    std::mutex Lock;
    std::vector<Connection> Connections;
    std::string ServerName;
    uint32_t StatesAtom = 0; // _NET_WM_STATE's
    uint8_t HoldCode = 0;
    uint32_t HoldSubject = 0; // the window the request that starts the hold is about, or the state a
                              // request of the window manager adds; 0: none asked
    bool HoldAfter = false;   // whether that request is relayed, or held with what follows
    std::atomic<bool> Holding = false;
    std::atomic<bool> Stop = false;
    std::thread Thread;

    ~Relay()
    {
        for (const Connection& c : Connections) {
            ::close(c.Client);
            ::close(c.Server);
        }
        for (const int fd : {Listening, Wake[0], Wake[1]})
            if (fd >= 0)
                ::close(fd);
        if (!Path.empty())
            ::unlink(Path.c_str());
        if (!LockPath.empty())
            ::unlink(LockPath.c_str());
    }

    void Run()
    {
        while (!Stop) {
            std::vector<pollfd> polled{{Listening, POLLIN, 0}, {Wake[0], POLLIN, 0}};
            {
                const std::lock_guard<std::mutex> guard(Lock);
                for (const Connection& c : Connections) {
                    polled.push_back({c.Client, POLLIN, 0});
                    polled.push_back({c.Server, POLLIN, 0});
                }
            }
            if (::poll(polled.data(), polled.size(), -1) < 0)
                continue;
            if (polled[1].revents) {
                char drained[64];
                [[maybe_unused]] const ssize_t read = ::read(Wake[0], drained, sizeof(drained));
            }
            if (polled[0].revents & POLLIN)
                Accept();
            const std::lock_guard<std::mutex> guard(Lock);
            for (size_t i = 0; i < Connections.size(); ++i) {
                Connection& c = Connections[i];
                const bool fromClient = polled.size() > 2 + 2 * i && polled[2 + 2 * i].revents;
                const bool fromServer = polled.size() > 3 + 2 * i && polled[3 + 2 * i].revents;
                if ((fromServer && !RelayServer(c)) || (fromClient && !ReadClient(c))) {
                    ::close(c.Client);
                    ::close(c.Server);
                    c.Client = c.Server = -1;
                    continue;
                }
                RelayRequests(c);
            }
            std::erase_if(Connections, [](const Connection& c) { return c.Client < 0; });
        }
    }

    void Accept()
    {
        const int client = ::accept4(Listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        const int server = Connect(ServerPath);
        if (server < 0) {
            ::close(client);
            return;
        }
        const std::lock_guard<std::mutex> guard(Lock);
        Connection made;
        made.Client = client;
        made.Server = server;
        Connections.push_back(std::move(made));
    }

    static bool RelayServer(Connection& c)
    {
        uint8_t buffer[65536];
        const ssize_t read = ::read(c.Server, buffer, sizeof(buffer));
        return read > 0 && WriteAll(c.Client, buffer, static_cast<size_t>(read));
    }

    static bool ReadClient(Connection& c)
    {
        uint8_t buffer[65536];
        const ssize_t read = ::read(c.Client, buffer, sizeof(buffer));
        if (read <= 0)
            return false;
        if (c.Asked.empty() && !c.SetUp)
            c.BigEndian = buffer[0] == 'B';
        c.Asked.insert(c.Asked.end(), buffer, buffer + read);
        return true;
    }

    // Relays the client's whole requests until a hold begins.
    void RelayRequests(Connection& c)
    {
        while (!c.Held && c.Client >= 0) {
            const size_t size = c.FrontSize();
            if (size == 0 || c.Asked.size() < size)
                return;
            const bool holds = StartsHold(c);
            const uint32_t requestedWindow = holds && HoldCode == SendEventCode ? c.Card(16, 4) : 0;
            if (holds && !HoldAfter) {
                StartHolding(c);
                return;
            }
            if (!WriteAll(c.Server, c.Asked.data(), size))
                return;
            c.Asked.erase(c.Asked.begin(), c.Asked.begin() + static_cast<std::ptrdiff_t>(size));
            c.SetUp = true;
            if (holds)
                HoldNext(c, requestedWindow);
        }
    }

    // A state requested (for requestedWindow): the hold begins at the client's next read of a property of
    // that window; any other hold, after the request just relayed.
    void HoldNext(Connection& c, uint32_t requestedWindow)
    {
        if (HoldCode != SendEventCode) {
            StartHolding(c);
            return;
        }
        HoldCode = GetPropertyCode;
        HoldSubject = requestedWindow;
        HoldAfter = false;
    }

    // Whether the whole request at the front of the connection is the one the hold begins at.
    bool StartsHold(const Connection& c) const
    {
        if (!c.SetUp || HoldSubject == 0 || c.Asked[0] != HoldCode)
            return false;
        // A client message's event follows the request's twelve bytes: its type eight bytes into it, then
        // the action (1: add) and the one or two states it is about.
        if (HoldCode == SendEventCode)
            return c.Asked.size() >= 36 && (c.Asked[12] & 0x7f) == ClientMessageCode &&
                   c.Card(20, 4) == StatesAtom && c.Card(24, 4) == 1 &&
                   (c.Card(28, 4) == HoldSubject || c.Card(32, 4) == HoldSubject);
        const bool big = c.Card(2, 2) == 0;
        return c.Card(big ? 8 : 4, 4) == HoldSubject;
    }

    void StartHolding(Connection& c)
    {
        HoldSubject = 0;
        c.Held = true;
        Holding = true;
    }

    void WakeUp() const { [[maybe_unused]] const ssize_t written = ::write(Wake[1], "w", 1); }
};

XRelay::XRelay(const std::string& serverName)
{
    auto relay = std::make_unique<Relay>();
    relay->ServerName = serverName;
    relay->ServerPath = "/tmp/.X11-unix/X" + serverName.substr(1);
    // The first display number free above the server's, locked as a server locks its own: no server
    // started meanwhile (by another test program) takes it.
    for (int number = std::stoi(serverName.substr(1)) + 100; number < 1000 && relay->Listening < 0;
         ++number) {
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (!LockDisplay(lock))
            continue;
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        relay->Listening = Listen(path);
        if (relay->Listening < 0) {
            ::unlink(lock.c_str());
            continue;
        }
        relay->Path = path;
        relay->LockPath = lock;
        FName = ":" + std::to_string(number);
    }
    if (relay->Listening < 0 || ::pipe2(relay->Wake, O_CLOEXEC) != 0) {
        FError = "the relay could not listen beside " + serverName;
        return;
    }
    relay->Thread = std::thread([r = relay.get()] { r->Run(); });
    FRelay = std::move(relay);
}

XRelay::~XRelay()
{
    if (!FRelay)
        return;
    FRelay->Stop = true;
    FRelay->WakeUp();
    FRelay->Thread.join();
}

void XRelay::HoldAfter(XRequest request, const std::string& window)
{
    Hold(static_cast<uint8_t>(request), static_cast<uint32_t>(std::stoul(window)), true);
}

void XRelay::HoldAt(XRequest request, const std::string& window)
{
    Hold(static_cast<uint8_t>(request), static_cast<uint32_t>(std::stoul(window)), false);
}

void XRelay::HoldAtReadAfterStateAdded(const std::string& state)
{
    if (!FRelay)
        return;
    ::Display* display = XOpenDisplay(FRelay->ServerName.c_str());
    if (!display)
        return;
    const auto statesAtom = static_cast<uint32_t>(XInternAtom(display, "_NET_WM_STATE", False));
    const auto atom = static_cast<uint32_t>(XInternAtom(display, state.c_str(), False));
    XCloseDisplay(display);
    {
        const std::lock_guard<std::mutex> guard(FRelay->Lock); // the relay's thread reads it
        FRelay->StatesAtom = statesAtom;
    }
    Hold(SendEventCode, atom, true);
}

void XRelay::Hold(uint8_t request, uint32_t subject, bool after)
{
    if (!FRelay)
        return;
    const std::lock_guard<std::mutex> guard(FRelay->Lock);
    FRelay->HoldCode = request;
    FRelay->HoldSubject = subject;
    FRelay->HoldAfter = after;
}

bool XRelay::Holding() const
{
    return FRelay && FRelay->Holding;
}

void XRelay::Release()
{
    if (!FRelay)
        return;
    {
        const std::lock_guard<std::mutex> guard(FRelay->Lock);
        FRelay->HoldSubject = 0;
        FRelay->Holding = false;
        for (Connection& c : FRelay->Connections) {
            c.Held = false;
            FRelay->RelayRequests(c);
        }
    }
    FRelay->WakeUp();
}
