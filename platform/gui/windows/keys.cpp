/*
 * Remembers which keys and mouse buttons are down, and converts between key messages, shift
 * states, shortcuts and their text. The Note functions write the state as input comes in;
 * GetKeyState and the shift-state functions read it back. A second, smaller state follows Alt
 * through its press, other input and its release, and TakeAltTappedAlone reads and clears the
 * outcome. The shortcut and caption functions use no state.
 */
#include "platform/gui/windows/keys.h"

#include "platform/gui/qt/input_state.h"
#include "platform/gui/windows/messages.h"
#include "support/utf8.h"

#include <array>
#include <utility>

namespace {

std::array<bool, 256> keysDown{};
// When each key last went up, at the window system's time of its event; 0 where it is not known.
std::array<unsigned long long, 256> keysReleasedAt{};

// The Alt key on its own: down with nothing else pressed since (altAlone), then released so (altTapped).
// Its key-down must have reached a window (altDownDelivered): one that a loop took for itself, as an open
// menu does to close, leaves no lone Alt behind.
bool altHeld = false;
bool altAlone = false;
bool altDownDelivered = false;
bool altTapped = false;
bool lastInputKeyboard = false;

void NoteMenuKey(int virtualKey, bool down)
{
    if (virtualKey != VK_MENU) {
        if (down)
            altAlone = false;
        return;
    }
    // Only the first key-down starts a lone press. A repeat while Alt is held must not, or Alt, F,
    // Alt repeating would count as alone again.
    if (down && !altHeld) {
        altAlone = true;
        altDownDelivered = false;
    }
    // Reads altHeld before the line below overwrites it, so a release without a noted press is no
    // tap.
    if (!down)
        altTapped = altHeld && altAlone;
    altHeld = down;
}

struct KeyName
{
    uint16_t key;
    const char* name;
};

// Names of the keys that are not their own character.
constexpr KeyName keyNames[] = {
    {VK_BACK, "BkSp"},      {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},    {VK_PRIOR, "PgUp"},  {VK_NEXT, "PgDn"},    {VK_END, "End"},
    {VK_HOME, "Home"},      {VK_LEFT, "Left"},   {VK_UP, "Up"},        {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},      {VK_INSERT, "Ins"},  {VK_DELETE, "Del"},   {VK_OEM_PLUS, "="},
    {VK_OEM_MINUS, "-"},    {VK_OEM_COMMA, ","}, {VK_OEM_PERIOD, "."}, {VK_OEM_1, ";"},
    {VK_OEM_2, "/"},        {VK_OEM_3, "`"},     {VK_OEM_4, "["},      {VK_OEM_5, "\\"},
    {VK_OEM_6, "]"},        {VK_OEM_7, "'"},     {VK_ADD, "Num +"},    {VK_SUBTRACT, "Num -"},
    {VK_MULTIPLY, "Num *"}, {VK_DIVIDE, "Num /"}};

// The order here is the order in which ShortCutToText writes the modifiers.
constexpr std::pair<TShortCut, const char*> modifierNames[] = {
    {scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

std::string KeyToText(uint16_t key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F24)
        return "F" + std::to_string(key - VK_F1 + 1);
    for (const KeyName& entry : keyNames)
        if (entry.key == key)
            return entry.name;
    // Callers take the empty text to mean that the key has no name and so cannot stand in a
    // shortcut's text.
    return {};
}

} // namespace

void NoteKeyState(int virtualKey, bool down, unsigned long long time)
{
    // Keeps the index inside the 256-entry arrays; code 0 is no key.
    if (virtualKey <= 0 || virtualKey >= 256)
        return;
    keysDown[virtualKey] = down;
    if (!down)
        keysReleasedAt[virtualKey] = time;
    NoteMenuKey(virtualKey, down);
    if (down)
        lastInputKeyboard = true;
}

bool RepeatsHeldKey(int virtualKey, unsigned long long time)
{
    // A key-down with the same time as the key's last release counts as a repeat, so the release
    // must have been noted first. Time 0 means unknown and never matches.
    return virtualKey > 0 && virtualKey < 256 && time != 0 && keysReleasedAt[virtualKey] == time;
}

void NoteModifierState(bool shift, bool ctrl, bool alt)
{
    // Only the down state is set here; the lone-Alt tracking and the release times stay as they
    // were.
    keysDown[VK_SHIFT] = shift;
    keysDown[VK_CONTROL] = ctrl;
    keysDown[VK_MENU] = alt;
}

void NoteMouseButtonState(bool left, bool right, bool middle)
{
    keysDown[VK_LBUTTON] = left;
    keysDown[VK_RBUTTON] = right;
    keysDown[VK_MBUTTON] = middle;
    // A report with no button down, such as the last release, changes neither the lone Alt nor the
    // last input's source.
    if (left || right || middle) {
        altAlone = false;
        lastInputKeyboard = false;
    }
}

void NoteWindowManagerDrag()
{
    altAlone = false;
}

bool LastInputFromKeyboard()
{
    return lastInputKeyboard;
}

void NoteAltDownDelivered()
{
    altDownDelivered = true;
}

bool TakeAltTappedAlone()
{
    // Reading uses up the tap, so a second call answers false. The delivered mark is cleared only
    // when there was a tap, because && skips the second exchange otherwise.
    return std::exchange(altTapped, false) && std::exchange(altDownDelivered, false);
}

void ForgetAltPress()
{
    altHeld = false;
    altAlone = false;
    altDownDelivered = false;
    altTapped = false;
}

int16_t GetKeyState(int virtualKey)
{
    if (virtualKey <= 0 || virtualKey >= 256)
        return 0;
    // 0x8000 as a signed 16-bit value is -32768, which is why callers test for less than 0.
    return keysDown[virtualKey] ? static_cast<int16_t>(0x8000) : 0;
}

int16_t GetAsyncKeyState(int virtualKey)
{
    return GetKeyState(virtualKey);
}

TShiftState KeysToShiftState(unsigned keys)
{
    TShiftState state;
    if (keys & MK_SHIFT)
        state.Include(ssShift);
    if (keys & MK_CONTROL)
        state.Include(ssCtrl);
    if (keys & MK_LBUTTON)
        state.Include(ssLeft);
    if (keys & MK_RBUTTON)
        state.Include(ssRight);
    if (keys & MK_MBUTTON)
        state.Include(ssMiddle);
    if ((keys & MK_ALT) || GetKeyState(VK_MENU) < 0)
        state.Include(ssAlt);
    return state;
}

TShiftState KeyDataToShiftState(intptr_t keyData)
{
    TShiftState state;
    if (GetKeyState(VK_SHIFT) < 0)
        state.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0)
        state.Include(ssCtrl);
    // Alt comes from the message itself, while Shift and Ctrl come from the noted state, as key
    // data has no bits for them.
    if (keyData & (intptr_t{1} << 29))
        state.Include(ssAlt);
    return state;
}

intptr_t MakeKeyData(bool alt, bool repeat, bool release, bool keypad)
{
    uint32_t data = 1;
    if (keypad)
        data |= static_cast<uint32_t>(KeyDataKeypadBit);
    if (alt)
        data |= 1u << 29;
    // A released key was down before, so bit 30 goes with a release too: releasing a key with Alt
    // held gives 0xE0000001.
    if (repeat || release)
        data |= 1u << 30;
    if (release)
        data |= 1u << 31;
    return static_cast<intptr_t>(data);
}

TShortCut ShortCut(uint16_t key, TShiftState shift)
{
    // The key must fit the low byte, since the modifiers use the high bits: Ctrl+S is 0x4000 |
    // 0x53 = 0x4053.
    if (key & 0xFF00)
        return scNone;
    TShortCut result = key;
    if (shift.Contains(ssShift))
        result |= scShift;
    if (shift.Contains(ssCtrl))
        result |= scCtrl;
    if (shift.Contains(ssAlt))
        result |= scAlt;
    return result;
}

void ShortCutToKey(TShortCut shortCut, uint16_t& key, TShiftState& shift)
{
    key = shortCut & 0xFF;
    shift = {};
    if (shortCut & scShift)
        shift.Include(ssShift);
    if (shortCut & scCtrl)
        shift.Include(ssCtrl);
    if (shortCut & scAlt)
        shift.Include(ssAlt);
}

std::string ShortCutToText(TShortCut shortCut)
{
    const std::string keyText = KeyToText(shortCut & 0xFF);
    // Modifiers without a named key give no text at all, rather than a bare "Ctrl+".
    if (keyText.empty())
        return {};
    std::string text;
    for (const auto& [bit, name] : modifierNames)
        if (shortCut & bit)
            text += name;
    return text + keyText;
}

TShortCut TextToShortCut(const std::string& text)
{
    std::string rest = text;
    TShortCut modifiers = 0;
    // Passes repeat until one finds no prefix, so modifiers may come in any order: "Alt+Ctrl+X"
    // loses "Alt+" in the first pass and "Ctrl+" in the second, giving 0xC058.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [bit, name] : modifierNames) {
            const std::string prefix = name;
            // The strict comparison leaves at least one character for the key's name.
            if (rest.size() > prefix.size() && SameTextIgnoreCase(rest.substr(0, prefix.size()), prefix)) {
                modifiers |= bit;
                rest.erase(0, prefix.size());
                found = true;
            }
        }
    }
    for (int key = 1; key < 256; ++key) {
        const std::string name = KeyToText(static_cast<uint16_t>(key));
        // Nameless keys are skipped, so that empty text does not match one of them.
        if (!name.empty() && SameTextIgnoreCase(name, rest))
            return static_cast<TShortCut>(modifiers | key);
    }
    return scNone;
}

bool IsTextEditingKey(TShortCut shortCut, bool readOnly)
{
    if (shortCut & scAlt)
        return false;
    // Compared as a whole below, so Ctrl+Shift+C (0x6000) is not taken for Ctrl+C (0x4000).
    const TShortCut modifiers = shortCut & (scShift | scCtrl);
    switch (shortCut & 0xFF) {
    case VK_HOME:
    case VK_END:
        return true;
    case 'A':
    case 'C':
        return modifiers == scCtrl;
    case VK_INSERT:
        return modifiers == scCtrl || (modifiers == scShift && !readOnly);
    case 'X':
    case 'V':
    case 'Z':
        return modifiers == scCtrl && !readOnly;
    case VK_DELETE:
        return !readOnly;
    default:
        return false;
    }
}

bool IsAccel(uint32_t ch, const std::string& caption)
{
    const std::u32string text = Utf8ToUtf32(caption);
    // Stopping one short of the end ignores a trailing "&", and adding to i rather than
    // subtracting from the size keeps empty text from underflowing.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != U'&')
            continue;
        if (text[i + 1] == U'&') {
            ++i;
            continue;
        }
        // The first single "&" decides; later ones are not looked at.
        return UnicodeUpper(text[i + 1]) == UnicodeUpper(static_cast<char32_t>(ch));
    }
    return false;
}

std::string StripHotkey(const std::string& caption)
{
    std::string result;
    // Going byte by byte is enough, as "&" never occurs inside a longer UTF-8 sequence. "A && &B"
    // becomes "A & B", and a lone "&" at the end is dropped.
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            result += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            result += '&';
            ++i;
        }
    }
    return result;
}
