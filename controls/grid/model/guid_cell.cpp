/*
 * Parses the text before calling the base setter, so text that fails to parse never reaches it.
 */
#include "controls/grid/model/guid_cell.h"

void TGuidCell::SetAsString(const std::string& value)
{
    FValue = StringToGUID(value);
    TTextConvertingCell::SetAsString(value);
}
