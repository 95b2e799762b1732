#pragma once

// The X protocol's events as the toolkit hands them to a native event filter: 32 bytes each, the event code
// first, its high bit marking an event another client sent. For the layer's own sources.

#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <optional>

// The event's code without the sent-by-a-client bit; nothing for a message that is no X event.
inline std::optional<uint8_t> XEventCode(const QByteArray& type, const void* message)
{
    constexpr uint8_t SentByAClient = 0x80;
    if (type != "xcb_generic_event_t")
        return std::nullopt;
    return static_cast<uint8_t>(*static_cast<const uint8_t*>(message) & ~SentByAClient);
}

// The window an event names at the byte it keeps it at.
inline uint32_t XEventWindow(const void* message, size_t at)
{
    uint32_t window = 0;
    std::memcpy(&window, static_cast<const uint8_t*>(message) + at, sizeof window);
    return window;
}
