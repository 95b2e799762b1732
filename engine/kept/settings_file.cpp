/*
 * Loads and saves the settings that outlive a session: window layout, run options and program
 * options. LoadSettingsFromIni hands one reader for "MAIN" to a helper per group, and
 * LoadProgressSettings reads "PROGRESS" on its own, while SaveSettingsToIni writes both in one go.
 * Keys are spelt out separately on the loading and the saving side, so a renamed key must change
 * in both. Values are checked on loading, not on saving. EscExit and the tool paths are read here
 * but not written.
 */
#include "engine/kept/settings_file.h"

#include "engine/kept/ini_section_reader.h"
#include "engine/texts/language_files.h"
#include "engine/tools/tool_discovery.h"
#include "platform/system/ini_file.h"
#include "support/files.h"
#include "support/text_routines.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr std::string_view MainSection = "MAIN";
constexpr std::string_view ProgressSection = "PROGRESS";

// These names must stay readable by FileAnalysisFromName. Any value other than faNone and faQuick
// is written as "Full".
std::string FileAnalysisName(TFileAnalysis analysis)
{
    switch (analysis) {
    case faNone:
        return "None";
    case faQuick:
        return "Quick";
    default:
        return "Full";
    }
}

TFileAnalysis FileAnalysisFromName(std::string_view name)
{
    // Compared in upper case, so the "Quick" that FileAnalysisName writes is recognised. An
    // unknown or empty name means the full analysis.
    const std::string upper = UpperTrim(name);
    if (upper == "NONE")
        return faNone;
    if (upper == "QUICK")
        return faQuick;
    return faFull;
}

void LoadTools(const IniSectionReader& read, TAppParams& params)
{
    // A configured library is checked as the library found elsewhere is: a file that is no library of the
    // program's kind is not kept.
    params.MediaInfoDll = AbsolutePathIn(read.String("MediaInfoDll", params.MediaInfoDll), ProgramDir);
    GetMediaInfoDllPath(params);

    const std::string toolsDir =
        ExcludeTrailingDotAndDelimiter(AbsolutePathIn(read.String("ToolsDir", params.ToolsDir), ProgramDir));
    // A folder that does not exist is ignored, and params keeps the tools folder it came with.
    if (DirExists(toolsDir))
        params.ToolsDir = toolsDir;

    read.Text("LanguageIni", params.LanguageIni);
    // Whatever is not a language file name ends up empty here, before the caller uses the field to
    // load the language.
    if (!IsLanguageFileName(params.LanguageIni))
        params.LanguageIni.clear();

    // With ProgramDir "/opt/app", the value "bin/ffmpeg" becomes "/opt/app/bin/ffmpeg"; an
    // absolute path stays as it is. The search below runs only when no file is there.
    params.ffmpeg = AbsolutePathIn(read.String("ffmpeg", params.ffmpeg), ProgramDir);
    if (!FileExists(params.ffmpeg))
        GetFFmpegExePath(params);
}

// A window's place lies on the desktop of all monitors, whose coordinates (16 bits in the X protocol) may
// be negative left of and above the primary one. Where the place lies on no monitor present is for the
// window to settle; only a coordinate no desktop can hold is put back at 0.
constexpr int32_t DesktopCoordinateLimit = 32767;

int32_t DesktopCoordinate(int32_t value)
{
    // The value is replaced, not clamped: -1920, a monitor to the left, stays, while 40000 becomes
    // 0 and not 32767.
    return value > DesktopCoordinateLimit || value < -DesktopCoordinateLimit ? 0 : value;
}

void ReadCoordinate(const IniSectionReader& read, std::string_view key, int32_t& value)
{
    read.Integer(key, value);
    // Applied after the read, so the limit also covers a current value that the file did not
    // replace.
    value = DesktopCoordinate(value);
}

// A place whose coordinates are both numbers; nothing for one the file does not hold.
std::optional<WindowPlace> ReadPlace(const IniSectionReader& read)
{
    // Marks a coordinate the file did not give. 0 could not serve, being a valid coordinate,
    // whereas this value lies far outside DesktopCoordinateLimit.
    constexpr int32_t unread = std::numeric_limits<int32_t>::min();
    WindowPlace place{unread, unread};
    read.Integer("Left", place.Left);
    read.Integer("Top", place.Top);
    // One missing coordinate discards the whole place, since half a position is of no use.
    if (place.Left == unread || place.Top == unread)
        return std::nullopt;
    // The limit comes only after the test above: applied earlier, it would turn the marker into 0
    // and make a missing key look like a real place.
    return WindowPlace{DesktopCoordinate(place.Left), DesktopCoordinate(place.Top)};
}

void LoadMainWindow(const IniSectionReader& read, MainWindowLayout& main)
{
    WindowBounds& bounds = main.Bounds;
    ReadCoordinate(read, "Left", bounds.Left);
    ReadCoordinate(read, "Top", bounds.Top);
    read.Integer("Width", bounds.Width);
    read.Integer("Height", bounds.Height);
    read.Bool("Maximized", main.Maximized);
}

void LoadRunOptions(const IniSectionReader& read, RunOptions& run)
{
    // The last argument is one more than the highest choice: oeSkip + 1 is 3, for the values 0 to
    // 2. A choice added to the end of either enum needs its bound moved here.
    read.Index("cbOutputExists", run.OutputExists, oeSkip + 1);
    read.Index("cbAfterConversion", run.AfterConversion, acShutDown + 1);
    read.Bool("OutIn", run.OutDirIsInDir);
    read.Text("OutDir", run.OutDir);
    read.Bool("KeepFileDates", run.KeepDates);
}

void LoadColumns(const IniSectionReader& read, FileListColumns& columns)
{
    for (ColumnLayout& column : columns) {
        read.Integer(std::string(column.Name) + "_Width", column.Width);
        // Only the upper end is limited: 12000 becomes 10000, and a narrow width is left to the
        // grid.
        column.Width = std::min(column.Width, MaxFileListColumnWidth);
    }
    // Each position is limited to 0 to 28 on its own, without regard to the other columns, so two
    // of them can come out equal.
    for (ColumnLayout& column : columns)
        read.Clamped(std::string(column.Name) + "_Position", column.Position, 0, FileListColumnCount - 1);
    for (ColumnLayout& column : columns)
        if (!IsAlwaysVisibleColumn(column.Name))
            read.Bool(std::string(column.Name) + "_Visible", column.Visible);
}

void LoadGrid(const IniSectionReader& read, GridLayout& grid)
{
    LoadColumns(read, grid.Columns);
    read.Clamped("RowHeight", grid.RowHeight, MinGridRowHeight, MaxGridRowHeight);
    // An empty font name cannot be shown: the grid keeps its font.
    const std::string fontName = read.String("ListFontName", grid.FontName);
    if (!fontName.empty())
        grid.FontName = fontName;
    read.Clamped("ListFontSize", grid.FontSize, MinGridFontSize, MaxGridFontSize);
    // Grid lines come back on when the key is missing, whatever the window had.
    grid.GridLines = true;
    read.Bool("GridLines", grid.GridLines);
    read.Bool("RowIndicator", grid.RowIndicator);
    read.Bool("GridFooter", grid.Footer);
    read.Bool("AllowRowMoving", grid.RowMoving);
    read.Bool("AllowColumnMoving", grid.ColumnMoving);
}

void WriteBounds(TIniFile& ini, std::string_view section, const WindowBounds& bounds)
{
    ini.WriteInteger(section, "Left", bounds.Left);
    ini.WriteInteger(section, "Top", bounds.Top);
    ini.WriteInteger(section, "Width", bounds.Width);
    ini.WriteInteger(section, "Height", bounds.Height);
}

void SaveMain(TIniFile& ini, const TAppParams& params, const ProgramSettings& settings)
{
    const MainWindowLayout& main = settings.Layout.Main;
    const GridLayout& grid = settings.Layout.Grid;
    const RunOptions& run = settings.Run;
    ini.WriteString(MainSection, "LanguageIni", params.LanguageIni);
    ini.WriteBool(MainSection, "Maximized", main.Maximized);
    // The bounds of the normal state, also for a maximised window: the place the user gave it before
    // maximising it is the one it goes back to.
    WriteBounds(ini, MainSection, main.Bounds);
    ini.WriteInteger(MainSection, "cbOutputExists", run.OutputExists);
    ini.WriteInteger(MainSection, "cbAfterConversion", run.AfterConversion);
    ini.WriteBool(MainSection, "OutIn", run.OutDirIsInDir);
    ini.WriteString(MainSection, "OutDir", run.OutDir);
    ini.WriteBool(MainSection, "KeepFileDates", run.KeepDates);
    ini.WriteBool(MainSection, "GridLines", grid.GridLines);
    ini.WriteBool(MainSection, "RowIndicator", grid.RowIndicator);
    ini.WriteBool(MainSection, "GridFooter", grid.Footer);
    ini.WriteInteger(MainSection, "RowHeight", grid.RowHeight);
    ini.WriteBool(MainSection, "AllowRowMoving", grid.RowMoving);
    ini.WriteBool(MainSection, "AllowColumnMoving", grid.ColumnMoving);
    ini.WriteString(MainSection, "ListFontName", grid.FontName);
    ini.WriteInteger(MainSection, "ListFontSize", grid.FontSize);
    ini.WriteString(MainSection, "FileAnalysis", FileAnalysisName(params.FileAnalysis));
    ini.WriteBool(MainSection, "pnConversionSettingsExpanded", main.ConversionSettingsExpanded);
    ini.WriteBool(MainSection, "OpenFileAfterIconClick", params.OpenFileAfterIconClick);
    // Only two names exist in the file: every index other than that of H.264 is saved as "Xvid",
    // and loading takes every other name as Xvid in turn.
    ini.WriteString(MainSection, "DefaultVideoCodec",
                    settings.DefaultVideoCodecIndex == ItemIndex::AviCodecH264 ? "H.264" : "Xvid");
    ini.WriteString(MainSection, "OutputFormat", OutputFormatName(settings.OutputFormat));
    ini.WriteString(MainSection, "LastDir", main.LastDir);
    ini.WriteBool(MainSection, "DragAcceptDirectories", params.DragAcceptDirectories);
    for (const ColumnLayout& column : grid.Columns)
        ini.WriteInteger(MainSection, std::string(column.Name) + "_Width", column.Width);
    for (const ColumnLayout& column : grid.Columns)
        ini.WriteInteger(MainSection, std::string(column.Name) + "_Position", column.Position);
    // Skips the same columns as LoadColumns does, so no key is written that loading would ignore.
    for (const ColumnLayout& column : grid.Columns)
        if (!IsAlwaysVisibleColumn(column.Name))
            ini.WriteBool(MainSection, std::string(column.Name) + "_Visible", column.Visible);
}

void SaveProgress(TIniFile& ini, const TAppParams& params, const ProgressWindowLayout& progress)
{
    ini.WriteBool(ProgressSection, "DontShowEncoderOutput", progress.DontShowEncoderOutput);
    // A window that has had no place yet gets no coordinates written, rather than 0, 0, which
    // would look like a stored position.
    if (progress.Place) {
        ini.WriteInteger(ProgressSection, "Left", progress.Place->Left);
        ini.WriteInteger(ProgressSection, "Top", progress.Place->Top);
    }
    ini.WriteInteger(ProgressSection, "Width", progress.Width);
    ini.WriteInteger(ProgressSection, "Height", progress.Height);
    ini.WriteBool(ProgressSection, "CloseAfterConversion", progress.CloseAfterConversion);
    // This option lives in TAppParams, not in the window's layout, though it shares the window's
    // section.
    ini.WriteBool(ProgressSection, "AutoScrollMemoToBottom", params.ScrollProgressToBottom);
}

} // namespace

bool LoadSettingsFromIni(const std::string& iniName, TAppParams& params, ProgramSettings& settings,
                         std::string* readFailure)
{
    // Leaves readFailure untouched, so a caller can tell a missing file from an unreadable one by
    // whether a reason was given.
    if (!FileExists(iniName))
        return false;
    TIniFile ini(iniName);
    ini.HoldInMemory();
    // Tested before the first assignment to params or settings, which is what keeps both unchanged
    // on failure.
    if (const std::string failure = ini.ReadFailure(); !failure.empty()) {
        if (readFailure)
            *readFailure = failure;
        return false;
    }
    const IniSectionReader read(ini, MainSection);
    MainWindowLayout& main = settings.Layout.Main;

    // Set before reading, so a missing key means false, whatever the caller had in the field.
    // ConversionSettingsExpanded below is treated the same way, with true.
    params.EscExit = false;
    read.Bool("EscExit", params.EscExit);
    LoadTools(read, params);
    settings.OutputFormat = OutputFormatFromName(read.String("OutputFormat", "AVI"));
    LoadMainWindow(read, main);
    LoadRunOptions(read, settings.Run);
    params.FileAnalysis = FileAnalysisFromName(read.String("FileAnalysis", "FULL"));
    LoadGrid(read, settings.Layout.Grid);
    // A remembered folder that has since gone is dropped, and the current one stays as the start
    // folder.
    const std::string lastDir = read.String("LastDir", main.LastDir);
    if (DirExists(lastDir))
        main.LastDir = lastDir;
    main.ConversionSettingsExpanded = true;
    read.Bool("pnConversionSettingsExpanded", main.ConversionSettingsExpanded);
    read.Bool("OpenFileAfterIconClick", params.OpenFileAfterIconClick);
    settings.DefaultVideoCodecIndex = UpperTrim(read.String("DefaultVideoCodec", "Xvid")) == "H.264"
                                          ? ItemIndex::AviCodecH264
                                          : ItemIndex::AviCodecXvid;
    read.Bool("DragAcceptDirectories", params.DragAcceptDirectories);
    return true;
}

bool SaveSettingsToIni(const std::string& iniName, const TAppParams& params, const ProgramSettings& settings)
{
    try {
        TIniFile ini(iniName);
        // The writes are gathered in memory and reach the disk together in UpdateFile, so an
        // exception on the way there does not leave a half-written file.
        ini.HoldInMemory();
        SaveMain(ini, params, settings);
        // Without a progress window its section is not written at all, which also leaves out
        // params.ScrollProgressToBottom.
        if (settings.Layout.Progress)
            SaveProgress(ini, params, *settings.Layout.Progress);
        ini.UpdateFile();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool LoadProgressSettings(const std::string& iniName, ProgressWindowLayout& progress, TAppParams& params)
{
    if (!FileExists(iniName))
        return false;
    TIniFile ini(iniName);
    ini.HoldInMemory();
    const IniSectionReader read(ini, ProgressSection);
    read.Bool("DontShowEncoderOutput", progress.DontShowEncoderOutput);
    // Earlier versions kept 0, 0 for a window never shown, which showed centred on its owner all the same: a
    // window whose client area is at the desktop's very corner has its title bar off every screen.
    if (const std::optional<WindowPlace> place = ReadPlace(read); place && *place != WindowPlace{0, 0})
        progress.Place = place;
    // As with the other keys of this section, the record's current value is the default when the
    // file holds none.
    read.Integer("Width", progress.Width);
    read.Integer("Height", progress.Height);
    read.Bool("CloseAfterConversion", progress.CloseAfterConversion);
    read.Bool("AutoScrollMemoToBottom", params.ScrollProgressToBottom);
    return true;
}
