#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The requests a hold may begin at or after, by their codes in the X protocol; each names the window it is
// about first.
enum class XRequest : uint8_t
{
    GetWindowAttributes = 3,
    ReparentWindow = 7,
    MapWindow = 8,
    TranslateCoordinates = 40,
};

// A display of its own that relays each connection to the X server as it comes, for a client (the window
// manager, the program) to run on: the test may hold that client's requests from a chosen one on, as a
// loaded machine holds a process between two of its steps, while the server and every other client go on.
// The client waits at the first answer it needs.
class XRelay
{
public:
    // Listens as a display of its own in front of the server's (":5"); Error() says why when it could not.
    explicit XRelay(const std::string& serverName);
    ~XRelay();
    XRelay(const XRelay&) = delete;
    XRelay& operator=(const XRelay&) = delete;

    const std::string& Error() const { return FError; }
    // ":<number>", for the client's DISPLAY.
    const std::string& Name() const { return FName; }
    // The next such request about the window (its id as xdotool gives it) is relayed, and what its client
    // asks after it is held until Release.
    void HoldAfter(XRequest request, const std::string& window);
    // The next such request about the window is held, and what its client asks after it, until Release.
    void HoldAt(XRequest request, const std::string& window);
    // The next request a client sends the window manager to add the state (as "_NET_WM_STATE_MAXIMIZED_HORZ")
    // to any window is relayed with what follows it, up to the client's next read of a property of that
    // window, which is held with what follows it until Release: the client waits for the server while the
    // manager acts on the request.
    void HoldAtReadAfterStateAdded(const std::string& state);
    // Whether that request has come and the client's next ones are held.
    bool Holding() const;
    // Relays what was held, and what comes, as it comes.
    void Release();

private:
    void Hold(uint8_t request, uint32_t subject, bool after);

    struct Relay;
    std::unique_ptr<Relay> FRelay;
    std::string FError;
    std::string FName;
};

// A hold of the relay ended, whatever the test's outcome.
class ReleasedAtEnd
{
public:
    explicit ReleasedAtEnd(XRelay& relay) : FRelay(relay) {}
    ~ReleasedAtEnd() { FRelay.Release(); }
    ReleasedAtEnd(const ReleasedAtEnd&) = delete;
    ReleasedAtEnd& operator=(const ReleasedAtEnd&) = delete;

private:
    XRelay& FRelay;
};
