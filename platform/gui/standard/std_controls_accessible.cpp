/*
 * Supplies names, values, states and actions of edits, combo boxes and labels for a screen reader,
 * computed from the controls' current settings at each call.
 */
#include "platform/gui/standard/combo_box.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/standard/stdctrls_labels.h"
#include "support/utf8.h"

// What the standard controls tell a screen reader where it takes more than a line.

std::string TCustomEdit::AccessibleName() const
{
    const std::string name = AccessibleLabelOrHint();
    return name.empty() ? textHint_ : name;
}

std::string TCustomEdit::AccessibleValue() const
{
    const std::string text = Text();
    if (PasswordChar() == 0)
        return text;
    // A password is given as asterisks, whatever PasswordChar is, so only its length is told.
    return std::string(Utf8Length(text), '*');
}

uint32_t TCustomEdit::AccessibleState() const
{
    uint32_t state = ReadOnly() ? STATE_SYSTEM_READONLY : 0;
    if (PasswordChar() != 0)
        state |= STATE_SYSTEM_PROTECTED;
    return state;
}

uint32_t TCustomComboBox::AccessibleState() const
{
    // A csSimple combo box has no drop-down list, so it reports no popup state and, below, no
    // action.
    if (style_ == csSimple)
        return 0;
    return STATE_SYSTEM_HASPOPUP | (DroppedDown() ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED);
}

std::string TCustomComboBox::AccessibleAction() const
{
    return style_ == csSimple ? std::string() : AccessibleShowMenu;
}

std::string TCustomLabel::AccessibleName() const
{
    // With accelerators on, "&Open" is read as "Open"; with them off, an ampersand is part of the
    // text.
    return showAccelChar_ ? StripHotkey(GetLabelText()) : GetLabelText();
}
