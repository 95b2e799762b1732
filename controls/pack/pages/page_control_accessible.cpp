/*
 * Describes the tab strip to screen readers as one object for the control with one child per
 * visible tab. A child keeps no page pointer: each query turns its index into a page through
 * PagesWithTabs, so hiding or reordering pages changes what the child describes instead of leaving
 * it with a stale page. DoPartAction resolves an index through the same list, so both must keep
 * counting visible tabs, not pages.
 */
#include "controls/pack/pages/page_control.h"
#include "controls/pack/pages/page_sheet.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/control_accessible.h"
#include "platform/gui/windows/keys.h"

// What a reader sees of a page control: the tabs, each a part that a reader presses as a user clicks it,
// then the active page.

namespace {

class TPageTabAccObject : public TControlPartAccObject
{
public:
    using TControlPartAccObject::TControlPartAccObject;

    std::string Name() override
    {
        TKVGxPageSheet6* page = Page();
        return page ? StripHotkey(Tabs()->GetPageCaption(page->Index())) : std::string();
    }
    std::string Value() override { return {}; }
    int Role() override { return ROLE_SYSTEM_PAGETAB; }
    uint32_t State() override
    {
        TKVGxPageSheet6* page = Page();
        if (!page)
            return 0;
        uint32_t state = STATE_SYSTEM_SELECTABLE;
        if (Tabs()->ActivePage() == page)
            state |= STATE_SYSTEM_SELECTED;
        if (!page->TabEnabled() || !Tabs()->EffectiveEnabled())
            state |= STATE_SYSTEM_UNAVAILABLE;
        return state;
    }
    std::string DefaultAction() override
    {
        // Page() is tested as well because State() gives 0 for a missing page, which would
        // otherwise pass as available.
        return Page() && !(State() & STATE_SYSTEM_UNAVAILABLE) ? AccessiblePress : "";
    }
    TRect Location() override
    {
        TKVGxPageSheet6* page = Page();
        if (!page)
            return {};
        TRect r = Tabs()->GetTabRect(page);
        const TPoint origin = Tabs()->ClientToScreen({0, 0});
        OffsetRect(r, origin.X, origin.Y);
        return r;
    }

private:
    TKVGxPageControl6* Tabs() const { return static_cast<TKVGxPageControl6*>(Control()); }
    TKVGxPageSheet6* Page() const
    {
        // Tabs() is a plain cast of Control(), so this check has to come before it. An index
        // beyond the tabs still visible gives null, and the queries above then answer empty.
        if (!Control())
            return nullptr;
        const std::vector<TKVGxPageSheet6*> pages = Tabs()->PagesWithTabs();
        return Index() < static_cast<int>(pages.size()) ? pages[static_cast<size_t>(Index())] : nullptr;
    }
};

class TPageControlAccObject : public TControlAccObject
{
public:
    using TControlAccObject::TControlAccObject;

protected:
    std::vector<std::shared_ptr<IAccessibleObject>> Parts() override
    {
        const int count = static_cast<int>(Tabs()->PagesWithTabs().size());
        return KeptParts(count, [this](int index) {
            return std::make_shared<TPageTabAccObject>(
                std::static_pointer_cast<TControlAccObject>(shared_from_this()), index);
        });
    }
    // The click on a tab.
    void DoPartAction(int index) override
    {
        // The list is fetched anew and the index checked again, since tabs may have been hidden
        // after the part was made. A disabled tab ignores the press, as in MouseDown.
        const std::vector<TKVGxPageSheet6*> pages = Tabs()->PagesWithTabs();
        if (index < static_cast<int>(pages.size()) && pages[static_cast<size_t>(index)]->TabEnabled())
            Tabs()->SetActivePage(pages[static_cast<size_t>(index)]);
    }

private:
    TKVGxPageControl6* Tabs() const { return static_cast<TKVGxPageControl6*>(Control()); }
};

} // namespace

std::vector<TKVGxPageSheet6*> TKVGxPageControl6::PagesWithTabs() const
{
    // A position in this list is not a page index: with pages 0, 1 and 2 and page 1 hidden,
    // position 1 is page 2.
    std::vector<TKVGxPageSheet6*> pages;
    for (int i = 0; i < Count(); ++i)
        if (TKVGxPageSheet6* page = GetPage(i); page && page->TabVisible())
            pages.push_back(page);
    return pages;
}

std::string TKVGxPageControl6::AccessibleName() const
{
    const int index = ActivePageIndex();
    return index >= 0 ? StripHotkey(GetPageCaption(index)) : std::string();
}

std::shared_ptr<TControlAccObject> TKVGxPageControl6::CreateAccessibleObject()
{
    return std::make_shared<TPageControlAccObject>(this);
}
