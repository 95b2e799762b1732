/*
 * Builds a dialog of one fixed size and fills its label by merging two sources: the values given
 * at construction and the words of the current language. The constructor makes the actions, the
 * label and the template before it calls SetLang, which uses the label and the template. FValues
 * and FTemplate stay unchanged afterwards, so SetLang can run again after a language change and
 * fill the text anew.
 */
#include "app/about/form_about.h"

#include "app/kit/program_constants.h"
#include "app/kit/secondary_window_parts.h"
#include "controls/pack/labels/html_text_label.h"
#include "engine/texts/app_strings.h"
#include "platform/gui/graphics/font_families.h"
#include "platform/gui/windows/actions.h"
#include "support/color_routines.h"

namespace {

constexpr int AboutClientWidth = 563;
constexpr int AboutClientHeight = 547;
// A negative height measures the characters without their internal leading: 12 pixels, which is 9
// points at 96 DPI (12 * 72 / 96).
constexpr int AboutFontHeight = -12;
constexpr int AboutLabelMargin = 8;

} // namespace

TAboutValues ProgramAboutValues()
{
    TAboutValues values;
    values.AppName = std::string(ProgramDisplayName);
    values.AppVersion = std::string(ProgramVersion) + "  64-bit";
    values.AppUrl = std::string(WebAddresses().HomePage);
    values.DonationUrl = std::string(WebAddresses().Donation);
    values.FFmpegUrl = "https://ffmpeg.org";
    values.MediaInfoUrl = "https://mediaarea.net/MediaInfo";
    values.Libraries = {
        {"Qt 6", "LGPL 3", "https://www.qt.io"},
        {"zlib", "zlib License", "https://zlib.net"},
        {"libpng", "PNG Reference Library License", "http://www.libpng.org/pub/png/libpng.html"},
        {"libjpeg (libjpeg-turbo)", "IJG and BSD 3-Clause Licenses", "https://libjpeg-turbo.org"},
    };
    return values;
}

TFormAbout::TFormAbout(TComponent* owner, const TWindowLooks&, TAboutValues values)
    : TForm(owner), FValues(std::move(values))
{
    SetUpSecondaryWindow(*this, AboutClientWidth, AboutClientHeight, AboutClientWidth, AboutClientHeight);
    SetBorderStyle(bsDialog);
    SetColor(RGBToColor(253, 204, 55));
    SetDoubleBuffered(true);
    Font()->SetHeight(AboutFontHeight);
    Actions = new TActionList(this);
    actEsc = AddWindowAction(
        *Actions, [this](TObject* s) { actEscExecute(s); }, ShortCut(VK_ESCAPE, {}));
    // Has no key until SetCloseShortCut gives it one. Being apart from actEsc, it leaves Esc
    // working whatever that key is.
    actClose = AddWindowAction(*Actions, [this](TObject* s) { actCloseExecute(s); });
    BuildLabel();
    FTemplate = AboutTemplate(
        {ResolveFontFamily("Verdana"), ResolveFontFamily("Tahoma"), ResolveFontFamily("Consolas", true)});
    SetLang();
    // The limits are read from the window's outer size, frame included, so they have to follow the
    // sizing and the border style above.
    Constraints()->SetMaxWidth(Width());
    Constraints()->SetMaxHeight(Height());
}

void TFormAbout::BuildLabel()
{
    htt = new TVhHTMLText2(this);
    htt->SetParent(this);
    htt->Margins()->SetBounds(AboutLabelMargin, AboutLabelMargin, AboutLabelMargin, AboutLabelMargin);
    // The margins count only with this set: the client-aligned label then leaves 8 pixels free at
    // each side, where the window's own colour shows.
    htt->SetAlignWithMargins(true);
    htt->SetAlign(alClient);
    htt->SetColor(RGBToColor(225, 192, 4));
    htt->Border()->SetVisible(true);
    htt->Border()->Pen()->SetColor(RGBToColor(63, 63, 63));
    htt->StyleLinkNormal()->SetFontColor(RGBToColor(1, 92, 184));
    htt->StyleLinkHover()->SetFontColor(RGBToColor(230, 0, 0));
    htt->StyleLinkHover()->SetUnderline(true);
    htt->SetExtraLineSpacing(1);
    htt->TagLIParams()->SetMargin(25);
}

void TFormAbout::SetCloseShortCut(TShortCut shortCut)
{
    actClose->SetShortCut(shortCut);
}

void TFormAbout::SetLang()
{
    SetCaption(AppStrings->About.Caption);
    const TAboutModuleStrings& texts = AppStrings->About;
    // A copy takes the words, so FValues stays free of any language.
    TAboutValues values = FValues;
    values.VersionTitle = texts.Version;
    values.FFmpegVersion = texts.FFmpegUse;
    values.MediaInfoVersion = texts.MediaInfoUse;
    values.OtherProjects = texts.OtherProjects;
    values.Donation = texts.Donation;
    htt->SetText(FillAboutTemplate(FTemplate, values));
}

void TFormAbout::actCloseExecute(TObject*)
{
    Close();
}

void TFormAbout::actEscExecute(TObject*)
{
    Close();
}
