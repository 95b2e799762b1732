/*
 * Builds a form that resembles an application's main window, with a menu bar, a button bar and an
 * edit, for tests to operate. The toolbar and item classes come from a TMainWindowClasses object,
 * so the same window can be built from different sets of them. Construction runs in a fixed order:
 * actions, docks and bars, then the items, which look their actions up by name. Whatever command
 * runs ends in RecordRun, which adds its name to ran. Item, Path and BarPoint let a test find an
 * item, read the open chain of selections and get a point to aim at.
 */
#include "main_window_like.h"

#include "controls/toolbars/items/item_viewer.h"
#include "controls/toolbars/kit/accel_text.h"
#include "controls/toolbars/kit/bar_image_list.h"

#include <sstream>

TTestToolbar::TTestToolbar(TComponent* owner) : TBarCustomToolbar(owner)
{
    SetBorderStyle(bsNone);
    SetDragHandleStyle(dhNone);
    SetCloseButton(false);
    SetDockMode(dmCannotFloatOrChangeDocks);
    SetResizable(false);
}

namespace {

// The dock belongs to the form and takes its place in the stack when it gets its parent, so the
// order of the calls to this function decides the order on screen.
TBarDock* TopDock(TForm* form, const std::string& name)
{
    auto* dock = new TBarDock(form);
    dock->SetName(name);
    dock->SetAllowDrag(false);
    dock->SetParent(form);
    return dock;
}

class TFrameworkClasses : public TMainWindowClasses
{
public:
    std::string Name() const override { return "the framework's classes"; }
    TMainWindowTop BuildTop(TForm* form) const override
    {
        // The bottom dock goes in first: docks aligned to the top stack in the order they come.
        TMainWindowTop top;
        top.menuDock = TopDock(form, "MenuDock");
        top.buttonDock = TopDock(form, "ButtonDock");
        top.buttonDock->SetLimitToOneRow(true);

        top.menuBar = new TTestToolbar(form);
        top.menuBar->SetName("MenuBar");
        top.menuBar->SetMenuBar(true);
        top.menuBar->SetStretch(true);
        top.menuBar->SetParent(top.menuDock);

        top.buttonBar = new TTestToolbar(form);
        top.buttonBar->SetName("ButtonBar");
        top.buttonBar->SetFullSize(true);
        top.buttonBar->SetShrinkMode(tbsmNone);
        top.buttonBar->SetOptions({tboToolbarStyle, tboToolbarSize});
        top.buttonBar->SetShowCaption(false);
        top.buttonBar->SetShowHint(true);
        top.buttonBar->SetParent(top.buttonDock);
        return top;
    }
    TBarCustomItem* NewCommand(TComponent* owner) const override { return new TBarCustomItem(owner); }
    TBarCustomItem* NewSubmenu(TComponent* owner) const override { return new TSubmenuItem(owner); }
    TBarCustomItem* NewSeparator(TComponent* owner) const override { return new TBarSeparatorItem(owner); }
};

} // namespace

const TMainWindowClasses& FrameworkClasses()
{
    // Built at the first call and kept until the program ends, so the reference stays valid for as
    // long as a window uses it.
    static const TFrameworkClasses classes;
    return classes;
}

TMainWindowLike::TMainWindowLike(int width, const TMainWindowClasses& classes) : FClasses(classes)
{
    form = ShowTestForm(width, 260);
    actions = new TActionList(form);
    // The actions must exist before the bars are filled, because AddBound looks them up by these
    // names. An image of -1 means none.
    AddAction("Open", "&Open...", "Ctrl+O", 0);
    AddAction("Save", "&Save list", "Ctrl+S", 4);
    AddAction("Refresh", "&Refresh", "F5", -1);
    AddAction("Add", "&Add files...", "Ins", 3);
    AddAction("Start", "&Start", "F10", 5);

    const TMainWindowTop top = classes.BuildTop(form);
    menuDock = top.menuDock;
    buttonDock = top.buttonDock;
    menuBar = top.menuBar;
    buttonBar = top.buttonBar;
    AddMenuBarItems();
    AddButtons();

    edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetAlign(alBottom);
    // Needs the parent set above, since a control without a window cannot take the focus. The
    // focus then starts outside both bars, as it would with a user typing.
    edit->SetFocus();
    Pump();
}

void TMainWindowLike::RecordRun(const std::string& name)
{
    // A command is to run when the menu's modal loop is over. A failure here is reported but does
    // not stop the test, and the name is recorded either way.
    EXPECT_FALSE(menuBar->View()->State().Contains(vsModal)) << name << " runs after the menu closed";
    ran.push_back(name);
}

TAction* TMainWindowLike::AddAction(const std::string& name, const std::string& caption,
                                    const std::string& shortCut, int image)
{
    auto* a = new TAction(form);
    a->SetActionList(actions);
    a->SetCaption(caption);
    if (!shortCut.empty())
        a->SetShortCut(TextToShortCut(shortCut));
    a->SetImageIndex(image);
    // The name is captured by copy because the parameter is gone when the action runs. The
    // captured this stays valid, as the destructor frees the form and its actions first.
    a->OnExecute = [this, name](TObject*) { RecordRun(name); };
    actionByName[name] = a;
    return a;
}

TBarCustomItem* TMainWindowLike::AddRecorded(TBarCustomItem* parent, const std::string& caption)
{
    TBarCustomItem* item = FClasses.NewCommand(form);
    item->SetCaption(caption);
    // The recorded name is the caption without its accelerator, fixed now: "E&xit" is recorded as
    // "Exit", even if the caption changes later.
    item->OnClick = [this, name = StripHotkey(caption)](TObject*) { RecordRun(name); };
    parent->Add(item);
    return item;
}

TBarCustomItem* TMainWindowLike::AddBound(TBarCustomItem* parent, const std::string& name)
{
    TBarCustomItem* item = FClasses.NewCommand(form);
    // Caption, shortcut and image come from the action, and a click is recorded under the action's
    // name: "Add", not "Add files...". A name never registered makes at() throw.
    item->SetAction(actionByName.at(name));
    parent->Add(item);
    return item;
}

TBarCustomItem* TMainWindowLike::AddMenu(TBarCustomItem* parent, const std::string& caption)
{
    TBarCustomItem* item = FClasses.NewSubmenu(form);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

void TMainWindowLike::AddMenuBarItems()
{
    TBarRootItem* root = menuBar->Items();
    TBarCustomItem* file = AddMenu(root, "&File");
    AddBound(file, "Open");
    AddBound(file, "Save");
    file->Add(FClasses.NewSeparator(form));
    AddRecorded(file, "E&xit");
    TBarCustomItem* view = AddMenu(root, "&View");
    // A submenu inside a menu, so that paths of three levels such as "View/Columns/Name" exist.
    TBarCustomItem* columns = AddMenu(view, "&Columns");
    AddRecorded(columns, "&Name");
    AddRecorded(columns, "&Size");
    AddRecorded(columns, "&Duration");
    AddRecorded(view, "&Status bar");
    AddBound(view, "Refresh");
    // Shares the accelerator F with the File menu, so that letter alone does not settle on one
    // menu.
    TBarCustomItem* list = AddMenu(root, "&File list");
    AddBound(list, "Add");
    AddRecorded(list, "&Remove");
    AddRecorded(list, "&Clear");
    TBarCustomItem* encoder = AddMenu(root, "&Encoder");
    AddBound(encoder, "Start");
    AddRecorded(encoder, "Se&ttings");
    TBarCustomItem* help = AddMenu(root, "&Help");
    // This shortcut belongs to the item itself; no action stands behind it.
    AddRecorded(help, "&Contents")->SetShortCut(TextToShortCut("Ctrl+K"));
    AddRecorded(help, "&About");
}

void TMainWindowLike::AddButtons()
{
    buttonBar->SetImages(MakeTestImages(form));
    TBarRootItem* buttons = buttonBar->Items();
    for (const char* name : {"Open", "Add"})
        AddBound(buttons, name)->SetCaption(StripHotkey(actionByName[name]->Caption()));
    buttons->Add(FClasses.NewSeparator(form));
    TBarCustomItem* remove = AddRecorded(buttons, "Remove");
    // Remove has no action to lend it an image or hint, so both are given here. The bar separates
    // the short hint from the long one.
    remove->SetImageIndex(2);
    remove->SetHint("Remove|Takes the selected files off the list");
    AddBound(buttons, "Start")->SetCaption("Start");
    for (int i = 0; i < buttons->Count(); ++i)
        buttons->Items(i)->SetDisplayMode(nbdmImageAndText);
}

TMainWindowLike::~TMainWindowLike()
{
    // The form owns the bars, items and actions, so this one call takes them down. Pump then
    // handles messages still waiting in the queue.
    form->Free();
    Pump();
}

// Walks a path such as "View/Columns" from the menu bar down, comparing captions without
// accelerators. The first match at a level wins; an unknown part or an empty path gives null.
TBarCustomItem* TMainWindowLike::Item(const std::string& path) const
{
    TBarCustomItem* parent = menuBar->Items();
    TBarCustomItem* found = nullptr;
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Reset at each level, because the search below stops as soon as found is set.
        found = nullptr;
        for (int i = 0; i < parent->Count() && !found; ++i)
            if (StripHotkey(parent->Items(i)->Caption()) == part)
                found = parent->Items(i);
        if (!found)
            return nullptr;
        parent = found;
    }
    return found;
}

std::string TMainWindowLike::Path() const
{
    std::string path;
    // Follows the open menus from the bar inward, giving for example "View>Columns>Name". It ends
    // at the first view with nothing selected, so a bar at rest gives an empty string.
    for (TBarView* view = menuBar->View(); view; view = view->OpenViewerView()) {
        TBarItemViewer* selected = view->Selected();
        if (!selected)
            break;
        path += (path.empty() ? "" : ">") + StripHotkey(RemoveAccelAmpersands(selected->GetDisplayCaption()));
    }
    return path;
}

TPoint TMainWindowLike::BarPoint(const std::string& caption) const
{
    // Rectangles are current only after a layout, and a change to the items may have left one
    // pending.
    menuBar->View()->ValidatePositions();
    // The caption must name an item on the bar itself: entries of a submenu have no viewer in this
    // view, and the result of Find is used unchecked. The point is the middle of the item in the
    // view's coordinates; edges at 10 and 50 give 30.
    const TRect r = menuBar->View()->Find(Item(caption))->BoundsRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}
