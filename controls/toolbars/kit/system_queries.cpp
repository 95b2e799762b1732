/*
 * Puts the desktop's settings and input state into plain answers for the menus. The settings go
 * through SystemParametersInfo, and a query that fails yields a default chosen by the caller.
 */
#include "controls/toolbars/kit/system_queries.h"

#include "platform/gui/forms/system_parameters.h"
#include "platform/gui/graphics/platform_answers.h"
#include "platform/gui/windows/message_loop.h"
#include "platform/gui/windows/window_functions.h"

#include <algorithm>

int MenuShowDelayFrom(std::optional<int> desktopAnswer)
{
    // An answer of 250 stays 250, -1 becomes 0, and a missing answer becomes 400.
    return std::max(desktopAnswer.value_or(400), 0);
}

int QueryMenuShowDelay()
{
    int delay = 0;
    if (SystemParametersInfo(SPI_GETMENUSHOWDELAY, 0, &delay, 0))
        return MenuShowDelayFrom(delay);
    return MenuShowDelayFrom(std::nullopt);
}

int QuerySystemParameter(unsigned action, int defaultValue)
{
    int value = 0;
    return SystemParametersInfo(action, 0, &value, 0) ? value : defaultValue;
}

bool AreFlatMenusEnabled()
{
    return IsWindowsXPOrLater() && QuerySystemParameter(SPI_GETFLATMENU, 0) != 0;
}

bool AreKeyboardCuesEnabled()
{
    // The default of -1 is not zero, so a desktop without this setting counts as showing the cues.
    return PlatformAnswers().MajorVersion <= 4 || QuerySystemParameter(SPI_GETKEYBOARDCUES, -1) != 0;
}

bool GetNonClientMetrics(TNonClientMetrics& metrics)
{
    return SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(TNonClientMetrics), &metrics, 0);
}

bool ThreadHasActiveWindow()
{
    return GetActiveWindow() != nullptr;
}

bool IsSoundEventSet(const std::string&)
{
    return false;
}

bool CallTrackMouseEvent(HWND, unsigned)
{
    return true;
}

TPoint GetMessagePoint()
{
    const uint32_t pos = GetMessagePos();
    // Each half is cast to a signed 16-bit number, because points left of or above the primary
    // monitor are negative: 0xFFF6 becomes -10.
    return {static_cast<int16_t>(pos & 0xFFFF), static_cast<int16_t>(pos >> 16)};
}
