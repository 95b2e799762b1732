// The skin text: an INI text with a section "Skin" and one section per component.

#include "controls/skins/model/skin_error.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/skins/model/skin_options.h"
#include "platform/gui/core/strings.h"
#include "platform/gui/graphics/color_names.h"
#include "platform/system/mem_ini_file.h"
#include "support/errors.h"

#include <algorithm>

namespace {

constexpr std::string_view SkinSection = "Skin";

std::vector<std::string> LinesOf(const TStrings& lines)
{
    std::vector<std::string> result;
    result.reserve(static_cast<size_t>(lines.Count()));
    for (int i = 0; i < lines.Count(); ++i) {
        result.push_back(lines.Get(i));
    }
    return result;
}

} // namespace

// The order is copy, read, copy back, notify. An exception from ReadSkinText leaves before the
// copy back, so neither this skin nor its listeners notice a failed load.
void TQvSkinOptions::LoadFromStrings(const TStrings& lines)
{
    TMemIniFile ini("");
    ini.SetStrings(LinesOf(lines));
    // Read into a copy, so that a text that fails leaves this skin whole.
    TQvSkinOptions loaded;
    // Starting from this skin's values matters for the table entries that ReadSkinText skips: they
    // keep what they had.
    loaded.CopyStoredFrom(*this);
    loaded.ReadSkinText(ini);
    CopyStoredFrom(loaded);
    // Objects are told after the new values are in place, since they may query the skin while
    // handling the message. A skin that is not current changes silently.
    if (GetSkinManager().IsCurrentSkin(this)) {
        GetSkinManager().BroadcastSkinNotification();
    }
}

void TQvSkinOptions::ReadSkinText(const TMemIniFile& ini)
{
    // Read before anything that can fail, because the errors thrown below carry the skin's name.
    // Keys missing from the section take the defaults given here, not the skin's earlier values.
    FSkinName = ini.ReadString(SkinSection, "Name", "");
    FSkinAuthor = ini.ReadString(SkinSection, "Author", "");
    // Kept as text so that the error can quote exactly what the skin text held.
    const std::string face = ini.ReadString(SkinSection, "ColorBtnFace", "clBtnFace");
    try {
        FColorBtnFace = StringToColor(face);
    } catch (const EConvertError&) {
        throw ESkinError(FSkinName, std::string(SkinSection), "ColorBtnFace", face);
    }
    // Frames of hundreds of pixels, or negative ones, would break the floating frame's layout.
    FFloatingWindowBorderSize =
        std::clamp(ini.ReadInteger(SkinSection, "FloatingWindowBorderSize", 4), 0, MaxLoadedBorderSize);
    FIconShadow = ini.ReadBool(SkinSection, "IconShadow", false);
    FCompactMenu = ini.ReadBool(SkinSection, "CompactMenu", false);
    FStatusSeparators = ini.ReadBool(SkinSection, "StatusSeparators", false);

    for (int component = 0; component < SkinComponentCount; ++component) {
        const std::string_view section = SkinComponentTable[component].Section;
        for (int state = 0; state < SkinStateCount; ++state) {
            const auto c = static_cast<TQvSkinComponentsType>(component);
            const auto s = static_cast<TQvSkinStatesType>(state);
            // Keys for states outside the component's mask are ignored, not reported. EditFrame
            // has mask 0x07, so Normal, Disabled and HotTrack are read and a Pushed key in its
            // section has no effect.
            if (!SkinComponentHasState(c, s)) {
                continue;
            }
            try {
                (*FOptions)[component][state].LoadFromIni(ini, section, SkinStateNames[state]);
            } catch (const EConvertError&) {
                // Rebuilds the key, for instance "HotTrack.TextColor", to fetch the raw value
                // again for the error, as the conversion exception does not tell which entry was
                // being read.
                const std::string key = std::string(SkinStateNames[state]) + ".TextColor";
                throw ESkinError(FSkinName, std::string(section), key, ini.ReadString(section, key, ""));
            }
        }
    }
}

void TQvSkinOptions::SaveToStrings(TStrings& lines) const
{
    TMemIniFile ini("");
    // The existing lines are loaded first, so sections and keys that a skin does not write are
    // carried over into the result.
    ini.SetStrings(LinesOf(lines));
    SaveToMemIni(ini);
    // The update bracket lets listeners of the list see one change instead of an empty list
    // followed by a filled one.
    lines.BeginUpdate();
    lines.Clear();
    lines.AddStrings(ini.GetStrings());
    lines.EndUpdate();
}

// Section and key names must match those in ReadSkinText; a key renamed on one side would silently
// load as its default.
void TQvSkinOptions::SaveToMemIni(TMemIniFile& ini) const
{
    ini.WriteString(SkinSection, "Name", FSkinName);
    ini.WriteString(SkinSection, "Author", FSkinAuthor);
    ini.WriteString(SkinSection, "ColorBtnFace", ColorToString(FColorBtnFace));
    ini.WriteInteger(SkinSection, "FloatingWindowBorderSize", FFloatingWindowBorderSize);
    ini.WriteBool(SkinSection, "IconShadow", FIconShadow);
    ini.WriteBool(SkinSection, "CompactMenu", FCompactMenu);
    ini.WriteBool(SkinSection, "StatusSeparators", FStatusSeparators);
    for (int component = 0; component < SkinComponentCount; ++component) {
        for (int state = 0; state < SkinStateCount; ++state) {
            const auto c = static_cast<TQvSkinComponentsType>(component);
            // The same mask as in loading, so no keys are written that a later load would ignore.
            if (SkinComponentHasState(c, static_cast<TQvSkinStatesType>(state))) {
                (*FOptions)[component][state].SaveToIni(ini, SkinComponentTable[component].Section,
                                                        SkinStateNames[state]);
            }
        }
    }
}
