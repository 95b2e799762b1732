// Sorting the file list by a click on a column's header.

#include "controls/grid/column_kinds/text_column.h"
#include "file_list_fixture.h"

namespace {

class FileListSorting : public FileListFixture
{
protected:
    void ClickHeader(TGxCustomColumn* column)
    {
        const TRect header = column->GetMemberRect(ckHeader);
        Click(&Grid(), {(header.Left + header.Right) / 2, (header.Top + header.Bottom) / 2});
        Pump();
    }
    std::vector<std::string> Folders() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < view->RowCount(); ++row)
            names.push_back(std::filesystem::path(view->GetNgDirectory(row)).filename().string());
        return names;
    }
};

// File and folder names sort as adding a folder lists them: numbers by their value, letter case ignored.
TEST_F(FileListSorting, NameColumnsSortNumbersByTheirValue)
{
    for (const char* name : {"take 10/clip_10.mp4", "take 2/Clip_2.mp4", "take 1/clip_1.mp4"})
        ASSERT_TRUE(adding->AddToList(MakeFile(name), true));
    const TFileListColumns& c = view->Columns();
    ClickHeader(c.colFileName);
    EXPECT_EQ(ShortNames(), (std::vector<std::string>{"clip_1.mp4", "Clip_2.mp4", "clip_10.mp4"}));
    ClickHeader(c.colFileName);
    EXPECT_EQ(ShortNames(), (std::vector<std::string>{"clip_10.mp4", "Clip_2.mp4", "clip_1.mp4"}));
    ClickHeader(c.colDirectory);
    EXPECT_EQ(Folders(), (std::vector<std::string>{"take 1", "take 2", "take 10"}));
}

} // namespace
