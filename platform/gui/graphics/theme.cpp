/*
 * Paints and measures the parts of themed controls in a flat style, behind functions shaped like
 * the Windows theme API. OpenThemeData turns a class name into a handle that stores just a
 * ThemeClass; DrawThemeBackground hands that to DrawPart, which picks a routine by class and part,
 * and the state number is mostly reduced to a Look that selects the colours. Text goes through
 * DrawTextInColor, with an optional glow painted beneath it. The sizes and transparency answers
 * must agree with what the drawing routines paint, so change them together. The one shared
 * setting, themesEnabled, is checked when a handle is opened, not when it is used.
 */
#include "platform/gui/graphics/theme.h"

#include "platform/gui/graphics/bitmap.h"
#include "platform/gui/graphics/colors.h"
#include "platform/gui/qt/bitmap_impl.h"
#include "platform/gui/qt/canvas_impl.h"
#include "platform/gui/qt/glyphs.h"
#include "platform/gui/qt/theme_painting.h"
#include "support/utf8.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <vector>

namespace ThemePainting {

// States come in runs of four: normal, hot, pressed, disabled. State 6 gives (6 - 1) % 4 = 1, hot,
// just as state 2 does, so checked variants share the looks of unchecked ones. State 0 gives -1
// and lands in the default, normal. Checked and Default are never answered; a caller has to name
// them.
Look LookOf(int state)
{
    switch ((state - 1) % 4) {
    case 1:
        return Look::Hot;
    case 2:
        return Look::Pressed;
    case 3:
        return Look::Disabled;
    default:
        return Look::Normal;
    }
}

void Frame(QPainter* p, const TRect& r, TColor color)
{
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    // Four filled sides rather than a pen's outline: on a screen scaled by a fraction a pixel-wide pen can
    // fall between device pixels and leave a side out, while filled sides always cover the device pixels
    // their logical pixels cover.
    const QColor c = ToQColor(color);
    p->fillRect(QRect(r.Left, r.Top, r.Width(), 1), c);
    // Bottom and Right are exclusive, so the last row and column lie one pixel before them and the
    // frame stays inside r.
    p->fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), c);
    p->fillRect(QRect(r.Left, r.Top, 1, r.Height()), c);
    p->fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), c);
}

void Box(QPainter* p, const TRect& r, TColor face, TColor border)
{
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    p->fillRect(ToQRect(r), ToQColor(face));
    Frame(p, r, border);
}

// An odd remainder goes to the right and bottom: 9 in a width of 20 starts at 5, leaving 6 after
// it. A size larger than r sticks out on both sides or, when just one pixel larger, on the right
// or bottom.
TRect Centred(const TRect& r, int width, int height)
{
    return Bounds(r.Left + (r.Width() - width) / 2, r.Top + (r.Height() - height) / 2, width, height);
}

} // namespace ThemePainting

namespace {

using namespace ThemePainting;

// Atomic, so that reading the switch while another thread sets it is no data race.
std::atomic<bool> themesEnabled{true};

enum class ThemeClass
{
    Button,
    ComboBox,
    Edit,
    Header,
    ListView,
    ScrollBar,
    Spin,
    Tab,
    Toolbar,
    Progress,
    Trackbar,
    TreeView,
    Window,
    ExplorerBar,
    Menu,
    Rebar,
    Status,
    ToolTip
};

// Names must be in lower case here, since OpenThemeData lowers the wanted name before an exact
// comparison.
const struct
{
    const char* name;
    ThemeClass kind;
} ClassNames[] = {
    {"button", ThemeClass::Button},     {"combobox", ThemeClass::ComboBox},
    {"edit", ThemeClass::Edit},         {"header", ThemeClass::Header},
    {"listview", ThemeClass::ListView}, {"scrollbar", ThemeClass::ScrollBar},
    {"spin", ThemeClass::Spin},         {"tab", ThemeClass::Tab},
    {"toolbar", ThemeClass::Toolbar},   {"progress", ThemeClass::Progress},
    {"trackbar", ThemeClass::Trackbar}, {"treeview", ThemeClass::TreeView},
    {"window", ThemeClass::Window},     {"explorerbar", ThemeClass::ExplorerBar},
    {"menu", ThemeClass::Menu},         {"rebar", ThemeClass::Rebar},
    {"status", ThemeClass::Status},     {"tooltip", ThemeClass::ToolTip},
};

struct Colors
{
    TColor face, border;
};

// Default differs from the normal look only in its accent border, and Checked shares the colours
// of Pressed.
Colors ButtonColors(Look look)
{
    switch (look) {
    case Look::Hot:
        return {HotFace, Accent};
    case Look::Pressed:
    case Look::Checked:
        return {PressedFace, AccentDark};
    case Look::Disabled:
        return {DisabledFace, DisabledBorder};
    case Look::Default:
        return {ColorToRGB(clBtnFace), Accent};
    default:
        return {ColorToRGB(clBtnFace), Border};
    }
}

TColor GlyphColor(Look look)
{
    return look == Look::Disabled ? DisabledGlyph : Glyph;
}

// The box is 13 pixels square, at the left edge and centred in height: in a row 21 high it starts
// 4 down. The rest of r is left unpainted for the label, which is why the part is reported as
// partially transparent.
void DrawCheckBox(QPainter* p, const TRect& r, int state)
{
    const TRect box = Bounds(r.Left, r.Top + (r.Height() - 13) / 2, 13, 13);
    const Look look = LookOf(state);
    Box(p, box, look == Look::Disabled ? DisabledFace : (look == Look::Normal ? White : HotFace),
        look == Look::Disabled ? DisabledBorder : (look == Look::Normal ? Border : Accent));
    const TColor mark = look == Look::Disabled ? DisabledGlyph : Accent;
    // Mixed states are numbered above the checked ones, so they have to be tested first or they
    // would get a check mark.
    if (state >= CBS_MIXEDNORMAL)
        p->fillRect(ToQRect(Centred(box, 7, 7)), ToQColor(mark));
    else if (state >= CBS_CHECKEDNORMAL)
        DrawCheckGlyph(p, box, ToQColor(mark));
}

void DrawRadio(QPainter* p, const TRect& r, int state)
{
    const TRect box = Bounds(r.Left, r.Top + (r.Height() - 13) / 2, 13, 13);
    const Look look = LookOf(state);
    p->setPen(QPen(
        ToQColor(look == Look::Disabled ? DisabledBorder : (look == Look::Normal ? Border : Accent)), 1));
    p->setBrush(ToQColor(look == Look::Disabled ? DisabledFace : White));
    // Qt's outline adds the pen's width to the rectangle, so 12 with a one-pixel pen covers the
    // same 13 pixels as the check box.
    p->drawEllipse(QRect(box.Left, box.Top, 12, 12));
    p->setBrush(Qt::NoBrush);
    // States 1 to 4 are unchecked and 5 to 8 checked; the dot is drawn without a pen, so it covers
    // just its 6 pixels.
    if (state >= 5) {
        p->setPen(Qt::NoPen);
        p->setBrush(ToQColor(look == Look::Disabled ? DisabledGlyph : Accent));
        p->drawEllipse(QRect(box.Left + 3, box.Top + 3, 6, 6));
        p->setBrush(Qt::NoBrush);
    }
}

void DrawArrowButton(QPainter* p, const TRect& r, Look look, TArrowDirection direction)
{
    const Colors colors = ButtonColors(look);
    Box(p, r, colors.face, colors.border);
    DrawArrowGlyph(p, r, direction, ToQColor(GlyphColor(look)));
}

void DrawScrollBarPart(QPainter* p, const TRect& r, int part, int state)
{
    switch (part) {
    case SBP_ARROWBTN: {
        static const TArrowDirection directions[] = {TArrowDirection::Up, TArrowDirection::Down,
                                                     TArrowDirection::Left, TArrowDirection::Right};
        const Look look = LookOf(state);
        const TColor face = look == Look::Pressed ? ThumbPressed : (look == Look::Hot ? Thumb : Track);
        p->fillRect(ToQRect(r), ToQColor(face));
        const TColor glyph =
            look == Look::Pressed ? White : (look == Look::Disabled ? DisabledBorder : ThumbPressed);
        // Arrow states are runs of four looks per direction: state 7 gives (7 - 1) / 4 = 1, down,
        // and LookOf makes it pressed. The clamp keeps states outside 1 to 16 within the table, so
        // 17 draws a right arrow.
        DrawArrowGlyph(p, r, directions[std::clamp((state - 1) / 4, 0, 3)], ToQColor(glyph));
        break;
    }
    case SBP_THUMBBTNHORZ:
    case SBP_THUMBBTNVERT: {
        const Look look = LookOf(state);
        const TColor face = look == Look::Pressed ? ThumbPressed : (look == Look::Hot ? ThumbHot : Thumb);
        const bool horizontal = part == SBP_THUMBBTNHORZ;
        // The thumb is two pixels narrower on each long side, so whatever lies beneath shows
        // there. The caller has to paint the track first.
        p->fillRect(ToQRect(horizontal ? TRect{r.Left, r.Top + 2, r.Right, r.Bottom - 2}
                                       : TRect{r.Left + 2, r.Top, r.Right - 2, r.Bottom}),
                    ToQColor(face));
        break;
    }
    case SBP_SIZEBOX:
        p->fillRect(ToQRect(r), ToQColor(clBtnFace));
        break;
    case SBP_GRIPPERHORZ:
    case SBP_GRIPPERVERT:
        break; // the flat thumb has no grip
    default:
        p->fillRect(ToQRect(r), ToQColor(Track));
        break;
    }
}

void DrawHeaderItem(QPainter* p, const TRect& r, int state)
{
    const Look look = LookOf(state);
    const TColor face = look == Look::Pressed ? PressedFace : (look == Look::Hot ? HotFace : White);
    p->fillRect(ToQRect(r), ToQColor(face));
    // Lines go on the right and bottom only, so that items side by side have a single line between
    // them.
    p->fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), ToQColor(HeaderLine));
    p->fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), ToQColor(HeaderLine));
}

void DrawToolbarButton(QPainter* p, const TRect& r, int state)
{
    // States: 1 normal, 2 hot, 3 pressed, 4 disabled, 5 checked, 6 hot and checked.
    if (state == 1 || state == 4)
        return;
    // Normal and disabled buttons have returned without painting, leaving the bar visible. Of the
    // rest, checked and hot checked take the pressed colours.
    const Look look = state == 2 ? Look::Hot : Look::Pressed;
    const Colors colors = ButtonColors(look);
    Box(p, r, colors.face, colors.border);
}

void DrawTreeGlyph(QPainter* p, const TRect& r, int state)
{
    const TRect box = Centred(r, 9, 9);
    Box(p, box, White, 0x919191);
    const QColor c = ToQColor(Glyph);
    // The bar of the minus sign fills columns 2 to 6 of row 4, the middle of the 9-pixel box; a
    // closed node gets the crossing bar too, making a plus.
    p->fillRect(QRect(box.Left + 2, box.Top + 4, 5, 1), c);
    if (state == GLPS_CLOSED)
        p->fillRect(QRect(box.Left + 4, box.Top + 2, 1, 5), c);
}

// Picks the routine for a class. Parts that a class doesn't single out share its general look, so
// an unknown part is still painted and reported as drawn; false is left for a kind that matches no
// case.
bool DrawPart(ThemeClass kind, QPainter* p, int part, int state, const TRect& r)
{
    switch (kind) {
    case ThemeClass::Button:
        if (part == BP_CHECKBOX)
            DrawCheckBox(p, r, state);
        else if (part == BP_RADIOBUTTON)
            DrawRadio(p, r, state);
        else if (part == BP_GROUPBOX)
            Box(p, r, ColorToRGB(clBtnFace), 0xDCDCDC);
        else {
            // The default button has to be recognised before LookOf, which would fold its state
            // into one of the four ordinary looks.
            const Colors colors = ButtonColors(state == PBS_DEFAULTED ? Look::Default : LookOf(state));
            Box(p, r, colors.face, colors.border);
        }
        return true;
    case ThemeClass::Spin:
        DrawArrowButton(p, r, LookOf(state), part == SPNP_UP ? TArrowDirection::Up : TArrowDirection::Down);
        return true;
    case ThemeClass::ComboBox:
        // Every part but the border is drawn as a drop-down button.
        if (part != CP_BORDER) {
            DrawArrowButton(p, r, LookOf(state), TArrowDirection::Down);
            return true;
        }
        [[fallthrough]]; // the border is an edit box's
    case ThemeClass::Edit:
    case ThemeClass::ListView: {
        const Look look = LookOf(state);
        Box(p, r, look == Look::Disabled ? DisabledFace : White,
            look == Look::Disabled ? DisabledBorder : (look == Look::Normal ? 0x7A7A7A : Accent));
        return true;
    }
    case ThemeClass::Header:
        DrawHeaderItem(p, r, state);
        return true;
    case ThemeClass::ScrollBar:
        DrawScrollBarPart(p, r, part, state);
        return true;
    case ThemeClass::Tab:
        // The pane and the selected tab (state 3) are both white, so they read as one surface;
        // only a hot tab gets the accent border.
        Box(p, r, (part == TABP_PANE || state == 3) ? White : ColorToRGB(clBtnFace),
            state == 2 ? Accent : 0xD9D9D9);
        return true;
    case ThemeClass::Toolbar:
        // Separators are a single line stopping two pixels short of each end. The max keeps the
        // length from going negative: a height of 3 gives 0, not -1.
        if (part == TP_SEPARATOR)
            p->fillRect(QRect(r.Left + r.Width() / 2, r.Top + 2, 1, std::max(0, r.Height() - 4)),
                        ToQColor(DisabledBorder));
        else if (part == TP_SEPARATORVERT)
            p->fillRect(QRect(r.Left + 2, r.Top + r.Height() / 2, std::max(0, r.Width() - 4), 1),
                        ToQColor(DisabledBorder));
        else
            DrawToolbarButton(p, r, state);
        return true;
    case ThemeClass::Progress:
        if (part == PP_BAR)
            Box(p, r, 0xE6E6E6, 0xBCBCBC);
        else
            p->fillRect(ToQRect(r), ToQColor(ProgressFill));
        return true;
    case ThemeClass::Trackbar:
        // The track is a groove 4 pixels high over the full width, centred: in a height of 20 it
        // starts 8 down.
        if (part == TKP_TRACK)
            Box(p, Centred(r, r.Width(), 4), 0xEAEAE7, 0xD6D6D6);
        else // thumbs: normal and focused in the accent, hot and pressed darker
            p->fillRect(ToQRect(r), ToQColor(state == 5                 ? DisabledBorder
                                             : state == 2 || state == 3 ? 0x171717
                                                                        : Accent));
        return true;
    case ThemeClass::TreeView:
        DrawTreeGlyph(p, r, state);
        return true;
    case ThemeClass::Window:
        DrawWindowPart(p, r, part, state);
        return true;
    case ThemeClass::ExplorerBar:
        DrawExplorerBarPart(p, r, part);
        return true;
    case ThemeClass::Menu:
        DrawMenuPart(p, r, part, state);
        return true;
    case ThemeClass::Rebar:
        DrawRebarPart(p, r, part);
        return true;
    case ThemeClass::Status:
        DrawStatusPart(p, r, part);
        return true;
    case ThemeClass::ToolTip:
        DrawToolTipPart(p, r, part, state);
        return true;
    }
    return false;
}

} // namespace

// What an HTHEME points to. It holds no colours or font, so two handles of the same class draw
// alike.
class TThemeData
{
public:
    explicit TThemeData(ThemeClass kind) : kind(kind) {}
    ThemeClass kind;
};

// Affects later calls to OpenThemeData and the queries below; handles already open go on drawing,
// since the drawing functions don't look at the switch.
void SetThemesEnabled(bool enabled)
{
    themesEnabled = enabled;
}

bool ThemesEnabled()
{
    return themesEnabled;
}

bool IsThemeActive()
{
    return themesEnabled;
}

bool IsAppThemed()
{
    return themesEnabled;
}

// Tries the names of a semicolon-separated list in order and takes the first known one, ignoring
// ASCII case and surrounding blanks: "Foo; Button" opens the button class. The result is null when
// themes are off or no name is known. Each success allocates a new handle that the caller must
// give to CloseThemeData.
HTHEME OpenThemeData(const std::string& classList)
{
    if (!themesEnabled)
        return nullptr;
    for (const QString& name : QString::fromStdString(classList).split(u';', Qt::SkipEmptyParts)) {
        const std::string wanted = AsciiLowerCase(name.trimmed().toStdString());
        for (const auto& known : ClassNames)
            if (wanted == known.name)
                return new TThemeData(known.kind);
    }
    return nullptr;
}

// A null handle is fine, as delete ignores it.
void CloseThemeData(HTHEME theme)
{
    delete theme;
}

bool DrawThemeBackground(HTHEME theme, TCanvas& canvas, int part, int state, const TRect& rect,
                         const TRect* clip)
{
    QPainter* p = canvas.Internal().BrushPainter();
    if (!theme || !p || rect.Width() <= 0 || rect.Height() <= 0)
        return false;
    // The part routines change pen and brush without putting them back, so the painter's state is
    // saved around them; restoring also undoes the clip.
    p->save();
    // Intersecting means the caller's clip can only narrow one already set on the painter, not
    // widen it.
    if (clip)
        p->setClipRect(ToQRect(*clip), Qt::IntersectClip);
    const bool drawn = DrawPart(theme->kind, p, part, state, rect);
    p->restore();
    return drawn;
}

// Tells a caller whether the surface behind must be painted first because the part leaves some of
// it uncovered. Each answer mirrors a drawing routine above: a toolbar button in state 1 or 4
// paints nothing, and grippers paint nothing at all.
bool IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state)
{
    if (!theme)
        return false;
    switch (theme->kind) {
    case ThemeClass::Button:
        return part == BP_CHECKBOX || part == BP_RADIOBUTTON;
    case ThemeClass::Toolbar:
        return part >= TP_SEPARATOR || state == 1 || state == 4;
    case ThemeClass::Trackbar:
        return part == TKP_TRACK;
    case ThemeClass::TreeView:
        return true;
    case ThemeClass::ScrollBar:
        return part == SBP_THUMBBTNHORZ || part == SBP_THUMBBTNVERT || part == SBP_GRIPPERHORZ ||
               part == SBP_GRIPPERVERT;
    case ThemeClass::Rebar:
        return part != 0;
    case ThemeClass::Window:
        return WindowPartTransparent(part);
    case ThemeClass::Menu:
        return MenuPartTransparent(part);
    case ThemeClass::Status:
        return StatusPartTransparent(part);
    default:
        return false;
    }
}

// Popup menu items number their states differently: 3 and up are disabled, where LookOf would take
// 3 for pressed. A null theme is accepted and judged by LookOf.
TColor GetThemeTextColor(HTHEME theme, int part, int state)
{
    const bool disabled = theme && theme->kind == ThemeClass::Menu && part == MENU_POPUPITEM
                              ? state >= 3
                              : LookOf(state) == Look::Disabled;
    return ColorToRGB(disabled ? clGrayText : clBtnText);
}

namespace {

void DrawTextInColor(TCanvas& canvas, const std::string& text, unsigned flags, const TRect& rect,
                     TColor color)
{
    const TColor oldColor = SetTextColor(canvas, color);
    const int oldMode = SetBkMode(canvas, TRANSPARENT);
    TRect r = rect;
    // DT_CALCRECT is removed because with it DrawText would measure instead of draw. The text goes
    // to a copy of the rectangle, since DrawText may change the one it gets.
    DrawText(canvas, text, r, flags & ~DT_CALCRECT);
    SetBkMode(canvas, oldMode);
    SetTextColor(canvas, oldColor);
}

// The light of a glow: the alpha of image spread by a box blur of the radius across and then down, scaled so
// that its strongest point is clearly visible, in white.
void GlowFromShape(QImage& image, int radius)
{
    const int width = image.width(), height = image.height();
    std::vector<int> alpha(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            alpha[y * width + x] = qAlpha(image.pixel(x, y));
    // One line of count values, step apart, replaced by the mean over the radius around each.
    auto blurLine = [radius, &alpha](int first, int count, int step) {
        // Running totals make each mean one subtraction, whatever the radius, and as they are
        // complete before the first write the line can be replaced in place. With radius 1 the
        // values 0, 30, 0 have the totals 0, 0, 30, 30 and all become 10.
        std::vector<int> sums(count + 1, 0);
        for (int i = 0; i < count; ++i)
            sums[i + 1] = sums[i] + alpha[first + i * step];
        // The window is cut off at the ends of the line but the divisor stays 2 * radius + 1, so
        // pixels beyond the ends count as transparent.
        for (int i = 0; i < count; ++i)
            alpha[first + i * step] =
                (sums[std::min(count, i + radius + 1)] - sums[std::max(0, i - radius)]) / (2 * radius + 1);
    };
    // The second pass works on the results of the first, which spreads each pixel over a square.
    for (int y = 0; y < height; ++y)
        blurLine(y * width, width, 1);
    for (int x = 0; x < width; ++x)
        blurLine(x, height, width);
    // At least 1, so that a shape without any visible pixel doesn't divide by zero. The strongest
    // point ends at alpha 200: if it is 50, a pixel of 25 becomes 100.
    const int strongest = std::max(1, *std::max_element(alpha.begin(), alpha.end()));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(255, 255, 255, alpha[y * width + x] * 200 / strongest));
}

// A light halo around the text, the shape of the text blurred over radius pixels, as glass captions have.
void DrawGlow(TCanvas& canvas, const std::string& text, unsigned flags, const TRect& rect, int radius)
{
    QPainter* p = canvas.Internal().BrushPainter();
    if (!p || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // The bitmap has a margin of radius on each side for the blur to spread into: a 100 by 20
    // rectangle with radius 10 needs 120 by 40. The text is drawn inset by the same margin.
    TBitmap shape(rect.Width() + 2 * radius, rect.Height() + 2 * radius, pf32bit);
    shape.Canvas()->SetFont(canvas.Font());
    DrawTextInColor(*shape.Canvas(), text, flags,
                    Rect(radius, radius, radius + rect.Width(), radius + rect.Height()), clWhite);
    // GlowFromShape writes colour and alpha as separate values, which needs a format that isn't
    // premultiplied.
    QImage halo = shape.Internal().image.convertToFormat(QImage::Format_ARGB32);
    GlowFromShape(halo, radius);
    // Moving back by the margin puts the halo exactly behind the text, so it reaches up to radius
    // pixels outside rect.
    p->drawImage(rect.Left - radius, rect.Top - radius, halo);
}

} // namespace

bool DrawThemeText(HTHEME theme, TCanvas& canvas, int part, int state, const std::string& text,
                   unsigned flags, const TRect& rect)
{
    if (!theme)
        return false;
    DrawTextInColor(canvas, text, flags, rect, GetThemeTextColor(theme, part, state));
    return true;
}

bool DrawThemeTextEx(HTHEME theme, TCanvas& canvas, int part, int state, const std::string& text,
                     unsigned flags, TRect& rect, const DTTOPTS* options)
{
    if (!theme)
        return false;
    // A default DTTOPTS takes the place of null options, so the flag tests below need no null
    // checks.
    const DTTOPTS none;
    const DTTOPTS& o = options ? *options : none;
    // Measuring returns the size in the caller's rect and draws nothing, neither glow nor text.
    if (o.dwFlags & DTT_CALCRECT) {
        DrawText(canvas, text, rect, flags | DT_CALCRECT);
        return true;
    }
    // The glow goes first so that the text lies on top of it.
    if ((o.dwFlags & DTT_GLOWSIZE) && o.iGlowSize > 0)
        DrawGlow(canvas, text, flags, rect, o.iGlowSize);
    const TColor color = (o.dwFlags & DTT_TEXTCOLOR) ? o.crText : GetThemeTextColor(theme, part, state);
    DrawTextInColor(canvas, text, flags, rect, color);
    return true;
}

bool DrawThemeEdge(HTHEME theme, TCanvas& canvas, int, int, const TRect& rect, unsigned edge, unsigned flags,
                   TRect* contentRect)
{
    if (!theme)
        return false;
    TRect r = rect;
    // BF_ADJUST is added whatever the caller passed, so that DrawEdge shrinks r to the area inside
    // the edge, which is what contentRect receives.
    DrawEdge(canvas, r, edge, flags | BF_ADJUST);
    if (contentRect)
        *contentRect = r;
    return true;
}

// Only a null theme fails. Parts with a fixed size answer it, and the others break out of the
// switch to the fallback at the end.
bool GetThemePartSize(HTHEME theme, TCanvas*, int part, int, const TRect* rect, THEMESIZE, TSize& result)
{
    if (!theme)
        return false;
    switch (theme->kind) {
    case ThemeClass::Button:
        if (part == BP_CHECKBOX || part == BP_RADIOBUTTON) {
            // The same 13 pixels that DrawCheckBox and DrawRadio paint; the tree glyph's 9 below
            // likewise matches DrawTreeGlyph.
            result = {13, 13};
            return true;
        }
        break;
    case ThemeClass::Menu:
    case ThemeClass::Window: {
        const std::optional<TSize> own =
            theme->kind == ThemeClass::Menu ? MenuPartSize(part) : WindowPartSize(part);
        if (own) {
            result = *own;
            return true;
        }
        break;
    }
    case ThemeClass::TreeView:
        result = {9, 9};
        return true;
    case ThemeClass::ScrollBar:
        result = {17, 17};
        return true;
    case ThemeClass::Spin:
        result = {15, 11};
        return true;
    case ThemeClass::ComboBox:
        result = {17, 20};
        return true;
    case ThemeClass::Trackbar:
        if (part != TKP_TRACK) {
            result = {11, 19};
            return true;
        }
        break;
    default:
        break;
    }
    // A part without a size of its own fills whatever rectangle it is given; without a rectangle
    // the answer is an empty size, still with success.
    result = rect ? TSize{rect->Width(), rect->Height()} : TSize{};
    return true;
}

bool GetThemeBackgroundContentRect(HTHEME theme, TCanvas*, int, int, const TRect& bounds, TRect& content)
{
    if (!theme)
        return false;
    const int inset = (theme->kind == ThemeClass::Button || theme->kind == ThemeClass::Edit ||
                       theme->kind == ThemeClass::ComboBox)
                          ? 2
                          : 1;
    // An edit box of (0, 0, 100, 20) has its content in (2, 2, 98, 18): one pixel for the frame
    // and one of space.
    content = {bounds.Left + inset, bounds.Top + inset, bounds.Right - inset, bounds.Bottom - inset};
    return true;
}
