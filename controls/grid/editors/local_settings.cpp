/*
 * Hands out the program-wide format settings through one shared, stateless object. Each getter
 * reads the global settings anew, so a change there shows at the next call.
 */
#include "controls/grid/editors/local_settings.h"

#include "support/format_settings.h"

std::string TLocalSettings::DateSeparator() const
{
    return GlobalFormatSettings().DateSeparator;
}

std::string TLocalSettings::DecimalSeparator() const
{
    return GlobalFormatSettings().DecimalSeparator;
}

std::string TLocalSettings::ListSeparator() const
{
    return GlobalFormatSettings().ListSeparator;
}

std::string TLocalSettings::LongTimeFormat() const
{
    return GlobalFormatSettings().LongTimeFormat;
}

std::string TLocalSettings::TimeSeparator() const
{
    return GlobalFormatSettings().TimeSeparator;
}

const TLocalSettings& LocalSettings()
{
    // Built on the first call and kept until the program ends.
    static const TLocalSettings settings;
    return settings;
}
