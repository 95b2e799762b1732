/*
 * Selects the current skin by name and tells registered objects about the change. SetSkin looks
 * the name up in the skins list, builds the skin from its class or its text, stores it with
 * MakeCurrent and only then broadcasts, so handlers that ask for the current skin get the new one.
 * When building fails, a fresh default skin is put in force and announced before the exception
 * goes on to the caller.
 */
#include "controls/skins/model/skin_manager.h"

#include "controls/skins/model/skin_error.h"
#include "platform/gui/windows/messages.h"

#include <algorithm>
#include <strings.h>

namespace {

bool SameText(const std::string& a, const std::string& b)
{
    // The sizes are compared first because strncasecmp looks at a.size() characters only and would
    // take "Blue" and "Blueish" for the same.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Frees the manager when the program ends; a call after that makes a new one.
struct TSkinManagerHolder
{
    TQvSkinManager* Manager = nullptr;
    ~TSkinManagerHolder()
    {
        delete Manager;
        Manager = nullptr;
    }
};
TSkinManagerHolder SkinManagerHolder;

} // namespace

// Starts with a default skin in place, because CurrentSkinName dereferences the pointer without a
// check.
TQvSkinManager::TQvSkinManager()
    : FCurrentSkin(std::make_shared<TQvSkinOptions>()), FSkinsList(std::make_unique<TQvSkinsList>())
{}

TQvSkinManager::~TQvSkinManager() = default;

void TQvSkinManager::AddSkinNotification(TObject* object)
{
    // Keeping each object once means one message per broadcast and lets a single removal take it
    // off the list.
    if (std::find(FNotifications.begin(), FNotifications.end(), object) == FNotifications.end()) {
        FNotifications.push_back(object);
    }
}

void TQvSkinManager::RemoveSkinNotification(TObject* object)
{
    const auto it = std::find(FNotifications.begin(), FNotifications.end(), object);
    if (it != FNotifications.end()) {
        FNotifications.erase(it);
    }
}

void TQvSkinManager::BroadcastSkinNotification()
{
    // A handler may free or unregister other controls (or itself): walk a copy, and pass over whoever has
    // left the list since.
    const std::vector<TObject*> targets = FNotifications;
    for (TObject* target : targets) {
        if (std::find(FNotifications.begin(), FNotifications.end(), target) == FNotifications.end()) {
            continue;
        }
        TMessage message;
        message.Msg = WM_SKINCHANGED;
        target->Dispatch(message);
    }
    if (OnSkinChange) {
        OnSkinChange(this);
    }
}

bool TQvSkinManager::IsDefaultSkin() const
{
    return CurrentSkinName() == "Default";
}

void TQvSkinManager::SetSkin(const std::string& skinName)
{
    // Refers to the name inside the current skin, so it must not be used after MakeCurrent, which
    // may free that skin.
    const std::string& current = CurrentSkinName();
    // An empty name matches only a current skin without a name. With "Default" current it goes on
    // to SetToDefaultSkin, which finds nothing to do.
    if (skinName.empty() ? current.empty() : SameText(skinName, current)) {
        return;
    }
    if (skinName.empty() || SameText(skinName, "Default")) {
        SetToDefaultSkin();
        return;
    }
    const int index = FSkinsList->IndexOf(skinName);
    if (index < 0) {
        return;
    }
    const TQvSkinsListEntry* entry = FSkinsList->GetSkinOption(index);
    if (entry->SkinClass) {
        std::shared_ptr<TQvSkinOptions> skin;
        try {
            skin = entry->SkinClass->Create();
        } catch (...) {
            // Handlers run here, before the rethrow, so the caller catches the error with the
            // default skin already announced.
            RecoverToDefaultSkin();
            throw;
        }
        MakeCurrent(std::move(skin));
        BroadcastSkinNotification();
    } else if (entry->SkinStrings) {
        MakeCurrent(LoadTextSkin(FSkinsList->Strings(index), *entry->SkinStrings));
        // A text skin is announced twice, as its text is taken in and as it is selected: handlers that
        // count skin changes have always seen both.
        BroadcastSkinNotification();
        BroadcastSkinNotification();
    }
}

std::shared_ptr<TQvSkinOptions> TQvSkinManager::LoadTextSkin(const std::string& registeredName,
                                                             const TStrings& text)
{
    auto skin = std::make_shared<TQvSkinOptions>();
    try {
        skin->LoadFromStrings(text);
    } catch (const ESkinError& error) {
        RecoverToDefaultSkin();
        // The error is raised anew under the registered name, the one the caller selected by;
        // section, key and value are kept.
        throw ESkinError(registeredName, error.Section(), error.Key(), error.Value());
    } catch (...) {
        RecoverToDefaultSkin();
        throw;
    }
    return skin;
}

void TQvSkinManager::SetToDefaultSkin()
{
    // Goes by the name alone: a skin still called "Default" is kept even if its options have been
    // changed.
    if (IsDefaultSkin()) {
        return;
    }
    MakeCurrent(std::make_shared<TQvSkinOptions>());
    BroadcastSkinNotification();
}

void TQvSkinManager::RecoverToDefaultSkin()
{
    // No IsDefaultSkin test here, unlike SetToDefaultSkin: a failed selection replaces and
    // announces the skin even when the default one was current.
    MakeCurrent(std::make_shared<TQvSkinOptions>());
    BroadcastSkinNotification();
}

void TQvSkinManager::MakeCurrent(std::shared_ptr<TQvSkinOptions> skin)
{
    FCurrentSkin = std::move(skin);
}

TQvSkinManager& GetSkinManager()
{
    if (!SkinManagerHolder.Manager) {
        // The holder deletes this at program end and clears its pointer, so the test above also
        // works afterwards.
        SkinManagerHolder.Manager = new TQvSkinManager();
    }
    return *SkinManagerHolder.Manager;
}

std::shared_ptr<TQvSkinOptions> GetCurrentSkin()
{
    return GetSkinManager().CurrentSkin();
}
