/*
 * Presents the HTML-like label to a screen reader as one object with a child part for each entry
 * of its link table. A part finds its link by index and reads text, target and place from the
 * label at each call, so it follows the label's current content. The spoken text and the link
 * rectangles are both worked out from the positioned words. A press on a part comes back through
 * the container, which clicks the link of that index.
 */
#include "controls/pack/labels/html_text_label.h"
#include "platform/gui/graphics/gdi.h"
#include "platform/gui/windows/control_accessible.h"

#include <algorithm>

namespace {

class TLinkAccObject : public TControlPartAccObject
{
public:
    using TControlPartAccObject::TControlPartAccObject;

    std::string Name() override
    {
        const TVHLinkDataList* links = Links();
        // The index is checked at each call because the table can shrink after the part was made:
        // with two links left, index 2 gives an empty name.
        return links && Index() < static_cast<int>(links->size())
                   ? (*links)[static_cast<size_t>(Index())].Text
                   : std::string();
    }
    std::string Value() override
    {
        const TVHLinkDataList* links = Links();
        return links && Index() < static_cast<int>(links->size())
                   ? (*links)[static_cast<size_t>(Index())].Target
                   : std::string();
    }
    int Role() override { return ROLE_SYSTEM_LINK; }
    uint32_t State() override
    {
        if (!Control())
            return 0;
        return STATE_SYSTEM_LINKED | (Control()->EffectiveEnabled() ? 0 : STATE_SYSTEM_UNAVAILABLE);
    }
    std::string DefaultAction() override
    {
        return Control() && Control()->EffectiveEnabled() ? AccessiblePress : "";
    }
    TRect Location() override
    {
        auto* label = static_cast<TVhHTMLText2*>(Control());
        if (!label || !label->Parent())
            return {};
        TRect r = label->LinkRect(Index());
        // LinkRect answers in the label's own pixels, and the label's Left and Top count in its
        // parent's client area, so the parent does the conversion to the screen.
        const TPoint origin = label->Parent()->ClientToScreen({label->Left(), label->Top()});
        OffsetRect(r, origin.X, origin.Y);
        return r;
    }

private:
    const TVHLinkDataList* Links() const
    {
        auto* label = static_cast<TVhHTMLText2*>(Control());
        return label ? &label->Links() : nullptr;
    }
};

class THTMLTextAccObject : public TControlAccObject
{
public:
    using TControlAccObject::TControlAccObject;

protected:
    std::vector<std::shared_ptr<IAccessibleObject>> Parts() override
    {
        return KeptParts(static_cast<int>(Label()->Links().size()), [this](int index) {
            return std::make_shared<TLinkAccObject>(
                std::static_pointer_cast<TControlAccObject>(shared_from_this()), index);
        });
    }
    void DoPartAction(int index) override { Label()->ClickLink(index); }

private:
    TVhHTMLText2* Label() const { return static_cast<TVhHTMLText2*>(Control()); }
};

} // namespace

std::string TVhHTMLText2::AccessibleName() const
{
    // The words in their lines, the lines apart by line breaks.
    std::string text;
    int lineTop = 0;
    for (const TVHWord& word : Words()) {
        if (word.TagID != wtText || (word.Text.empty() && !word.Space))
            continue;
        // A word lower than the last one taken begins a new line: tops 0, 0, 16 put one break
        // before the third word. The test for empty text prevents a leading break.
        if (!text.empty() && word.Rect.Top > lineTop)
            text += '\n';
        lineTop = word.Rect.Top;
        text += word.Space ? std::string(" ") : word.Text;
    }
    return text;
}

std::shared_ptr<TControlAccObject> TVhHTMLText2::CreateAccessibleObject()
{
    return std::make_shared<THTMLTextAccObject>(this);
}

TRect TVhHTMLText2::LinkRect(int linkID) const
{
    TRect r;
    bool any = false;
    for (const TVHWord& word : Words()) {
        if (!word.Link || word.LinkID != linkID)
            continue;
        // The first match is taken whole so that the initial r has no part in the union. A link
        // wrapped over two lines gets one box: (10,0,50,16) and (0,16,30,32) give (0,0,50,32).
        r = any ? TRect{std::min(r.Left, word.Rect.Left), std::min(r.Top, word.Rect.Top),
                        std::max(r.Right, word.Rect.Right), std::max(r.Bottom, word.Rect.Bottom)}
                : word.Rect;
        any = true;
    }
    // Words lie in the text area: below the text's top, right of the internal margin.
    OffsetRect(r, FInternalMargins->Enabled() ? FInternalMargins->Left() : 0, FBitmapTop);
    return r;
}
