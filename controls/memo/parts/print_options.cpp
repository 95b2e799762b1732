/*
 * Copies print settings field by field from another object of the same type; a field added to the
 * class must be added here too, or it is lost in copying.
 */
#include "controls/memo/parts/print_options.h"

void TPrintOptions::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TPrintOptions*>(source);
    // Null and foreign sources both end here, and the base class decides what happens to them.
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    JobName = other->JobName;
    Title = other->Title;
    PageNr = other->PageNr;
    PrintLineNumbers = other->PrintLineNumbers;
    MarginLeft = other->MarginLeft;
    MarginRight = other->MarginRight;
    MarginTop = other->MarginTop;
    MarginBottom = other->MarginBottom;
    PagePrefix = other->PagePrefix;
}
