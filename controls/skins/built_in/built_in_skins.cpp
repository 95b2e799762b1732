/*
 * Enters the built-in skins in the skin manager's list, each name paired with its class. Only the
 * first call has an effect, so a list emptied later is not filled again by calling this.
 */
#include "controls/skins/built_in/built_in_skins.h"

#include "controls/skins/model/skin_manager.h"

void RegisterBuiltInSkins()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the first skin is added, so that a call arriving while the list is being filled
    // returns at once instead of adding the skins twice.
    registered = true;
    TQvSkinsList& skins = GetSkinManager().SkinsList();
    skins.AddSkin("Aluminum", TQvSkinOptionsClass::Of<TQvAluminumSkin>());
    skins.AddSkin("Athen", TQvSkinOptionsClass::Of<TQvAthenSkin>());
    skins.AddSkin("Dream", TQvSkinOptionsClass::Of<TQvDreamSkin>());
    skins.AddSkin("Eos", TQvSkinOptionsClass::Of<TQvEosSkin>());
    skins.AddSkin("Amber", TQvSkinOptionsClass::Of<TQvAmberSkin>());
    skins.AddSkin("Graphite", TQvSkinOptionsClass::Of<TQvGraphiteSkin>());
    skins.AddSkin("Xito", TQvSkinOptionsClass::Of<TQvXitoSkin>());
    skins.AddSkin("Flat", TQvSkinOptionsClass::Of<TQvFlatSkin>());
    skins.AddSkin("Gradient", TQvSkinOptionsClass::Of<TQvGradientSkin>());
    skins.AddSkin("Glossy Blue", TQvSkinOptionsClass::Of<TQvGlossyBlueSkin>());
    skins.AddSkin("Glossy Black", TQvSkinOptionsClass::Of<TQvGlossyBlackSkin>());
    skins.AddSkin("Glossy Silver", TQvSkinOptionsClass::Of<TQvGlossySilverSkin>());
}
