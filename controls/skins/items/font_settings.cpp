/*
 * Each setter stores a value only when it differs and then calls Changed, which passes the
 * settings object to OnChange if a handler is set. Setting an equal value is therefore silent, and
 * a listener hears of a change after it is stored.
 */
#include "controls/skins/items/font_settings.h"

#include "platform/gui/core/exceptions.h"

void TQvFontSettings::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TQvFontSettings*>(source);
    if (!other) {
        // A null source or one of another type goes to the base class; the four values and
        // OnChange are left alone here.
        TPersistent::Assign(source);
        return;
    }
    if (other->FColor == FColor && other->FName == FName && other->FSize == FSize && other->FStyle == FStyle)
        return;
    FColor = other->FColor;
    FName = other->FName;
    FSize = other->FSize;
    FStyle = other->FStyle;
    Changed();
}

void TQvFontSettings::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    Changed();
}

void TQvFontSettings::SetName(const std::string& value)
{
    if (value == FName)
        return;
    FName = value;
    Changed();
}

void TQvFontSettings::SetSize(int value)
{
    // The range is checked before anything is stored, so 24 or 1001 throws with FSize and the
    // listener untouched.
    if (value < MinSize || value > MaxSize)
        throw ERangeError("Font size " + std::to_string(value) + "% is outside " + std::to_string(MinSize) +
                          ".." + std::to_string(MaxSize) + "%");
    if (value == FSize)
        return;
    FSize = value;
    Changed();
}

void TQvFontSettings::SetStyle(TFontStyles value)
{
    if (value == FStyle)
        return;
    FStyle = value;
    Changed();
}

void TQvFontSettings::Changed()
{
    if (OnChange)
        OnChange(this);
}
