/*
 * Drives a real About form and checks what its label ends up showing. Make builds and shows the
 * form and handles its pending messages; the tests then read the label's parsed words and links,
 * which tell displayed text apart from markup. They cover the filled-in program text, values that
 * look like markup, a language change while the form is open, and the keys that close it. The form
 * and the program-wide AppStrings are the shared state, and TearDown clears both.
 */
#include "errors_window_fixture.h"

#include "app/about/form_about.h"
#include "controls/pack/labels/html_text_label.h"
#include "support/color_routines.h"

#include <regex>

namespace {

class AboutWindow : public testing::Test
{
protected:
    // AppStrings outlives the test, so it goes back to default strings here; otherwise a caption
    // or language set by one test would show up in the next. Form is still null when a test never
    // called Make.
    void TearDown() override
    {
        if (Form)
            Form->Free();
        *AppStrings = TAppStrings();
    }
    // Call it once in a test: Form holds a single pointer, and TearDown frees only the form it
    // points to. The messages are pumped before returning, so callers read a form that has already
    // been shown.
    TFormAbout& Make(TAboutValues values = ProgramAboutValues())
    {
        Form = new TFormAbout(Templates.Owner, Templates.Looks, std::move(values));
        Form->SetCloseShortCut(ShortCut(VK_F1, {ssCtrl, ssShift}));
        Form->Show();
        Pump();
        return *Form;
    }
    // The words the label shows, blanks as blanks.
    std::string ShownText() const
    {
        std::string text;
        for (const TVHWord& word : Form->Label()->Words())
            text += word.Space ? " " : word.Text;
        return text;
    }
    std::vector<std::string> LinkTargets() const
    {
        std::vector<std::string> targets;
        for (const TVHLinkData& link : Form->Label()->Links())
            targets.push_back(link.Target);
        return targets;
    }

    TTemplateLooks Templates;
    TFormAbout* Form = nullptr;
};

TEST_F(AboutWindow, ShowsTheProgramAndTheProjectsItUses)
{
    TFormAbout& form = Make();
    EXPECT_EQ(form.Caption(), "About");
    const std::string text = form.Label()->Text();
    // A name between percent signs is a placeholder, such as %APP_VERSION%; one left in the text
    // means its value was not filled in.
    EXPECT_FALSE(std::regex_search(text, std::regex("%[A-Za-z_]+%"))) << text;
    EXPECT_EQ(text.find("<?>"), std::string::npos);
    const std::string shown = ShownText();
    for (const char* part : {"Quillmark", "Version 1.10  64-bit", "FFmpeg", "MediaInfo", "Qt 6", "zlib",
                             "libpng", "libjpeg", "LGPL 3"})
        EXPECT_NE(shown.find(part), std::string::npos) << part << " in " << shown;
    // Every link is a web address, its text the address itself.
    const TVHLinkDataList& links = form.Label()->Links();
    EXPECT_EQ(links.size(), 6u);
    for (const TVHLinkData& link : links) {
        // A search backwards from position 0 can match only at the very start, so this is a
        // "starts with" check; it accepts https as well.
        EXPECT_EQ(link.Target.rfind("http", 0), 0u) << link.Target;
        EXPECT_EQ(link.Text, link.Target);
    }

    const std::unique_ptr<TBitmap> picture = Render(&form);
    SaveScreenshot(*picture, "about_window");
    // The label's colour with a border around it, the window's colour outside.
    EXPECT_EQ(picture->Canvas()->Pixels(4, picture->Height() / 2), RGBToColor(253, 204, 55));
    EXPECT_GT(CountPixels(*picture, {0, 0, picture->Width(), picture->Height()}, RGBToColor(63, 63, 63)),
              1000);
}

TEST_F(AboutWindow, InsertedTextsShowAsTheyAreWritten)
{
    TAboutValues values = ProgramAboutValues();
    // These values hold what the label or the filling-in could act on: tags, a placeholder name, a
    // line break and an entity. Each has to come out as the characters written here.
    values.AppName = "<b>Name</b> & %APP_VERSION%";
    values.AppAuthor = "Line\r\n<fc:clRed>Red";
    values.DonationUrl = "https://example.org/donate";
    values.FFmpegUrl = "file:///bin/sh";
    // The ">" would close an <a:...> tag in the middle of the address, so this one must stay out
    // of the links although it is a web address. The file: and javascript: addresses are refused
    // for their scheme.
    values.MediaInfoUrl = "https://example.org/a>b";
    values.Libraries = {{"<li>lib</li>", "&amp;", "javascript:alert(1)"}};
    AppStrings->About.Donation = "<a:file:///etc/passwd>Give</a>";
    Make(std::move(values));

    const std::string shown = ShownText();
    // The author's "\r\n" comes out as two blanks, one for each character, which is why "Line" and
    // the tag stand two blanks apart.
    for (const char* literal : {"<b>Name</b> & %APP_VERSION%", "Line  <fc:clRed>Red",
                                "<a:file:///etc/passwd>Give</a>", "<li>lib</li> (&amp;)"})
        EXPECT_NE(shown.find(literal), std::string::npos) << literal << " in " << shown;
    // Only web and mail addresses that a link can hold become links.
    EXPECT_EQ(LinkTargets(), std::vector<std::string>{"https://example.org/donate"});
    EXPECT_EQ(Form->Label()->Links()[0].Text, "<a:file:///etc/passwd>Give</a>");
}

TEST_F(AboutWindow, FollowsTheLanguageAndClosesOnItsKeys)
{
    TAboutValues values = ProgramAboutValues();
    values.DonationUrl = "https://example.org/donate";
    TFormAbout& form = Make(std::move(values));
    const std::string before = form.Label()->Text();
    AppStrings->About.Caption = "Info";
    AppStrings->About.Donation = "SPENDE";
    form.SetLang();
    EXPECT_EQ(form.Caption(), "Info");
    ASSERT_FALSE(form.Label()->Links().empty());
    const auto donation =
        std::find_if(form.Label()->Links().begin(), form.Label()->Links().end(),
                     [](const TVHLinkData& link) { return link.Target.ends_with("/donate"); });
    // Ends the test here when no link matches, since the next line dereferences the iterator.
    ASSERT_NE(donation, form.Label()->Links().end());
    EXPECT_EQ(donation->Text, "SPENDE");
    // The donation text is the only part of the label that changed, so the length shows that
    // nothing else moved: "DONATION" has 8 characters and "SPENDE" 6, which makes the new text 2
    // shorter.
    EXPECT_EQ(form.Label()->Text().size(), before.size() - std::string("DONATION").size() + 6);

    // Closing only hides the form, so the same object is shown again for the second key. "CS-F1"
    // is the Ctrl+Shift+F1 that Make set as the close shortcut.
    for (const char* key : {"Esc", "CS-F1"}) {
        form.Show();
        Pump();
        Press(&form, key);
        Pump();
        EXPECT_FALSE(form.Visible()) << key;
    }
}

// In the test's translations every line of the window that is not a name reads in the language, and none
// of the English lines stays.
TEST_F(AboutWindow, EveryLineInTheLanguageChosen)
{
    TFormAbout& form = Make();
    const std::string english = ShownText();
    for (const char* language : {"German.ini", "Russian.ini"}) {
        SCOPED_TRACE(language);
        // Resets the strings before each file, so that an entry the Russian file lacks cannot keep
        // the German text from the round before.
        AppStrings->SetEN();
        AppStrings->LoadFromFile(std::string(QM_SOURCE_DIR) + "/tests/app/lang/" + language);
        form.SetLang();
        Pump();
        SaveScreenshot(*Render(&form), std::string("about_window_") + language);
        const TAboutModuleStrings& texts = AppStrings->About;
        const std::string shown = ShownText();
        // A line may wrap, where a blank was.
        const auto withoutBlanks = [](std::string text) {
            std::erase(text, ' ');
            return text;
        };
        for (const std::string& line :
             {texts.Version + " 1.10", texts.FFmpegUse, texts.MediaInfoUse, texts.OtherProjects}) {
            EXPECT_NE(withoutBlanks(shown).find(withoutBlanks(line)), std::string::npos)
                << line << " in " << shown;
        }
        for (const char* englishLine : {"Run as a separate program", "Loaded at run time",
                                        "Other open source", " or GPL", "used in the program"}) {
            // Proves the fragment really stood in the English window; with a misspelt one, the
            // check below would pass without testing anything.
            ASSERT_NE(english.find(englishLine), std::string::npos) << englishLine;
            EXPECT_EQ(shown.find(englishLine), std::string::npos) << englishLine << " in " << shown;
        }
    }
}

} // namespace
