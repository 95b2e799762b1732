/*
 * Measures and paints the completion entries and lets the list react to keys and clicks while the
 * focus stays elsewhere. Each entry is cut into kind word, name and parameters by the same helpers
 * in measuring and in drawing, so the width asked for matches what is painted. AutoAdaptWidth must
 * run after the entries or the font change and before painting, because it stores the kind-word
 * column width that DrawItem uses. The images come either from resources or from an image list,
 * but drawing reads them from FBitmaps in both cases.
 */
#include "controls/memo/parts/completion_list.h"

#include "controls/memo/parts/popups.h"
#include "platform/gui/windows/message_views.h"
#include "platform/gui/windows/system_metrics.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int ImageSpace = 20; // the kind image and the gap after it

// Images of kinds 1 to 6 in FBitmaps: functions and procedures share one.
constexpr std::array<int, 7> ImageOfKind{-1, 0, 1, 2, 4, 3, 3};
// The position here is the index in FBitmaps, which ImageOfKind refers to, so the two arrays must
// change together: kind 4 takes image 4, kinds 5 and 6 take image 3.
constexpr std::array<const char*, 5> ImageResources{"KRN_VAR", "KRN_PROP", "KRN_EVENT", "KRN_PROC",
                                                    "KRN_METHOD"};

// Keeps the space, so that the measured column includes the gap before the name: "var Count" gives
// "var ". An entry without a space gives an empty string.
std::string BeforeFirstSpace(const std::string& entry)
{
    const size_t space = entry.find(' ');
    return space == std::string::npos ? std::string() : entry.substr(0, space + 1);
}

} // namespace

// The object slot carries a plain number, not an object, so it must never be dereferenced or
// freed.
int CompletionKind(const TStrings& list, int index)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(list.GetObject(index)));
}

// The inverse of CompletionKind. Kind 0 becomes a null pointer, so it looks the same as an entry
// added without an object.
TObject* CompletionKindObject(int kind)
{
    return reinterpret_cast<TObject*>(static_cast<intptr_t>(kind));
}

// Whatever stands before the first space counts as the kind word, so an entry without one must
// hold no space at all. "var Count: Integer" gives "Count: Integer".
std::string WithoutKindWord(const std::string& entry)
{
    const size_t space = entry.find(' ');
    return space == std::string::npos ? entry : entry.substr(space + 1);
}

// A "(" wins even if a "[" stands before it. Callers that cut the text limit the result to
// text.size(), which turns npos into "no parameters".
size_t ParametersStart(const std::string& text)
{
    const size_t paren = text.find('(');
    return paren != std::string::npos ? paren : text.find('[');
}

// --- TAutoCompletionListBox
// ----------------------------------------------------------------------------------

TAutoCompletionListBox::TAutoCompletionListBox(TComponent* owner) : TCustomListBox(owner)
{
    LoadBuiltInImages();
}

TAutoCompletionListBox::~TAutoCompletionListBox()
{
    // The image list is not owned here; just the pointer is dropped.
    FImages = nullptr;
}

// Replacing a bitmap frees the one before it, so a pointer obtained from KindImage must not be
// kept across this call or SetImageList.
void TAutoCompletionListBox::LoadBuiltInImages()
{
    for (size_t i = 0; i < FBitmaps.size(); ++i) {
        FBitmaps[i] = std::make_unique<TBitmap>();
        FBitmaps[i]->LoadFromResourceName(ImageResources[i]);
    }
}

void TAutoCompletionListBox::SetImageList(TCustomImageList* value)
{
    FImages = value;
    if (!value) {
        LoadBuiltInImages();
        return;
    }
    // The list's order: variable, property, event, procedure, method.
    for (size_t i = 0; i < FBitmaps.size(); ++i) {
        // Filled first and moved in afterwards, so the old image stays in place until the new one
        // is ready.
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetPixelFormat(pf24bit);
        value->GetBitmap(static_cast<int>(i), bitmap.get());
        FBitmaps[i] = std::move(bitmap);
    }
}

TBitmap* TAutoCompletionListBox::KindImage(int kind) const
{
    // The check also keeps kind 0, whose table value is -1, from becoming a huge array index.
    if (kind < 1 || kind > 6)
        return nullptr;
    return FBitmaps[static_cast<size_t>(ImageOfKind[static_cast<size_t>(kind)])].get();
}

// Takes two passes, since the kind-word column must be known before any entry can be summed. With
// kind words 24 and 60 wide the column is 60; a bold name of 40 and parameters of 50 then make
// 150, or 170 with images, before the scroll bar and the 8 spare pixels are added.
int TAutoCompletionListBox::AutoAdaptWidth()
{
    TCanvas& canvas = *Canvas();
    canvas.SetFont(Font());
    // Starts from zero so that the column can shrink when the new entries have shorter kind words.
    FIdentifierWidth = 0;
    for (int i = 0; i < Count(); ++i)
        FIdentifierWidth = std::max(FIdentifierWidth, canvas.TextWidth(BeforeFirstSpace(Items()->Get(i))));
    int widest = 0;
    for (int i = 0; i < Count(); ++i) {
        const std::string entry = Items()->Get(i);
        const bool hasKindWord = entry.find(' ') != std::string::npos;
        // An entry without a kind word starts at the left, as in DrawItem, and reserves no column.
        int sum = hasKindWord ? FIdentifierWidth : 0;
        const std::string text = WithoutKindWord(entry);
        const size_t parameters = std::min(ParametersStart(text), text.size());
        // The name is measured bold and the parameters normal, because DrawNameAndParameters
        // paints them that way.
        canvas.Font()->SetStyle({fsBold});
        sum += canvas.TextWidth(text.substr(0, parameters));
        canvas.Font()->SetStyle({});
        sum += canvas.TextWidth(text.substr(parameters));
        widest = std::max(widest, sum);
    }
    if (ShowImages)
        widest += ImageSpace;
    SetItemHeight(std::max(canvas.TextHeight("h_") + 1, 16));
    return GetSystemMetrics(SM_CXVSCROLL) + widest + 8;
}

void TAutoCompletionListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state)
{
    TCanvas& canvas = *Canvas();
    canvas.Pen()->SetColor(canvas.Brush()->Color());
    canvas.FillRect(rect);
    // A negative index means there is no entry to draw; the background has been cleared by then.
    if (index < 0)
        return;
    const bool selected = state.Contains(odSelected);
    const int kind = CompletionKind(*Items(), index);
    const std::string entry = Items()->Get(index);
    int x = rect.Left;
    // The same range as in KindImage, so the image is never null here. Entries of other kinds get
    // no indent and start at the left edge.
    if (ShowImages && kind >= 1 && kind <= 6) {
        TBitmap* image = KindImage(kind);
        image->SetTransparentColor(clLime);
        image->SetTransparent(true);
        canvas.Draw(rect.Left, rect.Top, image);
        x += ImageSpace;
    }
    // Text is drawn without a background, so it does not paint over what is already in the row.
    canvas.Brush()->SetStyle(bsClear);
    // Kept before the kind word changes the font colour; a selected entry draws its name in this
    // colour.
    const TColor textColor = canvas.Font()->Color();
    if (entry.find(' ') != std::string::npos) {
        // Kind 0 has a colour though it has no image, hence the range from 0. A selected entry
        // keeps the canvas colour so that it stays readable on the selection.
        if (!selected && kind >= 0 && kind <= 6)
            canvas.Font()->SetColor(KindColors[static_cast<size_t>(kind)]);
        canvas.TextOut(x, rect.Top, BeforeFirstSpace(entry));
        x += FIdentifierWidth;
    }
    canvas.Font()->SetColor(selected ? textColor : Font()->Color());
    DrawNameAndParameters(canvas, x, rect.Top, WithoutKindWord(entry));
}

void TAutoCompletionListBox::DrawNameAndParameters(TCanvas& canvas, int x, int y, const std::string& text)
{
    const size_t parameters = std::min(ParametersStart(text), text.size());
    const TFontStyles style = canvas.Font()->Style();
    canvas.Font()->SetStyle(style + TFontStyles{fsBold});
    const std::string name = text.substr(0, parameters);
    canvas.TextOut(x, y, name);
    // Measured while the font is still bold; after the style is restored the width would come out
    // too small and the parameters would overlap the name.
    x += canvas.TextWidth(name);
    canvas.Font()->SetStyle(style);
    canvas.TextOut(x, y, text.substr(parameters));
}

// Hands the key straight to the list's own message handling, so the list moves its selection
// without having the focus.
void TAutoCompletionListBox::MoveByKey(uint16_t key)
{
    Perform(WM_KEYDOWN, key, 0);
}

void TAutoCompletionListBox::Dispatch(TMessage& message)
{
    if (RefuseMouseActivation(message))
        return;
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // A press chooses the entry and leaves the focus with the memo.
        const int index = ItemAtPos(TMouseView(message).Pos, true);
        // A press below the last entry leaves the selection as it was.
        if (index >= 0)
            SetItemIndex(index);
        // The base class does not see the press, since its own handling would take the focus.
        return;
    }
    }
    TCustomListBox::Dispatch(message);
}

// --- TVezAutoform
// --------------------------------------------------------------------------------------------

TVezAutoform::TVezAutoform(TComponent* owner) : TForm(owner) {}

// The base fills in the styles first and the bits are changed afterwards. The sizing frame is
// removed and then given back for bsSizeToolWin alone. Shadow is read here, so it must be set
// before the window is created.
void TVezAutoform::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    params.Style = (params.Style & ~(WS_CAPTION | WS_THICKFRAME)) | WS_POPUP;
    params.ExStyle = (params.ExStyle & ~WS_EX_CLIENTEDGE) | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    params.Style |= BorderStyle() == bsSizeToolWin ? WS_DLGFRAME | WS_THICKFRAME : WS_BORDER;
    if (Shadow)
        params.WindowClass.style |= CS_DROPSHADOW;
}

void TVezAutoform::Dispatch(TMessage& message)
{
    if (!RefuseMouseActivation(message))
        TForm::Dispatch(message);
}
