#pragma once

#include <cstdint>
#include <string>

// The file list as a conversion run sees it: rows with a check box, a full file name and a status cell.
// The main window's grid implements it; tests use a plain list.
class IFileList
{
public:
    virtual ~IFileList() = default;

    virtual int32_t RowCount() const = 0;
    // The row's check box (colActive).
    virtual bool IsChecked(int32_t row) const = 0;
    // The row's folder and file name joined by "/"; empty for a row index that is not valid.
    virtual std::string FullFileName(int32_t row) const = 0;
    // Shows the text in the row's status cell (colStatus).
    virtual void SetStatus(int32_t row, const std::string& text) = 0;
    // What the row is known by, wherever it is sorted or moved to and whatever rows go or come meanwhile: no
    // two rows of the list share it, and it is never 0.
    virtual uint64_t RowId(int32_t row) const = 0;
    // The row known by the id now; -1 when it has gone.
    virtual int32_t RowOfId(uint64_t id) const = 0;
};

// The number of checked rows (0 for an empty list).
int32_t GetCheckedCount(const IFileList& files);
