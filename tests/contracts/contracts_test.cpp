// What the program's windows call in the libraries beneath them, written once with the argument types the
// windows pass: a renamed routine or a changed signature stops this file compiling. Behaviour is tested
// here only where the windows rely on something no library suite pins.

#include "controls/edits/boxes/combo_box.h"
#include "controls/edits/boxes/group_box.h"
#include "controls/edits/typed_edit/typed_edit.h"
#include "controls/grid/columns/column.h"
#include "controls/grid/columns/column_parts.h"
#include "controls/grid/columns/columns.h"
#include "controls/grid/data_grid/data_grid.h"
#include "controls/grid/edits6/control6.h"
#include "controls/grid/edits6/font_combo_box6.h"
#include "controls/grid/edits6/number_edit6.h"
#include "controls/grid/edits6/spin_edit6.h"
#include "controls/grid/header/header_panel.h"
#include "controls/pack/base/flat_hint.h"
#include "controls/pack/base/repeat_timer.h"
#include "controls/pack/buttons/button_appearance.h"
#include "controls/pack/buttons/png_button.h"
#include "controls/pack/buttons/speed_button_appearance.h"
#include "controls/pack/inputs/browse_dialog.h"
#include "controls/pack/inputs/memo_ex.h"
#include "controls/pack/inputs/track_bar.h"
#include "controls/pack/labels/html_text_label.h"
#include "controls/pack/labels/link_label.h"
#include "controls/pack/pages/notebook.h"
#include "controls/pack/panels/flip_panel.h"
#include "controls/pack/panels/panel_appearance.h"
#include "controls/pack/panels/simple_panel.h"
#include "controls/skins/controls/skin_edit.h"
#include "controls/skins/controls/spin_edit.h"
#include "controls/skins/model/skin_manager.h"
#include "controls/skins/model/skins_list.h"
#include "controls/toolbars/items/item.h"
#include "engine/kit/app_params.h"
#include "engine/texts/app_strings.h"
#include "engine/encoder/audio_bitrates.h"
#include "engine/kit/engine_utils.h"
#include "engine/progress/error_records.h"
#include "engine/media/ffmpeg_report_analysis.h"
#include "engine/texts/language_files.h"
#include "engine/media/media_info_records.h"
#include "engine/media/mediainfo_analysis.h"
#include "engine/kit/prepare_lang_str.h"
#include "engine/progress/run_state.h"
#include "engine/media/setting_text_parsing.h"
#include "engine/tools/tool_discovery.h"
#include "engine/tools/tools_report.h"
#include "support/color_routines.h"
#include "support/crc32.h"
#include "support/date_time.h"
#include "support/file_search.h"
#include "support/files.h"
#include "support/number_conversion.h"
#include "support/packed_container.h"
#include "support/rect_routines.h"
#include "support/shell_link.h"
#include "support/special_folders.h"
#include "support/text_routines.h"
#include "support/window_services.h"

#include <gtest/gtest.h>

#include <type_traits>

// The call compiles with the windows' arguments and answers what they use.
#define ANSWERS(Type, ...) static_assert(std::is_same_v<decltype(__VA_ARGS__), Type>, #__VA_ARGS__)

namespace {

// --- the support library ----------------------------------------------------------------------------------

[[maybe_unused]] void SupportRoutines(const std::string& text, TWindowHandle owner, TMemoryStream& stream)
{
    // Inside ANSWERS the call sits in decltype, so it is type-checked and never run:
    // DeleteFileForce deletes nothing here and ShowWarningBox opens no box. The arguments count
    // only by their types, and the answer must match exactly: a routine that went from std::string
    // to const std::string& would fail here, although many of its callers would still compile.
    ANSWERS(bool, CanConvertToInt(text));
    ANSWERS(int32_t, ClampInt(0, 6, 20));
    ANSWERS(void, CreateShellLink(text, "Desktop", "Quillmark.desktop", text));
    ANSWERS(bool, DeleteFileForce(text));
    ANSWERS(bool, DirExists(text));
    ANSWERS(std::string, ExcludeTrailingDotAndDelimiter(text));
    ANSWERS(uint32_t, FileCrc32(text));
    ANSWERS(std::string, FileSizeToStr(int64_t{}, " bytes"));
    ANSWERS(std::string, FloatToStrTrimmed(0.0, 2, "."));
    ANSWERS(std::string, GetDesktopDir());
    ANSWERS(int64_t, GetFileSizeWithFallback(text));
    ANSWERS(std::string, GetTempDir(text));
    ANSWERS(std::string, Int64ToStrSep(int64_t{}, U' '));
    ANSWERS(std::string, IntToString(int32_t{}));
    ANSWERS(std::string, IntToStrSep(int32_t{}, U' '));
    ANSWERS(bool, IsValidFloatStr(text, false));
    ANSWERS(TColor, LightenDarkenColor(TColor{}, 10, true));
    ANSWERS(std::string, MsToTimeStr(int64_t{}, true));
    ANSWERS(bool, PointInRect(TPoint{}, TRect{}, true));
    ANSWERS(std::string, RandomHexString(16, "", false));
    ANSWERS(std::string, ReplaceFirst(text, "<input_file>", text, false));
    ANSWERS(std::string, ReplaceAll(text, "   ", " ", false));
    // A named vector, because a temporary would not bind to a non-const reference. SearchFiles
    // answers void, so the list passed in is the one thing in the call that can carry the names
    // back.
    std::vector<std::string> found;
    ANSWERS(void, SearchFiles("*", text, found, 10, false, false));
    ANSWERS(bool, SetWindowTopmost(owner, true));
    ANSWERS(bool, ShellFolderFileExists("Desktop", text));
    ANSWERS(int, ShowWarningBox(text, text, owner));
    ANSWERS(double, StrToFloatTolerant(text, 0.0));
    ANSWERS(int, SzlExtractInPlace(stream));
    ANSWERS(std::string, TStr::PadLeft(text, 2, U'0'));
    ANSWERS(std::string, TStr::RemoveAll(text, " ", false));
}

// The windows show sizes of any sign with " bytes" below a kilobyte, and counts of any sign in groups.
TEST(SupportContracts, SizesAndGroupedNumbersOfEitherSign)
{
    // Each row is a size and the text expected for it. The unit goes by magnitude and not by sign:
    // 1024 reads 1.00 KB, so -1024 must read -1.00 KB, while 1023 and -1 stay below a kilobyte and
    // take the suffix the caller passed.
    const struct
    {
        int64_t size;
        const char* text;
    } sizes[] = {{1023, "1023 bytes"}, {1024, "1.00 KB"}, {-1, "-1 bytes"}, {-1024, "-1.00 KB"}};
    for (const auto& c : sizes)
        EXPECT_EQ(FileSizeToStr(c.size, " bytes"), c.text) << c.size;
    // Groups are counted from the right over the digits alone: four digits give one separator,
    // after the 1, and the sign stays against it.
    EXPECT_EQ(IntToStrSep(-1000, U' '), "-1 000");
    // Three digits take no separator. Grouping that counted the sign as a fourth character would
    // give "- 999".
    EXPECT_EQ(IntToStrSep(-999, U' '), "-999");
    // Thirteen digits, more than 32 bits can hold, so this goes through the 64-bit routine. From
    // the right they split into 123, 890, 567 and 234, which leaves the 1 beside the sign.
    EXPECT_EQ(Int64ToStrSep(-1234567890123LL, U' '), "-1 234 567 890 123");
}

// --- the conversion engine --------------------------------------------------------------------------------

class TLinesLog : public IErrorLogSink
{
public:
    // Only the lines go. ErrorCount is a global outside the sink, which is why the test below
    // checks the two separately.
    void Clear() override { Lines.clear(); }
    void Add(const std::string& line) override { Lines.push_back(line); }
    std::vector<std::string> Lines;
};

// Nothing calls this function; compiling it is the whole check. Taking the bitrate table as a
// parameter spares constructing one, and the attribute keeps the compiler from warning about an
// unused function with internal linkage.
[[maybe_unused]] void EngineServices(const std::string& text, TAudioBitrateTable& table)
{
    // Binding the reference is a check in itself: it fails to compile if the global AppParams
    // stops being a TAppParams.
    TAppParams& params = AppParams;
    ANSWERS(void, InitAppParams(params));
    // Taking the addresses pins both name and type: a member that was renamed, or turned from
    // std::string into a path type, would no longer fit the list. The cast to void in the body
    // only marks the loop variable as used.
    for (std::string* folder :
         {&params.ToolsDir, &params.LangDir, &params.DataDir, &params.ProfilesDir, &params.IniName,
          &params.LastProfileFile, &params.FourccTagsFile, &params.AudioBitratesTxt, &params.ResolutionTxt,
          &params.LanguageIni, &params.ffmpeg, &params.MediaInfoDll, &params.LastDir})
        (void)folder;
    // A member named without extra parentheses gives decltype its declared type, so the expected
    // type is a plain TFileAnalysis and not a reference.
    ANSWERS(TFileAnalysis, params.FileAnalysis);
    // Joining the flags with && checks three members in one line. It shows that each can serve as
    // a condition, not that each is declared bool, since the result of && is a bool either way.
    ANSWERS(bool,
            params.DragAcceptDirectories&& params.OpenFileAfterIconClick&& params.ScrollProgressToBottom);
    ANSWERS(std::string, params.MonospaceFont.Name);
    ANSWERS(int32_t, params.MonospaceFont.Size);

    TAppStrings& strings = *AppStrings;
    ANSWERS(void, strings.SetEN());
    ANSWERS(std::vector<std::string>, strings.LoadFromFile(text));
    // The same check by address as for the folders, this time through pointers to const, because
    // the windows' texts are only read here. A text that a window shows and that is renamed in the
    // string tables breaks this list.
    for (const std::string* shown : {&strings.Main.Ready,
                                     &strings.Main.AverageShort,
                                     &strings.Main.Errors,
                                     &strings.Main.CommandLineInfo,
                                     &strings.Main.Close,
                                     &strings.Main.actExploreDirectory,
                                     &strings.FileInfo.ScanType_Interlaced,
                                     &strings.FileInfo.ScanType_Progressive,
                                     &strings.Errors.Caption,
                                     &strings.Errors.actClose,
                                     &strings.Errors.actSaveLog,
                                     &strings.Errors.actClearLog,
                                     &strings.Errors.dlgSaveLogFilter,
                                     &strings.About.Caption,
                                     &strings.About.Donation,
                                     &strings.ToolsInfo.Caption,
                                     &strings.ToolsInfo.actClose,
                                     &strings.CheckUpdate.Caption,
                                     &strings.CheckUpdate.CannotCheck,
                                     &strings.Options.FileAnalysis_None,
                                     &strings.FileInfo.lblAudioStreamIndex,
                                     &strings.FileInfo.Report_DataStreams})
        (void)shown;

    // The inner parentheses make decltype treat the name as an expression, which for a variable
    // gives a reference type. bool& therefore shows that ConversionRunning is a variable that can
    // be assigned; a function call answering a plain bool would not match.
    ANSWERS(bool&, (ConversionRunning));
    ANSWERS(bool&, (BatchOnlyMode));
    ANSWERS(std::string&, (BatchScriptFileName));
    ANSWERS(int32_t&, (ErrorCount));
    ANSWERS(bool&, (AbortTimeoutElapsed));
    ANSWERS(int32_t&, (DefaultVideoCodecIndex));

    TVideoFileInfo info;
    ANSWERS(void, ClearVideoFileInfo(info));
    ANSWERS(std::string, GetFFmpegExePath(params));
    ANSWERS(std::string, GetMediaInfoDllPath(params));
    // The two probes hand back their findings differently: this one answers void and is given the
    // record, while GetFFmpegFileInfo answers a record of its own. Swapping either style breaks
    // the callers, so both are pinned.
    ANSWERS(void, GetMediaInfoFileInfo(text, params.MediaInfoDll, info));
    ANSWERS(TVideoFileInfo, GetFFmpegFileInfo(text, params.ffmpeg));
    ANSWERS(bool, IsSupportedInputFile(text));
    ANSWERS(std::string, GetToolsInfoStr(24));
    ANSWERS(bool, GetAudioBitrateInfoText(table, text));

    ANSWERS(std::string, PrepareLangStr(text, text, text));
    ANSWERS(std::string, VolumeToStr(100));
    ANSWERS(bool, IsValidRatio(text));

    TLangIniList languages;
    ANSWERS(void, languages.AddIniFilesFromDir(params.LangDir, ".ini"));
    // The lookup by index answers a reference and the two by name answer pointers. The difference
    // is part of the contract, since callers write a dot for one and an arrow or a null check for
    // the others.
    ANSWERS(TLangIniListItem&, languages.GetItem(0));
    ANSWERS(TLangIniListItem*, languages.GetItemByShortFileName(text));
    ANSWERS(TLangIniListItem*, languages.GetItemByNativeName(text));

    TLinesLog log;
    // The log is passed as the concrete TLinesLog, so the call also shows that a class derived
    // from IErrorLogSink is accepted, which is how a window can serve as the log.
    ANSWERS(void, ClearErrorLog(log));
    ANSWERS(void, AddErrorRecord(log, text, text, text, 1, text));
}

// The error log window is the engine's log: clearing it resets the count the window's caption shows.
TEST(EngineContracts, TheErrorLogWindowTakesRecordsAndClearingResetsTheCount)
{
    TLinesLog log;
    // Starts away from zero so that the reset can be seen; with a count already at 0 the check
    // below would pass even if clearing left it alone.
    ErrorCount = 3;
    // One line left over from before, for the same reason: an empty log would prove nothing about
    // clearing.
    log.Lines = {"old"};
    ClearErrorLog(log);
    EXPECT_EQ(ErrorCount, 0);
    EXPECT_TRUE(log.Lines.empty());
    // The last argument is empty, and the closing check expects the message itself as the record's
    // last line, so an empty argument must not leave a blank line behind it.
    AddErrorRecord(log, "encoder said no", "/in/a b.avi", "/out/a b.avi", 1, "");
    // ASSERT and not EXPECT: the checks below index into the lines, and reading Lines[2] of a
    // shorter record would be undefined behaviour. At least seven lines are asked for, so a record
    // may grow without failing here.
    ASSERT_GE(log.Lines.size(), 7u);
    // The rule that opens a record is two slashes and sixty dashes, 62 characters in all.
    EXPECT_EQ(log.Lines[0], "//" + std::string(60, '-'));
    EXPECT_EQ(log.Lines[2], "Error # 1");
    EXPECT_EQ(log.Lines.back(), "encoder said no");
}

// --- the grid and its 6-series controls -------------------------------------------------------------------

[[maybe_unused]] void GridMembers(TDataGrid& ng, TGxHeaderPanel& panel, TGxControl6& themed,
                                  TGxNumberEdit6& number, TGxSpinEdit6& spin, TGxFontComboBox6& fonts)
{
    // The row and column numbers only fill the parameters. As no call is evaluated, no grid with a
    // row 0 has to exist.
    ANSWERS(int, ng.AddRow(1));
    ANSWERS(TCell*, ng.Cell(0, 0));
    ANSWERS(int, ng.RowCount());
    ANSWERS(void, ng.DeleteRow(0));
    ANSWERS(void, ng.ClearRows());
    ANSWERS(bool, ng.GetSelected(0));
    ANSWERS(int, ng.SelectedCount());
    ANSWERS(int, ng.SelectedRow());
    ANSWERS(void, ng.SetSelectedRow(-1));
    ANSWERS(int, ng.Row(0)->RowHeight());
    ANSWERS(int, ng.RowSize());
    ANSWERS(int, ng.HeaderSize());
    ANSWERS(void, ng.BeginUpdate());
    ANSWERS(void, ng.EndUpdate(true));
    ANSWERS(void, ng.ScrollToRow(0));
    ANSWERS(TRect, ng.GetHeaderRect());
    // The options are added to those the grid already has, not put in their place. The line holds
    // only while the option names combine with the set by + and SetOptions takes the result.
    ANSWERS(void, ng.SetOptions(ng.Options() + goFooter + goGrid + goIndicator + goRowMoving +
                                goDisableColumnMoving));
    // Feeding a setter from its own getter pins the pair without naming the type between them: the
    // line breaks if one side changes to a type the other does not convert to. Several properties
    // below are checked in the same way.
    ANSWERS(void, ng.SetSelectionColor(ng.SelectionColor()));
    ANSWERS(void, ng.SetInactiveSelectionColor(ng.InactiveSelectionColor()));
    ANSWERS(void, ng.SetHighlightedTextColor(ng.HighlightedTextColor()));
    ANSWERS(void, ng.SetKV_CornerBoxTop(clNone));
    ANSWERS(void, ng.SetKV_CornerBoxTopBorder(clNone));
    ANSWERS(void, ng.SetKV_CornerBoxBottom(clNone));
    ANSWERS(void, ng.SetKV_CornerBoxBottomBorder(clNone));
    ANSWERS(void, ng.SetKV_HeaderGrid(clNone));
    ANSWERS(void, ng.SetKV_IndicatorColumnBackground(clNone));
    ANSWERS(void, ng.SetKV_IndicatorColumnGrid(clNone));
    ANSWERS(void, ng.SetKV_FooterAreaSplitter(clNone));
    ANSWERS(void, ng.SetKV_FooterBorder(clNone));
    (void)ng.OnCellClick, (void)ng.OnCellColoring, (void)ng.OnCellFormating, (void)ng.OnSelectCell;
    (void)ng.OnAfterEdit, (void)ng.OnAfterSort, (void)ng.OnKeyUp, (void)ng.OnMouseDown;
    (void)ng.KV_OnAfterSetFocus, (void)ng.KV_OnAfterKillFocus;

    // From here the cell and the column are bound by ordinary statements outside ANSWERS. They
    // would run if the function were called, but nothing calls it.
    TCell& cell = *ng.Cell(0, 0);
    ANSWERS(bool, cell.AsBoolean());
    ANSWERS(int32_t, cell.AsInteger());
    ANSWERS(double, cell.AsFloat());
    ANSWERS(std::string, cell.AsString());
    ANSWERS(void, cell.SetAsString(""));

    TGxCustomColumn& column = *ng.Columns()->Items(0);
    ANSWERS(int, column.Index());
    ANSWERS(void, column.SetVisible(false));
    ANSWERS(int, ng.Columns()->Count());
    ANSWERS(void, column.Header()->SetCaption(""));
    ANSWERS(void, column.Footer()->SetColor(clNone));
    ANSWERS(void, column.Header()->SetParentFont(true));

    ANSWERS(void, panel.SetCaption(""));
    ANSWERS(void, panel.SetHeaderColor(clNone));
    ANSWERS(void, themed.SetBorderColor(clNone));
    // The sum means nothing as a number. It puts four getters into one expression and shows that
    // what they add up to is accepted by SetValue.
    ANSWERS(void, number.SetValue(number.Value() + number.Min() + number.Max() + number.Precision()));
    ANSWERS(void, spin.SetIncrement(spin.Increment()));
    ANSWERS(void, spin.SetValue(spin.Value()));
    (void)number.OnChange, (void)spin.OnChange, (void)fonts.OnSelect;
}

// --- the component pack -----------------------------------------------------------------------------------

[[maybe_unused]] void PackMembers(TKvpTimer& timer, TKvpPngButton& button, TKvpCustomLinkLabel& link,
                                  TVhHTMLText2& about, TKVGxTrackBar6& bar, TKVGxCustomNotebook6& notebook,
                                  TKVGxFlipPanel& flip, TRQBrowseDialog& browse,
                                  TKvpSimplePanelAppearance& simple, TKvpPanelAppearance& panel,
                                  TKvpBasicPanelAppearance& basic, TKvpButtonAppearance& looks,
                                  TKvpBasicSpeedButtonAppearance& speed)
{
    // An ordinary assignment, compiled but not executed, so the tests keep whatever hint window
    // class is set. It shows that TFlatHintWindow can be registered as one.
    HintWindowClass = THintWindowClass::Of<TFlatHintWindow>();
    // A null pointer needs no object and no constructor; only the type name has to exist.
    TFlatHint* appHint = nullptr;
    (void)appHint;
    ANSWERS(void, timer.Start());
    ANSWERS(void, timer.Restart());
    ANSWERS(void, timer.SetRepeatCountLimit(1));
    ANSWERS(void, timer.SetInterval(1000));
    (void)timer.OnTimer;
    // Each appearance is given its own address just to have a pointer of the right type. The copy
    // onto itself never takes place.
    ANSWERS(void, panel.Assign(&panel));
    ANSWERS(void, basic.Assign(&basic));
    ANSWERS(void, looks.Assign(&looks));
    ANSWERS(void, speed.Assign(&speed, false)); // the main window keeps ShowCaption copied
    ANSWERS(void, simple.SetBorderStyle(psSolid));
    ANSWERS(void, SetPngButtonFonts(button, "DejaVu Sans", 9));
    ANSWERS(void, SetLinkLabelFonts(link, "DejaVu Sans", 9));
    ANSWERS(void, link.SetURL("https://example.org"));
    ANSWERS(void, about.SetText(""));
    ANSWERS(void, about.SetAutoOpenLink(true));
    ANSWERS(void, about.SetStyleLinkNormal(about.StyleLinkNormal()));
    ANSWERS(void, about.SetStyleLinkHover(about.StyleLinkHover()));
    ANSWERS(void, bar.SetPosition(bar.Position()));
    // A braced list in a range-based for must have a single element type, so besides existing,
    // these getters must all answer the same type, and one that converts to TColor.
    for (TColor color :
         {bar.TrackColor(), bar.TrackColorTo(), bar.TrackBorderColor(), bar.TrackDisabledColor(),
          bar.TrackDisabledColorTo(), bar.TrackDisabledBorderColor(), bar.ThumbColor(),
          bar.ThumbBorderColor(), bar.ThumbDisabledColor(), bar.ThumbDisabledBorderColor(),
          bar.ThumbHotColor(), bar.ThumbHotBorderColor(), bar.ProgressColor(), bar.ProgressColorTo(),
          bar.ProgressDisabledColor(), bar.ProgressDisabledBorderColor()})
        (void)color;
    ANSWERS(void, bar.SetProgressColor(clNone));
    ANSWERS(void, notebook.SetActivePage(notebook.ActivePage()));
    ANSWERS(void, notebook.SetActivePageIndex(notebook.ActivePageIndex()));
    ANSWERS(void, flip.SetCaption(""));
    ANSWERS(bool, browse.Execute());
    // For a call, decltype keeps the reference, so a FolderName that answered by value would fail
    // here.
    ANSWERS(const std::string&, browse.FolderName());
}

// --- edits, group box and toolbar items -------------------------------------------------------------------

[[maybe_unused]] void EditsAndItems(TVezComboBox& combo, TVezEdit& edit, TVezGroupBox& group,
                                    TBarCustomItem& item, TKvpMemoEx& memo)
{
    // Which class declares these setters does not matter: one moved up into a base class still
    // passes, as long as it can be called on the type named here.
    ANSWERS(void, combo.SetEnabled(false));
    ANSWERS(void, combo.SetVisible(false));
    ANSWERS(void, combo.SetColor(clNone));
    ANSWERS(void, edit.SetText(""));
    ANSWERS(void, group.SetBorderColor(clNone));
    ANSWERS(void, group.SetBorderStyle(group.BorderStyle()));
    ANSWERS(void, item.SetCaption(""));
    ANSWERS(void, item.SetChecked(true));
    ANSWERS(void, item.SetEnabled(false));
    (void)memo;
}

// --- the skins -------------------------------------------------------------------------------------------

[[maybe_unused]] void SkinsMembers(const TStringList& skinText, TQvEdit& edit, TQvSpinEdit& spin)
{
    // The manager must come back by reference. The chained calls below then act on that object,
    // whereas a return by value would have them change a copy.
    ANSWERS(TQvSkinManager&, GetSkinManager());
    // skinText is const, so this also shows that AddSkin does not ask for a list it may change.
    ANSWERS(int, GetSkinManager().SkinsList().AddSkin(skinText));
    ANSWERS(void, GetSkinManager().SetSkin("main"));
    ANSWERS(void, edit.SetBorderStyle(bsNone));
    ANSWERS(void, edit.Repaint());
    // Adding 8.0 makes the argument a floating-point value, so SetValue has to accept one.
    ANSWERS(void, spin.SetValue(spin.Value() + 8.0));
}

} // namespace
