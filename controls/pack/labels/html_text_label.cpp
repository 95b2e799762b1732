/*
 * Runs the label: it keeps a list of laid-out words and a table of links, both filled by TBuilder
 * from the text, and reacts to property changes, messages and the mouse. Changes go through
 * RebuildWords, which builds at once or marks the words stale; EnsureWords makes up for a deferred
 * build before the words are read. Mouse moves mark the words of the hovered link and remember its
 * ID, which the click handlers then use. A build replaces both tables, so references and pointers
 * into them don't outlive it.
 */
#include "controls/pack/labels/html_text_label.h"

#include "controls/pack/labels/html_builder.h"
#include "platform/gui/services/link_opener.h"

#include <algorithm>
#include <filesystem>

TVhHTMLText2::TVhHTMLText2(TComponent* owner)
    : TGraphicControl(owner), FAbout("HTML-like label 1.0"),
      FStyleLinkNormal(std::make_unique<TVHStyleLinkProp>(tslpNormal)),
      FStyleLinkHover(std::make_unique<TVHStyleLinkProp>(tslpHover)),
      FTagHRParams(std::make_unique<TVHTagHRParams>()), FTagH1Params(std::make_unique<TVHTagH1Params>()),
      FTagH2Params(std::make_unique<TVHTagH2Params>()), FTagH3Params(std::make_unique<TVHTagH3Params>()),
      FInternalMargins(std::make_unique<TVHInternalMargins>()),
      FTagLIParams(std::make_unique<TVHTagLI1Params>()), FTagLI2Params(std::make_unique<TVHTagLI2Params>()),
      FBorder(std::make_unique<TVHBorder>()), FTagSUBParams(std::make_unique<TVHTagSubParams>()),
      FTagSUPParams(std::make_unique<TVHTagSupParams>())
{
    controlStyle_.Include(csOpaque);
    // One handler serves all the style objects: a change in any of them rebuilds and repaints. It
    // captures this, which holds because the label owns these objects.
    const TNotifyEvent refresh = [this](TObject*) { RefreshLayout(); };
    for (TVHParams* params : std::initializer_list<TVHParams*>{
             FStyleLinkNormal.get(), FStyleLinkHover.get(), FTagHRParams.get(), FTagH1Params.get(),
             FTagH2Params.get(), FTagH3Params.get(), FInternalMargins.get(), FTagLIParams.get(),
             FTagLI2Params.get(), FBorder.get(), FTagSUBParams.get(), FTagSUPParams.get()})
        params->OnChange = refresh;
    DefaultCursor = Cursor();
    SetParentColor(true);
    SetParentFont(true);
}

TVhHTMLText2::~TVhHTMLText2() = default;

// --- properties --------------------------------------------------------------------------------------------

void TVhHTMLText2::SetAutoWidth(bool value)
{
    FAutoWidth = value;
    // Only switching on needs a build, since the build is what sets the size. Switching off leaves
    // the bounds as they are.
    if (value)
        RebuildWords();
}

void TVhHTMLText2::SetAutoHeight(bool value)
{
    FAutoHeight = value;
    if (value)
        RebuildWords();
}

void TVhHTMLText2::SetMaxWidth(int value)
{
    if (StoreIfChanged(FMaxWidth, value))
        RebuildWords();
}

void TVhHTMLText2::SetVerticalAlignment(TVHVerticalAlignment value)
{
    StoreRefresh(FVerticalAlignment, value);
}

void TVhHTMLText2::SetExtraLineSpacing(int value)
{
    // Clamped before it is compared: with 10 already stored, 50 becomes 10 and causes no rebuild.
    StoreRefresh(FExtraLineSpacing, std::clamp(value, -5, 10));
}

void TVhHTMLText2::SetExtraWordSpacing(int value)
{
    StoreRefresh(FExtraWordSpacing, std::clamp(value, 0, 5));
}

void TVhHTMLText2::SetPngCollection(TVhPngCollection* value)
{
    SetWatchedReference(*this, FPngCollection, value);
}

void TVhHTMLText2::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    // The collection belongs to someone else, so the pointer is dropped when its removal is
    // announced; GetPngImage then returns nullptr and does not follow a dead pointer.
    if (operation == opRemove && FPngCollection && component == static_cast<TComponent*>(FPngCollection))
        FPngCollection = nullptr;
}

TPngImage* TVhHTMLText2::GetPngImage(int index) const
{
    const TVhPngCollectionItem* item = FPngCollection ? FPngCollection->Items()->GetItem(index) : nullptr;
    return item ? item->PngImage() : nullptr;
}

std::unique_ptr<TPngImage> TVhHTMLText2::GetPngImageFromFile(const std::string& fileName)
{
    // The overload with an error code doesn't throw for a bad path. A missing file, a folder and a
    // picture that fails to load all give nullptr.
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error))
        return nullptr;
    auto image = std::make_unique<TPngImage>();
    try {
        image->LoadFromFile(fileName);
    } catch (const std::exception&) {
        return nullptr;
    }
    return image;
}

// --- building ----------------------------------------------------------------------------------------------

void TVhHTMLText2::RebuildWords()
{
    // While properties are still being read each setter would build for nothing; Loaded builds
    // once at the end.
    if (IsLoading(*this))
        return;
    // Measuring the words loads every font the text uses; a label no one sees yet that does not size
    // itself to its text (one in a window not shown) builds them when it paints or is asked for them.
    if (!FAutoWidth && !FAutoHeight && !Showing()) {
        FWordsStale = true;
        return;
    }
    BuildWords();
}

void TVhHTMLText2::EnsureWords() const
{
    // The accessors are const but may have to carry out the deferred build, hence the cast.
    // BuildWords clears the flag, so later reads cost nothing.
    if (FWordsStale)
        const_cast<TVhHTMLText2*>(this)->BuildWords();
}

void TVhHTMLText2::BuildWords()
{
    // SetBounds below can come back here through Resize and RebuildWords. The flag turns that
    // inner call away, as it would clear the tables in the middle of a round.
    if (FRebuilding)
        return;
    FWordsStale = false;
    FRebuilding = true;
    // A size the text asks for changes the width it is laid out in: a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        // Each round starts from empty tables, because a new width can wrap the text differently.
        LWords.clear();
        LLinkData.clear();
        FBitmapWidth = Width();
        // With a width of 200 and side margins of 5 each, the text gets 190.
        if (FInternalMargins->Enabled())
            FBitmapWidth -= FInternalMargins->Left() + FInternalMargins->Right();
        TBuilder builder(*this, LWords, LLinkData);
        builder.Build(Text());
        FTextWidth = builder.CalcWidth();
        FTextHeight = builder.CalcHeight();
        FLines = builder.LineCount();
        // A side that doesn't size itself keeps its present value, so with both switches off the
        // first round ends the loop. With AutoWidth, a label 200 wide and text 120 wide, the label
        // is set to 120 and the text is laid out again; if it still measures 120, the loop stops.
        const int width = FAutoWidth ? FTextWidth : Width();
        const int height = FAutoHeight ? FTextHeight : Height();
        if (width == Width() && height == Height())
            break;
        SetBounds(Left(), Top(), width, height);
    }
    FRebuilding = false;
}

const TVHLinkData* TVhHTMLText2::SelectedLink() const
{
    // A build doesn't reset FSelectedLinkID, so the ID may come from an earlier, longer table; the
    // size check catches that. The pointer is good only until the next build.
    const size_t id = static_cast<size_t>(FSelectedLinkID);
    return FIsLinkHover && FSelectedLinkID >= 0 && id < LLinkData.size() ? &LLinkData[id] : nullptr;
}

void TVhHTMLText2::RefreshLayout()
{
    RebuildWords();
    Invalidate();
}

void TVhHTMLText2::Loaded()
{
    // The base call goes first, as it ends the loading state in which RebuildWords returns without
    // building.
    TGraphicControl::Loaded();
    RebuildWords();
}

void TVhHTMLText2::Resize()
{
    // Rebuilt before the base call, so that code run by it reads the layout for the new size.
    RebuildWords();
    TGraphicControl::Resize();
}

// --- links -------------------------------------------------------------------------------------------------

void TVhHTMLText2::SetOwnCursor(TCursor cursor)
{
    // SetCursor raises CM_CURSORCHANGED, and Dispatch would store the new cursor as DefaultCursor.
    // Without the flag the hand would become the default and stay after the mouse leaves the link.
    NoCursorChange = true;
    SetCursor(cursor);
    NoCursorChange = false;
}

void TVhHTMLText2::UpdateLinkHover(int x, int y)
{
    EnsureWords();
    // Word rectangles are relative to the text area, so the mouse position is moved there first:
    // with a left margin of 5 and FBitmapTop at 20, the point (30, 28) becomes (25, 8).
    y -= FBitmapTop;
    if (FInternalMargins->Enabled())
        x -= FInternalMargins->Left();
    int hovered = -1;
    for (const TVHWord& word : LWords)
        if (word.Link && x >= word.Rect.Left && x < word.Rect.Right && y >= word.Rect.Top &&
            y < word.Rect.Bottom) {
            hovered = word.LinkID;
            break;
        }
    // Hover is set by link ID, not by word, so a link of several words lights up as a whole. If no
    // word changes, the mouse is still over the same link or still off the links, and there is no
    // event or repaint.
    bool changed = false;
    for (TVHWord& word : LWords)
        if (word.Link && word.Hover != (word.LinkID == hovered)) {
            word.Hover = word.LinkID == hovered;
            changed = true;
        }
    if (!changed)
        return;
    if (hovered >= 0) {
        SetOwnCursor(crHandPoint);
        FIsLinkHover = true;
        FSelectedLinkID = hovered;
        if (OnLinkEnter)
            OnLinkEnter(this, hovered, LLinkData[static_cast<size_t>(hovered)]);
    } else {
        SetOwnCursor(DefaultCursor);
        FIsLinkHover = false;
        // The ID is saved and the state reset before the event, so the handler already sees no
        // hovered link. The size check covers a table rebuilt since the link was entered.
        const int left = FSelectedLinkID;
        FSelectedLinkID = -1;
        if (OnLinkLeave && left >= 0 && static_cast<size_t>(left) < LLinkData.size())
            OnLinkLeave(this, left, LLinkData[static_cast<size_t>(left)]);
    }
    Invalidate();
}

void TVhHTMLText2::MouseMove(TShiftState shift, int x, int y)
{
    UpdateLinkHover(x, y);
    TGraphicControl::MouseMove(shift, x, y);
}

void TVhHTMLText2::Click()
{
    // SelectedLink, not the bare ID, decides, so an ID that no longer fits the table is ignored.
    if (SelectedLink())
        ClickLink(FSelectedLinkID);
    TGraphicControl::Click();
}

void TVhHTMLText2::ClickLink(int linkID)
{
    // Callers can pass any ID, so the words are brought up to date first and the range is checked
    // against the current table.
    EnsureWords();
    if (linkID < 0 || linkID >= static_cast<int>(LLinkData.size()))
        return;
    // A copy: the handler may change the text and with it the link table.
    const TVHLinkData link = LLinkData[static_cast<size_t>(linkID)];
    bool handled = false;
    if (OnLinkClick)
        OnLinkClick(this, linkID, link, handled);
    // Text the label shows opens only as a web or mail address.
    if (FAutoOpenLink && !handled)
        OpenLink(link.Target, TLinkSource::ShownText);
}

void TVhHTMLText2::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    const TVHLinkData* selected = SelectedLink();
    if (button == mbRight && selected && OnLinkRightClick) {
        // Copied for the same reason as in ClickLink. A right click only reports the link and
        // doesn't open it.
        const TVHLinkData link = *selected;
        bool handled = false;
        OnLinkRightClick(this, FSelectedLinkID, link, handled);
    }
    TGraphicControl::MouseUp(button, shift, x, y);
}

void TVhHTMLText2::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_COLORCHANGED:
        // The base call comes first here and in the font, text and cursor cases, so the new value
        // is in place before it is used. A colour doesn't move any words, so a repaint is enough.
        TGraphicControl::Dispatch(message);
        Invalidate();
        return;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
        TGraphicControl::Dispatch(message);
        RefreshLayout();
        return;
    case CM_CURSORCHANGED:
        TGraphicControl::Dispatch(message);
        if (!NoCursorChange)
            DefaultCursor = Cursor();
        return;
    case CM_MOUSELEAVE:
        // A point outside the client area ends the hover by the same path as a move off the link:
        // the cursor is restored and OnLinkLeave fires.
        UpdateLinkHover(-1, -1);
        TGraphicControl::Dispatch(message);
        return;
    default:
        TGraphicControl::Dispatch(message);
    }
}
