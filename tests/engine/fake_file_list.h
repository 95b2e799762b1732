/*
 * An in-memory file list made of three parallel vectors with one entry per row. Add extends all
 * three together, so rows are made through it, and the row numbers passed in must lie below
 * RowCount().
 */
#pragma once

#include "engine/progress/file_list.h"

#include <string>
#include <vector>

// A file list of plain rows that keeps the status texts the run writes.
class FakeFileList : public IFileList
{
public:
    int32_t RowCount() const override { return static_cast<int32_t>(Files.size()); }
    bool IsChecked(int32_t row) const override { return Checked[row]; }
    std::string FullFileName(int32_t row) const override { return Files[row]; }
    void SetStatus(int32_t row, const std::string& text) override { Statuses[row] = text; }
    // Row 0 has id 1, so 0 names no row; RowOfId takes the one off again.
    uint64_t RowId(int32_t row) const override { return static_cast<uint64_t>(row) + 1; }
    int32_t RowOfId(uint64_t id) const override
    {
        return id >= 1 && id <= Files.size() ? static_cast<int32_t>(id - 1) : -1;
    }

    void Add(const std::string& file, bool checked = true)
    {
        Files.push_back(file);
        Checked.push_back(checked);
        Statuses.emplace_back();
    }

    std::vector<std::string> Files;
    std::vector<bool> Checked;
    std::vector<std::string> Statuses;
};
