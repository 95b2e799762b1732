#pragma once

// The file list's columns as the user knows them: by the text of their headers.

#include "controls/grid/column_kinds/check_box_column.h"
#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/data_grid/data_grid.h"
#include "support/text_routines.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// The header of the column each column command shows or hides (the picture column's is empty).
inline const std::map<std::string, std::string>& ColumnCommandHeaders()
{
    static const std::map<std::string, std::string> headers = {
        {"actColNoVisible", "No"},
        {"actColIconVisible", ""},
        {"actColDirectoryVisible", "Directory"},
        {"actColSizeVisible", "Size"},
        {"actColDurationVisible", "Duration"},
        {"actColVideoVisible", "Video"},
        {"actColVideoCodecVisible", "Video codec"},
        {"actColVideoCodecIDVisible", "Video codec ID"},
        {"actColVideoProfileVisible", "Video profile"},
        {"actColVideoBitrateVisible", "Video bitrate [kbit/s]"},
        {"actColVideoWidthVisible", "Width"},
        {"actColVideoHeightVisible", "Height"},
        {"actColVideoResolutionVisible", "Resolution"},
        {"actColVideoDisplayAspectVisible", "Display aspect"},
        {"actColVideoFPSVisible", "Frames/sec"},
        {"actColVideoScanTypeVisible", "Scan type"},
        {"actColVideoBppVisible", "Bits/pixel"},
        {"actColVideoStreamSizeVisible", "Video stream size"},
        {"actColAudioVisible", "Audio"},
        {"actColAudioCodecVisible", "Audio codec"},
        {"actColAudioCodecIDVisible", "Audio codec ID"},
        {"actColAudioProfileVisible", "Audio profile"},
        {"actColAudioBitrateVisible", "Audio bitrate [kbit/s]"},
        {"actColAudioChannelsVisible", "Channels"},
        {"actColAudioSamplingVisible", "Sampling [Hz]"},
        {"actColAudioStreamSizeVisible", "Audio stream size"},
        {"actColStatusVisible", "Status"},
    };
    return headers;
}

// The grid's one column whose header shows the text (blanks around it aside); an empty text finds the picture
// column, not the check boxes. Fails the test when there is none or more than one.
inline TGxCustomColumn* ColumnHeaded(TDataGrid& grid, const std::string& text)
{
    TGxCustomColumn* found = nullptr;
    TGxColumns& columns = *grid.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        TGxCustomColumn* column = columns.Items(i);
        const std::string shown = Trim(column->Header()->Caption());
        if (shown != text || dynamic_cast<TGxCheckBoxColumn*>(column))
            continue;
        EXPECT_EQ(found, nullptr) << "two columns headed \"" << text << "\"";
        found = column;
    }
    EXPECT_NE(found, nullptr) << "no column headed \"" << text << "\"";
    return found;
}

// The column a column command is meant for, found by its header.
inline TGxCustomColumn* ColumnOfCommand(TDataGrid& grid, const std::string& actionName)
{
    const auto header = ColumnCommandHeaders().find(actionName);
    EXPECT_NE(header, ColumnCommandHeaders().end()) << actionName << " is not a column command";
    return header == ColumnCommandHeaders().end() ? nullptr : ColumnHeaded(grid, header->second);
}
