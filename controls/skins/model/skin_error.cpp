/*
 * Reports a skin value that is not a colour; the base class is built first, so the message copies
 * the strings before they are moved into the fields.
 */
#include "controls/skins/model/skin_error.h"

ESkinError::ESkinError(std::string skinName, std::string section, std::string key, std::string value)
    : Exception("Skin \"" + skinName + "\", section [" + section + "], key " + key + ": \"" + value +
                "\" is not a colour"),
      FSkinName(std::move(skinName)), FSection(std::move(section)), FKey(std::move(key)),
      FValue(std::move(value))
{}
