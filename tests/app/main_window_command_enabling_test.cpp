#include "app/main/file_list/file_adding.h"
#include "app/main/file_list/file_list_view.h"
#include "controls/grid/data_grid/data_grid.h"
#include "main_window_fixture.h"
#include "platform/gui/windows/actions.h"

#include <functional>

// When the file list's commands are enabled: each follows its own rule over the list's rows, checks and
// selection. The states below are chosen so that every two rules disagree in one of them at least, but for
// the commands that share a rule.

namespace {

// A state of the list: the rows' check marks ('x' checked, '.' not) and the selected rows.
struct TListState
{
    const char* Name;
    const char* Marks;
    std::vector<int> Selected;
};

// What a rule reads of a state.
struct TCounts
{
    int Rows = 0, Checked = 0, SelectedChecked = 0, SelectedUnchecked = 0;
    bool AnySelected = false;
};

TCounts CountsOf(const TListState& state)
{
    TCounts c;
    for (const char mark : std::string(state.Marks)) {
        ++c.Rows;
        c.Checked += mark == 'x';
    }
    for (const int row : state.Selected)
        ++(state.Marks[row] == 'x' ? c.SelectedChecked : c.SelectedUnchecked);
    c.AnySelected = !state.Selected.empty();
    return c;
}

using TRule = std::function<bool(const TCounts&)>;

class MainWindowCommandEnabling : public MainWindow
{
protected:
    void Show(const TListState& state)
    {
        TFileListView& files = Form->FileListView();
        files.ClearFileList();
        const std::string marks = state.Marks;
        for (size_t i = 0; i < marks.size(); ++i)
            ASSERT_TRUE(
                Form->FileAdding().AddToList(Temp.Write(std::to_string(i) + ".mp4", "x"), marks[i] == 'x'));
        TDataGrid& grid = *files.Grid();
        grid.SetSelectedRow(state.Selected.empty() ? -1 : state.Selected.front());
        for (const int row : state.Selected)
            grid.SetSelected(row, true);
        ASSERT_EQ(files.IsValidRowIndex(files.SelectedRow()), !state.Selected.empty());
        Form->InitControls(); // as the list's change and the grid's selection event do
    }
};

TEST_F(MainWindowCommandEnabling, EachFileListCommandFollowsItsRule)
{
    Start();
    Form->FileAdding().SetAnalyzer([](const std::string&, TFileAnalysis, TVideoFileInfo&) {});
    const TListState states[] = {
        {"an empty list", "", {}},
        {"none checked", "...", {}},
        {"none checked, one selected", "...", {1}},
        {"some checked", "x.x", {}},
        {"some checked, a checked row selected", "x.x", {0}},
        {"some checked, an unchecked row selected", "x.x", {1}},
        {"some checked, both kinds selected", "x.x", {1, 2}},
        {"all checked", "xxx", {}},
        {"all checked, one selected", "xxx", {2}},
    };
    const TRule anyRow = [](const TCounts& c) { return c.Rows > 0; };
    const TRule anyChecked = [](const TCounts& c) { return c.Checked > 0; };
    TMainActions& a = Form->Actions;
    const std::pair<TAction*, TRule> commands[] = {
        {a.actSaveFileList, anyRow},
        {a.actClearFileList, anyRow},
        {a.actShowHideFileInfo, anyRow},
        {a.actInvertSelection, anyRow},
        {a.actUncheckSelected, [](const TCounts& c) { return c.SelectedChecked > 0; }},
        {a.actCheckSelected, [](const TCounts& c) { return c.SelectedUnchecked > 0; }},
        {a.actCheckAll, [](const TCounts& c) { return c.Rows > 0 && c.Checked < c.Rows; }},
        {a.actUncheckAll, [](const TCounts& c) { return c.Rows > 0 && c.Rows - c.Checked != c.Rows; }},
        {a.actSaveBat, anyChecked},
        {a.actConvert, anyChecked},
        {a.actRemoveChecked, anyChecked},
        {a.actExploreDirectory, [](const TCounts& c) { return c.AnySelected; }},
    };
    for (const TListState& state : states) {
        SCOPED_TRACE(state.Name);
        ASSERT_NO_FATAL_FAILURE(Show(state));
        const TCounts counts = CountsOf(state);
        for (const auto& [action, rule] : commands)
            EXPECT_EQ(action->Enabled(), rule(counts)) << action->Name();
    }
}

} // namespace
