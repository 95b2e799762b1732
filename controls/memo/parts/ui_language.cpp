/*
 * Copies the captions one by one, so a new caption needs its own line here; a null source changes
 * nothing.
 */
#include "controls/memo/parts/ui_language.h"

TUILanguage::TUILanguage(TComponent*) {}

void TUILanguage::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TUILanguage*>(source);
    if (!other)
        return;
    ScrollHint = other->ScrollHint;
    Undo = other->Undo;
    Redo = other->Redo;
    Copy = other->Copy;
    Cut = other->Cut;
    Paste = other->Paste;
    Delete = other->Delete;
    SelectAll = other->SelectAll;
}
