#pragma once

#include <memory>
#include <optional>
#include <string>

// A client of the display of the test's own, as another program on the desktop is one: it asks for a window
// to be lowered, and pings the program that owns a window (_NET_WM_PING), which the program answers as it
// comes to the ping among the events it handles.
class OtherClient
{
public:
    // Opens its own connection to the display; Error() says why when it could not.
    explicit OtherClient(const std::string& displayName);
    ~OtherClient();
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    const std::string& Error() const { return FError; }
    // Asks for the window (its id as xdotool gives it) to be lowered below the windows beside it, and waits
    // until the server has lowered it: a window manager passes such a request on at once for a window it
    // does not manage (one it has let go). False when the window was not lowered in time.
    bool Lower(const std::string& window);
    // Pings the program through its window and waits for its answer, twice: the program has then handled
    // every event that came before the first ping, and done what they asked of it. False when it did not
    // answer in time.
    bool WaitUntilHandled(const std::string& window);

    // The X server's time now; nothing when the server did not tell it in time.
    std::optional<unsigned long> ServerTime();
    // Sends the window a press or a release of the key (its X name: "e"), Ctrl held or not, stamped with the
    // server's time given, as the server sends the keyboard's keys: the toolkit takes it for the keyboard's.
    bool SendKey(const std::string& window, const std::string& key, bool ctrl, bool press,
                 unsigned long time);

private:
    // Pings once and waits for the answer.
    bool Ping(const std::string& window);

    struct Connection;
    std::unique_ptr<Connection> FConnection;
    std::string FError;
};
