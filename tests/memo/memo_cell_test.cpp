#include "memo_test_support.h"

#include "platform/gui/forms/application.h"
#include "platform/gui/standard/panels.h"

#include <functional>

// A memo whose font changes while it is not showing answers with the cell of that font when asked, and once
// it shows lays out and paints exactly as a memo that was showing when its font changed.

namespace {

// Numbered lines, every seventh long enough to wrap, more of them than the memo shows.
std::string Text()
{
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "line " + std::to_string(i) + (i % 7 == 0 ? " " + std::string(90, 'x') : "") + "\r\n";
    return text;
}

struct TFace
{
    std::string Family;
    int Height;
};

void GiveFont(TVezMemo& memo, const TFace& face)
{
    TFont font;
    font.SetName(face.Family);
    font.SetHeight(face.Height);
    memo.SetFont(&font);
}

class MemoCell : public testing::Test
{
protected:
    void TearDown() override
    {
        for (TForm* form : forms)
            form->Free();
    }

    // A memo inside a panel, the way the program's windows hold their memos.
    TVezMemo* MemoInPanel(TForm* form)
    {
        auto* panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 0, 400, 300);
        auto* memo = new TVezMemo(form);
        memo->SetParent(panel);
        memo->SetBounds(0, 0, 300, 200);
        memo->SetScrollBars(ssVertical);
        memo->SetWordWrap(wwClientWidth);
        return memo;
    }
    TForm* NewForm()
    {
        auto* form = new TForm(Application);
        forms.push_back(form);
        form->SetBounds(10, 10, 500, 400);
        return form;
    }
    TForm* ShownForm()
    {
        forms.push_back(ShowTestForm(500, 400));
        return forms.back();
    }

    std::vector<TForm*> forms;
};

// The memo against one that was showing all along: its cell, its font, its rows, its bar and its picture.
void ExpectSameAs(TVezMemo& memo, TVezMemo& reference, const std::string& what)
{
    EXPECT_EQ(memo.CellSize().W, reference.CellSize().W) << what;
    EXPECT_EQ(memo.CellSize().H, reference.CellSize().H) << what;
    EXPECT_EQ(memo.Font()->Name(), reference.Font()->Name()) << what;
    EXPECT_EQ(LinesOf(*memo.Lines()), LinesOf(*reference.Lines())) << what;
    EXPECT_EQ(memo.VertScrollBar()->Visible(), reference.VertScrollBar()->Visible()) << what;
    EXPECT_EQ(memo.VertScrollBar()->Max(), reference.VertScrollBar()->Max()) << what;
    EXPECT_EQ(memo.VertScrollBar()->PageSize(), reference.VertScrollBar()->PageSize()) << what;
    EXPECT_EQ(memo.TopLine(), reference.TopLine()) << what;
    auto picture = Render(&memo);
    auto expected = Render(&reference);
    EXPECT_EQ(PixelsThatDiffer(*picture, *expected), 0) << what;
}

} // namespace

TEST_F(MemoCell, AMemoGivenAFontWhileHiddenShowsAsOneThatWasShowing)
{
    struct Case
    {
        std::string what;
        TFace face;
        // Builds the window the memo is hidden in and answers how it is shown later.
        std::function<std::function<void()>(TVezMemo*&)> hide;
        bool askedWhileHidden;
    };
    const auto formMadeAtShow = [this](TVezMemo*& memo) -> std::function<void()> {
        TForm* form = NewForm();
        memo = MemoInPanel(form);
        return [form] { form->Show(); };
    };
    const auto formMadeBeforeShow = [this](TVezMemo*& memo) -> std::function<void()> {
        TForm* form = NewForm();
        form->HandleNeeded();
        memo = MemoInPanel(form);
        return [form] { form->Show(); };
    };
    const auto panelHiddenInShownForm = [this](TVezMemo*& memo) -> std::function<void()> {
        memo = MemoInPanel(ShownForm());
        TWinControl* panel = memo->Parent();
        panel->SetVisible(false);
        return [panel] { panel->SetVisible(true); };
    };
    const TFace fixed{"DejaVu Sans Mono", -17};
    const TFace proportional{"DejaVu Sans", -15};
    const Case cases[] = {
        {"fixed pitch, form's window made at Show", fixed, formMadeAtShow, false},
        {"fixed pitch, asked while hidden", fixed, formMadeBeforeShow, true},
        {"proportional, asked while hidden", proportional, formMadeAtShow, true},
        {"proportional, form's window made before Show", proportional, formMadeBeforeShow, false},
        {"proportional, in a hidden panel", proportional, panelHiddenInShownForm, false},
    };
    for (const Case& c : cases) {
        TVezMemo* reference = MemoInPanel(ShownForm());
        GiveFont(*reference, c.face);
        reference->Lines()->SetText(Text());
        Pump();

        TVezMemo* memo = nullptr;
        const std::function<void()> show = c.hide(memo);
        GiveFont(*memo, c.face);
        memo->Lines()->SetText(Text());
        ASSERT_FALSE(memo->Showing()) << c.what;
        if (c.askedWhileHidden) {
            EXPECT_EQ(memo->CellSize().W, reference->CellSize().W) << c.what;
            EXPECT_EQ(memo->CellSize().H, reference->CellSize().H) << c.what;
            EXPECT_EQ(memo->Font()->Name(), reference->Font()->Name()) << c.what;
        }
        show();
        Pump();
        ASSERT_TRUE(memo->Showing()) << c.what;
        ExpectSameAs(*memo, *reference, c.what);
    }
}

// A font given to a memo that is showing is measured at once: the rows and the bar follow it before any
// message is handled.
TEST_F(MemoCell, AShowingMemoFollowsItsFontAtOnce)
{
    TVezMemo* memo = MemoInPanel(ShownForm());
    memo->Lines()->SetText(Text());
    Pump();
    const int rowsBefore = memo->Lines()->Count();
    const int pageBefore = memo->VertScrollBar()->PageSize();
    GiveFont(*memo, {"DejaVu Sans Mono", -26});
    EXPECT_GT(memo->Lines()->Count(), rowsBefore);
    EXPECT_LT(memo->VertScrollBar()->PageSize(), pageBefore);
    EXPECT_EQ(memo->VertScrollBar()->PageSize(), memo->VisibleLineCount());
}

// Exporting a memo that was never shown writes the family its proportional font gave way to.
TEST_F(MemoCell, AHiddenMemoExportsTheFamilyItsFontGaveWayTo)
{
    const TFace proportional{"DejaVu Sans", -15};
    TVezMemo* reference = MemoInPanel(ShownForm());
    GiveFont(*reference, proportional);
    TVezMemo* memo = MemoInPanel(NewForm());
    GiveFont(*memo, proportional);
    memo->Lines()->SetText("begin end");
    memo->BuildHTML(true, -1, -1, true);
    ASSERT_NE(reference->Font()->Name(), proportional.Family);
    EXPECT_NE(memo->Html()->Text().find("font-family:" + reference->Font()->Name() + ";"), std::string::npos)
        << memo->Html()->Text();
}
