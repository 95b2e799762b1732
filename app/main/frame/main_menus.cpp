/*
 * Fills the main menu bar, the tool bar and six popup menus from lists of pointers to members of
 * TMainActions. BuildMenus and BuildPopups each use a short-lived TMenuBuilder, which looks every
 * listed member up in the form's Actions and appends an item for it to a parent item. The actions,
 * both bars and ilActions must therefore exist before either function runs. Both must have run
 * before BindColumnCommands, which finds the two Columns submenus by component name and hooks
 * popColumns; BindWindowCommands and BindSettingsGroupMenus likewise need the popups.
 */
#include "app/main/frame/form_main.h"

#include "controls/pack/images/png_image_list.h"
#include "controls/skins/bars/skin_popup_menu.h"
#include "controls/skins/bars/skin_toolbar.h"
#include "controls/skins/items/items.h"
#include "platform/gui/windows/actions.h"

#include <initializer_list>

// The menus, the tool bar and the popup menus: every entry is bound to an action of the window, so that its
// caption, shortcut and enabled state live in the action. A null action stands for a separator.

namespace {

using A = TMainActions;
using TEntries = std::initializer_list<TAction * TMainActions::*>;
constexpr TAction* TMainActions::*Separator = nullptr;

// Keeps nothing but the form, so the order of the calls alone decides the order of the entries:
// each call appends behind what the parent already holds.
class TMenuBuilder
{
public:
    explicit TMenuBuilder(TFormMain* form) : FForm(form) {}

    // Returns the new, still empty submenu so that the caller can fill it or nest another in it.
    // The name is a lookup key: mnuColumnsMenu and popColumnsSubmenu must stay spelled as in
    // ColumnSubmenuNames, or their check marks are no longer refreshed on opening.
    TBarCustomItem* Submenu(TBarCustomItem* parent, const std::string& name, const std::string& caption)
    {
        auto* submenu = new TQvSubmenuItem(FForm);
        submenu->SetName(name);
        submenu->SetCaption(caption);
        parent->Add(submenu);
        return submenu;
    }
    void Entries(TBarCustomItem* parent, TEntries entries)
    {
        for (TAction* TMainActions::*entry : entries) {
            // Must come before the member access below: applying a null member pointer to Actions
            // is undefined behaviour.
            if (entry == Separator) {
                parent->Add(new TQvSeparatorItem(FForm));
                continue;
            }
            auto* item = new TQvItem(FForm);
            // Reads the action pointer out of Actions now, so the action must already have been
            // created.
            item->SetAction(FForm->Actions.*entry);
            parent->Add(item);
        }
    }
    // The 27 column commands with their separators after Duration, Video stream size and Audio stream size.
    void Columns(TBarCustomItem* parent)
    {
        // The menu order is the order of the specs; commands that belong to no column are skipped.
        // Each call makes new items for the same actions, so one SetChecked in
        // InitColVisibleActions serves all three column menus.
        for (const TMainActionSpec& spec : MainActionSpecs()) {
            if (spec.Column.empty())
                continue;
            Entries(parent, {spec.Field});
            // For colDuration the item goes in first and then a separator, so the next column
            // starts a new group. The names must match the Column texts of the specs exactly; a
            // renamed column would lose its separator without any error.
            if (spec.Column == "colDuration" || spec.Column == "colVideoStreamSize" ||
                spec.Column == "colAudioStreamSize")
                Entries(parent, {Separator});
        }
    }
    TBarCustomItem* Button(TBarCustomItem* bar, const std::string& name, TAction* TMainActions::*action,
                           const std::string& caption, TBarItemDisplayMode mode = nbdmImageAndText)
    {
        auto* button = new TQvItem(FForm);
        button->SetName(name);
        button->SetAction(FForm->Actions.*action);
        // Set after the action, so that the button's own text, such as "Add", is the last one
        // written.
        button->SetCaption(caption);
        button->SetDisplayMode(mode);
        bar->Add(button);
        return button;
    }

private:
    TFormMain* FForm;
};

// The popup starts empty; the caller keeps the pointer in a form member and fills the popup
// through Items().
TQvPopupMenu* NewPopup(TFormMain* form, const std::string& name)
{
    auto* popup = new TQvPopupMenu(form);
    popup->SetName(name);
    return popup;
}

} // namespace

void TFormMain::BuildMenus()
{
    TMenuBuilder menu(this);
    TBarCustomItem* bar = tbMainMenu->Items();
    TBarCustomItem* buttons = tbMain->Items();
    // The bars lay themselves out once, when they are filled, not again at every item put in.
    bar->ViewBeginUpdate();
    buttons->ViewBeginUpdate();

    TBarCustomItem* file = menu.Submenu(bar, "mnuFile", "&File");
    menu.Entries(file, {&A::actConvert, Separator, &A::actSaveBat, Separator, &A::actShowOptions,
                        &A::actStayOnTop, Separator, &A::actMinimizeToTray, &A::actExit});

    TBarCustomItem* view = menu.Submenu(bar, "mnuView", "&View");
    // The last separator divides these entries from the Columns submenu, which the next statement
    // appends.
    menu.Entries(view, {&A::actShowProgressWindow, &A::actShowHideFileInfo, Separator,
                        &A::actShowHideFormErrors, Separator});
    menu.Columns(menu.Submenu(view, "mnuColumnsMenu", "&Columns"));

    TBarCustomItem* fileList = menu.Submenu(bar, "mnuFileList", "File &list");
    menu.Entries(fileList, {&A::actAddFiles, &A::actAddFolder, &A::actRemoveChecked, &A::actClearFileList,
                            Separator, &A::actCheckAll, &A::actUncheckAll, &A::actInvertSelection,
                            &A::actCheckSelected, &A::actUncheckSelected, Separator, &A::actLoadFileList,
                            &A::actSaveFileList, Separator, &A::actExploreDirectory});

    TBarCustomItem* encoder = menu.Submenu(bar, "mnuEncoder", "&Encoder");
    // The copy, paste and default entries use the same actions as the settings popups in
    // BuildPopups, so UpdatePasteActions enables or greys a paste entry in both places at once.
    menu.Entries(encoder, {&A::actLoadProfile,
                           &A::actSaveProfile,
                           Separator,
                           &A::actSetDefaultEncoderSettings,
                           Separator,
                           &A::actCopyVideoSettings_Avi,
                           &A::actPasteVideoSettings_Avi,
                           &A::actDefaultVideoSettings_Avi,
                           Separator,
                           &A::actCopyVideoSettings_Mpg,
                           &A::actPasteVideoSettings_Mpg,
                           &A::actDefaultVideoSettings_Mpg,
                           Separator,
                           &A::actCopyAudioSettings,
                           &A::actPasteAudioSettings,
                           &A::actDefaultAudioSettings,
                           Separator,
                           &A::actCopyAdvancedSettings,
                           &A::actPasteAdvancedSettings,
                           &A::actDefaultAdvancedSettings,
                           Separator,
                           &A::actShowCmdLine,
                           Separator,
                           &A::actToolsInfo});

    TBarCustomItem* help = menu.Submenu(bar, "mnuHelp", "&Help");
    menu.Entries(help, {&A::actHelp, Separator, &A::actGoToHomePage, &A::actGoToDonation, &A::actGoToFacebook,
                        &A::actGoToTwitter, Separator, &A::actCheckUpdate, Separator, &A::actAbout});

    // The buttons share their actions with the menu entries, so disabling an action in DisableAll
    // or InitControls reaches both.
    menu.Button(buttons, "btnAdd", &A::actAddFiles, "Add");
    menu.Button(buttons, "btnAddFolder", &A::actAddFolder, "Add folder");
    menu.Button(buttons, "btnRemove", &A::actRemoveChecked, "Remove");
    menu.Entries(buttons, {Separator});
    menu.Button(buttons, "btnConvert", &A::actConvert, "Convert");
    menu.Entries(buttons, {Separator});
    menu.Button(buttons, "btnFileInfo", &A::actShowHideFileInfo, "File info");
    menu.Button(buttons, "btnOptions", &A::actShowOptions, "Options");
    menu.Entries(buttons, {Separator});
    // These two show their picture only, also when a change of their action hands them its caption; their
    // hints are their actions'.
    menu.Button(buttons, "btnHomePage", &A::actGoToHomePage, "", nbdmDefault);
    menu.Entries(buttons, {Separator});
    menu.Button(buttons, "btnStayOnTop", &A::actStayOnTop, "", nbdmDefault);

    tbMainMenu->SetImages(ilActions);
    tbMain->SetImages(ilActions);
    // Closes the updates begun above. A return added in between would leave the bars waiting for
    // their layout.
    buttons->ViewEndUpdate();
    bar->ViewEndUpdate();
}

void TFormMain::BuildPopups()
{
    TMenuBuilder menu(this);

    popLv = NewPopup(this, "popLv");
    menu.Entries(popLv->Items(), {&A::actConvert,
                                  Separator,
                                  &A::actAddFiles,
                                  &A::actAddFolder,
                                  &A::actRemoveChecked,
                                  &A::actClearFileList,
                                  Separator,
                                  &A::actCheckAll,
                                  &A::actUncheckAll,
                                  &A::actInvertSelection,
                                  &A::actCheckSelected,
                                  &A::actUncheckSelected,
                                  Separator,
                                  &A::actLoadFileList,
                                  &A::actSaveFileList,
                                  Separator,
                                  &A::actShowHideFileInfo,
                                  Separator,
                                  &A::actExploreDirectory,
                                  Separator});
    // Needs a name different from the View menu's submenu, as BindColumnCommands looks up both in
    // the same form.
    menu.Columns(menu.Submenu(popLv->Items(), "popColumnsSubmenu", "&Columns"));

    popTi = NewPopup(this, "popTi");
    // InitControls rewrites the caption of the first entry each time this menu opens, depending on
    // whether the window is visible.
    menu.Entries(popTi->Items(), {&A::actShowHideMainWindow, Separator, &A::actExit});

    popColumns = NewPopup(this, "popColumns");
    // The columns sit directly in the popup here, without a submenu, so the popup's own OnPopup
    // refreshes the check marks.
    menu.Columns(popColumns->Items());

    popVideoSettings = NewPopup(this, "popVideoSettings");
    menu.Entries(popVideoSettings->Items(),
                 {&A::actCopyVideoSettings_Avi, &A::actPasteVideoSettings_Avi,
                  &A::actDefaultVideoSettings_Avi, Separator, &A::actCopyVideoSettings_Mpg,
                  &A::actPasteVideoSettings_Mpg, &A::actDefaultVideoSettings_Mpg});
    popAudioSettings = NewPopup(this, "popAudioSettings");
    menu.Entries(popAudioSettings->Items(),
                 {&A::actCopyAudioSettings, &A::actPasteAudioSettings, &A::actDefaultAudioSettings});
    popAdvancedSettings = NewPopup(this, "popAdvancedSettings");
    menu.Entries(popAdvancedSettings->Items(),
                 {&A::actCopyAdvancedSettings, &A::actPasteAdvancedSettings, &A::actDefaultAdvancedSettings});

    // A popup added to this function must be listed here too, or it gets no image list.
    for (TQvPopupMenu* popup :
         {popLv, popTi, popColumns, popVideoSettings, popAudioSettings, popAdvancedSettings})
        popup->SetImages(ilActions);
}
