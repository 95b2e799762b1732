#pragma once

#include "app/kit/latest_work.h"
#include "engine/forms/line_wrap.h"
#include "engine/forms/text_room.h"
#include "engine/forms/window_looks.h"
#include "engine/texts/app_strings.h"
#include "platform/gui/standard/owner_draw.h"

#include <functional>
#include <string>
#include <vector>

class TComponent;
class TObject;
class TWinControl;
class TLabel;
class TCheckBox;
class TRadioButton;
class TMemo;
class TEdit;
class TVezComboBox;
class TVezGroupBox;
class TVezScrollBox;
class TQvSpinEdit;
class TKvpPanel;
class TKvpPngButton;
class TKvpBasicSpeedButton;
class TKvpTimer;
class TKVGxTrackBar6;
class TKVGxPageControl6;
class TKVGxPageSheet6;
class TKVGxNotebookSheet6;
struct TRect;

// The encoder settings panels of the main window and its output options, built in code as one unit: the
// main window gives the parents and the owner, keeps the object for its whole life, and forwards. Every
// control is a public member under its layout name, so that the binder, the enabling rules and the
// language reach it; the controls belong to the owner component.
//
// Order of use in the main window's creation: construct once the string table holds the first language,
// then PrepareControls and SetDefaultParams; the last-session profile and the settings file are written
// in through the binder (WriteEncoderSettings, WriteRunOptions) and read back the same way at closing.
// A change of the file list's selected row calls UpdateCbAudioTrackNo with the row's full file name.
// Destroy the object before the owner frees its components.
class TSettingsPanels
{
public:
    // Builds every control: the conversion settings (pnLeft, pnAdvancedSettings) into settingsParent, the
    // client area of fpConversionSettings; the output options into midParent (pnMid); the hidden template
    // panel pnTemplates into midParent. Captions are taken from strings, which must outlive the panels.
    TSettingsPanels(TComponent* owner, TWinControl* settingsParent, TWinControl* midParent,
                    const TAppStrings& strings);
    ~TSettingsPanels();
    TSettingsPanels(const TSettingsPanels&) = delete;
    TSettingsPanels& operator=(const TSettingsPanels&) = delete;

    const TMainModuleStrings& Texts() const { return FStrings.Main; }
    // The looks the secondary windows copy: btnT, pnT_Dark and AppParams.MonospaceFont (chosen by
    // PrepareControls).
    TWindowLooks WindowLooks() const;

    // Looks copied from the templates, the monospace font (AppParams.MonospaceFont), the fixed lists
    // and the data lists. Once, after the language is loaded and before the defaults.
    void PrepareControls();
    // All four groups' defaults, then the AVI page.
    void SetDefaultParams();
    void SetDefaultVideoSettings_Avi();
    void SetDefaultVideoSettings_Mpg();
    void SetDefaultAudioSettings();
    void SetDefaultAdvancedSettings();
    // Refills the video tag list from AppParams.FourccTagsFile (the built-in list without the file).
    void InitFourccList();
    // Refills the audio track list from the file list's selected file, analysed by the encoder beside the
    // windows' thread (the list refills once it has read the file; a file selected meanwhile supersedes it);
    // an empty name (no valid selection) changes nothing. The list shows the track chosen when the file has
    // it, the first track otherwise.
    void UpdateCbAudioTrackNo(const std::string& selectedFile);
    // The selected file is being read for its audio tracks.
    bool ReadingAudioTracks() const { return FAudioTrackRead.Running(); }
    // The audio track the user chose (0: the automatic item): it stays chosen while files of fewer tracks are
    // selected, until the user or a profile chooses another; the run takes it for every file that has it.
    int32_t ChosenAudioTrack() const { return FChosenAudioTrack; }
    void ChooseAudioTrack(int32_t track);

    // Event handlers, bound at construction.
    void cbResolutionDrawItem(TWinControl* control, int index, const TRect& rect, TOwnerDrawState state);
    void tbAudioVolumeChange(TObject* sender);
    void sboxAdvancedVScroll(TObject* sender);
    void tmRefreshSpinEditsTimer(TObject* sender);
    void RefreshSpinEdit(TQvSpinEdit* edit);

    // --- enabled states and dependent texts (settings_panels_enabling.cpp) ---
    // Brings the controls in line with the settings they hold: the engine's enabling rules applied to
    // the controls and to the labels that name them, the threads list shown for H.264 only, the MPG
    // information and the filter value labels written, the output folder edit enabled while rbOutDir is
    // checked, the track bars repainted. Changes no setting.
    void InitSettingsControls();
    // What a user's change of a setting calls: the main window's InitControls, which includes
    // InitSettingsControls. Panels without a window apply their own states.
    std::function<void()> OnSettingsChanged;

    // Change events of the settings controls (settings_panels_events.cpp). They do nothing while
    // UpdatingControls is set: whoever fills the controls brings the states up to date at its end.
    void InitCtrls(TObject* sender);
    void pcVideoFormatActiveChange(TObject* sender, TKVGxNotebookSheet6* sheet);

    // Gives the profile panel the selector's height, with a margin above and below, and centres the label
    // and the Load button on it; after the selector got its item height.
    void FitProfilePanel();

    // Where the texts of the language are longer than the English ones: the lists move right of their
    // labels, the check boxes widen to their captions and the video and audio panels widen with them
    // (settings_panels_room.cpp); what the previous language widened is given back first. Answers how much
    // wider the window must be for the advanced settings beside them.
    int MakeRoomForTexts();
    // Where the window is too narrow for the settings side by side (a small screen, a longer language), the
    // advanced settings' lines wrap within their column; where the column is still too narrow for them, the
    // audio settings' and then the video settings' lines wrap as far as their panels' height allows, and the
    // panels give the column the width they no longer need (settings_panels_narrow.cpp). After the window
    // took its width, and again as it is sized.
    void FitToColumns();

    // The six spin edits of the advanced panel: width, height, crop top, bottom, left, right.
    std::vector<TQvSpinEdit*> SpinEdits() const;
    // A number typed into a spin edit becomes its value once the edit is left or Enter is pressed; a command
    // given by its key or by a button that takes no focus leaves it typed. A reader of the settings has the
    // edits take what they show first.
    void TakeTypedNumbers();

    // Where the output folder's field would be too narrow beside its buttons to show a path, the buttons go
    // to a line of their own under it, at the right as before, the field reaches under them and the output
    // options (midParent) grow by that line; where it is wide enough beside them, they come back. Once the
    // room for a language's texts is made, and by the window after each change of its width.
    void FitOutputFolderLine();
    // The client width of the output options (midParent) in which the output folder's field shows a path
    // and its buttons stand whole on their line under it.
    int OutputOptionsWidthNeeded() const;

    // --- the conversion settings ---
    TKvpPanel* pnLeft = nullptr;
    TKvpPanel* pnVideo = nullptr;
    TKvpPanel* pnHeader_Video = nullptr;
    TLabel* lblHeader_Video = nullptr;
    TKvpBasicSpeedButton* sbtnVideoSettings = nullptr; // opens popVideoSettings
    TKVGxPageControl6* pcVideoFormat = nullptr;
    TKVGxPageSheet6* tsAvi = nullptr;
    TKVGxPageSheet6* tsMpg = nullptr;

    TLabel* lblAviVideoCodec = nullptr;
    TVezComboBox* cbAviVideoCodec = nullptr;
    TLabel* lblAviVideoBitrate = nullptr;
    TVezComboBox* cbAviVideoBitrate = nullptr;
    TLabel* lblAviVideoKbps = nullptr;
    TLabel* lblAviVideoFPS = nullptr;
    TVezComboBox* cbAviVideoFPS = nullptr;
    TLabel* lblAviVideoAspect = nullptr;
    TVezComboBox* cbAviVideoAspect = nullptr;
    TLabel* lblAviVideoThreads = nullptr;
    TVezComboBox* cbAviVideoThreads = nullptr;
    TCheckBox* chAviVideo2Pass = nullptr;
    TCheckBox* chAviVideoDontCopy = nullptr;

    TLabel* lblMpgVideo = nullptr;
    TVezComboBox* cbMpgVideo = nullptr;
    TLabel* lblMpgInfo = nullptr;
    TLabel* lblMpegVersion = nullptr;
    TVezComboBox* cbMpegVersion = nullptr;
    TLabel* lblMpgVideoBitrate = nullptr;
    TVezComboBox* cbMpgVideoBitrate = nullptr;
    TLabel* lblMpgVideoKbps = nullptr;
    TLabel* lblMpgVideoFPS = nullptr;
    TVezComboBox* cbMpgVideoFPS = nullptr;
    TCheckBox* chMpgVideo2Pass = nullptr;
    TCheckBox* chMpgVideoDontCopy = nullptr;

    TKvpPanel* pnAudio = nullptr;
    TKvpPanel* pnHeader_Audio = nullptr;
    TLabel* lblHeader_Audio = nullptr;
    TKvpBasicSpeedButton* sbtnAudioSettings = nullptr; // opens popAudioSettings
    TLabel* lblAudioCodec = nullptr;
    TVezComboBox* cbAudioCodec = nullptr;
    TLabel* lblAudioBitrate = nullptr;
    TVezComboBox* cbAudioBitrate = nullptr;
    TLabel* lblAudioKbps = nullptr;
    TKvpBasicSpeedButton* btnInfoAudioBitrates = nullptr;
    TLabel* lblAudioSampling = nullptr;
    TVezComboBox* cbAudioSampling = nullptr;
    TLabel* lblAudioHz = nullptr;
    TLabel* lblAudioChannels = nullptr;
    TVezComboBox* cbAudioChannels = nullptr;
    TLabel* lblAudioVolumeInfo = nullptr;
    TKVGxTrackBar6* tbAudioVolume = nullptr;
    TLabel* lblAudioVolume = nullptr;
    TCheckBox* chAudioDontCopy = nullptr;

    TKvpPanel* pnProfile = nullptr;
    TLabel* lblProfile = nullptr;
    TVezComboBox* cbProfileNew = nullptr;
    TKvpPngButton* btnLoadProfile = nullptr; // bound to actLoadSelectedProfile by the main window

    TKvpPanel* pnAdvancedSettings = nullptr;
    TKvpPanel* pnHeader_Advanced = nullptr;
    TLabel* lblHeader_Advanced = nullptr;
    TKvpBasicSpeedButton* sbtnAdvancedSettings = nullptr; // opens popAdvancedSettings
    TVezScrollBox* sboxAdvanced = nullptr;
    TLabel* lblAudioTrackNo = nullptr;
    TVezComboBox* cbAudioTrackNo = nullptr;
    TLabel* lblInterlacing = nullptr;
    TVezComboBox* cbInterlacing = nullptr;
    TVezGroupBox* gbResolution = nullptr;
    TVezComboBox* cbResolution = nullptr;
    TLabel* lblResWidth = nullptr;
    TQvSpinEdit* spedResWidth = nullptr;
    TLabel* lblResX = nullptr;
    TLabel* lblResHeight = nullptr;
    TQvSpinEdit* spedResHeight = nullptr;
    TVezGroupBox* gbCropping = nullptr;
    TLabel* lblCropTop = nullptr;
    TQvSpinEdit* spedCropTop = nullptr;
    TLabel* lblCropBottom = nullptr;
    TQvSpinEdit* spedCropBottom = nullptr;
    TLabel* lblCropLeft = nullptr;
    TQvSpinEdit* spedCropLeft = nullptr;
    TLabel* lblCropRight = nullptr;
    TQvSpinEdit* spedCropRight = nullptr;
    TVezGroupBox* gbVideoTag = nullptr;
    TCheckBox* chVideoFourcc = nullptr;
    TLabel* lblVideoFourcc = nullptr;
    TVezComboBox* cbVideoTag = nullptr;
    TKvpBasicSpeedButton* btnInfoFourcc = nullptr;
    TKvpPanel* pnVideoFilters = nullptr;
    TCheckBox* chConvertColors = nullptr;
    TVezComboBox* cbConvertColors = nullptr;
    TCheckBox* chBrightness = nullptr;
    TKVGxTrackBar6* tbBrightness = nullptr;
    TLabel* lblBrightnessValue = nullptr;
    TCheckBox* chSaturation = nullptr;
    TKVGxTrackBar6* tbSaturation = nullptr;
    TLabel* lblSaturationValue = nullptr;
    TCheckBox* chFlipHorizontal = nullptr;
    TCheckBox* chFlipVertical = nullptr;
    TCheckBox* chNegative = nullptr;
    TCheckBox* chRotate = nullptr;
    TVezComboBox* cbRotate = nullptr;
    TLabel* lblFFmpegParams = nullptr;
    TKvpBasicSpeedButton* btnFFParams = nullptr;
    TKvpPanel* pnParams = nullptr;
    TMemo* meParams = nullptr;

    TKvpTimer* tmRefreshSpinEdits = nullptr;

    // --- the output options (pnMid) ---
    TLabel* lblIfOutputExists = nullptr;
    TVezComboBox* cbOutputExists = nullptr;
    TLabel* lblAfterConversion = nullptr;
    TVezComboBox* cbAfterConversion = nullptr;
    TCheckBox* chKeepDates = nullptr;
    TVezGroupBox* gbOutputDir = nullptr;
    TRadioButton* rbOutDirIsInDir = nullptr;
    TRadioButton* rbOutDir = nullptr;
    TEdit* edOutDir = nullptr;
    TKvpPngButton* btnBrowseOutDir = nullptr; // bound to actBrowseOutDir by the main window
    TKvpPngButton* btnExplore = nullptr;      // bound to actExploreOutDir by the main window

    // --- the hidden templates every window copies its looks from ---
    TKvpPanel* pnTemplates = nullptr;
    TKvpPanel* pnT = nullptr;
    TKvpPanel* pnT_Dark = nullptr;
    TKvpPngButton* btnT = nullptr;
    TKvpBasicSpeedButton* sbtnSpeedT = nullptr;

private:
    // settings_panels_video.cpp
    void BuildLeft(TWinControl* parent);
    void BuildAviPage();
    void BuildMpgPage();
    void BuildAudio();
    void BuildProfile();
    // settings_panels_advanced.cpp
    void BuildAdvanced(TWinControl* parent);
    void BuildResolutionAndCropping(TWinControl* parent, int& top);
    void BuildVideoTag(TWinControl* parent, int& top);
    void BuildVideoFilters(TWinControl* parent, int& top);
    void BuildParams(TWinControl* parent, int& top);
    // settings_panels_events.cpp
    void BindChangeEvents(bool bound);
    // settings_panels_tab_order.cpp
    void OrderTabStops();
    // settings_panels_reader_names.cpp
    void NameForReaders();
    // settings_panels_output.cpp
    void BuildOutput(TWinControl* parent);
    void BuildTemplates(TWinControl* parent);
    // The width at which the field shows a path of some 28 average characters of its font.
    int OutputFolderWidthNeeded() const;
    void PlaceOutputFolderButtons(bool underTheField);
    void CopyTemplateLooks();
    void FillLists();

    void ShowChosenAudioTrack();
    // settings_panels_narrow.cpp
    int AdvancedWidth() const;
    // The audio settings, then the video settings, wrap their lines and give up to width of their panels to
    // the advanced settings; answers how much they gave.
    int GiveWidthToAdvanced(int width);
    // How much narrower the pages can be with their lines wrapped, up to width, each still as high as its
    // panel.
    static int NarrowingThatFits(const std::vector<TWinControl*>& pages, int width);

    TComponent* FOwner;
    const TAppStrings& FStrings;
    int32_t FChosenAudioTrack = 0;
    TLatestWork FAudioTrackRead; // the encoder's read of the selected file for its audio tracks
    TTextRoom FTextRoom;
    TLineWrap FAdvancedWrap; // the advanced settings' lines wrapped in their column
    TLineWrap FLeftWrap;     // the audio and video settings' lines wrapped, and their panels narrowed
    bool FFitting = false;   // the room for texts or the columns are being made: sizes change meanwhile
    bool FOutputFolderButtonsUnder = false; // the output folder's buttons on a line under its field
};
