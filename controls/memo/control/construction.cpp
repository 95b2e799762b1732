/*
 * Makes the memo's parts, wires their callbacks to it and undoes the wiring again before the parts
 * go. Construction runs without a window; what needs a handle waits for CreateWnd, and what
 * depends on streamed properties waits for Loaded. While the memo lives, each change of its lines
 * arrives in LinesChanged, which brings wrapping, line states, scroll bars and caret up to date
 * and then repaints as little as it can. The small Do methods guard the event handlers, so the
 * rest of the memo can call them without testing whether one is assigned.
 */
#include "controls/memo/control/vez_custom_memo.h"

#include "controls/memo/text/flag_holder.h"
#include "platform/gui/graphics/text_metrics.h"
#include "platform/gui/services/dropped_files.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/windows/window_functions.h"

#include <cstdio>

// The memo's life: the objects it owns in the order it makes them, every value it starts with, copying,
// the messages it answers itself, the reaction to a change of its lines and the hooks its events go through.

TVezCustomMemo::TVezCustomMemo(TComponent* owner) : TCustomControl(owner), FOwner(owner)
{
    CreateOwnedObjects();
    SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csReplicatable});
    SetBounds(Left(), Top(), 100, 40);
    SetTabStop(true);
    TCustomControl::SetCursor(crIBeam);
    FOldCursor = crIBeam;
    FUndoList->SetLimit(FUndoLimit);
    PlaceGutter();
    if (FStylerList)
        FStylerList->AddStylersOf(FOwner);
    // The font got its name and size before its OnChange was attached, so those settings measured
    // nothing; the explicit call below makes up for it, once construction counts as finished.
    FConstructing = false;
    MeasureCharCell();
}

// Order matters here: a part has to exist before a later line uses it. Parts held in a unique_ptr
// are freed by the memo's members, while those made with plain new get the memo as their owner
// component and are freed through it.
void TVezCustomMemo::CreateOwnedObjects()
{
    FUrlStyle = std::make_unique<TCharStyle>(clBlue, clWhite, TFontStyles{fsUnderline});
    FFont = std::make_unique<TFont>();
    FFont->SetName("Courier New");
    FFont->SetSize(10);
    FFont->OnChange = [this](TObject* sender) { MeasureCharCell(sender); };
    Canvas()->SetFont(FFont.get());
    FHtml = std::make_unique<TStringList>();
    FLines = std::make_unique<TVezMemoStrings>();
    FLines->Add(""); // before the memo link, so that the line gets its property and length
    FLines->OnChange = [this](TObject* sender) { LinesChanged(sender); };
    FLines->SetMemo(this);
    FPrintOptions = std::make_unique<TPrintOptions>();
    FAutoCorrect = std::make_unique<TAutoCorrect>();
    FAutoCompletion = std::make_unique<TAutoCompletion>(this);
    FMarkerList = std::make_unique<TVezMarkerList>(this);
    FStylerList = new TVezStylerList(this);
    LoadImages();
    FWWList = std::make_unique<TIntList>();
    FBookmarkList = std::make_unique<TIntList>();
    // Ten slots, 0 to 9, exist from the start, so a bookmark can be set by index; -1 is no line
    // index and marks a slot as unset.
    for (int i = 0; i < 10; ++i)
        FBookmarkList->Add(-1);
    FMemoLines = std::make_unique<TMemoLines>();
    CreateScrollBars();
    FActiveLineSettings = std::make_unique<TVezActiveLineSettings>(this);
    FGutter = std::make_unique<TVezGutter>(this);
    FLineBitmap = std::make_unique<TBitmap>();
    FUndoList = std::make_unique<TVezUndoList>();
    FUndoList->SetMemo(this);
    FUILanguage = std::make_unique<TUILanguage>(this);
    FHintForm = new TVezHintForm(this);
    // The timers get no owner component, because the unique_ptr already frees them and a second
    // owner would free them twice.
    Timer = std::make_unique<TTimer>(nullptr);
    Timer->SetEnabled(false);
    Timer->SetInterval(static_cast<unsigned>(FAutoHintParameterDelay));
    FAutoCompleteTimer = std::make_unique<TTimer>(nullptr);
    FAutoCompleteTimer->SetEnabled(false);
    FAutoCompleteTimer->SetInterval(500);
    FAutoCompletion->OnDelayChange = [this](int delay) {
        // A negative delay is raised to 0 before the cast; -5 would otherwise turn into an
        // interval of 4294967291.
        FAutoCompleteTimer->SetInterval(static_cast<unsigned>(std::max(delay, 0)));
    };
    FAutoCompleteList = std::make_unique<TStringList>();
    ConnectPopupHandlers();
    FScrollHintWindow = new THintWindow(this);
    FScrollHintWindow->SetVisible(false);
    FCodeFolding = std::make_unique<TCodeFolding>();
    FCodeFolding->FOnChange = [this](TObject* sender, int changeMsg) {
        CodeFoldingChanged(sender, changeMsg);
    };
}

// The bookmark glyph and the context menu's images are program resources; a missing one makes the
// constructor raise, and no memo is made.
void TVezCustomMemo::LoadImages()
{
    FBookmarkBmp = std::make_unique<TBitmap>();
    FBookmarkBmp->LoadFromResourceName("KRN_BOOK");
    FContextMenuImages = new TImageList(this);
    FContextMenuImages->SetMasked(true);
    FContextMenuImages->SetDrawingStyle(dsTransparent);
    // The order of the names fixes the image indexes: cut 0, copy 1, paste 2, undo 3, redo 4.
    // White pixels become transparent.
    for (const char* name : {"KRN_CUT", "KRN_COPY", "KRN_PASTE", "KRN_UNDO", "KRN_REDO"}) {
        TBitmap image;
        image.LoadFromResourceName(name);
        FContextMenuImages->AddMasked(&image, clWhite);
    }
}

// Cuts the links that lead back to the memo before its members are destroyed, so that neither the
// lines nor the undo list can call into a half-destroyed object. The internal styles are not freed
// here, so their pointer to the memo has to be cleared as well.
TVezCustomMemo::~TVezCustomMemo()
{
    DetachMemoSource();
    FLines->OnChange = nullptr;
    FLines->SetMemo(nullptr);
    if (FInternalStyles)
        FInternalStyles->AllStyles()->FOwner = nullptr;
    if (Timer)
        Timer->SetEnabled(false);
    FUndoList->SetMemo(nullptr);
}

void TVezCustomMemo::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // Keeps the memo's painting out of its child windows; the bit is added to the style the base
    // class has set up.
    params.Style |= WS_CLIPCHILDREN;
}

void TVezCustomMemo::CreateWnd()
{
    TCustomControl::CreateWnd();
    // The toolkit scales device pixels already; scaling the font again would scale twice.
    FDPIScale = 1.0f;
    // Dropped files are asked for once the window exists.
    if (FAcceptFiles)
        DragAcceptFiles(Handle(), true);
    if (!FOleDropTarget.Empty())
        RegisterOleDropTarget();
    // During loading the colours are left to Loaded, which makes the same call once the streamed
    // properties are in.
    if (!ComponentState().Contains(csLoading))
        UpdateStyleColors(false);
}

void TVezCustomMemo::Loaded()
{
    TCustomControl::Loaded();
    if (FAutoThemeAdapt)
        AdaptGutterToTheme();
    // From here the order decides who wins: an active custom style is applied after the scheme's
    // gutter colours and replaces those it has a colour for.
    StylesChanged();
    UpdateStyleColors(false);
    UpdateMaxLength();
    UpdateScrollBars(true);
    if (FMemoSource)
        AttachSource();
}

void TVezCustomMemo::Notification(TComponent* component, TOperation operation)
{
    SourceNotification(component, operation);
    // The pointer must be cleared when the styles go first, since the destructor dereferences it
    // whenever it is not null.
    if (operation == opRemove && component && component == FInternalStyles) {
        FInternalStyles = nullptr;
        TCustomControl::Notification(component, operation);
        Invalidate();
        return;
    }
    TCustomControl::Notification(component, operation);
}

void TVezCustomMemo::LinesChanged(TObject* sender)
{
    if (!FLetRefresh || !FLetCursorUpdate)
        return;
    // Taken before the update, because wrapping, scroll bars and the caret can each move the text;
    // the comparison at the end needs the old state.
    const TRect textBefore = GetTextAreaRect();
    const int leftColBefore = FLeftCol;
    UpdateWrap();
    // The lines after a change may start in other states now (kept ready for the next paint).
    FStatesRewrittenTo = -1;
    ValidateLineStates();
    TFlagHolder<std::optional<std::pair<int, int>>> changed(FChangedRows, RepaintableRows(sender));
    // The handler runs with wrapping and line states already current, but before the scroll bars
    // and the caret's visibility are brought up to date.
    DoChange();
    UpdateMaxLength();
    UpdateScrollBars(false);
    MakeCursorVisible();
    // Repainting just the changed rows is right only if the rows are known and the text area and
    // left column stayed put; otherwise everything on screen may have shifted.
    if (FChangedRows && GetTextAreaRect() == textBefore && FLeftCol == leftColBefore)
        InvalidateRows(FChangedRows->first, FChangedRows->second);
    else
        InvalidateClient();
}

void TVezCustomMemo::InvalidateClient()
{
    // Without a window there is nothing to repaint, and asking for Handle could create one too
    // early. The false leaves the background unerased, which avoids flicker.
    if (HandleAllocated())
        InvalidateRect(Handle(), nullptr, false);
}

// --- version ----------------------------------------------------------------------------------------------

std::string TVezCustomMemo::Version() const
{
    const unsigned nr = static_cast<unsigned>(GetVersionNr());
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", nr >> 24, (nr >> 16) & 0xFF, (nr >> 8) & 0xFF, nr & 0xFF);
    return text;
}

std::string TVezCustomMemo::GetVersionString() const
{
    return Version() + " Jul, 2017";
}

// --- event hooks ------------------------------------------------------------------------------------------

void TVezCustomMemo::DoChange()
{
    // FDisableChange silences only the event; LinesChanged still does the rest of its work.
    if (OnChange && !FDisableChange)
        OnChange(this);
}

void TVezCustomMemo::DoSelectionChange()
{
    if (OnSelectionChange)
        OnSelectionChange(this);
}

void TVezCustomMemo::DoStatusChange()
{
    if (OnStatusChange)
        OnStatusChange(this);
}

void TVezCustomMemo::DoCursorChange()
{
    // The flag and the block marks are updated even without a handler, and before it runs, so a
    // handler finds them current.
    FCursorChangedTrigered = true;
    MarkMatchingBlocks();
    if (OnCursorChange)
        OnCursorChange(this);
}

void TVezCustomMemo::DoColumnChange(int curX)
{
    if (OnColumnChange)
        OnColumnChange(curX);
}

void TVezCustomMemo::DoActiveLineChange(int curY)
{
    if (OnActiveLineChange)
        OnActiveLineChange(curY);
}

void TVezCustomMemo::DoUndoChange()
{
    if (OnUndoChange)
        OnUndoChange(this, CanUndo(), CanRedo());
}

void TVezCustomMemo::DoSave()
{
    if (OnSave)
        OnSave(this);
}

void TVezCustomMemo::DoGutterClick(int lineNo)
{
    if (OnGutterClick)
        OnGutterClick(this, lineNo);
}

void TVezCustomMemo::DoLineBkColor(int lineNo, TColor& bkColor)
{
    if (OnLineBkColor)
        OnLineBkColor(this, lineNo, bkColor);
}

void TVezCustomMemo::DoClipboardAction(TClipboardAction action, bool& allow)
{
    if (OnClipboardAction)
        OnClipboardAction(this, action, allow);
}

// The handler may rewrite the text, which is passed by reference, or refuse the drop by clearing
// allow; without a handler the text goes in unchanged.
void TVezCustomMemo::DoOleDropText(int x, int y, std::string& text)
{
    bool allow = true;
    if (OnOleDropText)
        OnOleDropText(this, x, y, text, allow);
    if (allow)
        InsertTextAtXY(text, x, y);
}

void TVezCustomMemo::DoOleDropFile(int x, int y, const std::string& fileName)
{
    bool allow = true;
    if (OnOleDropFile)
        OnOleDropFile(this, x, y, fileName, allow);
    // The drop position only informs the handler; the file is loaded into the active lines as a
    // whole.
    if (allow) {
        ActiveLines()->LoadFromFile(fileName);
        Repaint();
    }
}

void TVezCustomMemo::DoOleTextDragged(const std::string& text, bool copyText)
{
    if (OnOleTextDragged)
        OnOleTextDragged(this, text, copyText);
}

void TVezCustomMemo::DoCustomizeContextMenu(int curX, int curY, TPopupMenu* contextMenu)
{
    if (OnCustomizeContextMenu)
        OnCustomizeContextMenu(this, curX, curY, contextMenu);
}

void TVezCustomMemo::DoCustomContextMenuClick(TMenuItem* menuItem)
{
    if (OnCustomContextMenuClick)
        OnCustomContextMenuClick(this, menuItem);
}

void TVezCustomMemo::DoIsURL(const std::string& word, bool& isUrl)
{
    if (OnIsURL)
        OnIsURL(this, word, isUrl);
}

void TVezCustomMemo::DoGetAutoCompletionList(const std::string& token, TStringList* list)
{
    if (OnGetAutoCompletionList)
        OnGetAutoCompletionList(this, token, list);
}

void TVezCustomMemo::DoGetAutoCompletionListIndex(const std::string& token, TStringList* list, int& index)
{
    if (OnGetAutoCompletionListIndex)
        OnGetAutoCompletionListIndex(this, token, list, index);
}

void TVezCustomMemo::DoGetParameterHint(const std::string& token, std::string& parameterHint, bool& handled)
{
    if (OnGetParameterHint)
        OnGetParameterHint(this, token, parameterHint, handled);
}

void TVezCustomMemo::DoInsertAutoCompletionEntry(std::string& entry)
{
    if (OnInsertAutoCompletionEntry)
        OnInsertAutoCompletionEntry(this, entry);
}

// StartToken is read as a set of characters, not as a sequence: with ".(" either '.' or '('
// matches. An empty token matches no key.
bool TVezCustomMemo::IsCompletionStartKey(char32_t key) const
{
    return DecodeLine(FAutoCompletion->StartToken()).find(key) != TLineText::npos;
}

bool TVezCustomMemo::ContainsCompletionStart(const std::string& s) const
{
    const TLineText text = DecodeLine(s);
    // One shared character is enough. Both strings are decoded first, so a character outside ASCII
    // is compared whole and not byte by byte.
    for (const char32_t ch : DecodeLine(FAutoCompletion->StartToken()))
        if (text.find(ch) != TLineText::npos)
            return true;
    return false;
}

bool TVezCustomMemo::IsCompletionWordChar(char32_t ch) const
{
    // The hyphen counts too, so that a name such as font-size stays one word for completion.
    return ch == U'_' || ch == U'-' || IsWordChar(ch);
}

void TVezCustomMemo::GutterClickGotoLine(TObject*, int lineNo)
{
    SetCurY(lineNo);
    int offset = 0;
    // The offset is worked out after the move and from FCurY, not lineNo, so it matches the line
    // SetCurY settled on. Setting the length to 0 then drops any selection.
    TextFromPos(FCurX, FCurY, offset);
    SetSelStart(offset);
    SetSelLength(0);
}

bool TVezCustomMemo::MemoFocused() const
{
    // FAlwaysFocus makes the memo count as focused even while another control has the keyboard.
    return FAlwaysFocus || Focused();
}
