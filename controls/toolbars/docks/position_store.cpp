/*
 * Saves the placement of a form's named dockable windows to an ini file, one section per window,
 * and restores it. Loading takes two passes: the first sets visibility, floating place and dock
 * with all docks held in an update, the second lets each window read its own further data and
 * brings lost frames back on screen. Numbers and flags that are missing or malformed are treated
 * as absent, so a damaged entry leaves that setting unchanged.
 */
#include "controls/toolbars/docks/position_store.h"

#include "controls/toolbars/docks/dock.h"
#include "controls/toolbars/docks/dockable_window.h"
#include "platform/gui/forms/forms.h"
#include "platform/system/ini_file.h"

#include <charconv>
#include <optional>
#include <vector>

namespace {

std::vector<TBarCustomDockableWindow*> DockableWindows(TCustomForm& form)
{
    std::vector<TBarCustomDockableWindow*> windows;
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* window = dynamic_cast<TBarCustomDockableWindow*>(form.Components(i));
            window && !window->Name().empty())
            windows.push_back(window);
    return windows;
}

std::vector<TBarDock*> Docks(TCustomForm& form)
{
    std::vector<TBarDock*> docks;
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* dock = dynamic_cast<TBarDock*>(form.Components(i)))
            docks.push_back(dock);
    return docks;
}

// A whole number as the store holds it; nothing for a missing key or a text that is not one.
std::optional<int> ReadNumber(const TCustomIniFile& ini, const std::string& section, const char* key)
{
    if (!ini.ValueExists(section, key))
        return std::nullopt;
    const std::string text = ini.ReadString(section, key, "");
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: "-5" is read as -5, while "12px", " 7" and
    // an overflowing value give nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<bool> ReadFlag(const TCustomIniFile& ini, const std::string& section, const char* key)
{
    const std::optional<int> value = ReadNumber(ini, section, key);
    // Anything but 0 or 1 counts as unreadable, so a stored 2 does not pass for true.
    if (!value || (*value != 0 && *value != 1))
        return std::nullopt;
    return *value == 1;
}

// Puts one window where its section says; what the section lacks, or holds unreadable, stays.
void PlaceWindow(TCustomForm& form, TBarCustomDockableWindow& window, const TCustomIniFile& ini)
{
    const std::string& section = window.Name();
    if (!ini.SectionExists(section))
        return;
    if (const std::optional<bool> visible = ReadFlag(ini, section, "Visible"))
        window.SetVisible(*visible);
    // The place it floats at is kept for the next time it floats, docked or not.
    const std::optional<int> x = ReadNumber(ini, section, "FloatX");
    const std::optional<int> y = ReadNumber(ini, section, "FloatY");
    // Half a point is not used: both coordinates must be readable.
    if (x && y)
        window.SetFloatingPosition({*x, *y});
    const std::optional<bool> floating = ReadFlag(ini, section, "Floating");
    // A floating window is finished here; its dock, row and position entries are not applied.
    if (floating && *floating) {
        window.SetFloating(true);
        return;
    }
    if (!floating || !ini.ValueExists(section, "Dock"))
        return;
    const std::string dockName = ini.ReadString(section, "Dock", "");
    // Saving writes an empty name for a window that has no dock, which is different from a missing
    // key: here the window is taken out of its dock.
    if (dockName.empty()) {
        window.SetCurrentDock(nullptr);
        return;
    }
    auto* dock = dynamic_cast<TBarDock*>(form.FindComponent(dockName));
    // A dock the form doesn't have leaves the window where it is, with its row and position
    // untouched.
    if (!dock)
        return;
    // Row and position come before the dock, so the window already has them when it enters.
    if (const std::optional<int> row = ReadNumber(ini, section, "Row"))
        window.SetDockRow(*row);
    if (const std::optional<int> pos = ReadNumber(ini, section, "Pos"))
        window.SetDockPos(*pos);
    window.SetCurrentDock(dock);
}

TBarReadPositionData ReadData(const TCustomIniFile& ini)
{
    TBarReadPositionData data;
    // The callbacks hold ini by reference, so the returned data must not outlive it.
    data.ReadIntProc = [&ini](const std::string& name, const std::string& key, int defaultValue, void*) {
        return ReadNumber(ini, name, key.c_str()).value_or(defaultValue);
    };
    data.ReadStringProc = [&ini](const std::string& name, const std::string& key,
                                 const std::string& defaultValue,
                                 void*) { return ini.ReadString(name, key, defaultValue); };
    return data;
}

} // namespace

void SaveToolbarPositions(TCustomForm& form, TIniFile& ini)
{
    TBarWritePositionData data;
    data.WriteIntProc = [&ini](const std::string& name, const std::string& key, int value, void*) {
        ini.WriteInteger(name, key, value);
    };
    data.WriteStringProc = [&ini](const std::string& name, const std::string& key, const std::string& value,
                                  void*) { ini.WriteString(name, key, value); };
    // The writes are gathered in memory and reach the file together in UpdateFile.
    ini.HoldInMemory();
    for (TBarCustomDockableWindow* window : DockableWindows(form)) {
        const std::string& section = window->Name();
        // Clears entries left from an earlier save; the window's own data must therefore be
        // written after this.
        ini.EraseSection(section);
        ini.WriteBool(section, "Visible", window->Visible());
        ini.WriteString(section, "Dock", window->CurrentDock() ? window->CurrentDock()->Name() : "");
        ini.WriteInteger(section, "Row", window->DockRow());
        ini.WriteInteger(section, "Pos", window->DockPos());
        ini.WriteBool(section, "Floating", window->Floating());
        ini.WriteInteger(section, "FloatX", window->FloatingPosition().X);
        ini.WriteInteger(section, "FloatY", window->FloatingPosition().Y);
        window->WritePositionData(data);
    }
    ini.UpdateFile();
}

void LoadToolbarPositions(TCustomForm& form, const TCustomIniFile& ini)
{
    // The list is collected once, so the docks that get EndUpdate are exactly those that got
    // BeginUpdate, even after a failure.
    const std::vector<TBarDock*> docks = Docks(form);
    const std::vector<TBarCustomDockableWindow*> windows = DockableWindows(form);
    for (TBarDock* dock : docks)
        dock->BeginUpdate();
    try {
        for (TBarCustomDockableWindow* window : windows)
            PlaceWindow(form, *window, ini);
    } catch (...) {
        for (TBarDock* dock : docks)
            dock->EndUpdate();
        throw;
    }
    for (TBarDock* dock : docks)
        dock->EndUpdate();
    // Begins once every window is placed and the docks have ended their update, so windows read
    // their own data in their final parent.
    const TBarReadPositionData data = ReadData(ini);
    for (TBarCustomDockableWindow* window : windows) {
        if (!ini.SectionExists(window->Name()))
            continue;
        window->ReadPositionData(data);
        window->DoneReadingPositionData(data);
        // Checked last, after the window has read its data; the screen may have changed since the
        // position was saved.
        if (window->Floating())
            window->MoveOnScreen(true);
    }
}
