#pragma once

#include "engine/encoder/encoder_capabilities.h"
#include "engine/kept/enabling_rules.h"
#include "engine/kept/encoder_settings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TVideoFileInfo;
struct TPictureSize;
struct TAudioStreamInfo;
struct TMainModuleStrings;

// The builders of the encoder's options: they turn the encoder settings and the media facts of the file
// being converted into argument groups (video codec, video parameters, audio codec, audio parameters,
// advanced options and the user's additional parameters). A setting counts only while its control is
// enabled by the main window's enabling rules. Every group is a list of arguments, never a text to split
// again; numbers use "." as decimal separator whatever the locale.

using TParamList = std::vector<std::string>;

// What a builder gives for a group that checks what the user typed: the arguments, or its refusal.
struct TBuiltParams
{
    TParamList Params;
    bool Refused = false;
    std::string Warning; // the warning shown for the refusal
};

// What the builders need besides the settings and the media facts.
struct TBuilderEnvironment
{
    // The text of the chosen item of the resolution list, read when its index is 2 or more
    // ("1280 x 720 - HD720" or "50%").
    std::string ResolutionItemText;
    // The processor count; H.264 with automatic threads uses half of it.
    int32_t DefaultThreadCount = 2;
    // The encoder of the AAC item: GetAacEncoderName of the encoder in use.
    std::string AacEncoder = "aac";
    // What the command line of the encoder in use takes: GetEncoderOptions of it.
    TEncoderOptions EncoderOptions;
    // Shows a refusal's warning over the main window; may be empty.
    std::function<void(const std::string& text)> ShowWarning;
};

// The same environment with the processor count of this machine.
TBuilderEnvironment DefaultBuilderEnvironment();
// Sets what the environment takes from the encoder in use: its AAC encoder and its command line's options.
// Runs the encoder where its lists are not kept yet (EncoderListsKept).
void AddEncoderFacts(TBuilderEnvironment& environment, const std::string& ffmpegPath);

// The builders of one file: the eight routines read the same settings, media facts and enabling states.
class TParameterBuilders
{
public:
    // The builders keep references to settings and media: both must outlive them.
    TParameterBuilders(const EncoderSettings& settings, const TVideoFileInfo& media,
                       TBuilderEnvironment environment);

    TParamList GetVideoCodecStr() const;
    TBuiltParams GetVideoParamsStr() const;
    TParamList GetAudioCodecStr() const;
    TBuiltParams GetAudioParamsStr() const;
    // The filter chain, the video tag and the stream mapping; refused for a crop that leaves nothing of the
    // picture.
    TBuiltParams GetAdvancedParamsStr() const;
    // The lines of the additional parameters, split into arguments by the command-line rules.
    TParamList GetAdditionalParamsStr() const;

    // The mapping of the chosen audio track, the first one for the automatic item (with the first video
    // stream while video is kept).
    TParamList GetMapParams() const;
    // The encoder name of the chosen audio item: "auto", "libmp3lame", ...; empty for an unknown item.
    std::string GetSelectedAudioCodecStr() const;

    // H.264 in an AVI file: the encoder gets the faster preset.
    bool UsesFasterPreset() const;
    // The file is encoded in two passes.
    bool IsTwoPass() const;

private:
    bool IsMpg() const;
    bool KeepsVideo() const;
    bool KeepsAudio() const;
    bool KeepsNothing() const;
    TBuiltParams RefuseNothingKept() const;
    // The file is known to hold pictures and no sound.
    bool HasNoSound() const;
    // The file lists sound tracks, and none of them holds anything.
    bool HoldsOnlyEmptySound() const;
    // The target picture size: the source's raised to even numbers, or the chosen resolution.
    void GetTargetSize(int32_t& width, int32_t& height) const;
    // The item of the resolution list in force: the automatic one while the list is off.
    int32_t EffectiveResolution() const;

    static int32_t RaisedToEven(int32_t value);
    // Shows the string table's warning with the offending texts and gives the refusal.
    TBuiltParams Refuse(std::string TMainModuleStrings::*warning, const std::string& value,
                        const std::string& value2 = "") const;
    // The bitrate written, in kbit/s; nothing after a refusal.
    std::optional<int32_t> AddVideoBitrate(const ComboText& bitrate, double maxBitsPerPixel,
                                           TBuiltParams& result) const;
    bool AddFrameRate(const ComboText& fps, bool automaticFromSource, TBuiltParams& result) const;
    bool ParseTypedFrameRate(const ComboText& fps, double& value, TBuiltParams& result) const;
    bool AddMpegFrameRate(TBuiltParams& result) const;
    void AddMpegPeakRate(int32_t kbits, TParamList& params) const;
    std::string OutputFrameRate() const;
    void AddStartCodes(TParamList& params) const;
    // The option of the pictures' rate mode as the encoder in use spells it.
    std::string FrameRateModeOption() const;
    bool AcceptsVideoCopy(TBuiltParams& result) const;
    void AddCopiedRate(TParamList& params) const;
    void AddAviThreads(TParamList& params) const;
    void AddAviH264Order(TParamList& params) const;

    std::string AudioEncoderName(int32_t item) const;
    int32_t AutoAudioCodecItem() const;
    std::string AutoAudioCodecName() const;
    int32_t EncodingAudioCodecItem() const;
    bool AcceptsAudioChoice(TBuiltParams& result) const;
    static bool IsStereoOnly(int32_t codec);
    bool HoldsAudioAsItIs(const std::string& codecName) const;
    bool CopiesAacFromAviIntoAvi() const;
    bool AddAudioBitrate(TBuiltParams& result) const;
    bool AddAudioSampling(TBuiltParams& result) const;
    void AddAutoAudioSampling(TParamList& params) const;
    int32_t OutputSamplingRate(const std::string& encoder) const;
    int32_t AutoSamplingRate(const std::string& encoder) const;
    std::string FirstSamplesPlaced() const;
    void AddAudioChannels(TParamList& params) const;
    int32_t ChosenAudioTrack() const;
    // The audio track converted: the chosen one, or the first.
    const TAudioStreamInfo& SourceAudio() const;
    TParamList GetFirstTracksMap() const;

    std::string GetFilterChain() const;
    bool CropsThePicture() const;
    bool CropLeavesAPicture() const;
    std::string GetCropFilter(const TPictureSize& source) const;
    std::string CropText() const;
    std::string GetHueParams() const;
    int32_t RotationDegrees() const;
    bool TurnsAQuarter() const;
    bool TurnsAtAnAngle() const;
    std::string GetRotateFilter() const;
    std::string DisplayAspect() const;
    bool AspectIsARatio() const;
    std::string GetAspectFilter() const;
    bool StatesNoPixelAspect() const;
    bool IsDvdTarget() const;
    std::string GetScaleFilter() const;
    double PictureAspect() const;
    static std::string FittedBetweenBars(double aspect, int32_t frameWidth, int32_t frameHeight,
                                         double framePixelAspect);
    std::string GetDvdFit() const;
    bool Deinterlaces() const;

    const EncoderSettings& Settings;
    const TVideoFileInfo& Media;
    TBuilderEnvironment Environment;
    SettingsEnabling Enabled;
};
