/*
 * Checks how a notebook switches between its pages, numbers them and copes with one being
 * destroyed. The fixture puts three pages in a notebook and writes each query and change event to
 * a log, with pages named by their place in the array. The tests change the active page by pointer
 * or by index, then compare the log and the pages' visibility.
 */
#include "controls/pack/pages/notebook.h"

#include "form_fixture.h"
#include "platform/gui/standard/stdctrls_buttons.h"

namespace {

class Notebooks : public FormFixture
{
protected:
    // The loop variable is a reference, so the new pages end up in the array. The handlers are
    // attached after the pages are added, which keeps the log empty until a test acts. The query
    // handler reads refuse at each call, so a test can switch it midway.
    Notebooks()
    {
        notebook = Place<TKVGxCustomNotebook6>(Bounds(10, 10, 300, 200));
        for (TKVGxNotebookSheet6*& sheet : sheets) {
            sheet = new TKVGxNotebookSheet6(form);
            sheet->SetParent(notebook);
        }
        notebook->OnActiveChangeQuery = [this](TObject*, TKVGxNotebookSheet6* sheet, bool& accept) {
            log.push_back("query " + Name(sheet));
            accept = !refuse;
        };
        notebook->OnActiveChange = [this](TObject*, TKVGxNotebookSheet6* sheet) {
            log.push_back("change " + Name(sheet));
        };
    }
    // A page outside the fixture's array gives "?" and a null page "none", so the log tells the
    // two apart.
    std::string Name(TKVGxNotebookSheet6* sheet) const
    {
        for (size_t i = 0; i < sheets.size(); ++i)
            if (sheets[i] == sheet)
                return std::to_string(i);
        return sheet ? "?" : "none";
    }
    std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (TKVGxNotebookSheet6* sheet : sheets)
            shown.push_back(sheet->Visible());
        return shown;
    }

    TKVGxCustomNotebook6* notebook;
    std::array<TKVGxNotebookSheet6*, 3> sheets{};
    std::vector<std::string> log;
    bool refuse = false;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(Notebooks, ChangingThePageAsksFirstAndTellsAfterwards)
{
    notebook->SetActivePage(sheets[1]);
    EXPECT_EQ(log, (Log{"query 1", "change 1"}));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));

    log.clear();
    notebook->SetActivePage(sheets[1]);
    EXPECT_EQ(log, (Log{"query 1"})) << "the page already active is only asked about";

    log.clear();
    refuse = true;
    notebook->SetActivePage(sheets[2]);
    EXPECT_EQ(log, (Log{"query 2"}));
    EXPECT_EQ(notebook->ActivePage(), sheets[1]);
    refuse = false;

    log.clear();
    notebook->SetActivePage(nullptr);
    EXPECT_EQ(log, (Log{"query none", "change none"}));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    Pump();
    // With no page visible, the middle of the 300 by 200 notebook shows its own colour.
    EXPECT_EQ(Render(notebook)->Canvas()->Pixels(150, 100), ColorToRGB(notebook->Color()));

    auto* other = Place<TKVGxCustomNotebook6>(Bounds(10, 220, 100, 50));
    auto* foreign = new TKVGxNotebookSheet6(form);
    foreign->SetParent(other);
    log.clear();
    notebook->SetActivePage(foreign);
    EXPECT_EQ(log, (Log{"query ?"})) << "a page of another notebook is ignored after the query";
    EXPECT_EQ(notebook->ActivePage(), nullptr);
}

TEST_F(Notebooks, IndexesCountThePagesOnlyWhateverElseTheNotebookHolds)
{
    auto* button = new TButton(form);
    button->SetParent(notebook); // a child that is no page, placed among the pages
    auto* late = new TKVGxNotebookSheet6(form);
    late->SetParent(notebook);
    // Three pages from the fixture and the late one make four. The button is not counted, so the
    // late page has index 3 although it is the fifth child.
    EXPECT_EQ(notebook->Count(), 4);
    EXPECT_EQ(sheets[0]->Index(), 0);
    EXPECT_EQ(late->Index(), 3);

    notebook->SetActivePageIndex(3);
    EXPECT_EQ(notebook->ActivePage(), late);
    EXPECT_EQ(notebook->ActivePageIndex(), 3);
    notebook->SetActivePageIndex(0);
    EXPECT_EQ(notebook->ActivePage(), sheets[0]);

    log.clear();
    // With four pages the valid indexes are 0 to 3. Outside them not even the query is sent,
    // unlike with a page of another notebook.
    notebook->SetActivePageIndex(4);
    notebook->SetActivePageIndex(-1);
    EXPECT_TRUE(log.empty()) << "indexes outside the pages do nothing";

    // Moving the first page to place 2 shifts the next two down by one. The same page stays
    // active, and only its index changes.
    sheets[0]->SetIndex(2);
    EXPECT_EQ(notebook->ActivePageIndex(), 2);
    EXPECT_EQ(sheets[1]->Index(), 0);
}

TEST_F(Notebooks, AnActivePageThatGoesLeavesNoneSilently)
{
    notebook->SetActivePage(sheets[2]);
    log.clear();
    // The array still holds the old pointer after this, so the test asks only the notebook.
    // Neither a query nor a change is sent, as the page is already going and could not be kept.
    sheets[2]->Free();
    EXPECT_EQ(notebook->ActivePage(), nullptr);
    EXPECT_EQ(notebook->ActivePageIndex(), -1);
    EXPECT_EQ(notebook->Count(), 2);
    EXPECT_TRUE(log.empty());
}
